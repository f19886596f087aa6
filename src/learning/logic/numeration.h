// The numeration tab of the learning window without its widgets: the French
// words of the numbers 0 to 100, where the stars of a number go, the walk of
// levels 0 and 1 (one number a step), and the small sums and products of
// levels 2 to 5 built from two drawn texts.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace calvorin::numeration {

// The 101 words, index = value, in French spelling with a capital to every
// word but "et": "Zéro" ... "Vingt et Un" ... "Cinquante-Sept" ...
// "Soixante et Onze" ... "Quatre-Vingts" (the s of a multiplied vingt that
// ends the number) ... "Quatre-Vingt-Un" ... "Cent". Hyphens join the parts
// below one hundred except around "et".
const QStringList& NumberWordList();

// ---- Stars ----------------------------------------------------------------

// What showing n stars does. Below 10 the small stars (up to nine) and their
// heading are set and the frame of stars is hidden; from 10 the frame's stars
// are made again (the old ones removed first) and the small stars stay as they
// are; above 100 the frame keeps its visibility but holds no star.
struct StarsView {
    enum Frame { Hide, Show, Keep };
    bool smallStarsSet = false; // n <= 9: the ten small stars and the heading are set
    int smallStars = 0;         // how many small stars show (1 to 9), 0 for n <= 0
    Frame frame = Hide;
    int frameStars = 0;         // stars of the frame, 10 to 100, else 0
};
StarsView StarsFor(int n);

// The places (left, top) of the frame's first `count` stars, in rows of five
// from the first star's place: star i starts a row when i is a multiple of 5
// (left of the first, top + (i / 5) x height), else it touches star i - 1.
// StarPlaces(7, {405, 135}, {240, 285}) gives five at top 135, two at 420.
QVector<QPoint> StarPlaces(int count, QPoint first, QSize size);

// ---- The walk of levels 0 and 1 -----------------------------------------

// One press of Next (or Previous) at level 0 (numbers 0 to 9, last step 10)
// or level 1 (numbers 10 to 100, last step 91). Steps 1 to m show one number;
// step m + 1 is the end of the walk: the whole level shows, the pupil is
// invited to click the numbers, the hand blinks.
struct WalkStep {
    int step = 0;                 // CurrentStep after the press
    bool previousEnabled = false; // step >= 2
    bool nextEnabled = false;     // step <= m
    bool showsNumber = false;     // 1 <= step <= m
    int button = 0;               // the number toolbar's button shown (1 to 101)
    int number = 0;               // the number said ("0" to "100")
    bool atEnd = false;           // step == m + 1
    int firstButton = 0;          // at the end, the buttons of the level
    int lastButton = 0;
    bool updatesStars = false;    // whether the stars are shown again, with `stars`
    int stars = 0;
};
// The last step m of a level (10 or 91); 0 for a level without walk.
int LastStep(int level);
WalkStep Walk(int level, int currentStep, bool next);

// The invitation at the end of a walk.
QString EndOfWalkMessage();

// ---- The operations of levels 2 to 5 -------------------------------------

struct OperationLevel {
    int digits = 0;       // digits asked of the generator
    int kept = 0;         // characters kept of each drawn text
    bool product = false; // a x b, else a + b
    bool capped = false;  // drawn again while the result passes 100
};
// Level 2: 2 digits, 1 kept, sum; 3: 3, 2, sum, capped; 4: 2, 1, product,
// capped; 5: 3, 2, product, capped. Other levels have no operation.
bool IsOperationLevel(int level);
OperationLevel OperationLevelOf(int level);

struct Operation {
    int a = 0;
    int b = 0;
    int result = 0;
    QString sign; // "Plus" or "Fois": the sign's sound and tag
    // The tags of the five buttons, also the sounds said: a, sign, b, "Egal", r.
    QStringList tags() const;
};

// The operation a level makes of two drawn texts, or false when the level
// draws again (its result passes 100). A drawn text that does not start with
// a digit raises vb::Error 13 (the pupil sees it as a failure to make the
// activity). Level 2, "57" and "8" give 5 + 8 = 13.
bool OperationFromTexts(int level, const QString& first, const QString& second, Operation& operation);

// What lblDetails shows for a tag: a number as that whole number ("07" -> "7"),
// "Egal" as "Égal", any other text unchanged ("Plus").
QString DetailText(const QString& tag);

// Whether a tag reads as a whole number, and which.
bool TagNumber(const QString& tag, int& value);

} // namespace calvorin::numeration
