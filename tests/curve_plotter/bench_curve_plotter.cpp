// How long the plotter takes to compute a curve's display list: the axes and
// a parabola at the start settings (50 units, level 1, about 5,000 samples),
// a parabola at 1000 units and level 10 (about 10^6 samples), and the typed
// "sin(x)*x^2", a logarithmic and an exponential curve at the same million
// samples; the default redraw (axes and y = ax^2 + bx + c at 50 units,
// level 1) and the sum of the two powered trigonometric terms at 1000 units
// and level 10; then every curve of the menu at a million samples beside the
// typed function of the same curve, time and peak memory, the curve within
// 1.5 times its typed twin.
#include "support/logic_harness.h"

#include "curve_plotter/million_samples.h"

#include "curve_plotter/logic/curve_families.h"
#include "curve_plotter/logic/log_exp_curves.h"
#include "curve_plotter/logic/plot_axes.h"
#include "curve_plotter/logic/trig_curves.h"
#include "curve_plotter/logic/typed_function.h"

class bench_CurvePlotter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { calvorin::bench::SteadyAllocator(); }
    void defaultParabola()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        size_t items = 0;
        QBENCHMARK {
            DisplayList list;
            DrawAxesOn(list, w, false, 1.5, 1);
            (void)DrawParabola(list, w, 0.5, 1, -3, false, 1, 1, kCurveColour);
            items = size_t(calvorin::bench::VerticesOf(list));
        }
        QVERIFY(items > 1000);
    }

    void millionSamples()
    {
        const PlotWindow w = PlotWindow::OfUnits(1000);
        size_t items = 0;
        QBENCHMARK {
            DisplayList list;
            (void)DrawParabola(list, w, 0, 0, 100, false, 10, 1, kCurveColour);
            items = size_t(calvorin::bench::VerticesOf(list));
        }
        QVERIFY(items >= 999999);
    }

    void defaultRedraw()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        const CurveFamily* quadratic = FamilyOf(7);
        CurveParams p;
        p.set(QStringLiteral("a"), 0.5);
        p.set(QStringLiteral("b"), 1);
        p.set(QStringLiteral("c"), -3);
        size_t items = 0;
        QBENCHMARK {
            DisplayList list;
            DrawAxesOn(list, w, false, 1.5, 1);
            QVERIFY(!quadratic->draw(list, w, p, 1, 1));
            items = size_t(calvorin::bench::VerticesOf(list));
        }
        QVERIFY(items > 1000);
    }

    void trigSumMillionSamples()
    {
        const PlotWindow w = PlotWindow::OfUnits(1000);
        const CurveFamily* sum = FamilyOf(19);
        CurveParams p;
        const QList<double> values = {0.1, 1, 1, 0, 1, 0, 0.5, 1, 3, 2, 1, 3}; // a .. h, m, n, p, q
        for (int i = 0; i < values.size(); ++i)
            p.set(sum->parameters[i], values[i]);
        qsizetype points = 0;
        QBENCHMARK {
            DisplayList list;
            QVERIFY(!sum->draw(list, w, p, 10, 1));
            points = calvorin::bench::VerticesOf(list);
        }
        QVERIFY(points > 100000);
    }

    void typedFunctionMillionSamples()
    {
        const PlotWindow w = PlotWindow::OfUnits(1000);
        size_t items = 0;
        QBENCHMARK {
            DisplayList list;
            QVERIFY(DrawTypedFunction(list, w, QStringLiteral("sin(x)*x^2"), 10, 1, kCurveColour));
            items = list.items.size();
        }
        QVERIFY(items > 10);
    }

    void logExpMillionSamples_data()
    {
        QTest::addColumn<bool>("logarithmic");
        QTest::newRow("(x+1)^-1 Ln(x^2)") << true;
        QTest::newRow("x^2 Exp(0,01x)") << false;
    }
    void logExpMillionSamples()
    {
        QFETCH(bool, logarithmic);
        const PlotWindow w = PlotWindow::OfUnits(1000);
        size_t vertices = 0;
        QBENCHMARK {
            DisplayList list;
            if (logarithmic)
                QVERIFY(!DrawLogFunction(list, w, 1, 1, 1, 0, -1, 2, 1, 10, 1, kCurveColour));
            else
                QVERIFY(!DrawExpFunction(list, w, 1, 0, 0.01, 0, 2, 1, 10, 1, kCurveColour));
            vertices = size_t(calvorin::bench::VerticesOf(list));
        }
        QVERIFY(vertices > 10000);
    }

    void everyFamilyAgainstTyped_data()
    {
        QTest::addColumn<int>("row");
        const auto& rows = calvorin::bench::MillionSampleRows();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name) << i;
    }
    void everyFamilyAgainstTyped()
    {
        using namespace calvorin::bench;
        QFETCH(int, row);
        const MillionSampleRow& r = MillionSampleRows()[row];
        const PlotWindow w = PlotWindow::OfUnits(1000);
        qsizetype vertices = 0;
        Cost family, typed;
        MeasureInTurns(
            [&] {
                DisplayList list;
                DrawFamily(list, w, r, 10);
                vertices = VerticesOf(list);
            },
            [&] {
                DisplayList list;
                DrawTyped(list, w, r, 10);
            },
            family, typed);
        ReportAgainstTyped("computed", r, vertices, family, typed, 1.5);
    }
};

CALVORIN_LOGIC_TEST_MAIN(bench_CurvePlotter)
#include "bench_curve_plotter.moc"
