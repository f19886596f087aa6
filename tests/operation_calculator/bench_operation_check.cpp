// How long "Calculer" takes to compute and mark one calculation, without its
// window: CheckOperation over the calculations a pupil types. Each row prints
// the time of one check in microseconds, the best of seven passes over its mix.
#include "support/logic_harness.h"

#include "operation_calculator/logic/operation_check.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

struct Calculation {
    int op;
    QString a, b, answer;
    int decimals;
};

// n units of 10^-k with every decimal written: 30, 1 -> "3,0".
QString benchOperand(int n, int k)
{
    int scale = 1;
    for (int i = 0; i < k; ++i)
        scale *= 10;
    const int m = n < 0 ? -n : n;
    QString t = QString::number(m / scale);
    if (k > 0)
        t += QLatin1Char(',') + QString::number(m % scale).rightJustified(k, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + t : t;
}

QList<Calculation> mix(const QString& name)
{
    QList<Calculation> list;
    if (name == QLatin1String("one-decimal subtractions")) {
        // Every subtraction of 0,0 .. 9,9 from 0,0 .. 9,9, at 7 decimals.
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j)
                list.append({2, benchOperand(i, 1), benchOperand(j, 1), QStringLiteral("1"), 7});
    } else if (name == QLatin1String("money")) {
        // Sums and differences of amounts 0,01 .. 99,99, at 2 decimals.
        for (int i = 1; i < 10000; i += 97)
            for (int j = 1; j < 10000; j += 101)
                list.append({(i + j) % 2 ? 1 : 2, benchOperand(i, 2), benchOperand(j, 2), QStringLiteral("1"), 2});
    } else if (name == QLatin1String("divisions")) {
        // Whole and decimal dividends by 1 .. 99 and by tenths, at 7 decimals.
        for (int i = 1; i <= 100; ++i)
            for (int j = 1; j <= 100; ++j)
                list.append({4, benchOperand(i * 37, j % 2 ? 0 : 1), benchOperand(j, j % 3 ? 0 : 1),
                              QStringLiteral("1"), 7});
    } else if (name == QLatin1String("products and powers")) {
        for (int i = 1; i <= 100; ++i)
            for (int j = 1; j <= 100; ++j)
                list.append({j % 10 ? 3 : 7, benchOperand(i * 13, 2), j % 10 ? benchOperand(j, 1) : QString::number(j % 7),
                              QStringLiteral("1"), 7});
    }
    return list;
}

} // namespace

class bench_OperationCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { calvorin::test::freshLogic(); }
    void check_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"one-decimal subtractions", "money", "divisions", "products and powers"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void check()
    {
        QFETCH(QString, name);
        const QList<Calculation> calculations = mix(name);
        QVERIFY(!calculations.isEmpty());
        qsizetype shown = 0;
        // The best of seven passes: the others share the machine.
        double best = 0;
        for (int pass = 0; pass < 7; ++pass) {
            QElapsedTimer timer;
            timer.start();
            for (const Calculation& c : calculations)
                shown += CheckOperation(c.op, c.a, c.b, c.answer, c.decimals).result.size();
            const double perCheck = double(timer.nsecsElapsed()) / 1000.0 / double(calculations.size());
            best = pass == 0 ? perCheck : std::min(best, perCheck);
        }
        qInfo("%s: %lld checks, %.2f us per check", qPrintable(name), qlonglong(calculations.size()), best);
        QVERIFY(shown > 0);
    }
};

CALVORIN_LOGIC_TEST_MAIN(bench_OperationCheck)
#include "bench_operation_check.moc"
