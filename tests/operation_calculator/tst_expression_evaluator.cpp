// The expression evaluator: step lines, values, faults and arithmetic
// failures for the cases a pupil meets, the demonstration list, and the
// words that make a result a truth value.
#include "support/logic_harness.h"
#include "support/zero_chains.h"

#include "core/builtin_texts.h"
#include "operation_calculator/logic/demonstration_expressions.h"
#include "operation_calculator/logic/expression_evaluator.h"
#include "core/vb.h"
#include "core/shared_procedures.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace {

// What one evaluation produced.
struct Run {
    // Each line handed to onStep, in the order the evaluator reports it; the lines arrive already
    // numbered, as in "1.  2^3 = 8".
    QStringList steps;
    // Every fault reported through onFault, oldest first; evaluates() checks only the last one,
    // because a later fault can follow an earlier one, as "ln(0" shows.
    QList<ExpressionEvaluator::Fault> faults;
    // The result converted to double; it keeps 0 when a vb::Error is thrown, because the
    // assignment after e_eval is then skipped.
    double value = 0;
    QString text;      // the value's text, as the result box shows a number
    // What e_eval returned; false both after a reported fault and when an arithmetic failure was
    // thrown.
    bool ok = false;
    int failure = 0;   // number of the arithmetic failure raised, 0 when none
    // Number of onPause calls; evaluate() always answers true, so evaluation never stops early,
    // and evaluates() expects exactly one pause per step line.
    int pauses = 0;
};

// Runs one expression on a new evaluator and gathers everything it reports into a Run. Only
// vb::Error is caught: arithmetic failures such as "1/0" arrive as exceptions, not faults, so
// failure takes their number while ok, value and text keep their defaults. The handlers capture
// run by reference; run is declared before e, so it outlives the evaluator.
Run evaluate(const QString& expression)
{
    Run run;
    ExpressionEvaluator e;
    e.onStep = [&](const QString& line) { run.steps << line; };
    e.onPause = [&] { ++run.pauses; return true; };
    e.onFault = [&](const ExpressionEvaluator::Fault& f) { run.faults << f; };
    // Both counters are set before every run; ExprStepCount is the number the first step line
    // takes (pausesAfterEachStepAndStopsWhenTold sets 7 and gets "7.  1 + 1 = 2").
    e.ExprPosition = 0;
    e.ExprStepCount = 1;
    try {
        vb::Number value;
        // A false return means a fault was reported through onFault; value is written even then,
        // and the fault rows check it ("2 3" leaves 2).
        run.ok = e.e_eval(expression, value);
        run.value = value.toDouble();
        // The text uses the comma decimal mark, for example "0,1", and is what decimalsAreExact
        // compares.
        run.text = vb::NumberText(value);
    } catch (const vb::Error& error) {
        // For example vb::ErrDivisionByZero for "1/0" or vb::ErrOverflow for "10^400".
        run.failure = error.number();
    }
    return run;
}

// Builds depth opening parentheses, a 1 and as many closing ones: nested(3) is "(((1)))".
QString nested(int depth)
{
    return QString(depth, QLatin1Char('(')) + QStringLiteral("1") + QString(depth, QLatin1Char(')'));
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table that the slot
// of the same name without the suffix reads row by row with QFETCH.
class tst_ExpressionEvaluator : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function, so every test starts from the state the
    // harness sets up rather than what an earlier test left.
    void init() { calvorin::test::freshLogic(); }

    void evaluates_data();
    void evaluates();
    void decimalsAreExact_data();
    void decimalsAreExact();
    void everyChainOfFourOneDecimalNumbersThatMakesZeroEndsAtZero();
    void onlyTheDomainFaultReplacesAnEarlierOne();
    void pausesAfterEachStepAndStopsWhenTold();
    void deepNestingIsRefusedWithoutExhaustingTheStack();
    void randomNumbers();
    void demonstrationListHoldsThe104Texts();
    void demonstrationExpressionsEvaluate_data();
    void demonstrationExpressionsEvaluate();
    void containsLogicalOperator_data();
    void containsLogicalOperator();
    void helpExamplesGiveTheirAnswers();
};

// Three helpers fill the table, so each row sets only the columns its case uses and leaves neutral
// values in the rest: no message, position 0 and failure 0.
void tst_ExpressionEvaluator::evaluates_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<double>("value");     // NaN: not checked (an arithmetic failure)
    QTest::addColumn<QString>("message");  // "" when no fault is reported
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("failure");      // arithmetic failure number, 0 when none

    // NaN marks a value that is not checked, because after a thrown failure no value is produced.
    const double none = std::nan("");
    // The three message templates take their token through arg(); leftover is the syntax message
    // plus a sentence, used when text remains after a complete expression.
    const QString syntax = QStringLiteral("Erreur de syntaxe à gauche ou à droite de '%1'");
    const QString leftover = syntax + QStringLiteral(". Vérifiez la validité de ce caractère.");
    const QString expected = QStringLiteral("Expression attendue '%1', expression actuelle '%2'");

    // An ok row expects ok true, no fault, no failure, and the given steps and value.
    auto ok = [&](const char* name, const QString& expr, const QStringList& steps, double value) {
        QTest::newRow(name) << expr << steps << value << QString() << 0 << QString() << 0 << 0;
    };
    // A fault row expects ok false, a value that is still checked (the part read before the fault)
    // and a last fault that matches message, start, token and length.
    auto fault = [&](const char* name, const QString& expr, const QStringList& steps, double value,
                     const QString& message, int start, const QString& token, int length) {
        QTest::newRow(name) << expr << steps << value << message << start << token << length << 0;
    };
    // A failure row expects the thrown error number, no fault at all and any steps written before
    // the throw.
    auto failure = [&](const char* name, const QString& expr, const QStringList& steps, int number) {
        QTest::newRow(name) << expr << steps << none << QString() << 0 << QString() << 0 << number;
    };

    // Order of operations.
    ok("power is left-associative", "2^3^2", {"1.  2^3 = 8", "2.  8^2 = 64"}, 64);
    // The parentheses override left-to-right order, so 3^2 is the first step and 2^9 the second.
    ok("parentheses first", "2^(3^2)", {"1.  3^2 = 9", "2.  2^9 = 512"}, 512);
    ok("4^3^2 is 4096", "4^3^2", {"1.  4^3 = 64", "2.  64^2 = 4096"}, 4096);
    // The minus is applied to the result of the power, -(2^2) = -4, and it writes no step of its
    // own.
    ok("unary minus after the power", "-2^2", {"1.  2^2 = 4"}, -4);
    // A minus right after an operator belongs to the operand, so 2*-3 is a single step.
    ok("minus after an operator", "2*-3", {"1.  2*-3 = -6"}, -6);
    ok("negative exponent", "2^-2", {"1.  2^-2 = 0,25"}, 0.25);
    ok("product before sum", "2 + 3*4", {"1.  3*4 = 12", "2.  2 + 12 = 14"}, 14);
    ok("division with blanks", "24/6", {"1.  24 / 6 = 4"}, 4);
    ok("integer division", "7 \\ 2", {"1.  7 \\ 2 = 3"}, 3);
    ok("integer division rounds half to even", "5.5 \\ 2", {"1.  5,5 \\ 2 = 3"}, 3);
    // The step writes the operator as "Mod" whatever case was typed.
    ok("modulo in capitals", "24 MOD 5", {"1.  24 Mod 5 = 4"}, 4);
    // The remainder takes the dividend's sign: -7 = 2 * -3 - 1, so the result is -1, not 1.
    ok("modulo keeps the dividend's sign", "-7 mod 2", {"1.  -7 Mod 2 = -1"}, -1);
    ok("minus is left-associative", "10-4-3", {"1.  10 - 4 = 6", "2.  6 - 3 = 3"}, 3);

    // Numbers are typed with a point and shown with the locale's comma.
    ok("point decimals", "1.5 + 1", {"1.  1,5 + 1 = 2,5"}, 2.5);
    // Input takes only the point as decimal mark: reading stops after 1 (value 1), and the comma
    // is item 2.
    fault("comma stops the expression", "1,5 + 1", {}, 1, leftover.arg(","), 2, ",", 1);
    // The whole of 1.2.3 is read as one number worth 1,2, with no step and no fault.
    ok("1.2.3 is one number worth 1.2", "1.2.3", {}, 1.2);
    ok("a lone point is 0", ".", {}, 0);

    // Comparisons and logic.
    ok("Non of 1 is -2", "NOT (1)", {"1.  Non Vrai = Vrai"}, -2);
    // Non works on the bits of a 32-bit integer: Non 0 = -1, Non 1 = -2 and Non -1 = 0, while the
    // step writes any nonzero value as Vrai.
    ok("Non of 0", "not (0)", {"1.  Non Faux = Vrai"}, -1);
    ok("Non of -1", "NOT (-1)", {"1.  Non Vrai = Faux"}, 0);
    // = binds more tightly than Non, so the comparison is a step of its own and Non takes its Faux
    // (0), giving -1.
    ok("Non takes a whole comparison", "not 1 = 2", {"1.  (1 = 2) = Faux", "2.  Non Faux = Vrai"}, -1);
    // Non binds more tightly than Et: Non 1 = -2, then -2 Et 0 = 0.
    ok("Non stops before Et", "not 1 et 0", {"1.  Non Vrai = Vrai", "2.  (Vrai Et Faux) = Faux"}, 0);
    ok("French Et in capitals", "1<2 ET 2>1",
       {"1.  (1 < 2) = Vrai", "2.  (2 > 1) = Vrai", "3.  (Vrai Et Vrai) = Vrai"}, -1);
    ok("English and", "1<2 and 2<1", {"1.  (1 < 2) = Vrai", "2.  (2 < 1) = Faux", "3.  (Vrai Et Faux) = Faux"}, 0);
    // Ou is bitwise, so 0 Ou 1 gives 1, not -1, even though the step writes Vrai.
    ok("Ou", "0 OU 1", {"1.  (Faux Ou Vrai) = Vrai"}, 1);
    // Bitwise: -1 Xor -1 = 0.
    ok("exclusive or", "1<2 xor 2>1",
       {"1.  (1 < 2) = Vrai", "2.  (2 > 1) = Vrai", "3.  (Vrai Ou(exclusif) Vrai) = Faux"}, 0);
    // Equivalent is Non of the exclusive or: Non (0 Xor 0) = -1.
    ok("Equivalent", "0 eqv 0", {"1.  (Faux Equivalent Faux) = Vrai"}, -1);
    // Implique is (Non a) Ou b: (Non -1) Ou 0 = 0 Ou 0 = 0.
    ok("Implique", "1<2 IMP 2<1",
       {"1.  (1 < 2) = Vrai", "2.  (2 < 1) = Faux", "3.  (Vrai Implique Faux) = Faux"}, 0);
    // Vrai counts as -1 in arithmetic, so -1 + 2 = 1.
    ok("comparison then sum", "(1<2) + 2", {"1.  (1 < 2) = Vrai", "2.  -1 + 2 = 1"}, 1);
    ok("not equal", "5 <> 3", {"1.  (5 <> 3) = Vrai"}, -1);
    ok("at most", "-5<=-6", {"1.  (-5 <= -6) = Faux"}, 0);
    ok("at least", "-21 >= 21", {"1.  (-21 >= 21) = Faux"}, 0);
    // 0,1*3 is 0,3 exactly, not the double 0,30000000000000004.
    ok("a sum equals what it shows", "0.1*3 = 0.3", {"1.  0,1*3 = 0,3", "2.  (0,3 = 0,3) = Vrai"}, -1);
    ok("shown equal is not different", "0.1*3 <> 0.3", {"1.  0,1*3 = 0,3", "2.  (0,3 <> 0,3) = Faux"}, 0);
    ok("shown equal is not greater", "0.1*3 > 0.3", {"1.  0,1*3 = 0,3", "2.  (0,3 > 0,3) = Faux"}, 0);
    ok("shown equal is not less", "0.3 < 0.1*3", {"1.  0,1*3 = 0,3", "2.  (0,3 < 0,3) = Faux"}, 0);
    ok("shown equal is at least", "0.3 >= 0.1*3", {"1.  0,1*3 = 0,3", "2.  (0,3 >= 0,3) = Vrai"}, -1);
    ok("shown equal is at most", "0.1*3 <= 0.3", {"1.  0,1*3 = 0,3", "2.  (0,3 <= 0,3) = Vrai"}, -1);
    // Exact values compare exactly, and the step shows where they differ.
    ok("a sixteenth digit counts and shows", "1 = 1.0000000000000001", {"1.  (1 = 1,0000000000000001) = Faux"}, 0);
    ok("the fifteenth digit counts", "1 < 1.00000000000001", {"1.  (1 < 1,00000000000001) = Vrai"}, -1);
    // The step of 1/3 shows fifteen digits, but the comparison writes sixteen, which is where it
    // differs from the typed value.
    ok("a third is not its fifteen digits", "1/3 = 0.333333333333333",
       {"1.  1 / 3 = 0,333333333333333", "2.  (0,3333333333333333 = 0,333333333333333) = Faux"}, 0);
    // "=<" is read as = and then <; the < at item 4 has no operand before it, and the value is 0.
    fault("=< is two tokens", "2 =< 3", {}, 0, syntax.arg("<"), 4, "<", 1);
    // ">>" is kept together as one token at item 3, with length 1; reading stopped after 1, so the
    // value is 1.
    fault(">> is no operator", "1 >> 2", {}, 1, leftover.arg(">>"), 3, ">>", 1);

    // Functions.
    ok("name in capitals", "SQR(16)", {"1.  Sqr(16) = 4"}, 4);
    ok("French square root", "racinecarree(144)", {"1.  racinecarree(144) = 12"}, 12);
    // Int rounds down: Int(-2,5) = -3, so the sum is 3 + -3 = 0.
    ok("nested functions", "Abs(-3)+Int(-2.5)",
       {"1.  Abs(-3) = 3", "2.  Int(-2,5) = -3", "3.  3 + -3 = 0"}, 0);
    // Fix cuts toward zero: -2,5 gives -2, where Int gives -3.
    ok("Fix truncates", "fix(-2.5)", {"1.  fix(-2,5) = -2"}, -2);
    ok("FracEnt and Signe", "fracent(2.7)*signe(-4)",
       {"1.  fracent(2,7) = 2", "2.  signe(-4) = -1", "3.  2*-1 = -2"}, -2);
    ok("decimal logarithm", "log(1000)", {"1.  log(1000) = 3"}, 3);
    // If log(1000) were even slightly under 3, Int would give 2; the row needs exactly 3.
    ok("decimal logarithm is exact", "int(log(1000))", {"1.  log(1000) = 3", "2.  int(3) = 3"}, 3);
    ok("decimal logarithm of a tenth", "fix(log(0.001))", {"1.  log(0,001) = -3", "2.  fix(-3) = -3"}, -3);
    // The selection covers the whole name: start 1, length 3 for "foo".
    fault("undefined function", "foo(1)", {}, 0, "La fonction 'foo' est indéfinie.", 1, "foo", 3);
    fault("undefined function in capitals", "FOO(1)", {}, 0, "La fonction 'Foo' est indéfinie.", 1, "Foo", 3);
    // A domain fault on a function argument is reported as a fault, not thrown as a failure, and
    // its selection covers the function's name.
    fault("logarithm of 0", "ln(0)", {}, 0,
          "L'argument de la fonction 'ln' ne doit pas être négatif ou nul.", 1, "ln", 2);
    // The closing parenthesis is also missing here, yet the domain fault is the last one reported;
    // onlyTheDomainFaultReplacesAnEarlierOne checks the two faults in order.
    fault("logarithm without closing parenthesis", "ln(0", {}, 0,
          "L'argument de la fonction 'ln' ne doit pas être négatif ou nul.", 1, "ln", 2);
    fault("decimal logarithm of a negative", "Log(-1)", {}, 0,
          "L'argument de la fonction 'Log' ne doit pas être négatif ou nul.", 1, "Log", 3);

    // Faults.
    // At the end of the input the message and the selection name the
    // expression's last character, a blank after it left aside.
    fault("missing closing parenthesis", "(1+2", {"1.  1 + 2 = 3"}, 3, expected.arg(")", "2"), 5, "2", 1);
    fault("missing closing parenthesis names 3", "(2+3", {"1.  2 + 3 = 5"}, 5, expected.arg(")", "3"), 5, "3", 1);
    fault("missing closing parenthesis before blanks", "(2+3  ", {"1.  2 + 3 = 5"}, 5, expected.arg(")", "3"), 7,
          "3", 1);
    fault("missing closing parenthesis after )", "2*(1+(3)", {"1.  1 + 3 = 4"}, 8,
          expected.arg(")", ")"), 9, ")", 1);
    // Counting the name as one item, "2", "+", "sqr" put the end at item 4, while the message and
    // the token name the name's last letter, r.
    fault("name at the end wants its parenthesis", "2+sqr", {}, 2, expected.arg("(", "r"), 4, "r", 1);
    // A number that stands where a token is expected is named "num" in both the message and the
    // token; "(", "1", blank and "2" put it at item 4.
    fault("number where ) is expected", "(1 2)", {}, 1, expected.arg(")", "num"), 4, "num", 1);
    fault("name without parenthesis", "x + 1", {}, 0, expected.arg("(", "+"), 3, "+", 1);
    // Only minus is accepted as a sign in front of an operand.
    fault("no unary plus", "+2", {}, 0, syntax.arg("+"), 1, "+", 1);
    // The first number stays the value, 2, and the second is left over at item 3.
    fault("two numbers", "2 3", {}, 2, leftover.arg("3"), 3, "3", 1);
    fault("closing parenthesis left over", "1+2)", {"1.  1 + 2 = 3"}, 3, leftover.arg(")"), 4, ")", 1);
    // The selection length is 1 even though the operator has three letters.
    fault("operator where an operand starts", "mod 3", {}, 0, syntax.arg("mod"), 1, "mod", 1);
    // With nothing to read, the token is empty and start is one past the three blanks, 4.
    fault("blanks only", "   ", {}, 0, syntax.arg(""), 4, "", 1);
    fault("empty", "", {}, 0, syntax.arg(""), 1, "", 1);
    // The message names the operator, while the token at the end of input is empty.
    fault("missing operand at the end", "1/", {}, 1, syntax.arg("/"), 3, "", 1);
    fault("missing operand after an opening parenthesis", "2*( ", {}, 0, syntax.arg("("), 5, "", 1);
    // The ) stands where an operand is expected, at item 3, and the value read so far is 1.
    fault("missing operand before )", "1/)", {}, 1, syntax.arg(")"), 3, ")", 1);
    // The position counts a name as one: the message names the faulty token
    // itself, and the selection finds it from that position.
    fault("no step after a fault inside a function", "sqr(1+)", {}, 1, syntax.arg(")"), 5, ")", 1);
    // The value is -2, Non applied to the 1 read before the fault, yet no step line is written.
    fault("no step after a fault inside Non", "not (1+)", {}, -2, syntax.arg(")"), 6, ")", 1);
    fault("empty argument names the parenthesis", "abs()", {}, 0, syntax.arg(")"), 3, ")", 1);
    // A number counts as one item too: "12345", blank, "*", blank and ")" put the ) at 5.
    fault("missing operand after a long number", "12345 * )", {}, 0, syntax.arg(")"), 5, ")", 1);
    // After the parenthesis fault, the square root of -1 throws no failure: failure stays 0 and
    // the value is 0.
    fault("no failure from a function after a fault", "sqr(-1", {}, 0, expected.arg(")", "1"), 5, "1", 1);
    // The value is 6 + 4 = 10; the step written before the fault is kept.
    fault("steps before the fault stay", "2*3 + (4", {"1.  2*3 = 6"}, 10, expected.arg(")", "4"), 9, "4", 1);

    // Arithmetic failures are the caller's.
    failure("square root of a negative", "sqr(-1)", {}, vb::ErrInvalidCall);
    failure("division by zero", "1/0", {}, vb::ErrDivisionByZero);
    failure("modulo by zero", "5 mod 0", {}, vb::ErrDivisionByZero);
    failure("integer division by zero", "5 \\ 0", {}, vb::ErrDivisionByZero);
    failure("power overflow", "10^400", {}, vb::ErrOverflow);
    failure("exponential overflow", "exp(1000)", {}, vb::ErrOverflow);
    // 2147483648 is 2^31, one past the largest signed 32-bit integer, and Mod needs 32-bit
    // operands.
    failure("modulo beyond 32 bits", "2147483648 mod 2", {}, vb::ErrOverflow);
    // Et works on 32-bit integers as well, so 3000000000 overflows.
    failure("Et beyond 32 bits", "3000000000 et 1", {}, vb::ErrOverflow);
    // 1 followed by 309 zeros is 10^309, above the largest double (about 1,8E+308), so reading the
    // number alone overflows.
    failure("a number beyond the double range", QStringLiteral("1") + QString(309, '0') + QStringLiteral("*2"), {},
            vb::ErrOverflow);
    // The step for 2*3 is written before the oversized number is read, so it survives the failure.
    failure("steps before a number beyond the range stay",
            QStringLiteral("2*3 + 1") + QString(309, '0'), {"1.  2*3 = 6"}, vb::ErrOverflow);
    // A negative base with a fractional exponent is an invalid call; the 1/3 step comes first and
    // stays.
    failure("steps before the failure stay", "(-8)^(1/3)", {"1.  1 / 3 = 0,333333333333333"}, vb::ErrInvalidCall);
}

// Checks first what every row shares: steps, failure number, value unless it is NaN, and one pause
// per step. It then branches: failure rows need no faults, ok rows need none either, and fault
// rows compare the last fault field by field.
void tst_ExpressionEvaluator::evaluates()
{
    QFETCH(QString, expression);
    QFETCH(QStringList, steps);
    QFETCH(double, value);
    QFETCH(QString, message);
    QFETCH(int, start);
    QFETCH(QString, token);
    QFETCH(int, length);
    QFETCH(int, failure);

    const Run run = evaluate(expression);
    QCOMPARE(run.steps, steps);
    QCOMPARE(run.failure, failure);
    if (!std::isnan(value))
        QCOMPARE(run.value, value);
    // onPause in evaluate() follows each step line, so the two counts must match; an extra or
    // missing pause would show here.
    QCOMPARE(run.pauses, int(steps.size()));
    if (failure != 0) {
        QVERIFY(run.faults.isEmpty());
        return;
    }
    // ok must be true exactly when no message is expected, which ties the return value to the
    // fault report.
    QCOMPARE(run.ok, message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(run.faults.isEmpty());
        return;
    }
    QVERIFY(!run.faults.isEmpty());
    // The last fault is compared because earlier faults can come before it, as "ln(0" shows.
    const auto& f = run.faults.last();
    QCOMPARE(f.message, message);
    QCOMPARE(f.start, start);
    QCOMPARE(f.token, token);
    QCOMPARE(f.length, length);
}

// The value column holds the result's text rather than a double, so a tiny error left by double
// arithmetic (such as 0,09999999999999964 for 10-9,9) would show up as a different string.
void tst_ExpressionEvaluator::decimalsAreExact_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("value");   // the text of the value; -1 is true, 0 false

    // Expected from the fractions: 10 - 99/10 = 1/10, 2536/100 - 2464/100 = 72/100, ...
    QTest::newRow("10-9.9 is 0,1") << "10-9.9" << QStringList{"1.  10 - 9,9 = 0,1"} << "0,1";
    QTest::newRow("25.36-24.64 is 0,72") << "25.36-24.64" << QStringList{"1.  25,36 - 24,64 = 0,72"} << "0,72";
    // The second step starting from 0,1 and ending at exactly 0 shows that the exact decimal is
    // carried from step to step, not the double 10 - 9.9, which is not exactly 0.1.
    QTest::newRow("10-9.9-0.1 is 0 and carries 0,1 on")
        << "10-9.9-0.1" << QStringList{"1.  10 - 9,9 = 0,1", "2.  0,1 - 0,1 = 0"} << "0";
    QTest::newRow("0.1+0.2-0.3 is 0") << "0.1+0.2-0.3" << QStringList{"1.  0,1 + 0,2 = 0,3", "2.  0,3 - 0,3 = 0"}
                                      << "0";
    // 10 - 99/10 + 2/10 - 3/10 = 0: the second step starts from 0,1 itself.
    QTest::newRow("10-9.9+0.2-0.3 is 0")
        << "10-9.9+0.2-0.3" << QStringList{"1.  10 - 9,9 = 0,1", "2.  0,1 + 0,2 = 0,3", "3.  0,3 - 0,3 = 0"} << "0";
    // 1 - 9/10 + 2/10 - 3/10 + 4/10 = 4/10
    QTest::newRow("1-0.9+0.2-0.3+0.4 is 0,4")
        << "1-0.9+0.2-0.3+0.4"
        << QStringList{"1.  1 - 0,9 = 0,1", "2.  0,1 + 0,2 = 0,3", "3.  0,3 - 0,3 = 0", "4.  0 + 0,4 = 0,4"} << "0,4";
    // 7/10 * 3/10 - 2/10 - 1/100 = 0
    QTest::newRow("0.7*0.3-0.2-0.01 is 0")
        << "0.7*0.3-0.2-0.01" << QStringList{"1.  0,7*0,3 = 0,21", "2.  0,21 - 0,2 = 0,01", "3.  0,01 - 0,01 = 0"}
        << "0";
    QTest::newRow("0.1+0.2=0.3 is true")
        << "0.1+0.2=0.3" << QStringList{"1.  0,1 + 0,2 = 0,3", "2.  (0,3 = 0,3) = Vrai"} << "-1";
    QTest::newRow("0.1+0.2<0.3 is false")
        << "0.1+0.2<0.3" << QStringList{"1.  0,1 + 0,2 = 0,3", "2.  (0,3 < 0,3) = Faux"} << "0";
    QTest::newRow("(10-9.9)*10=1 is true")
        << "(10-9.9)*10=1" << QStringList{"1.  10 - 9,9 = 0,1", "2.  0,1*10 = 1", "3.  (1 = 1) = Vrai"} << "-1";
    QTest::newRow("4.35-4.25 is 0,1") << "4.35-4.25" << QStringList{"1.  4,35 - 4,25 = 0,1"} << "0,1";
    QTest::newRow("100-99.99 is 0,01") << "100-99.99" << QStringList{"1.  100 - 99,99 = 0,01"} << "0,01";
    // (11/10)^2 = 121/100 exactly, so the text is 1,21 without a trailing error.
    QTest::newRow("1.1^2 is 1,21") << "1.1^2" << QStringList{"1.  1,1^2 = 1,21"} << "1,21";
    // 1/3 has no exact form and is carried as a double; multiplied by 3 it still gives 1.
    QTest::newRow("1/3*3 is 1") << "1/3*3" << QStringList{"1.  1 / 3 = 0,333333333333333", "2.  0,333333333333333*3 = 1"}
                                << "1";
    // In doubles 0.3/0.1 is slightly under 3 and Int would give 2; as fractions 3/10 ÷ 1/10 = 3
    // exactly.
    QTest::newRow("int(0.3/0.1) is 3, not 2")
        << "int(0.3/0.1)" << QStringList{"1.  0,3 / 0,1 = 3", "2.  int(3) = 3"} << "3";
    QTest::newRow("fix(-0.3/0.1) is -3")
        << "fix(-0.3/0.1)" << QStringList{"1.  -0,3 / 0,1 = -3", "2.  fix(-3) = -3"} << "-3";
    // Int rounds down, so -0,25 gives -1, not 0.
    QTest::newRow("int(-0.25) is -1") << "int(-0.25)" << QStringList{"1.  int(-0,25) = -1"} << "-1";
    QTest::newRow("abs(9.9-10)*10=1 is true")
        << "abs(9.9-10)*10=1"
        << QStringList{"1.  9,9 - 10 = -0,1", "2.  abs(-0,1) = 0,1", "3.  0,1*10 = 1", "4.  (1 = 1) = Vrai"} << "-1";
    // The root of 2 rounded to fifteen digits is 1,41421356237310, and the trailing zero is
    // dropped in the step; squared it shows 2, which equals 2 as shown.
    QTest::newRow("a square root stays the double, compared as shown")
        << "sqr(2)^2=2" << QStringList{"1.  sqr(2) = 1,4142135623731", "2.  1,4142135623731^2 = 2", "3.  (2 = 2) = Vrai"}
        << "-1";
    // Comparisons of exact values are exact, truths from the fractions: 1234567890123456789/10^19 and 123456789012345/10^15
    // differ, 1 - 1/10^16 = 9999999999999999/10^16 is not 999999999999999/10^15,
    // 10^14 + 1/100 > 10^14. Alike to fifteen digits, the step shows each cut
    // after the first digit at which they differ.
    QTest::newRow("0.1234567890123456789 = 0.123456789012345 is false")
        << "0.1234567890123456789=0.123456789012345"
        << QStringList{"1.  (0,1234567890123456 = 0,123456789012345) = Faux"} << "0";
    // A value this small is written with an exponent, 1E-16.
    QTest::newRow("1 - 1E-16 = 0.999999999999999 is false")
        << "1-0.0000000000000001=0.999999999999999"
        << QStringList{"1.  1 - 1E-16 = 0,999999999999999", "2.  (0,9999999999999999 = 0,999999999999999) = Faux"}
        << "0";
    // The left value has seventeen digits and the step writes all of them because the value is
    // exact; cut to fifteen it would equal the right side.
    QTest::newRow("100000000000000.01 > 100000000000000 is true")
        << "100000000000000.01>100000000000000"
        << QStringList{"1.  (100000000000000,01 > 100000000000000) = Vrai"} << "-1";
    QTest::newRow("<> of values alike to fifteen digits is true")
        << "0.1234567890123456789<>0.123456789012345"
        << QStringList{"1.  (0,1234567890123456 <> 0,123456789012345) = Vrai"} << "-1";
    QTest::newRow("< of values alike to fifteen digits is true")
        << "0.123456789012345<0.1234567890123456789"
        << QStringList{"1.  (0,123456789012345 < 0,1234567890123456) = Vrai"} << "-1";
    QTest::newRow("<= of values alike to fifteen digits is false")
        << "0.1234567890123456789<=0.123456789012345"
        << QStringList{"1.  (0,1234567890123456 <= 0,123456789012345) = Faux"} << "0";
    QTest::newRow(">= of values alike to fifteen digits is false")
        << "0.123456789012345>=0.1234567890123456789"
        << QStringList{"1.  (0,123456789012345 >= 0,1234567890123456) = Faux"} << "0";
    QTest::newRow("> of negative values alike to fifteen digits is false")
        << "-0.1234567890123456789>-0.123456789012345"
        << QStringList{"1.  (-0,1234567890123456 > -0,123456789012345) = Faux"} << "0";
    // 10^20 + 1 shows as 1E+20, its fifteen digits rounded, until it is compared.
    QTest::newRow("10^20 + 1 > 10^20 is true")
        << "100000000000000000000+1>100000000000000000000"
        << QStringList{"1.  1E+20 + 1 = 1E+20", "2.  (1,00000000000000000001E+20 > 1E+20) = Vrai"} << "-1";
    // 1/3 has no decimal form: 0,333... runs on past the fifteenth digit.
    QTest::newRow("1/3 = 0.333333333333333 is false")
        << "1/3=0.333333333333333"
        << QStringList{"1.  1 / 3 = 0,333333333333333", "2.  (0,3333333333333333 = 0,333333333333333) = Faux"}
        << "0";
    // 2/3 rounds up to 0,666666666666667 and 0,6666666666666667 is cut down
    // to 0,666666666666666: their own texts stand the wrong way round.
    QTest::newRow("2/3 < 0.6666666666666667 is true")
        << "2/3<0.6666666666666667"
        << QStringList{"1.  2 / 3 = 0,666666666666667", "2.  (0,6666666666666666 < 0,6666666666666667) = Vrai"}
        << "-1";
    // When the texts already differ within fifteen digits, each value keeps its own text in the
    // step.
    QTest::newRow("values that differ by the fifteenth digit show their own texts")
        << "0.12345678901234<0.123456789012345"
        << QStringList{"1.  (0,12345678901234 < 0,123456789012345) = Vrai"} << "-1";
    // The trailing zero is dropped, so both sides are written 0,1.
    QTest::newRow("0.10 = 0.1 is true, written alike") << "0.10=0.1" << QStringList{"1.  (0,1 = 0,1) = Vrai"} << "-1";
    QTest::newRow("1.5 = 1.50000000000000000000 is true")
        << "1.5=1.50000000000000000000" << QStringList{"1.  (1,5 = 1,5) = Vrai"} << "-1";
    // A value of no exact form holds its fifteen digits: compared as shown.
    QTest::newRow("1/3 = 1/sqr(9) is true, the root a double")
        << "1/3=1/sqr(9)"
        << QStringList{"1.  1 / 3 = 0,333333333333333", "2.  sqr(9) = 3", "3.  1 / 3 = 0,333333333333333",
                       "4.  (0,333333333333333 = 0,333333333333333) = Vrai"}
        << "-1";
    // Against the double 2, the typed 1,9999999999999999 is cut, not rounded, to 1,99999999999999;
    // it then differs from 2, and > below comes out Vrai.
    QTest::newRow("sqr(4) = 1.9999999999999999 is false, as the step shows")
        << "sqr(4)=1.9999999999999999"
        << QStringList{"1.  sqr(4) = 2", "2.  (2 = 1,99999999999999) = Faux"} << "0";
    QTest::newRow("sqr(4) > 1.9999999999999999 is true, as the step shows")
        << "sqr(4)>1.9999999999999999"
        << QStringList{"1.  sqr(4) = 2", "2.  (2 > 1,99999999999999) = Vrai"} << "-1";
}

// QTEST compares run.text with the row's "value" column; every row here must succeed without a
// fault or failure.
void tst_ExpressionEvaluator::decimalsAreExact()
{
    QFETCH(QString, expression);
    QFETCH(QStringList, steps);
    const Run run = evaluate(expression);
    QVERIFY(run.ok);
    QCOMPARE(run.failure, 0);
    QCOMPARE(run.steps, steps);
    QTEST(run.text, "value");
}

// Every chain of four one-decimal numbers from 0.0 to 2.0 that makes 0
// (support/zero_chains.h) ends at 0, its last step "... = 0".
void tst_ExpressionEvaluator::everyChainOfFourOneDecimalNumbersThatMakesZeroEndsAtZero()
{
    // Writes a count of tenths as a number: 17 gives "1.7" and 5 gives "0.5".
    auto tenths = [](int n) { return QStringLiteral("%1.%2").arg(n / 10).arg(n % 10); };
    const QList<calvorin::test::ZeroChain> chains = calvorin::test::FourNumberChainsThatMakeZero();
    // The support file supplies this fixed number of chains; a change in that list shows here
    // first.
    QCOMPARE(chains.size(), 25628);
    QStringList wrong;
    for (const calvorin::test::ZeroChain& chain : chains) {
        QString expression = tenths(chain.tenths[0]);
        // For example "0.3+1.2-0.5-1.0": three operators, so three steps, the last ending " = 0".
        for (int i = 0; i < 3; ++i)
            expression += QLatin1Char(chain.minus[i] ? '-' : '+') + tenths(chain.tenths[i + 1]);
        const Run run = evaluate(expression);
        // A chain counts as wrong if it faults, has a different number of steps, or its last step
        // or result text is not exactly 0, for instance 1,11022302462516E-16 from double rounding.
        if (!run.ok || run.steps.size() != 3 || !run.steps.last().endsWith(QLatin1String(" = 0"))
            || run.text != QLatin1String("0"))
            wrong << expression + QStringLiteral(": ") + run.steps.join(QStringLiteral(" / "));
    }
    // Reports how many chains went wrong and the first three, each with its steps, so the message
    // stays short.
    QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + QStringLiteral(" wrong, ")
                                         + wrong.mid(0, 3).join(QStringLiteral("; "))));
}

// In "ln(0" the missing parenthesis is reported first and the domain fault after it, so the domain
// fault is the last one shown. In "foo(1" the undefined name after the parenthesis fault adds
// nothing, and only one fault is reported.
void tst_ExpressionEvaluator::onlyTheDomainFaultReplacesAnEarlierOne()
{
    const Run lnOpen = evaluate("ln(0");
    QCOMPARE(lnOpen.faults.size(), 2);
    QCOMPARE(lnOpen.faults.first().message, QStringLiteral("Expression attendue ')', expression actuelle '0'"));

    // An undefined name after a fault stays silent: the first fault stands.
    const Run fooOpen = evaluate("foo(1");
    QCOMPARE(fooOpen.faults.size(), 1);
    QCOMPARE(fooOpen.faults.first().message, QStringLiteral("Expression attendue ')', expression actuelle '1'"));
}

// onPause returning false makes e_eval throw ExpressionEvaluator::Stopped; no step after that
// pause is written, so "6 + 4" never appears.
void tst_ExpressionEvaluator::pausesAfterEachStepAndStopsWhenTold()
{
    ExpressionEvaluator e;
    QStringList steps;
    int pauses = 0;
    e.onStep = [&](const QString& line) { steps << line; };
    e.onPause = [&] { return ++pauses < 2; };   // the window goes away during the second pause
    e.ExprPosition = 0;
    e.ExprStepCount = 1;
    double value = 0;
    bool stopped = false;
    try {
        e.e_eval(QStringLiteral("1+2+3+4"), value);
    } catch (const ExpressionEvaluator::Stopped&) {
        stopped = true;
    }
    // Only two of the three additions were reached: the second pause returned false before the
    // third step.
    QVERIFY(stopped);
    QCOMPARE(steps, QStringList({"1.  1 + 2 = 3", "2.  3 + 3 = 6"}));
    QCOMPARE(pauses, 2);

    // Step numbers go on from where the caller set them.
    ExpressionEvaluator f;
    QStringList more;
    f.onStep = [&](const QString& line) { more << line; };
    f.ExprStepCount = 7;
    QVERIFY(f.e_eval(QStringLiteral("1+1"), value));
    QCOMPARE(more, QStringList({"7.  1 + 1 = 2"}));
    QCOMPARE(f.ExprStepCount, 8);
}

// One level under MaxNesting still evaluates. Far deeper nesting, a long run of minus signs and
// deeply nested calls all end as an ordinary syntax fault, with no failure thrown and no steps
// written.
void tst_ExpressionEvaluator::deepNestingIsRefusedWithoutExhaustingTheStack()
{
    const int limit = ExpressionEvaluator::MaxNesting;
    const Run fits = evaluate(nested(limit - 1));
    QVERIFY(fits.ok);
    QCOMPARE(fits.value, 1.0);

    const Run deep = evaluate(nested(100000));
    QVERIFY(!deep.ok);
    QCOMPARE(deep.failure, 0);
    QCOMPARE(deep.faults.size(), 1);
    QCOMPARE(deep.faults.first().message, QStringLiteral("Erreur de syntaxe à gauche ou à droite de '('"));
    // Each parenthesis counts as one item, so the refused parenthesis is number limit + 1.
    QCOMPARE(deep.faults.first().start, limit + 1);

    const Run signs = evaluate(QString(100000, QLatin1Char('-')) + QStringLiteral("1"));
    QVERIFY(!signs.ok);
    QCOMPARE(signs.faults.first().message, QStringLiteral("Erreur de syntaxe à gauche ou à droite de '-'"));

    const Run calls = evaluate(QStringLiteral("abs(").repeated(50000) + QStringLiteral("1")
                               + QString(50000, QLatin1Char(')')));
    QVERIFY(!calls.ok);
    QVERIFY(calls.steps.isEmpty());
}

// The random state outlives each evaluator: rnd(0) on a new evaluator returns the number drawn by
// the earlier one. A negative argument gives the same number each time, 0 repeats the last one and
// 1 moves to the next, each in [0, 1).
void tst_ExpressionEvaluator::randomNumbers()
{
    const Run a = evaluate("rnd(-3)");
    const Run b = evaluate("rnd(-3)");
    QVERIFY(a.ok);
    QCOMPARE(a.value, b.value);                       // a negative argument fixes the number
    QVERIFY(a.value >= 0 && a.value < 1);
    QCOMPARE(evaluate("rnd(0)").value, a.value);     // 0 gives the last number again
    const Run next = evaluate("rnd(1)");
    QVERIFY(next.value != a.value);
    QVERIFY(next.value >= 0 && next.value < 1);
    // The step writes the drawn number with the same text the result box uses.
    QCOMPARE(next.steps.first(), QStringLiteral("1.  rnd(1) = ") + vb::NumberText(next.value));
}

// The fixture must match the loaded list entry for entry, duplicates included (1+1=2 appears
// twice). Loading into a longer list overwrites the first DemonstrationExpressionCount entries and
// keeps what follows.
void tst_ExpressionEvaluator::demonstrationListHoldsThe104Texts()
{
    // The demonstration expressions as the pane must propose them, in order.
    static const char* const fixture[] = {
        R"(1+2)", R"((1+2)^2)", R"(2*(2*(2*(2*(2)))))", R"(2^5)",
        R"(-2*(3-4*(1+5) + 6*(9-7+4*(10-3)))", R"((1+2+3+4+5+6+7+8+9+10)/10)",
        R"((1+3^(1+2) + 4*(1+5^5)) / 2)", R"((1+2+3+4+5+6+7+8+9+10)\10)",
        R"((14-3^3+3*13)*(1+2*(12-2^5)+20))", R"(54+5-3*(2*(44-22)+21/3/5))",
        R"(2^(1+(1+2+3+4+5+6+7)/7))", R"((1+654\4-5)/(5+12*(12+6)-12))",
        R"(11.11 + 22.22 + 33.33 + 44.44 + 55.55 + 66.66 + 77.77 + 88.88 + 99.99)", R"(1.2 + 2.1)",
        R"((1.1 + 2.2)*(3.3 + 4.4))", R"((1.01 + 2.02)*(3.03 + 4.04))",
        R"(122 - 3*(2^2+3^3))", R"(8.2 + 6.5*(14/4+4.1))", R"((66 + 99)/11)", R"(1242 + 4326)",
        R"(142*(12^2+11^3)/5)", R"(89.98 + 54.2 - 75/3)", R"((1+1/20)^3)",
        R"(1^2+2^2+3^2+4^2+5^2+6^2+7^2+8^2+9^2+10^2)",
        R"(2*(2 + 3*(7.4 + 5.6 )*(2.3 - 8.5)/10*2))", R"((1+144^(1/2))^2)",
        R"((1 + RACINECARREE(144))^2)", R"((1 + SQR(144))^2)",
        R"(1/(1+1/2))", R"(1/(1+1/4))", R"((1+1/4)/(1-1/4))", R"((1-1/4)/(1+1/4))",
        R"(2^2^2)", R"(2^(2^2))", R"(2^2^2 + 2^(2^2))", R"(4^3^2)",
        R"(4^(3^2))", R"((1.1+2.2+3.3)/(-1.1 - 2.2 - 3.3))", R"((1+1/(1/(1/(1/(1+1/2))))))",
        R"((1+1/2+1/4+1/8)/(1-1/2-1/4-1/8))",
        R"(4444/1111 + 5555/1111 + 6666/1111 + 7777/1111 + 8888/1111 + 9999/1111)",
        R"((1+1/2) + (1+1/4) + (1+1/8) + (1+1/16) + (1+1/32))", R"(-4*(13+2*(3)-32+3*(5^2/2)))",
        R"(19+38*(43-21)/10*(9+7/10))",
        R"((4+2*(5-(1+3/2)+2*(12-3*2)/3)))", R"(-2*(45\2 + 45/2))", R"(1997 MOD 19)",
        R"((1+2+3+4+5+7+8+9+10) MOD (1-2+3-4+5-7+8-9+10))",
        R"(2^(32 MOD 12))", R"(1+11+111+1111+11)", R"((111+111111+1111111+11111111+111111111) MOD 11)",
        R"(1997 MOD 19 + 1998 MOD 19 + 1999 MOD 19 + 2000 MOD 19)",
        R"(1=1)", R"(1+1=2)", R"(1+1=2)", R"(1+1= -1)",
        R"(1>2)", R"(1<-1)", R"(-5<=-6)", R"(-21 >= 21)",
        R"(-42 <= -21)", R"(5 <> 3)", R"(1+2 = 2+1)", R"(1-2 = 2-1)",
        R"(2*3 = 3*2)", R"(3/2 = 2/3)", R"(3 MOD 2 = 2 MOD 3)", R"(2^3 = 3^2)",
        R"(1<2 ET 2>1)", R"(1<2 OU 2>1)", R"(1<2 OUEX 2>1)", R"(1<2 EQV 2>1)",
        R"(1<2 IMP 2<1)", R"(2<1 IMP 1<2)", R"(NOT (1<2))", R"(NOT (1<>2))",
        R"(NOT (1>2))", R"(NOT (1))", R"(NOT (-1))", R"(NOT (0))",
        R"(1/1.1+1/1.2+1/1.3+1/1.4+1/1.5)", R"((1+1/2/^2)", R"((1+1.1)^3)", R"(((1+1/2)/(1+1/4))^2)",
        R"(5^5+6^4+7^3+8^2)", R"((2^0+2^1+2^2+2^3+2^4+2^5+2^6+2^7+2^8+2^9+2^10))",
        R"((3^0+3^1+3^2+3^3+3^4+3^5+3^6+3^7+3^8+3^9+3^10))",
        R"((1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20)/20)",
        R"((-1) ^ 3+(-1) ^ 2)", R"(Sin(1.1+2.2+3.3+4.4+5.5+6.6+7.7+8.8+9.9))",
        R"(Cos(1.1+2.2+3.3+4.4+5.5+6.6+7.7+8.8+9.9))", R"(Tan(1.1+2.2+3.3+4.4+5.5+6.6+7.7+8.8+9.9))",
        R"(Exp(1.1+2.2+3.3+4.4+5.5+6.6+7.7+8.8+9.9))", R"(Log(1.1+2.2+3.3+4.4+5.5+6.6+7.7+8.8+9.9))",
        R"(Ln(1.1+2.2+3.3+4.4+5.5+6.6+7.7+8.8+9.9))",
        R"(Sin(1.1+2.2+3.3+4.4+5.5+6.6+7.7+8.8+9.9)/Cos(1.1+2.2+3.3+4.4+5.5+6.6+7.7+8.8+9.9))",
        R"(Abs(-1+1.5+2.2-3.5))", R"(Sqr(Sqr(2)))", R"(Ln(Exp(2)))",
        R"((Exp(Ln(Sqr(2)+Sqr(3)))+Exp(Ln(Sqr(2)-Sqr(3))))/2)",
        R"(Sin(1+1.1)+Sin(1+1.2)+Sin(1+1.3)+Sin(1+1.4)+Sin(1+1.5)+Sin(1+1.6)+Sin(1+1+1.7)+Sin(1+1.8)+Sin(1+1.9))",
        R"(Sin(1+2+3+4+5+6+7+8+9+10)*Exp(1-2+3-4+5-6+7-8+9-10))",
        R"(Ln(1)+Ln(2)+Ln(3)+Ln(4)+Ln(5)+Ln(6)+Ln(7)+Ln(8)+Ln(9)+Ln(10))",
        R"(Ln(1+2+3+4+5+6+7+8+9+10))",
    };
    QCOMPARE(int(std::size(fixture)), DemonstrationExpressionCount);

    QStringList entries;
    QVERIFY(LoadDemonstrationExpressions(entries));
    QCOMPARE(entries.size(), DemonstrationExpressionCount);
    for (int i = 0; i < DemonstrationExpressionCount; ++i)
        QCOMPARE(entries[i], QString::fromUtf8(fixture[i]));

    // Loading again keeps what lies beyond the list.
    entries << QStringLiteral("extra");
    QVERIFY(LoadDemonstrationExpressions(entries));
    QCOMPARE(entries.size(), DemonstrationExpressionCount + 1);
}

// Each line of the values file is an index, a tab and the expected text; empty lines and lines
// starting with # are skipped, and the indices must run 0, 1, 2, … without gaps.
void tst_ExpressionEvaluator::demonstrationExpressionsEvaluate_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");   // the result box's text, or "!" and the fault's message
    QFile fixture(QStringLiteral(CALVORIN_TESTS_DIR "/operation_calculator/demonstration_values.txt"));
    QVERIFY(fixture.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    for (const QString& line : QString::fromUtf8(fixture.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = int(line.indexOf(QLatin1Char('\t')));
        const int index = line.left(tab).toInt();
        QCOMPARE(index, rows);   // every demonstration, in order
        QTest::addRow("%d", index) << index << line.mid(tab + 1);
        ++rows;
    }
    QCOMPARE(rows, DemonstrationExpressionCount);
}

// Each row loads the list afresh and evaluates its entry; no row may throw an arithmetic failure.
void tst_ExpressionEvaluator::demonstrationExpressionsEvaluate()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    QStringList entries;
    QVERIFY(LoadDemonstrationExpressions(entries));
    const QString& expression = entries[index];
    const Run run = evaluate(expression);
    QCOMPARE(run.failure, 0);
    // An expected text starting with "!" holds the fault message after the mark.
    if (expected.startsWith(QLatin1Char('!'))) {
        // The three that show a fault on purpose.
        QVERIFY(!run.ok);
        QCOMPARE(run.faults.last().message, expected.mid(1));
        return;
    }
    QVERIFY(run.ok);
    QVERIFY(run.faults.isEmpty());
    // As the pane writes it into its result box.
    const QString shown = ContainsLogicalOperator(expression) ? BooleanText(QVariant(run.value)).toString()
                                                              : vb::NumberText(run.value);
    QCOMPARE(shown, expected);
    // The first demonstration also fixes its single step line.
    if (index == 0)
        QCOMPARE(run.steps, QStringList({"1.  1 + 2 = 3"}));
}

// The rows show that the check is case-sensitive (ET and NOT in capitals are not found, et and not
// are) and that a match inside a longer word still counts, as Sinon(1) shows.
void tst_ExpressionEvaluator::containsLogicalOperator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("comparison") << "1<2" << true;
    QTest::newRow("equal sign") << "1+1=2" << true;
    QTest::newRow("French Et in capitals is not a word") << "1 ET 0" << false;
    QTest::newRow("lower-case et") << "1 et 0" << true;
    QTest::newRow("NOT in capitals is not a word") << "NOT (1)" << false;
    QTest::newRow("lower-case not") << "not (1)" << true;
    QTest::newRow("inside a longer word") << "Sinon(1)" << true;
    QTest::newRow("arithmetic only") << "(1+2)^2 - Ln(5)" << false;
}

void tst_ExpressionEvaluator::containsLogicalOperator()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QCOMPARE(ContainsLogicalOperator(text), found);
}

// Each help line yields an example and an answer in one of two ways. A line ending in "name(args)
// = answer" gives both through the regular expression; otherwise a table row of at least four
// columns separated by two or more blanks gives its next-to-last column as the example and its
// last as the answer. Only answers that are Vrai, Faux or a number are checked, and at least
// thirty must be found.
void tst_ExpressionEvaluator::helpExamplesGiveTheirAnswers()
{
    // Every example of the help's tables ("7 MOD 2 ... 1", "Sqr(16) = 4") gives
    // the answer the help prints beside it, as the pane would show it.
    QString help;
    QVERIFY(ReadBuiltinText(QStringLiteral("expression_help.txt"), help));
    const QRegularExpression columns(QStringLiteral("\\s{2,}"));
    // "Sqr(16) = 4" gives "Sqr(16)" as the example and "4" as the answer.
    const QRegularExpression function(QStringLiteral("(\\w+\\([^)]*\\)) = (\\S+)$"));
    int checked = 0;
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        QString example;
        QString answer;
        const QRegularExpressionMatch call = function.match(line);
        if (call.hasMatch()) {
            example = call.captured(1);
            answer = call.captured(2);
        } else {
            const QStringList parts = line.trimmed().split(columns);
            if (parts.size() < 4)
                continue;
            example = parts[parts.size() - 2];
            answer = parts.last();
        }
        // Only whether the text parses matters here; the parsed number is thrown away.
        double unused = 0;
        const bool isAnswer = answer == QLatin1String("Vrai") || answer == QLatin1String("Faux")
                              || vb::TextToDouble(answer, unused);
        if (!isAnswer)
            continue;
        const Run run = evaluate(example);
        QVERIFY2(run.ok, qPrintable(example));
        const QString shown = ContainsLogicalOperator(example) ? BooleanText(QVariant(run.value)).toString()
                                                               : vb::NumberText(run.value);
        QCOMPARE(shown, answer);
        ++checked;
    }
    // The lower bound keeps the test from passing when the help text cannot be parsed and nothing
    // is checked.
    QVERIFY(checked >= 30);
}

CALVORIN_LOGIC_TEST_MAIN(tst_ExpressionEvaluator)
#include "tst_expression_evaluator.moc"
