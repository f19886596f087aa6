// The demonstrator swept wide: every accepted pair up to 3 × 3 digits for each
// operation and division mode, texts of up to three characters with a comma
// for + and -, and 4 × 3-digit products with the multiplier stepping by 7.
// Each row prints the pairs checked, the mismatches (there must be none) and
// the time of one demonstration.
#include "support/logic_harness.h"
#include "demonstrator_sweep.h"

#include <QElapsedTimer>

#include <ctime>

using namespace calvorin::demonstrator;
namespace sweep = calvorin::test::sweep;

class bench_Demonstrator : public QObject {
    Q_OBJECT
public:
    // the wide sweep runs for minutes: longer than a test function may by default
    bench_Demonstrator() { qputenv("QTEST_FUNCTION_TIMEOUT", "3600000"); }

private slots:
    void sweepWide_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("firsts");
        QTest::addColumn<QStringList>("seconds");
        const QStringList upTo999 = sweep::numbers(0, 999);
        QStringList withComma;
        for (const QString& text : sweep::textsOver(QStringLiteral("0123456789,"), 1, 3))
            if (text.contains(QLatin1Char(',')))
                withComma << text;
        const QStringList addends = upTo999 + withComma;
        QTest::newRow("addition") << int(Operation::Addition) << addends << addends;
        QTest::newRow("subtraction") << int(Operation::Subtraction) << addends << addends;
        QTest::newRow("multiplication up to 3 x 3") << int(Operation::Multiplication) << upTo999 << upTo999;
        QTest::newRow("multiplication 4 x 3, by steps of 7")
            << int(Operation::Multiplication) << sweep::numbers(1000, 9999) << sweep::numbers(100, 999, 7);
        QTest::newRow("decimal division") << int(Operation::DecimalDivision) << upTo999 << upTo999;
        QTest::newRow("integer division") << int(Operation::IntegerDivision) << upTo999 << upTo999;
        QTest::newRow("modulo") << int(Operation::Modulo) << upTo999 << upTo999;
        QTest::newRow("power") << int(Operation::Power) << upTo999 << upTo999;
    }
    void sweepWide()
    {
        QFETCH(int, operation);
        QFETCH(QStringList, firsts);
        QFETCH(QStringList, seconds);
        sweep::Tally tally;
        QElapsedTimer clock;
        std::clock_t cpu = 0;
        QBENCHMARK_ONCE {
            tally = {};
            clock.start();
            cpu = std::clock();
            sweep::pairs(tally, Operation(operation), firsts, seconds);
            cpu = std::clock() - cpu;
        }
        // the sweep runs on a few threads: the time of one demonstration is
        // the processor time they spent together over the pairs
        const double cpuMicroseconds = 1e6 * double(cpu) / CLOCKS_PER_SEC;
        qInfo("%s: %lld pairs checked, %lld presses, %lld mismatches, %.1f us of processor time per "
              "demonstration, %.1f s elapsed",
              QTest::currentDataTag(), tally.pairs, tally.presses, tally.mismatchCount,
              tally.pairs > 0 ? cpuMicroseconds / tally.pairs : 0.0, clock.nsecsElapsed() / 1e9);
        QVERIFY2(tally.mismatchCount == 0, qPrintable(tally.mismatches.join(QLatin1Char('\n'))));
        QVERIFY(tally.pairs > 0);
    }
};

CALVORIN_LOGIC_TEST_MAIN(bench_Demonstrator)
#include "bench_demonstrator.moc"
