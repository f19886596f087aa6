// The data table filled with 16001 values of x^2 by the series generator,
// then plotted in the graph window: both timed.
#include "support/harness.h"

#include "core/shared_state.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/graph_window.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The calculator with x^2 programmed, its table not yet filled.
ScientificCalculatorWindow& programSquares()
{
    ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
    w.Show();
    w.frame()->window()->show();
    QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
    w.txtCellEdit->setText(QStringLiteral("x^2"));
    w.ValidateCell();
    return w;
}

} // namespace

class bench_GraphWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each slot, so both benchmarks start from a fresh program with a comma as decimal
    // separator.
    void init()
    {
        calvorin::test::freshProgram();
        SharedState::SeparateurDecimal = QStringLiteral(",");
    }

    void generate16001Squares()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = programSquares();
        bool generated = false;
        // Times a single generation only, unlike the data-table benchmark, whose QBENCHMARK may
        // repeat it.
        QBENCHMARK_ONCE {
            generated = w.GenerateSeries(0, 16000, 1);
        }
        QVERIFY(generated);
        QCOMPARE(w.hFlexGrid->Rows(), 16002);
        QCOMPARE(w.hFlexGrid->TextMatrix(16001, 1), QStringLiteral("256000000"));
    }

    void plot16001Squares()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = programSquares();
        // The table is filled outside the timed block, so only plotting and repainting are
        // measured.
        QVERIFY(w.GenerateSeries(0, 16000, 1));
        QCOMPARE(w.hFlexGrid->Rows(), 16002);
        GraphWindow& graph = GraphWindow::instance();
        graph.Show();
        graph.frame()->window()->show();
        bool plotted = false;
        // repaint() draws at once rather than queuing an update, so each iteration's time includes
        // drawing the points, not just building the series.
        QBENCHMARK {
            plotted = graph.PlotTheGraph(QStringLiteral("x^2"), QStringLiteral("X"), QStringLiteral("Y"), true);
            graph.Graph->repaint();
        }
        QVERIFY(plotted);
        // The series at element 2 holds one point per table row, 16001; the first is (0, 0) from x
        // = 0, and YMax is 16000^2 = 256000000.
        const GraphWidget::Series* data = graph.Graph->element(2);
        QVERIFY(data);
        QCOMPARE(int(data->points.size()), 16001);
        QCOMPARE(data->points.front(), QPointF(0, 0));
        QCOMPARE(graph.Graph->YMax(), 256000000.0);
    }
};

CALVORIN_TEST_MAIN(bench_GraphWindow)
#include "bench_graph_window.moc"
