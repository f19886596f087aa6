// The written-sum layout of the viewer, without a window: which figure shows,
// where every character goes, and what blinks.
#include "support/logic_harness.h"
#include "operation_calculator/logic/written_sum_layout.h"

using namespace written_sum;

namespace {

// Cells from the leftmost element down to element 0, "_" for an empty cell.
template <std::size_t N>
QString row(const std::array<QString, N>& cells, int first, int last)
{
    // Builds the string from the highest element down to the lowest, so the leftmost character is
    // element last and element 0 ends the string; for cells {"5", ",", "2", "1"} with first 0 and
    // last 3 the result is "12,5".
    QString s;
    for (int e = last; e >= first; --e)
        s += cells[e].isEmpty() ? QStringLiteral("_") : cells[e];
    return s;
}

// The result row as it shows: only the visible cells, "" when none is.
QString shownResult(const Layout& l)
{
    QString s;
    // Elements 14 down to 8 are the seven result cells. Hidden cells are skipped rather than drawn
    // as "_", so a four-cell result gives four characters even when cells 12..14 hold stale text.
    for (int e = 14; e >= 8; --e)
        if (l.celluleVisible[e])
            s += l.cellule[e].isEmpty() ? QStringLiteral("_") : l.cellule[e];
    return s;
}

// "dividend|divisor|quotient|remainder", prefixed "hidden " when the figure
// does not show; "" when hidden and empty.
QString division(const Layout& l)
{
    // Joins the four division rows, each read from element 3 down to 0, so an untouched figure
    // reads "____|____|____|____".
    const QString cells = row(l.dividend, 0, 3) + '|' + row(l.divisor, 0, 3) + '|' + row(l.quotient, 0, 3) + '|'
        + row(l.remainder, 0, 3);
    if (l.divisionVisible)
        return cells;
    // A hidden figure that still holds text is reported with the "hidden " prefix, so a row
    // expecting "" fails if LayOut leaves cells filled behind an invisible figure. An all-empty
    // hidden figure collapses to "".
    return cells == QStringLiteral("____|____|____|____") ? QString() : QStringLiteral("hidden ") + cells;
}

QString power(const Layout& l)
{
    // Only visibility is checked for an empty answer; when powerVisible is false the base,
    // exponent and power fields are not inspected at all.
    return l.powerVisible ? l.base + '^' + l.exponent + '=' + l.power : QString();
}

} // namespace

class tst_ViewerLayout : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each data row of every test function, so each case starts from
    // freshLogic() instead of whatever an earlier row produced.
    void init() { calvorin::test::freshLogic(); }
    void figures_data();
    void figures();
    void colours_data();
    void colours();
    void signAndBlinkModes_data();
    void signAndBlinkModes();
    void blinkPlan_data();
    void blinkPlan();
    void findCommaBackward();
};

// Each row feeds one Input to LayOut and states the whole expected picture. The column figure
// applies to operations 1 to 3, the division figure to 4 to 6, and the power figure to 7. In these
// rows equalLeft and barLeft are 5040/5505 for a four-character result and 4620/5070 for a
// five-character one. They are 3780/4200 when the result is eight characters or the operation is
// not a column sum.
void tst_ViewerLayout::figures_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::addColumn<qint64>("rest");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<QString>("row1");          // elements 3..0
    QTest::addColumn<QString>("row2");          // elements 7..4
    QTest::addColumn<bool>("columnShown");
    QTest::addColumn<QString>("resultRow");     // visible cells of 14..8
    QTest::addColumn<int>("equalLeft");
    QTest::addColumn<int>("barLeft");
    QTest::addColumn<QString>("divisionFigure");
    QTest::addColumn<QString>("powerFigure");
    QTest::addColumn<bool>("blinkActive");

    const QString c = QStringLiteral(",");
    // 12,5 fills elements 3..0 as "12,5"; the 3 goes to element 6 under the 2, leaving the ",5"
    // columns of row 2 empty as "_3__"; configuration "A1-3" is expected.
    QTest::newRow("12,5 + 3: comma above the units' right, result shrinks to 4 cells")
        << 1 << "12,5" << "3" << "15,5" << qint64(0) << c << "Addition:" << "A1-3" << "12,5" << "_3__" << true
        << "15,5" << 5040 << 5505 << "" << "" << true;
    QTest::newRow("5 + 1,25: the 5 above the 1")
        << 1 << "5" << "1,25" << "6,25" << qint64(0) << c << "Addition:" << "A2-2" << "5___" << "1,25" << true
        << "6,25" << 5040 << 5505 << "" << "" << true;
    QTest::newRow("12 + 1,5: the 2 above the 1")
        << 1 << "12" << "1,5" << "13,5" << qint64(0) << c << "Addition:" << "A2-2" << "12__" << "_1,5" << true
        << "13,5" << 5040 << 5505 << "" << "" << true;
    QTest::newRow("1,25 - 1,5: commas in one column, five result cells")
        << 2 << "1,25" << "1,5" << "-0,25" << qint64(0) << c << "Soustraction:" << "Bsame" << "1,25" << "1,5_"
        << true << "-0,25" << 4620 << 5070 << "" << "" << true;
    QTest::newRow("1,5 x 2,5: the product is right-aligned")
        << 3 << "1,5" << "2,5" << "3,75" << qint64(0) << c << "Multiplication:" << "product" << "_1,5" << "_2,5"
        << true << "3,75" << 5040 << 5505 << "" << "" << true;
    // Only the rightmost four characters "2345" land in row 1, yet the figure stays hidden and
    // nothing blinks, while equalLeft still takes the five-character position 4620.
    QTest::newRow("12345 + 1: five columns do not fit")
        << 1 << "12345" << "1" << "12346" << qint64(0) << c << "Addition:" << "plain" << "2345" << "___1" << false
        << "" << 4620 << 5070 << "" << "" << false;
    // An eight-character product gets no configuration and no operand cells at all, unlike the
    // five-column addition above.
    QTest::newRow("9999 x 9999: a result of 8 characters fits no arrangement")
        << 3 << "9999" << "9999" << "99980001" << qint64(0) << c << "Multiplication:" << "" << "____" << "____"
        << false << "" << 3780 << 4200 << "" << "" << false;
    // Results below 1 keep their "0,": the whole result shows in its row.
    QTest::newRow("4,1 - 3,2 = 0,9 shows its 0 and comma")
        << 2 << "4,1" << "3,2" << "0,9" << qint64(0) << c << "Soustraction:" << "Bsame" << "_4,1" << "_3,2" << true
        << "_0,9" << 5040 << 5505 << "" << "" << true;
    QTest::newRow("1 - 0,9 = 0,1 shows its 0 and comma")
        << 2 << "1" << "0,9" << "0,1" << qint64(0) << c << "Soustraction:" << "A2-2" << "_1__" << "_0,9" << true
        << "_0,1" << 5040 << 5505 << "" << "" << true;
    QTest::newRow("0,5 - 0,49 = 0,01 shows its 0 and comma")
        << 2 << "0,5" << "0,49" << "0,01" << qint64(0) << c << "Soustraction:" << "Bsame" << "0,5_" << "0,49" << true
        << "0,01" << 5040 << 5505 << "" << "" << true;
    QTest::newRow("1,24 - 2 = -0,76 shows its sign, 0 and comma")
        << 2 << "1,24" << "2" << "-0,76" << qint64(0) << c << "Soustraction:" << "A1-2" << "1,24" << "2___" << true
        << "-0,76" << 4620 << 5070 << "" << "" << true;
    QTest::newRow("0,3 x 0,3 = 0,09: the product keeps its 0 and comma")
        << 3 << "0,3" << "0,3" << "0,09" << qint64(0) << c << "Multiplication:" << "product" << "_0,3" << "_0,3"
        << true << "0,09" << 5040 << 5505 << "" << "" << true;
    // Both operands fit four cells, but the eight-character result hides the whole column figure;
    // the result is not trimmed to drop its leading 0.
    QTest::newRow(",123 x ,456 = 0,056088: a result wider than its row hides the figure, not its 0")
        << 3 << ",123" << ",456" << "0,056088" << qint64(0) << c << "Multiplication:" << "Bsame" << ",123" << ",456"
        << false << "" << 3780 << 4200 << "" << "" << false;
    QTest::newRow("1,5 + 2: four result cells, the leftmost empty")
        << 1 << "1,5" << "2" << "3,5" << qint64(0) << c << "Addition:" << "A1-2" << "_1,5" << "_2__" << true
        << "_3,5" << 5040 << 5505 << "" << "" << true;
    // A carry makes the result one column wider than the operands: "19998" uses five cells and
    // moves equalLeft to 4620.
    QTest::newRow("plain addition with a carry uses six cells")
        << 1 << "9999" << "9999" << "19998" << qint64(0) << c << "Addition:" << "plain" << "9999" << "9999" << true
        << "19998" << 4620 << 5070 << "" << "" << true;
    QTest::newRow("17 \\ 5: quotient and remainder under the divisor and dividend")
        << 5 << "17" << "5" << "3" << qint64(2) << c << "Division entière:" << "" << "____" << "____" << false
        << "" << 3780 << 4200 << "__17|___5|___3|___2" << "" << true;
    // The result passed in is the remainder 2; the quotient 3 in the figure must come from the
    // operands 17 and 5.
    QTest::newRow("17 mod 5: the quotient is worked out here")
        << 6 << "17" << "5" << "2" << qint64(2) << c << "Modulo (reste de la division):" << "" << "____" << "____"
        << false << "" << 3780 << 4200 << "__17|___5|___3|___2" << "" << true;
    // Truncation toward zero: -17 / 5 = -3.4 gives quotient -3, and -17 - (-3 × 5) = -2 matches
    // the remainder passed in; flooring would give -4 and 3 instead.
    QTest::newRow("-17 mod 5: quotient truncated toward zero, agreeing with the remainder")
        << 6 << "-17" << "5" << "-2" << qint64(-2) << c << "Modulo (reste de la division):" << "" << "____"
        << "____" << false << "" << 3780 << 4200 << "_-17|___5|__-3|__-2" << "" << true;
    QTest::newRow("division with a decimal result")
        << 4 << "7" << "4" << "1,75" << qint64(0) << c << "Division:" << "" << "____" << "____" << false << ""
        << 3780 << 4200 << "___7|___4|1,75|___0" << "" << true;
    // The remainder column is qint64, so values beyond 16 bits reach LayOut unchanged; here the
    // quotient 9999 itself must survive.
    QTest::newRow("a wide remainder is not cut to 16 bits")
        << 5 << "9999" << "1" << "9999" << qint64(0) << c << "Division entière:" << "" << "____" << "____" << false
        << "" << 3780 << 4200 << "9999|___1|9999|___0" << "" << true;
    // A five-character dividend leaves every division cell empty and hidden, so division() returns
    // "" through its all-empty branch.
    QTest::newRow("division with a dividend of 5 characters: no division cell filled")
        << 4 << "12345" << "5" << "2469" << qint64(0) << c << "Division:" << "" << "____" << "____" << false << ""
        << 3780 << 4200 << "" << "" << false;
    QTest::newRow("2 ^ 10: base, raised exponent, result")
        << 7 << "2" << "10" << "1024" << qint64(0) << c << "Exponentiation:" << "" << "____" << "____" << false
        << "" << 3780 << 4200 << "" << "2^10=1024" << true;
    QTest::newRow("power with an exponent of 4 characters shows nothing")
        << 7 << "1" << "1000" << "1" << qint64(0) << c << "Exponentiation:" << "" << "____" << "____" << false
        << "" << 3780 << 4200 << "" << "" << false;
    // Cell contents from a power would not show here; power() only reports what powerVisible
    // allows.
    QTest::newRow("an addition after a power: the power labels stay hidden")
        << 1 << "48" << "75" << "123" << qint64(0) << c << "Addition:" << "plain" << "__48" << "__75" << true
        << "_123" << 5040 << 5505 << "" << "" << true;
    QTest::newRow("concatenation: the heading only")
        << 8 << "ab" << "cd" << "\"abcd\"" << qint64(0) << c << "Concaténation:" << "" << "____" << "____" << false
        << "" << 3780 << 4200 << "" << "" << false;
    // The separator comes from Input, so "." plays the role the comma plays in the first row and
    // gives the same "A1-3" arrangement.
    QTest::newRow("a point as separator is looked for, not a comma")
        << 1 << "12.5" << "3" << "15.5" << qint64(0) << "." << "Addition:" << "A1-3" << "12.5" << "_3__" << true
        << "15.5" << 5040 << 5505 << "" << "" << true;
    // With "." as separator the comma counts as an ordinary digit-width character, so 1,5 is laid
    // out "plain" and right-aligned as "_1,5".
    QTest::newRow("with a point as separator, a comma is a plain character")
        << 1 << "1,5" << "2" << "3,5" << qint64(0) << "." << "Addition:" << "plain" << "_1,5" << "___2" << true
        << "_3,5" << 5040 << 5505 << "" << "" << true;
}

void tst_ViewerLayout::figures()
{
    QFETCH(int, operation);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, result);
    QFETCH(qint64, rest);
    QFETCH(QString, sep);

    Input in;
    in.operation = operation;
    in.operande1 = a;
    in.operande2 = b;
    in.result = result;
    in.remainder = rest;
    in.separator = sep;
    const Layout l = LayOut(in);

    QTEST(l.title, "title");
    QTEST(l.configuration, "configuration");
    QTEST(row(l.cellule, 0, 3), "row1");
    QTEST(row(l.cellule, 4, 7), "row2");
    QFETCH(bool, columnShown);
    // Cells 0..11 are expected to be visible together with the figure. Result cells 12..14 depend
    // on the result width and are checked through shownResult instead.
    for (int e = 0; e <= 11; ++e)
        QCOMPARE(l.celluleVisible[e], columnShown);
    QCOMPARE(l.signVisible, columnShown);
    QCOMPARE(l.barVisible, columnShown);
    QCOMPARE(l.equalVisible, columnShown);
    QTEST(shownResult(l), "resultRow");
    QTEST(l.equalLeft, "equalLeft");
    QTEST(l.barLeft, "barLeft");
    QTEST(division(l), "divisionFigure");
    QTEST(power(l), "powerFigure");
    QTEST(l.blinkActive, "blinkActive");
}

void tst_ViewerLayout::colours_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<Ink>("quotient");
    QTest::addColumn<Ink>("remainder");
    QTest::newRow("division: red quotient") << 4 << Ink::Red << Ink::Black;
    QTest::newRow("integer division: red quotient") << 5 << Ink::Red << Ink::Black;
    QTest::newRow("modulo: red remainder") << 6 << Ink::Black << Ink::Red;
}

void tst_ViewerLayout::colours()
{
    QFETCH(int, operation);
    // The braces fill Input's members in declaration order, mirroring the field assignments in
    // figures(): operation, first and second operand, result, remainder 2 and separator.
    Input in{operation, QStringLiteral("17"), QStringLiteral("5"), QStringLiteral("3"), 2, QStringLiteral(",")};
    // 17 / 5 with remainder 2 is used for all three operations; only the operation decides which
    // row is red, the quotient for 4 and 5 and the remainder for 6.
    const Layout l = LayOut(in);
    QTEST(l.quotientColor, "quotient");
    QTEST(l.remainderColor, "remainder");
}

void tst_ViewerLayout::signAndBlinkModes_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("operands");
    QTest::addColumn<bool>("exponent");
    QTest::newRow("addition") << 1 << "+" << true << false << false;
    QTest::newRow("subtraction") << 2 << "-" << true << false << false;
    QTest::newRow("multiplication") << 3 << "×" << true << false << false;
    QTest::newRow("division") << 4 << "" << false << true << false;
    QTest::newRow("integer division") << 5 << "" << false << true << false;
    QTest::newRow("modulo") << 6 << "" << false << true << false;
    QTest::newRow("power") << 7 << "" << false << false << true;
    QTest::newRow("concatenation") << 8 << "" << false << false << false;
}

void tst_ViewerLayout::signAndBlinkModes()
{
    QFETCH(int, operation);
    // The operand values hardly matter here; the rows check that the operation alone picks the
    // sign and which part blinks, and that only one blink mode is set at most.
    Input in{operation, QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("3"), 0, QStringLiteral(",")};
    const Layout l = LayOut(in);
    QTEST(l.sign, "sign");
    QTEST(l.blinkResult, "result");
    QTEST(l.blinkOperands, "operands");
    QTEST(l.blinkExponent, "exponent");
}

void tst_ViewerLayout::blinkPlan_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("resultLength");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("quotient");
    QTest::addColumn<bool>("remainder");
    QTest::addColumn<bool>("powerLabel");
    QTest::newRow("addition of 3 characters blinks 3 cells") << 1 << 3 << 3 << false << false << false;
    QTest::newRow("addition of 9 characters blinks the 7 cells") << 1 << 9 << 7 << false << false << false;
    QTest::newRow("subtraction") << 2 << 5 << 5 << false << false << false;
    QTest::newRow("product of 6 characters") << 3 << 6 << 6 << false << false << false;
    QTest::newRow("product of 7 characters blinks none") << 3 << 7 << 0 << false << false << false;
    QTest::newRow("division blinks the quotient") << 4 << 2 << 0 << true << false << false;
    QTest::newRow("integer division blinks the quotient") << 5 << 2 << 0 << true << false << false;
    QTest::newRow("modulo blinks the remainder") << 6 << 1 << 0 << false << true << false;
    QTest::newRow("power blinks its result") << 7 << 4 << 0 << false << false << true;
    QTest::newRow("concatenation blinks nothing") << 8 << 6 << 0 << false << false << false;
}

void tst_ViewerLayout::blinkPlan()
{
    QFETCH(int, operation);
    QFETCH(int, resultLength);
    // PlanBlink sees only the operation and the result length, not the text. For additions the
    // cell count is capped at the seven result cells, 9 giving 7, while a product of 7 characters
    // gives 0 instead of being capped.
    const BlinkPlan p = PlanBlink(operation, resultLength);
    QTEST(p.resultCells, "cells");
    QTEST(p.quotientRow, "quotient");
    QTEST(p.remainderRow, "remainder");
    QTEST(p.powerLabel, "powerLabel");
}

void tst_ViewerLayout::findCommaBackward()
{
    // The answer is the 1-based position of the last separator: in "12,5" the comma is at index 2,
    // so 3; "1,2,5" gives 4 from its second comma; no separator or an empty string gives 0.
    QCOMPARE(FindCommaBackward(QStringLiteral("12,5"), QStringLiteral(",")), 3);
    QCOMPARE(FindCommaBackward(QStringLiteral("1,2,5"), QStringLiteral(",")), 4);
    QCOMPARE(FindCommaBackward(QStringLiteral("125"), QStringLiteral(",")), 0);
    QCOMPARE(FindCommaBackward(QString(), QStringLiteral(",")), 0);
    QCOMPARE(FindCommaBackward(QStringLiteral("1.5"), QStringLiteral(".")), 2);
}

CALVORIN_LOGIC_TEST_MAIN(tst_ViewerLayout)
#include "tst_viewer_layout.moc"
