// The graph window over the calculator's data table: its controls, the plot
// of the rows with its refusals and failures, the axes and ranges, the mouse
// modes with the coordinate label, the layout on resizing, copying, printing
// and the data table's "Grapher les données".
#include "support/harness.h"

#include "core/shared_state.h"
#include "editor/print_support.h"
#include "platform/twips.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/graph_window.h"
#include "operation_calculator/operation_window.h"
#include "platform/printer.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

using calvorin::test::pixelsOfColour;

namespace {

// The exact text of the warning shown when the table holds fewer than two rows to plot;
// tooFewRowsHaveNoData and dataTableGraphsItsRows expect this box by its text.
const QString kNoData = QStringLiteral("Aucune donnée n'est disponible !");

using Rows = QList<QPair<QString, QString>>;

// Fills the calculator's table with these rows (x, f(x)) as they would show.
DataGrid& table(const Rows& rows)
{
    // Works on the scientific calculator's own grid, the same one its "Grapher les données" button
    // graphs, so PlotTheGraph reads whatever this helper leaves there.
    ScientificCalculatorWindow& calculator = ScientificCalculatorWindow::instance();
    DataGrid& grid = *calculator.hFlexGrid;
    // Row 0 is the header (dataTableGraphsItsRows writes the function's title at (0, 1)), so n
    // data rows need n + 1 grid rows; squares() gives 21 rows and a grid of 22.
    grid.setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        grid.setTextMatrix(i + 1, 0, rows[i].first);
        grid.setTextMatrix(i + 1, 1, rows[i].second);
    }
    // With no rows the cells of row 1 are blanked, so no text from an earlier filling stays there;
    // this is the "one empty row" case of tooFewRowsHaveNoData.
    if (rows.isEmpty()) {
        grid.setTextMatrix(1, 0, QString());
        grid.setTextMatrix(1, 1, QString());
    }
    return grid;
}

// Returns the window's single instance after showing both the form and its top-level frame.
// Waiting for exposure first means geometry, visibility and grabs checked later come from a window
// that is really on screen.
GraphWindow& openGraph()
{
    GraphWindow& w = GraphWindow::instance();
    w.Show();
    w.frame()->window()->show();
    (void)QTest::qWaitForWindowExposed(w.frame()->window());
    return w;
}

QList<QPointF> points(const GraphWindow& w, int element)
{
    // Element 0 is the y axis, 1 the x axis and 2 the data, as referencePlot shows; an absent
    // element gives an empty list, so a comparison fails instead of reading through a null
    // pointer.
    const GraphWidget::Series* e = w.Graph->element(element);
    return e ? QList<QPointF>(e->points.begin(), e->points.end()) : QList<QPointF>();
}

// The squares of -10 .. 10, entered from 10 down to -10.
Rows squares()
{
    // Entered in decreasing x, so a plot that came out in table order would fail referencePlot's
    // check that the data runs from -10 up to 10.
    Rows rows;
    for (int x = 10; x >= -10; --x)
        rows << qMakePair(QString::number(x), QString::number(x * x));
    return rows;
}


} // namespace

// Each slot is one test of the graph window. Most start with openGraph, fill the calculator's
// table with table(), call PlotTheGraph and then read the GraphWidget's ranges, elements or
// pixels. ScriptedDialogs declares which message boxes a step must show.
class tst_GraphWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test function, so each test starts from what freshProgram
    // sets up. Several tests change SharedState options or the printer set-up and rely on that.
    void init() { calvorin::test::freshProgram(); }

    void controlsAsDesigned()
    {
        GraphWindow& w = openGraph();
        QCOMPARE(w.objectName(), QStringLiteral("frmGraph"));
        QCOMPARE(w.Caption(), QStringLiteral("Graphe"));
        QCOMPARE(control<GraphWidget>(w, "Graph"), w.Graph);
        QCOMPARE(control<QGroupBox>(w, "Frame1")->title(), QStringLiteral("Action de la souris :"));
        // Each button's object name, caption and designed width in twips; every button is expected
        // to be 375 twips high.
        const struct { const char* name; const char* caption; int width; } buttons[] = {
            {"cmdOptions", "Options", 1140},
            {"cmdCopyToClipboard", "Copier dans le presse-papiers", 2355},
            {"cmdPrintGraph", "Imprimer le graphe", 1500},
            {"cmdClose", "Fermer", 1005},
        };
        for (const auto& b : buttons) {
            QPushButton* button = control<QPushButton>(w, QString::fromLatin1(b.name));
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            // Sizes are compared in twips through toTwips, so the designed values can be written
            // as they are given.
            QCOMPARE(toTwips(button->width()), b.width);
            QCOMPARE(toTwips(button->height()), 375);
        }
        QCOMPARE(toTwips(w.Frame1->width()), 1950);
        QCOMPARE(toTwips(w.lblCurCoord->width()), 2220);
        QCOMPARE(w.lblCurCoord->text(), QString());
        QCOMPARE(w.lblCurCoord->palette().color(QPalette::WindowText), QColor(0, 0, 255));

        QComboBox* actions = control<QComboBox>(w, "cboTrackAction");
        QCOMPARE(actions->parentWidget(), w.Frame1);
        QStringList items;
        for (int i = 0; i < actions->count(); ++i)
            items << actions->itemText(i);
        // The list order matters: the combo box index is the graph's TrackMode number, and
        // modeShowsTheLabelAndCursorColour passes one value as both.
        QCOMPARE(items, QStringList({"Aucune", "Position courante", "Position du curseur", "Zoom",
                                     "Translation libre", "Translation en X", "Translation en Y"}));
        // The load selects "Aucune", which sets the graph's mode 0.
        QCOMPARE(actions->currentIndex(), 0);
        QCOMPARE(w.Graph->TrackMode(), 0);
        // Mode 0 shows no coordinates, so the label starts hidden.
        QVERIFY(!w.lblCurCoord->isVisible());
    }

    void tooFewRowsHaveNoData_data()
    {
        QTest::addColumn<Rows>("rows");
        // An empty table and a single row are both too few: at least two rows are needed before
        // anything is plotted.
        QTest::newRow("one empty row") << Rows{};
        QTest::newRow("one row") << Rows{{"2", "4"}};
    }

    void tooFewRowsHaveNoData()
    {
        QFETCH(Rows, rows);
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        // A valid two-row plot comes first, so the test can check that a refused plot leaves it in
        // place.
        table({{"1", "1"}, {"2", "4"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        table(rows);
        boxes.expect(MsgBox::Exclamation, kNoData);
        // No data makes PlotTheGraph return false after the warning.
        QVERIFY(!w.PlotTheGraph("g", "X", "Y", true));
        QVERIFY(boxes.allShown());
        // The graph keeps what it showed.
        QCOMPARE(w.Graph->ElementCount(), 3);
        QCOMPARE(w.Graph->Caption(), QStringLiteral("f"));
        QCOMPARE(points(w, 2), QList<QPointF>({{1, 1}, {2, 4}}));
    }

    void rowRefusedForItsX_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("message");
        // The message names the row by its order in the table, counting from 1, and says why it is
        // refused; "\r" separates the lines of the box.
        QTest::newRow("empty x in row 3")
            << Rows{{"1", "1"}, {"2", "4"}, {"", "9"}, {"4", "16"}}
            << QStringLiteral("La valeur d'ordre : 3 est non déterminée.\rVous devez la supprimer.");
        // Only row 2 is named here although row 3 is blank too: one message for the first bad x.
        QTest::newRow("letters in row 2")
            << Rows{{"1", "1"}, {"abc", "4"}, {"", ""}}
            << QStringLiteral("La valeur d'ordre : 2 est non numérique.\rVous devez la supprimer.");
    }

    void rowRefusedForItsX()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, message);
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        // A valid plot comes first, so the test can see that a refused row changes none of it.
        table({{"-1", "5"}, {"3", "7"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        table(rows);
        boxes.expect(MsgBox::Exclamation, message);
        // Unlike the no-data case, a refused row still makes PlotTheGraph return true, although
        // the caption "g" and labels "U" and "V" are not applied.
        QVERIFY(w.PlotTheGraph("g", "U", "V", true));
        QVERIFY(boxes.allShown());
        QCOMPARE(w.Graph->Caption(), QStringLiteral("f"));
        QCOMPARE(w.Graph->XLabel(), QStringLiteral("X"));
        // These ranges come from the earlier table: x from -1 to 3, y from 5 to 7.
        QCOMPARE(w.Graph->XMin(), -1.0);
        QCOMPARE(w.Graph->YMax(), 7.0);
        QCOMPARE(points(w, 2), QList<QPointF>({{-1, 5}, {3, 7}}));
    }

    void fxNotANumberIsAPlottingError()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        // Every x here is a number, so the row check passes; "oups" as f(x) only fails while the
        // points are being plotted.
        table({{"1", "1"}, {"2", "oups"}, {"3", "9"}});
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Une erreur a été rencontrée pendant le traçage du graphe.\r"
                                                         "Erreur n°. 13\rDescription : Type incompatible"));
        // This failure returns false, and the graph is left with no element at all, not even axes.
        QVERIFY(!w.PlotTheGraph("f", "X", "Y", true));
        QVERIFY(boxes.allShown());
        QCOMPARE(w.Graph->ElementCount(), 0);
    }

    void referencePlot()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        table(squares());
        // The ranges come from the data: x spans -10 to 10 and y spans 0 to 100.
        QVERIFY(w.PlotTheGraph("x^2", "X", "Y", true));
        GraphWidget& g = *w.Graph;
        QCOMPARE(g.Caption(), QStringLiteral("x^2"));
        QCOMPARE(g.XLabel(), QStringLiteral("X"));
        QCOMPARE(g.YLabel(), QStringLiteral("Y"));
        QCOMPARE(g.XMin(), -10.0);
        QCOMPARE(g.XMax(), 10.0);
        QCOMPARE(g.YMin(), 0.0);
        QCOMPARE(g.YMax(), 100.0);
        QCOMPARE(g.XGridNumber(), 14.0);
        QCOMPARE(g.YGridNumber(), 14.0);
        QCOMPARE(g.ElementCount(), 3);

        // The y axis: red, width 1, (0, t) for t from -100 by 2 to 100.
        const GraphWidget::Series* yAxis = g.element(0);
        // A colour of 255 is red, in the order used by this file's comments, where 0x0000FF is red
        // and 0xFF0000 is blue.
        QCOMPARE(yAxis->lineColor, 255);
        QCOMPARE(yAxis->lineWidth, 1);
        // With a step of 2, the y axis from -100 to 100 gives 200 / 2 + 1 = 101 points.
        QCOMPARE(int(yAxis->points.size()), 101);
        QCOMPARE(yAxis->points.front(), QPointF(0, -100));
        QCOMPARE(yAxis->points[1], QPointF(0, -98));
        QCOMPARE(yAxis->points.back(), QPointF(0, 100));
        // The x axis: red, width 2, (t, 0) for t from -10 by 0.5 to 10.
        const GraphWidget::Series* xAxis = g.element(1);
        QCOMPARE(xAxis->lineColor, 255);
        QCOMPARE(xAxis->lineWidth, 2);
        // With a step of 0.5, the x axis from -10 to 10 gives 20 / 0.5 + 1 = 41 points.
        QCOMPARE(int(xAxis->points.size()), 41);
        QCOMPARE(xAxis->points.front(), QPointF(-10, 0));
        QCOMPARE(xAxis->points[1], QPointF(-9.5, 0));
        QCOMPARE(xAxis->points.back(), QPointF(10, 0));
        // The data in increasing x, whatever the table's order.
        const QList<QPointF> data = points(w, 2);
        QCOMPARE(data.size(), 21);
        // The point at index i must be (i - 10, (i - 10)²), so index 0 is (-10, 100) and index 20
        // is (10, 100).
        for (int i = 0; i < data.size(); ++i)
            QCOMPARE(data[i], QPointF(i - 10, (i - 10) * (i - 10)));
    }

    void firstPlotBeforeOptions()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        w.Graph->setShowGrid(true);
        // Numbers are read with a decimal comma, so "0,5" is 0.5.
        table({{"0,5", "1,5"}, {"-2", "3"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        const GraphWidget::Series* data = w.Graph->element(2);
        // Without options set, every style value of the data element is 0 and its points are
        // hollow.
        QCOMPARE(data->lineWidth, 0);
        QCOMPARE(data->lineType, 0);
        QCOMPARE(data->pointType, 0);
        QCOMPARE(data->lineColor, 0);
        QCOMPARE(data->pointColor, 0);
        QVERIFY(!data->solidPoints);
        QVERIFY(!w.Graph->ShowGrid());
        QCOMPARE(points(w, 2), QList<QPointF>({{-2, 3}, {0.5, 1.5}}));
    }

    void optionVariablesDrawTheData()
    {
        ScriptedDialogs boxes;
        // The options are set before the window opens; plotting copies each one onto the data
        // element (element 2) and the grid setting onto the graph.
        SharedState::GraphLineWidth = 3;
        SharedState::GraphLineType = GraphWidget::StepXY;
        SharedState::GraphDotsType = GraphWidget::Diamond;
        SharedState::GraphDotsColor = 0x00FF00;
        SharedState::GraphLinesColor = 0x0000FF;
        SharedState::GraphIsSolid = true;
        SharedState::GraphGridVisible = true;
        GraphWindow& w = openGraph();
        table({{"1", "2"}, {"3", "4"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        const GraphWidget::Series* data = w.Graph->element(2);
        QCOMPARE(data->lineWidth, 3);
        QCOMPARE(data->lineType, int(GraphWidget::StepXY));
        QCOMPARE(data->pointType, int(GraphWidget::Diamond));
        QCOMPARE(data->pointColor, 0x00FF00);
        QCOMPARE(data->lineColor, 0x0000FF);
        QVERIFY(data->solidPoints);
        QVERIFY(w.Graph->ShowGrid());
        // The axes keep their own settings.
        QCOMPARE(w.Graph->element(0)->lineType, 0);
    }

    void rowsSortedByXEqualXInTableOrder()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        // The points with equal x keep the order they have in the table: for x = 1, 10 comes
        // before 11.
        table({{"3", "30"}, {"1", "10"}, {"2", "20"}, {"1", "11"}, {"-5", "-50"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        QCOMPARE(points(w, 2), QList<QPointF>({{-5, -50}, {1, 10}, {1, 11}, {2, 20}, {3, 30}}));
    }

    void equalValuesWidenTheRange()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        table({{"1", "2"}, {"4", "2"}, {"3", "2"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        // All f(x) equal 2, so y min and max would be equal; the range is widened to 2 .. 2.1.
        QCOMPARE(w.Graph->YMin(), 2.0);
        QCOMPARE(w.Graph->YMax(), 2.1);
        // The x values differ, so their range is not widened: it stays at exactly 1 .. 4.
        QCOMPARE(w.Graph->XMin(), 1.0);
        QCOMPARE(w.Graph->XMax(), 4.0);
        // B = 2.1: 4.2 divisions along y, not rounded.
        QCOMPARE(w.Graph->YGridNumber(), 4.2);
    }

    void shortAxesAreDrawnInOneStep()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        // Here the axes span ±0.2 in y and ±0.1 in x, the largest absolute value on each. Both are
        // shorter than the steps seen in referencePlot (2 and 0.5), so each axis becomes just its
        // two end points.
        table({{"0", "-0,2"}, {"0,1", "0,05"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        QCOMPARE(points(w, 0), QList<QPointF>({{0, -0.2}, {0, 0.2}}));
        QCOMPARE(points(w, 1), QList<QPointF>({{-0.1, 0}, {0.1, 0}}));
        // Since the x range is only 0.1 wide, the x grid number is 0.2.
        QCOMPARE(w.Graph->XGridNumber(), 0.2);
        w.Graph->repaint();   // drawing such a graph ends too
    }

    void keepingOrClearingElements()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        table({{"1", "1"}, {"2", "4"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        // A second plot of the same table replaces the first: still three elements, and the data
        // holds its 2 points, not 4.
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        QCOMPARE(w.Graph->ElementCount(), 3);
        QCOMPARE(points(w, 2).size(), 2);
    }

    void modeShowsTheLabelAndCursorColour_data()
    {
        QTest::addColumn<int>("mode");
        // byProgram sets the mode through the graph's setTrackMode, not through the list; colour
        // is the CursorColor the mode should give.
        QTest::addColumn<bool>("byProgram");
        QTest::addColumn<bool>("labelShown");
        QTest::addColumn<int>("colour");
        const int back = 0x123456;
        QTest::newRow("none by the list") << 0 << false << false << back;
        QTest::newRow("current position by the list") << 1 << false << true << 200;
        // These are colour values in the same order as above: 200 is red 200, 150 * 256 is green
        // 150 and 200 * 65536 is blue 200; the pan modes combine two full channels.
        QTest::newRow("cursor position by the list") << 2 << false << true << 150 * 256;
        QTest::newRow("cursor position by the program") << 2 << true << true << 150 * 256;
        QTest::newRow("zoom by the list") << 3 << false << false << 200 * 65536;
        QTest::newRow("zoom by the program") << 3 << true << false << 200 * 65536;
        QTest::newRow("free pan") << 4 << false << false << 255 + 255 * 256;
        QTest::newRow("pan along x") << 5 << false << false << 255 * 256 + 255 * 65536;
        QTest::newRow("pan along y") << 6 << true << false << 255 + 255 * 65536;
    }

    void modeShowsTheLabelAndCursorColour()
    {
        QFETCH(int, mode);
        QFETCH(bool, byProgram);
        QFETCH(bool, labelShown);
        QFETCH(int, colour);
        // Set before the window opens, so the background colour used by mode 0 is this known
        // value.
        SharedState::GraphBackColor = 0x123456;
        GraphWindow& w = openGraph();
        // Start from a mode that shows the label and another colour.
        w.cboTrackAction->setCurrentIndex(mode == 1 ? 2 : 1);
        QVERIFY(w.lblCurCoord->isVisible());
        if (byProgram) {
            // The graph reports the new mode to the window, which updates the label and cursor
            // colour; the list keeps its earlier index, as the next line checks.
            w.Graph->setTrackMode(mode);
            // The list is not changed by the graph's report.
            QCOMPARE(w.cboTrackAction->currentIndex(), mode == 1 ? 2 : 1);
        } else {
            w.cboTrackAction->setCurrentIndex(mode);
        }
        QCOMPARE(w.Graph->TrackMode(), mode);
        QCOMPARE(w.lblCurCoord->isVisible(), labelShown);
        QCOMPARE(w.Graph->CursorColor(), colour);
    }

    void unknownModeChangesNothing()
    {
        GraphWindow& w = openGraph();
        w.cboTrackAction->setCurrentIndex(2);
        // Mode 9 matches no entry, so the handler changes nothing: the label stays shown and the
        // cursor keeps mode 2's green.
        w.Graph_TrackModeChanged(9);
        QVERIFY(w.lblCurCoord->isVisible());
        QCOMPARE(w.Graph->CursorColor(), 150 * 256);
    }

    void cursorPositionShowsNineDecimals()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        // Both axes span -4 .. 4, so (-1, 1) lies well inside the plot.
        table({{"-4", "-2"}, {"4", "2"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        w.cboTrackAction->setCurrentIndex(2);
        // The click lands on a whole pixel, so the stored cursor is compared with that pixel
        // mapped back to graph coordinates, not with (-1, 1) itself.
        const QPoint at = w.Graph->toPixel(QPointF(-1, 1)).toPoint();
        QTest::mouseClick(w.Graph, Qt::LeftButton, {}, at);
        const QPointF expected = w.Graph->toGraph(QPointF(at));
        QCOMPARE(w.Graph->CursorX(), expected.x());
        QCOMPARE(w.Graph->CursorY(), expected.y());
        QVERIFY(std::abs(w.Graph->CursorX() + 1) < 0.1);
        QVERIFY(std::abs(w.Graph->CursorY() - 1) < 0.1);
        const QString text = w.lblCurCoord->text();
        // The label reads "(x; y)" with nine decimals and a decimal comma; the pattern is written
        // for a negative one-digit x and a positive one-digit y, which matches the point clicked.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\(-\\d,\\d{9}; \\d,\\d{9}\\)$")).match(text).hasMatch(),
                 qPrintable(text));
        QCOMPARE(text, QStringLiteral("(%1; %2)")
                           .arg(QString::number(expected.x(), 'f', 9).replace('.', ','),
                                QString::number(expected.y(), 'f', 9).replace('.', ',')));

        // "Position courante" follows the mouse without a button.
        w.cboTrackAction->setCurrentIndex(1);
        // In mode 1 a plain move, with no button pressed, updates the cursor and the label.
        QTest::mouseMove(w.Graph, w.Graph->toPixel(QPointF(2, -1)).toPoint());
        QVERIFY(std::abs(w.Graph->CursorX() - 2) < 0.1);
        // After pixel rounding, x may come out slightly above or slightly below 2, so the label
        // may begin "(2," or "(1,9".
        QVERIFY(w.lblCurCoord->text().startsWith(QStringLiteral("(2,") + QString())
                || w.lblCurCoord->text().startsWith(QStringLiteral("(1,9")));
    }

    void zoomAndPans()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        table({{"-10", "0"}, {"10", "100"}});
        QVERIFY(w.PlotTheGraph("f", "X", "Y", true));
        GraphWidget& g = *w.Graph;

        // Zoom: the rectangle dragged becomes the ranges.
        w.cboTrackAction->setCurrentIndex(3);
        // The drag runs from the corner (-5, 80) to (5, 20), so the new ranges are about x -5 .. 5
        // and y 20 .. 80. The tolerances allow for pixel rounding.
        const QPoint from = g.toPixel(QPointF(-5, 80)).toPoint();
        const QPoint to = g.toPixel(QPointF(5, 20)).toPoint();
        QTest::mousePress(&g, Qt::LeftButton, {}, from);
        QTest::mouseMove(&g, to);
        QTest::mouseRelease(&g, Qt::LeftButton, {}, to);
        QVERIFY(std::abs(g.XMin() + 5) < 0.2 && std::abs(g.XMax() - 5) < 0.2);
        QVERIFY(std::abs(g.YMin() - 20) < 1 && std::abs(g.YMax() - 80) < 1);
        const double zoomedYMin = g.YMin(), zoomedYMax = g.YMax();

        // A pan along x moves x alone, the way the mouse went.
        w.cboTrackAction->setCurrentIndex(5);
        const double xmin = g.XMin();
        const QPoint start = g.rect().center();
        QTest::mousePress(&g, Qt::LeftButton, {}, start);
        // The drag moves 40 pixels right and 30 down; in mode 5 only the right move counts.
        QTest::mouseMove(&g, start + QPoint(40, 30));
        QTest::mouseRelease(&g, Qt::LeftButton, {}, start + QPoint(40, 30));
        // Dragging right shows smaller x values, so XMin drops; the width stays near 10 and y is
        // left exactly as the zoom set it.
        QVERIFY(g.XMin() < xmin);
        QCOMPARE(g.YMin(), zoomedYMin);
        QCOMPARE(g.YMax(), zoomedYMax);
        QVERIFY(std::abs((g.XMax() - g.XMin()) - 10) < 0.5);

        // A pan along y moves y alone.
        w.cboTrackAction->setCurrentIndex(6);
        const double panX = g.XMin();
        QTest::mousePress(&g, Qt::LeftButton, {}, start);
        QTest::mouseMove(&g, start + QPoint(40, 30));
        // In mode 6 the same drag moves y alone: the downward 30 pixels raise YMin, and x stays
        // exactly where the x pan left it.
        QTest::mouseRelease(&g, Qt::LeftButton, {}, start + QPoint(40, 30));
        QCOMPARE(g.XMin(), panX);
        QVERIFY(g.YMin() > zoomedYMin);

        // A double click gives back the ranges of the plot.
        QTest::mouseDClick(&g, Qt::LeftButton, {}, start);
        QCOMPARE(g.XMin(), -10.0);
        QCOMPARE(g.XMax(), 10.0);
        QCOMPARE(g.YMin(), 0.0);
        QCOMPARE(g.YMax(), 100.0);
    }

    void rangesStayFinite()
    {
        GraphWidget g;
        g.resize(400, 300);
        // A finite range is set first; the next two calls carry NaN and infinity and are expected
        // to leave it unchanged.
        g.SetRange(-1, 1, -2, 2);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        g.SetRange(nan, 1, 0, 1);
        g.SetRange(0, inf, 0, 1);
        QCOMPARE(g.XMin(), -1.0);
        QCOMPARE(g.XMax(), 1.0);
        QCOMPARE(g.YMax(), 2.0);
        // Extreme but finite ranges and points are drawn without a fault.
        g.SetRange(-1.7e308, 1.7e308, 5, 5);
        g.AddElement();
        g.PlotXY(1e308, 1e308, 0);
        g.PlotXY(nan, 0, 0);
        g.PlotXY(-1e308, inf, 0);
        // Rendering into a QImage draws the widget without it being shown on screen.
        QImage image(g.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        g.render(painter, QRectF(image.rect()));
    }

    void drawsTheElementsInTheirColours()
    {
        ScriptedDialogs boxes;
        // In this colour order 0xFF0000 is blue, which is why the data is counted as QColor(0, 0,
        // 255) below.
        SharedState::GraphLinesColor = 0xFF0000;   // blue
        SharedState::GraphLineWidth = 2;
        GraphWindow& w = openGraph();
        table(squares());
        QVERIFY(w.PlotTheGraph("x^2", "X", "Y", true));
        GraphWidget& g = *w.Graph;
        // Frame styles 0, 1 and 2 must each still show the red axes and the blue data.
        for (int style = 0; style <= 2; ++style) {
            g.setFrameStyle(style);
            const QImage image = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY(pixelsOfColour(image, QColor(255, 0, 0)) > 50);   // the axes
            QVERIFY(pixelsOfColour(image, QColor(0, 0, 255)) > 50);   // the data
        }
        g.setElement(2);
        // Once element 2 has no line, no blue pixel remains, so no other part of the drawing uses
        // the data's line colour.
        g.setElementLinetype(GraphWidget::NoLine);
        const QImage image = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pixelsOfColour(image, QColor(0, 0, 255)), 0);
        g.setElementPointSymbol(GraphWidget::Square);
        g.setElementPointColor(0x00FF00);
        g.setElementSolidPoint(true);
        // Filled green squares must cover more than 9 pixels for each of the 21 points, that is
        // more than 189 pixels.
        QVERIFY(pixelsOfColour(g.grab().toImage().convertToFormat(QImage::Format_RGB32), QColor(0, 255, 0)) > 21 * 9);
    }

    void eachLineAndPointTypeDraws_data()
    {
        QTest::addColumn<int>("lineType");
        QTest::addColumn<int>("pointType");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<bool>("lineDrawn");
        QTest::newRow("solid, no point") << 0 << 0 << false << true;
        QTest::newRow("dash, circles") << 1 << 1 << false << true;
        QTest::newRow("dot, squares") << 2 << 2 << true << true;
        QTest::newRow("dash dot, diamonds") << 3 << 3 << false << true;
        QTest::newRow("dash dot dot, asterisks") << 4 << 4 << false << true;
        // Line type 5 is the only one that draws no line; point type 0 draws no symbol, which the
        // test reads from pointType != 0.
        QTest::newRow("no line, down triangles") << 5 << 5 << true << false;
        QTest::newRow("steps XY, up triangles") << 6 << 6 << false << true;
        QTest::newRow("steps YX, left triangles") << 7 << 7 << true << true;
        QTest::newRow("bars, right triangles") << 8 << 8 << false << true;
        // Line type 9 is paired with circles, because point types only run from 0 to 8 here.
        QTest::newRow("sticks, circles") << 9 << 1 << true << true;
    }

    void eachLineAndPointTypeDraws()
    {
        QFETCH(int, lineType);
        QFETCH(int, pointType);
        QFETCH(bool, solid);
        QFETCH(bool, lineDrawn);
        GraphWidget g;
        g.resize(500, 350);
        g.setShowGrid(false);
        g.SetRange(-5, 5, -5, 5);
        g.AddElement();
        g.setElement(0);
        // 0x0000FF is red in this order, so line pixels are counted as QColor(255, 0, 0) and
        // points as QColor(0, 255, 0).
        g.setElementLineColor(0x0000FF);    // red
        g.setElementPointColor(0x00FF00);   // green
        g.setElementLinetype(lineType);
        g.setElementPointSymbol(pointType);
        g.setElementSolidPoint(solid);
        g.setElementWidth(2);
        // The points are x = -4, -2, 0, 2, 4, with y = 3 where x % 4 is 0 (-4, 0, 4) and -2
        // elsewhere, so lines zigzag across the plot.
        for (int x = -4; x <= 4; x += 2)
            g.PlotXY(x, x % 4 == 0 ? 3 : -2, 0);
        QImage image(g.size(), QImage::Format_RGB32);
        {
            QPainter painter(&image);
            g.render(painter, QRectF(image.rect()));
        }
        // More than 20 red pixels counts as a drawn line and more than 10 green pixels as drawn
        // symbols; the thresholds leave room for antialiased edges.
        QCOMPARE(pixelsOfColour(image, QColor(255, 0, 0)) > 20, lineDrawn);
        QCOMPARE(pixelsOfColour(image, QColor(0, 255, 0)) > 10, pointType != 0);
    }

    void resizingKeepsTheButtonsBottomRight_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Sizes are in twips; 12315 × 6525 is the designed size.
        QTest::newRow("as designed") << 12315 << 6525;
        QTest::newRow("shrunk") << 10500 << 4500;
        QTest::newRow("grown") << 15000 << 9000;
    }

    void resizingKeepsTheButtonsBottomRight()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        GraphWindow& w = openGraph();
        // Move takes left, top, width and height in twips. Width and Height read back the size the
        // window actually took, and the layout is checked against that.
        w.Move(0, 0, width, height);
        const int W = w.Width(), H = w.Height();
        const auto left = [](QWidget* c) { return toTwips(c->x()); };
        const auto top = [](QWidget* c) { return toTwips(c->y()); };
        const auto right = [](QWidget* c) { return toTwips(c->x() + c->width()); };
        // The close button ends 300 twips from the right edge, and its top sits 375 + 600 = 975
        // twips above the bottom. With W = 12315 its right edge should be near 12015; the 15 twips
        // of slack allow for rounding to pixels.
        QVERIFY(std::abs(right(w.cmdClose) - (W - 300)) <= 15);
        QVERIFY(std::abs(top(w.cmdClose) - (H - 375 - 600)) <= 15);
        // From right to left the row is close, print, copy, options, frame, label, with 60 twips
        // between each control and the next.
        QCOMPARE(left(w.cmdClose) - right(w.cmdPrintGraph), 60);
        QCOMPARE(left(w.cmdPrintGraph) - right(w.cmdCopyToClipboard), 60);
        QCOMPARE(left(w.cmdCopyToClipboard) - right(w.cmdOptions), 60);
        QCOMPARE(left(w.cmdOptions) - right(w.Frame1), 60);
        QCOMPARE(left(w.Frame1) - right(w.lblCurCoord), 60);
        for (QWidget* b : {(QWidget*)w.cmdPrintGraph, (QWidget*)w.cmdCopyToClipboard, (QWidget*)w.cmdOptions})
            QCOMPARE(top(b), top(w.cmdClose));
        // The frame starts 50 twips above the buttons and the label 50 twips below their top.
        QVERIFY(std::abs(top(w.Frame1) - (top(w.cmdClose) - 50)) <= 15);
        QVERIFY(std::abs(top(w.lblCurCoord) - (top(w.cmdClose) + 50)) <= 15);
        QCOMPARE(w.Graph->pos(), QPoint(0, 0));
        // The graph fills the width less 10 twips and reaches down to 50 twips above the buttons.
        QVERIFY(std::abs(toTwips(w.Graph->width()) - (W - 10)) <= 15);
        QVERIFY(std::abs(toTwips(w.Graph->height()) - (top(w.cmdClose) - 50)) <= 15);
        // Sizes are never changed.
        QCOMPARE(toTwips(w.cmdCopyToClipboard->width()), 2355);
        QCOMPARE(toTwips(w.Frame1->width()), 1950);
    }

    void shrinkingStopsWhereEveryControlShows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Each size is smaller than the window's layout allows in at least one direction.
        QTest::newRow("tiny") << 600 << 600;
        QTest::newRow("too narrow") << 9000 << 6525;
        QTest::newRow("too low") << 12315 << 1500;
    }

    void shrinkingStopsWhereEveryControlShows()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        GraphWindow& w = openGraph();
        w.Move(0, 0, width, height);
        // The window refuses to shrink that far, so at least one side is larger than the size
        // asked for.
        QVERIFY(w.Width() > width || w.Height() > height);
        // Every control inside the window, none over another, the graph above
        // them with room to be read.
        const QRect inside = w.rect();
        QList<QWidget*> row{w.lblCurCoord, w.Frame1, w.cmdOptions, w.cmdCopyToClipboard, w.cmdPrintGraph,
                            w.cmdClose};
        for (QWidget* c : row)
            QVERIFY2(inside.contains(c->geometry()), qPrintable(c->objectName()));
        for (int i = 1; i < row.size(); ++i)
            QVERIFY(row[i - 1]->geometry().right() < row[i]->geometry().left());
        QVERIFY(w.Graph->height() >= 100);
        QVERIFY(w.Graph->geometry().bottom() < w.Frame1->geometry().top());
        // The label that shows the coordinates is whole when it shows.
        w.cboTrackAction->setCurrentIndex(2);
        QVERIFY(w.lblCurCoord->isVisible());
        // Mode 2 shows the label; an x of at least 0 means its left part is not cut off at the
        // window edge.
        QVERIFY(w.lblCurCoord->x() >= 0);
    }

    void trackActionsShowWhole()
    {
        GraphWindow& w = openGraph();
        QComboBox* box = w.cboTrackAction;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.rect = box->rect();
        option.frame = true;
        // The text field's width is taken from the style itself, so the check holds for whatever
        // style draws the combo box.
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const QFontMetrics metrics(box->font());
        for (int i = 0; i < box->count(); ++i)
            QVERIFY2(metrics.horizontalAdvance(box->itemText(i)) <= field.width() - 4, qPrintable(box->itemText(i)));
        // Inside its frame, as designed.
        QVERIFY(w.Frame1->rect().contains(box->geometry()));
        QCOMPARE(toTwips(box->width()), 1800);
    }

    void copiesThePicture()
    {
        ScriptedDialogs boxes;
        GraphWindow& w = openGraph();
        table(squares());
        QVERIFY(w.PlotTheGraph("x^2", "X", "Y", true));
        // The cursor shows on the screen, not in the copied picture.
        w.cboTrackAction->setCurrentIndex(2);
        QTest::mouseClick(w.Graph, Qt::LeftButton, {}, w.Graph->toPixel(QPointF(3, 50)).toPoint());
        const QColor green(0, 150, 0);
        QVERIFY(pixelsOfColour(w.Graph->grab().toImage().convertToFormat(QImage::Format_RGB32), green) > 100);
        QImage copied;
        // setClipboardSink returns the sink it replaces; restoring it right after the click keeps
        // this capture out of later copies.
        const auto previous = GraphWidget::setClipboardSink([&copied](const QImage& image) { copied = image; });
        QTest::mouseClick(w.cmdCopyToClipboard, Qt::LeftButton);
        GraphWidget::setClipboardSink(previous);
        // The copied picture is as large as the graph widget and holds the red axes but no cursor
        // pixels.
        QCOMPARE(copied.size(), w.Graph->size());
        QVERIFY(pixelsOfColour(copied, QColor(255, 0, 0)) > 50);
        QCOMPARE(pixelsOfColour(copied.convertToFormat(QImage::Format_RGB32), green), 0);
    }

    void printsOnePage()
    {
        ScriptedDialogs boxes;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("graphe.pdf"));
        // printToPdf sends printing to the PDF file; resetting the set-up after the click keeps
        // later tests from printing there.
        printtest::printToPdf(pdf);
        GraphWindow& w = openGraph();
        table(squares());
        QVERIFY(w.PlotTheGraph("x^2", "X", "Y", true));
        QTest::mouseClick(w.cmdPrintGraph, Qt::LeftButton);
        platform::setPrinterSetup({});
        QCOMPARE(printtest::pdfPageCount(pdf), 1);
        const QStringList pages = printtest::pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        // The page is checked for the plot's caption "x^2", so the graph itself was printed, not
        // just a blank page.
        QVERIFY2(pages.first().contains(QStringLiteral("x^2")), qPrintable(pages.first()));
    }

    void failedPrintIsTold_data()
    {
        QTest::addColumn<QString>("file"); // the machine's own set-up prints there
        QTest::addColumn<QString>("message");
        // The file is the cause, and named: no word of a printer.
        QTest::newRow("a folder missing on the way to the file")
            << "/nonexistent-folder/graphe.pdf"
            << "Impossible d'imprimer le graphe.\rErreur n°. 75\rDescription : Impossible d'imprimer dans le fichier "
               "/nonexistent-folder/graphe.pdf : Chemin d'accès introuvable";
        // Until a set-up chose a PDF file: the calculator's prints there, this window's with them.
        QTest::newRow("no printer installed")
            << QString()
            << "Impossible d'imprimer le graphe.\rErreur n°. 482\rDescription : Erreur d'imprimante (aucune "
               "imprimante n'est installée)\rPour imprimer dans un fichier PDF, choisissez « Imprimer dans un "
               "fichier (PDF) » dans « Configurer l'imprimante » de la calculatrice.";
    }
    void failedPrintIsTold()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        ScriptedDialogs boxes;
        // The set-up hook is applied to the printer used for the print, sending it to the given
        // file as PDF.
        platform::setPrinterSetup([file](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        });
        GraphWindow& w = openGraph();
        boxes.expect(MsgBox::Exclamation, message);
        QTest::mouseClick(w.cmdPrintGraph, Qt::LeftButton);
        platform::setPrinterSetup({});
        QVERIFY(boxes.allShown());
        // A failed print shows its message but leaves the graph window loaded.
        QVERIFY(GraphWindow::isLoaded());
    }

    void printsToThePdfFileChosenInTheCalculator()
    {
        // Any set-up kept from before is dropped, so the only PDF choice is the one made below in
        // the calculator.
        platform::ForgetKeptPrinterSetup();
        platform::setPrinterSetup({});
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("graphe.pdf"));
        ScientificCalculatorWindow& calculator = ScientificCalculatorWindow::instance();
        calculator.Show();
        {
            // "Configurer l'imprimante": "Imprimer dans un fichier (PDF)" and a file.
            ScriptedDialogs boxes;
            // The scripted printer dialog of "Configurer l'imprimante" chooses PDF output to the
            // chosen file.
            boxes.expectPrinter(true, [chosen](QPrinter& p) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(chosen);
            });
            calculator.mnuConfigurePrinter->trigger();
            QVERIFY(boxes.allShown());
        }
        ScriptedDialogs boxes; // no printer error
        GraphWindow& w = openGraph();
        table(squares());
        QVERIFY(w.PlotTheGraph("x^2", "X", "Y", true));
        QTest::mouseClick(w.cmdPrintGraph, Qt::LeftButton);
        // The kept choice is dropped again so later tests do not print into this file.
        platform::ForgetKeptPrinterSetup();
        QVERIFY(boxes.allShown());
        // The graph's print went to the file chosen in the calculator: one page bearing the
        // caption.
        QCOMPARE(printtest::pdfPageCount(chosen), 1);
        QVERIFY(printtest::pdfPages(chosen).value(0).contains(QStringLiteral("x^2")));
    }

    void optionsOpenModally()
    {
        GraphWindow& w = openGraph();
        QString shown;
        // The script runs when the modal form opens; it records the form's name and hides it,
        // which lets the click return.
        ModalScript script([&shown](FormBase& dialog) {
            shown = dialog.objectName();
            dialog.Hide();
        });
        QTest::mouseClick(w.cmdOptions, Qt::LeftButton);
        QCOMPARE(script.count(), 1);
        QCOMPARE(shown, QStringLiteral("GraphOptions"));
    }

    void closeUnloads()
    {
        GraphWindow& w = openGraph();
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        // Unloading deletes the window later, so deferred deletions are delivered before isLoaded
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!GraphWindow::isLoaded());
    }

    void closingBringsBackTheCalculator_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Fermer") << false;
        QTest::newRow("the close box") << true;
    }

    void closingBringsBackTheCalculator()
    {
        // The window is closed either by its Fermer button or by its sub-window's close box; both
        // must unload it and give the focus back.
        QFETCH(bool, closeBox);
        ScriptedDialogs boxes;
        // The operation calculator opens first, as after a log-in, then the
        // scientific calculator, whose data table opens the graph.
        OperationWindow& operations = OperationWindow::instance();
        operations.Show();
        ScientificCalculatorWindow& calculator = ScientificCalculatorWindow::instance();
        calculator.Show();
        QMdiArea* area = MainWindow::instance().mdiArea();
        area->window()->show();
        // The main window must be active before the checks, or the focus check at the end could
        // not pass.
        QVERIFY(QTest::qWaitForWindowActive(area->window()));
        table({{"1", "1"}, {"2", "4"}});
        // The data table's button opens the graph as the active sub-window.
        calculator.cmdGraphData->click();
        GraphWindow& w = GraphWindow::instance();
        QCOMPARE(area->activeSubWindow(), w.subWindow());
        if (closeBox)
            w.subWindow()->close();
        else
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QVERIFY(!GraphWindow::isLoaded());
        // The scientific calculator, not the operation calculator opened first, becomes active at
        // once and stays active after pending events are processed.
        QCOMPARE(area->activeSubWindow(), calculator.subWindow());
        QCoreApplication::processEvents();
        QCOMPARE(area->activeSubWindow(), calculator.subWindow());
        QVERIFY(calculator.isAncestorOf(QApplication::focusWidget()));
    }

    void dataTableGraphsItsRows()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& calculator = ScientificCalculatorWindow::instance();
        calculator.Show();
        DataGrid& grid = table({{"2", "4"}, {"-1", "1"}, {"1", "1"}});
        // The header's f(x) cell gives the plot its caption; the axis labels are always "X" and
        // "Y".
        grid.setTextMatrix(0, 1, QStringLiteral("x^2"));
        // A current cell is set first so the test can check that graphing leaves the table's
        // selection where it was.
        grid.setCurrent(2, 0);
        calculator.cmdGraphData->click();
        QVERIFY(GraphWindow::isLoaded());
        GraphWindow& w = GraphWindow::instance();
        QVERIFY(w.Visible());
        QCOMPARE(w.Graph->Caption(), QStringLiteral("x^2"));
        QCOMPARE(w.Graph->XLabel(), QStringLiteral("X"));
        QCOMPARE(w.Graph->YLabel(), QStringLiteral("Y"));
        // The three rows come out sorted by x, whatever their order in the table.
        QCOMPARE(points(w, 2), QList<QPointF>({{-1, 1}, {1, 1}, {2, 4}}));
        QCOMPARE(grid.Row(), 2);

        // Before a function is programmed the header's text is the title, and a
        // lone row has no data.
        table({{"3", ""}});
        grid.setTextMatrix(0, 1, QStringLiteral("f(x)?"));
        boxes.expect(MsgBox::Exclamation, kNoData);
        calculator.cmdGraphData->click();
        QVERIFY(boxes.allShown());
        // The no-data warning leaves the earlier plot's caption in place.
        QCOMPARE(w.Graph->Caption(), QStringLiteral("x^2"));
    }
};

CALVORIN_TEST_MAIN(tst_GraphWindow)
#include "tst_graph_window.moc"
