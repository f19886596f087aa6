/*
 * Decides what a press of "Commencer" makes of the two operand boxes. CheckOperands runs its
 * refusals in a fixed order and returns at the first that holds; otherwise it lays the operands
 * into right-aligned rows and aligns them on their commas. The anonymous helpers read values out
 * of the texts and build outcomes: refuse fills a Refused outcome, answer relabels it Answered,
 * and startAgainIfChanged keeps only the corrections that alter a box. LayOutOperands must run
 * before AlignOnCommas, which relies on the comma columns it found.
 */
#include "learning/logic/demonstrator_check.h"

#include "core/shared_procedures.h"
#include "learning/logic/demonstrator_texts.h"

namespace calvorin::demonstrator {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The number formed by the leading digits of a text of at most six digits.
qint64 wholeValue(const QString& text)
{
    // Stops at the first non-digit, so "12,5" gives 12 and ",5" gives 0.
    qint64 value = 0;
    for (const QChar c : text) {
        if (!isDigit(c))
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// Whether a number text (digits and at most one comma) is worth nothing.
bool isZeroValue(const QString& text)
{
    // Any non-zero digit makes the value non-zero and every other character is ignored, so "0,00"
    // and an empty text both count as worth nothing.
    for (const QChar c : text)
        if (isDigit(c) && c != QLatin1Char('0'))
            return false;
    return true;
}

bool bothEndsAreDigits(const QString& text)
{
    // An empty text fails here first, so front() and back() are never called on an empty string.
    return !text.isEmpty() && isDigit(text.front()) && isDigit(text.back());
}

int integerDigits(int count, int commaColumn, bool hasComma)
{
    // The count includes the comma, so "123,45" (count 6, two decimals) has 6 − 2 − 1 = 3 integer
    // digits.
    return hasComma ? count - commaColumn - 1 : count;
}

// Moves the digits of a row `by` columns to the left, leaving the vacated
// low columns empty.
void shiftLeft(QStringList& row, int count, int by)
{
    // Runs from the highest column down, so each digit is copied before its own cell is cleared. A
    // digit whose target lies past the row's end is dropped, though its cell is still cleared.
    // Example: units 5 and tens 4 shifted by 1 end in columns 1 and 2, with column 0 empty.
    for (int k = count - 1; k >= 0; --k) {
        if (k + by < row.size())
            row[k + by] = row[k];
        row[k] = QString();
    }
}

// Gives the row a decimal part of `decimals` zeros after a new comma.
void addZeroDecimals(QStringList& row, int& count, int decimals)
{
    // Example: "12" given two decimals is shifted three columns; columns 4 and 3 then hold 1 and
    // 2, column 2 the comma, and columns 1 and 0 zeros. The count grows from 2 to 5.
    shiftLeft(row, count, decimals + 1);
    row[decimals] = QStringLiteral(",");
    for (int k = 0; k < decimals; ++k)
        row[k] = QStringLiteral("0");
    count += decimals + 1;
}

// Every refusal carries the rows as laid so far, so a refusal met before the layout carries empty
// rows. An untitled refusal leaves the title empty.
CheckOutcome refuse(const QString& message, Icon icon, bool titled, const LaidOperands& laid)
{
    CheckOutcome outcome;
    outcome.kind = CheckOutcome::Kind::Refused;
    outcome.message = message;
    outcome.icon = icon;
    outcome.title = titled ? texts::kTitle : QString();
    outcome.laid = laid;
    return outcome;
}

CheckOutcome answer(const QString& message, const LaidOperands& laid)
{
    // An immediate answer has the fields of a titled information refusal and differs only in its
    // kind.
    CheckOutcome outcome = refuse(message, Icon::Information, true, laid);
    outcome.kind = CheckOutcome::Kind::Answered;
    return outcome;
}

// Starts again only when a correction really changed a box: a correction that
// leaves both texts as they were would refuse the same way for ever.
void startAgainIfChanged(CheckOutcome& outcome, const QString& first, const QString& second)
{
    // A correction equal to the box's present text is dropped, so startAgain is set only by a
    // correction that alters a box.
    if (outcome.firstCorrection && *outcome.firstCorrection == first)
        outcome.firstCorrection.reset();
    if (outcome.secondCorrection && *outcome.secondCorrection == second)
        outcome.secondCorrection.reset();
    outcome.startAgain = outcome.firstCorrection.has_value() || outcome.secondCorrection.has_value();
}

} // namespace

int CountNonBlank(const QString& text)
{
    int count = 0;
    // Only the space character counts as blank; tabs and other spacing characters are counted.
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            ++count;
    return count;
}

bool HasDecimalMark(const QString& text)
{
    return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','));
}

QString RepeatText(const QString& text, int count)
{
    return count > 0 ? text.repeated(count) : QString();
}

LaidOperands LayOutOperands(const QString& first, const QString& second, int digit1Count, int digit2Count)
{
    LaidOperands laid;
    laid.digit1Count = digit1Count;
    laid.digit2Count = digit2Count;
    // Puts the first count non-blank characters into the row from the left. The first lands at
    // element count − 1 and the last at element 0, so "12,5" with count 4 fills elements 3, 2, 1
    // and 0 with 1, 2, the comma and 5. A character whose element lies beyond the row is read but
    // not written.
    const auto layRow = [](const QString& text, int count, QStringList& row, QString& read) {
        int j = 0;
        for (const QChar c : text) {
            if (c == QLatin1Char(' ') || j >= count)
                continue;
            const int element = count - 1 - j;
            if (element < row.size())
                row[element] = QString(c);
            read += c;
            ++j;
        }
    };
    layRow(first, digit1Count, laid.top, laid.firstText);
    layRow(second, digit2Count, laid.bottom, laid.secondText);
    // Searches elements 1 to 6 only and keeps the lowest comma found. Element 0 is the units
    // column, so the element number equals the number of decimals: 1 for "12,5".
    const auto findComma = [](const QStringList& row, int& column, bool& has) {
        column = 0;
        has = false;
        for (int k = 1; k <= 6; ++k) {
            if (row[k] == QLatin1String(",")) {
                column = k;
                has = true;
                return;
            }
        }
    };
    findComma(laid.top, laid.commaColumn1, laid.hasComma1);
    findComma(laid.bottom, laid.commaColumn2, laid.hasComma2);
    return laid;
}

void AlignOnCommas(LaidOperands& laid)
{
    const int d1 = laid.commaColumn1;
    const int d2 = laid.commaColumn2;
    laid.maxCommaColumn = static_cast<int>(MaxOf(d1, d2));
    // With two commas, the row with fewer decimals moves left by the difference and its low
    // columns stay empty, not zero. Example: "1,5" above "2,25" becomes 1, comma and 5 in columns
    // 3 to 1, with column 0 blank, and its count goes from 3 to 4. With one comma, the other row
    // gets that many zero decimals.
    if (laid.hasComma1 && laid.hasComma2) {
        if (d2 > d1) {
            shiftLeft(laid.top, laid.digit1Count, d2 - d1);
            laid.digit1Count += d2 - d1;
        } else if (d1 > d2) {
            shiftLeft(laid.bottom, laid.digit2Count, d1 - d2);
            laid.digit2Count += d1 - d2;
        }
    } else if (laid.hasComma2) {
        addZeroDecimals(laid.top, laid.digit1Count, d2);
    } else if (laid.hasComma1) {
        addZeroDecimals(laid.bottom, laid.digit2Count, d1);
    }
    laid.aligned = true;
}

CheckOutcome CheckOperands(Operation operation, const QString& first, const QString& second)
{
    LaidOperands laid;

    // An empty box is refused before anything else; the focus returns to the first box and the
    // step command is disabled.
    if (first.isEmpty() || second.isEmpty()) {
        CheckOutcome outcome = refuse(texts::kBothOperands, Icon::Information, false, laid);
        outcome.disableStep = true;
        outcome.focus = Focus::FirstOperand;
        return outcome;
    }

    // The concatenation skips every number check and the layout, so its rows stay empty; its
    // counts are set in its own case below.
    if (operation != Operation::Concatenation) {
        if (!IsNumberText(second) || !IsNumberText(first)) {
            CheckOutcome outcome = refuse(texts::kMustBeNumbers, Icon::Information, true, laid);
            outcome.focus = Focus::FirstOperand;
            return outcome;
        }
        const auto badStart = [](const QString& t) {
            return t.startsWith(QLatin1Char(',')) || t.startsWith(QLatin1Char('-'));
        };
        if (badStart(first) || badStart(second))
            return refuse(texts::kNoLeadingCommaOrMinus, Icon::Information, true, laid);
        const int count1 = CountNonBlank(first);
        const int count2 = CountNonBlank(second);
        if (!bothEndsAreDigits(first) || !bothEndsAreDigits(second))
            return refuse(texts::kDigitAtBothEnds, Icon::Information, true, laid);
        // The limit counts the comma but not blanks: "123,45" has six.
        if (count1 > 6 || count2 > 6)
            return refuse(texts::kTooManyCharacters, Icon::Information, false, laid);

        laid = LayOutOperands(first, second, count1, count2);
        if (laid.hasComma1 || laid.hasComma2) {
            // The comma column equals the decimal count, so this refuses more than two decimals,
            // as in "12,345". It also refuses more than four integer digits once either operand
            // has a comma, as in "12345" with "1,5".
            if (laid.commaColumn1 > 2 || laid.commaColumn2 > 2
                || integerDigits(laid.digit1Count, laid.commaColumn1, laid.hasComma1) > 4
                || integerDigits(laid.digit2Count, laid.commaColumn2, laid.hasComma2) > 4)
                return refuse(texts::kTooManyDecimals, Icon::Information, false, laid);
        }
        AlignOnCommas(laid);
    }

    if (operation == Operation::None)
        return refuse(texts::kChooseOperation, Icon::Exclamation, true, laid);

    // These are the texts read without blanks; for the concatenation they are still empty.
    const QString& b = laid.firstText;
    const QString& e = laid.secondText;
    switch (operation) {
    case Operation::Multiplication: {
        if (HasDecimalMark(b) || HasDecimalMark(e))
            return refuse(texts::kNoCommaInProduct, Icon::Exclamation, true, laid);
        const int d1 = laid.digit1Count;
        const int d2 = laid.digit2Count;
        // Each factor may have at most four digits and both together at most seven. A box is cut
        // only when the other factor is within bounds: "12345" × "12" cuts the first box to
        // "1234". When both factors are too long, no correction is made.
        if (d1 + d2 > 7 || d1 > 4 || d2 > 4) {
            CheckOutcome outcome = refuse(texts::kSmallerFactors, Icon::Information, false, laid);
            if (d1 > 4 && d2 <= 3)
                outcome.firstCorrection = first.left(4);
            if (d1 <= 4 && d2 > 3)
                outcome.secondCorrection = second.left(3);
            startAgainIfChanged(outcome, first, second);
            return outcome;
        }
        break;
    }
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo: {
        // A divisor worth nothing, such as "0,0", is caught first. Its correction "2" is returned
        // without setting startAgain.
        if (isZeroValue(e)) {
            CheckOutcome outcome = refuse(texts::kNoDivisionByZero, Icon::Exclamation, true, laid);
            outcome.secondCorrection = QStringLiteral("2");
            return outcome;
        }
        if (HasDecimalMark(b) || HasDecimalMark(e))
            return refuse(texts::kNoCommaInDivision, Icon::Exclamation, true, laid);
        // Only the leading whole parts are compared. A larger divisor turns the dividend into one
        // more than it: "5" ÷ "12" corrects the first box to "13".
        if (wholeValue(e) > wholeValue(b)) {
            CheckOutcome outcome = refuse(texts::kLargerDividend, Icon::Information, true, laid);
            outcome.firstCorrection = QString::number(wholeValue(e) + 1);
            startAgainIfChanged(outcome, first, second);
            return outcome;
        }
        break;
    }
    case Operation::Power: {
        if (HasDecimalMark(b) || HasDecimalMark(e))
            return refuse(texts::kNoCommaInPower, Icon::Exclamation, true, laid);
        // Example: "123" ^ "2" corrects the base to "99", and "5" ^ "12" corrects the exponent to
        // "6".
        if (b.size() > 2 || e.size() > 1 || wholeValue(e) > 6) {
            CheckOutcome outcome = refuse(texts::kPowerLimits, Icon::Exclamation, true, laid);
            if (wholeValue(b) > 99)
                outcome.firstCorrection = QStringLiteral("99");
            if (wholeValue(e) > 6)
                outcome.secondCorrection = QStringLiteral("6");
            startAgainIfChanged(outcome, first, second);
            return outcome;
        }
        // The three trivial powers are told at once. The exponent tests come first, so "0" ^ "0"
        // is answered as 1.
        if (e == QLatin1String("1"))
            return answer(texts::kPowerOneHead + b + QStringLiteral("\u00A0^\u00A0") + e + QStringLiteral("\u00A0=\u00A0") + b
                              + QStringLiteral("."),
                          laid);
        if (e == QLatin1String("0"))
            return answer(texts::kPowerZeroHead + b + QStringLiteral("\u00A0^\u00A0") + e + QStringLiteral("\u00A0=\u00A0")
                              + QStringLiteral("1."),
                          laid);
        if (b == QLatin1String("0"))
            return answer(texts::kZeroBaseHead + b + QStringLiteral("\u00A0^\u00A0") + e + QStringLiteral("\u00A0=\u00A0")
                              + QStringLiteral("0."),
                          laid);
        break;
    }
    case Operation::Concatenation: {
        // The concatenation's counts are the whole box lengths, blanks included, and each may be
        // at most ten.
        laid.digit1Count = static_cast<int>(first.size());
        laid.digit2Count = static_cast<int>(second.size());
        if (laid.digit2Count > 10 || laid.digit1Count > 10)
            return refuse(texts::kStringsTooLong, Icon::Exclamation, true, laid);
        break;
    }
    default:
        break;
    }

    // The raw box texts are stored only on acceptance; refused and answered outcomes leave them
    // empty.
    laid.firstBox = first;
    laid.secondBox = second;
    CheckOutcome accepted;
    accepted.kind = CheckOutcome::Kind::Accepted;
    accepted.laid = laid;
    return accepted;
}

} // namespace calvorin::demonstrator
