// Numbers typed with decimals give their true result on the calculator, key by
// key as the user clicks them: the display, the tape and its text copy after
// "=", chains of operations, the function keys of an exact value, the memory,
// the statistics over the list and the data table's f(x) column. Every
// expected text is the exact fraction's own, worked out beside the test
// (left to right, as the keypad computes), then cut to the decimals set.
#include "support/harness.h"

#include "core/shared_state.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/open_calculator.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The key a token names, found by the name the window gave it: a digit is
// Number(d), "," TheDecimal, an operator's caption its Operator(i), "+/-"
// cmdPlusMoins, "%" Percent, "MS" "MR" "MC" cmdMemory(0..2), and "#name" the
// key of that name (#cmdFonction(4) is "x^2").
QPushButton* decimalsKey(ScientificCalculatorWindow& w, const QString& token)
{
    QString name;
    if (token.startsWith(QLatin1Char('#')))
        name = token.mid(1);
    else if (token.size() == 1 && token.at(0).isDigit())
        name = QStringLiteral("Number(%1)").arg(token);
    else if (token == QLatin1String(","))
        name = QStringLiteral("TheDecimal");
    else if (token == QLatin1String("+/-"))
        name = QStringLiteral("cmdPlusMoins");
    else if (token == QLatin1String("%"))
        name = QStringLiteral("Percent");
    else if (token == QLatin1String("MS") || token == QLatin1String("MR") || token == QLatin1String("MC"))
        name = QStringLiteral("cmdMemory(%1)").arg(QStringList{"MS", "MR", "MC"}.indexOf(token));
    else if (CalculatorEngine::OperatorCaptions().contains(token))
        name = QStringLiteral("Operator(%1)").arg(CalculatorEngine::OperatorCaptions().indexOf(token));
    return name.isEmpty() ? nullptr : w.findChild<QPushButton*>(name);
}

// Clicks the keys of a text of tokens separated by blanks.
bool decimalsPress(ScientificCalculatorWindow& w, const QString& keys)
{
    for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton* b = decimalsKey(w, token);
        if (!b || !b->isEnabled()) {
            qWarning() << "no key" << token;
            return false;
        }
        QTest::mouseClick(b, Qt::LeftButton);
    }
    return true;
}

// The keys that type a number as written: "9,13" is 9 , 1 3; a leading "-"
// is "+/-" after its digits.
QString decimalsKeysOf(const QString& number)
{
    const bool negative = number.startsWith(QLatin1Char('-'));
    QStringList keys;
    for (const QChar c : negative ? number.mid(1) : number)
        keys << QString(c);
    if (negative)
        keys << QStringLiteral("+/-");
    return keys.join(QLatin1Char(' '));
}

QString decimalsLastResultLine(ScientificCalculatorWindow& w)
{
    for (int i = w.lstData->count() - 1; i >= 0; --i)
        if (w.lstData->item(i)->text().startsWith(QLatin1String(" = ")))
            return w.lstData->item(i)->text();
    return QString();
}

QString decimalsLastCopyLine(ScientificCalculatorWindow& w)
{
    const QStringList lines = w.txtDisplay->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.value(lines.size() - 1);
}

// One-decimal text of a number of tenths: 20 is "2,0", 3 is "0,3".
QString decimalsTenths(int tenths)
{
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

// A chain of numbers and the operators between them, as text ("10 - 9,9 +
// 0,2 - 0,3") and as the keys that type it, "=" last.
struct DecimalsChain {
    QStringList numbers;
    QList<QChar> operators;

    QString text() const
    {
        QString out = numbers.value(0);
        for (qsizetype i = 0; i < operators.size(); ++i)
            out += QLatin1Char(' ') + operators.at(i) + QLatin1Char(' ') + numbers.value(i + 1);
        return out;
    }
    QString keys() const
    {
        QString out = decimalsKeysOf(numbers.value(0));
        for (qsizetype i = 0; i < operators.size(); ++i)
            out += QLatin1Char(' ') + operators.at(i) + QLatin1Char(' ') + decimalsKeysOf(numbers.value(i + 1));
        return out + QStringLiteral(" =");
    }
};

// Types each chain, "CA" between them (it empties the tape), and lists the
// chains whose display or tape result is not 0.
QStringList chainsNotShowingZero(ScientificCalculatorWindow& w, const QList<DecimalsChain>& chains)
{
    QStringList wrong;
    for (const DecimalsChain& chain : chains) {
        if (!decimalsPress(w, chain.keys()))
            return {chain.text() + QStringLiteral(": a key is missing")};
        if (w.ReadOut->text() != QLatin1String("0") || decimalsLastResultLine(w) != QLatin1String(" = 0"))
            wrong << chain.text() + QStringLiteral(" = ") + w.ReadOut->text();
        QTest::mouseClick(w.cmdClearAll, Qt::LeftButton);
    }
    return wrong;
}

} // namespace

class tst_CalculatorDecimals : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        SharedState::SeparateurDecimal = QStringLiteral(",");
        SharedState::NbreChiffresApVirg = 7;
        SharedState::Use_Calculator = true;
    }

    void equalsShowsTheTrueResult_data();
    void equalsShowsTheTrueResult();
    void chainsOfOneDecimalThatMakeZeroShowZero();
    void chainsOfFourNumbersThatMakeZeroShowZero();
    void functionKeysOfAnExactValue_data();
    void functionKeysOfAnExactValue();
    void memoryGivesBackTheResultShown_data();
    void memoryGivesBackTheResultShown();
    void statisticsOfValuesWithDecimals_data();
    void statisticsOfValuesWithDecimals();
    void dataTableShowsTheTrueValue_data();
    void dataTableShowsTheTrueValue();
};

// Display, tape result line and text copy line after "=".
void tst_CalculatorDecimals::equalsShowsTheTrueResult_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("copy");
    // exact value, then (in the comments) what the doubles showed
    QTest::newRow("10 - 9,9 is 0,1, not 0,0999999") << 7 << "1 0 - 9 , 9 =" << "0,1" << " 10 - 9,9 = 0,1"; // 1/10
    QTest::newRow("100 - 99,99 is 0,01 without trailing zeros")
        << 7 << "1 0 0 - 9 9 , 9 9 =" << "0,01" << " 100 - 99,99 = 0,01"; // 1/100, not 0,0100000
    QTest::newRow("4,1 - 3,2 is 0,9") << 7 << "4 , 1 - 3 , 2 =" << "0,9" << " 4,1 - 3,2 = 0,9"; // not 0,8999999
    QTest::newRow("4,1 - 3,2 at two decimals is 0,9, not 0,89")
        << 2 << "4 , 1 - 3 , 2 =" << "0,9" << " 4,1 - 3,2 = 0,9";
    QTest::newRow("27,49 - 28,25 is -0,76 without trailing zeros")
        << 7 << "2 7 , 4 9 - 2 8 , 2 5 =" << "-0,76" << " 27,49 - 28,25 = -0,76"; // -19/25, not -0,7600000
    QTest::newRow("60,39 - 68,57 at two decimals is -8,18, not -8,17")
        << 2 << "6 0 , 3 9 - 6 8 , 5 7 =" << "-8,18" << " 60,39 - 68,57 = -8,18"; // -409/50
    QTest::newRow("7,2 - 8,2 at no decimal is -1, not 0") << 0 << "7 , 2 - 8 , 2 =" << "-1" << " 7,2 - 8,2 = -1";
    QTest::newRow("8,2 - 7,2 at no decimal is 1, not 0") << 0 << "8 , 2 - 7 , 2 =" << "1" << " 8,2 - 7,2 = 1";
    QTest::newRow("10 - 9,9 - 0,1 is 0, not -3,6082248E-16")
        << 7 << "1 0 - 9 , 9 - 0 , 1 =" << "0" << " 10 - 9,9 - 0,1 = 0";
    QTest::newRow("0,1 + 0,2 - 0,3 is 0, not 5,5511151E-17")
        << 7 << "0 , 1 + 0 , 2 - 0 , 3 =" << "0" << " 0,1 + 0,2 - 0,3 = 0";
    QTest::newRow("0,7 / 0,1 - 7 is 0, not -8,8817841E-16")
        << 7 << "0 , 7 ÷ 0 , 1 - 7 =" << "0" << " 0,7 ÷ 0,1 - 7 = 0";
    QTest::newRow("0,1 ^ 3 - 0,001 is 0, not 2,1684043E-19")
        << 7 << "0 , 1 ^ 3 - 0 , 0 0 1 =" << "0" << " 0,1 ^ 3 - 0,001 = 0";
    // 1234,5678 x 8765,4321 = 10821520,22374638: cut, its double rounded to 10821520,2237464
    QTest::newRow("a product is cut from its true digits")
        << 14 << "1 2 3 4 , 5 6 7 8 x 8 7 6 5 , 4 3 2 1 =" << "10821520,2237463"
        << " 1234,5678 x 8765,4321 = 10821520,2237463";
    QTest::newRow("0,3 - 0,1 x 10 is 2") << 7 << "0 , 3 - 0 , 1 x 1 0 =" << "2" << " 0,3 - 0,1 x 10 = 2";
    QTest::newRow("1,1 ^ 2 is 1,21") << 7 << "1 , 1 ^ 2 =" << "1,21" << " 1,1 ^ 2 = 1,21";
    QTest::newRow("1 / 3 x 3 is 1") << 7 << "1 ÷ 3 x 3 =" << "1" << " 1 ÷ 3 x 3 = 1";
    // No exact decimal: its fifteen digits cut to the decimals set, as always.
    QTest::newRow("1 / 3 stays 0,3333333") << 7 << "1 ÷ 3 =" << "0,3333333" << " 1 ÷ 3 = 0,3333333";
    QTest::newRow("52 / 23 at three decimals stays 2,260") << 3 << "5 2 ÷ 2 3 =" << "2,260" << " 52 ÷ 23 = 2,260";
    // 1,5 ^ 0,5 = 1,22474487139159 (a root: the double's digits)
    QTest::newRow("a power that is not whole stays the double's")
        << 7 << "1 , 5 ^ 0 , 5 =" << "1,2247448" << " 1,5 ^ 0,5 = 1,2247448";
    // "\" and Mod round their operands to whole numbers first.
    QTest::newRow("7,5 \\ 2 is 4") << 7 << "7 , 5 \\ 2 =" << "4" << " 7,5 \\ 2 = 4";
    QTest::newRow("7,4 Mod 3 is 1") << 7 << "7 , 4 Mod 3 =" << "1" << " 7,4 Mod 3 = 1";
}

void tst_CalculatorDecimals::equalsShowsTheTrueResult()
{
    QFETCH(int, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, copy);
    SharedState::NbreChiffresApVirg = decimals;
    ScientificCalculatorWindow& w = openCalculator();
    QVERIFY(decimalsPress(w, keys));
    QCOMPARE(w.ReadOut->text(), shown);
    QCOMPARE(decimalsLastResultLine(w), QStringLiteral(" = ") + shown);
    QCOMPARE(decimalsLastCopyLine(w), copy);
}

// Every chain a ± b ± c of one-decimal numbers from 0,0 to 2,0 whose true
// result is 0 (694 chains) shows 0 on the display and the tape.
void tst_CalculatorDecimals::chainsOfOneDecimalThatMakeZeroShowZero()
{
    ScientificCalculatorWindow& w = openCalculator();
    QList<DecimalsChain> chains;
    for (int a = 0; a <= 20; ++a)
        for (int b = 0; b <= 20; ++b)
            for (const QChar first : {QLatin1Char('+'), QLatin1Char('-')})
                for (const QChar second : {QLatin1Char('+'), QLatin1Char('-')}) {
                    // In tenths: a ± b ± c = 0 fixes c.
                    const int partial = first == QLatin1Char('+') ? a + b : a - b;
                    const int c = second == QLatin1Char('-') ? partial : -partial;
                    if (c < 0 || c > 20)
                        continue;
                    chains << DecimalsChain{{decimalsTenths(a), decimalsTenths(b), decimalsTenths(c)}, {first, second}};
                }
    QCOMPARE(chains.size(), 694);
    const QStringList wrong = chainsNotShowingZero(w, chains);
    QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + QStringLiteral(" wrong, ")
                                         + wrong.mid(0, 5).join(QStringLiteral("; "))));
}

// Every chain 10 − b ± c ± d whose true result is 0, b a one-decimal number
// from 9,0 to 10,0 and c, d from 0,0 to 1,0 (199 chains), shows 0. From the
// fourth number on, the third operation starts from a result that no double
// holds: carried as doubles, 60 of them end beside 0, "10 − 9,9 + 0,2 − 0,3"
// at 5,5511151E-17 (the count is the fractions' own, worked out beside the test).
void tst_CalculatorDecimals::chainsOfFourNumbersThatMakeZeroShowZero()
{
    ScientificCalculatorWindow& w = openCalculator();
    QList<DecimalsChain> chains;
    const QChar minus = QLatin1Char('-');
    for (int b = 90; b <= 100; ++b)
        for (int c = 0; c <= 10; ++c)
            for (const QChar second : {QChar(u'+'), minus})
                for (const QChar third : {QChar(u'+'), minus}) {
                    // In tenths: 100 - b ± c ± d = 0 fixes d.
                    const int partial = 100 - b + (second == minus ? -c : c);
                    const int d = third == minus ? partial : -partial;
                    if (d < 0 || d > 10)
                        continue;
                    chains << DecimalsChain{{QStringLiteral("10"), decimalsTenths(b), decimalsTenths(c), decimalsTenths(d)},
                                            {minus, second, third}};
                }
    QCOMPARE(chains.size(), 199);
    const QStringList wrong = chainsNotShowingZero(w, chains);
    QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + QStringLiteral(" wrong, ")
                                         + wrong.mid(0, 5).join(QStringLiteral("; "))));
}

void tst_CalculatorDecimals::functionKeysOfAnExactValue_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line");
    QTest::newRow("x^2 of 1,1 is 1,21") << "1,1" << "cmdFonction(4)" << "1,21" << " 1,1^2 = 1,21";
    QTest::newRow("x^3 of 0,1 is 0,001") << "0,1" << "cmdFonction(5)" << "0,001" << " 0,1^3 = 0,001";
    QTest::newRow("1/x of 8 is 0,125") << "8" << "cmdFonction(7)" << "0,125" << " Inverse(8) = 0,125";
    QTest::newRow("10^x of -3 is 0,001") << "-3" << "cmdFonction(3)" << "0,001" << " 10^(-3) = 0,001";
    // 0,00000001^2 = 1E-16, below 9E-15: the function keys show 0.
    QTest::newRow("a square below 9E-15 shows 0") << "0,00000001" << "cmdFonction(4)" << "0"
                                                  << " 0,00000001^2 = 0";
    // 2,50000000000000001 is above the half; its double, 2,5, is not.
    QTest::newRow("[x] of a number just above a half goes up")
        << "2,50000000000000001" << "cmdFonction(16)" << "3"
        << QStringLiteral(" Partie entière(2,50000000000000001) = 3");
    QTest::newRow("the ceiling of a number just above 2 is 3")
        << "2,0000000000000000001" << "cmdFonction(17)" << "3" << " Plafond(2,0000000000000000001) = 3";
    QTest::newRow("the floor of a number just below 3 is 2")
        << "2,9999999999999999999" << "cmdFonction(18)" << "2" << " Plancher(2,9999999999999999999) = 2";
    // No exact value: the double's digits, cut.
    QTest::newRow("the square root of 2 stays the double's")
        << "2" << "cmdFonction(6)" << "1,4142135" << QStringLiteral(" Racine carrée(2) = 1,4142135");
}

void tst_CalculatorDecimals::functionKeysOfAnExactValue()
{
    QFETCH(QString, number);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    QFETCH(QString, line);
    ScientificCalculatorWindow& w = openCalculator();
    QVERIFY(decimalsPress(w, decimalsKeysOf(number) + QStringLiteral(" #") + key));
    QCOMPARE(w.ReadOut->text(), shown);
    QCOMPARE(decimalsLastCopyLine(w), line);
}

// "MS" stores the display's text, "MR" gives it back, and the calculation
// goes on from it.
void tst_CalculatorDecimals::memoryGivesBackTheResultShown_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("recalled");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("shown");
    QTest::newRow("4,35 - 4,25, MS, MR x 10 is 1, not 0,999999")
        << "4 , 3 5 - 4 , 2 5 =" << "0,1" << "x 1 0 =" << "1";
    QTest::newRow("10 - 9,9, MS, MR - 0,1 is 0") << "1 0 - 9 , 9 =" << "0,1" << "- 0 , 1 =" << "0";
    QTest::newRow("0,1 + 0,2, MS, MR - 0,3 is 0") << "0 , 1 + 0 , 2 =" << "0,3" << "- 0 , 3 =" << "0";
    // The memory holds the text shown: 1 / 3 cut to 7 decimals, times 3.
    QTest::newRow("1 / 3, MS, MR x 3 is the shown text's triple")
        << "1 ÷ 3 =" << "0,3333333" << "x 3 =" << "0,9999999";
}

void tst_CalculatorDecimals::memoryGivesBackTheResultShown()
{
    QFETCH(QString, before);
    QFETCH(QString, recalled);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    ScientificCalculatorWindow& w = openCalculator();
    QVERIFY(decimalsPress(w, before + QStringLiteral(" MS 7 MR")));
    QCOMPARE(w.ReadOut->text(), recalled);
    QVERIFY(decimalsPress(w, after));
    QCOMPARE(w.ReadOut->text(), shown);
    QCOMPARE(decimalsLastResultLine(w), QStringLiteral(" = ") + shown);
}

// The variance divides by n - 1; the standard deviation is the square root
// (a double) of the variance shown.
void tst_CalculatorDecimals::statisticsOfValuesWithDecimals_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    const QStringList two{"9,13", "9,11"};
    QTest::newRow("sum of 9,13 and 9,11") << two << "cmdSum" << "18,24";
    QTest::newRow("sum of squares of 9,13 and 9,11") << two << "cmdSumSquare" << "166,349";
    QTest::newRow("sum of cubes of 9,13 and 9,11") << two << "cmdSumCub" << "1517,106528";
    QTest::newRow("mean of 9,13 and 9,11") << two << "cmdAvg" << "9,12";
    // (0,01^2 + 0,01^2) / 1
    QTest::newRow("variance of 9,13 and 9,11 is 0,0002, not 0,000200000000000027") << two << "cmdVar" << "0,0002";
    QTest::newRow("deviation of 9,13 and 9,11 is the root of 0,0002")
        << two << "cmdEcart" << "0,014142135623731"; // not 0,0141421356237319
    const QStringList hundreds{"100,01", "100,02", "100,03"};
    QTest::newRow("variance of 100,01 100,02 100,03 is 0,0001") << hundreds << "cmdVar" << "0,0001";
    QTest::newRow("deviation of 100,01 100,02 100,03 is 0,01") << hundreds << "cmdEcart" << "0,01";
    const QStringList around{"9,99", "10,01"};
    QTest::newRow("variance of 9,99 and 10,01 is 0,0002") << around << "cmdVar" << "0,0002";
    const QStringList close{"1234,56", "1234,57"};
    // 1234,56^3 + 1234,57^3 = 3763326314,927809, cut after fifteen digits
    QTest::newRow("sum of cubes of 1234,56 and 1234,57") << close << "cmdSumCub" << "3763326314,9278";
    QTest::newRow("variance of 1234,56 and 1234,57 is 5E-05") << close << "cmdVar" << "5E-05";
    const QStringList money{"60,39", "68,57", "27,49", "28,25"};
    QTest::newRow("sum of four amounts") << money << "cmdSum" << "184,7";
    QTest::newRow("mean of four amounts") << money << "cmdAvg" << "46,175";
    // 5496,1484 / 12 = 458,0123666..., no decimal form: rounded to fifteen digits
    QTest::newRow("variance of four amounts") << money << "cmdVar" << "458,012366666667";
    QTest::newRow("largest of four amounts") << money << "cmdMax" << "68,57";
    QTest::newRow("smallest of four amounts") << money << "cmdMIN" << "27,49";
    const QStringList thirds{"1", "1", "2"};
    // The mean 4/3 has no decimal form; the variance is taken from 4/3 itself: 1/3.
    QTest::newRow("mean of 1 1 2") << thirds << "cmdAvg" << "1,33333333333333";
    QTest::newRow("variance of 1 1 2 is a third") << thirds << "cmdVar" << "0,333333333333333";
    // Means whose fifteen digits leave out enough to move the variance: the
    // deviations -1/30, -1/30, 2/30 give 1/300, where the mean shown,
    // 1000000,13333333, would give 0,00333333333333335; the deviations -1/3,
    // -1/3, 2/3 give 1/3, where 10000000,3333333 would give 0,333333333333335.
    const QStringList millions{"1000000,1", "1000000,1", "1000000,2"};
    QTest::newRow("mean of 1000000,1 1000000,1 1000000,2") << millions << "cmdAvg" << "1000000,13333333";
    QTest::newRow("variance of 1000000,1 1000000,1 1000000,2 is 1/300, from the mean itself")
        << millions << "cmdVar" << "0,00333333333333333";
    const QStringList tenMillions{"10000000", "10000000", "10000001"};
    QTest::newRow("mean of 10000000 10000000 10000001") << tenMillions << "cmdAvg" << "10000000,3333333";
    QTest::newRow("variance of 10000000 10000000 10000001 is a third, from the mean itself")
        << tenMillions << "cmdVar" << "0,333333333333333";
}

void tst_CalculatorDecimals::statisticsOfValuesWithDecimals()
{
    QFETCH(QStringList, values);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    ScientificCalculatorWindow& w = openCalculator();
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    for (const QString& v : values) {
        QVERIFY(decimalsPress(w, decimalsKeysOf(v)));
        QTest::mouseClick(w.cmdData, Qt::LeftButton);
    }
    QCOMPARE(w.lstData->count(), values.size());
    QVERIFY(decimalsPress(w, QLatin1Char('#') + key));
    QCOMPARE(w.ReadOut->text(), shown);
}

// The f(x) of an x typed in the table.
void tst_CalculatorDecimals::dataTableShowsTheTrueValue_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("fx");
    QTest::newRow("10 - x at 9,9 is 0,1, not 0,0999999999999996") << "10 - x" << "9,9" << "0,1";
    QTest::newRow("100 - x at 99,99 is 0,01") << "100 - x" << "99,99" << "0,01";
    QTest::newRow("x - 0.1 - 0.2 at 0,3 is 0") << "x - 0.1 - 0.2" << "0,3" << "0";
    QTest::newRow("x^2 - 0.01 at 0,1 is 0") << "x^2 - 0.01" << "0,1" << "0";
    // 0,29 x 100 = 29 exactly; its double is 28,999999999999996.
    QTest::newRow("int(x*100) at 0,29 is 29") << "int(x*100)" << "0,29" << "29";
    QTest::newRow("x + 0.2 = 0.3 holds at 0,1") << "x + 0.2 = 0.3" << "0,1" << "-1";
    // Exact values compare exactly, past their fifteen digits and past their
    // doubles: 1234567890123456789/10^19 is not 123456789012345/10^15,
    // 10^14 + 1/100 > 10^14, 1 - 1/10^16 > 999999999999999/10^15, and
    // 10000000000000001/10^17 is not 1/10 (though both have the double 0.1).
    QTest::newRow("x = 0.123456789012345 fails at 0,1234567890123456789")
        << "x = 0.123456789012345" << "0,1234567890123456789" << "0";
    QTest::newRow("x > 100000000000000 holds at 100000000000000,01")
        << "x > 100000000000000" << "100000000000000,01" << "-1";
    QTest::newRow("1 - x > 0.999999999999999 holds at 0,0000000000000001")
        << "1 - x > 0.999999999999999" << "0,0000000000000001" << "-1";
    QTest::newRow("x = 0.1 fails at 0,10000000000000001") << "x = 0.1" << "0,10000000000000001" << "0";
    // 3 x 0,1 - 0,3 is 0: there is no value to show.
    QTest::newRow("1/(3*x - 0.3) has no value at 0,1") << "1/(3*x - 0.3)" << "0,1" << "";
    QTest::newRow("x*3 at 0,1 is 0,3") << "x*3" << "0,1" << "0,3";
    // No exact value: the double's fifteen digits, as always.
    QTest::newRow("x/3 at 1 stays 0,333333333333333") << "x/3" << "1" << "0,333333333333333";
    QTest::newRow("sqr(x) at 2 stays the double's") << "sqr(x)" << "2" << "1,4142135623731";
}

void tst_CalculatorDecimals::dataTableShowsTheTrueValue()
{
    QFETCH(QString, function);
    QFETCH(QString, x);
    QFETCH(QString, fx);
    ScriptedDialogs boxes;
    ScientificCalculatorWindow& w = openCalculator();
    QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
    QCOMPARE(w.txtCellEdit->text(), QStringLiteral("f(x)?"));
    w.txtCellEdit->clear();
    QTest::keyClicks(w.txtCellEdit, function);
    QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
    w.txtCellEdit->selectAll();
    QTest::keyClicks(w.txtCellEdit, x);
    QCOMPARE(w.hFlexGrid->TextMatrix(1, 0), x);
    QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), fx);
}

CALVORIN_TEST_MAIN(tst_CalculatorDecimals)
#include "tst_calculator_decimals.moc"
