/*
 * Turns drawn operand pairs into pairs the chosen operation can pose, tests one box's text against
 * the operation's limits, and builds the French remarks the pupil reads when a text is refused or
 * replaced. PosableProposal trims and orders a draw. ProposalBeside calls it, then bends the new
 * operand to fit beside a box the caller keeps. OperandFits asks CheckOperands with a companion
 * operand that fits the other box. TypedOperandFault sorts a typed text into an OperandFault,
 * which RefusedTextRemark turns into words. The remarks share whatFits, so their limits read the
 * same, and no state lasts between calls.
 */
#include "learning/logic/demonstrator_proposal.h"

#include "learning/logic/demonstrator_engine.h"

#include <utility>

namespace calvorin::demonstrator {

namespace {

// Keeps only the ASCII digits, so "2,5" gives "25" and "a-3" gives "3". A text with no digit gives
// "0", so later code never sees an empty operand.
QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// The value of a text of digits, compared as whole numbers of any length.
bool lessThan(const QString& a, const QString& b)
{
    // Leading zeros are stripped, but at least one character always stays, so "000" becomes "0"
    // and not an empty text that would compare wrongly.
    QString x = a;
    QString y = b;
    while (x.size() > 1 && x.front() == QLatin1Char('0'))
        x.remove(0, 1);
    while (y.size() > 1 && y.front() == QLatin1Char('0'))
        y.remove(0, 1);
    // With zeros gone, a shorter text is the smaller number; equal lengths compare digit by digit.
    // For example, "0099" against "100" becomes "99" against "100", which is shorter, so the
    // result is true.
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// An empty text also counts as zero, because the loop finds no other digit.
bool isZero(const QString& digits)
{
    for (const QChar c : digits)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// The number formed by the leading digits of a text ("0503" -> 503, "2,5" -> 2).
qint64 leadingValue(const QString& text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        // The value > 99999999 test stops before a 10th digit is added, so the result stays below
        // 10^9 and fits qint64. "1234567890123" gives 123456789. A text starting with no digit
        // gives 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || value > 99999999)
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// A text of digits that stands beside a kept operand, as a number.
QString numberText(qint64 value)
{
    return QString::number(value);
}

// The proposal beside a kept operand of a subtraction, so that the first is
// the larger.
QString orderedForSubtraction(const QString& kept, bool keptIsFirst, const QString& proposed)
{
    // leadingValue stops at a comma, so a kept "12,5" counts here as 12.
    const qint64 p = leadingValue(proposed);
    const qint64 k = leadingValue(kept);
    if (keptIsFirst)
        return LessThan(kept, proposed) ? numberText(p % (k + 1)) : proposed;
    if (!LessThan(proposed, kept))
        return proposed;
    const qint64 upward = LessThan(numberText(k), kept) ? k + 1 : k; // the kept value rounded up
    // The largest value the proposal may take: 9999 beside a comma, matching the 4 digits such a
    // proposal keeps, else 999999.
    const qint64 largest = kept.contains(QLatin1Char(',')) ? 9999 : 999999;
    // upward + p % (largest - upward + 1) always lies between upward and largest. For example,
    // upward 500, p 123 and largest 999999 give 500 + 123 % 999500 = 623.
    return upward <= largest ? numberText(upward + p % (largest - upward + 1)) : proposed;
}

// The operation as the remark names it, with its article: "à l'addition".
QString toTheOperation(Operation operation)
{
    // Operation::None has no wording and gives an empty text.
    switch (operation) {
    case Operation::Addition: return QStringLiteral("à l'addition");
    case Operation::Subtraction: return QStringLiteral("à la soustraction");
    case Operation::Multiplication: return QStringLiteral("à la multiplication");
    case Operation::DecimalDivision: return QStringLiteral("à la division");
    case Operation::IntegerDivision: return QStringLiteral("à la division entière");
    case Operation::Modulo: return QStringLiteral("au modulo");
    case Operation::Power: return QStringLiteral("à l'exponentiation");
    case Operation::Concatenation: return QStringLiteral("à la concaténation");
    case Operation::None: break;
    }
    return QString();
}

// The operation as a remark names it after "pour": "l'addition", "le modulo".
QString theOperation(Operation operation)
{
    // Same cases as toTheOperation, without the preposition, for remarks that read "pour la
    // soustraction".
    switch (operation) {
    case Operation::Addition: return QStringLiteral("l'addition");
    case Operation::Subtraction: return QStringLiteral("la soustraction");
    case Operation::Multiplication: return QStringLiteral("la multiplication");
    case Operation::DecimalDivision: return QStringLiteral("la division");
    case Operation::IntegerDivision: return QStringLiteral("la division entière");
    case Operation::Modulo: return QStringLiteral("le modulo");
    case Operation::Power: return QStringLiteral("l'exponentiation");
    case Operation::Concatenation: return QStringLiteral("la concaténation");
    case Operation::None: break;
    }
    return QString();
}

// What the operation asks of the box, as the remark says it: exactly the
// limits "Commencer" applies, so that every operand the words allow is posed
// and every refused one breaks them. Addition and subtraction count the
// comma among the 6 characters of an operand (9999,99 is refused), and a
// comma in either operand limits both to 4 digits before it and 2 after;
// the multiplication takes seven digits in all; a divisor above the dividend
// is refused.
QString whatFits(Operation operation, int box)
{
    // Only Power words box 1 and box 2 differently. UnfitOperandsRemark relies on this to choose
    // between one sentence and two lines.
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction:
        return QStringLiteral("il faut un nombre positif de 6 caractères au plus, virgule comprise, "
                              "et, si l'un des deux nombres a une virgule, au plus 4 chiffres avant la virgule "
                              "et 2 après");
    case Operation::Multiplication:
        return QStringLiteral("il faut deux nombres entiers, l'un de 4 chiffres au plus et l'autre de "
                              "3 chiffres au plus");
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo:
        return QStringLiteral("il faut deux nombres entiers d'au plus 6 chiffres, autres que 0, le 1er au moins "
                              "égal au 2e");
    case Operation::Power:
        return box == 1 ? QStringLiteral("il faut un nombre entier d'au plus 2 chiffres")
                        : QStringLiteral("il faut un chiffre de 0 à 6");
    case Operation::Concatenation:
        return QStringLiteral("il faut une chaîne d'au plus 10 caractères, espaces compris");
    case Operation::None:
        break;
    }
    return QString();
}

// What any number typed before the operation is chosen keeps to: the
// addition's limits, the widest of the operations on numbers.
const QString kAnyNumber = QStringLiteral(
    "un nombre a au plus 6 caractères, virgule comprise, et, s'il a une virgule, au plus 4 chiffres avant "
    "elle et 2 après");

// Only ASCII '0' to '9'; digits from other scripts count as faults in TypedOperandFault.
bool isDigitChar(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether the operation's operands are counted in digits (whole numbers only).
bool wholeNumbersOnly(Operation operation)
{
    // Power counts as whole numbers here, so a comma in a base or exponent is refused as
    // OperandFault::Comma.
    return operation == Operation::Multiplication || operation == Operation::DecimalDivision
           || operation == Operation::IntegerDivision || operation == Operation::Modulo
           || operation == Operation::Power;
}

// The ordinal follows the noun's gender: "1ère"/"2ème" for chaîne, "1er"/"2e" for nombre.
QString boxNoun(Operation operation, int box)
{
    if (operation == Operation::Concatenation)
        return box == 1 ? QStringLiteral("La 1ère chaîne") : QStringLiteral("La 2ème chaîne");
    return box == 1 ? QStringLiteral("Le 1er nombre") : QStringLiteral("Le 2e nombre");
}

} // namespace

ProposedOperands PosableProposal(Operation operation, const QString& first, const QString& second)
{
    // With no operation, the texts are returned untouched, neither filtered nor cut.
    if (operation == Operation::None)
        return {first, second};
    // Strings are cut to 10 characters but otherwise kept, blanks included.
    if (operation == Operation::Concatenation)
        return {first.left(10), second.left(10)};

    // From here on each operand is digits only and never empty, because digitsOf returns "0" for a
    // text without digits.
    const QString a = digitsOf(first);
    const QString b = digitsOf(second);
    switch (operation) {
    case Operation::Addition:
        return {a.left(6), b.left(6)};
    case Operation::Subtraction: {
        ProposedOperands p{a.left(6), b.left(6)};
        // The comparison uses the full drawn digits. It swaps only when cutting to six reversed an
        // order that had the larger first: "1000000" and "999999" become "100000" and "999999", so
        // the swap restores "999999" first.
        if (!lessThan(a, b) && lessThan(p.first, p.second))
            std::swap(p.first, p.second);
        return p;
    }
    case Operation::Multiplication:
        // The longer draw keeps four digits. When both have the same length, the first keeps four
        // and the second three.
        return a.size() >= b.size() ? ProposedOperands{a.left(4), b.left(3)} : ProposedOperands{a.left(3), b.left(4)};
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo: {
        ProposedOperands p{a.left(6), b.left(6)};
        // After the swap the dividend is never below the divisor, so a zero dividend implies a
        // zero divisor. That is why the zero dividend is only checked inside the zero-divisor
        // case.
        if (lessThan(p.first, p.second))
            std::swap(p.first, p.second);
        if (isZero(p.second)) {
            p.second = QStringLiteral("1");
            if (isZero(p.first))
                p.first = QStringLiteral("1");
        }
        return p;
    }
    case Operation::Power: {
        QString base = a.left(2);
        // A base of "0" or "00" becomes "10".
        if (isZero(base))
            base = QStringLiteral("10");
        // Only the first drawn digit is used; b is never empty because digitsOf gives at least
        // "0".
        int exponent = b.at(0).unicode() - '0';
        // The map 2 + digit % 5 sends 7 to 4, 8 to 5 and 9 to 6, and keeps the result between 2
        // and 6.
        if (exponent < 2 || exponent > 6)
            exponent = 2 + exponent % 5;
        return {base, QString::number(exponent)};
    }
    case Operation::None:
    case Operation::Concatenation:
        break;
    }
    // None and Concatenation returned before the switch; this return only completes the function.
    return {first, second};
}

bool OperandFits(Operation operation, int box, const QString& text)
{
    // An empty box, or any box when no operation is chosen, never fits.
    if (text.isEmpty() || operation == Operation::None)
        return false;
    // the other box holds an operand that fits whatever stands in this one
    QString other = QStringLiteral("1");
    switch (operation) {
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo:
        // Box 1 is the dividend, paired with divisor "1". Box 2 is the divisor, paired with the
        // largest six-digit dividend "999999", so a divisor is never refused for exceeding the
        // dividend.
        other = box == 1 ? QStringLiteral("1") : QStringLiteral("999999");
        break;
    case Operation::Power:
        // "2" serves as the base when box 2 is tested and as the exponent when box 1 is.
        other = QStringLiteral("2");
        break;
    case Operation::Concatenation:
        other = QStringLiteral("a");
        break;
    default:
        break;
    }
    // The tested text goes into the slot of its own box, and the companion operand goes into the
    // other slot.
    const CheckOutcome outcome =
        box == 1 ? CheckOperands(operation, text, other) : CheckOperands(operation, other, text);
    // Every outcome other than Refused counts as fitting, including cases CheckOperands answers at
    // once.
    return outcome.kind != CheckOutcome::Kind::Refused;
}

ProposedOperands ProposalBeside(Operation operation, const ProposedOperands& boxes, bool keepFirst,
                                bool keepSecond, const ProposedOperands& drawn, bool largerFirst)
{
    // With both boxes kept, the draw is ignored.
    if (keepFirst && keepSecond)
        return boxes;
    const ProposedOperands posable = PosableProposal(operation, drawn.first, drawn.second);
    if (!keepFirst && !keepSecond)
        return posable;
    // Exactly one box is kept here. proposed takes the posable draw for the other box.
    const QString& kept = keepFirst ? boxes.first : boxes.second;
    QString proposed = keepFirst ? posable.second : posable.first;
    switch (operation) {
    case Operation::Addition:
    case Operation::Subtraction:
        // A comma in either operand limits both to 4 digits before it, so the proposal is cut to 4
        // digits.
        if (kept.contains(QLatin1Char(',')))
            proposed = proposed.left(4);
        if (operation == Operation::Subtraction && largerFirst)
            proposed = orderedForSubtraction(kept, keepFirst, proposed);
        break;
    case Operation::Multiplication:
        // A kept factor of four or more non-blank characters leaves 3 digits for the proposal,
        // within seven in all.
        if (CountNonBlank(kept) >= 4)
            proposed = proposed.left(3);
        break;
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo: {
        const qint64 k = leadingValue(kept);
        const qint64 p = leadingValue(proposed);
        // A kept dividend of 40 with a drawn divisor of 95 gives 1 + 95 % 40 = 16, which lies
        // between 1 and the dividend.
        if (keepFirst && p > k)
            proposed = numberText(1 + p % k); // the kept dividend is at least 1
        else if (keepSecond && p < k)
            proposed = numberText(k + p % (999999 - k + 1));
        break;
    }
    default:
        break;
    }
    // The kept box keeps its text exactly, even when it was not posable.
    return keepFirst ? ProposedOperands{boxes.first, proposed} : ProposedOperands{proposed, boxes.second};
}

QString UnfitOperandsRemark(Operation operation, const QString& first, const QString& second)
{
    // When the two boxes have different limits (only Power), each box gets its own remark line,
    // joined by a newline.
    if (whatFits(operation, 1) != whatFits(operation, 2))
        return UnfitOperandRemark(operation, 1, first) + QLatin1Char('\n') + UnfitOperandRemark(operation, 2, second);
    const bool strings = operation == Operation::Concatenation;
    const auto shown = [strings](const QString& text) {
        // A text over 12 characters shows its first 10 and an ellipsis; one of 11 or 12 characters
        // is shown whole.
        const QString cut = text.size() > 12 ? text.left(10) + QStringLiteral("…") : text;
        // Strings are shown between double quotes; numbers are shown bare.
        return strings ? QChar(0x22) + cut + QChar(0x22) : cut;
    };
    const QString colon = QStringLiteral("\u00a0: ");
    return (strings ? QStringLiteral("Vos chaînes ") + shown(first) + QStringLiteral(" et ") + shown(second)
                          + QStringLiteral(" ne conviennent pas ")
                    : QStringLiteral("Vos nombres, ") + shown(first) + QStringLiteral(" et ") + shown(second)
                          + QStringLiteral(", ne conviennent pas "))
           + toTheOperation(operation) + colon + whatFits(operation, 1) + QStringLiteral(". ")
           + (strings ? QStringLiteral("D'autres chaînes vous sont proposées.")
                      : QStringLiteral("D'autres nombres vous sont proposés."));
}

QString UnfitOperandRemark(Operation operation, int box, const QString& text)
{
    const bool strings = operation == Operation::Concatenation;
    // Same cut as in UnfitOperandsRemark: 10 characters and an ellipsis for a text of more than
    // 12.
    const QString shown = text.size() > 12 ? text.left(10) + QStringLiteral("…") : text;
    const QChar quote(0x22);
    QString which;
    if (strings)
        which = box == 1 ? QStringLiteral("Votre 1ère chaîne ") : QStringLiteral("Votre 2ème chaîne ");
    else
        which = box == 1 ? QStringLiteral("Votre 1er nombre, ") : QStringLiteral("Votre 2e nombre, ");
    // the colon keeps to the word before it, as French writes it
    const QString colon = QStringLiteral("\u00a0: ");
    // For example, Power, box 2, "9" gives "Votre 2e nombre, 9, ne convient pas à l'exponentiation
    // : il faut un chiffre de 0 à 6. Un autre nombre vous est proposé."
    return which + (strings ? quote + shown + quote + QStringLiteral(" ne convient pas ")
                            : shown + QStringLiteral(", ne convient pas "))
           + toTheOperation(operation) + colon + whatFits(operation, box) + QStringLiteral(". ")
           + (strings ? QStringLiteral("Une autre chaîne vous est proposée.")
                      : QStringLiteral("Un autre nombre vous est proposé."));
}

OperandFault TypedOperandFault(Operation operation, int box, const QString& text)
{
    const int length = int(text.size());
    // A string is only checked for length; any character is allowed.
    if (operation == Operation::Concatenation)
        return length > 10 ? OperandFault::TooLong : OperandFault::None;
    int commas = 0;
    int before = 0;
    int after = 0;
    // The scan returns at the first character that is neither a digit nor a comma, so NotADigit
    // takes priority over every other fault.
    for (const QChar c : text) {
        if (c == QLatin1Char(',')) {
            ++commas;
            continue;
        }
        if (!isDigitChar(c))
            return OperandFault::NotADigit;
        // Digits before the first comma count in before, and all later digits count in after. For
        // example, "12,345" gives before 2 and after 3, which is the Decimals fault.
        ++(commas > 0 ? after : before);
    }
    // For the whole-number operations, any comma is the Comma fault before a second comma is
    // considered.
    if (commas > 0 && wholeNumbersOnly(operation))
        return OperandFault::Comma;
    if (commas > 1)
        return OperandFault::SecondComma;
    switch (operation) {
    case Operation::None:
    case Operation::Addition:
    case Operation::Subtraction:
        // a comma first or last still takes a digit beside it: "1234," and
        // ",12" become numbers of at most 6 characters
        if (commas > 0 && before > 4)
            return OperandFault::IntegerDigits;
        if (commas > 0 && after > 2)
            return OperandFault::Decimals;
        // An empty text gives None, so a box can be emptied and retyped.
        return length > 6 ? OperandFault::TooLong : OperandFault::None;
    case Operation::Multiplication:
        // Only length is checked. A comma was already refused above, and a text of at most 4
        // digits remains.
        return length > 4 ? OperandFault::TooLong : OperandFault::None;
    case Operation::DecimalDivision:
    case Operation::IntegerDivision:
    case Operation::Modulo:
        if (length > 6)
            return OperandFault::TooLong;
        // six zeros leave no room for the digit that makes the number more than 0
        if (length == 6 && text.count(QLatin1Char('0')) == 6)
            return OperandFault::Zero;
        return OperandFault::None;
    case Operation::Power:
        if (length > (box == 1 ? 2 : 1))
            return OperandFault::TooLong;
        // Only box 2, the exponent, has a value limit. An empty exponent passes because length is
        // 0.
        if (box == 2 && length == 1 && text.at(0) > QLatin1Char('6'))
            return OperandFault::ExponentAboveSix;
        return OperandFault::None;
    case Operation::Concatenation:
        break;
    }
    // Reached only through Concatenation's break, which never happens because strings returned at
    // the top.
    return OperandFault::None;
}

QString RefusedTextRemark(Operation operation, int box, OperandFault fault, const QString& boxText, QChar key,
                          const QString& refusedText)
{
    const QString which = boxNoun(operation, box);
    const QString colon = QStringLiteral("\u00a0: ");
    // had is the length before the refused key. TooLong compares it with refusedText.
    const int had = int(boxText.size());
    const bool digits = wholeNumbersOnly(operation);
    QString cause;
    switch (fault) {
    case OperandFault::NotADigit:
        cause = which + (digits ? QStringLiteral(" ne prend que des chiffres")
                                : QStringLiteral(" ne prend que des chiffres et une virgule"));
        break;
    case OperandFault::Comma:
        cause = which + QStringLiteral(" ne prend pas de virgule");
        break;
    case OperandFault::SecondComma:
        cause = which + QStringLiteral(" a déjà une virgule");
        break;
    case OperandFault::IntegerDigits:
        cause = which + QStringLiteral(" aurait plus de 4 chiffres avant la virgule");
        break;
    case OperandFault::Decimals:
        cause = which + QStringLiteral(" aurait plus de 2 chiffres après la virgule");
        break;
    case OperandFault::TooLong: {
        // a key adds one to what the box holds; an edit by no key may bring
        // back a longer text, which is what the remark then counts
        const int would = int(refusedText.size());
        // A key adds one character. A box of 6 with a 7-character refusedText reads "a déjà 6". An
        // undo that brings back 9 characters reads "aurait 9". An empty refusedText (the default)
        // always counts had.
        const bool more = would > had + 1;
        const int counted = more ? would : had;
        cause = which
                + (more ? QStringLiteral(" aurait %1 %2%3") : QStringLiteral(" a déjà %1 %2%3"))
                      .arg(counted)
                      .arg(digits ? QStringLiteral("chiffre") : QStringLiteral("caractère"))
                      .arg(counted > 1 ? QStringLiteral("s") : QString());
        break;
    }
    case OperandFault::ExponentAboveSix:
        // key is the exponent digit just typed, such as "7".
        cause = which + QStringLiteral(" ne prend pas le chiffre ") + key;
        break;
    case OperandFault::Zero:
        cause = which + QStringLiteral(" ne peut pas valoir 0");
        break;
    case OperandFault::None:
        // No fault gives no remark, so callers can test the result for emptiness.
        return QString();
    }
    // With an operation, the remark ends with "pour" and the operation's limits for this box,
    // followed by a period.
    if (operation != Operation::None)
        return cause + colon + QStringLiteral("pour ") + theOperation(operation) + QStringLiteral(", ")
               + whatFits(operation, box) + QLatin1Char('.');
    // no operation chosen yet for the next demonstration: a letter asks for
    // the concatenation; a number keeps to what every operation on numbers takes
    if (fault == OperandFault::NotADigit)
        return cause + colon + QStringLiteral("pour taper une chaîne de caractères, choisissez d'abord la concaténation.");
    // A second comma is refused whatever the operation, so no limits are added.
    if (fault == OperandFault::SecondComma)
        return cause + QLatin1Char('.');
    return cause + colon + kAnyNumber + QLatin1Char('.');
}

QString RefusedPasteRemark(int box)
{
    // The wording names number boxes only. It serves both boxes through the ordinal.
    return QStringLiteral("On ne peut pas coller de texte dans le %1\u00a0: tapez-le au clavier.")
        .arg(box == 1 ? QStringLiteral("1er nombre") : QStringLiteral("2e nombre"));
}

QString TooLongPasteRemark(int box)
{
    // Uses the string noun, since TooLongPasteRemark speaks of the concatenation boxes.
    return boxNoun(Operation::Concatenation, box)
           + QStringLiteral(" a au plus 10 caractères\u00a0: le texte collé n'y entre pas.");
}

QString EnterKeyRemark()
{
    return QStringLiteral("La touche Entrée ne commence pas la démonstration\u00a0: cliquez sur la commande "
                          "'Commencer'.");
}

} // namespace calvorin::demonstrator
