// How long the evaluator takes over the 104 demonstration expressions, steps
// written but no pause between them. Divide the time of one iteration by 104
// for the time of one expression.
#include "support/logic_harness.h"

#include "operation_calculator/logic/demonstration_expressions.h"
#include "operation_calculator/logic/expression_evaluator.h"

class bench_Expression : public QObject {
    Q_OBJECT
private slots:
    void demonstrationExpressions()
    {
        QStringList entries;
        QVERIFY(LoadDemonstrationExpressions(entries));
        qsizetype written = 0;
        QBENCHMARK {
            for (const QString& expression : std::as_const(entries)) {
                ExpressionEvaluator e;
                e.onStep = [&](const QString& line) { written += line.size(); };
                e.ExprPosition = 0;
                e.ExprStepCount = 1;
                double value = 0;
                e.e_eval(expression, value);
            }
        }
        QVERIFY(written > 0);
    }
};

CALVORIN_LOGIC_TEST_MAIN(bench_Expression)
#include "bench_expression.moc"
