// The marking of the teacher's test without windows: the one reader of the
// first number in a solution or an answer, the points of each exercise and
// the score.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sheets {

// The first number written in a text, read the same way for the teacher's
// solution and the pupil's answer: from the first digit (with a "-", "+" or
// "−" just before it, blanks allowed between), digits with single blanks
// between groups ("1 000"), then one "," or "." and more digits. What follows
// (a unit, a second comma) ends it. No digit: no number.
// "2,7" is 2.7, "12.5" and "12,5" are 12.5, "-4" is -4, "1 000 m" is 1000,
// "x = 3 cm" is 3, "1,2,3" is 1.2, "" and "abc" give nothing.
std::optional<double> ReadFirstNumber(const QString& text);

// The points of each of n exercises, adding up to 100: p = RoundToNearest(100 / n)
// to each and the rest, 100 - p × (n - 1), to the last; when that rest would be
// negative, 100 \ n to each and one more to each of the last 100 mod n.
// n = 3: 33, 33, 34; n = 6: 17 five times and 15; n = 18: 5 eight times and 6
// ten times. n < 1: none.
QList<int> ExercisePointsFor(int n);

// Whether an answer scores against its solution: both non-empty and their
// first numbers equal; a solution without a number is matched by the same
// words (blanks at both ends and case aside).
bool AnswerScores(const QString& solution, const QString& answer);

// The score: the points of every exercise whose answer scores.
int SheetScore(const QStringList& solutions, const QStringList& answers, const QList<int>& points);

} // namespace sheets
