// The drawing of the data table's series, read from its display list: the
// extents and marks, the grid lines, the points and segments by style, the
// user scale with the reduction, and the refusals and failures with their
// messages.
#include "support/logic_harness.h"

#include "scientific_calculator/logic/data_graph.h"

#include <algorithm>

namespace {

using Rows = QList<QPair<QString, QString>>;

// Splits the rows into one list of x texts and one of f(x) texts, in row order, and passes them to
// DrawDataGraph. By default it uses style 0, no reduction and a picture box as the target.
DataGraph draw(const Rows& rows, int style = 0, float reduction = 1.0f,
               DataGraphTarget target = DataGraphTarget::PictureBox)
{
    QStringList xs;
    QStringList fxs;
    for (const auto& row : rows) {
        xs << row.first;
        fxs << row.second;
    }
    return DrawDataGraph(xs, fxs, style, reduction, target);
}

// Keeps the draw order of the display list, so the tests can check which item comes first as well
// as how many there are.
std::vector<DisplayItem> itemsOf(const DataGraph& g, DisplayItem::Kind kind)
{
    std::vector<DisplayItem> out;
    for (const DisplayItem& item : g.drawing.items)
        if (item.kind == kind)
            out.push_back(item);
    return out;
}

// The tests sort segments into three groups by colour. The grid colour marks the grid lines, the
// axis colour marks the two axes and the ticks, and the foreground colour marks the segments
// joining the data points.
std::vector<DisplayItem> segmentsIn(const DataGraph& g, const DrawColour& colour)
{
    std::vector<DisplayItem> out;
    for (const DisplayItem& item : itemsOf(g, DisplayItem::Kind::Segment))
        if (item.colour == colour)
            out.push_back(item);
    return out;
}

// Where the grid lines cross the x axis (vertical lines) and the y axis
// (horizontal ones).
QList<double> gridPositions(const DataGraph& g, bool vertical)
{
    QList<double> out;
    for (const DisplayItem& s : segmentsIn(g, kDataGraphGridColour)) {
        // A segment counts as vertical when both of its ends have the same x. A vertical line
        // gives its x, and a horizontal one gives its y.
        const bool isVertical = s.points[0].x() == s.points[1].x();
        if (isVertical == vertical)
            out << (vertical ? s.points[0].x() : s.points[0].y());
    }
    return out;
}

// Compares with a tolerance of 1e-5 instead of exactly, because the grid positions are reached by
// adding up steps.
bool sameList(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-5)
            return false;
    return true;
}

// Gathers the coordinates of every point item in draw order, so after sorting by x the list reads
// from left to right.
QList<QPointF> pointsOf(const DataGraph& g)
{
    QList<QPointF> out;
    for (const DisplayItem& p : itemsOf(g, DisplayItem::Kind::Point))
        out << p.points;
    return out;
}

// Three rows on y = 2x, given as the table's texts. The largest values are x = 3 and y = 6.
Rows reference()
{
    return {{"1", "2"}, {"2", "4"}, {"3", "6"}};
}

} // namespace

class tst_DataGraph : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before each test function, so every case starts from
    // calvorin::test::freshLogic.
    void init() { calvorin::test::freshLogic(); }

    void referenceCase();
    void extents_data();
    void extents();
    void pointsGoLeftToRight();
    void styles_data();
    void styles();
    void printedPointsAreNoSpecks_data();
    void printedPointsAreNoSpecks();
    void reductionLeavesABorder();
    void refusals_data();
    void refusals();
    void fewerThanTwoRowsDrawTheFrame_data();
    void fewerThanTwoRowsDrawTheFrame();
    void onlyAPictureBoxIsCleared();
};

void tst_DataGraph::referenceCase()
{
    const DataGraph g = draw(reference());
    QVERIFY(g.result);
    QVERIFY(g.drawn);
    QVERIFY(g.message.isEmpty());
    // In the reference case x reaches 3 and gives an extent of 4, and y reaches 6 and gives 7. The
    // marks are twice the extent (8 and 14), so each step is 4 / 8 = 7 / 14 = 0.5.
    QCOMPARE(g.x.extent, 4.0);
    QCOMPARE(g.y.extent, 7.0);
    QCOMPARE(g.x.marks, 8);
    QCOMPARE(g.y.marks, 14);
    QCOMPARE(g.x.step, 0.5);
    QCOMPARE(g.y.step, 0.5);
    // The frame runs from -E to E on each axis, with y growing upwards, so the top left corner is
    // (-4, 7).
    QCOMPARE(g.drawing.topLeft, QPointF(-4, 7));
    QCOMPARE(g.drawing.bottomRight, QPointF(4, -7));

    // The two axes come first, grey and one dot wide.
    QCOMPARE(g.drawing.items[0].points, (QList<QPointF>{{-4, 0}, {4, 0}}));
    // The x axis is the first item and the y axis the second. The reduction test relies on this
    // same order.
    QCOMPARE(g.drawing.items[1].points, (QList<QPointF>{{0, -7}, {0, 7}}));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(g.drawing.items[i].colour, DrawColour::Rgb(80, 80, 80));
        QCOMPARE(g.drawing.items[i].width, 1.0);
    }

    // Every fifth mark from the left (and from the bottom) is a grid line
    // across the drawing; the others are ticks half a step of the other axis.
    QVERIFY(sameList(gridPositions(g, true), {-4, -1.5, 1, 3.5}));
    // The horizontal lines start at -7 and go up by five steps of 0.5, which is 2.5: -7, -4.5, -2,
    // 0.5, 3, 5.5. The next one, 8, would be past 7.
    QVERIFY(sameList(gridPositions(g, false), {-7, -4.5, -2, 0.5, 3, 5.5}));
    for (const DisplayItem& s : segmentsIn(g, kDataGraphGridColour)) {
        QCOMPARE(s.colour, DrawColour::Rgb(150, 0, 150));
        QCOMPARE(s.width, 1.0);
        const bool vertical = s.points[0].x() == s.points[1].x();
        if (vertical) {
            QCOMPARE(s.points[0].y(), -7.0);
            QCOMPARE(s.points[1].y(), 7.0);
        } else {
            QCOMPARE(s.points[0].x(), -4.0);
            QCOMPARE(s.points[1].x(), 4.0);
        }
    }
    const std::vector<DisplayItem> ticks = segmentsIn(g, kDataGraphAxisColour);
    // The x marks from -4 to 4 by 0.5 give 17 positions, and 4 of them are grid lines, which
    // leaves 13 ticks. The y marks give 29 positions with 6 grid lines, which leaves 23 ticks. The
    // two axes share the tick colour.
    QCOMPARE(int(ticks.size()), 2 + (17 - 4) + (29 - 6));   // axes, then x and y ticks
    const DisplayItem& firstXTick = ticks[2];
    // The mark at -4 is a grid line, so the first tick is at -3.5. It reaches 0.25 on each side,
    // half the 0.5 step of y.
    QCOMPARE(firstXTick.points, (QList<QPointF>{{-3.5, -0.25}, {-3.5, 0.25}}));

    // Three points of width 4 in the target's own colour, joined by two
    // segments of width 1.
    QCOMPARE(pointsOf(g), (QList<QPointF>{{1, 2}, {2, 4}, {3, 6}}));
    for (const DisplayItem& p : itemsOf(g, DisplayItem::Kind::Point)) {
        QCOMPARE(p.width, 4.0);
        // The foreground flag stands for the target's own colour, not a fixed RGB value.
        QVERIFY(p.colour.foreground);
    }
    const std::vector<DisplayItem> joins = segmentsIn(g, DrawColour::Foreground());
    QCOMPARE(int(joins.size()), 2);
    QCOMPARE(joins[0].points, (QList<QPointF>{{1, 2}, {2, 4}}));
    QCOMPARE(joins[1].points, (QList<QPointF>{{2, 4}, {3, 6}}));
    QCOMPARE(joins[0].width, 1.0);

    // Each point is drawn before the segment that reaches it.
    const auto& items = g.drawing.items;
    // Finds the point (2, 4). The item right after it must be the segment that ends there, which
    // shows that each point comes before the segment reaching it.
    const auto secondPoint = std::find_if(items.begin(), items.end(), [](const DisplayItem& i) {
        return i.kind == DisplayItem::Kind::Point && i.points.contains(QPointF(2, 4));
    });
    QVERIFY(secondPoint != items.end());
    QCOMPARE((secondPoint + 1)->kind, DisplayItem::Kind::Segment);
    QCOMPARE((secondPoint + 1)->points[1], QPointF(2, 4));

    // The grid's current cell is left on the last cell read.
    QCOMPARE(g.currentRow, 3);
    QCOMPARE(g.currentColumn, 1);
}

void tst_DataGraph::extents_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<double>("ex");
    QTest::addColumn<int>("nx");
    QTest::addColumn<double>("ey");
    QTest::addColumn<int>("ny");
    QTest::addColumn<int>("gridX");   // grid lines across the x axis
    QTest::addColumn<int>("gridY");

    // In every row nx and ny are twice the extent cut to a whole number, never more than 50. For
    // example 1100 gives 50, 15.5 gives 31 and 1.1 gives 2.
    QTest::newRow("reference") << reference() << 4.0 << 8 << 7.0 << 14 << 4 << 6;
    // Only the largest absolute value counts, so x values of -10 and -2 give an extent of 11 on
    // both sides. The grid lines from -11 every 2.5 come to nine.
    QTest::newRow("negative x only") << Rows{{"-10", "1"}, {"-2", "3"}} << 11.0 << 22 << 4.0 << 8 << 9 << 4;
    QTest::newRow("equal y") << Rows{{"1", "5"}, {"2", "5"}, {"3", "5"}} << 4.0 << 8 << 6.1 << 12 << 4 << 5;
    QTest::newRow("equal x") << Rows{{"2", "1"}, {"2", "3"}} << 3.1 << 6 << 4.0 << 8 << 3 << 4;
    // Marks counted in single precision: 100 steps of 0.54 pass 27, so the
    // grid line at the right end is not drawn.
    QTest::newRow("25 gives 27") << Rows{{"0", "0"}, {"25", "1"}} << 27.0 << 50 << 2.0 << 4 << 20 << 2;
    // The x text uses the decimal comma. -14,5 reaches 14.5 and gives an extent of 15.5.
    QTest::newRow("14.5 gives 15.5") << Rows{{"-14,5", "0"}, {"3", "1"}} << 15.5 << 31 << 2.0 << 4 << 13 << 2;
    // Here 50 marks over 1100 make a step of 22 and a grid line every 110, so 21 lines run from
    // -1100 to 1100. The y extent of 1.1 has only 2 marks, so it gets a single grid line, at -1.1.
    QTest::newRow("1000 gives 1100") << Rows{{"1000", "0"}, {"3", "0,1"}} << 1100.0 << 50 << 1.1 << 2 << 21 << 1;
    QTest::newRow("decimal comma") << Rows{{"0,5", "1,5"}, {"1,5", "2,5"}} << 2.5 << 5 << 3.5 << 7 << 3 << 3;
    // Blanks around the texts don't prevent reading: " 1 " and " -4" are read as 1 and -4.
    QTest::newRow("blanks around numbers") << Rows{{" 1 ", "2"}, {"3", " -4"}} << 4.0 << 8 << 5.0 << 10 << 4 << 5;
}

void tst_DataGraph::extents()
{
    QFETCH(Rows, rows);
    QFETCH(double, ex);
    QFETCH(int, nx);
    QFETCH(double, ey);
    QFETCH(int, ny);
    QFETCH(int, gridX);
    QFETCH(int, gridY);

    const DataGraph g = draw(rows);
    QVERIFY2(g.result, qPrintable(g.message));
    QCOMPARE(g.x.extent, ex);
    QCOMPARE(g.x.marks, nx);
    // The step is compared exactly to the extent divided by the mark count, in double precision.
    QCOMPARE(g.x.step, ex / nx);
    QCOMPARE(g.y.extent, ey);
    QCOMPARE(g.y.marks, ny);
    QCOMPARE(g.y.step, ey / ny);
    // Every point lies inside the drawing.
    for (const QPointF& p : pointsOf(g)) {
        // The test is strict: no point may lie on the frame.
        QVERIFY(std::abs(p.x()) < ex);
        QVERIFY(std::abs(p.y()) < ey);
    }
    // The marks run from -E to E, a grid line every fifth, the first at -E.
    const QList<double> across = gridPositions(g, true);
    QCOMPARE(int(across.size()), gridX);
    QCOMPARE(int(gridPositions(g, false).size()), gridY);
    QVERIFY(std::abs(across.first() + ex) < 1e-5);
    for (int i = 1; i < across.size(); ++i)
        QVERIFY(std::abs(across[i] - across[i - 1] - 5 * ex / nx) < 1e-3);
}

void tst_DataGraph::pointsGoLeftToRight()
{
    // The rows are out of order and two of them share x = 1. After sorting, (1, 2) stays before
    // (1, 7), so the first join is a vertical segment at x = 1.
    const DataGraph g = draw({{"3", "6"}, {"1", "2"}, {"2", "4"}, {"1", "7"}});
    QCOMPARE(pointsOf(g), (QList<QPointF>{{1, 2}, {1, 7}, {2, 4}, {3, 6}}));   // equal x keep their row order
    const std::vector<DisplayItem> joins = segmentsIn(g, DrawColour::Foreground());
    QCOMPARE(int(joins.size()), 3);
    QCOMPARE(joins[0].points, (QList<QPointF>{{1, 2}, {1, 7}}));
    QCOMPARE(joins[1].points, (QList<QPointF>{{1, 7}, {2, 4}}));
    QCOMPARE(joins[2].points, (QList<QPointF>{{2, 4}, {3, 6}}));
}

void tst_DataGraph::styles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("pointWidth");
    QTest::addColumn<int>("segments");

    // Style 0 draws points of width 4 plus joins. Style 1 leaves the points at width 1 and draws
    // the joins. Style 2 draws points of width 1 and no joins.
    QTest::newRow("0 points and segments") << 0 << 4.0 << 2;
    QTest::newRow("1 segments without points") << 1 << 1.0 << 2;
    QTest::newRow("2 points only") << 2 << 1.0 << 0;
}

void tst_DataGraph::styles()
{
    QFETCH(int, style);
    QFETCH(double, pointWidth);
    QFETCH(int, segments);

    const DataGraph g = draw(reference(), style);
    // Every style still yields three dots. Only the width of the points and whether joins are
    // drawn change.
    QCOMPARE(int(g.drawing.dotCount()), 3);
    for (const DisplayItem& p : itemsOf(g, DisplayItem::Kind::Point))
        QCOMPARE(p.width, pointWidth);
    const std::vector<DisplayItem> joins = segmentsIn(g, DrawColour::Foreground());
    QCOMPARE(int(joins.size()), segments);
    for (const DisplayItem& s : joins)
        QCOMPARE(s.width, 1.0);
}

void tst_DataGraph::printedPointsAreNoSpecks_data()
{
    // Widths in the printer's dots of 1/300 inch: 6 is 0.51 mm, 12.5 is the
    // 1.06 mm of four screen pixels.
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("pointWidth");
    // On a printer, style 2 points are 6 wide and style 0 points are 12.5 wide. Style 1 keeps a
    // width of 1.
    QTest::newRow("points alone, the generator's default") << 2 << 6.0;
    QTest::newRow("points joined by segments") << 0 << 12.5;
    QTest::newRow("segments without points") << 1 << 1.0;
}

void tst_DataGraph::printedPointsAreNoSpecks()
{
    QFETCH(int, style);
    QFETCH(double, pointWidth);
    const DataGraph g = draw(reference(), style, 1.0f, DataGraphTarget::Printer);
    QCOMPARE(int(g.drawing.dotCount()), 3);
    for (const DisplayItem& p : itemsOf(g, DisplayItem::Kind::Point))
        QCOMPARE(p.width, pointWidth);
    // The segments and the frame keep their widths.
    for (const DisplayItem& s : itemsOf(g, DisplayItem::Kind::Segment))
        QCOMPARE(s.width, 1.0);
}

void tst_DataGraph::reductionLeavesABorder()
{
    // With a reduction of 1.5 the frame grows to 1.5 times the extents: 4 becomes 6 and 7 becomes
    // 10.5.
    const DataGraph g = draw(reference(), 0, 1.5f);
    QCOMPARE(g.drawing.topLeft, QPointF(-6, 10.5));
    QCOMPARE(g.drawing.bottomRight, QPointF(6, -10.5));
    // Axes and marks still end at the extents.
    QCOMPARE(g.drawing.items[0].points, (QList<QPointF>{{-4, 0}, {4, 0}}));
    QCOMPARE(g.drawing.items[1].points, (QList<QPointF>{{0, -7}, {0, 7}}));
    QVERIFY(sameList(gridPositions(g, true), {-4, -1.5, 1, 3.5}));
}

void tst_DataGraph::refusals_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // An empty x is reported as undetermined and names row 3. Reading stops there, so row 4 is
    // never reached. The column is 0, the x column.
    QTest::newRow("empty x in row 3") << Rows{{"1", "2"}, {"2", "4"}, {"", "6"}, {"4", "8"}}
                                      << "La valeur d'ordre : 3 est non déterminée." << true << false << 3 << 0;
    QTest::newRow("letters in row 2") << Rows{{"1", "2"}, {"abc", "4"}, {"3", "6"}}
                                      << "La valeur d'ordre : 2 est non numérique." << true << false << 2 << 0;
    // A point is not a decimal separator here, so "1.5" counts as not numeric.
    QTest::newRow("point is no separator") << Rows{{"1.5", "2"}, {"2", "4"}}
                                           << "La valeur d'ordre : 1 est non numérique." << true << false << 1 << 0;
    // Eleven good rows followed by "x" make the message name row 12, written in plain digits.
    QTest::newRow("row 12 in plain digits") << Rows(11, {"1", "1"}) + Rows{{"x", "1"}}
                                            << "La valeur d'ordre : 12 est non numérique." << true << false << 12 << 0;
    // A bad f(x) gives error 13 and leaves result false, with the cursor on column 1. A bad x
    // leaves result true and drawn false.
    QTest::newRow("empty f(x)") << Rows{{"1", "2"}, {"2", ""}, {"3", "6"}}
                                << "Une erreur a été rencontrée pendant le traçage du graphe.\rErreur n°. 13\r"
                                   "Description : Type incompatible"
                                << false << false << 2 << 1;
    QTest::newRow("f(x) not a number") << Rows{{"1", "2"}, {"2", "4"}, {"3", "Donnée"}}
                                       << "Une erreur a été rencontrée pendant le traçage du graphe.\rErreur n°. 13\r"
                                          "Description : Type incompatible"
                                       << false << false << 3 << 1;
    // An x of 3000000000 pushes the extent past 32 bits and gives error 6. This is the only
    // refusal where drawn is true.
    QTest::newRow("extent beyond 32 bits") << Rows{{"1", "2"}, {"3000000000", "4"}}
                                           << "Une erreur a été rencontrée pendant le traçage du graphe.\rErreur n°. 6\r"
                                              "Description : Dépassement de capacité"
                                           << false << true << 2 << 1;
}

void tst_DataGraph::refusals()
{
    QFETCH(Rows, rows);
    QFETCH(QString, message);
    QFETCH(bool, result);
    QFETCH(bool, drawn);
    QFETCH(int, row);
    QFETCH(int, column);

    const DataGraph g = draw(rows);
    QCOMPARE(g.message, message);
    QCOMPARE(g.result, result);
    QCOMPARE(g.drawn, drawn);
    // Only the messages about x values set restoreArrow.
    QCOMPARE(g.restoreArrow, message.startsWith(QStringLiteral("La valeur d'ordre")));
    // Every row here, including the overflow where drawn is true, leaves the display list empty.
    QVERIFY(g.drawing.items.empty());   // nothing drawn before the failure
    QCOMPARE(g.currentRow, row);
    QCOMPARE(g.currentColumn, column);
}

void tst_DataGraph::fewerThanTwoRowsDrawTheFrame_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::newRow("one row") << Rows{{"5", "9"}};
    QTest::newRow("no row") << Rows{};
    // With fewer than two rows nothing is read, so "abc" raises no refusal and the row stays at 0.
    QTest::newRow("one refused row is not read") << Rows{{"abc", ""}};
}

void tst_DataGraph::fewerThanTwoRowsDrawTheFrame()
{
    QFETCH(Rows, rows);
    const DataGraph g = draw(rows);
    QCOMPARE(g.message, QStringLiteral("Aucune donnée n'est disponible !"));
    QVERIFY(!g.result);
    QVERIFY(g.drawn);
    QCOMPARE(g.currentRow, 0);
    // The empty frame is 1.1 on each side with 2 marks, which makes a step of 0.55.
    QCOMPARE(g.x.extent, 1.1);
    QCOMPARE(g.y.extent, 1.1);
    QCOMPARE(g.x.marks, 2);
    QCOMPARE(g.y.marks, 2);
    QCOMPARE(g.drawing.topLeft, QPointF(-1.1, 1.1));
    QCOMPARE(g.drawing.bottomRight, QPointF(1.1, -1.1));
    // Five marks per axis, from -1.1 to 1.1 by 0.55: the first is a grid
    // line, the four others ticks.
    QVERIFY(sameList(gridPositions(g, true), {-1.1}));
    // The count is two axes, four x ticks and four y ticks. The fifth mark on each axis, at -1.1,
    // is a grid line.
    QCOMPARE(int(segmentsIn(g, kDataGraphAxisColour).size()), 2 + 4 + 4);
    QVERIFY(itemsOf(g, DisplayItem::Kind::Point).empty());
}

void tst_DataGraph::onlyAPictureBoxIsCleared()
{
    QVERIFY(draw(reference(), 0, 1.0f, DataGraphTarget::PictureBox).drawing.clearFirst);
    const DataGraph printed = draw(reference(), 0, 1.0f, DataGraphTarget::Printer);
    QVERIFY(!printed.drawing.clearFirst);
    // Printing yields as many items as the picture box. The only difference is that the picture
    // box is cleared first.
    QCOMPARE(int(printed.drawing.items.size()), int(draw(reference()).drawing.items.size()));
}

CALVORIN_LOGIC_TEST_MAIN(tst_DataGraph)
#include "tst_data_graph.moc"
