// The calculator's data table driven through its panel: programming and
// confirming a function, the evaluation of typed x values, Enter and the
// arrows, the row commands, the copy to the statistics and to the document,
// the edit box following the grid, and the series generator.
#include "support/harness.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/open_calculator.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/graph_window.h"
#include "scientific_calculator/series_generator_window.h"
#include "support/clipped_text.h"
#include "operation_calculator/operation_window.h"

#include <cmath>

#include <QHeaderView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

// The exclamation text the table expects when the function cannot be evaluated. It is compared
// whole, so the '\r' between its two sentences must match as well. Tests queue it with
// ScriptedDialogs::expect before the action that raises it.
const QString kSyntax =
    QStringLiteral("Erreur dans l'évaluation de la fonction.\rRévisez la syntaxe de l'expression tapée.");
// The question the series generator asks when the function fails while the series is built. Its
// three sentences are joined by '\r'. The tests answer it Yes, which sends the box back to the
// header, or No, which keeps the generator open.
const QString kQuestion =
    QStringLiteral("Impossible de générer la série de nombres.\rRévisez la syntaxe de l'expression tapée.\r"
                   "Voulez-vous le faire maintenant ?");

// Programs the function by its button and confirms it with Enter.
void program(ScientificCalculatorWindow& w, const QString& function)
{
    // Programming must open the panel with the current cell on the header's f(x) column (row 0,
    // column 1), and the box must hold the "f(x)?" placeholder. These checks come before any
    // typing, so a test that programs a function fails here first if the panel never opened.
    QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
    QVERIFY(w.picFlexGrid->isVisible());
    QCOMPARE(w.hFlexGrid->Row(), 0);
    QCOMPARE(w.hFlexGrid->Col(), 1);
    QCOMPARE(w.txtCellEdit->text(), QStringLiteral("f(x)?"));
    // The box starts with the placeholder, and keyClicks only adds to what is there. Without the
    // clear, "f(x)?" would become part of the function typed.
    w.txtCellEdit->clear();
    QTest::keyClicks(w.txtCellEdit, function);
    // Enter confirms the function. The callers then expect the current cell to move to row 1,
    // column 0, ready for the first x.
    QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
}

// Types a text into the box (what it held is replaced) without confirming.
void type(ScientificCalculatorWindow& w, const QString& text)
{
    // With the old text selected, the first key sent replaces it, so the cell ends up with exactly
    // the given text rather than old text plus new.
    w.txtCellEdit->selectAll();
    // keyClicks with an empty string sends no key, which would leave the old text selected but
    // still present. A Backspace removes the selection, so an empty text really empties the box
    // and its cell.
    if (text.isEmpty())
        QTest::keyClick(w.txtCellEdit, Qt::Key_Backspace);
    else
        QTest::keyClicks(w.txtCellEdit, text);
}

// The x values 1, 2, ... n.
QStringList wholeNumbers(int n)
{
    // The list is built in rising order, so wholeNumbers(3) gives "1", "2", "3" and
    // wholeNumbers(0) gives an empty list. The tests use 40 to get more rows than the grid shows
    // at once.
    QStringList xs;
    for (int i = 1; i <= n; ++i)
        xs << QString::number(i);
    return xs;
}

// The calculator's window brought to the front with the keyboard, as a click
// on it does.
bool activated(ScientificCalculatorWindow& w)
{
    // The calculator's frame may sit inside another widget, so its top-level window is the one
    // activated. activateWindow only asks for activation; qWaitForWindowActive waits for it and
    // returns false on timeout. Callers QVERIFY the result because their focus checks mean nothing
    // in an inactive window.
    QWidget* top = w.frame()->window();
    top->activateWindow();
    return QTest::qWaitForWindowActive(top);
}

// Reads one column of the data rows only. Row 0, the header, is skipped, so a grid with Rows() ==
// 4 gives three cells in row order. Empty cells come back as empty strings, which is how the tests
// see an x that has no f(x).
QStringList column(ScientificCalculatorWindow& w, int col)
{
    QStringList cells;
    for (int r = 1; r < w.hFlexGrid->Rows(); ++r)
        cells << w.hFlexGrid->TextMatrix(r, col);
    return cells;
}

// Fills rows 1.. with x values by Enter and "Ajouter une donnée".
void fill(ScientificCalculatorWindow& w, const QStringList& xs)
{
    // From the second x onwards, "Ajouter une donnée" is pressed before typing, so each x gets its
    // own row and the previous one is confirmed by being left.
    for (int i = 0; i < xs.size(); ++i) {
        if (i > 0)
            QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
        type(w, xs[i]);
    }
    // One more row is added so that the last x is left, and therefore confirmed, like the others.
    // DelCell then removes that empty new row, so the table holds exactly the given x values and
    // the callers can compare columns against them.
    QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
    QTest::mouseClick(w.DelCell, Qt::LeftButton);
}

// Grid rows count the header as row 0, while the model's rows start at the first data row, hence
// row - 1. For example, grid row 5 is model row 4. The point is in viewport coordinates, as
// mouseClick on the viewport needs. Row 0 gives an invalid index, which is why clickCell treats
// the header on its own.
QPoint cellCentre(DataGrid* grid, int row, int col)
{
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
}

// The user's click on a cell (row 0: the header), brought into view first.
void clickCell(ScientificCalculatorWindow& w, int row, int col)
{
    DataGrid* grid = w.hFlexGrid;
    // The header row is not a model row, so the click goes to the header's own viewport. It lands
    // at the middle of the section, horizontally at sectionViewportPosition plus half the section
    // size, which already accounts for horizontal scrolling, and halfway down the header.
    if (row == 0) {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                                 header->height() / 2));
        return;
    }
    // A row scrolled out of view has a visual rect outside the viewport, and a click there would
    // miss the cell. Scrolling first makes the centre a point on the screen.
    grid->scrollTo(grid->model()->index(row - 1, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

// How a data cell shows its text: the room the view's own delegate says the
// text needs against the cell on the screen (the face and lines the cell is
// painted in), and the face.
struct ItemViewAccess : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};
// What cellShown measures: needed is the size the delegate asks for, cell is the rectangle the
// cell gets on the screen, and face is the font the cell is painted in. The tests require needed
// to fit within cell in both width and height, and face to be at least 6.5 points.
struct CellShown {
    QSize needed;
    QRect cell;
    QFont face;
};
// Builds the same view-item option the grid paints with, then asks the cell's own delegate for its
// size hint. The measure therefore uses the view's font, alignment and wrapping, not a guess made
// by the test.
CellShown cellShown(DataGrid* grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row - 1, col);
    // initViewItemOption is protected in QAbstractItemView. ItemViewAccess only re-exports it with
    // a using-declaration, so its address has the type of a QAbstractItemView member and can be
    // applied to the grid through ->* without a cast.
    QStyleOptionViewItem option;
    (grid->*(&ItemViewAccess::initViewItemOption))(&option);
    CellShown shown;
    shown.cell = grid->visualRect(index);
    // The rect is set to the cell's on-screen rectangle so that a delegate that wraps text
    // measures against the cell's real width. Without it the option's rect would be empty, and a
    // wrapped text's height could not be compared.
    option.rect = shown.cell;
    shown.needed = grid->itemDelegateForIndex(index)->sizeHint(option, index);
    // The cell is painted in the grid's font unless the model gives it one of its own. An invalid
    // QVariant cannot convert, so a cell without a FontRole value keeps the grid's font.
    shown.face = grid->font();
    const QVariant own = index.data(Qt::FontRole);
    if (own.canConvert<QFont>())
        shown.face = qvariant_cast<QFont>(own);
    return shown;
}

} // namespace

// Each slot drives the calculator window through its widgets, much as a user would. Message boxes
// and beeps are recorded by ScriptedDialogs, and modal dialogs such as the series generator are
// scripted through ModalScript.
class tst_DataTableWindow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before every test function. It gives each test a fresh program, a comma as the
        // decimal separator and 14 decimals. Every expected text depends on these settings: e at
        // 14 decimals is 2,71828182845905, and 1/4 shows as 0,25.
        calvorin::test::freshProgram();
        SharedState::SeparateurDecimal = QStringLiteral(",");
        SharedState::NbreChiffresApVirg = 14;
        SharedState::Use_Calculator = true;
    }

    void panelShowsItsCommands()
    {
        ScientificCalculatorWindow& w = openCalculator();
        // Before any programming the panel is hidden, yet the grid already holds its header row
        // and one data row, with "f(x)?" over the f(x) column.
        QVERIFY(!w.picFlexGrid->isVisible());
        QCOMPARE(w.hFlexGrid->Rows(), 2);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), QStringLiteral("f(x)?"));
        // ColWidth is in twips, at 15 per pixel as toTwipsWidth counts them. The f(x) column is 60
        // % of the grid's width, rounded, then floored to a whole number of pixels. For example, a
        // 301 px grid is 4515 twips, and 4515 × 0.6 = 2709 is floored to 2700.
        QCOMPARE(w.hFlexGrid->ColWidth(1), int(std::lround(toTwipsWidth(w) * 0.6)) / 15 * 15);
        QCOMPARE(w.cmdAddData->toolTip(), QStringLiteral("Ajouter une donnée"));
        QCOMPARE(w.DelCell->toolTip(), QStringLiteral("Enlever la cellule"));
        QCOMPARE(w.cmdUpDown[0]->toolTip(), QStringLiteral("Faire monter"));
        QCOMPARE(w.cmdUpDown[1]->toolTip(), QStringLiteral("Faire descendre"));
        QCOMPARE(w.cmdGenerateSeries->toolTip(), QStringLiteral("Générer une série de couples de valeurs"));
        QCOMPARE(w.cmdEditData->text(), QStringLiteral("Éditer les données"));
        QCOMPARE(w.cmdFinish->text(), QStringLiteral("Terminer"));
        // The menu entry presses the button.
        w.mnuProgramFunction->trigger();
        QVERIFY(w.picFlexGrid->isVisible());
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 0), QStringLiteral("x"));
        // Programming from the menu opens the panel, puts "x" over the first column and hooks the
        // box to the grid so that it follows the current cell. "Terminer" hides the panel and
        // unhooks the box.
        QCOMPARE(w.LastGraphKind, 1);
        QVERIFY(w.hFlexGrid->isHooked());
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        QVERIFY(!w.picFlexGrid->isVisible());
        QVERIFY(!w.hFlexGrid->isHooked());
    }

    void gridKeepsItsHeaderAndOneDataRow()
    {
        // A grid on its own, with no calculator, checks its row bookkeeping: row 0 is the header,
        // and data rows start at 1.
        DataGrid grid;
        grid.resize(300, 200);
        grid.show();
        QCOMPARE(grid.Rows(), 2);
        grid.setTextMatrix(0, 1, QStringLiteral("f(x)?"));
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("f(x)?"));
        // The header text set through setTextMatrix with row 0 is the text of the view's
        // horizontal header item, not that of a model row.
        QCOMPARE(grid.horizontalHeaderItem(1)->text(), QStringLiteral("f(x)?"));
        // Each AddItem appends one data row, so the count goes from 2 to 4.
        grid.AddItem();
        grid.AddItem();
        QCOMPARE(grid.Rows(), 4);
        grid.setCurrent(3, 0);
        grid.setText(QStringLiteral("c"));
        grid.setTextMatrix(2, 1, QStringLiteral("b1"));
        // Grid row 3 is model row 2, the same offset of one that cellCentre and cellShown apply.
        QCOMPARE(grid.item(2, 0)->text(), QStringLiteral("c"));
        // Removing the current last row leaves the current cell on row 2. That row's x cell is
        // empty, since only its f(x) cell was written, and the other rows keep their texts.
        grid.RemoveItem(3);
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.Text(), QString());
        QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("b1"));
        // Removing row 1 moves the rows below it up one, so "b1" is now in row 1.
        grid.RemoveItem(1);
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("b1"));
        // The grid refuses to remove its only data row by throwing vb::Error 30015. The row count
        // stays at 2, so callers can count on at least one data row always being there.
        try {
            grid.RemoveItem(1);
            QFAIL("the only data row was removed");
        } catch (const vb::Error& e) {
            QCOMPARE(e.number(), 30015);
        }
        QCOMPARE(grid.Rows(), 2);
        QVERIFY(grid.RowIsVisible(0));
        QVERIFY(grid.RowIsVisible(1));
        // Row 2 no longer exists, so it is not visible. Rows 0 and 1 are.
        QVERIFY(!grid.RowIsVisible(2));
        // The header row's cell lies over the data rows, in the grid's own place.
        QVERIFY(grid.cellRect(0, 1).bottom() < grid.cellRect(1, 1).top());
        QCOMPARE(grid.cellRect(0, 1).x(), grid.cellRect(1, 1).x());
        // Widths are set in twips and shown in pixels at 15 twips per pixel: 1500 twips gives 100
        // px. CellWidth reports the current cell's width back in twips.
        grid.setColWidth(1, 1500);
        QCOMPARE(grid.columnWidth(1), 100);
        grid.setCurrent(1, 1);
        QCOMPARE(grid.CellWidth(), 1500);
    }

    void evaluation_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("fx");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("syntax");
        // The "point typed becomes comma" row types 2.5: the box turns the point into the comma,
        // and 2 × 2,5 + 1 gives 6. In "second separator stays a point", 1,5. keeps its point,
        // reads as no number and so gets no f(x).
        QTest::newRow("linear") << "2*x+1" << "3" << "7" << "3" << 0 << false;
        QTest::newRow("comma") << "2*x+1" << "2,5" << "6" << "2,5" << 0 << false;
        QTest::newRow("point typed becomes comma") << "2*x+1" << "2.5" << "6" << "2,5" << 0 << false;
        QTest::newRow("letters") << "2*x+1" << "abc" << "" << "abc" << 0 << false;
        QTest::newRow("second separator stays a point") << "2*x+1" << "1,5." << "" << "1,5." << 0 << false;
        QTest::newRow("blanks trimmed") << "2*x+1" << " 3 " << "7" << "3" << 0 << false;
        // -3 squared gives 9, not -(3²) = -9: the x is substituted as a value whole, sign
        // included.
        QTest::newRow("bracketed negative") << "x^2" << "-3" << "9" << "-3" << 0 << false;
        QTest::newRow("fraction result") << "x/4" << "1" << "0,25" << "1" << 0 << false;
        QTest::newRow("exp keeps its x") << "exp(x)" << "1" << "2,71828182845905" << "1" << 0 << false;
        // fix of -2,5 is expected to be -2, toward zero. In the "no x" row a constant function
        // gives its constant for any x typed.
        QTest::newRow("fix keeps its x") << "fix(x)" << "-2,5" << "-2" << "-2,5" << 0 << false;
        QTest::newRow("no x") << "5" << "7" << "5" << "7" << 0 << false;
        // Undefined: no f(x) while typed; the row goes only when confirmed.
        QTest::newRow("ln of negative") << "ln(x)" << "-1" << "" << "-1" << 0 << false;
        QTest::newRow("division by zero") << "1/x" << "0" << "" << "0" << 0 << false;
        // The only row where the function itself is wrong. The syntax message comes while x is
        // typed, CellEvalFailed is set, and ValidateCell then refuses the row.
        QTest::newRow("syntax") << "2*x+" << "1" << "" << "" << 0 << true;
    }
    void evaluation()
    {
        QFETCH(QString, function);
        QFETCH(QString, x);
        QFETCH(QString, fx);
        QFETCH(QString, box);
        QFETCH(int, beeps);
        QFETCH(bool, syntax);
        ScriptedDialogs boxes;
        // The message is queued before the window opens, because it appears during the typing,
        // before the test has another chance to queue it.
        if (syntax)
            boxes.expect(MsgBox::Exclamation, kSyntax);
        ScientificCalculatorWindow& w = openCalculator();
        program(w, function);
        QCOMPARE(w.FunctionText, function);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), function);
        // After programming, the current cell is row 1's x, where the typing goes.
        QCOMPARE(w.hFlexGrid->Row(), 1);
        QCOMPARE(w.hFlexGrid->Col(), 0);
        type(w, x);
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), fx);
        QCOMPARE(w.txtCellEdit->text(), box);
        QCOMPARE(boxes.beeps(), beeps);
        QCOMPARE(w.CellEvalFailed, syntax);
        // Typing alone never removes a row, even when f(x) has no value: the table still holds its
        // one data row.
        QCOMPARE(w.hFlexGrid->Rows(), 2);
        QVERIFY(boxes.allShown());
        if (syntax)
            QVERIFY(!w.ValidateCell());
    }

    // A function's decimals are typed with a comma or a point, as an x's are:
    // the header shows the comma the box makes of the first, and the value
    // reads every one as a decimal separator.
    void decimalsInTheFunction_data()
    {
        // In the header only the first point is turned into a comma, as in the box. The evaluation
        // still reads both: in "second point stays a point", 1,5 × -2 - 0,25 = -3,25.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("fx");
        QTest::newRow("comma") << "0,5*x" << "0,5*x" << "3" << "1,5";
        QTest::newRow("point typed becomes comma") << "x*1.5" << "x*1,5" << "2" << "3";
        QTest::newRow("two decimals") << "0,5*x+1,25" << "0,5*x+1,25" << "2" << "2,25";
        QTest::newRow("second point stays a point") << "1.5*x-0.25" << "1,5*x-0.25" << "-2" << "-3,25";
        QTest::newRow("constant without x") << "2,5" << "2,5" << "7" << "2,5";
        QTest::newRow("decimal x in a decimal function") << "x^2-0,5" << "x^2-0,5" << "1,5" << "1,75";
    }
    void decimalsInTheFunction()
    {
        QFETCH(QString, typed);
        QFETCH(QString, header);
        QFETCH(QString, x);
        QFETCH(QString, fx);
        ScriptedDialogs boxes; // the syntax message fails the test
        ScientificCalculatorWindow& w = openCalculator();
        program(w, typed);
        // The header shows the function as the box left it, with any converted comma, not as it
        // was typed.
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), header);
        type(w, x);
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), fx);
        // Neither the failure flag nor ValidateCell may refuse a correct decimal function.
        QVERIFY(!w.CellEvalFailed);
        QVERIFY(w.ValidateCell());
        QVERIFY(boxes.allShown());
    }

    // A long function with decimals gets every value, as computed by hand.
    void longDecimalFunctionIsComputed()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x^3-12345,678*x^2+98765,4321*x-100000*sin(x)+55555*cos(x)-77777*tan(x/3)"));
        type(w, QStringLiteral("2"));
        // The expected value is computed in C++ doubles with the same terms and formatted by
        // vb::NumberText. The test therefore checks the operator order and the decimal commas, not
        // a fixed text.
        const double x = 2;
        const double expected = x * x * x - 12345.678 * x * x + 98765.4321 * x - 100000 * std::sin(x)
                                + 55555 * std::cos(x) - 77777 * std::tan(x / 3);
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), vb::NumberText(expected));
        QVERIFY(boxes.allShown());
    }

    // The table typed key by key reaches every reader with the x it shows:
    // the graph window, the printed graph, the document and the statistics.
    void typedTableReachesEveryReader()
    {
        ScriptedDialogs boxes; // any message (a refused row) fails the test
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x^2"));
        type(w, QStringLiteral("1"));
        QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
        type(w, QStringLiteral("2"));
        QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
        type(w, QStringLiteral("3"));
        // The three x values went in by typing and "Ajouter une donnée", and the last one was
        // never confirmed by leaving its row; every reader below must still see it.
        QCOMPARE(column(w, 0), (QStringList{"1", "2", "3"}));
        QTest::mouseClick(w.cmdGraphData, Qt::LeftButton);
        // The table's points are read from the graph's element 2. Each point pairs an x with its
        // f(x): (3, 9) comes from the last typed 3.
        const GraphWidget::Series* data = GraphWindow::instance().Graph->element(2);
        QVERIFY(data);
        QCOMPARE(data->points, (std::vector<QPointF>{{1, 1}, {2, 4}, {3, 9}}));
        // The printed graph is drawn with no device here; the call must succeed with the same
        // data.
        QVERIFY(w.DrawDataGraph(nullptr));
        const QString before = Document::instance().text();
        // A double click writes the data once, and so does a press within
        // the double-click time; a press after it writes them again (on a
        // line of their own: the last row written has no line end).
        const QString values = QStringLiteral("\r\n1\t1\r\n2\t4\r\n3\t9");
        doubleClick(w.cmdEditData);
        QCOMPARE(Document::instance().text(), before + values);
        // The clock is moved forward by exactly the double-click time, and that press still writes
        // nothing: the boundary counts as within the double-click time.
        calvorin::test::clock().advance(platform::DoubleClickTime());
        QTest::mouseClick(w.cmdEditData, Qt::LeftButton);
        QCOMPARE(Document::instance().text(), before + values);
        // Only once past the double-click time does a press write the rows again. The text added
        // is then "\r\n" plus the same values, which themselves start with "\r\n".
        afterDoubleClickTime();
        QTest::mouseClick(w.cmdEditData, Qt::LeftButton);
        QCOMPARE(Document::instance().text(), before + values + QStringLiteral("\r\n") + values);
        // cmdStat switches statistics mode on. The copy then takes the f(x) column, three values
        // ending with 9.
        QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        QTest::mouseClick(w.cmdAddToStat, Qt::LeftButton);
        QCOMPARE(w.lstData->count(), 3);
        QCOMPARE(w.lstData->item(2)->text(), QStringLiteral("9"));
        // Typed again after the reading, the value still goes to the box's row.
        type(w, QStringLiteral("5"));
        QCOMPARE(column(w, 0), (QStringList{"1", "2", "5"}));
        QCOMPARE(column(w, 1), (QStringList{"1", "4", "25"}));
        QVERIFY(boxes.allShown());
    }

    void enterOnTheLastRowConfirms()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x*3"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2")});
        type(w, QStringLiteral("4"));
        // Enter on the last row confirms the value but cannot go down. It beeps once, the current
        // cell stays on row 2, and the value 4 is kept with its f(x) 12.
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        QCOMPARE(boxes.beeps(), 1); // no row below
        QCOMPARE(w.hFlexGrid->Row(), 2);
        QCOMPARE(column(w, 0), (QStringList{"1", "4"}));
        QCOMPARE(column(w, 1), (QStringList{"3", "12"}));
        // The text is left selected, so the next key replaces it rather than adding to it.
        QCOMPARE(w.txtCellEdit->selectedText(), QStringLiteral("4"));
    }

    // The function keeps the blanks it is typed with (mod needs them); only
    // its ends are trimmed when it is confirmed.
    void functionKeepsItsBlanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("fx");
        // Worked values: 5 mod 3 = 2, 7 mod 3 = 1, 10 mod 4 = 2, and 2 × 3 + 1 = 7. Without its
        // blanks "x mod 3" would not read as the operator.
        QTest::newRow("mod, Enter") << "x mod 3" << true << "x mod 3" << "5" << "2";
        QTest::newRow("mod, click") << "x mod 3" << false << "x mod 3" << "7" << "1";
        QTest::newRow("ends trimmed") << "  x mod 4  " << true << "x mod 4" << "10" << "2";
        QTest::newRow("blanks around a sign") << "2 * x + 1" << true << "2 * x + 1" << "3" << "7";
    }
    void functionKeepsItsBlanks()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, function);
        QFETCH(QString, x);
        QFETCH(QString, fx);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        type(w, typed);
        // Before confirming, the box holds the text exactly as typed, blanks at the ends included.
        QCOMPARE(w.txtCellEdit->text(), typed);
        // Enter and a click on row 1's x cell are the two ways to confirm. Both must trim the ends
        // and keep the inner blanks in the header and in FunctionText.
        if (byEnter)
            QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        else
            clickCell(w, 1, 0);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), function);
        QCOMPARE(w.FunctionText, function);
        type(w, x);
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), fx);
        QVERIFY(boxes.allShown());
    }

    // A number on its way ("0" before "0,5", "1000" before "10000") keeps its
    // row; the f(x) shown is that of the number as it stands, or nothing.
    void numberBeingTypedKeepsItsRow_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("fx");
        QTest::addColumn<bool>("keptWhenConfirmed");
        // Each key's intermediate text, such as "0" or "0," before "0,5", must keep the row even
        // when it has no f(x) (1/0, ln(0)). 10000^100 is 1E+400, beyond what a double holds, so
        // that x has no f(x) and is refused once confirmed.
        QTest::newRow("1/x, comma") << "1/x" << "0,5" << "0,5" << "2" << true;
        QTest::newRow("1/x, point") << "1/x" << "0.5" << "0,5" << "2" << true;
        QTest::newRow("ln") << "ln(x)" << "0,5" << "0,5" << "-0,693147180559945" << true;
        QTest::newRow("x^100") << "x^100" << "10000" << "10000" << "" << false;
    }
    void numberBeingTypedKeepsItsRow()
    {
        QFETCH(QString, function);
        QFETCH(QString, keys);
        QFETCH(QString, x);
        QFETCH(QString, fx);
        QFETCH(bool, keptWhenConfirmed);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, function);
        fill(w, {QStringLiteral("3"), QStringLiteral("7")});
        // The x cell of row 1 is clicked so the box is over it. The display's text is noted,
        // because typed keys must not reach it.
        clickCell(w, 1, 0);
        const QString display = w.ReadOut->text();
        w.txtCellEdit->selectAll();
        // After each key the table still has its two rows, the box stays on row 1, and the cell
        // mirrors the box's text as it stands.
        for (const QChar key : keys) {
            QTest::keyClick(w.txtCellEdit, key.toLatin1());
            QCOMPARE(w.hFlexGrid->Rows(), 3);
            QCOMPARE(w.hFlexGrid->Row(), 1);
            QCOMPARE(w.hFlexGrid->TextMatrix(1, 0), w.txtCellEdit->text());
            QVERIFY(w.txtCellEdit->isVisible());
        }
        QCOMPARE(w.txtCellEdit->text(), x);
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), fx);
        QCOMPARE(boxes.beeps(), 0);
        QCOMPARE(w.ReadOut->text(), display);
        // Confirming with Enter keeps a value that has an f(x) and moves down to row 2. An x
        // without one is removed with two beeps, leaving only 7.
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        if (keptWhenConfirmed) {
            QCOMPARE(column(w, 0), (QStringList{x, "7"}));
            QCOMPARE(w.hFlexGrid->Row(), 2);
            QCOMPARE(boxes.beeps(), 0);
        } else {
            QCOMPARE(column(w, 0), QStringList{"7"});
            QCOMPARE(boxes.beeps(), 2);
        }
    }

    // The value without f(x) goes when it is confirmed, whichever way.
    void undefinedValueGoesWhenConfirmed_data()
    {
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("box");
        // After the undefined row 2 is removed, Enter, down and up all end on what is now row 2,
        // the old row 3, which holds 4. A click above ends on row 1. "add" ends on the new empty
        // row 3.
        QTest::newRow("Enter") << "enter" << QStringList{"1", "4"} << 2 << "4";
        QTest::newRow("down") << "down" << QStringList{"1", "4"} << 2 << "4";
        QTest::newRow("up") << "up" << QStringList{"1", "4"} << 2 << "4";
        QTest::newRow("click below") << "click 3" << QStringList{"1", "4"} << 2 << "4";
        QTest::newRow("click above") << "click 1" << QStringList{"1", "4"} << 1 << "1";
        QTest::newRow("another row") << "add" << QStringList{"1", "4", ""} << 3 << "";
    }
    void undefinedValueGoesWhenConfirmed()
    {
        QFETCH(QString, confirm);
        QFETCH(QStringList, xs);
        QFETCH(int, row);
        QFETCH(QString, box);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("1/x"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        // Row 2's x becomes 0, and 1/0 leaves its f(x) empty. While only typed, the row stays and
        // no beep sounds.
        clickCell(w, 2, 0);
        type(w, QStringLiteral("0"));
        QCOMPARE(column(w, 0), (QStringList{"1", "0", "4"}));
        QCOMPARE(column(w, 1), (QStringList{"1", "", "0,25"}));
        QCOMPARE(boxes.beeps(), 0);
        if (confirm == QLatin1String("enter"))
            QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        else if (confirm == QLatin1String("down"))
            QTest::keyClick(w.txtCellEdit, Qt::Key_Down);
        else if (confirm == QLatin1String("up"))
            QTest::keyClick(w.txtCellEdit, Qt::Key_Up);
        else if (confirm == QLatin1String("add"))
            QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
        else
            clickCell(w, confirm.back().digitValue(), 0);
        // Each way of confirming removes the undefined row with the same two beeps.
        QCOMPARE(boxes.beeps(), 2);
        QCOMPARE(column(w, 0), xs);
        QCOMPARE(w.hFlexGrid->Row(), row);
        QCOMPARE(w.txtCellEdit->text(), box);
        QVERIFY(w.txtCellEdit->isVisible());
        // The box is a sibling of the grid, and cellRect is in the grid's coordinates, so the
        // box's position is the grid's position plus the cell's corner.
        QCOMPARE(w.txtCellEdit->pos(), w.hFlexGrid->pos() + w.hFlexGrid->cellRect(row, 0).topLeft());
    }

    // The only row cannot go: it is emptied and the box stays over it.
    void onlyRowRefusedKeepsTheBox()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("ln(x)"));
        type(w, QStringLiteral("-1"));
        QCOMPARE(boxes.beeps(), 0);
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        // The only row cannot be removed, which costs one beep more than the two of a removed row:
        // three. Both its cells are emptied instead, and the box stays on it for the next x.
        QCOMPARE(boxes.beeps(), 3);
        QCOMPARE(w.hFlexGrid->Rows(), 2);
        QCOMPARE(column(w, 0), QStringList{QString()});
        QCOMPARE(column(w, 1), QStringList{QString()});
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(w.txtCellEdit->text(), QString());
        type(w, QStringLiteral("1"));
        // ln(1) = 0, so a valid x typed into the emptied row is evaluated as usual.
        QCOMPARE(column(w, 1), QStringList{"0"});
    }

    void undefinedRowIsRemoved()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("ln(x)"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        QCOMPARE(column(w, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), QStringLiteral("0"));
        clickCell(w, 2, 0);
        type(w, QStringLiteral("-4"));
        // While typed the row stays, with no f(x); confirmed, it goes.
        QCOMPARE(boxes.beeps(), 0);
        QCOMPARE(column(w, 0), (QStringList{"1", "-4", "3"}));
        // ln(3) rounded to 14 decimals is 1,09861228866811. Row 2, with -4, has no value while
        // typed.
        QCOMPARE(column(w, 1), (QStringList{"0", "", "1,09861228866811"}));
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        QCOMPARE(boxes.beeps(), 2);
        QCOMPARE(column(w, 0), (QStringList{"1", "3"}));
        // After the removal the current cell is on the row that followed, now row 2, and the box
        // shows its x, 3.
        QCOMPARE(w.hFlexGrid->Row(), 2);
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("3"));
        QVERIFY(w.txtCellEdit->isVisible());
    }

    void enterAndArrowsWalkTheRows()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x*10"));
        // lblRecord reads as current row "sur" row count. Right after programming that is 1 of 1.
        QCOMPARE(w.lblRecord->text(), QStringLiteral("1 sur 1"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        QCOMPARE(column(w, 1), (QStringList{"10", "20", "30"}));
        clickCell(w, 1, 0);
        type(w, QStringLiteral("4"));
        // Enter confirms 4 into row 1 and moves down. The box then shows row 2's own x, and the
        // label follows.
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        QCOMPARE(w.hFlexGrid->Row(), 2);
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("2"));
        QCOMPARE(w.lblRecord->text(), QStringLiteral("2 sur 3"));
        QCOMPARE(column(w, 0), (QStringList{"4", "2", "3"}));
        QTest::keyClick(w.txtCellEdit, Qt::Key_Down);
        QCOMPARE(w.hFlexGrid->Row(), 3);
        QCOMPARE(w.lblRecord->text(), QStringLiteral("3 sur 3"));
        // Down on the last row, like up on the first, keeps the row and beeps once. Two beeps in
        // all by the end.
        QTest::keyClick(w.txtCellEdit, Qt::Key_Down);
        QCOMPARE(boxes.beeps(), 1);
        QCOMPARE(w.hFlexGrid->Row(), 3);
        QTest::keyClick(w.txtCellEdit, Qt::Key_Up);
        QTest::keyClick(w.txtCellEdit, Qt::Key_Up);
        QCOMPARE(w.hFlexGrid->Row(), 1);
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("4"));
        QCOMPARE(w.lblRecord->text(), QStringLiteral("1 sur 3"));
        QTest::keyClick(w.txtCellEdit, Qt::Key_Up);
        QCOMPARE(boxes.beeps(), 2);
        QCOMPARE(w.hFlexGrid->Row(), 1);
        // The 4 typed in row 1 is still evaluated: 4 × 10 = 40.
        QCOMPARE(column(w, 1), (QStringList{"40", "20", "30"}));
    }

    void userMovesLeaveThenEnter()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x+1"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2")});
        QStringList order;
        // The lambdas read Row() and Col() when each signal fires, so they record the cell being
        // left and the cell being entered.
        connect(w.hFlexGrid, &DataGrid::LeaveCell, &w,
                [&] { order << QStringLiteral("leave %1,%2").arg(w.hFlexGrid->Row()).arg(w.hFlexGrid->Col()); });
        connect(w.hFlexGrid, &DataGrid::EnterCell, &w,
                [&] { order << QStringLiteral("enter %1,%2").arg(w.hFlexGrid->Row()).arg(w.hFlexGrid->Col()); });
        w.hFlexGrid->setCurrent(1, 0);
        // setCurrent from code raises neither signal, which lets the panel's own code move the
        // cell without running its leave and enter handling.
        QVERIFY(order.isEmpty()); // moves from code raise nothing
        w.hFlexGrid->setCurrent(2, 0);
        clickCell(w, 1, 0);
        order.clear();
        // The box's text goes into the cell it leaves.
        type(w, QStringLiteral("5"));
        // A click on row 2's f(x) cell first raises LeaveCell on (1,0), which writes the box's 5
        // into that cell and evaluates it to 6, then EnterCell on (2,1).
        QTest::mouseClick(w.hFlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w.hFlexGrid, 2, 1));
        QCOMPARE(order, (QStringList{"leave 1,0", "enter 2,1"}));
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 0), QStringLiteral("5"));
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), QStringLiteral("6"));
        // An f(x) cell takes no typing, so the box is hidden there.
        QVERIFY(!w.txtCellEdit->isVisible());
        QCOMPARE(w.lblRecord->text(), QStringLiteral("2 sur 2"));
        order.clear();
        QTest::mouseClick(w.hFlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w.hFlexGrid, 1, 0));
        // Back on an x cell the box shows again, with that cell's text, and CurrentGridRow
        // follows.
        QCOMPARE(order, (QStringList{"leave 2,1", "enter 1,0"}));
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("5"));
        QCOMPARE(w.CurrentGridRow, 1);
        QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                 w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect(1, 0).topLeft());
    }

    void leavingTheHeaderConfirmsOnlyWithAnX_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("function");
        // Leaving the header by a click puts the typed text in the header either way. Only text
        // with an x becomes the function: "5" leaves FunctionText empty.
        QTest::newRow("with x") << "x*3" << "x*3";
        QTest::newRow("without x") << "5" << "";
    }
    void leavingTheHeaderConfirmsOnlyWithAnX()
    {
        QFETCH(QString, typed);
        QFETCH(QString, function);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        type(w, typed);
        QTest::mouseClick(w.hFlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w.hFlexGrid, 1, 0));
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), typed);
        QCOMPARE(w.FunctionText, function);
        QCOMPARE(w.hFlexGrid->Row(), 1);
    }

    void reprogrammingAsksAndYesForgetsTheFunction()
    {
        ScriptedDialogs boxes;
        const QString question =
            QStringLiteral("Voulez-vous modifier la fonction courante et supprimer toutes les données ?");
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x+1"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2")});
        w.hFlexGrid->setCurrent(2, 0);
        // No keeps everything: the current cell on (2,0), both f(x) values and the function.
        boxes.expect(MsgBox::Question, question, MsgBox::No);
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        QCOMPARE(w.hFlexGrid->Row(), 2);
        QCOMPARE(w.hFlexGrid->Col(), 0);
        QCOMPARE(column(w, 1), (QStringList{"2", "3"}));
        QCOMPARE(w.FunctionText, QStringLiteral("x+1"));
        // Yes empties the table to one data row, forgets the function and puts the placeholder
        // back in the box.
        boxes.expect(MsgBox::Question, question, MsgBox::Yes);
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        QCOMPARE(w.hFlexGrid->Rows(), 2);
        QCOMPARE(column(w, 0), QStringList{QString()});
        QVERIFY(w.FunctionText.isEmpty());
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("f(x)?"));
        QVERIFY(boxes.allShown());
    }

    void deletingRows()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x*2"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        clickCell(w, 2, 0);
        // Deleting row 2 moves row 3 up. The box then shows its x, 3, and its f(x) 6 goes with it.
        QTest::mouseClick(w.DelCell, Qt::LeftButton);
        QCOMPARE(column(w, 0), (QStringList{"1", "3"}));
        QCOMPARE(column(w, 1), (QStringList{"2", "6"}));
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("3"));
        QTest::mouseClick(w.DelCell, Qt::LeftButton);
        QCOMPARE(column(w, 0), (QStringList{"1"}));
        // The last data row cannot be deleted: one beep, and the row is kept.
        QTest::mouseClick(w.DelCell, Qt::LeftButton);
        QCOMPARE(boxes.beeps(), 1);
        QCOMPARE(column(w, 0), (QStringList{"1"}));
        // With the header selected there is no cell to delete, so the exclamation message is shown
        // instead and nothing is removed.
        clickCell(w, 0, 1);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible de supprimer une cellule.\rSélectionnez-en d'abord une."));
        QTest::mouseClick(w.DelCell, Qt::LeftButton);
        QCOMPARE(w.hFlexGrid->Rows(), 2);
        QVERIFY(boxes.allShown());
    }

    void movingRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("endRow");
        QTest::addColumn<QStringList>("xs");
        // Button 0 is "Faire monter" and 1 is "Faire descendre". Moving past either end changes
        // nothing. With the header chosen, row 0 stays and the data keep their order.
        QTest::newRow("down") << 1 << 1 << 2 << QStringList{"2", "1", "3"};
        QTest::newRow("up") << 3 << 0 << 2 << QStringList{"1", "3", "2"};
        QTest::newRow("down on the last") << 3 << 1 << 3 << QStringList{"1", "2", "3"};
        QTest::newRow("up on the first") << 1 << 0 << 1 << QStringList{"1", "2", "3"};
        QTest::newRow("header stays") << 0 << 1 << 0 << QStringList{"1", "2", "3"};
    }
    void movingRows()
    {
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(int, endRow);
        QFETCH(QStringList, xs);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x*x"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        clickCell(w, row, 0);
        QTest::mouseClick(w.cmdUpDown[button], Qt::LeftButton);
        QCOMPARE(w.hFlexGrid->Row(), endRow);
        QCOMPARE(column(w, 0), xs);
        // The squares are rebuilt from the expected x order, so the test checks that each f(x)
        // moved with its x. For example, "2","1","3" gives 4, 1, 9.
        QStringList squares;
        for (const QString& x : xs)
            squares << QString::number(x.toInt() * x.toInt());
        QCOMPARE(column(w, 1), squares);
        // cellRect() with no arguments is the current cell's rectangle, so the box must stand over
        // wherever the move ended.
        QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                 w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect().topLeft());
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 0), QStringLiteral("x"));
    }

    void copyToStatistics()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x"));
        fill(w, {QStringLiteral("3"), QStringLiteral("a"), QStringLiteral("7")});
        // "a" is no number and gets no f(x); such a row is skipped when copied.
        QCOMPARE(column(w, 1), (QStringList{"3", "", "7"}));
        boxes.expect(MsgBox::Information, QStringLiteral("Vous n'êtes pas en mode statistique.\r\rActivez d'abord le "
                                                         "mode statistique puis réessayez de nouveau."));
        // Outside statistics mode the copy is refused with the information message, and the list
        // stays empty.
        QTest::mouseClick(w.cmdAddToStat, Qt::LeftButton);
        QCOMPARE(w.lstData->count(), 0);
        QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        QCOMPARE(w.cmdStat->text(), QStringLiteral("&Stat"));
        // An item already in the list stays first. The copy appends 3 and 7, so n=3, and the
        // engine counts the same three values.
        w.lstData->addItem(QStringLiteral("1"));
        QTest::mouseClick(w.cmdAddToStat, Qt::LeftButton);
        QCOMPARE(w.lstData->count(), 3);
        QCOMPARE(w.lstData->item(1)->text(), QStringLiteral("3"));
        QCOMPARE(w.lstData->item(2)->text(), QStringLiteral("7"));
        QCOMPARE(w.lbln->text(), QStringLiteral("n=3"));
        QCOMPARE(w.engine().StatCount, 3);
        // After the copy the current cell is the last row's f(x) cell.
        QCOMPARE(w.hFlexGrid->Row(), 3);
        QCOMPARE(w.hFlexGrid->Col(), 1);
        QVERIFY(boxes.allShown());
    }

    void exportWritesNumberRows()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("2*x+1"));
        fill(w, {QStringLiteral("1"), QStringLiteral("b"), QStringLiteral("2")});
        const QString before = Document::instance().text();
        QTest::mouseClick(w.cmdEditData, Qt::LeftButton);
        // The row with "b" has no f(x) and is left out. Each written row is "\r\n" then x, a tab
        // and f(x): 2 × 2 + 1 = 5. The document window is shown afterwards.
        QCOMPARE(Document::instance().text(), before + QStringLiteral("\r\n1\t3\r\n2\t5"));
        QVERIFY(Document::instance().window().isVisible());
    }

    void boxFollowsTheScroll()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x"));
        fill(w, wholeNumbers(40));
        QCOMPARE(w.hFlexGrid->Rows(), 41);
        // Model row 4, that is grid row 5, goes to the top of the view before it is clicked, so
        // the click lands on a visible cell.
        w.hFlexGrid->scrollTo(w.hFlexGrid->model()->index(4, 0), QAbstractItemView::PositionAtTop);
        QScrollBar* bar = w.hFlexGrid->verticalScrollBar();
        const int inView = bar->value();
        QTest::mouseClick(w.hFlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w.hFlexGrid, 5, 0));
        QCOMPARE(w.hFlexGrid->Row(), 5);
        QVERIFY(w.hFlexGrid->RowIsVisible(5));
        QVERIFY(w.txtCellEdit->isVisible());
        // Scrolled to the end, row 5 is out of view and the box is hidden rather than left over
        // another row.
        bar->setValue(bar->maximum());
        QVERIFY(!w.hFlexGrid->RowIsVisible(5));
        QVERIFY(!w.txtCellEdit->isVisible());
        // Scrolled back, the box reappears over the same cell with that cell's text.
        bar->setValue(inView);
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                 w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect(5, 0).topLeft());
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("5"));
        // Resized, the grid keeps the box on its cell, at its height.
        const int height = w.txtCellEdit->height();
        // A changed column width, a move to the same place and a resize must each lay the box out
        // again over cell (5,0): its corner and width follow the cell, and its height does not
        // change.
        w.hFlexGrid->setColumnWidth(0, w.hFlexGrid->columnWidth(0) + 1);
        w.hFlexGrid->move(w.hFlexGrid->x(), w.hFlexGrid->y());
        w.hFlexGrid->resize(w.hFlexGrid->width() - 30, w.hFlexGrid->height() - 20);
        QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                 w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect(5, 0).topLeft());
        QCOMPARE(w.txtCellEdit->width(), w.hFlexGrid->cellRect(5, 0).width());
        QCOMPARE(w.txtCellEdit->height(), height);
    }

    // Out of view the box hands the keyboard to the grid; a key typed then
    // brings the box's row back into view and lands in its cell. Scrolled
    // back by the user, the box has the keyboard again.
    void boxKeepsTheKeyboardAcrossAScroll()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        // The keyboard checks below need the window active, otherwise no widget holds focus.
        QVERIFY(activated(w));
        program(w, QStringLiteral("x*2"));
        fill(w, wholeNumbers(40));
        clickCell(w, 5, 0);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        const QString display = w.ReadOut->text();
        QScrollBar* bar = w.hFlexGrid->verticalScrollBar();
        // Once its row is out of view the box gives focus to the grid, so keys still go to the
        // table rather than to another widget.
        bar->setValue(bar->maximum());
        QVERIFY(!w.txtCellEdit->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hFlexGrid));
        // The key goes to whatever has focus, as a real key press would. Here it must bring row 5
        // back into view, show the box and give it focus; 7 × 2 = 14.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QVERIFY(w.hFlexGrid->RowIsVisible(5));
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("7"));
        QCOMPARE(w.hFlexGrid->TextMatrix(5, 1), QStringLiteral("14"));
        QCOMPARE(w.ReadOut->text(), display);
        const int inView = bar->value();
        // A scroll by the user away and back must leave focus in the box, with no click needed.
        bar->setValue(bar->maximum());
        QVERIFY(!w.txtCellEdit->isVisible());
        bar->setValue(inView);
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        // End moves the caret past the 7, so 9 is added rather than replacing it: 79 and 79 × 2 =
        // 158.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("79"));
        QCOMPARE(w.hFlexGrid->TextMatrix(5, 0), QStringLiteral("79"));
        QCOMPARE(w.hFlexGrid->TextMatrix(5, 1), QStringLiteral("158"));
        QCOMPARE(w.ReadOut->text(), display);
        QCOMPARE(boxes.beeps(), 0);
    }

    // Every key that types or edits, typed while the grid has the keyboard
    // (the box's row scrolled away), works on the box's cell brought back
    // into view; with an f(x) cell chosen, where nothing is typed, it is
    // refused with two beeps. Never lost without a sound, never taken by the
    // display's edit entries.
    void keyTypedWithTheRowScrolledAway_data()
    {
        QTest::addColumn<bool>("fxCell");  // an f(x) cell chosen before the scroll
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("x");    // row 5's x afterwards
        QTest::addColumn<QString>("fx");   // and its f(x)
        QTest::addColumn<int>("row");      // the row of the box afterwards
        QTest::addColumn<int>("beeps");
        const int none = int(Qt::NoModifier);
        // Worked rows: 7 gives 14. A lone "," has no value. Backspace and Delete empty the x.
        // Enter confirms 5 and moves to row 6. Ctrl+V with "12" on the clipboard gives 12 and 24,
        // so the pasted text replaces the cell's 5 rather than joining it.
        QTest::newRow("a digit") << false << int(Qt::Key_7) << none << "7" << "14" << 5 << 0;
        QTest::newRow("a decimal comma") << false << int(Qt::Key_Comma) << none << "," << "" << 5 << 0;
        QTest::newRow("Backspace") << false << int(Qt::Key_Backspace) << none << "" << "" << 5 << 0;
        QTest::newRow("Delete") << false << int(Qt::Key_Delete) << none << "" << "" << 5 << 0;
        QTest::newRow("Enter confirms and goes down") << false << int(Qt::Key_Return) << none << "5" << "10" << 6 << 0;
        QTest::newRow("Ctrl+V pastes into the cell") << false << int(Qt::Key_V) << int(Qt::ControlModifier) << "12"
                                                     << "24" << 5 << 0;
        // Row -1 marks a refused key. The x stays 5 with its 10, and the two beeps are the
        // refusal.
        QTest::newRow("a digit with an f(x) cell chosen") << true << int(Qt::Key_7) << none << "5" << "10" << -1 << 2;
        QTest::newRow("Delete with an f(x) cell chosen") << true << int(Qt::Key_Delete) << none << "5" << "10" << -1
                                                         << 2;
    }

    void keyTypedWithTheRowScrolledAway()
    {
        QFETCH(bool, fxCell);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, x);
        QFETCH(QString, fx);
        QFETCH(int, row);
        QFETCH(int, beeps);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QVERIFY(activated(w));
        program(w, QStringLiteral("x*2"));
        fill(w, wholeNumbers(40));
        // The clipboard is set for every row, although only the Ctrl+V row reads it.
        QApplication::clipboard()->setText(QStringLiteral("12"));
        clickCell(w, 5, fxCell ? 1 : 0);
        // Clicking an f(x) cell leaves focus on the grid. Clicking an x cell gives it to the box.
        QTRY_COMPARE(QApplication::focusWidget(),
                     fxCell ? static_cast<QWidget*>(w.hFlexGrid) : static_cast<QWidget*>(w.txtCellEdit));
        const QString display = w.ReadOut->text();
        // The display's text is selected, so a key that reached it would replace that text, and
        // the check at the end would catch it.
        w.ReadOut->selectAll();
        QScrollBar* bar = w.hFlexGrid->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(!w.hFlexGrid->RowIsVisible(5));
        QVERIFY(!w.txtCellEdit->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hFlexGrid));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(boxes.beeps(), beeps);
        QCOMPARE(w.hFlexGrid->TextMatrix(5, 0), x);
        QCOMPARE(w.hFlexGrid->TextMatrix(5, 1), fx);
        // An accepted key brings the box back over the row it now stands on, with focus. A refused
        // one leaves the view where it was scrolled.
        if (row >= 1) {
            QVERIFY(w.txtCellEdit->isVisible());
            QVERIFY(w.hFlexGrid->RowIsVisible(row));
            QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                     w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect(row, 0).topLeft());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        } else {
            // Refused: the view stays where the user scrolled it.
            QCOMPARE(bar->value(), bar->maximum());
            QVERIFY(!w.txtCellEdit->isVisible());
        }
        // The display and its selection are not the table's keys' to change.
        QCOMPARE(w.ReadOut->text(), display);
        QVERIFY(boxes.allShown());
    }

    // The grid's paging keys move its current cell as the arrows do: the
    // cell left and the cell entered are told, and the box follows.
    void pagingKeysMoveTheCurrentCell()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QVERIFY(activated(w));
        program(w, QStringLiteral("x*2"));
        fill(w, wholeNumbers(40));
        clickCell(w, 2, 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.hFlexGrid));
        // From row 2, PageDown must move by more than one row, stay on column 1 and scroll the new
        // row into view.
        QTest::keyClick(w.hFlexGrid, Qt::Key_PageDown);
        const int paged = w.hFlexGrid->Row();
        QVERIFY(paged > 3);
        QCOMPARE(w.hFlexGrid->Col(), 1);
        QVERIFY(w.hFlexGrid->RowIsVisible(paged));
        // Home goes to column 0 of the same row, where the box shows that row's x. Since x is a
        // whole number, the label is that row out of 40.
        QTest::keyClick(w.hFlexGrid, Qt::Key_Home);
        QCOMPARE(w.hFlexGrid->Col(), 0);
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(w.txtCellEdit->text(), QString::number(paged));
        QCOMPARE(w.lblRecord->text(), QString::number(paged) + QStringLiteral(" sur 40"));
        // The box took focus when column 0 was entered, so the grid gets it back before Ctrl+End,
        // which goes to the last row.
        w.hFlexGrid->setFocus();
        QTest::keyClick(w.hFlexGrid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(w.hFlexGrid->Row(), 40);
        QVERIFY(w.hFlexGrid->RowIsVisible(40));
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("40"));
        QCOMPARE(boxes.beeps(), 0);
    }

    // After the series the keyboard is in the box over its last row, not in
    // the calculator's display.
    void generatorGivesTheKeyboardBackToTheBox()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QVERIFY(activated(w));
        program(w, QStringLiteral("1/x"));
        // The script fills start 1, end 40 and step 1 in the generator's three value boxes and
        // presses OK, giving rows for 1 to 40.
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            QTest::keyClicks(g.txtVal[0], QStringLiteral("1"));
            QTest::keyClicks(g.txtVal[1], QStringLiteral("40"));
            QTest::keyClicks(g.txtVal[2], QStringLiteral("1"));
            QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        // The 40 generated rows plus the header give 41 rows.
        QCOMPARE(w.hFlexGrid->Rows(), 41);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        const QString display = w.ReadOut->text();
        // Ctrl+A selects the box's text on row 40, so the typed 0,5 replaces it: 1 / 0,5 = 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0,5"));
        QCOMPARE(w.hFlexGrid->TextMatrix(40, 0), QStringLiteral("0,5"));
        QCOMPARE(w.hFlexGrid->TextMatrix(40, 1), QStringLiteral("2"));
        QCOMPARE(w.ReadOut->text(), display);
    }

    // Replacing the function after a long scroll: the box goes to the header
    // with the keyboard, and no key or focus ever reaches another window.
    void reprogrammingAfterALongScrollKeepsTheKeyboard()
    {
        ScriptedDialogs boxes;
        // A second window is open, so a key or focus that strayed there would show in its Texte1
        // or in the focus record.
        OperationWindow::instance().Show();
        ScientificCalculatorWindow& w = openCalculator();
        QVERIFY(activated(w));
        program(w, QStringLiteral("x"));
        fill(w, wholeNumbers(40));
        // After fill the box is on the last row, 40. The click on it gives it focus.
        QTest::mouseClick(w.txtCellEdit, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        QCOMPARE(w.hFlexGrid->Row(), 40);
        QList<QWidget*> focused;
        QObject guard;
        // Every widget that gains focus from here on is recorded. The guard object ends the
        // connection when the test function returns.
        connect(qApp, &QApplication::focusChanged, &guard, [&](QWidget*, QWidget* now) {
            if (now)
                focused << now;
        });
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Voulez-vous modifier la fonction courante et supprimer toutes les données ?"),
                     MsgBox::Yes);
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        // The grid's delayed layout and scrolls run at the next turns of the
        // event loop: a timer of no interval fired five times has seen them run.
        calvorin::test::waitForEventLoopTurns(5);
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        for (QWidget* widget : focused)
            // The calculator's own frame takes the click on a button.
            QVERIFY2(w.frame()->isAncestorOf(widget) || widget == w.frame(), qPrintable(widget->objectName()));
        // Ctrl+A and the new function go to the box, now over the header. Enter confirms x+1,
        // while the other window's text stays empty.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x+1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.FunctionText, QStringLiteral("x+1"));
        QCOMPARE(OperationWindow::instance().Texte1->text(), QString());
        QVERIFY(boxes.allShown());
    }

    void addedRowShowsWhole()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x"));
        fill(w, wholeNumbers(40));
        // Adding a row after 40 goes to row 41 and scrolls to the end, so the whole new cell lies
        // within the viewport, not just a part of it.
        QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
        QCOMPARE(w.hFlexGrid->Row(), 41);
        QScrollBar* bar = w.hFlexGrid->verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        const QRect cell = w.hFlexGrid->cellRect(41, 0);
        const QRect view = w.hFlexGrid->viewport()->geometry();
        QVERIFY(cell.top() >= view.top());
        QVERIFY(cell.bottom() <= view.bottom());
        // cellRect and the viewport's geometry are both in grid coordinates, so the box's
        // rectangle is exactly the cell's, offset by the grid's position.
        QCOMPARE(w.txtCellEdit->geometry(), QRect(w.hFlexGrid->geometry().topLeft() + cell.topLeft(), cell.size()));
    }

    void horizontalScrollBringsColumnZero()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2")});
        // Column 0 as wide as the whole viewport forces a horizontal scroll range, which the test
        // needs.
        w.hFlexGrid->setColumnWidth(0, w.hFlexGrid->viewport()->width());
        QCoreApplication::processEvents(); // the scroll bars follow the widths
        QTest::mouseClick(w.hFlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w.hFlexGrid, 2, 0));
        // The current cell is moved to column 1 from code, which raises no leave or enter.
        w.hFlexGrid->setCurrent(2, 1);
        QScrollBar* bar = w.hFlexGrid->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Scrolled fully right, the grid reports column 0 again, and the box's x still tracks cell
        // (2,0)'s x, wherever that now lies.
        bar->setValue(bar->maximum());
        QCOMPARE(w.hFlexGrid->Col(), 0);
        QCOMPARE(w.txtCellEdit->x(), w.hFlexGrid->x() + w.hFlexGrid->cellRect(2, 0).x());
    }

    void hookingTwiceKeepsTheFirstBox()
    {
        ScientificCalculatorWindow& w = openCalculator();
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        QVERIFY(w.hFlexGrid->isHooked());
        // Unhooked first, so that the two Hook calls start from an unhooked grid.
        w.hFlexGrid->Unhook();
        QLineEdit other(w.picFlexGrid);
        other.setGeometry(1, 2, 3, 4);
        w.hFlexGrid->Hook(w.txtCellEdit);
        // A second Hook while hooked is ignored: the first box stays the one laid out. The other
        // box's geometry stays (1,2,3,4) after the resize.
        w.hFlexGrid->Hook(&other);
        // The box is moved away on purpose. The resize must bring it back over the current header
        // cell (0,1).
        w.txtCellEdit->move(0, 0);
        w.hFlexGrid->resize(w.hFlexGrid->width() - 10, w.hFlexGrid->height());
        QCOMPARE(other.geometry(), QRect(1, 2, 3, 4));
        QCOMPARE(w.txtCellEdit->pos(), w.hFlexGrid->pos() + w.hFlexGrid->cellRect(0, 1).topLeft());
        // Once unhooked, the grid no longer lays out the box: a column change and a resize leave
        // its geometry as it was.
        w.hFlexGrid->Unhook();
        const QRect kept = w.txtCellEdit->geometry();
        w.hFlexGrid->setColumnWidth(0, 20);
        w.hFlexGrid->resize(w.hFlexGrid->width() + 10, w.hFlexGrid->height());
        QCOMPARE(w.txtCellEdit->geometry(), kept);
        QVERIFY(!w.hFlexGrid->isHooked());
    }

    void generatorNeedsAFunction()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        // With the panel open but no function confirmed, the generator must not open. The
        // ModalScript fails the test if it does, and its count stays 0.
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Validez d'abord l'expression de la fonction."));
        ModalScript script([](FormBase&) { QFAIL("no generator without a function"); });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QVERIFY(w.txtCellEdit->isVisible());
        // The box and current cell stay on the header, where the function is still to be typed.
        QCOMPARE(w.hFlexGrid->Row(), 0);
        QCOMPARE(script.count(), 0);
        QVERIFY(boxes.allShown());
    }

    // Refused while the function typed over the header is not confirmed:
    // the box there keeps it, and leaving the box confirms it into the
    // header, which the rows then compute and the graph takes as its title.
    void refusalKeepsTheFunctionInTheHeader_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("fx");
        // Worked values: 2 × 3 = 6 and fix(3) + 3 = 6. The last row expects 4 for 2,5.
        QTest::newRow("a function") << "2*x" << "3" << "6";
        QTest::newRow("a function with a lower-case f") << "fix(x)+x" << "3" << "6";
        QTest::newRow("another with a lower-case f") << "fracent(x)*2" << "2,5" << "4";
    }
    void refusalKeepsTheFunctionInTheHeader()
    {
        QFETCH(QString, function);
        QFETCH(QString, x);
        QFETCH(QString, fx);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        type(w, function);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Validez d'abord l'expression de la fonction."));
        ModalScript script([](FormBase&) { QFAIL("no generator before the function is confirmed"); });
        // The refusal must leave the typed, unconfirmed function in the box over header cell
        // (0,1), not drop it.
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QCOMPARE(script.count(), 0);
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(w.txtCellEdit->text(), function);
        QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                 w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect(0, 1).topLeft());
        // Leaving the box for row 1 confirms the function into the header.
        clickCell(w, 1, 0);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), function);
        // Two rows are filled so that row 1's value is confirmed by leaving it.
        fill(w, {x, QStringLiteral("0")});
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), fx);
        // Entering an f(x) cell must not write anything into the header.
        clickCell(w, 1, 1);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), function);
        QTest::mouseClick(w.cmdGraphData, Qt::LeftButton);
        // The data graph takes the header's function as its caption.
        QCOMPARE(GraphWindow::instance().Graph->Caption(), function);
        QVERIFY(boxes.allShown());
    }

    // With no function the box goes over the header with the header's own
    // text, not with the x it held: leaving it writes no x into the header.
    void refusalGivesTheBoxTheHeadersText()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        // Leaving the header with the placeholder confirms no function: FunctionText stays empty
        // and the header keeps "f(x)?".
        clickCell(w, 1, 0);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), QStringLiteral("f(x)?"));
        QVERIFY(w.FunctionText.isEmpty());
        // No function: the x typed is refused with the syntax message.
        boxes.expect(MsgBox::Exclamation, kSyntax);
        type(w, QStringLiteral("2"));
        // The refused x leaves the box on row 1.
        QCOMPARE(w.hFlexGrid->BoxRow(), 1);
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Validez d'abord l'expression de la fonction."));
        // The refusal moves the box back over the header with the header's own text, "f(x)?", not
        // the 2 it held.
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("f(x)?"));
        clickCell(w, 1, 0);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), QStringLiteral("f(x)?"));
        QVERIFY(w.FunctionText.isEmpty());
        // Nor does the x column's header, which takes no box.
        clickCell(w, 0, 0);
        QVERIFY(!w.txtCellEdit->isVisible());
        clickCell(w, 1, 0);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), QStringLiteral("f(x)?"));
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 0), QStringLiteral("x"));
        QVERIFY(w.FunctionText.isEmpty());
        QVERIFY(boxes.allShown());
    }

    // The generator opens for every function the table computes.
    void generatorOpensForEveryFunction_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("fxs");
        QTest::newRow("fix(x)+x") << "fix(x)+x" << QStringList{"0", "0,5", "2", "2,5", "4"};
        QTest::newRow("fracent(x)*2") << "fracent(x)*2" << QStringList{"0", "0", "2", "2", "4"};
        QTest::newRow("2*x") << "2*x" << QStringList{"0", "1", "2", "3", "4"};
    }
    void generatorOpensForEveryFunction()
    {
        QFETCH(QString, function);
        QFETCH(QStringList, fxs);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, function);
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            // Start 0, end 2 and step 0,5 give five x values. As 1170 shows, the generator writes
            // the whole values 1 and 2 with a trailing comma, but 0 without one. For fix(x)+x at
            // 1,5 that gives 1 + 1,5 = 2,5.
            QTest::keyClicks(g.txtVal[0], QStringLiteral("0"));
            QTest::keyClicks(g.txtVal[1], QStringLiteral("2"));
            QTest::keyClicks(g.txtVal[2], QStringLiteral("0,5"));
            QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QCOMPARE(script.count(), 1);
        QCOMPARE(column(w, 0), (QStringList{"0", "0,5", "1,", "1,5", "2,"}));
        QCOMPARE(column(w, 1), fxs);
        // Generating must leave the function's header as it was.
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), function);
        QVERIFY(boxes.allShown());
    }

    void generation_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("values"); // start, end, step
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("fxs");
        QTest::addColumn<int>("beeps");
        // The label counts steps, (end − start) / step rounded, and the rows are that count plus
        // one. 10 / 1 gives 10 and 11 rows. 10 / 3 = 3,33 gives 3 and rows 0 to 9. 10 / 4 = 2,5
        // gives 2 (half to even) and rows 0, 4, 8. 10 / 6 = 1,67 gives 2 and rows up to 12.
        QTest::newRow("0 to 10") << "x*2" << QStringList{"0", "10", "1"} << 2 << "10 valeurs"
                                 << QStringList{"0", "1,", "2,", "3,", "4,", "5,", "6,", "7,", "8,", "9,", "10,"}
                                 << QStringList{"0", "2", "4", "6", "8", "10", "12", "14", "16", "18", "20"} << 1;
        QTest::newRow("tenths") << "x" << QStringList{"0", "1", "0,1"} << 0 << "10 valeurs"
                                << QStringList{"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "1,"}
                                << QStringList{"0", "0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "1"}
                                << 1;
        QTest::newRow("end left out") << "x" << QStringList{"0", "10", "3"} << 1 << "3 valeurs"
                                      << QStringList{"0", "3,", "6,", "9,"} << QStringList{"0", "3", "6", "9"} << 1;
        QTest::newRow("half to even") << "x" << QStringList{"0", "10", "4"} << 1 << "2 valeurs"
                                      << QStringList{"0", "4,", "8,"} << QStringList{"0", "4", "8"} << 1;
        QTest::newRow("beyond the end") << "x" << QStringList{"0", "10", "6"} << 1 << "2 valeurs"
                                        << QStringList{"0", "6,", "12,"} << QStringList{"0", "6", "12"} << 1;
        // No logarithm at -2, -1 and 0: their rows go, the first cannot.
        QTest::newRow("ln") << "ln(x)" << QStringList{"-2", "2", "1"} << 2 << "4 valeurs"
                            << QStringList{"", "1,", "2,"} << QStringList{"", "0", "0,693147180559945"} << 1 + 3 + 2 + 2;
    }
    void generation()
    {
        QFETCH(QString, function);
        QFETCH(QStringList, values);
        QFETCH(int, style);
        QFETCH(QString, count);
        QFETCH(QStringList, xs);
        QFETCH(QStringList, fxs);
        QFETCH(int, beeps);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, function);
        // The two rows filled before are replaced by the series: none of the expected columns hold
        // 100 or 200.
        fill(w, {QStringLiteral("100"), QStringLiteral("200")});
        const int beepsBefore = boxes.beeps();
        QString shownCount;
        ModalScript script([&](FormBase& dialog) {
            QCOMPARE(dialog.Caption(), QStringLiteral("Générateur de séries"));
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            // Each opening of the generator starts with style 2 checked and its three value boxes
            // empty.
            QVERIFY(g.opGraphStyle[2]->isChecked());
            for (int i = 0; i < 3; ++i) {
                QVERIFY(g.txtVal[i]->text().isEmpty());
                QTest::keyClicks(g.txtVal[i], values[i]);
            }
            // The count is read after the three values are typed and before OK, as the dialog
            // shows it then.
            shownCount = g.lblCountVal->text();
            QTest::mouseClick(g.opGraphStyle[style], Qt::LeftButton);
            QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QCOMPARE(script.count(), 1);
        // OK on valid values closes the generator, and lCsssyf takes the style chosen.
        QVERIFY(!SeriesGeneratorWindow::isLoaded());
        QCOMPARE(shownCount, count);
        QCOMPARE(column(w, 0), xs);
        QCOMPARE(column(w, 1), fxs);
        QCOMPARE(w.lCsssyf, style);
        // Only the beeps of the generation itself are counted, so any beeps from the fill before
        // are left out.
        QCOMPARE(boxes.beeps() - beepsBefore, beeps);
    }

    // A series longer than the grid's view: the table ends scrolled to its
    // last row with the box over that row's x cell, whatever the box followed
    // before and whatever rows the evaluation took away on the way.
    void longSeriesEndsOnItsLastRow_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("clickFirst");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("lastFx");
        // 0 to 99 step 1 gives 100 rows; 99² = 9801 and 49² = 2401. For ln(50-x), x from 50 to 60
        // gives 50 − x ≤ 0 and no logarithm, so 50 rows remain. The last row holds 49, and ln(1) =
        // 0.
        QTest::newRow("squares") << "x*x" << 0 << 99 << false << 100 << "99," << "9801";
        QTest::newRow("box on row 1 before") << "x*x" << 0 << 99 << true << 100 << "99," << "9801";
        QTest::newRow("negative start") << "x*x" << -50 << 49 << false << 100 << "49," << "2401";
        // 50 to 60 have no logarithm: their rows go as they come.
        QTest::newRow("last rows removed") << "ln(50-x)" << 0 << 60 << false << 50 << "49," << "0";
    }
    void longSeriesEndsOnItsLastRow()
    {
        QFETCH(QString, function);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, clickFirst);
        QFETCH(int, lastRow);
        QFETCH(QString, boxText);
        QFETCH(QString, lastFx);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, function);
        fill(w, {QStringLiteral("1"), QStringLiteral("2")});
        // With the box first placed on row 1 by a click, the series must still end on its last
        // row.
        if (clickFirst) {
            QTest::mouseClick(w.hFlexGrid->viewport(), Qt::LeftButton, {}, cellCentre(w.hFlexGrid, 1, 0));
            QCOMPARE(w.CurrentGridRow, 1);
        }
        // No message box on the way: the harness fails on any.
        QVERIFY(w.GenerateSeries(start, end, 1));
        QCOMPARE(w.hFlexGrid->Rows(), lastRow + 1);
        QCOMPARE(w.hFlexGrid->Row(), lastRow);
        QCOMPARE(w.hFlexGrid->Col(), 0);
        QCOMPARE(w.hFlexGrid->TextMatrix(lastRow, 1), lastFx);
        QCOMPARE(w.txtCellEdit->text(), boxText);
        QScrollBar* bar = w.hFlexGrid->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(w.hFlexGrid->RowIsVisible(lastRow));
        // The view ends scrolled to its bottom. Row 1 is then out of view, and the box stands over
        // the last row's x cell.
        QVERIFY(!w.hFlexGrid->RowIsVisible(1));
        QVERIFY(w.txtCellEdit->isVisible());
        const QRect cell = w.hFlexGrid->cellRect(lastRow, 0);
        QCOMPARE(w.txtCellEdit->geometry(),
                 QRect(w.hFlexGrid->geometry().topLeft() + cell.topLeft(), cell.size()));
        // The label is checked only when no row was removed, so that every value of start to end
        // has its row.
        if (lastRow == end - start + 1)
            QCOMPARE(w.lblRecord->text(), QStringLiteral("%1 sur %1").arg(lastRow));
    }

    void generatorRefusesBeforeTouchingTheTable_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("message");
        // Each of these values is refused with its own message while the dialog stays open.
        // "16001" asks for 16001 values, one more than the limit the message names.
        QTest::newRow("empty") << QStringList{"0", "", "1"} << "Vous devez saisir les trois valeurs.";
        QTest::newRow("not a number") << QStringList{"0", "1-", "1"} << "Vous devez saisir seulement des nombres.";
        QTest::newRow("equal") << QStringList{"5", "5", "1"}
                               << "La valeur de départ doit être inférieure à la valeur finale.";
        QTest::newRow("zero step") << QStringList{"0", "10", "0"} << "L'incrémentation doit être positive.";
        QTest::newRow("negative step") << QStringList{"0", "10", "-1"} << "L'incrémentation doit être positive.";
        QTest::newRow("16001") << QStringList{"0", "16001", "1"}
                               << "Le nombre de valeurs à générer ne doit pas dépasser 16000.";
    }
    void generatorRefusesBeforeTouchingTheTable()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x"));
        fill(w, {QStringLiteral("7"), QStringLiteral("8")});
        // A style set before is checked afterwards: a refused generation must not change it.
        w.lCsssyf = 1;
        boxes.expect(MsgBox::Exclamation, message);
        bool stayed = false;
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            for (int i = 0; i < 3; ++i)
                g.txtVal[i]->setText(values[i]);
            QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
            // Read between OK and Cancel: the dialog is still loaded after a refusal. Cancel then
            // closes it, and the table keeps 7 and 8.
            stayed = SeriesGeneratorWindow::isLoaded();
            QTest::mouseClick(g.cmdOkCancel[1], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QVERIFY(stayed);
        QVERIFY(!SeriesGeneratorWindow::isLoaded());
        QCOMPARE(column(w, 0), (QStringList{"7", "8"}));
        QCOMPARE(w.lCsssyf, 1);
        QVERIFY(boxes.allShown());
    }

    void generatorKeyFilter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digits and sign") << "-12" << "-12" << 0;
        QTest::newRow("point becomes comma") << "1.5" << "1,5" << 0;
        // A refused separator costs one beep, while a refused letter or blank costs two. "1,5.2"
        // drops the second separator and keeps the digits after it.
        QTest::newRow("second separator") << "1,5.2" << "1,52" << 1;
        QTest::newRow("letter") << "1a" << "1" << 2;
        QTest::newRow("blank") << "1 2" << "12" << 2;
    }
    void generatorKeyFilter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        ScriptedDialogs boxes;
        // The generator is used on its own here, with no calculator open; typing goes to the
        // end-value box.
        SeriesGeneratorWindow& g = SeriesGeneratorWindow::instance();
        QTest::keyClicks(g.txtVal[1], keys);
        QCOMPARE(g.txtVal[1]->text(), text);
        QCOMPARE(boxes.beeps(), beeps);
    }

    void syntaxErrorAsksToReviseTheFunction()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        // The function "x+" is confirmed as it stands. The syntax message and the question both
        // come during the generation, so both are queued before the click.
        program(w, QStringLiteral("x+"));
        boxes.expect(MsgBox::Exclamation, kSyntax);
        boxes.expect(MsgBox::Question, kQuestion, MsgBox::Yes);
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            g.txtVal[0]->setText(QStringLiteral("0"));
            g.txtVal[1]->setText(QStringLiteral("3"));
            g.txtVal[2]->setText(QStringLiteral("1"));
            QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(!SeriesGeneratorWindow::isLoaded());
        // Yes sends the box back over the header, holding "x+", so that the function can be
        // revised there. lCsssyf stays 0, as no series was written.
        QCOMPARE(w.hFlexGrid->Row(), 0);
        QCOMPARE(w.hFlexGrid->Col(), 1);
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("x+"));
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(w.txtCellEdit->x(), w.hFlexGrid->x() + w.hFlexGrid->cellRect(0, 1).x());
        // The failed row and one new empty row stay.
        QCOMPARE(column(w, 0), (QStringList{"", ""}));
        QCOMPARE(w.lCsssyf, 0);
    }

    void failedRowBeforeTheGenerationAsksAtOnce()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x+"));
        boxes.expect(MsgBox::Exclamation, kSyntax);
        // Typing an x with the broken function shows the syntax message and sets CellEvalFailed
        // before the generator opens.
        type(w, QStringLiteral("4"));
        QVERIFY(w.CellEvalFailed);
        // No value is entered: the question comes at once, and No keeps the dialog.
        boxes.expect(MsgBox::Question, kQuestion, MsgBox::No);
        bool stayed = false;
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            g.txtVal[0]->setText(QStringLiteral("0"));
            g.txtVal[1]->setText(QStringLiteral("3"));
            g.txtVal[2]->setText(QStringLiteral("1"));
            QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
            stayed = SeriesGeneratorWindow::isLoaded();
            QTest::mouseClick(g.cmdOkCancel[1], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QVERIFY(stayed);
        QVERIFY(boxes.allShown());
        // No keeps the generator open, and Cancel then leaves the table with its one empty data
        // row. The single beep is checked here.
        QCOMPARE(boxes.beeps(), 1);
        QCOMPARE(column(w, 0), QStringList{QString()});
        QCOMPARE(w.lCsssyf, 0);
    }

    void cancelChangesNothing()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2")});
        ModalScript script([&](FormBase& dialog) {
            auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
            g.txtVal[0]->setText(QStringLiteral("0"));
            g.txtVal[1]->setText(QStringLiteral("3"));
            g.txtVal[2]->setText(QStringLiteral("1"));
            // A style chosen and then cancelled is not kept: lCsssyf stays 0, and the table keeps
            // 1 and 2.
            QTest::mouseClick(g.opGraphStyle[0], Qt::LeftButton);
            QTest::mouseClick(g.cmdOkCancel[1], Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
        QCOMPARE(script.count(), 1);
        QVERIFY(!SeriesGeneratorWindow::isLoaded());
        QCOMPARE(column(w, 0), (QStringList{"1", "2"}));
        QCOMPARE(w.lCsssyf, 0);
        QCOMPARE(boxes.beeps(), 0);
    }

    void aNewWindowHooksItsOwnGrid()
    {
        ScriptedDialogs boxes;
        {
            ScientificCalculatorWindow& w = openCalculator();
            QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
            QVERIFY(w.hFlexGrid->isHooked());
            // The first window is unloaded, so the next openCalculator gives a window whose grid
            // starts unhooked.
            QVERIFY(w.Unload());
        }
        ScientificCalculatorWindow& w = openCalculator();
        QVERIFY(!w.hFlexGrid->isHooked());
        program(w, QStringLiteral("x"));
        QVERIFY(w.hFlexGrid->isHooked());
        // The new grid lays out its own box: after a resize the box's width matches row 1's x
        // cell.
        w.hFlexGrid->resize(w.hFlexGrid->width() - 20, w.hFlexGrid->height());
        QCOMPARE(w.txtCellEdit->width(), w.hFlexGrid->cellRect(1, 0).width());
    }

    // Whenever the table takes input, the box stands over its cell with the
    // keyboard: after "Terminer", "Programmer une fonction" and "Non", typed
    // at once or after a click and a scroll out of view and back.
    void boxComesBackAfterFinishAndNo_data()
    {
        QTest::addColumn<bool>("clickAndScroll");
        QTest::newRow("typed at once") << false;
        QTest::newRow("a click, then a scroll") << true;
    }

    void boxComesBackAfterFinishAndNo()
    {
        QFETCH(bool, clickAndScroll);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        QVERIFY(activated(w));
        program(w, QStringLiteral("x+1"));
        QStringList xs;
        // Forty rows give room to scroll row 5 out of view. Three are enough for typing at once.
        for (int i = 1; i <= (clickAndScroll ? 40 : 3); ++i)
            xs << QString::number(i);
        fill(w, xs);
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        QVERIFY(!w.picFlexGrid->isVisible());
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Voulez-vous modifier la fonction courante et supprimer toutes les données ?"),
                     MsgBox::No);
        // After "Terminer", programming again asks the question. No reopens the panel with the
        // data kept, the box over some data row's x cell and focus in the box.
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        QVERIFY(boxes.allShown());
        QVERIFY(w.txtCellEdit->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        int row = w.hFlexGrid->Row();
        QVERIFY(row >= 1);
        QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                 w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect(row, 0).topLeft());
        // The label must agree with the row the box came back to and with the number of x values
        // filled.
        QCOMPARE(w.lblRecord->text(), QString::number(row) + QStringLiteral(" sur ") + QString::number(xs.size()));
        const QString display = w.ReadOut->text();
        if (clickAndScroll) {
            clickCell(w, 5, 0);
            row = 5;
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
            QScrollBar* bar = w.hFlexGrid->verticalScrollBar();
            const int inView = bar->value();
            bar->setValue(bar->maximum());
            QVERIFY(!w.txtCellEdit->isVisible());
            bar->setValue(inView);
            QVERIFY(w.txtCellEdit->isVisible());
            QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                     w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect(5, 0).topLeft());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtCellEdit));
        }
        w.txtCellEdit->selectAll();
        // Whatever the path, 9 typed replaces the row's x and gives 9 + 1 = 10, and the display is
        // left as it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("9"));
        QCOMPARE(w.hFlexGrid->TextMatrix(row, 0), QStringLiteral("9"));
        QCOMPARE(w.hFlexGrid->TextMatrix(row, 1), QStringLiteral("10"));
        QCOMPARE(w.ReadOut->text(), display);
    }

    // The row label and the box follow the table: deleted rows, "C".
    void labelFollowsDeletedRows()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
        clickCell(w, 2, 0);
        QCOMPARE(w.lblRecord->text(), QStringLiteral("2 sur 4"));
        // Each deletion keeps the current row number, 2, while the total drops. The box then shows
        // the x that moved up, 4.
        QTest::mouseClick(w.DelCell, Qt::LeftButton);
        QCOMPARE(w.lblRecord->text(), QStringLiteral("2 sur 3"));
        QTest::mouseClick(w.DelCell, Qt::LeftButton);
        QCOMPARE(column(w, 0), (QStringList{"1", "4"}));
        QCOMPARE(w.lblRecord->text(), QStringLiteral("2 sur 2"));
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("4"));
        // Adding goes to the new last row, 3 of 3. "Faire monter" moves it up to 2 of 3.
        QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
        QCOMPARE(w.lblRecord->text(), QStringLiteral("3 sur 3"));
        QTest::mouseClick(w.cmdUpDown[0], Qt::LeftButton);
        QCOMPARE(w.lblRecord->text(), QStringLiteral("2 sur 3"));
    }

    void cancelEmptiesTheTableItsBoxAndLabel()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x*2"));
        fill(w, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        clickCell(w, 3, 0);
        type(w, QStringLiteral("7"));
        QCOMPARE(w.lblRecord->text(), QStringLiteral("3 sur 3"));
        // Cancel empties the table to one data row and clears the label, even while a value is
        // being typed.
        QTest::mouseClick(w.Cancel, Qt::LeftButton);
        QCOMPARE(w.hFlexGrid->Rows(), 2);
        QVERIFY(w.lblRecord->text().isEmpty());
        // The box waits over the function's header, which says none is
        // programmed; no old function gives the next x a value.
        QVERIFY(w.txtCellEdit->isVisible());
        QCOMPARE(w.txtCellEdit->text(), QStringLiteral("f(x)?"));
        QCOMPARE(w.txtCellEdit->geometry().topLeft(),
                 w.hFlexGrid->geometry().topLeft() + w.hFlexGrid->cellRect(0, 1).topLeft());
        QVERIFY(w.FunctionText.isEmpty());
        // A new function typed there is confirmed as at programming.
        w.txtCellEdit->selectAll();
        QTest::keyClicks(w.txtCellEdit, QStringLiteral("x+3"));
        // A function typed into the box over the header is confirmed by Enter, and the next x
        // typed is evaluated with it: 2 + 3 = 5.
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        type(w, QStringLiteral("2"));
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), QStringLiteral("5"));
        QCOMPARE(w.lblRecord->text(), QStringLiteral("1 sur 1"));
    }

    // The f(x) column shows every value whole, exponent included.
    void longValuesShowWholeInTheColumn_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("fx");
        // 2^100 = 1267650600228229401496703205376, its E form rounded as every value's.
        QTest::newRow("2^100") << "2^x" << "100" << "1,26765060022823E+30";
        // -4115226300411500 × 10 = -41152263004115000, shown as -4,1152263004115E+16. 10^307,5 ≈
        // 3,16227766016838E+307, made negative by "0-".
        QTest::newRow("-4,1152263004115E+16") << "x*10" << "-4115226300411500" << "-4,1152263004115E+16";
        QTest::newRow("three-digit exponent") << "0-10^x" << "307,5" << "-3,16227766016838E+307";
    }

    void longValuesShowWholeInTheColumn()
    {
        QFETCH(QString, function);
        QFETCH(QString, x);
        QFETCH(QString, fx);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, function);
        type(w, x);
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 1), fx);
        // Pending layout and paint events run first, so that the search for clipped text sees the
        // cell as it is shown.
        QApplication::processEvents();
        // Only widgets showing exactly this f(x) text are kept. Any of them found cut short fails
        // the test, with its description.
        QList<calvorin::test::ClippedText> cut;
        for (const calvorin::test::ClippedText& c : calvorin::test::findClippedText(&w))
            if (c.text == fx)
                cut << c;
        QVERIFY2(cut.isEmpty(), qPrintable(calvorin::test::describe(cut)));
        // Still a face that reads.
        QVERIFY(w.hFlexGrid->font().pointSizeF() >= 6.5);
    }


    // The function as the pupil types it over its header shows whole there
    // once confirmed: each of its lines within the f(x) section, the lines
    // put together giving back the function.
    void longFunctionShowsWholeInItsHeader_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("a short function stays on one line") << "2*x+1";
        QTest::newRow("the walk-through's function")
            << "x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)";
        QTest::newRow("long numbers kept whole")
            << "123456*x^3-98765*x^2+55555*sin(x)-77777*cos(x)+sqr(x*x+1)*99999-1234567*abs(x-2)";
        QTest::newRow("three times the walk-through's function")
            << "x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)+x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)"
               "-abs(x-3)+x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)";
    }
    void longFunctionShowsWholeInItsHeader()
    {
        QFETCH(QString, function);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, function);
        QCOMPARE(boxes.beeps(), 0);
        QCOMPARE(w.FunctionText, function);
        QCOMPARE(w.hFlexGrid->TextMatrix(0, 1), function);
        QApplication::processEvents();
        const QHeaderView* header = w.hFlexGrid->horizontalHeader();
        const QAbstractItemModel* model = header->model();
        // The header's text holds the function split into lines by '\n'. Joined back, the lines
        // must give the function exactly, so no character is lost or added.
        const QStringList lines = model->headerData(1, Qt::Horizontal).toString().split(QLatin1Char('\n'));
        QCOMPARE(lines.join(QString()), function);
        // The header section's own font, if the model gives one, is what the lines are measured
        // in. It must stay at 6.5 points or more.
        QFont face = header->font();
        const QVariant own = model->headerData(1, Qt::Horizontal, Qt::FontRole);
        if (own.canConvert<QFont>())
            face = qvariant_cast<QFont>(own);
        QVERIFY2(face.pointSizeF() >= 6.5, qPrintable(QString::number(face.pointSizeF())));
        const QFontMetrics fm(face);
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // Each line must fit the section width minus the style's header margin on both sides, and
        // all the lines together must fit the header's height.
        for (const QString& line : lines)
            QVERIFY2(fm.horizontalAdvance(line) <= header->sectionSize(1) - 2 * margin, qPrintable(line));
        QVERIFY(int(lines.size()) * fm.lineSpacing() <= header->height());
        QList<calvorin::test::ClippedText> cut;
        for (const calvorin::test::ClippedText& c : calvorin::test::findClippedText(&w))
            if (c.text == header->model()->headerData(1, Qt::Horizontal).toString())
                cut << c;
        QVERIFY2(cut.isEmpty(), qPrintable(calvorin::test::describe(cut)));
        // Two data rows still show under the header, and the function
        // gives the first its value.
        QVERIFY(w.hFlexGrid->viewport()->height() >= 2 * w.hFlexGrid->verticalHeader()->defaultSectionSize());
        type(w, QStringLiteral("2"));
        QVERIFY(!w.hFlexGrid->TextMatrix(1, 1).isEmpty());
    }

    // Typed past what the header can show in its smallest face over all
    // its room, a key is refused with two beeps and what was typed stays;
    // that room holds some 150 characters, three of the longest functions a
    // pupil writes.
    void aFunctionBeyondItsHeaderIsRefusedAsTyped()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        // The term is 49 characters long. The typed text is twenty copies joined by '+', 999
        // characters in all, far beyond what the header holds.
        const QString term = QStringLiteral("x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)");
        QString typed = term;
        for (int i = 0; i < 19; ++i)
            typed += QLatin1Char('+') + term;
        QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
        w.txtCellEdit->clear();
        // Each character beyond what the header can hold is refused with two beeps, so the beeps
        // are twice the characters dropped, and what is kept is a prefix of what was typed.
        QTest::keyClicks(w.txtCellEdit, typed);
        const QString kept = w.txtCellEdit->text();
        qInfo() << "the header holds" << kept.size() << "characters";
        QVERIFY2(kept.size() >= 140, qPrintable(QString::number(kept.size())));
        QVERIFY(kept.size() < typed.size());
        QVERIFY(typed.startsWith(kept));
        QCOMPARE(boxes.beeps(), 2 * int(typed.size() - kept.size()));
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        // The kept prefix is confirmed as the function, and the header shows it whole on its
        // lines.
        QCOMPARE(w.FunctionText, kept);
        QApplication::processEvents();
        const QHeaderView* header = w.hFlexGrid->horizontalHeader();
        QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString().remove(QLatin1Char('\n')), kept);
        QList<calvorin::test::ClippedText> cut;
        for (const calvorin::test::ClippedText& c : calvorin::test::findClippedText(&w))
            if (c.text == header->model()->headerData(1, Qt::Horizontal).toString())
                cut << c;
        QVERIFY2(cut.isEmpty(), qPrintable(calvorin::test::describe(cut)));
    }

    // Every x shows whole in its cell once confirmed, as the pupil typed it
    // or as the generator wrote it: in a smaller face, on lines within a
    // taller row where even that is not enough.
    void xShowsWholeInItsCell_data()
    {
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QList<double>>("series"); // start, end, step; none: typed
        QTest::newRow("a short x in the grid's face") << QStringList{"12"} << QList<double>{};
        QTest::newRow("the issue's two x cut to -1234567,…")
            << QStringList{"-1234567,89123456", "0,000000123456789"} << QList<double>{};
        QTest::newRow("a 27-character x with its sign") << QStringList{"-0,000000000000123456789012"}
                                                       << QList<double>{};
        QTest::newRow("a 25-character x") << QStringList{"-1234567890,1234567890123"} << QList<double>{};
        QTest::newRow("a 20-character x of ten whole digits") << QStringList{"-1234567890,12345678"}
                                                             << QList<double>{};
        // "-0," followed by 30 zeros and 1234567 is 40 characters, the longest text a cell takes
        // (LongestCellText).
        QTest::newRow("the longest x the box takes")
            << QStringList{QStringLiteral("-0,") + QString(30, QLatin1Char('0')) + QStringLiteral("1234567")}
            << QList<double>{};
        QTest::newRow("a long x typed on a scrolled last row")
            << QStringList{"1", "2", "3", "4", "5", "6", "-1234567890,1234567890123"} << QList<double>{};
        // -1234567890,12345678 to -1234567889 step 0,5 spans 1,12345678, that is 2,25 steps,
        // rounded to 2, so three rows are generated.
        QTest::newRow("generated values with nine decimals")
            << QStringList{} << QList<double>{-1234567890.12345678, -1234567889.0, 0.5};
    }
    void xShowsWholeInItsCell()
    {
        QFETCH(QStringList, xs);
        QFETCH(QList<double>, series);
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x*2"));
        for (int i = 0; i < xs.size(); ++i) {
            if (i > 0)
                QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
            type(w, xs[i]);
            QCOMPARE(w.txtCellEdit->text(), xs[i]);
            // The box shows what is typed in a face that holds it, or its
            // smallest one.
            const QFont typing = w.txtCellEdit->font();
            // The box's font may shrink to fit the text, but never below 6.5 points. At that size
            // a text may still be wider than the box.
            QVERIFY(typing.pointSizeF() >= 6.5);
            QVERIFY2(QFontMetrics(typing).horizontalAdvance(xs[i]) < w.txtCellEdit->width()
                         || typing.pointSizeF() == 6.5,
                     qPrintable(QString::number(typing.pointSizeF())));
            // The box stands over its cell as the row grows to the x's lines.
            QApplication::processEvents();
            // Row i + 1 is the one just typed into. Its height may grow to the x's lines, and the
            // box must match it and lie within the viewport.
            const QRect cell = w.hFlexGrid->cellRect(i + 1, 0);
            QCOMPARE(w.txtCellEdit->geometry(), QRect(w.hFlexGrid->geometry().topLeft() + cell.topLeft(), cell.size()));
            QVERIFY(w.hFlexGrid->viewport()->geometry().contains(cell));
            QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        }
        // For the generated case the x values come from the column itself. The longest must be at
        // least 20 characters, for the measures below to mean anything.
        if (!series.isEmpty()) {
            QVERIFY(w.GenerateSeries(series[0], series[1], series[2]));
            xs = column(w, 0);
            QVERIFY(xs.size() >= 3);
            QVERIFY2(xs.last().size() >= 20, qPrintable(xs.last()));
        }
        QCOMPARE(column(w, 0), xs);
        // The box goes on to a new row: every x is read in its cell.
        QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
        QCOMPARE(w.hFlexGrid->BoxRow(), int(xs.size()) + 1);
        QApplication::processEvents();
        DataGrid* grid = w.hFlexGrid;
        for (int row = 1; row <= int(xs.size()); ++row) {
            // Each row is scrolled into view first, since the measure uses its on-screen
            // rectangle.
            grid->scrollTo(grid->model()->index(row - 1, 0));
            QApplication::processEvents();
            const CellShown shown = cellShown(grid, row, 0);
            QVERIFY2(shown.needed.width() <= shown.cell.width(),
                     qPrintable(QStringLiteral("%1 needs %2 px, has %3").arg(xs[row - 1]).arg(shown.needed.width())
                                    .arg(shown.cell.width())));
            QVERIFY2(shown.needed.height() <= shown.cell.height(),
                     qPrintable(QStringLiteral("%1 needs %2 px high, has %3").arg(xs[row - 1])
                                    .arg(shown.needed.height()).arg(shown.cell.height())));
            QVERIFY(shown.face.pointSizeF() >= 6.5);
            // On its lines, the text is the one typed, every character kept.
            QCOMPARE(grid->CellLines(row, 0).join(QString()), xs[row - 1]);
            QList<calvorin::test::ClippedText> cut;
            for (const calvorin::test::ClippedText& c : calvorin::test::findClippedText(&w))
                if (c.text == xs[row - 1])
                    cut << c;
            QVERIFY2(cut.isEmpty(), qPrintable(calvorin::test::describe(cut)));
            // Its f(x) is there, whole too.
            QVERIFY(!grid->TextMatrix(row, 1).isEmpty());
            qInfo() << xs[row - 1] << "in" << shown.face.pointSizeF() << "pt on" << grid->CellLines(row, 0).size()
                    << "lines in" << shown.cell.size();
            const CellShown fx = cellShown(grid, row, 1);
            QVERIFY(fx.needed.width() <= fx.cell.width());
        }
        // A short x keeps the grid's own face and row.
        if (xs.first().size() <= 2) {
            QCOMPARE(cellShown(grid, 1, 0).face, grid->font());
            QCOMPARE(grid->rowHeight(0), grid->verticalHeader()->defaultSectionSize());
        }
    }

    // An x typed beyond the longest text a cell takes: each key beyond is
    // refused with two beeps and what was typed stays, shown whole.
    void anXBeyondItsCellIsRefusedAsTyped()
    {
        ScriptedDialogs boxes;
        ScientificCalculatorWindow& w = openCalculator();
        program(w, QStringLiteral("x*2"));
        const QString longest = QStringLiteral("-0,") + QString(30, QLatin1Char('0')) + QStringLiteral("1234567");
        // The longest text is 40 characters. Three more are typed, and each is refused with two
        // beeps, so six in all.
        QCOMPARE(longest.size(), DataGrid::LongestCellText);
        const QString typed = longest + QStringLiteral("891");
        type(w, typed);
        QCOMPARE(w.txtCellEdit->text(), longest);
        QCOMPARE(boxes.beeps(), 2 * 3);
        // A point, which the box turns into the comma, is refused the same
        // after the longest whole number.
        const QString whole = QString(DataGrid::LongestCellText, QLatin1Char('9'));
        // Forty nines fill the cell. A point after them would become the comma and is refused,
        // making eight beeps. Typing the longest text again replaces the nines without a beep.
        type(w, whole);
        QTest::keyClick(w.txtCellEdit, Qt::Key_Period, {}, -1);
        QCOMPARE(w.txtCellEdit->text(), whole);
        QCOMPARE(boxes.beeps(), 2 * 4);
        type(w, longest);
        QCOMPARE(boxes.beeps(), 2 * 4);
        // A pasted text beyond is refused whole.
        QTest::keyClick(w.txtCellEdit, Qt::Key_Backspace);
        QApplication::clipboard()->setText(QStringLiteral("12"));
        QTest::keyClick(w.txtCellEdit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.txtCellEdit->text(), longest.chopped(1));
        QCOMPARE(boxes.beeps(), 2 * 5);
        // 7 brings the text back to the longest one, which Enter confirms. Even then it must show
        // whole in its cell.
        QTest::keyClick(w.txtCellEdit, Qt::Key_7);
        QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
        QCOMPARE(w.hFlexGrid->TextMatrix(1, 0), longest);
        QApplication::processEvents();
        const CellShown shown = cellShown(w.hFlexGrid, 1, 0);
        QVERIFY(shown.needed.width() <= shown.cell.width());
        QVERIFY(shown.needed.height() <= shown.cell.height());
    }
private:
    // Converts the grid's width to twips at 15 per pixel, for comparison with ColWidth.
    static int toTwipsWidth(ScientificCalculatorWindow& w) { return w.hFlexGrid->width() * 15; }
};

CALVORIN_TEST_MAIN(tst_DataTableWindow)
#include "tst_data_table_window.moc"
