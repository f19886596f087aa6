#include "operation_calculator/logic/operation_check.h"

#include "core/exact_number.h"
#include "core/message_style.h"
#include "core/vb.h"
#include "core/shared_procedures.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

const QString kR1 = QStringLiteral(
    "Entrez d'abord les deux variables (nombres ou chaînes de caractères) avant de cliquer sur Calculer!");
const QString kR2 = QStringLiteral("Faites d'abord un choix d'opération avant de cliquer sur Calculer!");
const QString kR3 = QStringLiteral("Entrez d'abord votre réponse avant de cliquer sur Calculer!");
const QString kR4 = QStringLiteral("Le premier nombre et le deuxième nombre doivent être des nombres.");
const QString kR5 = QStringLiteral("La première variable et la deuxième variable sont supposées être des nombres.");
const QString kR6 = QStringLiteral("Le premier nombre et le deuxième nombre sont supposés être des nombres.");
const QString kR7 = QStringLiteral("On ne peut pas diviser par zéro.");
const QString kR8 = QStringLiteral("Le dividende et le diviseur doivent être des entiers.");
const QString kR9 = kR7; // the modulo by zero says it as the division does, full stop included

// The blanks of a typed or pasted number, the no-break ones included, are
// no part of it: "1 250" is 1250.
QString withoutBlanks(const QString& s)
{
    return WithoutDigitGroupBlanks(s);
}

OperationCheck refusal(OperationCheck c, const QString& message, int icon, bool unavailable, bool clearsResult)
{
    c.outcome = OperationCheck::Outcome::Refused;
    c.message = message;
    c.icon = icon;
    c.unavailable = unavailable;
    c.clearsResult = clearsResult;
    return c;
}

// An operand that passed the number check, as the exact value of its
// digits (0,1 is one tenth, not the double nearest to it). A number too long
// for a double is an overflow; a text the locale can't read (a comma under a
// point locale) is a type mismatch.
vb::Number readOperand(const QString& text)
{
    vb::Number n;
    if (vb::Number::fromText(text, n))
        return n;
    QString c = text;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (std::isinf(v))
        throw vb::Error(vb::ErrOverflow);
    throw vb::Error(vb::ErrTypeMismatch);
}

// The arithmetic of the program fails where C++ goes on with an infinity or
// a NaN: an overflow, a division by zero inside a power, an impossible power.
double checked(double result, int errorForInfinity = vb::ErrOverflow)
{
    if (std::isnan(result))
        throw vb::Error(vb::ErrInvalidCall);
    if (std::isinf(result))
        throw vb::Error(errorForInfinity);
    return result;
}

const vb::Number& checked(const vb::Number& result, int errorForInfinity = vb::ErrOverflow)
{
    checked(result.toDouble(), errorForInfinity);
    return result;
}

// The integer division and the modulo take whole operands only, tested in
// double precision: 1,99999999 is refused like 5,5, not taken for 2 as it
// is in single precision. An operand beyond the single-precision range
// stays an overflow, as it always was for this test.
bool wholeOperand(double x)
{
    if (std::fabs(x) > double(FLT_MAX))
        throw vb::Error(vb::ErrOverflow);
    return x == std::trunc(x);
}

// Both operands go through the test, so a divisor too large for it is an
// overflow even when the dividend already has a fraction.
bool bothWhole(double x, double y)
{
    const bool wholeX = wholeOperand(x);
    const bool wholeY = wholeOperand(y);
    return wholeX && wholeY;
}

// A remainder rounded to an integer, half to even.
qint64 roundedRemainder(double r)
{
    const double n = std::nearbyint(r);
    if (!std::isfinite(n) || n < -9.2e18 || n > 9.2e18)
        throw vb::Error(vb::ErrOverflow);
    return static_cast<qint64>(n);
}

// The result as "Calculer" shows it: the digits of the exact value (those of
// the double only for a value with no exact decimal, 1 / 3), cut, not rounded.
QString cut(const vb::Number& value, int decimals)
{
    return TruncateDecimals(vb::NumberText(value), decimals);
}

QString failureMessage(const vb::Error& e)
{
    const QChar cr(13);
    if (e.number() == vb::ErrOverflow)
        return QStringLiteral("Dépassement de capacité.") + cr + QStringLiteral("Essayez des nombres plus petits.")
            + cr + e.description();
    return QStringLiteral("Le calcul demandé est impossible ou dépasse la capacité de l'ordinateur") + cr
        + QStringLiteral("et a causé l'erreur suivante :") + QStringLiteral("\r\n") + cr + e.description();
}

} // namespace

QString AnswerUsedMessage(bool marked, bool newOperands)
{
    const QString problem = marked ? QStringLiteral("Cette réponse est déjà notée.")
                                   : QStringLiteral("Cette réponse a été donnée pour les nombres précédents.");
    const QString advice =
        newOperands ? QStringLiteral("Tapez votre réponse pour les nombres affichés avant de cliquer sur Calculer.")
                    : QStringLiteral("Tapez une autre réponse ou d'autres nombres avant de cliquer sur Calculer.");
    return problem + QChar(13) + advice;
}

QString OperationSign(int operation)
{
    switch (operation) {
    case Addition: return QStringLiteral(" + ");
    case Subtraction: return QStringLiteral(" - ");
    case Multiplication: return QStringLiteral(" * ");
    case Division: return QStringLiteral(" / ");
    case IntegerDivision: return QStringLiteral(" \\ ");
    case Modulo: return QStringLiteral(" mod ");
    case Power: return QStringLiteral(" ^ ");
    case Concatenation: return QStringLiteral(" & ");
    default: return QString();
    }
}

OperationCheck CheckOperation(int operation, const QString& text1, const QString& text2, const QString& answerText,
                              int decimals)
{
    OperationCheck c;
    if (text1.isEmpty() || text2.isEmpty())
        return refusal(c, kR1, MsgBoxStyle::Exclamation, true, false);
    const QString a = withoutBlanks(text1);
    const QString b = withoutBlanks(text2);
    c.operand1 = a;
    c.operand2 = b;
    if (operation < Addition || operation > Concatenation)
        return refusal(c, kR2, MsgBoxStyle::Exclamation, true, false);
    if (answerText.isEmpty()) {
        c = refusal(c, kR3, MsgBoxStyle::Exclamation, true, false);
        c.refusalWithFocus = true;
        return c;
    }
    c.answerTaken = true;
    c.answer = operation == Concatenation ? answerText : withoutBlanks(answerText);

    if (operation == Concatenation) {
        // The strings are joined as typed, and shown so: blanks included.
        c.operand1 = text1;
        c.operand2 = text2;
        double x = 0, y = 0;
        c.numbersAsStrings = vb::TextToDouble(text1, x) && vb::TextToDouble(text2, y);
        c.result = QLatin1Char('"') + text1 + text2 + QLatin1Char('"');
        c.outcome = OperationCheck::Outcome::Computed;
        c.right = c.result == QLatin1Char('"') + c.answer + QLatin1Char('"');
        return c;
    }

    const bool numbers = IsNumberText(a) && IsNumberText(b);
    if (!numbers) {
        const QString& m = operation == Addition ? kR4 : operation == Subtraction ? kR5 : kR6;
        return refusal(c, m, MsgBoxStyle::Information, false, false);
    }

    try {
        // The divisions test their divisor before the dividend is read: a zero
        // divisor is refused whatever the dividend holds.
        const bool divides = operation == Division || operation == IntegerDivision || operation == Modulo;
        vb::Number y;
        if (divides) {
            y = readOperand(b);
            if (y.isZero())
                return refusal(c, operation == Modulo ? kR9 : kR7, MsgBoxStyle::Information, true, true);
        }
        const vb::Number x = readOperand(a);
        if (!divides)
            y = readOperand(b);
        switch (operation) {
        case Addition:
            c.result = cut(checked(x + y), decimals);
            break;
        case Subtraction:
            c.result = cut(checked(x - y), decimals);
            break;
        case Multiplication:
            c.result = cut(checked(x * y), decimals);
            break;
        case Division: {
            const vb::Number q = checked(x / y);
            // Only a rounding residue, kept for the viewer: an exact quotient
            // leaves none. Every division the operation accepts must go
            // through, so a residue of huge numbers that no integer holds
            // counts as none.
            const double residue = (x - q * y).toDouble();
            c.remainder = std::fabs(residue) < 9.2e18 ? roundedRemainder(residue) : 0;
            c.result = cut(q, decimals);
            break;
        }
        case IntegerDivision: {
            const double dx = x.toDouble(), dy = y.toDouble();
            if (!bothWhole(dx, dy))
                return refusal(c, kR8, MsgBoxStyle::Information, true, true);
            const qint64 q = vb::IntDiv(dx, dy);
            c.remainder = roundedRemainder(dx - double(q) * dy);
            c.result = QString::number(q);
            break;
        }
        case Modulo: {
            const double dx = x.toDouble(), dy = y.toDouble();
            if (!bothWhole(dx, dy))
                return refusal(c, kR8, MsgBoxStyle::Information, true, true);
            const qint64 r = vb::Mod(dx, dy);
            c.remainder = r;
            c.result = QString::number(r);
            break;
        }
        case Power:
            // Zero to a negative power is a division by zero; a negative
            // base with a fractional exponent has no real value.
            c.result = cut(checked(vb::Number::power(x, y),
                                   x.isZero() && y.sign() < 0 ? vb::ErrDivisionByZero : vb::ErrOverflow),
                           decimals);
            break;
        }
    } catch (const vb::Error& e) {
        c.outcome = OperationCheck::Outcome::Failed;
        c.message = failureMessage(e);
        c.icon = MsgBoxStyle::Exclamation;
        c.unavailable = true;
        c.clearsResult = true;
        c.result.clear();
        return c;
    }
    c.outcome = OperationCheck::Outcome::Computed;
    c.right = c.result == c.answer;
    return c;
}
