// Pictures of the graph window for a look by eye (not a test): 40 values of
// a programmed function plotted first as a pupil gets them, then with the
// grid, markers and colours of the options, and printed. Give the folder to write into;
// with SHOT_SCREEN set it shows the windows on the display and grabs it.
#include "support/harness.h"

#include "core/shared_state.h"
#include "editor/print_support.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/graph_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

int main(int argc, char** argv)
{
    calvorin::test::prepareEnvironment();
    if (qEnvironmentVariableIsSet("SHOT_SCREEN"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    calvorin::test::installHosts();
    calvorin::test::freshProgram();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    ScriptedDialogs boxes;

    ScientificCalculatorWindow& calculator = ScientificCalculatorWindow::instance();
    calculator.Show();
    QTest::mouseClick(calculator.cmdProgramFunction, Qt::LeftButton);
    calculator.txtCellEdit->setText(QStringLiteral("x^3-3*x"));
    calculator.ValidateCell();
    calculator.GenerateSeries(-2, 1.9, 0.1);

    int shot = 0;
    auto save = [&](const QString& name) {
        GraphWindow& w = GraphWindow::instance();
        QTest::qWait(300);
        w.grab().save(QStringLiteral("%1/%2_%3.png").arg(out).arg(++shot).arg(name));
        if (qEnvironmentVariableIsSet("SHOT_SCREEN"))
            system(qPrintable(QStringLiteral("import -window root %1/screen_%2_%3.png").arg(out).arg(shot).arg(name)));
    };
    calculator.cmdGraphData->click();
    GraphWindow::instance().frame()->window()->raise();
    save(QStringLiteral("first_plot"));

    SharedState::GraphLineWidth = 2;
    SharedState::GraphLinesColor = 0x800000;
    SharedState::GraphDotsColor = 0x008000;
    SharedState::GraphDotsType = GraphWidget::Circle;
    SharedState::GraphIsSolid = true;
    SharedState::GraphGridVisible = true;
    GraphWindow& w = GraphWindow::instance();
    w.Graph->setFrameStyle(2);
    w.Graph->setPlotAreaColor(0xF0FFFF);
    w.Graph->setLabelColor(0x800000);
    calculator.cmdGraphData->click();
    w.cboTrackAction->setCurrentIndex(2);
    QTest::mouseClick(w.Graph, Qt::LeftButton, {}, w.Graph->toPixel(QPointF(1, -2)).toPoint());
    save(QStringLiteral("options_and_cursor"));

    // The printed page, into the folder's graphe.pdf.
    printtest::printToPdf(QStringLiteral("%1/graphe.pdf").arg(out));
    w.cmdPrintGraph->click();
    platform::setPrinterSetup({});
    return 0;
}
