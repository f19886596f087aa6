// The marking of one calculation and the texts the calculator writes.
#include "support/logic_harness.h"

#include "operation_calculator/logic/operation_check.h"
#include "operation_calculator/logic/session_texts.h"
#include "core/message_style.h"

#include <cmath>

namespace {
const QString CR = QStringLiteral("\r");
// The log and summary texts end their lines with CRLF pairs, while the message boxes break their
// lines with a lone CR, as kOverflow and impossible() show.
const QString CRLF = QStringLiteral("\r\n");
const QString TAB = QStringLiteral("\t");
// The box expected from every overflow row: in these rows, sums or powers past the double range,
// and integer-division or modulo operands too large for its whole-number test.
const QString kOverflow = QStringLiteral("Dépassement de capacité.\rEssayez des nombres plus petits.\rDépassement de capacité");
// n units of 10^-k (n = -76, k = 2: -0,76) as a text with every decimal
// written, "-0,76"; k = 1, n = 30: "3,0".
QString operandText(qint64 n, int k)
{
    // 10^k as a whole number of units, e.g. k = 2 gives 100; std::pow returns a double, which is
    // cast back for the small k these tests use.
    const qint64 scale = qint64(std::pow(10, k));
    // Digits are split from the magnitude so that / and % give no negative parts: n = -76, k = 2
    // gives m = 76, whole 76 / 100 = 0 and fraction 76 % 100 = 76.
    const qint64 m = n < 0 ? -n : n;
    QString t = QString::number(m / scale);
    if (k > 0)
        t += QLatin1Char(',') + QString::number(m % scale).rightJustified(k, QLatin1Char('0'));
    // The sign goes in front only for a negative n, so zero never gets one.
    return n < 0 ? QLatin1Char('-') + t : t;
}

// n units of 10^-k cut (toward zero) to `decimals` decimals, without trailing
// zeros, without a sign when nothing but zeros is left: what "Calculer" must
// show for the exact value n / 10^k.
QString cutUnits(qint64 n, int k, int decimals)
{
    // The cut works on the magnitude, so it goes toward zero for negatives too: n = -76, k = 2,
    // decimals = 1 gives m = 7, kept = 1, hence "-0,7".
    qint64 m = n < 0 ? -n : n;
    int kept = k;
    while (kept > decimals) {
        m /= 10;
        --kept;
    }
    // Trailing zeros are dropped after the cut: n = 1000, k = 2 (10,00) becomes m = 10, kept = 0,
    // hence "10".
    while (kept > 0 && m % 10 == 0) {
        m /= 10;
        --kept;
    }
    // A value cut down to nothing is written "0" without its sign: 7,2 - 7,3 is -1 unit of 10^-1,
    // and at no decimal m becomes 0.
    if (m == 0)
        return QStringLiteral("0");
    // The sign is put back on the cut magnitude, with only the decimals that survived both loops.
    return operandText(n < 0 ? -m : m, kept);
}

// The box text for a calculation that fails inside the computation: a fixed two-line heading, a CR
// LF CR break, then the failure's own description.
QString impossible(const QString& description)
{
    return QStringLiteral("Le calcul demandé est impossible ou dépasse la capacité de l'ordinateur\r"
                          "et a causé l'erreur suivante :\r\n\r")
        + description;
}
} // namespace

// Runs the pure logic of one calculation (CheckOperation) and the texts written for the log, the
// score, the session summary and the work header.
class tst_OperationCheck : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test so every case starts from freshLogic()'s state, not from one left by
    // an earlier case.
    void init() { calvorin::test::freshLogic(); }
    // Each *_data slot fills a table whose rows the slot of the same name runs once each; QtTest
    // pairs them by name.
    void operations_data();
    void operations();
    void exactSweeps_data();
    void exactSweeps();
    void numbersAsStrings();
    void logLines_data();
    void logLines();
    void score_data();
    void score();
    void sessionSummary_data();
    void sessionSummary();
    void workSessionHeader();
};

// Op codes as the row names show them: 0 none, 1 addition, 2 subtraction, 3 multiplication, 4
// division, 5 integer division, 6 modulo, 7 power, 8 concatenation.
void tst_OperationCheck::operations_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("answer");
    // The count of decimals a result is cut to; most rows use 7, and others check 0, 2 and 3.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("result");    // the result label's text
    QTest::addColumn<qint64>("remainder");  // -999 when none is computed
    QTest::addColumn<QString>("message");   // the box shown, "" when none
    // In every row with a message, counted and right are false, and right is true only in counted
    // rows.
    QTest::addColumn<bool>("counted");
    QTest::addColumn<bool>("right");

    // Matches the value_or(-999) in operations(); only division, integer division and modulo rows
    // expect an actual remainder.
    const qint64 none = -999;
    // The refusal for an empty operand, used by the "empty operand" row.
    const QString R1 = QStringLiteral(
        "Entrez d'abord les deux variables (nombres ou chaînes de caractères) avant de cliquer sur Calculer!");
    // Each row gives op, a, b, answer, decimals, expected result text, remainder, box text,
    // counted, right.
    QTest::newRow("addition right") << 1 << "12" << "7" << "19" << 7 << "19" << none << "" << true << true;
    // The answer is compared as text after its blanks are removed, not as a value: "19,0" equals
    // 19 yet is marked wrong.
    QTest::newRow("answer with a trailing zero is wrong") << 1 << "12" << "7" << "19,0" << 7 << "19" << none << ""
                                                          << true << false;
    // 12 + -5 shows "7", and "07" is marked wrong for its leading zero.
    QTest::newRow("leading zero is wrong") << 1 << "12" << "-5" << "07" << 7 << "7" << none << "" << true << false;
    // Blanks inside the numbers are removed before computing and marking: "1 2" + "3" is 12 + 3 =
    // 15, and "1 5" then matches "15".
    QTest::newRow("blanks left out of operands and answer") << 1 << "1 2" << "3" << "1 5" << 7 << "15" << none
                                                            << "" << true << true;
    // The decimal sum is exact, so it shows "0,3" rather than the binary double's
    // 0,30000000000000004 cut.
    QTest::newRow("decimals added") << 1 << "0,1" << "0,2" << "0,3" << 7 << "0,3" << none << "" << true << true;
    // U+00A0 thousands separators are removed from operands and answer: 1250 + 875 = 2125.
    QTest::newRow("no-break spaces of a sheet's thousands left out")
        << 1 << QStringLiteral("1\u00A0250") << "875" << QStringLiteral("2\u00A0125") << 7 << "2125" << none << ""
        << true << true;
    // U+202F is removed likewise, here in a multiplication: 1000 * 3 = 3000.
    QTest::newRow("narrow no-break spaces left out")
        << 3 << QStringLiteral("1\u202F000") << "3" << QStringLiteral("3\u202F000") << 7 << "3000" << none << ""
        << true << true;
    // 10^308 + 9 * 10^308 = 10^309 lies beyond the double range (about 1.8 * 10^308), so nothing
    // shows and the overflow box appears.
    QTest::newRow("addition overflow") << 1 << "1" + QString(308, '0') << "9" + QString(308, '0') << "1" << 7 << ""
                                       << none << kOverflow << false << false;
    QTest::newRow("subtraction") << 2 << "5" << "8" << "-3" << 7 << "-3" << none << "" << true << true;
    QTest::newRow("multiplication") << 3 << "2,5" << "4" << "10" << 7 << "10" << none << "" << true << true;
    // Division rows that compute expect remainder 0 in this table; 10 / 3 shows seven 3s after the
    // comma.
    QTest::newRow("division cut, not rounded") << 4 << "10" << "3" << "3,3333333" << 7 << "3,3333333" << qint64(0)
                                                << "" << true << true;
    // 2 / 3 = 0,666... is cut to "0,66", not rounded to 0,67, so the answer 0,67 is wrong but
    // still counted.
    QTest::newRow("division cut to two decimals") << 4 << "2" << "3" << "0,67" << 2 << "0,66" << qint64(0) << ""
                                                  << true << false;
    // 10^300 / 7 is shown in E form with its mantissa cut to 7 decimals, and it is still computed,
    // so the answer "1" is counted and marked wrong.
    QTest::newRow("division of huge numbers is not refused for its residue")
        << 4 << "1" + QString(300, '0') << "7" << "1" << 7 << "1,4285714E+299" << qint64(0) << "" << true
        << false;
    // Division by zero shows its box, clears the result and is not counted.
    QTest::newRow("division by zero") << 4 << "7" << "0" << "1" << 7 << "" << none
                                      << "On ne peut pas diviser par zéro." << false << false;
    QTest::newRow("integer division of a negative") << 5 << "-7" << "2" << "-3" << 7 << "-3" << qint64(-1) << ""
                                                    << true << true;
    // The remainder 70000 - 35001 = 34999 is above 32767, so it must be held in more than 16 bits.
    QTest::newRow("integer division remainder beyond 16 bits") << 5 << "70000" << "35001" << "1" << 7 << "1"
                                                              << qint64(34999) << "" << true << true;
    // A dividend with a fractional part is refused for integer division rather than truncated.
    QTest::newRow("integer division of a decimal") << 5 << "5,5" << "2" << "2" << 7 << "" << none
                                                   << "Le dividende et le diviseur doivent être des entiers." << false << false;
    // 1,99999999 is refused even though it lies within 10^-8 of 2: nearly whole is not whole.
    QTest::newRow("integer division of a near-whole dividend") << 5 << "1,99999999" << "1" << "2" << 7 << "" << none
                                                               << "Le dividende et le diviseur doivent être des entiers."
                                                               << false << false;
    // The same test applies to a modulo divisor: 2,00000001 is refused.
    QTest::newRow("modulo of a near-whole divisor") << 6 << "7" << "2,00000001" << "1" << 7 << "" << none
                                                    << "Le dividende et le diviseur doivent être des entiers." << false
                                                    << false;
    QTest::newRow("integer division of a whole written with decimals") << 5 << "8,0" << "2" << "4" << 7 << "4"
                                                                       << qint64(0) << "" << true << true;
    // At 0 decimals 25 / 2 = 12,5 is cut to "12", without a comma.
    QTest::newRow("division to no decimal leaves no comma") << 4 << "25" << "2" << "12" << 0 << "12" << qint64(0)
                                                            << "" << true << true;
    QTest::newRow("integer division by zero") << 5 << "5" << "0" << "2" << 7 << "" << none
                                              << "On ne peut pas diviser par zéro." << false << false;
    // A dividend beyond any double (10^400) still gets the division-by-zero box, not the overflow
    // one.
    QTest::newRow("division by zero of a dividend no double holds")
        << 4 << "1" + QString(400, '0') << "0" << "1" << 7 << "" << none << "On ne peut pas diviser par zéro." << false
        << false;
    QTest::newRow("modulo by zero of a dividend no double holds")
        << 6 << "1" + QString(400, '0') << "0" << "1" << 7 << "" << none << "On ne peut pas diviser par zéro." << false
        << false;
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so integer division gives
    // the overflow box.
    QTest::newRow("integer division beyond 32 bits") << 5 << "3000000000" << "2" << "1" << 7 << "" << none
                                                     << kOverflow << false << false;
    // 10^40 is above the single-precision maximum (about 3.4 * 10^38), so the whole-number test
    // itself overflows.
    QTest::newRow("whole test beyond single precision") << 5 << "1" + QString(40, '0') << "2" << "1" << 7 << ""
                                                        << none << kOverflow << false << false;
    // With a decimal dividend and a huge divisor, the overflow box shows instead of the integers
    // refusal.
    QTest::newRow("decimal dividend, divisor beyond single precision")
        << 5 << "5,5" << "1" + QString(40, '0') << "1" << 7 << "" << none << kOverflow << false << false;
    // -7 mod 2 = -1, the sign of the dividend; for modulo the remainder column holds the result
    // itself.
    QTest::newRow("modulo of a negative") << 6 << "-7" << "2" << "-1" << 7 << "-1" << qint64(-1) << "" << true
                                          << true;
    // 100000 mod 60000 = 40000, again a remainder above the 16-bit range.
    QTest::newRow("modulo remainder beyond 16 bits") << 6 << "100000" << "60000" << "40000" << 7 << "40000"
                                                     << qint64(40000) << "" << true << true;
    QTest::newRow("modulo by zero has no final period") << 6 << "7" << "0" << "1" << 7 << "" << none
                                                        << "On ne peut pas diviser par zéro." << false << false;
    QTest::newRow("power") << 7 << "2" << "10" << "1024" << 7 << "1024" << none << "" << true << true;
    // 10^20 is shown in E form as "1E+20", and that form is the right answer.
    QTest::newRow("power in E form") << 7 << "10" << "20" << "1E+20" << 7 << "1E+20" << none << "" << true << true;
    // 10^400 passes the double range and gives kOverflow.
    QTest::newRow("power overflow") << 7 << "10" << "400" << "1" << 7 << "" << none << kOverflow << false << false;
    // (-8)^0,5 has no real value, so the failure box shows with its invalid-argument description.
    QTest::newRow("negative base, fractional exponent") << 7 << "-8" << "0,5" << "1" << 7 << "" << none
                                                        << impossible("Argument ou appel de procédure incorrect")
                                                        << false << false;
    // 0^-1 gives the failure box with a division-by-zero description, not the plain "On ne peut
    // pas diviser par zéro." box.
    QTest::newRow("zero to a negative power") << 7 << "0" << "-1" << "1" << 7 << "" << none
                                              << impossible("Division par zéro") << false << false;
    // A concatenation result is shown in double quotes; the answer is typed without them.
    QTest::newRow("concatenation") << 8 << "ab" << "cd" << "abcd" << 7 << "\"abcd\"" << none << "" << true << true;
    // Blanks are kept for concatenation: the leading blank of " noir" joins the two words.
    QTest::newRow("concatenation keeps inner blanks") << 8 << "le chat" << " noir" << "le chat noir" << 7
                                                      << "\"le chat noir\"" << none << "" << true << true;
    // Because blanks count here, the answer without them does not match.
    QTest::newRow("concatenation answer without the blank is wrong") << 8 << "le chat" << " noir" << "lechatnoir"
                                                                     << 7 << "\"le chat noir\"" << none << ""
                                                                     << true << false;
    // Decimal results are the exact ones, cut: the expected texts are those of
    // the fractions (10 - 99/10 = 1/10), never those of the binary doubles.
    QTest::newRow("10 - 9,9 is 0,1, not 0,0999999") << 2 << "10" << "9,9" << "0,1" << 7 << "0,1" << none << ""
                                                    << true << true;
    // 4,10 - 3,20 is exactly 0,90, cut to 2 decimals and stripped to "0,9"; the double 0,8999...
    // would cut to 0,89.
    QTest::newRow("4,1 - 3,2 at 2 decimals is 0,9, not 0,89") << 2 << "4,1" << "3,2" << "0,9" << 2 << "0,9"
                                                              << none << "" << true << true;
    // At 7 decimals the exact value still gives "0,9", where the double would give 0,8999999.
    QTest::newRow("4,1 - 3,2 at 7 decimals is 0,9, not 0,8999999") << 2 << "4,1" << "3,2" << "0,9" << 7 << "0,9"
                                                                   << none << "" << true << true;
    // The exact 0,01 keeps its needed zero after the comma but gains no trailing zeros.
    QTest::newRow("100 - 99,99 is 0,01 without trailing zeros") << 2 << "100" << "99,99" << "0,01" << 7 << "0,01"
                                                                 << none << "" << true << true;
    // 2749 - 2825 = -76 hundredths, written "-0,76".
    QTest::newRow("27,49 - 28,25 answered -0,76 is right") << 2 << "27,49" << "28,25" << "-0,76" << 7 << "-0,76"
                                                           << none << "" << true << true;
    // -818 hundredths at 2 decimals stays "-8,18"; a double slightly above it would lose the last
    // cent when cut.
    QTest::newRow("60,39 - 68,57 at 2 decimals keeps its last cent") << 2 << "60,39" << "68,57" << "-8,18" << 2
                                                                     << "-8,18" << none << "" << true << true;
    // Exactly -1, so it is not cut toward zero to "-0".
    QTest::newRow("7,2 - 8,2 at no decimal is -1, not -0") << 2 << "7,2" << "8,2" << "-1" << 0 << "-1" << none
                                                           << "" << true << true;
    // Exactly 1; the double could fall just below it and be cut to 0.
    QTest::newRow("8,2 - 7,2 at no decimal is 1, not 0") << 2 << "8,2" << "7,2" << "1" << 0 << "1" << none << ""
                                                         << true << true;
    // -0,1 cut to no decimal leaves only zeros, shown as "0" without a sign.
    QTest::newRow("a cut to nothing but zeros has no sign") << 2 << "7,2" << "7,3" << "0" << 0 << "0" << none << ""
                                                            << true << true;
    // 11 * 11 = 121 units of 10^-2, so the result is "1,21".
    QTest::newRow("1,1 * 1,1 is 1,21") << 3 << "1,1" << "1,1" << "1,21" << 7 << "1,21" << none << "" << true
                                       << true;
    // 0,3 / 0,1 is exactly 3 and is shown without decimals.
    QTest::newRow("0,3 / 0,1 is 3 and leaves no remainder") << 4 << "0,3" << "0,1" << "3" << 7 << "3" << qint64(0)
                                                            << "" << true << true;
    QTest::newRow("1 / 3 with no exact decimal is cut as before") << 4 << "1" << "3" << "0,3333333" << 7
                                                                  << "0,3333333" << qint64(0) << "" << true << true;
    // An inexact quotient keeps every decimal asked for, trailing zero included (52 / 23 =
    // 2,2608...), so "2,26" is wrong.
    QTest::newRow("52 / 23 at 3 decimals stays 2,260") << 4 << "52" << "23" << "2,26" << 3 << "2,260" << qint64(0)
                                                       << "" << true << false;
    // A whole exponent gives the exact power: 1,1^2 = 1,21.
    QTest::newRow("1,1 ^ 2 is 1,21") << 7 << "1,1" << "2" << "1,21" << 7 << "1,21" << none << "" << true << true;
    // A negative whole exponent is also exact: 0,5^-2 = 1 / 0,25 = 4.
    QTest::newRow("0,5 ^ -2 is 4") << 7 << "0,5" << "-2" << "4" << 7 << "4" << none << "" << true << true;
    // 2^0,5 has no exact decimal, so the double's 1,41421356... is cut to 7 decimals.
    QTest::newRow("a fractional power stays the double's") << 7 << "2" << "0,5" << "1,4142135" << 7 << "1,4142135"
                                                           << none << "" << true << true;
    QTest::newRow("empty operand") << 1 << "" << "3" << "3" << 7 << "" << none << R1 << false << false;
    // Op 0 means no operation was chosen, which is refused before the operands are looked at.
    QTest::newRow("no operation") << 0 << "1" << "3" << "4" << 7 << "" << none
                                  << "Faites d'abord un choix d'opération avant de cliquer sur Calculer!" << false
                                  << false;
    QTest::newRow("empty answer") << 1 << "1" << "3" << "" << 7 << "" << none
                                  << "Entrez d'abord votre réponse avant de cliquer sur Calculer!" << false << false;
    // The "not numbers" refusal has its own wording for each of addition, subtraction and power,
    // so each must be checked.
    QTest::newRow("addition of a word") << 1 << "a" << "3" << "3" << 7 << "" << none
                                        << "Le premier nombre et le deuxième nombre doivent être des nombres." << false << false;
    QTest::newRow("subtraction of a word") << 2 << "1" << "b" << "3" << 7 << "" << none
                                           << "La première variable et la deuxième variable sont supposées être des nombres." << false
                                           << false;
    QTest::newRow("power of a word") << 7 << "1" << "b" << "3" << 7 << "" << none
                                     << "Le premier nombre et le deuxième nombre sont supposés être des nombres." << false << false;
}

// Feeds each row to CheckOperation and compares every field it sets; counted() is compared as a
// method result, not a field.
void tst_OperationCheck::operations()
{
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, answer);
    QFETCH(int, decimals);
    QFETCH(QString, result);
    QFETCH(qint64, remainder);
    QFETCH(QString, message);
    QFETCH(bool, counted);
    QFETCH(bool, right);

    const OperationCheck c = CheckOperation(op, a, b, answer, decimals);
    QCOMPARE(c.result, result);
    // The remainder is optional; an absent one reads as -999 so it can be compared with the
    // column.
    QCOMPARE(c.remainder.value_or(-999), remainder);
    QCOMPARE(c.message, message);
    QCOMPARE(c.counted(), counted);
    QCOMPARE(c.right, right);
}

void tst_OperationCheck::exactSweeps_data()
{
    // Operands of ka and kb decimals; the first runs from first1 to last1 by
    // step1 units of 10^-ka, the second likewise.
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("ka");
    QTest::addColumn<int>("first1");
    QTest::addColumn<int>("last1");
    QTest::addColumn<int>("step1");
    QTest::addColumn<int>("kb");
    QTest::addColumn<int>("first2");
    QTest::addColumn<int>("last2");
    QTest::addColumn<int>("step2");
    QTest::addColumn<int>("decimals");
    // 100 values for each operand, 0,0 to 9,9, give 10000 subtractions.
    QTest::newRow("every one-decimal subtraction 0,0 to 9,9 at 7 decimals")
        << int(Subtraction) << 1 << 0 << 99 << 1 << 1 << 0 << 99 << 1 << 7;
    QTest::newRow("every one-decimal subtraction 0,0 to 9,9 at 1 decimal")
        << int(Subtraction) << 1 << 0 << 99 << 1 << 1 << 0 << 99 << 1 << 1;
    QTest::newRow("every one-decimal subtraction 0,0 to 9,9 at no decimal")
        << int(Subtraction) << 1 << 0 << 99 << 1 << 1 << 0 << 99 << 1 << 0;
    // Steps of 37 and 41 keep the run short: 271 * 244 = 66124 pairs.
    QTest::newRow("money subtractions 0,01 to 99,99 at 2 decimals")
        << int(Subtraction) << 2 << 1 << 9999 << 37 << 2 << 1 << 9999 << 41 << 2;
    // Hundredths less tenths: the tenths are scaled by 10 before the subtraction.
    QTest::newRow("money less tenths at 7 decimals")
        << int(Subtraction) << 2 << 1 << 9999 << 53 << 1 << 0 << 999 << 7 << 7;
    QTest::newRow("money additions 0,01 to 99,99 at 2 decimals")
        << int(Addition) << 2 << 1 << 9999 << 37 << 2 << 1 << 9999 << 41 << 2;
    // Hundredths times tenths have exactly 3 decimals, so at 3 decimals nothing is cut.
    QTest::newRow("money times tenths at 3 decimals")
        << int(Multiplication) << 2 << 1 << 9999 << 53 << 1 << 0 << 99 << 1 << 3;
}

// Every calculation of a sweep shows the cut of its exact value and marks
// that text right; the expected text is made here from whole numbers of units.
void tst_OperationCheck::exactSweeps()
{
    QFETCH(int, op);
    QFETCH(int, ka);
    QFETCH(int, first1);
    QFETCH(int, last1);
    QFETCH(int, step1);
    QFETCH(int, kb);
    QFETCH(int, first2);
    QFETCH(int, last2);
    QFETCH(int, step2);
    QFETCH(int, decimals);
    // Counts the failures and keeps the first five as readable samples, so one assertion reports
    // the whole sweep.
    int wrong = 0;
    int done = 0;
    QStringList firstWrong;
    // The loops run in qint64 so products and scaled operands are computed in 64 bits.
    for (qint64 i = first1; i <= last1; i += step1) {
        for (qint64 j = first2; j <= last2; j += step2) {
            qint64 units = 0;
            int k = 0;
            // Decimals add under multiplication: 1,23 * 0,4 is 123 * 4 = 492 units of 10^-3, that
            // is 0,492.
            if (op == Multiplication) {
                units = i * j;
                k = ka + kb;
            } else {
                // Both operands are brought to the larger count of decimals: 12,34 - 5,6 gives k =
                // 2, 1234 - 560 = 674, that is 6,74.
                k = std::max(ka, kb);
                const qint64 x = i * qint64(std::pow(10, k - ka));
                const qint64 y = j * qint64(std::pow(10, k - kb));
                units = op == Addition ? x + y : x - y;
            }
            const QString a = operandText(i, ka);
            const QString b = operandText(j, kb);
            // The expected text is also given as the answer, so one call checks both the shown
            // result and its marking.
            const QString expected = cutUnits(units, k, decimals);
            const OperationCheck c = CheckOperation(op, a, b, expected, decimals);
            ++done;
            if (c.result != expected || !c.right) {
                // Only the first five failures are described; the rest are just counted.
                if (++wrong <= 5)
                    firstWrong << a + OperationSign(op) + b + QStringLiteral(" shows ") + c.result
                                      + QStringLiteral(", not ") + expected;
            }
        }
    }
    // A single check after the sweep gives the failure count, the total and the samples.
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 of %2 wrong, first: ").arg(wrong).arg(done)
                                    + firstWrong.join(QStringLiteral("; "))));
}

// Checks the numbersAsStrings, unavailable and clearsResult flags apart from the table.
void tst_OperationCheck::numbersAsStrings()
{
    // Concatenating two numbers raises numbersAsStrings yet still computes, counts and quotes the
    // result.
    const OperationCheck numbers = CheckOperation(Concatenation, "12", "34", "1234", 7);
    QVERIFY(numbers.numbersAsStrings);
    QVERIFY(numbers.counted());
    QCOMPARE(numbers.result, QStringLiteral("\"1234\""));
    // One operand that is not a number leaves the flag down.
    QVERIFY(!CheckOperation(Concatenation, "12", "x4", "12x4", 7).numbersAsStrings);
    // Refusals R4 to R6 leave a calculation available; R7 to R9 and failures don't.
    QVERIFY(!CheckOperation(Addition, "a", "1", "1", 7).unavailable);
    // Modulo by zero marks the calculation unavailable and clears the result, while the word
    // refusal after it does neither.
    QVERIFY(CheckOperation(Modulo, "1", "0", "1", 7).unavailable);
    QVERIFY(CheckOperation(Modulo, "1", "0", "1", 7).clearsResult);
    QVERIFY(!CheckOperation(Addition, "a", "1", "1", 7).clearsResult);
}

void tst_OperationCheck::logLines_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("expected");

    // The verdict follows 29 blanks after a tab.
    const QString ok = QString(29, ' ') + "Correcte";
    const QString ko = QString(29, ' ') + "Fausse";
    // "(4)" is the operation's number, the 4 that logLines passes to OperationLogEntry.
    const QString head = QStringLiteral("  Opération:     (4)   ") + TAB;
    const QString label = QStringLiteral("  Votre réponse:      ") + TAB;
    // Each entry is two CRLF-ended lines: the operation with its result, then the answer with its
    // verdict.
    QTest::newRow("addition") << 1 << "12" << "7" << "19" << "19" << true
                              << head + "12 + 7 = 19" + CRLF + label + "19" + TAB + ok + CRLF;
    // The log keeps the operand as typed, blanks included, though the calculation ignores them.
    QTest::newRow("subtraction keeps operand blanks") << 2 << "1 2" << "3" << "9" << "8" << false
                                                      << head + "1 2 - 3 = 9" + CRLF + label + "8" + TAB + ko + CRLF;
    QTest::newRow("multiplication") << 3 << "2" << "3" << "6" << "6" << true
                                    << head + "2 * 3 = 6" + CRLF + label + "6" + TAB + ok + CRLF;
    QTest::newRow("division") << 4 << "10" << "3" << "3,3333333" << "3,3" << false
                              << head + "10 / 3 = 3,3333333" + CRLF + label + "3,3" + TAB + ko + CRLF;
    // The integer division sign is a backslash, written "\\" in the literal.
    QTest::newRow("integer division") << 5 << "-7" << "2" << "-3" << "-3" << true
                                      << head + "-7 \\ 2 = -3" + CRLF + label + "-3" + TAB + ok + CRLF;
    // Only the modulo entry has eight blanks after "Votre réponse:" instead of six.
    QTest::newRow("modulo has eight blanks") << 6 << "-7" << "2" << "-1" << "-1" << true
                                             << head + "-7 mod 2 = -1" + CRLF + "  Votre réponse:        " + TAB
                                                    + "-1" + TAB + ok + CRLF;
    QTest::newRow("power") << 7 << "2" << "10" << "1024" << "1024" << true
                           << head + "2 ^ 10 = 1024" + CRLF + label + "1024" + TAB + ok + CRLF;
    // Concatenation operands are quoted with their blanks; result and answer appear quoted too.
    QTest::newRow("concatenation quotes everything") << 8 << "le " << "chat" << "\"le chat\"" << "le chat" << true
                                                     << head + "\"le \" & \"chat\" = \"le chat\"" + CRLF + label
                                                            + "\"le chat\"" + TAB + ok + CRLF;
}

void tst_OperationCheck::logLines()
{
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, result);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    QFETCH(QString, expected);
    // The entry and the expected text are compared as UTF-8 byte arrays.
    QCOMPARE(OperationLogEntry(op, a, b, result, answer, 4, right).toUtf8(), expected.toUtf8());
}

void tst_OperationCheck::score_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("expected");
    // Rounding is to the nearest percent with halves going down: 2/3 = 66,67 % gives 67 %.
    QTest::newRow("two of three rounds up") << 2 << 3 << "67%";
    QTest::newRow("one of three rounds down") << 1 << 3 << "33%";
    // 1/8 = 12,5 % is an exact half and goes down to 12 %.
    QTest::newRow("a half goes down") << 1 << 8 << "12%";
    QTest::newRow("all") << 5 << 5 << "100%";
    QTest::newRow("none") << 0 << 4 << "0%";
    // 11/40 = 27,5 % goes down to 27 %.
    QTest::newRow("11 of 40 is an exact half and goes down") << 11 << 40 << "27%";
    // 7/200 = 3,5 % goes down to 3 %.
    QTest::newRow("7 of 200 is an exact half and goes down") << 7 << 200 << "3%";
    // 109/200 = 54,5 % goes down to 54 %.
    QTest::newRow("109 of 200 is an exact half and goes down") << 109 << 200 << "54%";
    // 1/7 = 14,29 % gives 14 %, and 2/7 = 28,57 % gives 29 %.
    QTest::newRow("1 of 7 goes down") << 1 << 7 << "14%";
    QTest::newRow("2 of 7 goes up") << 2 << 7 << "29%";
}

void tst_OperationCheck::score()
{
    QFETCH(int, right);
    QFETCH(int, done);
    QFETCH(QString, expected);
    // ScoreText takes right before done, while SessionSummary takes done before right.
    QCOMPARE(ScoreText(right, done), expected);
    // The session report gives the same note.
    QVERIFY(SessionSummary(done, right, QVector<bool>(done + 1, true))
                .contains(QStringLiteral("  Votre note actuelle est: \t") + expected + QStringLiteral(".\r\n")));
}

void tst_OperationCheck::sessionSummary_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("wrong"); // the wrong operations, "2 5"
    QTest::addColumn<QString>("expected");

    // The summary opens with two blank lines before the count of operations done.
    const QString start = CRLF + CRLF + "  Vous avez effectué: " + TAB;
    const QString heading = QStringLiteral("  Vous vous êtes trompé dans l'(les) opération(s) suivante(s):") + CRLF;
    // With no calculation there is no note line and no list of wrong operations, only two closing
    // CRLFs after the counts.
    QTest::newRow("no calculation") << 0 << 0 << ""
                                    << start + "0  opération(s)." + CRLF + "  Vous avez réussi: " + TAB
                                           + "0  opération(s)." + CRLF + CRLF + CRLF;
    // A wrong operation that is not the last one done is followed by ", ".
    QTest::newRow("second of three wrong") << 3 << 2 << "2"
                                           << start + "3  opération(s)." + CRLF + "  Vous avez réussi: " + TAB
                                                  + "2  opération(s)." + CRLF + "  Votre note actuelle est: " + TAB
                                                  + "67%." + CRLF + heading + "  (2), " + CRLF + CRLF;
    // The comma is dropped only when the wrong operation is the last one done.
    QTest::newRow("last wrong has no comma") << 3 << 2 << "3"
                                             << start + "3  opération(s)." + CRLF + "  Vous avez réussi: " + TAB
                                                    + "2  opération(s)." + CRLF + "  Votre note actuelle est: "
                                                    + TAB + "67%." + CRLF + heading + "  (3)" + CRLF + CRLF;
    // Builds the list "  (1), " through "  (12)", with a CRLF after the tenth entry.
    QString twelve;
    for (int i = 1; i <= 12; ++i)
        twelve += "  (" + QString::number(i) + (i == 12 ? ")" : "), ") + (i == 10 ? CRLF : "");
    QTest::newRow("a line break after the tenth") << 12 << 0 << "1 2 3 4 5 6 7 8 9 10 11 12"
                                                  << start + "12  opération(s)." + CRLF + "  Vous avez réussi: " + TAB
                                                         + "0  opération(s)." + CRLF + "  Votre note actuelle est: "
                                                         + TAB + "0%." + CRLF + heading + twelve + CRLF + CRLF;
}

void tst_OperationCheck::sessionSummary()
{
    QFETCH(int, done);
    QFETCH(int, right);
    QFETCH(QString, wrong);
    QFETCH(QString, expected);
    // One flag per operation, indexed from 1, so index 0 is unused; each number in "wrong" sets
    // its flag false, e.g. "2 5" clears flags 2 and 5.
    QVector<bool> results(done + 1, true);
    for (const QString& i : wrong.split(' ', Qt::SkipEmptyParts))
        results[i.toInt()] = false;
    QCOMPARE(SessionSummary(done, right, results).toUtf8(), expected.toUtf8());
}

void tst_OperationCheck::workSessionHeader()
{
    // Kind 1 adds the "Travail: Quiz" line; the fields are name, first name, school, class and
    // teacher.
    const QString header = WorkSessionHeader(1, QDate(2026, 3, 5), {" Dupont ", "Léa", "", "CM2", "M. Martin"});
    // The name's outer blanks are kept, an empty school still gets its label, and the date has a
    // two-digit day and the French month name.
    QCOMPARE(header.toUtf8(), QStringLiteral("  Travail: Quiz\r\n  Date:  05 mars, 2026\r\n\r\n  Nom:   Dupont \r\n"
                                             "  Prénom:  Léa\r\n  École:  \r\n  Classe:  CM2\r\n"
                                             "  Professeur:  M. Martin\r\n\r\n")
                                  .toUtf8());
    // Kind -1 leaves out the "Travail" line.
    QVERIFY(!WorkSessionHeader(-1, QDate(2026, 3, 5), {}).contains("Travail"));
}

CALVORIN_LOGIC_TEST_MAIN(tst_OperationCheck)
#include "tst_operation_check.moc"
