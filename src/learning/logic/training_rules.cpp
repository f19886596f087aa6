/*
 * Holds the widget-free rules of the five training activities: the French question lines and
 * titles, the reading of drawn texts into bounded counts, the twip positions of objects, balls and
 * frame copies, the digit slots the pupil fills, the verdict, and the counting of
 * multiplication-frame copies. Every drawn text goes through DrawnValue first. Each count helper
 * then caps that value at its frame's limit, so the page never makes more elements than a frame
 * holds. DigitSlots keeps one Slot per answer character, and formed() joins their digits for
 * Judge.
 */
#include "learning/logic/training_rules.h"

#include "core/vb.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace training {

namespace {

// Shared by all five activities: ActivityTitle appends it to each prefix.
const QString kCommonInstruction =
    QStringLiteral("Suivez les étapes 1. 2. et 3. puis validez en cliquant sur 'Valide ma réponse'.");

QStringList questionLines(int activity)
{
    // An unknown activity gives no lines, so QuestionText returns an empty string.
    switch (activity) {
    case FormNumber:
        return {QStringLiteral("Formez le nombre suivant : ")};
    case CountObjects:
        return {QStringLiteral("1. Formez le nombre en comptant le nombre d'objets ci-contre :"),
                QStringLiteral("2. Reportez ce nombre en suivant les instructions indiquées ci-dessous :")};
    case Addition:
        return {QStringLiteral("1. Additionnez les objets des deux cadres en les déplaçant objet par objet ou "
                               "cadre par cadre vers le troisième cadre ci-contre."),
                QStringLiteral("2. Formez le résultat de l'addition en suivant les instructions indiquées "
                               "ci-dessous :")};
    case Subtraction:
        return {QStringLiteral("1. Enlevez, en utilisant le bouton bleu, dans le premier cadre autant d'objets "
                               "qu'en a le deuxième cadre."),
                QStringLiteral("2. Déplacez le cadre avec ce qui reste d'objets vers le troisième cadre ci-contre"),
                QStringLiteral("3. Comptez le nombre de boules rouges restantes"),
                QStringLiteral("4. Donnez le résultat de la soustraction en suivant les instructions indiquées "
                               "ci-dessous :")};
    case Multiplication:
        return {QStringLiteral("1. Déplacez le premier cadre autant de fois que le nombre par lequel on le multiplie."),
                QStringLiteral("2. Additionnez par la suite les objets de tous les cadres déplacés et reportez le "
                               "résultat de l'addition à l'étape 3. en suivant les instructions indiquées "
                               "ci-dessous :")};
    default:
        return {};
    }
}

} // namespace

QString QuestionText(int activity)
{
    // CR LF goes between lines only, not after the last one.
    return questionLines(activity).join(QStringLiteral("\r\n"));
}

QString ActivityPrefix(int activity)
{
    switch (activity) {
    case FormNumber:
        return QStringLiteral(" Former des nombres : ");
    case CountObjects:
        return QStringLiteral(" Lier des objets aux nombres : ");
    case Addition:
        return QStringLiteral(" Effectuer une addition : ");
    case Subtraction:
        return QStringLiteral(" Effectuer une soustraction : ");
    case Multiplication:
        return QStringLiteral(" Effectuer une multiplication : ");
    default:
        return {};
    }
}

QString ActivityTitle(int activity)
{
    // For an unknown activity the prefix is empty, so only the common instruction remains.
    return ActivityPrefix(activity) + kCommonInstruction;
}

qint64 DrawnValue(const QString& text)
{
    // Surrounding blanks are ignored: " 12 " reads as 12.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // A sign or any other non-digit makes the whole text count as 0, so "-3" gives 0, not -3.
    for (const QChar c : t)
        if (!c.isDigit())
            return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // A digit run that toLongLong cannot read, such as twenty nines, gives the qint32 maximum,
    // which every caller's cap then cuts down.
    return ok ? v : std::numeric_limits<qint32>::max();
}

int ObjectCopies(const QString& drawn)
{
    // "500" gives 146 copies, which makes 147 objects together with element 0.
    return int(std::min<qint64>(DrawnValue(drawn), 146));
}

int DrawLimit(int digits, int holds)
{
    if (digits <= 0 || holds <= 0)
        return 0;
    // Builds 9, 99, 999… and stops once `most` reaches `holds`, so a large digit count cannot
    // overflow. Digits 2 and holds 23: 9 becomes 99, then min(99, 23) gives 23. Digits 1 gives 9.
    qint64 most = 9;
    for (int d = 1; d < digits && most < holds; ++d)
        most = most * 10 + 9;
    return int(std::min<qint64>(most, holds));
}

BallFrame BallsFor(const QString& drawn, int cap)
{
    const int a = int(std::min<qint64>(DrawnValue(drawn), cap));
    // The operand counts element 0 as well: "5" gives 5 created balls and operand 6. "0" gives an
    // empty frame and operand 0. "30" with cap 23 gives {23, 24}.
    return {a, a == 0 ? 0 : a + 1};
}

Multiplicand MultiplicandFor(const QString& drawn)
{
    const int n = int(std::min<qint64>(DrawnValue(drawn), 11));
    // "1" gives no ball at all, with element 0 hidden. "0" gives element 0 alone (1 ball). "2"
    // gives 3 balls, and "11" or more gives 12.
    if (n == 1)
        return {0, true, 0};
    return {n, false, n + 1};
}

int MultiplierFor(const QString& drawn)
{
    // "0" stays 0; "9" becomes 5.
    return int(std::min<qint64>(DrawnValue(drawn), 5));
}

bool SwapForSubtraction(const QString& first, const QString& second)
{
    // Equal values keep their order, and non-numeric texts compare as 0.
    return DrawnValue(second) > DrawnValue(first);
}

QPoint ObjectPosition(int j, QPoint first, int width, int height)
{
    const int row = j / 21;
    const int column = j % 21;
    // The first row starts at the first object's left; later rows start at 55 twips. For j = 22
    // (row 1, column 1), x = 55 + width + 50 and y = first.y + height.
    const int rowLeft = row == 0 ? first.x() : 55;
    return {rowLeft + column * (width + 50), first.y() + row * height};
}

QPoint AdditionBallPosition(int j, QPoint first, int width, int height)
{
    // Columns step by width + 50 and rows by height + 40. For j = 9, the ball is in column 1 of
    // row 1.
    return {first.x() + (j % 8) * (width + 50), first.y() + (j / 8) * (height + 40)};
}

QPoint SubtractionBallPosition(int j, QPoint first, int width, int height)
{
    return {first.x() + (j % 9) * (width + 60), first.y() + (j / 9) * (height + 40)};
}

QPoint MultiplyBallPosition(int p, QPoint first, int width, int height)
{
    return {first.x() + (p % 4) * (width + 20), first.y() + (p / 4) * (height + 20)};
}

int CopyLeft(int copy, int width)
{
    // Copy 1 sits at 50 twips; copy 2 sits at 50 + width + 20.
    return 50 + (copy - 1) * (width + 20);
}

int CorrectDigit(QChar c)
{
    // Only ASCII digits give their value. Digits of other scripts give 0, as other characters do.
    return c.isDigit() && c.unicode() < 128 ? c.digitValue() : 0;
}

bool DigitSlots::layout(int count)
{
    // A count of 0 or less leaves the slots untouched and returns false, so the caller keeps its
    // existing slot widgets.
    if (count <= 0)
        return false;
    // Every slot restarts with mark "0" and no digit, so every slot highlights again.
    m_slots.assign(size_t(count), Slot{});
    return true;
}

void DigitSlots::dropDigit(int slot, int digit)
{
    if (slot < 0 || slot >= count())
        return;
    // Mark "2" ends the highlighting of this slot. An out-of-range slot is ignored.
    m_slots[size_t(slot)] = {QStringLiteral("2"), QString::number(digit)};
}

void DigitSlots::dropSlot(int slot, int from)
{
    if (slot < 0 || slot >= count() || from < 0 || from >= count())
        return;
    // The digit is copied, so the source slot keeps its own digit. With slot equal to from, the
    // slot is only re-marked.
    const QString digit = m_slots[size_t(from)].digit;
    m_slots[size_t(slot)] = {QStringLiteral("2"), digit};
}

void DigitSlots::empty(int slot)
{
    // The mark stays "2", so an emptied slot no longer highlights.
    if (slot >= 0 && slot < count())
        m_slots[size_t(slot)].digit.clear();
}

bool DigitSlots::highlights(int slot) const
{
    return slot >= 0 && slot < count() && m_slots[size_t(slot)].mark != QLatin1String("2");
}

QString DigitSlots::formed() const
{
    QString s;
    for (const Slot& slot : m_slots)
        s += slot.digit;
    return s;
}

Verdict Judge(const QString& formed, const QString& expected)
{
    if (expected.isEmpty())
        return Verdict::None;
    // This is an exact text comparison: "07" against "7" is Wrong, and an empty formation against
    // a question is Wrong.
    return formed == expected ? Verdict::Right : Verdict::Wrong;
}

CopyDrop DropFrameCopy(qint16& copyCount, const QString& multiplicand, const QString& multiplier)
{
    // The counter advances before any check, even when a text is empty and the result is NoCopy.
    copyCount = qint16(copyCount + 1);
    if (multiplier.isEmpty() || multiplicand.isEmpty())
        return {};
    qint16 m = 0;
    // When the multiplier does not convert, or this drop exceeds it, the counter restarts at 0.
    // With multiplier 3, drops one to three give copies 1 to 3, the fourth gives Limit, and a
    // fifth would give copy 1 again. A multiplier of 0 gives Limit at once.
    if (!vb::TextToInt16(multiplier, m) || copyCount > m) {
        copyCount = 0;
        return {CopyDrop::Limit, 0, 0};
    }
    qint16 n = 0;
    if (!vb::TextToInt16(multiplicand, n))
        n = 0;
    // A multiplicand that does not convert, or one that is negative, gives copies with 0 balls.
    return {CopyDrop::Copy, copyCount, std::max<int>(n, 0)};
}

} // namespace training
