// How long the parsed form takes to give "sin(x)*x^2+1/x" at a million values
// of x, read once; divide one iteration's time by 10^6 for one value. The
// text-at-every-call way is timed beside it over a thousand values.
#include "support/logic_harness.h"

#include "scientific_calculator/logic/calculator_evaluator.h"

class bench_CalculatorEvaluator : public QObject {
    Q_OBJECT
private slots:
    void parsedFormAtAMillionValues()
    {
        const ParsedExpression f(QStringLiteral("sin(x)*x^2+1/x"));
        QVERIFY(f.IsWellFormed());
        int defined = 0;
        double sum = 0;
        QBENCHMARK {
            defined = 0;
            sum = 0;
            for (int i = 0; i < 1000000; ++i) {
                double y = 0;
                if (f.Evaluate((i - 500000) / 100000.0, y)) {
                    ++defined;
                    sum += y;
                }
            }
        }
        QCOMPARE(defined, 999999);   // 1/x has no value at x = 0
        QVERIFY(sum != 0);
    }

    void textAtEveryCallAtAThousandValues()
    {
        int defined = 0;
        QBENCHMARK {
            defined = 0;
            for (int i = 1; i <= 1000; ++i) {
                const QString x = QLatin1Char('(') + QString::number(i * 0.01, 'f', 12) + QLatin1Char(')');
                CalculatorEvaluator e;
                double y = 0;
                bool valid = true;
                if (e.EvalExpression(QStringLiteral("sin(") + x + QStringLiteral(")*") + x
                                         + QStringLiteral("^2+1/") + x,
                                     y, valid) && valid)
                    ++defined;
            }
        }
        QCOMPARE(defined, 1000);
    }
};

CALVORIN_LOGIC_TEST_MAIN(bench_CalculatorEvaluator)
#include "bench_calculator_evaluator.moc"
