// How long the default redraw takes from parameters to pixels: the axes and
// y = 0,5x^2 + x - 3 at 50 units and level 1, computed and drawn by the one
// renderer on a 540 x 540 image like the picture box's; then every curve of
// the menu at 1000 units and level 10 (a million samples) computed and drawn
// beside the typed function of the same curve, time and peak memory, the
// curve within 1.5 times its typed twin.
#include "support/harness.h"

#include "curve_plotter/million_samples.h"

#include "curve_plotter/logic/curve_families.h"
#include "curve_plotter/logic/plot_axes.h"
#include "platform/display_renderer.h"

#include <QImage>
#include <QPainter>

class bench_PlotRendering : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { calvorin::bench::SteadyAllocator(); }
    void defaultRedrawComputedAndRendered()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        const CurveFamily* quadratic = FamilyOf(7);
        CurveParams p;
        p.set(QStringLiteral("a"), 0.5);
        p.set(QStringLiteral("b"), 1);
        p.set(QStringLiteral("c"), -3);
        QImage image(540, 540, QImage::Format_RGB32);
        const QRectF area(0, 0, 540, 540);
        QBENCHMARK {
            DisplayList list;
            ScaleForWindow(list, w);
            DrawAxesOn(list, w, false, 1.5, 1);
            QVERIFY(!quadratic->draw(list, w, p, 1, 1));
            image.fill(Qt::black);
            QPainter painter(&image);
            platform::PainterCanvas canvas(painter, area);
            platform::RenderDisplayList(list, canvas, area, Qt::red, Qt::black);
        }
        // The vertex (-1; -3,5) is red: 10 dots a unit, the origin at (270, 270).
        QCOMPARE(image.pixelColor(260, 305), QColor(255, 0, 0));
    }

    void everyFamilyRenderedAgainstTyped_data()
    {
        QTest::addColumn<int>("row");
        const auto& rows = calvorin::bench::MillionSampleRows();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name) << i;
    }
    void everyFamilyRenderedAgainstTyped()
    {
        using namespace calvorin::bench;
        QFETCH(int, row);
        const MillionSampleRow& r = MillionSampleRows()[row];
        const PlotWindow w = PlotWindow::OfUnits(1000);
        QImage image(540, 540, QImage::Format_RGB32);
        const QRectF area(0, 0, 540, 540);
        auto render = [&](const DisplayList& list) {
            image.fill(Qt::black);
            QPainter painter(&image);
            platform::PainterCanvas canvas(painter, area);
            platform::RenderDisplayList(list, canvas, area, Qt::red, Qt::black);
        };
        qsizetype vertices = 0;
        Cost family, typed;
        MeasureInTurns(
            [&] {
                DisplayList list;
                DrawFamily(list, w, r, 10);
                render(list);
                vertices = VerticesOf(list);
            },
            [&] {
                DisplayList list;
                DrawTyped(list, w, r, 10);
                render(list);
            },
            family, typed);
        ReportAgainstTyped("drawn", r, vertices, family, typed, 1.5);
    }
};

CALVORIN_TEST_MAIN(bench_PlotRendering)
#include "bench_plot_rendering.moc"
