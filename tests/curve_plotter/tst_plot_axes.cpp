// The plot's frame and title without widgets: marks, labels, grid, scale, the
// straight line's segment and the title's tidying.
#include "curve_plotter/logic/curve_families.h"
#include "curve_plotter/logic/plot_axes.h"
#include "support/logic_harness.h"

#include <algorithm>

Q_DECLARE_METATYPE(DrawColour)

namespace {

// Sorts the label items by the y of their anchor. With xAxis set it keeps those at exactly 7, the
// label height marks() passes to DrawAxesOn; otherwise it keeps every other label. A y label that
// stood at y = 7 would therefore be counted as an x label. Texts keep the display list's order.
QStringList labels(const DisplayList& list, bool xAxis)
{
    QStringList out;
    for (const DisplayItem& item : list.items)
        if (item.kind == DisplayItem::Kind::Label && item.points[0].y() == 7 && xAxis)
            out << item.text;
        else if (item.kind == DisplayItem::Kind::Label && item.points[0].y() != 7 && !xAxis)
            out << item.text;
    return out;
}

// Counts the segments that cross the whole window, which only grid lines do: ticks are short and
// the axes lie at 0.
int gridLines(const DisplayList& list, const PlotWindow& w)
{
    int n = 0;
    for (const DisplayItem& item : list.items) {
        if (item.kind != DisplayItem::Kind::Segment)
            continue;
        const QPointF a = item.points[0], b = item.points[1];
        // A vertical segment counts only if it runs from yMax down to yMin at a nonzero x, and a
        // horizontal one only if it runs from xMax back to xMin at a nonzero y. A line drawn the
        // other way round is not counted, and the axes at x = 0 and y = 0 are left out.
        const bool fullVertical = a.x() == b.x() && a.x() != 0 && a.y() == w.yMax && b.y() == w.yMin;
        const bool fullHorizontal = a.y() == b.y() && a.y() != 0 && a.x() == w.xMax && b.x() == w.xMin;
        // The bool adds 0 or 1.
        n += fullVertical || fullHorizontal;
    }
    return n;
}

} // namespace

class TestPlotAxes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every test function, so each test starts from the state freshLogic
    // sets up rather than from what the previous test left.
    void init() { calvorin::test::freshLogic(); }

    // Each row gives the window's width in units, the labels expected on either axis joined by
    // blanks, and the x at which the y labels stand.
    void marks_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<double>("labelX");
        // At 10 units the window runs from -5 to 5, and every whole unit but 0 is labelled.
        QTest::newRow("10") << 10 << "-5 -4 -3 -2 -1 1 2 3 4 5" << 0.08;
        QTest::newRow("50") << 50 << "-25 -20 -15 -10 -5 5 10 15 20 25" << 0.5;
        // At 250 units the labels step by 10 from the edge at -125, so they fall on odd multiples
        // of 5 and 0 is not among them.
        QTest::newRow("250") << 250
                             << "-125 -115 -105 -95 -85 -75 -65 -55 -45 -35 -25 -15 -5 5 15 25 35 45 55 65 75 85 95 105 115 125"
                             << 0.5;
    }
    void marks()
    {
        QFETCH(int, units);
        QFETCH(QString, expected);
        QFETCH(double, labelX);
        const PlotWindow w = PlotWindow::OfUnits(units);
        DisplayList list;
        // false leaves the grid out, which the last check confirms. 7 comes back as the y of every
        // x label, which labels() relies on, and 1 is the strokes' width.
        DrawAxesOn(list, w, false, 7, 1);
        // x labels stand at the height of "123", y labels just right of the axis.
        QCOMPARE(labels(list, true).join(QLatin1Char(' ')), expected);
        // y labels are found by their x alone. They must carry the same texts as the x labels, in
        // the same order, from the low end up.
        QStringList yLabels;
        for (const DisplayItem& item : list.items)
            if (item.kind == DisplayItem::Kind::Label && item.points[0].x() == labelX)
                yLabels << item.text;
        QCOMPARE(yLabels.join(QLatin1Char(' ')), expected);
        // Every label on either axis is drawn in kLabelColour.
        for (const DisplayItem& item : list.items)
            if (item.kind == DisplayItem::Kind::Label)
                QCOMPARE(item.colour, kLabelColour);
        QCOMPARE(gridLines(list, w), 0);
    }

    // LabelStride returns how many marks apart the labels go, given the marks' spacing, the texts
    // to fit and a measure. The rows show the answer going up to a step of 1, 2 or 5.
    void labelStride_data()
    {
        QTest::addColumn<double>("markSpacing");
        QTest::addColumn<double>("charWidth");   // 0: no measure
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<int>("stride");
        QTest::newRow("without a measure every mark is labelled") << 1.0 << 0.0 << 0.0 << 1;
        QTest::newRow("numbers narrower than the marks' spacing") << 5.0 << 0.6 << 1.0 << 1;
        // "-500", the wider text, is 4 characters at 1.5, so 6 wide against a spacing of 5.
        // Labelling every second mark, 10 apart, gives it room.
        QTest::newRow("numbers wider: every second mark") << 5.0 << 1.5 << 1.0 << 2;
        QTest::newRow("1000 units on a picture: every fifth tenth") << 10.0 << 10.0 << 15.0 << 5;
        QTest::newRow("a line taller than the spacing") << 1.0 << 0.1 << 1.5 << 2;
        QTest::newRow("round steps only: 3 becomes 5") << 1.0 << 0.6 << 2.5 << 5;
    }
    void labelStride()
    {
        QFETCH(double, markSpacing);
        QFETCH(double, charWidth);
        QFETCH(double, lineHeight);
        QFETCH(int, stride);
        LabelMeasure measure;
        // A zero charWidth leaves width unset, the case the first row expects to label every mark.
        if (charWidth > 0)
            measure.width = [charWidth](const QString& text) { return charWidth * text.size(); };
        measure.height = lineHeight;
        QCOMPARE(LabelStride(markSpacing, {QStringLiteral("-500"), QStringLiteral("5")}, measure), stride);
    }

    void measuredLabelsNeverOverlap_data()
    {
        QTest::addColumn<int>("units");
        for (int units : kUnitChoices)
            QTest::newRow(qPrintable(QString::number(units))) << units;
    }
    // Draws each entry of kUnitChoices with a grid and a measure, then checks that no two label
    // boxes meet.
    void measuredLabelsNeverOverlap()
    {
        // A picture of some 370 dots for the window and its margins, and a
        // number's digit 5 dots wide and 10 high, in the drawing's units.
        QFETCH(int, units);
        const PlotWindow w = PlotWindow::OfUnits(units);
        // units × 1.08 is the span ScaleForWindow gives the drawing (54 at 50 units, as scale()
        // shows), so dot is the drawing's units per dot: about 0.146 at 50 units.
        const double dot = units * 1.08 / 370;
        LabelMeasure measure;
        measure.width = [dot](const QString& text) { return 5 * dot * text.size(); };
        measure.height = 10 * dot;
        DisplayList list;
        // true draws the grid, and 15 dots is the x labels' height. The measure lets DrawAxesOn
        // thin out labels that would not fit.
        DrawAxesOn(list, w, true, 15 * dot, 1, measure);
        QList<QRectF> glyphs;
        QStringList shown;
        for (const DisplayItem& item : list.items)
            if (item.kind == DisplayItem::Kind::Label) {
                const QPointF at = item.points[0];
                // A label's box rises measure.height above its anchor and runs right by its
                // measured width.
                glyphs << QRectF(QPointF(at.x(), at.y() - measure.height), QSizeF(measure.width(item.text), measure.height));
                shown << item.text;
            }
        // The edges' values are written, and between them others.
        QVERIFY2(shown.size() >= 4, qPrintable(shown.join(' ')));
        // -units / 2 is the window's low edge, for example -25 at 50 units, and it must be written
        // once on each axis.
        QCOMPARE(shown.count(QString::number(-units / 2)), 2);
        for (int i = 0; i < glyphs.size(); ++i)
            for (int j = i + 1; j < glyphs.size(); ++j)
                QVERIFY2(!glyphs[i].intersects(glyphs[j]), qPrintable(shown[i] + QStringLiteral(" over ") + shown[j]));
    }

    // Pale colours darken for paper and keep their hue: 255, 255, 0 becomes 122, 122, 0. Colours
    // already dark enough, and the foreground colour, come back unchanged.
    void printedColours_data()
    {
        QTest::addColumn<DrawColour>("screen");
        QTest::addColumn<DrawColour>("paper");
        QTest::newRow("the labels' green darkens") << kLabelColour << DrawColour::Rgb(0, 138, 0);
        QTest::newRow("yellow keeps its hue") << DrawColour::Rgb(255, 255, 0) << DrawColour::Rgb(122, 122, 0);
        QTest::newRow("light cyan keeps its hue") << DrawColour::Rgb(0, 255, 255) << DrawColour::Rgb(0, 132, 132);
        QTest::newRow("the curves' red is dark enough") << kCurveColour << kCurveColour;
        QTest::newRow("the axes' grey is dark enough") << kAxisColour << kAxisColour;
        QTest::newRow("the histogram's axes are dark enough") << DrawColour::Rgb(0, 100, 150)
                                                              << DrawColour::Rgb(0, 100, 150);
        QTest::newRow("the target's own colour") << DrawColour::Foreground() << DrawColour::Foreground();
    }
    void printedColours()
    {
        QFETCH(DrawColour, screen);
        QFETCH(DrawColour, paper);
        const DrawColour printed = PrintedColour(screen);
        QCOMPARE(printed, paper);
        // The foreground colour is left out of the contrast check. Every other printed colour must
        // reach at least 3.0 against white.
        if (!printed.foreground)
            QVERIFY2(ContrastOnWhite(printed) >= 3.0, qPrintable(QString::number(ContrastOnWhite(printed))));
    }

    // UsePrintedColours rewrites a whole list in place. Labels and segments darken, while a pale
    // box keeps its colour and gains an outline in the printed shade.
    void paleThingsPrintDarker()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        DrawAxesOn(list, w, false, 7, 1);
        list.segment(QPointF(0, 3), QPointF(50, 3), 1, kLabelColour);
        list.box(QPointF(0, 0), QPointF(1, 4), DrawColour::Rgb(255, 255, 0));
        // The indexes below count on the list ending with the segment, then the box, then the
        // box's new outline.
        UsePrintedColours(list);
        int labels = 0;
        for (const DisplayItem& item : list.items) {
            if (item.kind == DisplayItem::Kind::Label) {
                ++labels;
                QCOMPARE(item.colour, DrawColour::Rgb(0, 138, 0));
            }
        }
        QVERIFY(labels > 0);
        // The mean line darkens too.
        QCOMPARE(list.items[list.items.size() - 3].colour, DrawColour::Rgb(0, 138, 0));
        // A pale bar keeps the palette's colour, edged in its printed shade.
        const DisplayItem& bar = list.items[list.items.size() - 2];
        QCOMPARE(bar.kind, DisplayItem::Kind::Box);
        QCOMPARE(bar.colour, DrawColour::Rgb(255, 255, 0));
        const DisplayItem& edge = list.items.back();
        QCOMPARE(edge.kind, DisplayItem::Kind::Outline);
        QVERIFY(edge.closed);
        QCOMPARE(edge.colour, DrawColour::Rgb(122, 122, 0));
        // The outline closes the box corner by corner, starting from its first point.
        QCOMPARE(edge.points, (QList<QPointF>{{0, 0}, {1, 0}, {1, 4}, {0, 4}}));
        // A dark bar needs no edge.
        DisplayList dark;
        dark.box(QPointF(0, 0), QPointF(1, 4), DrawColour::Rgb(0, 0, 128));
        UsePrintedColours(dark);
        // A dark box gets no outline, so the list still holds one item.
        QCOMPARE(int(dark.items.size()), 1);
    }

    // At 50 units the grid lines fall on every fifth unit. x = ±5 … ±25 and the same for y give
    // 20, with the axes not counted.
    void gridAndTicks()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        // Stroke width 2 goes to every segment, as the width check below requires.
        DrawAxesOn(list, w, true, 7, 2);
        QCOMPARE(gridLines(list, w), 20);
        // y ticks: marked ones five times as long as the others.
        int longTicks = 0, shortTicks = 0;
        for (const DisplayItem& item : list.items) {
            // Labels keep a width of 1.0 whatever width the strokes get.
            QCOMPARE(item.width, item.kind == DisplayItem::Kind::Label ? 1.0 : 2.0);
            // A y tick is a horizontal segment that ends on the y axis at x = 0.
            if (item.kind != DisplayItem::Kind::Segment || item.points[1].x() != 0 || item.points[0].y() != item.points[1].y())
                continue;
            // With yMin = -25, a marked tick starts at -1.25 and a plain one at -0.25.
            if (qFuzzyCompare(item.points[0].x(), 0.05 * w.yMin))
                ++longTicks;
            else if (qFuzzyCompare(item.points[0].x(), 0.01 * w.yMin))
                ++shortTicks;
        }
        // Marked ticks stand on every fifth unit from -25 to 25, 0 included: 11 of them.
        QCOMPARE(longTicks, 11);
        // The 51 whole units from -25 to 25, less the 11 marked ones, leave 40 plain ticks.
        QCOMPARE(shortTicks, 40);
    }

    // The rows fit edge = reduction × units / 2 + 0.04 × units: 25 + 2 = 27, 37.5 + 2 = 39.5 and
    // 500 + 40 = 540.
    void scale_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<float>("reduction");
        QTest::addColumn<double>("edge");
        QTest::newRow("50 units") << 50 << 1.0f << 27.0;
        QTest::newRow("reduced by half again") << 50 << 1.5f << 39.5;
        QTest::newRow("1000 units") << 1000 << 1.0f << 540.0;
    }
    void scale()
    {
        QFETCH(int, units);
        QFETCH(float, reduction);
        QFETCH(double, edge);
        DisplayList list;
        ScaleForWindow(list, PlotWindow::OfUnits(units, reduction));
        // The top left corner has a negative x and a positive y, so y grows upwards in the
        // drawing's units.
        QCOMPARE(list.topLeft, QPointF(-edge, edge));
        QCOMPARE(list.bottomRight, QPointF(edge, -edge));
    }

    // Going by the rows, TidyEquation drops blanks and any coefficient or exponent of exactly 1,
    // and merges sign pairs. It leaves longer numbers, exponents 0 and -1, and zero coefficients
    // alone.
    void tidy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Without blanks this reads "y=1x^2+-3x+1". The 1 before x goes and "+-" becomes "-"; the
        // final 1 stays because no x or parenthesis follows it.
        QTest::newRow("coefficient and sign pair") << "y = 1x^2 + -3x + 1" << "y=x^2-3x+1";
        QTest::newRow("exponent one and parenthesis") << "y=2x^1+1(x-1)" << "y=2x+(x-1)";
        QTest::newRow("exponent zero stays") << "y=x^0" << "y=x^0";
        QTest::newRow("double minus") << "a--b" << "a+b";
        QTest::newRow("double plus") << "a++b" << "a+b";
        QTest::newRow("line") << "2x + -3y = 6" << "2x-3y=6";
        // The 1 in "21" follows a digit and the 1 in "0,1" follows a comma, so neither is dropped.
        QTest::newRow("longer coefficient kept") << "21x + 0,1y = 1" << "21x+0,1y=1";
        QTest::newRow("longer exponent kept") << "x^10+x^1,5" << "x^10+x^1,5";
        QTest::newRow("leading caret") << "^1x" << "^x";
        QTest::newRow("exponent minus one kept") << "y=(0x+5)Cos^-1(0,5x+0)" << "y=(0x+5)Cos^-1(0,5x+0)";
        QTest::newRow("coefficient minus one") << "y=-1x+2" << "y=-x+2";
        QTest::newRow("coefficient of y") << "1x + 1y = 0" << "x+y=0";
        QTest::newRow("blanks only") << "   " << "";
    }
    void tidy()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TidyEquation(text), expected);
    }

    // On screen the title starts at the window's left edge, x = -25. On paper it is anchored at x
    // = 0 and drawn in kPrintedTitleColour. Both stand at y = 28, the window's top of 25 plus the
    // last argument, 3.
    void title()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList screen, paper;
        DrawTitleOn(screen, w, QStringLiteral("y=x"), false, 3);
        DrawTitleOn(paper, w, QStringLiteral("y=x"), true, 3);
        QCOMPARE(screen.items.at(0).points[0], QPointF(-25, 28));
        QCOMPARE(screen.items.at(0).colour, kLabelColour);
        QCOMPARE(paper.items.at(0).points[0], QPointF(0, 28));
        QCOMPARE(paper.items.at(0).colour, kPrintedTitleColour);
    }

    // Each row gives a line a x + b y = c and the segment expected inside the 50-unit window,
    // which runs from -25 to 25 both ways.
    void straightLine_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        // x = c / a = 3, drawn from the top edge down to the bottom.
        QTest::newRow("vertical") << 1.0 << 0.0 << 3.0 << QPointF(3, 25) << QPointF(3, -25);
        QTest::newRow("y axis") << 1.0 << 0.0 << 0.0 << QPointF(0, 25) << QPointF(0, -25);
        // y = c / b = 2.5, drawn from the left edge to the right.
        QTest::newRow("horizontal") << 0.0 << 2.0 << 5.0 << QPointF(-25, 2.5) << QPointF(25, 2.5);
        QTest::newRow("diagonal") << 1.0 << 1.0 << 0.0 << QPointF(-25, 25) << QPointF(25, -25);
        // 100x + y = 0 leaves the window through the top and bottom at x = -0.25 and 0.25, well
        // inside the sides.
        QTest::newRow("steep, clipped") << 100.0 << 1.0 << 0.0 << QPointF(-0.25, 25) << QPointF(0.25, -25);
        // x + 2y = 4 gives y = (4 + 25) / 2 = 14.5 at x = -25, and (4 - 25) / 2 = -10.5 at x = 25.
        QTest::newRow("general") << 1.0 << 2.0 << 4.0 << QPointF(-25, 14.5) << QPointF(25, -10.5);
    }
    void straightLine()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        // An empty result means no fault. The whole line is one segment in the given width and
        // colour.
        QVERIFY(!DrawStraightLine(list, w, a, b, c, 2, kCurveColour));
        QCOMPARE(list.items.size(), size_t(1));
        const DisplayItem& s = list.items[0];
        QCOMPARE(s.kind, DisplayItem::Kind::Segment);
        QCOMPARE(s.points[0], from);
        QCOMPARE(s.points[1], to);
        QCOMPARE(s.width, 2.0);
        QCOMPARE(s.colour, kCurveColour);
        // Every end lies on the line and in the window.
        for (const QPointF& p : s.points) {
            // The tolerance absorbs rounding in the computed ends.
            QVERIFY(qAbs(a * p.x() + b * p.y() - c) < 1e-9);
            QVERIFY(w.contains(p.x(), p.y()));
        }
    }

    // Lines DrawStraightLine refuses each return a fault with its own number and draw nothing.
    void straightLineFaults()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        // a = b = 0 describes no line at all.
        const auto zero = DrawStraightLine(list, w, 0, 0, 1, 1, kCurveColour);
        QVERIFY(zero);
        QCOMPARE(zero->number, 11);
        // Coefficients this far apart in size give a different fault number.
        const auto huge = DrawStraightLine(list, w, 1e308, 1e-308, 1, 1, kCurveColour);
        QVERIFY(huge);
        QCOMPARE(huge->number, 6);
        QVERIFY(list.items.empty());
        // A line that misses the window draws nothing and is no fault.
        QVERIFY(!DrawStraightLine(list, w, 0, 1, 100, 1, kCurveColour));
        QVERIFY(list.items.empty());
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestPlotAxes)
#include "tst_plot_axes.moc"
