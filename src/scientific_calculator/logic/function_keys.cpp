// The twenty function keys, the memory stack and the statistics keys of the
// calculator engine.
#include "scientific_calculator/logic/calculator_engine.h"

#include "core/message_style.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "core/vb.h"

#include <cmath>

namespace {

// Written under each computed function's result line on the tape, closing that function's entry.
const QString kCalculatorTitle = QStringLiteral("Calculatrice");
const QString kFunctionRule(26, QLatin1Char('_'));
// Index of the pi key. It takes no argument, so it skips the display checks and opens no tape
// entry.
constexpr int kPi = 15;

// A NaN library result becomes vb::ErrInvalidCall and an infinite one becomes vb::ErrOverflow, so
// every failed calculation reaches one catch in the key handlers.
double checkedFunctionValue(double x)
{
    if (std::isnan(x))
        throw vb::Error(vb::ErrInvalidCall);
    if (std::isinf(x))
        throw vb::Error(vb::ErrOverflow);
    return x;
}

// exp(710) is infinite in double, so it raises overflow rather than returning infinity.
double vbExp(double x) { return checkedFunctionValue(std::exp(x)); }
// The logarithm and the square root refuse arguments outside their domain before calling the
// library, with the same error that a NaN would give.
double vbLog(double x)
{
    if (x <= 0)
        throw vb::Error(vb::ErrInvalidCall);
    return std::log(x);
}
double vbSqr(double x)
{
    if (x < 0)
        throw vb::Error(vb::ErrInvalidCall);
    return std::sqrt(x);
}
// A zero divisor is an error of its own. Otherwise the quotient is checked like any function
// value.
double vbDiv(double a, double b)
{
    if (b == 0)
        throw vb::Error(vb::ErrDivisionByZero);
    return checkedFunctionValue(a / b);
}

// π as 4·atan(1), the same expression that gives π/2 as 2·atan(1) below.
double pi() { return 4 * std::atan(1.0); }

// The exact number is checked through its double only, so a double that is infinite or NaN raises
// the matching error. The exact value itself is returned untouched.
vb::Number checkedFunctionValue(const vb::Number& x)
{
    checkedFunctionValue(x.toDouble());
    return x;
}

} // namespace

// Applies function key i to the displayed number: it writes the argument line, parses and checks
// the argument, converts angles, then computes in a switch where any library failure becomes a
// vb::Error. Finally it formats the result and closes the tape entry.
void CalculatorEngine::cmdFonction_Click(int i)
{
    // A refused argument stays on the display, and the next digit starts a
    // new entry whether it is clicked or typed (a typed one replaces the
    // selected display): clicked digits are never appended to it.
    struct Refusal {
        CalculatorEngine& engine;
        bool computed = false;
        ~Refusal()
        {
            // Runs on every return before computed is set, including the message returns inside
            // the switch and its default case.
            if (!computed)
                engine.ValueShown();
        }
    } refusal{*this};
    const QString display = h.readOut();
    // The display is parsed with its trailing separator. Only the tape shows it trimmed.
    const QString argument = TrimTrailingComma(display);
    // 1. The argument line, before any check.
    if (!StatisticsMode) {
        // Most keys write name(argument), while keys 4 and 5 put their name after the argument. Pi
        // writes nothing, and statistics mode leaves the tape alone.
        if (i != kPi && i != 4 && i != 5)
            h.addTapeLine((Hyp ? QStringLiteral(" H") : QStringLiteral(" ")) + FunctionNames.value(i)
                          + QLatin1Char('(') + argument + QLatin1Char(')'));
        else if (i == 4 || i == 5)
            h.addTapeLine(QStringLiteral(" ") + argument + FunctionNames.value(i));
    }
    // The display's exact number; x is its double, for the functions that
    // have no exact value.
    vb::Number exact;
    double x = 0;
    if (i != kPi) {
        // An empty display is refused before parsing; the guard's ValueShown still runs on this
        // return.
        if (display.isEmpty()) {
            h.message(QStringLiteral("Aucun nombre n'est disponible."), MsgBoxStyle::Exclamation, kCalculatorTitle);
            h.focusReadOut();
            return;
        }
        if (!vb::Number::fromText(display, exact)) {
            h.message(QStringLiteral("L'argument n'est pas un nombre."), MsgBoxStyle::Exclamation, kCalculatorTitle);
            h.focusReadOut();
            return;
        }
        x = exact.toDouble();
        // ln and log refuse a non-positive argument here with a message of their own, so vbLog
        // never throws for them.
        if ((i == 1 || i == 2) && x <= 0) {
            h.message(QStringLiteral("Le logarithme d'un nombre non positif n'existe pas."), MsgBoxStyle::Exclamation,
                      kCalculatorTitle);
            h.focusReadOut();
            return;
        }
    }
    // 5. Degrees and grads become radians from the number itself: its
    // 15-digit text would put cos 60° at 0,4999999... The tangent of an odd
    // multiple of the right angle has no value.
    bool noTangent = false;
    // Only cos, sin and tan are converted, and only when not hyperbolic. In radians (rightAngle 0)
    // x stays as typed.
    if (i >= 8 && i <= 10 && !Hyp) {
        const double rightAngle = AngleUnit == QLatin1String("DEG")    ? 90
                                  : AngleUnit == QLatin1String("GRAD") ? 100
                                                                       : 0;
        if (rightAngle != 0) {
            // In degrees, 90, 270 and -90 all give fmod(|x|, 180) = 90, so their tangent is
            // refused. 180 gives 0 and is computed.
            noTangent = i == 10 && std::fmod(std::abs(x), 2 * rightAngle) == rightAngle;
            // Whole turns come off exactly first: sin 390° is sin 30°.
            x = std::fmod(x, 4 * rightAngle) * pi() / (2 * rightAngle);
        }
    }
    // asin and acos need x in [-1, 1]. Unlike the other refusals, this one also clears the
    // display.
    if ((i == 11 || i == 12) && !Hyp && (x < -1 || x > 1)) {
        h.message(QStringLiteral("L'argument doit être compris entre -1 et 1."), MsgBoxStyle::Exclamation, kCalculatorTitle);
        h.setReadOut(QString());
        h.focusReadOut();
        return;
    }
    // 7. The value.
    QString result;
    try {
        // Factor from radians to the angle unit for the inverse functions. Any unit other than DEG
        // and GRAD keeps radians.
        const double toUnit = AngleUnit == QLatin1String("DEG") ? 180 / pi()
                              : AngleUnit == QLatin1String("GRAD") ? 200 / pi()
                                                                    : 1;
        const auto whole = [](double v) { return vb::NumberText(v); };
        // A whole power and the inverse of a number typed with decimals are
        // exact: 1,1 squared is 1,21, 10 to the -3 is 0,001.
        const auto power = [](const vb::Number& base, qint64 exponent) {
            return vb::NumberText(checkedFunctionValue(vb::Number::power(base, vb::Number::whole(exponent))));
        };
        switch (i) {
        case 0: result = vb::NumberText(vbExp(x)); break;
        case 1: result = vb::NumberText(vbLog(x)); break;
        // log10 x as ln x / ln 10.
        case 2: result = vb::NumberText(vbLog(x) / std::log(10.0)); break;
        case 3:
            // 10 to a power that is not whole has no exact value.
            result = vb::NumberText(checkedFunctionValue(vb::Number::power(vb::Number::whole(10), exact)));
            break;
        case 4: result = power(exact, 2); break;
        case 5: result = power(exact, 3); break;
        case 6:
            if (x < 0) {
                h.message(QStringLiteral("La racine carrée d'un nombre réel négatif n'existe pas."),
                          MsgBoxStyle::Exclamation, kCalculatorTitle);
                return;
            }
            result = vb::NumberText(std::sqrt(x));
            break;
        case 7:
            // Zero is tested on the exact number, and the display is cleared as well.
            if (exact.isZero()) {
                h.message(QStringLiteral("Division par 0."), MsgBoxStyle::Exclamation, kCalculatorTitle);
                h.setReadOut(QString());
                return;
            }
            result = vb::NumberText(checkedFunctionValue(vb::Number::whole(1) / exact));
            break;
        case 8:
            // cosh and sinh come from their exponential definitions. An infinite exponential
            // raises overflow in vbExp and ends at the catch.
            result = vb::NumberText(Hyp ? checkedFunctionValue((vbExp(x) + vbExp(-x)) / 2) : std::cos(x));
            break;
        case 9:
            result = vb::NumberText(Hyp ? checkedFunctionValue((vbExp(x) - vbExp(-x)) / 2) : std::sin(x));
            break;
        case 10:
            // A refused odd right angle gets the same message as any failed calculation.
            if (noTangent)
                throw vb::Error(vb::ErrOverflow);
            result = vb::NumberText(Hyp ? vbDiv(vbExp(x) - vbExp(-x), vbExp(-x) + vbExp(x)) : checkedFunctionValue(std::tan(x)));
            break;
        // For acos, ±1 are given exactly: 0, or π, 180 or 200 by unit, with GRAD or any other unit
        // taking 200. Elsewhere it is atan(-x / sqrt(1 - x²)) + π/2, converted by toUnit: x = 0
        // gives π/2, which is 90 in degrees.
        case 11:
            // acosh x = ln(x + sqrt(x² - 1)); vbSqr refuses |x| < 1.
            if (Hyp)
                result = vb::NumberText(vbLog(x + vbSqr(x * x - 1)));
            else if (x == 1)
                result = whole(0);
            else if (x == -1)
                result = AngleUnit == QLatin1String("RAD") ? vb::NumberText(pi())
                         : AngleUnit == QLatin1String("DEG") ? whole(180)
                                                              : whole(200);
            else
                result = vb::NumberText((std::atan(-x / vbSqr(1 - x * x)) + 2 * std::atan(1.0)) * toUnit);
            break;
        // For asin, ±1 are given exactly as ±π/2, ±90 or ±100, since the general formula would
        // divide by zero. Elsewhere it is atan(x / sqrt(1 - x²)): 0.5 gives atan(0.577…) = π/6,
        // which is 30 in degrees.
        case 12:
            // asinh x = ln(x + sqrt(x² + 1)).
            if (Hyp)
                result = vb::NumberText(vbLog(x + vbSqr(x * x + 1)));
            else if (x == 1 || x == -1) {
                const double sign = x;
                result = AngleUnit == QLatin1String("RAD") ? vb::NumberText(sign * 2 * std::atan(1.0))
                         : AngleUnit == QLatin1String("DEG") ? whole(sign * 90)
                                                              : whole(sign * 100);
            } else
                result = vb::NumberText(std::atan(x / vbSqr(1 - x * x)) * toUnit);
            break;
        case 13:
            // atanh x = ln((1 + x) / (1 - x)) / 2. x = 1 divides by zero, and x = -1 or |x| > 1
            // gives a ratio vbLog refuses; each ends at the catch.
            result = vb::NumberText(Hyp ? vbLog(vbDiv(1 + x, 1 - x)) / 2 : std::atan(x) * toUnit);
            break;
        case 14: {
            // Only a whole, non-negative argument has a factorial: 5 passes, while 5.5 and -1 are
            // refused.
            if (x < 0 || x != std::floor(x)) {
                h.message(QStringLiteral("La factorielle d'un nombre négatif ou d'un nombre non entier n'existe pas."),
                          MsgBoxStyle::Exclamation, kCalculatorTitle);
                return;
            }
            result = vb::NumberText(Fact(vb::CLng(x)));
            break;
        }
        case kPi: result = vb::NumberText(pi()); break;
        case 16: result = QString::number(PartieEntiere(exact)); break;
        case 17: result = QString::number(Plafond(exact)); break;
        case 18: result = QString::number(Plancher(exact)); break;
        case 19:
            // pow of a negative base by 1/3 is NaN, so the root of |x| is negated: -8 gives -2.
            result = vb::NumberText(x >= 0 ? std::pow(x, 1.0 / 3) : -std::pow(-x, 1.0 / 3));
            break;
        // Any other index returns without a result; the guard still calls ValueShown.
        default: return;
        }
    } catch (const vb::Error&) {
        h.message(QStringLiteral("Le calcul demandé est impossible ou dépasse la capacité de l'ordinateur."),
                  MsgBoxStyle::Exclamation, QStringLiteral("Calculatrice"));
        h.focusReadOut();
        return;
    }
    // Only from here on does the guard stop calling ValueShown.
    refusal.computed = true;
    h.setReadOut(result);
    // The result is the operand of the next operator key; a digit starts anew.
    LastKeyKind = QStringLiteral("VALUE");
    // Pi goes through ZeroIfNegligible alone. Other results then pass to TruncateDecimals with
    // NbreChiffresApVirg.
    if (i == kPi)
        h.setReadOut(ZeroIfNegligible(h.readOut()));
    else
        h.setReadOut(TruncateDecimals(ZeroIfNegligible(h.readOut()), SharedState::NbreChiffresApVirg));
    // The result line and the rule close the entry opened by the argument line, so pi, which
    // opened none, writes neither.
    if (i != kPi && !StatisticsMode) {
        h.addTapeLine(QStringLiteral(" = ") + CutResult(TrimTrailingComma(h.readOut()), SharedState::NbreChiffresApVirg));
        AppendTapeToDisplay();
        h.addTapeLine(kFunctionRule);
    }
    h.scrollTapeToEnd();
    h.focusReadOut();
    // Hyp lasts for one computed function. It is cleared only here, so a refused or failed
    // argument keeps it for the next key.
    if (Hyp) {
        Hyp = false;
        h.hypUnticked();
    }
}

// ---- memory ----

void CalculatorEngine::cmdMemory_Click(int i)
{
    // Key 0 pushes the display, key 1 pops into it, and key 2 empties the stack. The indicator
    // shows M and the count, or nothing at zero.
    const auto indicator = [this] {
        h.setMemoryIndicator(MemoryCount == 0 ? QString() : QStringLiteral("M") + QString::number(MemoryCount));
    };
    if (i == 0) {
        // The stack holds at most 100 entries, at indices 1 to 100, since the count is raised
        // before storing.
        if (MemoryCount >= 100) {
            h.message(QStringLiteral("Désolé, vous ne pouvez pas mettre plus de 100 éléments en mémoire.") + QLatin1Char('\r')
                          + QStringLiteral("Effacez la mémoire ou diminuez son contenu."),
                      MsgBoxStyle::Exclamation, QString());
            return;
        }
        ++MemoryCount;
        MemoryValues[MemoryCount] = h.readOut();
        h.setMemoryIndicator(QStringLiteral("M") + QString::number(MemoryCount));
    } else if (i == 1) {
        // Only a non-empty top entry is restored and taken off the count.
        if (!MemoryValues[MemoryCount].isEmpty()) {
            h.setReadOut(MemoryValues[MemoryCount]);
            ValueShown();
            --MemoryCount;
            h.setMemoryIndicator(QStringLiteral("M") + QString::number(MemoryCount));
        }
        // At zero the indicator is emptied rather than showing M0.
        if (MemoryCount == 0)
            indicator();
    } else if (i == 2) {
        MemoryValues[MemoryCount].clear();
        MemoryCount = 0;
        indicator();
    }
    h.focusReadOut();
}

// ---- statistics ----

void CalculatorEngine::cmdData_Click()
{
    // In statistics mode the display is checked and added to the tape as one data value. Outside
    // it, only focus and key state change.
    if (StatisticsMode) {
        const QString display = h.readOut();
        double x = 0;
        if (display.isEmpty()) {
            h.message(QStringLiteral("Aucune donnée n'est disponible!"), MsgBoxStyle::Exclamation, QString());
            return;
        }
        if (!vb::TextToDouble(display, x)) {
            h.message(QStringLiteral("L'entrée n'est pas un nombre!"), MsgBoxStyle::Exclamation, QString());
            return;
        }
        // Each tape line holds one value; sum and values parse these lines back.
        h.addTapeLine(QStringLiteral(" ") + TrimTrailingComma(display));
        ++StatCount;
        h.statCountChanged(StatCount);
    }
    h.focusReadOut();
    LastKeyKind = QStringLiteral("NONE");
    // The value added stays on the display as the next operator's operand.
    if (StatisticsMode)
        ValueShown();
    AlphabetMode = false;
    h.scrollTapeToEnd();
}

// Sums the tape values raised to power, or takes their mean, then shows and returns it. It returns
// nullopt when statistics mode is off, the list is empty or the calculation fails.
std::optional<vb::Number> CalculatorEngine::sum(int power, bool mean)
{
    // Reset on each call and set only for an empty list. cmdVar and cmdEcart stop after that
    // message but go on after a failed calculation, whose message is shown here.
    StatisticsError = false;
    if (!StatisticsMode)
        return std::nullopt;
    try {
        const int n = h.tapeCount();
        if (n == 0) {
            h.message(mean ? QStringLiteral("Aucune donnée n'est disponible dans la liste!")
                           : QStringLiteral("Aucune donnée n'est disponible dans la liste!"),
                      MsgBoxStyle::Exclamation, QString());
            StatisticsError = true;
            h.focusReadOut();
            return std::nullopt;
        }
        // The values typed with decimals are summed exactly: 9,13 + 9,11 is 18,24.
        const vb::Number exponent = vb::Number::whole(power);
        vb::Number s;
        for (int k = 0; k < n; ++k) {
            vb::Number x;
            // A tape line that is not a number raises a type mismatch, reported below with the
            // error's description.
            if (!vb::Number::fromText(h.tapeLine(k), x))
                throw vb::Error(vb::ErrTypeMismatch);
            // Each power and each partial sum is checked, so an overflow anywhere stops the sum.
            s = checkedFunctionValue(s + checkedFunctionValue(vb::Number::power(x, exponent)));
        }
        // The mean divides the exact sum: 1, 1 and 2 give 4/3.
        const vb::Number result = mean ? s / vb::Number::whole(n) : s;
        h.setReadOut(vb::NumberText(result));
        ValueShown();
        h.focusReadOut();
        return result;
    } catch (const vb::Error& e) {
        h.message(QStringLiteral("Le calcul demandé est impossible et a causé l'erreur: ") + e.description(),
                  MsgBoxStyle::Exclamation, QString());
        return std::nullopt;
    }
}

void CalculatorEngine::cmdSum_Click() { sum(1, false); }
void CalculatorEngine::cmdSumSquare_Click() { sum(2, false); }
void CalculatorEngine::cmdSumCub_Click() { sum(3, false); }
void CalculatorEngine::cmdAvg_Click() { sum(1, true); }

void CalculatorEngine::cmdVar_Click()
{
    if (!StatisticsMode)
        return;
    try {
        // The mean key shows the mean (or its message); the deviations are
        // taken from the mean itself, whose text holds only fifteen digits
        // when it has more (the mean of 1, 1 and 2 is 4/3).
        const std::optional<vb::Number> mean = sum(1, true);
        // Only the empty-list refusal stops here. After a failed mean, the displayed text is
        // parsed instead.
        if (StatisticsError)
            return;
        vb::Number m;
        if (mean)
            m = *mean;
        else if (!vb::Number::fromText(h.readOut(), m))
            throw vb::Error(vb::ErrTypeMismatch);
        const vb::Number square = vb::Number::whole(2);
        vb::Number s;
        const int n = h.tapeCount();
        for (int k = 0; k < n; ++k) {
            vb::Number x;
            if (!vb::Number::fromText(h.tapeLine(k), x))
                throw vb::Error(vb::ErrTypeMismatch);
            s = checkedFunctionValue(s + checkedFunctionValue(vb::Number::power(x - m, square)));
        }
        // This is the sample variance, divided by n - 1. For 1, 2 and 3 the mean is 2 and the
        // squared deviations are 1, 0, 1, giving 2 / 2 = 1. A single value shows the sum itself.
        h.setReadOut(vb::NumberText(n > 1 ? s / vb::Number::whole(n - 1) : s));
        ValueShown();
    } catch (const vb::Error& e) {
        h.message(QStringLiteral("Une erreur a été rencontrée dans le calcul de la variance.") + e.description(),
                  MsgBoxStyle::Exclamation, QString());
    }
    h.focusReadOut();
}

void CalculatorEngine::cmdEcart_Click()
{
    if (!StatisticsMode) {
        h.focusReadOut();
        return;
    }
    try {
        // cmdVar shows the variance, which is read back from the display as a double.
        cmdVar_Click();
        if (StatisticsError)
            return;
        double v = 0;
        if (!vb::TextToDouble(h.readOut(), v))
            throw vb::Error(vb::ErrTypeMismatch);
        // The root of the variance read back: 4 gives 2.
        h.setReadOut(vb::NumberText(vbSqr(v)));
        ValueShown();
    } catch (const vb::Error& e) {
        h.message(QStringLiteral("Une erreur a été rencontrée dans le calcul de l'écart-type.") + e.description(),
                  MsgBoxStyle::Exclamation, QString());
    }
    h.focusReadOut();
}

// Parses every tape line, negated when asked, into a list whose item 0 is a default number, so the
// values sit at items 1 to n.
QVector<vb::Number> CalculatorEngine::values(bool negate) const
{
    QVector<vb::Number> v(1); // numbered from 1, as the list counts its items
    for (int k = 0; k < h.tapeCount(); ++k) {
        vb::Number x;
        vb::Number::fromText(h.tapeLine(k), x);
        v.append(negate ? -x : x);
    }
    return v;
}

void CalculatorEngine::cmdMax_Click()
{
    const int n = h.tapeCount();
    if (n < 1)
        return;
    // MaxOfArray is asked for items 1 to n, past the default item 0.
    const std::optional<vb::Number> r = MaxOfArray(values(false), 1, n);
    h.setReadOut(vb::NumberText(r.value_or(vb::Number())));
    ValueShown();
    h.focusReadOut();
}

void CalculatorEngine::cmdMIN_Click()
{
    const int n = h.tapeCount();
    if (n < 1)
        return;
    // The minimum is the negation of the greatest negated value: 3, -1, 5 become -3, 1, -5, whose
    // greatest, 1, gives -1.
    const std::optional<vb::Number> r = MaxOfArray(values(true), 1, n);
    h.setReadOut(vb::NumberText(-r.value_or(vb::Number())));
    ValueShown();
    h.focusReadOut();
}
