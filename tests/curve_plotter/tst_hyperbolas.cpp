// Both hyperbolas: entries, equation texts, asymptotes and branches.
#include "curve_plotter/logic/curve_families.h"
#include "support/logic_harness.h"

#include <cmath>

class TestHyperbolas : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so each one starts from the state freshLogic
    // sets up.
    void init() { calvorin::test::freshLogic(); }

    void equations_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        // With y0 = -2 the raw text writes "y--2"; TidyEquation turns "--" into "+" and drops the
        // spaces, giving the title in the last column.
        QTest::newRow("across") << 5 << QStringList{"x0", "y0", "a", "b"} << "(x-1)^2/3^2 - (y--2)^2/4^2 = 1"
                                << "(x-1)^2/3^2-(y+2)^2/4^2=1";
        // The upright shape asks y0 before x0, and its equation puts the y term first.
        QTest::newRow("upright") << 6 << QStringList{"y0", "x0", "a", "b"} << "(y--2)^2/4^2 - (x-1)^2/3^2 = 1"
                                 << "(y+2)^2/4^2-(x-1)^2/3^2=1";
    }
    void equations()
    {
        QFETCH(int, shape);
        QFETCH(QStringList, asked);
        QFETCH(QString, raw);
        QFETCH(QString, title);
        CurveParams p;
        p.set("x0", 1);
        p.set("y0", -2);
        p.set("a", 3);
        p.set("b", 4);
        // The parameters list gives the order in which the entry asks for the values.
        QCOMPARE(FamilyOf(shape)->parameters, asked);
        QCOMPARE(FamilyOf(shape)->equation(p), raw);
        QCOMPARE(TidyEquation(raw), title);
    }

    void asymptotesClipped()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        // Here a = 2 and b = 1, centred at the origin, so the asymptotes are y = x/2 and y = -x/2;
        // across the window's x range -25..25 they end at (±25, ±12.5), as checked below.
        QVERIFY(!DrawHyperbola(list, w, 0, 0, 2, 1, false, 1, 1, kCurveColour));
        // The two asymptotes are always the first two items, before any branch.
        QCOMPARE(list.items[0].colour, kAsymptoteColour);
        QCOMPARE(list.items[0].points[0], QPointF(-25, -12.5));
        QCOMPARE(list.items[0].points[1], QPointF(25, 12.5));
        QCOMPARE(list.items[1].colour, kAsymptoteColour);
        QCOMPARE(list.items[1].points[0], QPointF(-25, 12.5));
        QCOMPARE(list.items[1].points[1], QPointF(25, -12.5));
    }

    void branches_data()
    {
        QTest::addColumn<bool>("upright");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("y0");
        QTest::newRow("across, near the right edge") << false << 20.0 << 0.0;
        QTest::newRow("upright, near the top") << true << 0.0 << 20.0;
    }
    void branches()
    {
        QFETCH(bool, upright);
        QFETCH(double, x0);
        QFETCH(double, y0);
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        // With a = b = 1 and the centre 20 units along the axis that crosses both branches, the
        // near branch starts at u = 1 and reaches the edge at u = 5, so v² = u² - 1 ≤ 24 and the
        // swept coordinate stays within ±√24 ≈ ±4.9.
        QVERIFY(!DrawHyperbola(list, w, x0, y0, 1, 1, upright, 1, 1, kCurveColour));
        // After the two asymptotes, both branches are one run of dots.
        QCOMPARE(list.items.size(), size_t(3));
        QCOMPARE(list.items[2].kind, DisplayItem::Kind::Point);
        QCOMPARE(list.items[2].colour, kCurveColour);
        int far = 0, near = 0;
        for (const QPointF& p : list.items[2].points) {
            // Every dot lies inside the window.
            QVERIFY(w.contains(p.x(), p.y()));
            const double u = p.x() - x0, v = p.y() - y0;
            // On the curve: u^2 - v^2 = 1 (v^2 - u^2 = 1 upright).
            QVERIFY(qAbs((upright ? v * v - u * u : u * u - v * v) - 1) < 1e-6);
            const double side = upright ? v : u;
            const double swept = upright ? p.x() : p.y();
            if (side > 0) {
                ++near;
                // At the 0.01 spacing implied by 5000 samples across 50 units, 2·√24 / 0.01 ≈ 980,
                // which is the range checked below.
                QVERIFY(qAbs(swept) <= std::sqrt(24.0) + 1e-9);
            } else {
                ++far;
            }
        }
        QVERIFY(far >= 5000);         // the far branch at every sample
        QVERIFY(near > 900 && near < 1000); // |t| <= sqrt(24): about 980 samples
    }

    void zeroHalfAxis_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::newRow("a zero") << 0.0 << 1.0;
        QTest::newRow("b zero") << 1.0 << 0.0;
    }
    void zeroHalfAxis()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        DisplayList list;
        // A zero half-axis gives fault 11 and nothing drawn, not even the asymptotes.
        const auto fault = DrawHyperbola(list, PlotWindow::OfUnits(50), 0, 0, a, b, false, 1, 1, kCurveColour);
        QVERIFY(fault);
        QCOMPARE(fault->number, 11);
        QVERIFY(list.items.empty());
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestHyperbolas)
#include "tst_hyperbolas.moc"
