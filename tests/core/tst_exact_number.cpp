// Numbers typed with decimals keep their exact value through the four
// operations and whole powers; values with no exact decimal keep the
// fifteen digits of their double. Expected texts are the true decimal
// values, worked out by hand or from whole numbers of tenths and cents.
#include "support/logic_harness.h"
#include "core/exact_number.h"
#include "core/shared_procedures.h"
#include "core/vb.h"

#include <cmath>

using vb::Number;

namespace {

// Parses a test operand and stops the whole run with qFatal when the text is refused. A mistyped
// data row therefore fails loudly instead of comparing against the default-constructed Number.
Number num(const QString& text)
{
    Number x;
    if (!Number::fromText(text, x))
        qFatal("not a number: %s", qPrintable(text));
    return x;
}

// The text of a whole number of hundredths (or tenths), written from
// integers alone: the oracle of the sweeps.
QString fixedText(qint64 units, int decimals)
{
    // Builds the expected text from integers only, so the oracle never goes through a double. For
    // example, units -76 at 2 decimals gives a = 76 and scale 100, whole part "0" and fraction
    // "76", so the result is "-0,76". Units 10 at 1 decimal gives "1", because the fraction "0" is
    // chopped to nothing.
    const bool negative = units < 0;
    const qint64 a = negative ? -units : units;
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString out = QString::number(a / scale);
    // The remainder is left-padded to `decimals` digits. Without the padding, 5 hundredths would
    // read as ",5" rather than ",05".
    QString fraction = QStringLiteral("%1").arg(a % scale, decimals, 10, QLatin1Char('0'));
    // Trailing zeros are dropped because the rows expect Number::text to write none, as in "-0,76"
    // and "-1".
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        out += QLatin1Char(',') + fraction;
    if (negative && a != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

// Each slot paired with a `_data` slot runs once per row added there. QFETCH and QTEST read that
// row's columns.
class tst_ExactNumber : public QObject {
    Q_OBJECT
private slots:
    void operations_data();
    void operations();
    void oneDecimalDifferencesAreExact();
    void centsDifferencesAreExact();
    void noExactDecimalKeepsFifteenDigits_data();
    void noExactDecimalKeepsFifteenDigits();
    void comparisonsAreExact();
    void textsApart_data();
    void textsApart();
    void wholeParts_data();
    void wholeParts();
    void boundsGoBackToTheDouble_data();
    void boundsGoBackToTheDouble();
    void readingRefusesWhatTheDoubleRefused_data();
    void readingRefusesWhatTheDoubleRefused();
    void cutOfZeroHasNoSign_data();
    void cutOfZeroHasNoSign();
};

void tst_ExactNumber::operations_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    // `exact` is what isExact() must report. Here only 2 ^ 0,5 has no exact decimal value.
    QTest::addColumn<bool>("exact");
    QTest::newRow("10 - 9,9 is a tenth") << "10" << "-" << "9,9" << "0,1" << true;
    QTest::newRow("4,1 - 3,2") << "4,1" << "-" << "3,2" << "0,9" << true;
    QTest::newRow("100 - 99,99 is a hundredth") << "100" << "-" << "99,99" << "0,01" << true;
    QTest::newRow("27,49 - 28,25 has no trailing zeros") << "27,49" << "-" << "28,25" << "-0,76" << true;
    QTest::newRow("60,39 - 68,57 keeps its cent") << "60,39" << "-" << "68,57" << "-8,18" << true;
    QTest::newRow("0,1 + 0,2") << "0,1" << "+" << "0,2" << "0,3" << true;
    QTest::newRow("7,2 - 8,2 is minus one") << "7,2" << "-" << "8,2" << "-1" << true;
    QTest::newRow("1,1 * 1,1") << "1,1" << "*" << "1,1" << "1,21" << true;
    QTest::newRow("0,3 / 0,1") << "0,3" << "/" << "0,1" << "3" << true;
    QTest::newRow("1 / 8 has its decimals") << "1" << "/" << "8" << "0,125" << true;
    QTest::newRow("sixteen digits are cut, not rounded")
        << "1234,5678" << "*" << "8765,4321" << "10821520,2237463" << true;
    QTest::newRow("a large product is in the E form")
        << "123456789012" << "*" << "123456789" << "1,5241578751672E+19" << true;
    QTest::newRow("a large power's E form is rounded as every value's")
        << "2" << "^" << "100" << "1,26765060022823E+30" << true;
    QTest::newRow("a small product's E form is rounded")
        << "0,00001234567890123456" << "*" << "1" << "1,23456789012346E-05" << true;
    // 1000000000000005 × 10 = 10000000000000050. At fifteen significant digits the dropped part is
    // exactly a half and the kept last digit 0 is even, so the result stays at 1E+16.
    QTest::newRow("an E form rounds a half to even")
        << "1000000000000005" << "*" << "10" << "1E+16" << true;
    // 99999999999999990 has sixteen nines. Rounding at fifteen carries through all of them, giving
    // 1E+17.
    QTest::newRow("an E form rounds nines up into the next power")
        << "9999999999999999" << "*" << "10" << "1E+17" << true;
    // 1,00001 − 1,000009 = 0,000001. A value this small is written in the E form.
    QTest::newRow("a small difference is in the E form")
        << "1,00001" << "-" << "1,000009" << "1E-06" << true;
    QTest::newRow("1,1 ^ 2") << "1,1" << "^" << "2" << "1,21" << true;
    QTest::newRow("2 ^ -2") << "2" << "^" << "-2" << "0,25" << true;
    QTest::newRow("0,5 ^ 3") << "0,5" << "^" << "3" << "0,125" << true;
    QTest::newRow("-1,5 ^ 3") << "-1,5" << "^" << "3" << "-3,375" << true;
    QTest::newRow("2 ^ 0,5 has no exact value") << "2" << "^" << "0,5" << "1,4142135623731" << false;
    QTest::newRow("an exponent typed with decimals") << "2,5E-3" << "*" << "4" << "0,01" << true;
}

void tst_ExactNumber::operations()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    QFETCH(bool, exact);
    const Number x = num(a), y = num(b);
    Number r;
    // Any op other than + - * / is taken as a power through Number::power.
    if (op == QLatin1String("+"))
        r = x + y;
    else if (op == QLatin1String("-"))
        r = x - y;
    else if (op == QLatin1String("*"))
        r = x * y;
    else if (op == QLatin1String("/"))
        r = x / y;
    else
        r = Number::power(x, y);
    // The text and the exactness are checked separately, so a correct text produced by a non-exact
    // value still fails.
    QCOMPARE(r.text(), expected);
    QCOMPARE(r.isExact(), exact);
}

// Every difference of one-decimal operands 0,0 to 9,9, in tenths.
void tst_ExactNumber::oneDecimalDifferencesAreExact()
{
    // Covers all 100 × 100 pairs of tenths 0,0 to 9,9 and counts every mismatch.
    int wrong = 0;
    for (int a = 0; a < 100; ++a) {
        for (int b = 0; b < 100; ++b) {
            const Number r = num(fixedText(a, 1)) - num(fixedText(b, 1));
            const QString expected = fixedText(a - b, 1);
            // `++wrong < 5` only runs when the text differs. Each mismatch is counted, but only
            // the first four are printed. A pair wrong in both checks counts twice.
            if (r.text() != expected && ++wrong < 5)
                qWarning("%d/10 - %d/10 gave %s", a, b, qPrintable(r.text()));
            // Cut to one decimal, as the calculator shows it.
            if (TruncateDecimals(r.text(), 1) != expected)
                ++wrong;
        }
    }
    QCOMPARE(wrong, 0);
}

// Money: every difference of amounts 0,01 to 99,99 in steps of 0,37 € and
// 0,53 €, cut to cents.
void tst_ExactNumber::centsDifferencesAreExact()
{
    int wrong = 0;
    // a takes 271 values (1, 38, … 9991) and b takes 189 values (1, 54, … 9965), which gives 51
    // 219 differences in cents.
    for (int a = 1; a < 10000; a += 37) {
        for (int b = 1; b < 10000; b += 53) {
            const Number r = num(fixedText(a, 2)) - num(fixedText(b, 2));
            // Only the text cut to cents is compared, so digits past the cents cannot fail this
            // check.
            if (TruncateDecimals(r.text(), 2) != fixedText(a - b, 2) && ++wrong < 5)
                qWarning("%d/100 - %d/100 gave %s", a, b, qPrintable(r.text()));
        }
    }
    QCOMPARE(wrong, 0);
}

void tst_ExactNumber::noExactDecimalKeepsFifteenDigits_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // `decimals` is how far TruncateDecimals cuts the quotient's text. At 20 decimals the whole
    // text is shown.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 / 3") << "1" << "3" << 7 << "0,3333333";
    QTest::newRow("2 / 3 rounds its fifteenth digit") << "2" << "3" << 20 << "0,666666666666667";
    QTest::newRow("52 / 23 at three decimals") << "52" << "23" << 3 << "2,260";
    QTest::newRow("10 / 3 - 3,3 is a thirtieth") << "1" << "30" << 20 << "0,0333333333333333";
    // The quotient is just under 1 and its first fifteen digits are all nines. Rounding them
    // carries into "1".
    QTest::newRow("a value just under a power of ten") << "99999999999999999" << "100000000000000001" << 20
                                                       << "1";
}

void tst_ExactNumber::noExactDecimalKeepsFifteenDigits()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    // The cut keeps zeros up to the count asked for: 52/23 = 2,2608… shows as "2,260".
    QCOMPARE(TruncateDecimals((num(a) / num(b)).text(), decimals), expected);
}

void tst_ExactNumber::comparisonsAreExact()
{
    // 0,1 + 0,2 equals 0,3 exactly here, where binary doubles would differ.
    QVERIFY(num(QStringLiteral("0,1")) + num(QStringLiteral("0,2")) == num(QStringLiteral("0,3")));
    QVERIFY(num(QStringLiteral("10")) - num(QStringLiteral("9,9")) - num(QStringLiteral("0,1")) == Number());
    QVERIFY((num(QStringLiteral("10")) - num(QStringLiteral("9,9")) - num(QStringLiteral("0,1"))).isZero());
    // `<` binds tighter than `==`, so this asserts that 0,3 < 0,1 + 0,2 is false.
    QVERIFY(num(QStringLiteral("0,3")) < num(QStringLiteral("0,1")) + num(QStringLiteral("0,2")) == false);
    // One third multiplied by three is written back as "1".
    QCOMPARE((num(QStringLiteral("1")) / num(QStringLiteral("3")) * num(QStringLiteral("3"))).text(),
             QStringLiteral("1"));
}

// Two different values shown side by side stand apart and in their order.
// "x/y" is the quotient of the two; the expected texts are cut from the
// fractions' own digits.
void tst_ExactNumber::textsApart_data()
{
    // A "x/y" operand is read as the quotient of its two halves by the lambda in textsApart.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("shownA");
    QTest::addColumn<QString>("shownB");
    QTest::newRow("alike to fifteen digits, apart at the sixteenth")
        << "0,1234567890123456789" << "0,123456789012345" << "0,1234567890123456" << "0,123456789012345";
    QTest::newRow("a third runs on past its fifteen digits")
        << "1/3" << "0,333333333333333" << "0,3333333333333333" << "0,333333333333333";
    QTest::newRow("two thirds is cut, not rounded up past the larger value")
        << "2/3" << "0,6666666666666667" << "0,6666666666666666" << "0,6666666666666667";
    QTest::newRow("minus two thirds likewise")
        << "-2/3" << "-0,6666666666666667" << "-0,6666666666666666" << "-0,6666666666666667";
    QTest::newRow("zeros inside the digits are kept, the last ones dropped")
        << "0,1234567890123450001" << "0,123456789012345" << "0,1234567890123450001" << "0,123456789012345";
    // The second value is (10^60 + 1) / (7 × 10^60), which is 1/7 plus 1/(7E+60). The two values
    // therefore agree up to the sixtieth digit, and each shown text needs sixty-one digits.
    QTest::newRow("apart at the sixty-first digit")
        << "1/7" << "1000000000000000000000000000000000000000000000000000000000001/7E+60"
        << "0,1428571428571428571428571428571428571428571428571428571428571"
        << "0,1428571428571428571428571428571428571428571428571428571428572";
    QTest::newRow("a large value in the E form, cut")
        << "100000000000000000001" << "100000000000000000000" << "1,00000000000000000001E+20" << "1E+20";
    QTest::newRow("values of two sizes keep fifteen digits")
        << "9,9999999999999999" << "10" << "9,99999999999999" << "10";
    QTest::newRow("values of two signs keep fifteen digits")
        << "-0,0000000000000000001" << "0,0000000000000000001" << "-1E-19" << "1E-19";
    QTest::newRow("zero and a small value") << "0" << "0,0000000000000000001" << "0" << "1E-19";
}

void tst_ExactNumber::textsApart()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // The text is split on '/'. Exactly two parts give a quotient; anything else is read whole by
    // num.
    auto value = [](const QString& text) {
        const QStringList parts = text.split(QLatin1Char('/'));
        return parts.size() == 2 ? num(parts.at(0)) / num(parts.at(1)) : num(text);
    };
    const Number x = value(a), y = value(b);
    // The rows rely on exact values. The quotients here, thirds and sevenths included, must report
    // isExact.
    QVERIFY(x.isExact() && y.isExact());
    // TextsApart returns the pair of texts as shown side by side, compared against the expected
    // shownA and shownB.
    const auto [shownA, shownB] = vb::TextsApart(x, y);
    QTEST(shownA, "shownA");
    QTEST(shownB, "shownB");
    // Read back, the texts stand in the order of the values.
    QCOMPARE(num(shownA) < num(shownB), x < y);
}

void tst_ExactNumber::wholeParts_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("truncated");
    // floor goes toward minus infinity and truncated goes toward zero: -2,5 gives -3 and -2.
    QTest::newRow("-2,5") << "-2,5" << "-3" << "-2";
    QTest::newRow("2,5") << "2,5" << "2" << "2";
    QTest::newRow("a whole number stays") << "-7" << "-7" << "-7";
    // The nearest double to 2,99999999999999999 is 3.0. The floor of 2 shows that the whole part
    // is taken from the exact value.
    QTest::newRow("just above a whole number the double reaches")
        << "2,99999999999999999" << "2" << "2";
    QTest::newRow("just below minus a whole number") << "-3,00000000000000001" << "-4" << "-3";
    // Past the doubles' whole digits, the result is written in the fifteen-digit E form.
    QTest::newRow("beyond the doubles' whole digits") << "12345678901234567,5" << "1,23456789012346E+16"
                                                      << "1,23456789012346E+16";
}

void tst_ExactNumber::wholeParts()
{
    QFETCH(QString, x);
    QFETCH(QString, floor);
    QFETCH(QString, truncated);
    QCOMPARE(num(x).floor().text(), floor);
    QCOMPARE(num(x).truncated().text(), truncated);
    // Only floor's exactness is checked, not truncated's.
    QVERIFY(num(x).floor().isExact());
}

void tst_ExactNumber::boundsGoBackToTheDouble_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("expected");
    // Results past the doubles' range are expected to stop being exact and to read as the double's
    // infinity or zero.
    QTest::newRow("overflow is the double's infinity") << "1E+300" << "*" << "1E+300"
                                                       << std::numeric_limits<double>::infinity();
    QTest::newRow("underflow is the double's zero") << "1E-300" << "*" << "1E-300" << 0.0;
    QTest::newRow("a huge power is the double's") << "10" << "^" << "400"
                                                  << std::numeric_limits<double>::infinity();
    QTest::newRow("a thousand bits of power") << "3" << "^" << "5000" << std::numeric_limits<double>::infinity();
}

void tst_ExactNumber::boundsGoBackToTheDouble()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(double, expected);
    const Number r = op == QLatin1String("*") ? num(a) * num(b) : Number::power(num(a), num(b));
    QVERIFY(!r.isExact());
    QCOMPARE(r.toDouble(), expected);
}

void tst_ExactNumber::readingRefusesWhatTheDoubleRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("shown");
    // Each text must be accepted or refused alike by Number::fromText and vb::TextToDouble.
    QTest::newRow("blanks around") << " 12,5 " << true << "12,5";
    QTest::newRow("a sign") << "+3" << true << "3";
    QTest::newRow("a point under a comma locale") << "1.5" << false << "";
    QTest::newRow("two separators") << "1,2,3" << false << "";
    QTest::newRow("no digit") << "," << false << "";
    QTest::newRow("past the doubles") << "1E+400" << false << "";
    QTest::newRow("below the doubles") << "1E-400" << false << "";
    QTest::newRow("zero with a huge exponent") << "0E+999999999" << true << "0";
    // Twenty digits are read exactly, yet the text still shows fifteen of them.
    QTest::newRow("many digits are exact") << "0,12345678901234567890" << true << "0,123456789012345";
}

void tst_ExactNumber::readingRefusesWhatTheDoubleRefused()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(QString, shown);
    // Both targets start at 7, so that a refused read can be seen to leave its target untouched.
    Number x = Number::whole(7);
    double d = 7;
    QCOMPARE(Number::fromText(text, x), read);
    QCOMPARE(vb::TextToDouble(text, d), read);
    if (read) {
        QCOMPARE(x.text(), shown);
        // When a read is accepted, the exact number and the double must give the same double.
        QCOMPARE(x.toDouble(), d);
    } else {
        // Only the Number side is checked for keeping 7 after a refusal.
        QCOMPARE(x.text(), QStringLiteral("7"));
    }
}

void tst_ExactNumber::cutOfZeroHasNoSign_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("-0,5 at 0 decimals") << "-0,5" << 0 << "0";
    // A cut that leaves zero drops the minus sign. -0,001 at two decimals is "0,00", while -0,01
    // keeps its sign.
    QTest::newRow("-0,001 at 2 decimals") << "-0,001" << 2 << "0,00";
    QTest::newRow("-0,01 at 2 decimals keeps its sign") << "-0,01" << 2 << "-0,01";
    QTest::newRow("-1,5 at 0 decimals keeps its sign") << "-1,5" << 0 << "-1";
    // An E-form text keeps its exponent and sign, and its mantissa is cut: -1,5E-20 at 0 decimals
    // becomes -1E-20.
    QTest::newRow("an E form keeps its sign") << "-1,5E-20" << 0 << "-1E-20";
}

void tst_ExactNumber::cutOfZeroHasNoSign()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(TruncateDecimals(text, decimals), expected);
}

// The harness macro provides main for this class. The moc include that follows is needed because
// the Q_OBJECT class is declared in this .cpp file.
CALVORIN_LOGIC_TEST_MAIN(tst_ExactNumber)
#include "tst_exact_number.moc"
