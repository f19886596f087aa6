// The scientific calculator's evaluator: the three outcomes of EvalExpression
// over the cases that matter, and the expression parsed once with x beside it.
#include "support/logic_harness.h"

#include "core/random_number.h"
#include "core/vb.h"
#include "operation_calculator/logic/expression_evaluator.h"
#include "scientific_calculator/logic/calculator_evaluator.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// What the parsed form makes of a text at one x.
enum Parsed { Defined, Undefined, Refused };

// Holds the three outcomes of one EvalExpression call: whether the text was read, the number it
// left, and the validity flag. valid starts true because the evaluator only ever clears it, so a
// false here means the failure happened during this call.
struct Outcome {
    bool ok = false;
    double value = 0;
    bool valid = true;
};

// Builds a new CalculatorEvaluator for each call so that no token or error state from an earlier
// text can change the outcome.
Outcome evaluate(const QString& text)
{
    Outcome o;
    CalculatorEvaluator evaluator;
    o.ok = evaluator.EvalExpression(text, o.value, o.valid);
    return o;
}

// Wraps 1 in depth pairs of brackets. For example, nested(2) gives ((1)). It is used to probe the
// nesting limit.
QString nested(int depth)
{
    return QString(depth, QLatin1Char('(')) + QStringLiteral("1") + QString(depth, QLatin1Char(')'));
}

// NaN marks a value column as not checked. sideBySide compares the value only when it is not NaN,
// and no real expected value here is NaN.
const double kAny = std::nan("");

} // namespace

// Lets Parsed be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Parsed)

class tst_CalculatorEvaluator : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, and for data-driven ones before each row, so
    // each case starts from freshLogic.
    void init() { calvorin::test::freshLogic(); }

    void sideBySide_data();
    void sideBySide();
    void withVariable_data();
    void withVariable();
    void parsedFormAgreesWithTheText_data();
    void parsedFormAgreesWithTheText();
    void exactFormAgreesWithTheDoubleOne_data();
    void exactFormAgreesWithTheDoubleOne();
    void nestingIsCapped_data();
    void nestingIsCapped();
    void validityFlagIsOnlyCleared();
    void evaluatorsKeepTheirOwnState();
    void oneGeneratorForTheWholeProgram();
    void aFailureNeverLeavesAnInfinity_data();
    void aFailureNeverLeavesAnInfinity();
};

// Each row gives EvalExpression's three outcomes for the text and what the parsed form gives at x
// = 2. Truth is -1 and falsehood 0, so (1 < 2) + 1 gives 0.
void tst_CalculatorEvaluator::sideBySide_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");   // kAny: not looked at
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Parsed>("parsed");  // a Defined parsed value equals value

    QTest::newRow("empty") << "" << false << kAny << true << Refused;
    QTest::newRow("blanks only") << " \t\r\n " << false << kAny << true << Refused;

    // Operators of one level group from the left, so 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64 and not 2 ^ 9 =
    // 512. A leading sign applies after the power, so - 2 ^ 2 is -(4).
    QTest::newRow("^ from the left") << "2 ^ 3 ^ 2" << true << 64.0 << true << Defined;
    QTest::newRow("sign takes the power") << "- 2 ^ 2" << true << -4.0 << true << Defined;
    QTest::newRow("bracketed sign") << "(-2) ^ 2" << true << 4.0 << true << Defined;
    QTest::newRow("negative exponent") << "2 ^ -1" << true << 0.5 << true << Defined;
    QTest::newRow("sign after *") << "2 * -3" << true << -6.0 << true << Defined;
    QTest::newRow("sign of sign") << "- - 5" << true << 5.0 << true << Defined;
    QTest::newRow("sign then *") << "- 2 * 3" << true << -6.0 << true << Defined;
    QTest::newRow("/ from the left") << "8 / 4 / 2" << true << 1.0 << true << Defined;
    QTest::newRow("* before +") << "1 + 2 * 3" << true << 7.0 << true << Defined;

    QTest::newRow("mod rounds 2.5 to 2") << "7 mod 2.5" << true << 1.0 << true << Defined;
    QTest::newRow("MOD in capitals") << "7 MOD 2" << true << 1.0 << true << Defined;
    QTest::newRow("7.5 rounds to 8") << "7.5 \\ 2" << true << 4.0 << true << Defined;
    QTest::newRow("6.5 rounds to 6") << "6.5 \\ 2" << true << 3.0 << true << Defined;
    QTest::newRow("mod keeps the left sign") << "-7 mod 3" << true << -1.0 << true << Defined;
    QTest::newRow("\\ cuts toward zero") << "-7 \\ 2" << true << -3.0 << true << Defined;
    QTest::newRow("mod below \\") << "7 mod 5 \\ 2" << true << 1.0 << true << Defined;

    // Comparisons read from the left too: 1 < 2 < 3 is (1 < 2) < 3, that is -1 < 3, which is still
    // -1.
    QTest::newRow("less holds") << "1 < 2" << true << -1.0 << true << Defined;
    QTest::newRow("truth plus one") << "(1 < 2) + 1" << true << 0.0 << true << Defined;
    QTest::newRow("chained comparison") << "1 < 2 < 3" << true << -1.0 << true << Defined;
    // et and ou work bit by bit: 3 et 5 is 011 with 101, giving 001 = 1. non flips every bit, so
    // non 1 gives -2.
    QTest::newRow("et bit by bit") << "3 et 5" << true << 1.0 << true << Defined;
    QTest::newRow("ou bit by bit") << "1 ou 2" << true << 3.0 << true << Defined;
    QTest::newRow("comparisons before et") << "2 > 1 et 3 > 2" << true << -1.0 << true << Defined;
    QTest::newRow("not 0") << "not 0" << true << -1.0 << true << Defined;
    QTest::newRow("not takes the comparison") << "not 1 = 2" << true << -1.0 << true << Defined;
    QTest::newRow("non of 1") << "non 1" << true << -2.0 << true << Defined;
    // not 0 et 0 gives 0, so it reads as (not 0) et 0 = -1 et 0. Read as not (0 et 0), it would
    // give -1.
    QTest::newRow("not before et") << "not 0 et 0" << true << 0.0 << true << Defined;
    QTest::newRow("xor") << "6 xor 3" << true << 5.0 << true << Defined;
    QTest::newRow("eqv of truths") << "0 eqv 0" << true << -1.0 << true << Defined;
    QTest::newRow("imp of true to false") << "-1 imp 0" << true << 0.0 << true << Defined;
    // imp binds loosest: 0 imp (1 = 2) is 0 imp 0, which gives -1.
    QTest::newRow("imp loosest") << "0 imp 1 = 2" << true << -1.0 << true << Defined;
    QTest::newRow(">= one token") << "3 >= 2" << true << -1.0 << true << Defined;
    QTest::newRow("<> one token") << "3 <> 2" << true << -1.0 << true << Defined;
    // Comparison is exact on doubles. 0.1 * 3 is not the double nearest 0.3, so = gives 0.
    QTest::newRow("exact comparison") << "0.1 * 3 = 0.3" << true << 0.0 << true << Defined;
    // A blank between > and = makes two tokens and the text is refused, as is >>.
    QTest::newRow("> = two tokens") << "3 > = 2" << false << kAny << true << Refused;
    QTest::newRow(">> no operator") << "3 >> 2" << false << kAny << true << Refused;

    // Function names ignore case, and sqr and racinecarree both give the square root. log is the
    // natural logarithm, as log(exp(2)) = 2 shows.
    QTest::newRow("SIN") << "SIN(0)" << true << 0.0 << true << Defined;
    QTest::newRow("Sin") << "Sin(0)" << true << 0.0 << true << Defined;
    QTest::newRow("sqr") << "sqr(4)" << true << 2.0 << true << Defined;
    QTest::newRow("racinecarree") << "racinecarree(4)" << true << 2.0 << true << Defined;
    QTest::newRow("e is exp") << "e(0)" << true << 1.0 << true << Defined;
    QTest::newRow("exp") << "exp(0)" << true << 1.0 << true << Defined;
    QTest::newRow("log is natural") << "log(1)" << true << 0.0 << true << Defined;
    QTest::newRow("log of e") << "log(exp(2))" << true << 2.0 << true << Defined;
    // int rounds down and fix cuts toward zero, so at -2.5 they give -3 and -2.
    QTest::newRow("int goes down") << "int(-2.5)" << true << -3.0 << true << Defined;
    QTest::newRow("fracent") << "fracent(2.7)" << true << 2.0 << true << Defined;
    QTest::newRow("fix cuts") << "fix(-2.5)" << true << -2.0 << true << Defined;
    QTest::newRow("signe") << "signe(-4)" << true << -1.0 << true << Defined;
    QTest::newRow("sgn of 0") << "sgn(0)" << true << 0.0 << true << Defined;
    QTest::newRow("abs") << "abs(-3)" << true << 3.0 << true << Defined;
    QTest::newRow("atn in radians") << "atn(1) * 4" << true << std::atan(1.0) * 4 << true << Defined;
    QTest::newRow("cos in radians") << "cos(0)" << true << 1.0 << true << Defined;
    QTest::newRow("tan") << "tan(1)" << true << std::tan(1.0) << true << Defined;

    // A function outside its domain is still read to the end, but it clears valid and leaves
    // -100000 or 100000. Reading then goes on, so ln(0) + 1 adds 1 and gives -99999.
    QTest::newRow("ln of 0") << "ln(0)" << true << -100000.0 << false << Undefined;
    QTest::newRow("log of -1") << "log(-1)" << true << -100000.0 << false << Undefined;
    QTest::newRow("sqr of -4") << "sqr(-4)" << true << 100000.0 << false << Undefined;
    QTest::newRow("ln(0) goes on") << "ln(0) + 1" << true << -99999.0 << false << Undefined;

    QTest::newRow("1 / 0") << "1 / 0" << true << 100000.0 << false << Undefined;
    QTest::newRow("0.4 rounds to 0") << "5 \\ 0.4" << true << 100000.0 << false << Undefined;
    QTest::newRow("mod by 0") << "5 mod 0" << true << 100000.0 << false << Undefined;
    QTest::newRow("bracketed failure goes on") << "(1 / 0) + 2" << true << 100002.0 << false << Undefined;
    QTest::newRow("failure leaves + unread") << "1 / 0 + 2" << false << 100000.0 << false << Undefined;
    // Overflow, a non-real power and bit operations beyond 32 bits leave 0 instead. Inside
    // brackets that 0 is carried on, so (not 3000000000) + 1 gives 1.
    QTest::newRow("exp too large") << "exp(1000)" << true << 0.0 << false << Undefined;
    QTest::newRow("cube root of -8") << "(-8) ^ (1 / 3)" << true << 0.0 << false << Undefined;
    QTest::newRow("power too large") << "2 ^ 2000" << true << 0.0 << false << Undefined;
    QTest::newRow("product too large") << "(10 ^ 300) * (10 ^ 300)" << true << 0.0 << false << Undefined;
    QTest::newRow("et beyond 32 bits") << "3000000000 et 1" << true << 0.0 << false << Undefined;
    QTest::newRow("not beyond 32 bits") << "not 3000000000" << true << 0.0 << false << Undefined;
    QTest::newRow("failed not in brackets") << "(not 3000000000) + 1" << true << 1.0 << false << Undefined;
    // The sign still applies to a bracket that failed: -(1 / 0) gives -100000.
    QTest::newRow("sign keeps a stopped level") << "-(1 / 0)" << true << -100000.0 << false << Undefined;

    // 0 / 0 is no division by zero but another failure; 0 to a negative
    // power is one.
    QTest::newRow("0 / 0") << "0 / 0" << true << 0.0 << false << Undefined;
    // Its failure leaves 0 rather than 100000, so the bracket plus 1 gives 1. 0 ^ 0 is defined as
    // 1.
    QTest::newRow("0 / 0 in brackets") << "(0 / 0) + 1" << true << 1.0 << false << Undefined;
    QTest::newRow("0 to a negative power") << "0 ^ -1" << true << 100000.0 << false << Undefined;
    QTest::newRow("0 to the power 0") << "0 ^ 0" << true << 1.0 << true << Defined;

    // 1 followed by 400 zeros overflows a double and fails like any overflow. 1 followed by 308
    // zeros, which is 1e308, still fits.
    QTest::newRow("literal too large") << "1" + QString(400, QLatin1Char('0')) << true << 0.0 << false << Undefined;
    QTest::newRow("literal too large in brackets")
        << "(1" + QString(400, QLatin1Char('0')) + ") + 1" << true << 1.0 << false << Undefined;
    QTest::newRow("largest literal") << "1" + QString(308, QLatin1Char('0')) << true << 1e308 << true << Defined;

    // EvalExpression reads 1 / with nothing after it as division by zero, leaving ok and 100000,
    // while the parsed form refuses it. Both refuse 1 * alone.
    QTest::newRow("1 / alone") << "1 /" << true << 100000.0 << false << Refused;
    QTest::newRow("1 * alone") << "1 *" << false << kAny << true << Refused;
    QTest::newRow("unknown function") << "foo(1)" << false << kAny << true << Refused;
    QTest::newRow("function without (") << "sin 1" << false << kAny << true << Refused;
    QTest::newRow("bare name") << "sin" << false << kAny << true << Refused;
    // EvalExpression refuses x alone, but x is the parsed form's variable and sideBySide evaluates
    // it at 2. Capital X is not a variable.
    QTest::newRow("bare x") << "x" << false << kAny << true << Defined;   // the parsed form's variable
    QTest::newRow("capital X") << "X" << false << kAny << true << Refused;
    QTest::newRow("side by side") << "2(3)" << false << kAny << true << Refused;
    QTest::newRow("no unary +") << "+ 1" << false << kAny << true << Refused;
    // There is no exponent notation, and a comma is not a decimal separator.
    QTest::newRow("no exponent") << "1e3" << false << kAny << true << Refused;
    QTest::newRow("comma is no separator") << "1,5" << false << kAny << true << Refused;
    QTest::newRow("unclosed (") << "(1 + 2" << false << kAny << true << Refused;
    QTest::newRow("extra )") << "1 + 2)" << false << kAny << true << Refused;
    QTest::newRow("accented letter") << "\u00e9(1)" << false << kAny << true << Refused;
    QTest::newRow("two numbers") << "1 2" << false << kAny << true << Refused;

    // A number ends at its second point, so 1.2.3 gives 1.2 with ok. A point alone reads as 0.
    QTest::newRow("second point ends") << "1.2.3" << true << 1.2 << true << Defined;
    QTest::newRow("leading point") << ".5" << true << 0.5 << true << Defined;
    QTest::newRow("trailing point") << "5." << true << 5.0 << true << Defined;
    QTest::newRow("lone point") << "." << true << 0.0 << true << Defined;
    // Tabs, carriage returns and line feeds count as blanks.
    QTest::newRow("line ends are blanks") << "1\r\n+\t2" << true << 3.0 << true << Defined;
}

// Besides the three outcomes, the value must be finite even after a failure. The text is then read
// once as a ParsedExpression and evaluated at x = 2. A Defined row must give EvalExpression's
// value, or 2 for the text x, and every other row must leave 0.
void tst_CalculatorEvaluator::sideBySide()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(bool, valid);
    QFETCH(Parsed, parsed);

    const Outcome o = evaluate(text);
    QCOMPARE(o.ok, ok);
    QCOMPARE(o.valid, valid);
    if (!std::isnan(value))
        QCOMPARE(o.value, value);
    QVERIFY(std::isfinite(o.value));

    const ParsedExpression expression(text);
    QCOMPARE(expression.IsWellFormed(), parsed != Refused);
    // Starting from -1 shows that Evaluate writes 0 when it has no value, rather than leaving the
    // variable as it was.
    double at = -1;
    const bool defined = expression.Evaluate(2, at);
    QCOMPARE(defined, parsed == Defined);
    if (!defined)
        QCOMPARE(at, 0.0);
    else if (text == QLatin1String("x"))
        QCOMPARE(at, 2.0);
    else
        QCOMPARE(at, value);
}

// Each row evaluates a text with x through the parsed form and compares it with EvalExpression on
// the same text with x written in brackets. At x = -3, x ^ 2 becomes (-3) ^ 2 = 9, because the
// bracket keeps the sign off the power.
void tst_CalculatorEvaluator::withVariable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<Parsed>("parsed");
    QTest::addColumn<double>("value");
    // The same text with x written in brackets, as EvalExpression reads it.
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<bool>("replacedOk");

    QTest::newRow("square") << "x^2" << 3.0 << Defined << 9.0 << "(3)^2" << true;
    QTest::newRow("sign then power") << "- x ^ 2" << 3.0 << Defined << -9.0 << "- (3) ^ 2" << true;
    QTest::newRow("negative x squared") << "x ^ 2" << -3.0 << Defined << 9.0 << "(-3) ^ 2" << true;
    QTest::newRow("exp keeps its x") << "exp(x)" << 1.0 << Defined << std::exp(1.0) << "exp((1))" << true;
    QTest::newRow("fix keeps its x") << "fix(x)" << -2.5 << Defined << -2.0 << "fix((-2.5))" << true;
    QTest::newRow("xor keeps its x") << "x xor 1" << 3.0 << Defined << 2.0 << "(3) xor 1" << true;
    QTest::newRow("comparison") << "x < 2" << 1.0 << Defined << -1.0 << "(1) < 2" << true;
    QTest::newRow("both x") << "sin(x)*x^2+1/x" << 2.0 << Defined << std::sin(2.0) * 4 + 0.5
                            << "sin((2))*(2)^2+1/(2)" << true;
    QTest::newRow("x in any blanks") << " x*\tx " << 1.5 << Defined << 2.25 << "(1.5)*(1.5)" << true;
    QTest::newRow("division by zero at 0") << "1/x" << 0.0 << Undefined << 0.0 << "1/(0)" << true;
    // As text, 1/(0) + 2 is not ok because the failed division leaves the + unread. The parsed
    // form only reports Undefined.
    QTest::newRow("division by zero then +") << "1/x + 2" << 0.0 << Undefined << 0.0 << "1/(0) + 2" << false;
    QTest::newRow("defined beside 0") << "1/x + 2" << 0.5 << Defined << 4.0 << "1/(0.5) + 2" << true;
    QTest::newRow("ln below 0") << "ln(x)" << -1.0 << Undefined << 0.0 << "ln((-1))" << true;
    QTest::newRow("ln then more") << "ln(x) + 1" << 0.0 << Undefined << 0.0 << "ln((0)) + 1" << true;
    QTest::newRow("sqr") << "sqr(x)" << 4.0 << Defined << 2.0 << "sqr((4))" << true;
    QTest::newRow("sqr below 0") << "sqr(x)" << -4.0 << Undefined << 0.0 << "sqr((-4))" << true;
    QTest::newRow("overflow") << "x * 10" << 1e308 << Undefined << 0.0 << "(1" + QString(308, QLatin1Char('0')) + ") * 10" << true;
    QTest::newRow("0 / 0") << "x / x" << 0.0 << Undefined << 0.0 << "(0) / (0)" << true;
    // Refused rows put no requirement on the validity flag of the textual run, only on ok.
    QTest::newRow("capital X is no variable") << "X" << 1.0 << Refused << 0.0 << "X" << false;
    QTest::newRow("x followed by a name") << "xx" << 1.0 << Refused << 0.0 << "xx" << false;
    QTest::newRow("x is no function") << "x(2)" << 1.0 << Refused << 0.0 << "(1)(2)" << false;
    QTest::newRow("number before x") << "2x" << 1.0 << Refused << 0.0 << "2(1)" << false;
    // e is exp, so e(0) = 1 with x as its argument.
    QTest::newRow("x as exp's argument name") << "e(x)" << 0.0 << Defined << 1.0 << "e((0))" << true;
}

// A parsed form with no value must write 0. Defined rows need the textual run valid with the same
// value, and Undefined rows need it invalid.
void tst_CalculatorEvaluator::withVariable()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(Parsed, parsed);
    QFETCH(double, value);
    QFETCH(QString, replaced);
    QFETCH(bool, replacedOk);

    const ParsedExpression expression(text);
    QCOMPARE(expression.IsWellFormed(), parsed != Refused);
    double at = -1;
    QCOMPARE(expression.Evaluate(x, at), parsed == Defined);
    QCOMPARE(at, value);

    const Outcome o = evaluate(replaced);
    QCOMPARE(o.ok, replacedOk);
    if (parsed == Defined) {
        QVERIFY(o.valid);
        QCOMPARE(o.value, at);
    } else if (parsed == Undefined) {
        QVERIFY(!o.valid);
    }
}

void tst_CalculatorEvaluator::parsedFormAgreesWithTheText_data()
{
    QTest::addColumn<QString>("function");
    for (const char* f : {"sin(x)*x^2+1/x", "x mod 3", "x \\ 2 + int(x)", "not x = 2", "sqr(x) - ln(x)",
                          "- x ^ 2 + abs(x) * sgn(x)", "(x > 0) et (x < 3)", "tan(x) / cos(x)", "2 ^ x - x ^ 0.5",
                          "1 / (x - 1) + 1 / (x + 1)", "exp(-x * x) imp x", "atn(x) <> fix(x)"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void tst_CalculatorEvaluator::parsedFormAgreesWithTheText()
{
    // At each x, the parsed form has a value exactly when the text with x
    // written in brackets (all 17 digits) is read and valid, and the same value.
    QFETCH(QString, function);
    const ParsedExpression parsed(function);
    QVERIFY(parsed.IsWellFormed());
    int defined = 0;
    int undefined = 0;
    // x runs from -6 to 6 in steps of 0.25, 49 points in all. They include 0 and ±1, where ln, sqr
    // and 1 / (x ± 1) have no value.
    for (int i = -24; i <= 24; ++i) {
        const double x = i / 4.0;
        QString text = function;
        // \b keeps x from being replaced inside a longer word. 17 significant digits print the
        // double so that reading it back gives the same double, which makes the exact QCOMPARE
        // possible.
        text.replace(QRegularExpression(QStringLiteral("\\bx\\b")),
                     QLatin1Char('(') + QString::number(x, 'g', 17) + QLatin1Char(')'));
        const Outcome o = evaluate(text);
        double value = 0;
        const bool has = parsed.Evaluate(x, value);
        // A text that is read but invalid counts as having no value, so has must equal o.ok &&
        // o.valid.
        QVERIFY2(has == (o.ok && o.valid), qPrintable(text));
        if (has) {
            QCOMPARE(value, o.value);
            ++defined;
        } else {
            ++undefined;
        }
    }
    // At least one point must have a value, so a form that is undefined everywhere cannot pass.
    QVERIFY(defined > 0);
}

void tst_CalculatorEvaluator::exactFormAgreesWithTheDoubleOne_data()
{
    // Reuses every row of parsedFormAgreesWithTheText and adds five functions whose values turn on
    // exact quarters, such as x = 0.25 or 0 ^ x.
    parsedFormAgreesWithTheText_data();
    for (const char* f : {"0 ^ x", "x / (x - 0.5)", "x = 0.25", "int(x * 0.5)", "fix(-x / 3)"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void tst_CalculatorEvaluator::exactFormAgreesWithTheDoubleOne()
{
    // At quarters of a whole number, which doubles hold exactly, the exact
    // form has a value where the double one has, and the same value but for
    // the double's last rounding.
    QFETCH(QString, function);
    const ParsedExpression parsed(function);
    QVERIFY(parsed.IsWellFormed());
    // i / 4.0 is exact in a double for these i, and whole(i) / whole(4) is the same number in
    // vb::Number, so both forms see the same x.
    for (int i = -24; i <= 24; ++i) {
        const double x = i / 4.0;
        double value = 0;
        const bool has = parsed.Evaluate(x, value);
        vb::Number exact;
        const bool exactHas = parsed.Evaluate(vb::Number::whole(i) / vb::Number::whole(4), exact);
        QVERIFY2(has == exactHas, qPrintable(function + QStringLiteral(" at ") + QString::number(x)));
        // The tolerance is relative with a floor of 1: at value 4 it is 4e-14, and near 0 it stays
        // 1e-14.
        if (has)
            QVERIFY2(std::abs(exact.toDouble() - value) <= 1e-14 * std::max(1.0, std::abs(value)),
                     qPrintable(function + QStringLiteral(" at ") + QString::number(x) + QStringLiteral(": ")
                                + vb::NumberText(exact) + QStringLiteral(" for ") + vb::NumberText(value)));
    }
}

// The limit is 255 nested brackets, and 256 are refused. Deep chains of signs, nots and function
// calls are refused too. The flat sum of 100001 ones is accepted, so the limit counts depth, not
// length.
void tst_CalculatorEvaluator::nestingIsCapped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    QTest::newRow("255 brackets") << nested(255) << true;
    QTest::newRow("256 brackets") << nested(256) << false;
    QTest::newRow("100000 brackets") << nested(100000) << false;
    QTest::newRow("100000 signs") << QString(100000, QLatin1Char('-')) + QStringLiteral("1") << false;
    QStringList nots;
    for (int i = 0; i < 50000; ++i)
        nots << QStringLiteral("not");
    QTest::newRow("50000 nots") << nots.join(QLatin1Char(' ')) + QStringLiteral(" 0") << false;
    QTest::newRow("100000 functions")
        << QStringLiteral("abs(").repeated(100000) + QStringLiteral("1") + QString(100000, QLatin1Char(')')) << false;
    QTest::newRow("long flat sum") << QStringLiteral("1+").repeated(100000) + QStringLiteral("1") << true;
}

// Both readers must agree. A refused text is refused by each and never clears valid, and an
// accepted one gives the same value at x = 0.
void tst_CalculatorEvaluator::nestingIsCapped()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);

    const Outcome o = evaluate(text);
    QCOMPARE(o.ok, ok);
    QVERIFY(o.valid);
    const ParsedExpression expression(text);
    QCOMPARE(expression.IsWellFormed(), ok);
    double value = 0;
    QCOMPARE(expression.Evaluate(0, value), ok);
    if (ok)
        QCOMPARE(value, o.value);
}

void tst_CalculatorEvaluator::validityFlagIsOnlyCleared()
{
    // The evaluator never sets the caller's flag: a cleared flag stays cleared.
    CalculatorEvaluator evaluator;
    // Starting false shows that a successful evaluation does not set the flag back to true.
    bool valid = false;
    double value = 0;
    QVERIFY(evaluator.EvalExpression(QStringLiteral("1 + 1"), value, valid));
    QCOMPARE(value, 2.0);
    QVERIFY(!valid);

    // And nothing of one evaluation survives into the next.
    valid = true;
    QVERIFY(!evaluator.EvalExpression(QStringLiteral("foo(1)"), value, valid));
    QVERIFY(evaluator.EvalExpression(QStringLiteral("2 * 3"), value, valid));
    QCOMPARE(value, 6.0);
    QVERIFY(valid);
    QVERIFY(evaluator.ExprTokenKind.isEmpty());
    QVERIFY(evaluator.ExprInput.isEmpty());
}

void tst_CalculatorEvaluator::evaluatorsKeepTheirOwnState()
{
    // One evaluator reading half a text while another one runs to its end.
    CalculatorEvaluator first;
    // The fields are set by hand and one token is read, so first stops mid-text with 12 held as
    // the current number.
    first.ExprInput = QStringView(u"12 + 3");
    first.ExprError = false;
    first.NextToken();
    QCOMPARE(first.ExprTokenKind, QStringLiteral("num"));
    QCOMPARE(first.ExprTokenText, QStringLiteral("12"));

    CalculatorEvaluator second;
    bool valid = true;
    double value = 0;
    // second fails on an unknown function and an unclosed bracket while first is paused.
    QVERIFY(!second.EvalExpression(QStringLiteral("foo(2"), value, valid));

    bool firstValid = true;
    // ParseLevel(1) goes on from the held token and reads + 3, giving 15 with no error, so
    // second's failure did not reach first's state.
    const double rest = first.ParseLevel(1, firstValid);
    QCOMPARE(rest, 15.0);
    QVERIFY(!first.ExprError);
    QVERIFY(firstValid);

    // A parsed expression is read once and evaluated at many x, also
    // interleaved with other evaluations.
    const ParsedExpression square(QStringLiteral("x * x"));
    const ParsedExpression cube(QStringLiteral("x ^ 3"));
    // square and cube are evaluated alternately at each integer from -5 to 5 and must give i*i and
    // i*i*i, so evaluating one parsed form does not disturb another.
    for (int i = -5; i <= 5; ++i) {
        double a = 0;
        double b = 0;
        QVERIFY(square.Evaluate(i, a));
        QVERIFY(cube.Evaluate(i, b));
        QCOMPARE(a, double(i * i));
        QCOMPARE(b, double(i * i * i));
    }
}

// The random sequence is shared. A negative argument restarts it, a positive one draws the next
// number, and 0 repeats the last number drawn. The checks depend on this order, since each draw
// moves the shared sequence on.
void tst_CalculatorEvaluator::oneGeneratorForTheWholeProgram()
{
    const Outcome a = evaluate(QStringLiteral("rnd(-1)"));
    const Outcome b = evaluate(QStringLiteral("rnd(-1)"));
    QVERIFY(a.ok && a.valid);
    // Two restarts with -1 give the same first number, which lies in [0, 1).
    QCOMPARE(a.value, b.value);
    QVERIFY(a.value >= 0 && a.value < 1);

    // The next number, then the last one again, wherever it was drawn.
    const Outcome next = evaluate(QStringLiteral("rnd(1)"));
    QVERIFY(next.value >= 0 && next.value < 1);
    QVERIFY(next.value != a.value);
    ExpressionEvaluator pane;
    double last = -1;
    // rnd(0) through ExpressionEvaluator and the free Rnd(0) both return the number the calculator
    // evaluator drew last.
    QVERIFY(pane.e_eval(QStringLiteral("rnd(0)"), last));
    QCOMPARE(last, next.value);
    QCOMPARE(Rnd(0), next.value);

    // The parsed form draws from it too, at each evaluation.
    const ParsedExpression drawn(QStringLiteral("rnd(x)"));
    double restarted = -1;
    // Evaluate(-1) restarts the sequence, so it yields a.value again, and Evaluate(1) then yields
    // next.value.
    QVERIFY(drawn.Evaluate(-1, restarted));
    QCOMPARE(restarted, a.value);
    double following = -1;
    QVERIFY(drawn.Evaluate(1, following));
    QCOMPARE(following, next.value);

    // A huge negative argument restarts the sequence too, always alike.
    QCOMPARE(Rnd(-1e300), Rnd(-1e300));
}

void tst_CalculatorEvaluator::aFailureNeverLeavesAnInfinity_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("power") << "10 ^ 400";
    QTest::newRow("product") << "(10 ^ 200) * (10 ^ 200)";
    QTest::newRow("sum") << "(10 ^ 308) + (10 ^ 308)";
    QTest::newRow("difference") << "(-(10 ^ 308)) - (10 ^ 308)";
    QTest::newRow("quotient") << "(10 ^ 308) / 0.001";
    QTest::newRow("exp") << "exp(710)";
    QTest::newRow("negative root") << "(-2) ^ 0.5";
    QTest::newRow("\\ beyond 32 bits") << "(2 ^ 40) \\ 3";
    QTest::newRow("mod beyond 32 bits") << "(2 ^ 40) mod 3";
    QTest::newRow("\\ of the smallest by -1") << "(-2147483648) \\ -1";
}

// Every one of these failures must still be read with ok, must clear valid and must leave exactly
// 0. The parsed form must report no value and write 0 over the -1.
void tst_CalculatorEvaluator::aFailureNeverLeavesAnInfinity()
{
    QFETCH(QString, text);
    const Outcome o = evaluate(text);
    QVERIFY(o.ok);
    QVERIFY(!o.valid);
    QCOMPARE(o.value, 0.0);
    double value = -1;
    QVERIFY(!ParsedExpression(text).Evaluate(0, value));
    QCOMPARE(value, 0.0);
}

CALVORIN_LOGIC_TEST_MAIN(tst_CalculatorEvaluator)
#include "tst_calculator_evaluator.moc"
