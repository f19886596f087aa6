// The statistics list as a bar chart without widgets: its scale, axes, marks,
// grid, bars, colours, mean line and legend.
#include "curve_plotter/logic/histogram.h"
#include "support/logic_harness.h"

namespace {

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

Q_DECLARE_METATYPE(DrawColour)

class TestHistogram : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    void barsMeanAndLegend()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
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
        for (size_t i = 0; i + 1 < segments.size(); ++i) {
            QCOMPARE(segments[i].colour, DrawColour::Rgb(0, 100, 150));
            QCOMPARE(segments[i].width, 1.0);
        }
    }

    void barColours_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<DrawColour>("colour");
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
            if (item.points[0].y() == w.yMax + 1.5 * units / 50.0) {
                topLabels << item.text;
                QCOMPARE(item.points[0].x(), item.text.toDouble() - units / 50.0);
            } else {
                rightLabels << item.text;
                QCOMPARE(item.points[0], QPointF(units + 0.1, item.text.toDouble() + 0.5));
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
        QCOMPARE(longTicks, units / 5 + 1);
        QCOMPARE(shortTicks, units - units / 5);
    }

    void notANumberStopsTheBars()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        const Histogram h = BuildHistogram(w, {QStringLiteral("4"), QStringLiteral("abc"), QStringLiteral("7")}, false);
        QVERIFY(!h.complete);
        // The bar before it stays; no mean line, no legend.
        QCOMPARE(ofKind(h.drawing, DisplayItem::Kind::Box).size(), size_t(1));
        QVERIFY(ofKind(h.drawing, DisplayItem::Kind::Label).back().text != HistogramLegend());
    }

    void nothingToDraw()
    {
        const Histogram h = BuildHistogram(PlotWindow::OfUnits(50), {}, false);
        QVERIFY(!h.complete);
        QVERIFY(ofKind(h.drawing, DisplayItem::Kind::Box).empty());
        QCOMPARE(HistogramEmptyMessage(), QStringLiteral("Aucune donnée statistique n'est disponible."));
    }

    void barsBeyondTheChartAreCut()
    {
        const PlotWindow w = PlotWindow::OfUnits(10);
        const Histogram h = BuildHistogram(w, {QStringLiteral("1000"), QStringLiteral("-1000")}, false);
        QVERIFY(h.complete);
        const std::vector<DisplayItem> bars = ofKind(h.drawing, DisplayItem::Kind::Box);
        QCOMPARE(bars[0].points[1].y(), 5.4);
        QCOMPARE(bars[1].points[1].y(), -5.4);
        // The mean 0 has its line.
        QCOMPARE(h.drawing.items[h.drawing.items.size() - 2].points[0], QPointF(0, 0));
    }

    void mean_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("mean");
        QTest::newRow("4 -2 7") << QStringList{" 4", " -2", " 7"} << true << 3.0;
        QTest::newRow("decimal commas") << QStringList{"1,5", "2,5"} << true << 2.0;
        QTest::newRow("a third as the display shows it") << QStringList{"1", "0", "0"} << true << 0.333333333333333;
        QTest::newRow("not a number") << QStringList{"1", "x"} << false << 0.0;
        QTest::newRow("none") << QStringList{} << false << 0.0;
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
