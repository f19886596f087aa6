// The demonstrator's figure as geometry in twips: the columns of its rows and
// the place of the explanation box and of the remark for each operation.
#include "support/logic_harness.h"
#include "learning/logic/demonstrator_figure.h"

using namespace calvorin::demonstrator;
using namespace calvorin::demonstrator::figure;

class tst_DemonstratorFigure : public QObject {
    Q_OBJECT
private slots:
    void cells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("k");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // Columns step 315 twips leftwards as k grows from the units: the first operand's column 3
        // sits at 4920 − 3 × 315 = 3975, and the second operand's column 7 at 4920 − 7 × 315 =
        // 2715.
        QTest::newRow("first operand units") << int(Row::Digit1) << 0 << 4920.0 << 720.0;
        QTest::newRow("first operand, column 3") << int(Row::Digit1) << 3 << 3975.0 << 720.0;
        QTest::newRow("second operand, column 7") << int(Row::Digit2) << 7 << 2715.0 << 1140.0;
        QTest::newRow("result, column 1") << int(Row::Result) << 1 << 4605.0 << 1770.0;
        // The second partial line starts one step right of the first operand's units, at 4920 +
        // 315 = 5235; the third line's column 8 below uses the same origin, 5235 − 8 × 315 = 2715.
        QTest::newRow("second partial line") << int(Row::Partial2) << 0 << 5235.0 << 2190.0;
        QTest::newRow("third partial line, column 8") << int(Row::Partial3) << 8 << 2715.0 << 2610.0;
        QTest::newRow("sum of the partial products") << int(Row::ProductSum) << 2 << 4290.0 << 3330.0;
        QTest::newRow("divisor, column 2") << int(Row::Divisor) << 2 << 7230.0 << 720.0;
    }
    void cells()
    {
        QFETCH(int, row);
        QFETCH(int, k);
        QFETCH(double, left);
        QFETCH(double, top);
        // Every cell, whatever its row, is expected to be 330 twips wide and 435 high; only the
        // corner moves with row and k.
        QCOMPARE(cell(Row(row), k), (Rect{left, top, 330, 435}));
    }

    void divisionColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("left");
        QTest::newRow("the dividend's thousands") << 3 << 3975.0;
        QTest::newRow("the dividend's units") << 0 << 4920.0;
        // Positive columns step 315 to the left of the units (3975 = 4920 − 3 × 315), but columns
        // past the units step a full cell width of 330 to the right: 4920 + 330 = 5250, then 5580.
        QTest::newRow("the first zero past the units") << -1 << 5250.0;
        QTest::newRow("the second zero past the units") << -2 << 5580.0;
    }
    void divisionColumns()
    {
        QFETCH(int, column);
        QFETCH(double, left);
        QCOMPARE(dividendColumnLeft(column), left);
    }

    void divisionRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("product");
        QTest::addColumn<double>("rule");
        QTest::addColumn<double>("remainder");
        // Each division row adds 786 twips, so row 1's product sits at 1155 + 786 = 1941; within a
        // row the rule lies 363 below the product top and the remainder 33 below the rule.
        QTest::newRow("row 0, right under the dividend") << 0 << 1155.0 << 1518.0 << 1551.0;
        QTest::newRow("row 1, under the first remainder") << 1 << 1941.0 << 2304.0 << 2337.0;
        // Row 7 spells out the same 786 step as a formula, checking that the spacing stays linear
        // far from row 0.
        QTest::newRow("row 7") << 7 << 1155.0 + 7 * 786 << 1518.0 + 7 * 786 << 1551.0 + 7 * 786;
    }
    void divisionRows()
    {
        QFETCH(int, row);
        QFETCH(double, product);
        QFETCH(double, rule);
        QFETCH(double, remainder);
        QCOMPARE(productRowTop(row), product);
        QCOMPARE(divisionRuleY(row), rule);
        QCOMPARE(remainderRowTop(row), remainder);
    }

    void powerStaircase_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        // the power's cells are 450 twips wide, so that one holds two bold digits
        QTest::newRow("row 0") << 0 << 720.0 << 2295.0 << 450.0;
        QTest::newRow("row 1") << 1 << 1305.0 << 2745.0 << 900.0;
        QTest::newRow("row 2") << 2 << 1890.0 << 3195.0 << 1350.0;
        QTest::newRow("row 3") << 3 << 2475.0 << 3645.0 << 1800.0;
        QTest::newRow("row 4") << 4 << 3060.0 << 4095.0 << 2250.0;
        QTest::newRow("row 5") << 5 << 3645.0 << 4545.0 << 2700.0;
    }
    void powerStaircase()
    {
        QFETCH(int, row);
        QFETCH(double, top);
        QFETCH(double, left);
        QFETCH(double, width);
        QCOMPARE(powerStairCell(row, 0), (Rect{left, top, width, 390}));
        // every other element stands under element 2 row + i of row 0
        for (int i = 1; i + 2 * row < kPowerCells; ++i) {
            QCOMPARE(powerStairCell(row, i).left, powerStairCell(0, 2 * row + i).left);
            QCOMPARE(powerStairCell(row, i).width, 450.0);
        }
        // From row 1 on, the wide first cell must end exactly where the next element begins, with
        // no gap or overlap.
        if (row > 0)
            QCOMPARE(powerStairCell(row, 1).left, powerStairCell(row, 0).left + powerStairCell(row, 0).width);
    }

    void quotientRunsRightwards()
    {
        // Unlike the operand rows, quotient digits advance rightwards by 315 from 5655, so digit 8
        // lies at 5655 + 2520 = 8175.
        QCOMPARE(quotientCell(0), (Rect{5655, 1350, 330, 435}));
        QCOMPARE(quotientCell(8).left, 5655.0 + 8 * 315);
    }

    void explanationBox_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // Addition, subtraction and multiplication share one box position, and decimal division
        // and modulo share another, lower and further right.
        QTest::newRow("addition") << int(Operation::Addition) << 5350.0 << 720.0;
        QTest::newRow("subtraction") << int(Operation::Subtraction) << 5350.0 << 720.0;
        QTest::newRow("multiplication") << int(Operation::Multiplication) << 5350.0 << 720.0;
        QTest::newRow("decimal division") << int(Operation::DecimalDivision) << 5985.0 << 1815.0;
        QTest::newRow("modulo") << int(Operation::Modulo) << 5985.0 << 1815.0;
        // right of the widest staircase: eleven cells from 2295, and 100 twips
        QTest::newRow("power") << int(Operation::Power) << 7345.0 << 720.0;
        QTest::newRow("concatenation") << int(Operation::Concatenation) << 2295.0 << 1520.0;
    }
    void explanationBox()
    {
        QFETCH(int, operation);
        QFETCH(double, left);
        QFETCH(double, top);
        const auto place = PlaceExplanationBox(Operation(operation));
        // Each listed operation must yield a placement with a 12-point font; Operation::None,
        // checked below, is the case that yields none.
        QVERIFY(place.has_value());
        QCOMPARE(place->left, left);
        QCOMPARE(place->top, top);
        QCOMPARE(place->fontSize, 12);
    }

    void noOperationLeavesTheBox()
    {
        QVERIFY(!PlaceExplanationBox(Operation::None).has_value());
        // explanationBoxDesigned reports the rectangle the box keeps when no operation moves it.
        QCOMPARE(explanationBoxDesigned(), (Rect{6750, 1350, 3765, 5520}));
    }

    void remark_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // Moved remarks sit 478.5 twips (1.1 × 435) under the row they follow: 1770 + 478.5 =
        // 2248.5 under the result row for addition, and 3330 + 478.5 = 3808.5 under the
        // product-sum row for multiplication.
        QTest::newRow("addition") << int(Operation::Addition) << int(RemarkPlace::Kind::Moved) << 2295.0 << 2248.5;
        QTest::newRow("subtraction") << int(Operation::Subtraction) << int(RemarkPlace::Kind::Moved) << 2295.0 << 2248.5;
        QTest::newRow("multiplication") << int(Operation::Multiplication) << int(RemarkPlace::Kind::Moved) << 2295.0 << 3808.5;
        // Hidden and Unchanged kinds carry no position, so left and top are expected to stay 0.
        QTest::newRow("integer division") << int(Operation::IntegerDivision) << int(RemarkPlace::Kind::Hidden) << 0.0 << 0.0;
        QTest::newRow("power") << int(Operation::Power) << int(RemarkPlace::Kind::Hidden) << 0.0 << 0.0;
        QTest::newRow("concatenation") << int(Operation::Concatenation) << int(RemarkPlace::Kind::Unchanged) << 0.0 << 0.0;
        QTest::newRow("no operation") << int(Operation::None) << int(RemarkPlace::Kind::Unchanged) << 0.0 << 0.0;
    }
    void remark()
    {
        QFETCH(int, operation);
        QFETCH(int, kind);
        QFETCH(double, left);
        QFETCH(double, top);
        const RemarkPlace place = PlaceRemark(Operation(operation));
        QCOMPARE(int(place.kind), kind);
        QCOMPARE(place.left, left);
        QCOMPARE(place.top, top);
    }

    void remarkFollowsAMovedProductRow()
    {
        // the sum of a two-line product stands 2.2 label heights under the result row
        const double sumTop = 1770 + 2.2 * 435;
        // With the sum row moved to 1770 + 957 = 2727, the remark follows it to 2727 + 478.5 =
        // 3205.5, the same 1.1 label-height gap as in the default placement.
        QCOMPARE(PlaceRemark(Operation::Multiplication, 1770, sumTop).top, sumTop + 478.5);
    }

    void productLayouts_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("sumShown");
        QTest::addColumn<double>("sumTop");
        QTest::addColumn<double>("tallLabelHeight");
        QTest::addColumn<double>("ruleY");
        QTest::addColumn<bool>("ruleShown");
        QTest::addColumn<double>("equalTop");
        QTest::addColumn<double>("equalHeight");
        // A one-line product shows no sum row, so its sum and tall-label values are 0 and the
        // equal sign stays on the result row at 1770.
        QTest::newRow("one line") << 1 << 1 << false << 0.0 << 0.0 << 2226.75 << false << 1770.0 << 435.0;
        // Each further line pushes the sum row down one 435 label, from 2727 to 3162; the rule
        // stays 65.25 twips above the sum top (2727 − 2661.75), and the equal sign moves onto the
        // sum row.
        QTest::newRow("two lines") << 2 << 2 << true << 2727.0 << 865.0 << 2661.75 << true << 2727.0 << 435.0;
        QTest::newRow("three lines") << 3 << 3 << true << 3162.0 << 1305.0 << 3096.75 << true << 3162.0 << 430.0;
    }
    void productLayouts()
    {
        QFETCH(int, n);
        QFETCH(int, lines);
        QFETCH(bool, sumShown);
        QFETCH(double, sumTop);
        QFETCH(double, tallLabelHeight);
        QFETCH(double, ruleY);
        QFETCH(bool, ruleShown);
        QFETCH(double, equalTop);
        QFETCH(double, equalHeight);
        const ProductLayout layout = MultiplicationLayout(n);
        QCOMPARE(layout.lines, lines);
        QCOMPARE(layout.sumShown, sumShown);
        // sumMoved is expected to match sumShown in every row of the table.
        QCOMPARE(layout.sumMoved, sumShown);
        QCOMPARE(layout.sumTop, sumTop);
        QCOMPARE(layout.tallLabelTop, 1770.0);
        QCOMPARE(layout.tallLabelHeight, tallLabelHeight);
        QCOMPARE(layout.ruleY, ruleY);
        QCOMPARE(layout.ruleShown, ruleShown);
        QCOMPARE(layout.equalTop, equalTop);
        QCOMPARE(layout.equalHeight, equalHeight);
    }

    void posedPlaces()
    {
        QCOMPARE(partialCell(1, 0), (Rect{4920, 1770, 330, 435}));
        QCOMPARE(partialCell(3, 6), (Rect{4920 - 6 * 315, 2640, 330, 435}));
        QCOMPARE(powerCell(0), (Rect{2295, 720, 450, 390}));
        QCOMPARE(powerCell(10).left, 2295.0 + 4500);
        // The conclusion spans 4950 twips, the width of eleven 450-twip power cells from 2295.
        QCOMPARE(powerConclusion(), (Rect{2295, 4380, 4950, 465}));
    }
};

CALVORIN_LOGIC_TEST_MAIN(tst_DemonstratorFigure)
#include "tst_demonstrator_figure.moc"
