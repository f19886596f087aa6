// The statistics list as a bar chart without widgets: its scale, axes, marks,
// grid, bars, colours, mean line and legend.
#include "core/vb.h"
#include "curve_plotter/logic/histogram.h"
#include "support/logic_harness.h"

namespace {

// Copies of the items of one kind, in their order in the list.
std::vector<DisplayItem> ofKind(const DisplayList& list, DisplayItem::Kind kind)
{
    std::vector<DisplayItem> out;
    for (const DisplayItem& item : list.items)
        if (item.kind == kind)
            out.push_back(item);
    return out;
}

// Segments after the two axes that cross the whole chart: vertical from YMax
// to YMin, horizontal from 0 to the right end.
QList<double> gridPositions(const DisplayList& list, const PlotWindow& w, bool vertical)
{
    // The first two segments are the axes and are skipped. A vertical grid line runs from yMax
    // down to yMin and a horizontal one runs from 0 to 2·xMax, the chart's full width. Ticks start
    // on the x axis and stop short of yMin, so they do not match either test.
    QList<double> at;
    const std::vector<DisplayItem> segments = ofKind(list, DisplayItem::Kind::Segment);
    for (size_t i = 2; i < segments.size(); ++i) {
        const DisplayItem& item = segments[i];
        const QPointF a = item.points[0], b = item.points[1];
        if (vertical && a.x() == b.x() && a.y() == w.yMax && b.y() == w.yMin)
            at << a.x();
        if (!vertical && a.y() == b.y() && a.x() == 0 && b.x() == 2 * w.xMax)
            at << a.y();
    }
    return at;
}

} // namespace

// DrawColour must be a declared metatype to serve as a data column in barColours_data.
Q_DECLARE_METATYPE(DrawColour)

class TestHistogram : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    void barsMeanAndLegend()
    {
        // At 50 units the chart spans 0 to 50 across and 25 to -25 up, with a margin of 50/25 = 2,
        // hence the corners (-2, 27) and (52, -27).
        const PlotWindow w = PlotWindow::OfUnits(50);
        // Leading blanks in the values are accepted. The kth bar runs from (k, 0) to (k + 1,
        // value).
        const Histogram h = BuildHistogram(w, {QStringLiteral(" 4"), QStringLiteral(" -2"), QStringLiteral(" 7")}, false);
        QVERIFY(h.complete);
        // The chart's own scale: 0 .. A across with a margin of A/25.
        QCOMPARE(h.drawing.topLeft, QPointF(-2, 27));
        QCOMPARE(h.drawing.bottomRight, QPointF(52, -27));
        const std::vector<DisplayItem> bars = ofKind(h.drawing, DisplayItem::Kind::Box);
        QCOMPARE(bars.size(), size_t(3));
        QCOMPARE(bars[0].points, (QList<QPointF>{{0, 0}, {1, 4}}));
        QCOMPARE(bars[1].points, (QList<QPointF>{{1, 0}, {2, -2}}));
        QCOMPARE(bars[2].points, (QList<QPointF>{{2, 0}, {3, 7}}));
        QCOMPARE(bars[0].colour, DrawColour::Rgb(0, 0, 128));
        QCOMPARE(bars[1].colour, DrawColour::Rgb(0, 128, 0));
        QCOMPARE(bars[2].colour, DrawColour::Rgb(0, 128, 128));
        // The mean line at 3 across the whole width, in green, after the bars.
        const DisplayItem& mean = h.drawing.items[h.drawing.items.size() - 2];
        QCOMPARE(mean.kind, DisplayItem::Kind::Segment);
        QCOMPARE(mean.points, (QList<QPointF>{{0, 3}, {50, 3}}));
        QCOMPARE(mean.colour, DrawColour::Rgb(0, 255, 0));
        const DisplayItem& legend = h.drawing.items.back();
        QCOMPARE(legend.kind, DisplayItem::Kind::Label);
        QCOMPARE(legend.text, QStringLiteral("Moyenne ___"));
        QCOMPARE(legend.points[0], QPointF(18, -25.5));
        QCOMPARE(legend.colour, DrawColour::Rgb(0, 255, 0));
        QCOMPARE(legend.fontSize, 6.0);
        // The frame is blue-green and one dot thin.
        const std::vector<DisplayItem> segments = ofKind(h.drawing, DisplayItem::Kind::Segment);
        QCOMPARE(segments[0].points, (QList<QPointF>{{0, 0}, {50, 0}}));
        QCOMPARE(segments[1].points, (QList<QPointF>{{0, 25}, {0, -25}}));
        // Every segment except the last one, the mean line, is a frame segment in blue-green, one
        // dot wide.
        for (size_t i = 0; i + 1 < segments.size(); ++i) {
            QCOMPARE(segments[i].colour, DrawColour::Rgb(0, 100, 150));
            QCOMPARE(segments[i].width, 1.0);
        }
    }

    void barColours_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<DrawColour>("colour");
        // The colours repeat every 15 bars, so bar 15 takes bar 0's colour and bar 16 takes bar
        // 1's.
        QTest::newRow("first") << 0 << DrawColour::Rgb(0, 0, 128);
        QTest::newRow("eighth, dark grey") << 7 << DrawColour::Rgb(128, 128, 128);
        QTest::newRow("fifteenth, white") << 14 << DrawColour::Rgb(255, 255, 255);
        QTest::newRow("sixteenth starts again") << 15 << DrawColour::Rgb(0, 0, 128);
        QTest::newRow("seventeenth") << 16 << DrawColour::Rgb(0, 128, 0);
    }
    void barColours()
    {
        QFETCH(int, k);
        QFETCH(DrawColour, colour);
        QCOMPARE(BarColour(k), colour);
        // Never black.
        QVERIFY(BarColour(k) != DrawColour::Rgb(0, 0, 0));
    }

    void marksAndGrid_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QList<double>>("vertical");
        QTest::addColumn<QList<double>>("horizontal");
        // Marks are every 5 units: along the top from 0 to units, and on the right from -units/2
        // to units/2.
        QTest::newRow("10 with grid") << 10 << true << "0 5 10" << "-5 0 5" << QList<double>{0, 5, 10}
                                      << QList<double>{5, 0, -5};
        QTest::newRow("10 without grid") << 10 << false << "0 5 10" << "-5 0 5" << QList<double>{}
                                         << QList<double>{};
        QTest::newRow("20 with grid") << 20 << true << "0 5 10 15 20" << "-10 -5 0 5 10"
                                      << QList<double>{0, 5, 10, 15, 20} << QList<double>{10, 5, 0, -5, -10};
    }
    void marksAndGrid()
    {
        QFETCH(int, units);
        QFETCH(bool, grid);
        QFETCH(QString, top);
        QFETCH(QString, right);
        QFETCH(QList<double>, vertical);
        QFETCH(QList<double>, horizontal);
        const PlotWindow w = PlotWindow::OfUnits(units);
        DisplayList list;
        DrawHistogramAxesOn(list, w, grid);
        QStringList topLabels, rightLabels;
        for (const DisplayItem& item : ofKind(list, DisplayItem::Kind::Label)) {
            QCOMPARE(item.colour, DrawColour::Rgb(0, 255, 0));
            // A top label sits 1.5·units/50 above yMax and starts units/50 left of its value: at
            // 10 units the label "5" is at (4.8, 5.3).
            if (item.points[0].y() == w.yMax + 1.5 * units / 50.0) {
                topLabels << item.text;
                QCOMPARE(item.points[0].x(), item.text.toDouble() - units / 50.0);
            } else {
                rightLabels << item.text;
                // Half a unit above its height, but not above the drawing's
                // top (at 10 units the margin is 0,4).
                QCOMPARE(item.points[0],
                         QPointF(units + 0.1, std::min(item.text.toDouble() + 0.5, w.yMax + 2.0 * units / 50.0)));
            }
        }
        QCOMPARE(topLabels.join(QLatin1Char(' ')), top);
        QCOMPARE(rightLabels.join(QLatin1Char(' ')), right);
        QCOMPARE(gridPositions(list, w, true), vertical);
        QCOMPARE(gridPositions(list, w, false), horizontal);
        // A tick at every position: the fifth ones longer below the x axis.
        int longTicks = 0, shortTicks = 0;
        for (const DisplayItem& item : ofKind(list, DisplayItem::Kind::Segment)) {
            if (item.points[0].y() == 0 && item.points[0].x() == item.points[1].x()) {
                longTicks += item.points[1].y() == 0.05 * w.yMin;
                shortTicks += item.points[1].y() == 0.02 * w.yMin;
            }
        }
        // There is one tick per unit from 0 to units. Those on multiples of 5 reach 0.05·yMin and
        // the others 0.02·yMin: at 10 units that makes 3 long ticks and 8 short ones, 11 in all.
        QCOMPARE(longTicks, units / 5 + 1);
        QCOMPARE(shortTicks, units - units / 5);
    }

    void notANumberStopsTheBars()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        // "abc" stops the bars: the bar for 4 is drawn, the bar for 7 never is, and the histogram
        // is marked incomplete.
        const Histogram h = BuildHistogram(w, {QStringLiteral("4"), QStringLiteral("abc"), QStringLiteral("7")}, false);
        QVERIFY(!h.complete);
        // The bar before it stays; no mean line, no legend.
        QCOMPARE(ofKind(h.drawing, DisplayItem::Kind::Box).size(), size_t(1));
        QVERIFY(ofKind(h.drawing, DisplayItem::Kind::Label).back().text != HistogramLegend());
    }

    void nothingToDraw()
    {
        // An empty list gives an incomplete histogram with no bars.
        const Histogram h = BuildHistogram(PlotWindow::OfUnits(50), {}, false);
        QVERIFY(!h.complete);
        QVERIFY(ofKind(h.drawing, DisplayItem::Kind::Box).empty());
        QCOMPARE(HistogramEmptyMessage(), QStringLiteral("Aucune donnée statistique n'est disponible."));
    }

    void barsStayInsideTheFrame_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("barsDrawn");
        QTest::addColumn<bool>("meanLine");
        // At 50 units the bars reach only ±25: 123456 stands at 25 and -999999 at -25. The mean of
        // these six values, about -146088, lies below the frame, so no mean line is drawn.
        QTest::newRow("beyond 25 either side, 50 units")
            << 50 << QStringList{"-30", "40", "-7", "123456", "-999999", "12,5"} << 6 << false;
        QTest::newRow("beyond 5 either side, 10 units") << 10 << QStringList{"1000", "-1000"} << 2 << true;
        QTest::newRow("exactly at the frame") << 50 << QStringList{"25", "-25"} << 2 << true;
        // Sixty alternating ±30 values have a mean of 0, so the line is drawn, but only 50
        // positions exist across, so only 50 bars stand.
        QStringList sixty;
        for (int k = 0; k < 60; ++k)
            sixty << QString::number(k % 2 ? 30 : -30);
        QTest::newRow("more values than positions: the last ones have no room") << 50 << sixty << 50 << true;
    }
    void barsStayInsideTheFrame()
    {
        QFETCH(int, units);
        QFETCH(QStringList, values);
        QFETCH(int, barsDrawn);
        QFETCH(bool, meanLine);
        const PlotWindow w = PlotWindow::OfUnits(units);
        const Histogram h = BuildHistogram(w, values, false);
        QVERIFY(h.complete);
        // The frame: the axes' ends, inside which the bars stand; the
        // numbers of the scales and the legend lie outside it.
        const QRectF frame(QPointF(0, w.yMin), QPointF(2 * w.xMax, w.yMax));
        const std::vector<DisplayItem> bars = ofKind(h.drawing, DisplayItem::Kind::Box);
        QCOMPARE(int(bars.size()), barsDrawn);
        for (size_t k = 0; k < bars.size(); ++k) {
            // A negative bar lists its value below its base, so the rectangle is normalised before
            // it is compared with the frame.
            const QRectF bar = QRectF(bars[k].points[0], bars[k].points[1]).normalized();
            QVERIFY2(bar.left() >= frame.left() && bar.right() <= frame.right() && bar.top() >= frame.top()
                         && bar.bottom() <= frame.bottom(),
                     qPrintable(QStringLiteral("bar %1 from (%2; %3) to (%4; %5)")
                                    .arg(k)
                                    .arg(bar.left())
                                    .arg(bar.top())
                                    .arg(bar.right())
                                    .arg(bar.bottom())));
            // A value beyond the frame reaches its edge.
            double value = 0;
            QVERIFY(vb::TextToDouble(values.at(int(k)), value));
            // A bar's top is its value clamped to the frame, so 40 at 50 units stops at 25.
            QCOMPARE(bars[k].points[1].y(), std::clamp(value, w.yMin, double(w.yMax)));
        }
        // The mean line only where the frame holds it.
        const DisplayItem& beforeLegend = h.drawing.items[h.drawing.items.size() - 2];
        // The mean line is taken as drawn only when the item before the legend is a green segment.
        const bool lineDrawn = beforeLegend.kind == DisplayItem::Kind::Segment
                               && beforeLegend.colour == DrawColour::Rgb(0, 255, 0);
        QCOMPARE(lineDrawn, meanLine);
    }

    void measuredValuesShowWhole_data()
    {
        QTest::addColumn<int>("units");
        for (int units : kUnitChoices)
            QTest::newRow(qPrintable(QString::number(units))) << units;
    }
    void measuredValuesShowWhole()
    {
        // A picture of some 370 dots for the chart's scale with its margins of
        // A/25, and a digit 5 dots wide and 10 high, in that scale's units.
        QFETCH(int, units);
        const PlotWindow w = PlotWindow::OfUnits(units);
        // The chart spans units + 2·units/25 = 1.08·units across 370 dots; at 50 units that is 54
        // units, about 0.146 units per dot.
        const double across = units * 1.08 / 370;
        LabelMeasure measure;
        measure.width = [across](const QString& text) { return 5 * across * text.size(); };
        measure.height = 10 * across;
        const Histogram h = BuildHistogram(w, {QStringLiteral("3")}, true, measure);
        // The scale the chart takes: a unit across is the picture's width
        // over its span, so the texts take their dots in that many units.
        const double span = h.drawing.bottomRight.x() - h.drawing.topLeft.x();
        // The width per dot is taken from the span the chart actually uses, so if the chart widens
        // its margins the measured glyphs widen with it.
        const double widthOf = span / 370;
        QList<QRectF> glyphs;
        QStringList shown;
        for (const DisplayItem& item : ofKind(h.drawing, DisplayItem::Kind::Label)) {
            // A label's point is the top-left corner of its text, which hangs 10 dots below it.
            const QRectF glyph(QPointF(item.points[0].x(), item.points[0].y() - 10 * across),
                               QSizeF(5 * widthOf * item.text.size(), 10 * across));
            // Inside the drawing.
            QVERIFY2(glyph.left() >= h.drawing.topLeft.x() - 1e-9 && glyph.right() <= h.drawing.bottomRight.x() + 1e-9
                         && glyph.top() >= h.drawing.bottomRight.y() - 1e-9 && glyph.bottom() <= h.drawing.topLeft.y() + 1e-9,
                     qPrintable(item.text));
            glyphs << glyph;
            shown << item.text;
        }
        // The lowest mark on the right scale, -units/2, must still be shown, and no two label
        // boxes may overlap.
        QVERIFY(shown.contains(QString::number(-units / 2)));
        for (int i = 0; i < glyphs.size(); ++i)
            for (int j = i + 1; j < glyphs.size(); ++j)
                QVERIFY2(!glyphs[i].intersects(glyphs[j]), qPrintable(shown[i] + QStringLiteral(" over ") + shown[j]));
    }

    void mean_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("mean");
        QTest::newRow("4 -2 7") << QStringList{" 4", " -2", " 7"} << true << 3.0;
        QTest::newRow("decimal commas") << QStringList{"1,5", "2,5"} << true << 2.0;
        // The expected third is written with the 15 digits the display shows.
        QTest::newRow("a third as the display shows it") << QStringList{"1", "0", "0"} << true << 0.333333333333333;
        QTest::newRow("not a number") << QStringList{"1", "x"} << false << 0.0;
        QTest::newRow("none") << QStringList{} << false << 0.0;
        // Two values of 1E+308 add up to more than a double can hold, so no mean is given.
        QTest::newRow("beyond doubles") << QStringList{"1E+308", "1E+308"} << false << 0.0;
    }
    void mean()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, taken);
        QFETCH(double, mean);
        const std::optional<double> m = HistogramMean(values);
        QCOMPARE(m.has_value(), taken);
        if (taken)
            QCOMPARE(*m, mean);
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestHistogram)
#include "tst_histogram.moc"
