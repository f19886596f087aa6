// Every demonstration of small exhaustive ranges run to its end and compared
// with exact arithmetic: the conclusion, the result in the figure, the number
// of presses and an explanation written by each press.
#include "support/logic_harness.h"
#include "demonstrator_sweep.h"

using namespace calvorin::demonstrator;
namespace sweep = calvorin::test::sweep;

class tst_DemonstratorSweep : public QObject {
    Q_OBJECT
private slots:
    void operations_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("firsts");
        QTest::addColumn<QStringList>("seconds");
        QTest::addColumn<int>("accepted"); // pairs the checks accept
        // every text of one or two characters a pupil may type, and every d,d
        QStringList texts = sweep::textsOver(QStringLiteral("0123456789,.-"), 1, 2);
        for (int whole = 0; whole <= 9; ++whole)
            for (int tenth = 0; tenth <= 9; ++tenth)
                texts << QStringLiteral("%1,%2").arg(whole).arg(tenth);
        QTest::newRow("addition") << int(Operation::Addition) << texts << texts << 210 * 210;
        QTest::newRow("subtraction") << int(Operation::Subtraction) << texts << texts << 210 * 210;
        const QStringList upTo99 = sweep::numbers(0, 99);
        QTest::newRow("multiplication up to 2 x 2 digits") << int(Operation::Multiplication) << upTo99 << upTo99
                                                           << 100 * 100;
        QTest::newRow("multiplication by 900 to 999") << int(Operation::Multiplication) << sweep::numbers(100, 999)
                                                      << sweep::numbers(900, 999) << 900 * 100;
        const QStringList dividends = sweep::numbers(0, 999);
        const QStringList divisors = sweep::numbers(0, 20);
        QTest::newRow("decimal division") << int(Operation::DecimalDivision) << dividends << divisors << 19790;
        QTest::newRow("integer division") << int(Operation::IntegerDivision) << dividends << divisors << 19790;
        QTest::newRow("modulo") << int(Operation::Modulo) << dividends << divisors << 19790;
        QStringList bases = sweep::numbers(1, 99);
        for (int digit = 1; digit <= 9; ++digit)
            bases << QStringLiteral("0%1").arg(digit);
        QTest::newRow("power") << int(Operation::Power) << bases << sweep::numbers(2, 6) << 108 * 5;
    }
    void operations()
    {
        QFETCH(int, operation);
        QFETCH(QStringList, firsts);
        QFETCH(QStringList, seconds);
        QFETCH(int, accepted);
        sweep::Tally tally;
        sweep::pairs(tally, Operation(operation), firsts, seconds);
        QVERIFY2(tally.mismatchCount == 0, qPrintable(tally.mismatches.join(QLatin1Char('\n'))));
        QCOMPARE(tally.pairs, qint64(accepted));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorSweep)
#include "tst_demonstrator_sweep.moc"
