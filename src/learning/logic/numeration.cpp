/*
 * Supplies the numeration lessons' logic: French number words from 0 to 100, the star counts and
 * star grid positions that show a number, one step at a time through levels 0 and 1, and the
 * addition or multiplication exercises built from drawn texts for levels 2 to 5. Walk gets its
 * range from LastStep and hands back a star count that a caller can pass to StarsFor.
 * OperationFromTexts reads its rule from OperationLevelOf. The only lasting state is the word
 * list, built on first use.
 */
#include "learning/logic/numeration.h"

#include "core/vb.h"

namespace calvorin::numeration {

const QStringList& NumberWordList()
{
    // A function-local static is built once, on first call. The index equals the number, so
    // words[21] is "Vingt et Un" and the list holds 101 entries, ending with "Cent".
    static const QStringList words = {
        QStringLiteral("Zéro"), QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois"),
        QStringLiteral("Quatre"), QStringLiteral("Cinq"), QStringLiteral("Six"), QStringLiteral("Sept"),
        QStringLiteral("Huit"), QStringLiteral("Neuf"),
        QStringLiteral("Dix"), QStringLiteral("Onze"), QStringLiteral("Douze"), QStringLiteral("Treize"),
        QStringLiteral("Quatorze"), QStringLiteral("Quinze"), QStringLiteral("Seize"), QStringLiteral("Dix-Sept"),
        QStringLiteral("Dix-Huit"), QStringLiteral("Dix-Neuf"),
        QStringLiteral("Vingt"), QStringLiteral("Vingt et Un"), QStringLiteral("Vingt-Deux"),
        QStringLiteral("Vingt-Trois"), QStringLiteral("Vingt-Quatre"), QStringLiteral("Vingt-Cinq"),
        QStringLiteral("Vingt-Six"), QStringLiteral("Vingt-Sept"), QStringLiteral("Vingt-Huit"),
        QStringLiteral("Vingt-Neuf"),
        QStringLiteral("Trente"), QStringLiteral("Trente et Un"), QStringLiteral("Trente-Deux"),
        QStringLiteral("Trente-Trois"), QStringLiteral("Trente-Quatre"), QStringLiteral("Trente-Cinq"),
        QStringLiteral("Trente-Six"), QStringLiteral("Trente-Sept"), QStringLiteral("Trente-Huit"),
        QStringLiteral("Trente-Neuf"),
        QStringLiteral("Quarante"), QStringLiteral("Quarante et Un"), QStringLiteral("Quarante-Deux"),
        QStringLiteral("Quarante-Trois"), QStringLiteral("Quarante-Quatre"), QStringLiteral("Quarante-Cinq"),
        QStringLiteral("Quarante-Six"), QStringLiteral("Quarante-Sept"), QStringLiteral("Quarante-Huit"),
        QStringLiteral("Quarante-Neuf"),
        QStringLiteral("Cinquante"), QStringLiteral("Cinquante et Un"), QStringLiteral("Cinquante-Deux"),
        QStringLiteral("Cinquante-Trois"), QStringLiteral("Cinquante-Quatre"), QStringLiteral("Cinquante-Cinq"),
        QStringLiteral("Cinquante-Six"), QStringLiteral("Cinquante-Sept"), QStringLiteral("Cinquante-Huit"),
        QStringLiteral("Cinquante-Neuf"),
        QStringLiteral("Soixante"), QStringLiteral("Soixante et Un"), QStringLiteral("Soixante-Deux"),
        QStringLiteral("Soixante-Trois"), QStringLiteral("Soixante-Quatre"), QStringLiteral("Soixante-Cinq"),
        QStringLiteral("Soixante-Six"), QStringLiteral("Soixante-Sept"), QStringLiteral("Soixante-Huit"),
        QStringLiteral("Soixante-Neuf"),
        QStringLiteral("Soixante-Dix"), QStringLiteral("Soixante et Onze"), QStringLiteral("Soixante-Douze"),
        QStringLiteral("Soixante-Treize"), QStringLiteral("Soixante-Quatorze"), QStringLiteral("Soixante-Quinze"),
        QStringLiteral("Soixante-Seize"), QStringLiteral("Soixante-Dix-Sept"), QStringLiteral("Soixante-Dix-Huit"),
        QStringLiteral("Soixante-Dix-Neuf"),
        QStringLiteral("Quatre-Vingts"), QStringLiteral("Quatre-Vingt-Un"), QStringLiteral("Quatre-Vingt-Deux"),
        QStringLiteral("Quatre-Vingt-Trois"), QStringLiteral("Quatre-Vingt-Quatre"),
        QStringLiteral("Quatre-Vingt-Cinq"), QStringLiteral("Quatre-Vingt-Six"), QStringLiteral("Quatre-Vingt-Sept"),
        QStringLiteral("Quatre-Vingt-Huit"), QStringLiteral("Quatre-Vingt-Neuf"),
        QStringLiteral("Quatre-Vingt-Dix"), QStringLiteral("Quatre-Vingt-Onze"), QStringLiteral("Quatre-Vingt-Douze"),
        QStringLiteral("Quatre-Vingt-Treize"), QStringLiteral("Quatre-Vingt-Quatorze"),
        QStringLiteral("Quatre-Vingt-Quinze"), QStringLiteral("Quatre-Vingt-Seize"),
        QStringLiteral("Quatre-Vingt-Dix-Sept"), QStringLiteral("Quatre-Vingt-Dix-Huit"),
        QStringLiteral("Quatre-Vingt-Dix-Neuf"),
        QStringLiteral("Cent"),
    };
    return words;
}

StarsView StarsFor(int n)
{
    StarsView view;
    // Counts of 9 or less use the small stars and hide the frame. Zero and negative counts show no
    // small star.
    if (n <= 9) {
        view.smallStarsSet = true;
        view.smallStars = n >= 1 ? n : 0;
        view.frame = StarsView::Hide;
        return view;
    }
    // Counts from 10 to 100 fill the frame. Above 100, Keep leaves the frame as it was, and
    // frameStars and the small stars are not set.
    if (n <= 100) {
        view.frame = StarsView::Show;
        view.frameStars = n;
    } else {
        view.frame = StarsView::Keep;
    }
    return view;
}

QVector<QPoint> StarPlaces(int count, QPoint first, QSize size)
{
    QVector<QPoint> places;
    if (count <= 0)
        return places;
    places.reserve(count);
    places.append(first);
    for (int i = 1; i < count; ++i) {
        // Stars run in rows of five. Each fifth star starts a new row at first.x(), one height
        // lower. With count 7, first (0,0) and size 10×10, the stars land on (0,0), (10,0) …
        // (40,0), then (0,10) and (10,10).
        if (i % 5 == 0)
            places.append(QPoint(first.x(), first.y() + (i / 5) * size.height()));
        else
            places.append(QPoint(places[i - 1].x() + size.width(), places[i - 1].y()));
    }
    return places;
}

int LastStep(int level)
{
    // Level 0 walks 10 steps (0 to 9) and level 1 walks 91 steps (10 to 100). Any other level
    // gives 0 steps.
    switch (level) {
    case 0:
        return 10;
    case 1:
        return 91;
    default:
        return 0;
    }
}

WalkStep Walk(int level, int currentStep, bool next)
{
    WalkStep w;
    const int m = LastStep(level);
    // Level 0 starts at button 1 (number 0), level 1 at button 11 (number 10).
    const int buttonOffset = level == 0 ? 0 : 10;
    // The step moves by one either way. Previous is enabled from step 2 and Next up to step m, so
    // stepping past m+1 is prevented.
    w.step = currentStep + (next ? 1 : -1);
    w.previousEnabled = w.step >= 2;
    w.nextEnabled = w.step <= m;
    if (w.step >= 1 && w.step <= m) {
        w.showsNumber = true;
        // For example, level 1 moving next from step 5 gives step 6, button 16 and number 15.
        w.button = w.step + buttonOffset;
        w.number = w.button - 1;
    } else if (w.step == m + 1) {
        w.atEnd = true;
        w.firstButton = buttonOffset + 1;
        w.lastButton = buttonOffset + m;
    }
    if (level == 0) {
        // At the end of level 0 the nine stars of 9 stay.
        w.updatesStars = w.step <= m;
        // The stars equal the number shown (step 3 shows 2). At step 11 the count 10 is left
        // unapplied.
        w.stars = w.step - 1;
    } else {
        // Level 1 always shows the step's number; at the end (101) the frame
        // keeps no star.
        w.updatesStars = true;
        // The stars equal the number shown, step + 9, so step 6 gives 15.
        w.stars = w.step + 9;
    }
    return w;
}

QString EndOfWalkMessage()
{
    return QStringLiteral(
        "Placez maintenant le pointeur de la souris sur chaque image à droite et cliquez dessus.");
}

bool IsOperationLevel(int level)
{
    // Only levels 2 to 5 have an exercise rule in OperationLevelOf.
    return level >= 2 && level <= 5;
}

OperationLevel OperationLevelOf(int level)
{
    switch (level) {
    case 2:
        return {2, 1, false, false};
    case 3:
        return {3, 2, false, true};
    case 4:
        return {2, 1, true, true};
    case 5:
        return {3, 2, true, true};
    // Any other level gives a default rule. OperationFromTexts throws if that rule has zero
    // digits.
    default:
        return {};
    }
}

QStringList Operation::tags() const
{
    // Five tags in the order of the written equation, with "Egal" standing for the equals sign.
    return {QString::number(a), sign, QString::number(b), QStringLiteral("Egal"), QString::number(result)};
}

namespace {
// The whole number the first `kept` characters of a drawn text make.
int KeptNumber(const QString& text, int kept)
{
    const QString part = text.left(kept);
    bool ok = false;
    const int value = part.toInt(&ok);
    // A kept part that does not start with a digit throws, so a leading sign, a blank or an empty
    // text is refused even where toInt alone would accept or return 0.
    if (!ok || part.isEmpty() || !part.front().isDigit())
        throw vb::Error(vb::ErrTypeMismatch);
    return value;
}
} // namespace

bool OperationFromTexts(int level, const QString& first, const QString& second, Operation& operation)
{
    const OperationLevel rule = OperationLevelOf(level);
    if (rule.digits == 0)
        throw vb::Error(vb::ErrInvalidCall);
    Operation drawn;
    drawn.a = KeptNumber(first, rule.kept);
    drawn.b = KeptNumber(second, rule.kept);
    // For example, a product rule with a = 12 and b = 9 gives 108. A capped rule then returns
    // false and leaves operation unchanged.
    drawn.result = rule.product ? drawn.a * drawn.b : drawn.a + drawn.b;
    drawn.sign = rule.product ? QStringLiteral("Fois") : QStringLiteral("Plus");
    if (rule.capped && drawn.result > 100)
        return false;
    // operation is written only on success, so the caller's value survives a refused draw.
    operation = drawn;
    return true;
}

bool TagNumber(const QString& tag, int& value)
{
    qint32 v = 0;
    // value is written only when vb::TextToInt32 succeeds.
    if (!vb::TextToInt32(tag, v))
        return false;
    value = v;
    return true;
}

QString DetailText(const QString& tag)
{
    int value = 0;
    // A numeric tag is shown as QString::number prints its value.
    if (TagNumber(tag, value))
        return QString::number(value);
    // The tag names the sound file, which keeps its plain letters; the pupil
    // reads the word with its accented capital.
    if (tag == QLatin1String("Egal"))
        return QStringLiteral("Égal");
    return tag;
}

} // namespace calvorin::numeration
