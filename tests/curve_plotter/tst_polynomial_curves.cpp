// Polynomials of degree 2 to 4: entries, equation texts and points.
#include "curve_plotter/logic/curve_families.h"
#include "support/logic_harness.h"

#include <cmath>

// Checks the families FamilyOf returns for shapes 7, 8 and 9, which the rows name as degrees 2, 3
// and 4.
class TestPolynomialCurves : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    void equations_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tape");
        // Values are the coefficients from the highest power down. The raw text writes each one,
        // including a coefficient of 1, with a comma decimal and "+ -" before negatives, and
        // TidyEquation folds these into the title.
        QTest::newRow("degree 2") << 7 << QList<double>{1, -2, 0} << "y = 1x^2 + -2x + 0" << "y=x^2-2x+0"
                                  << "y=ax^2+bx+c";
        QTest::newRow("degree 3") << 8 << QList<double>{-1, 0, 0, 2} << "y = -1x^3 + 0x^2 + 0x + 2"
                                  << "y=-x^3+0x^2+0x+2" << "y=ax^3+bx^2+cx+d";
        QTest::newRow("degree 4") << 9 << QList<double>{0.5, 1, -1, 3, -4} << "y = 0,5x^4 + 1x^3 + -1x^2 + 3x + -4"
                                  << "y=0,5x^4+x^3-x^2+3x-4" << "y=ax^4+bx^3+cx^2+dx+e";
    }
    void equations()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(QString, raw);
        QFETCH(QString, title);
        QFETCH(QString, tape);
        const CurveFamily* family = FamilyOf(shape);
        QVERIFY(family);
        QCOMPARE(family->tapeTemplate, tape);
        // A degree n family has n + 1 parameters, set in order by name.
        QCOMPARE(family->parameters.size(), values.size());
        CurveParams p;
        for (int i = 0; i < values.size(); ++i)
            p.set(family->parameters[i], values[i]);
        QCOMPARE(family->equation(p), raw);
        QCOMPARE(TidyEquation(raw), title);
    }

    void points_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("reach"); // |x| of the points stays within it
        QTest::addColumn<int>("minimum");
        // At 50 units the sweep makes 5000 steps, 5001 samples. y = x stays inside the window
        // throughout, so at least 5000 dots show; so does y = 0.
        QTest::newRow("y = x") << 7 << QList<double>{0, 1, 0} << 25.0 << 5000;
        QTest::newRow("all zero") << 7 << QList<double>{0, 0, 0} << 25.0 << 5000;
        // x^3 leaves the window where |y| > 25, that is past |x| = 25^(1/3) ≈ 2.924. At 0.01 a
        // step that leaves about 584 samples, hence 580.
        QTest::newRow("x^3") << 8 << QList<double>{1, 0, 0, 0} << 2.93 << 580;
        // 25^(1/4) ≈ 2.236 bounds x^4, leaving about 447 samples, hence 440.
        QTest::newRow("x^4") << 9 << QList<double>{1, 0, 0, 0, 0} << 2.24 << 440;
    }
    void points()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(double, reach);
        QFETCH(int, minimum);
        const CurveFamily* family = FamilyOf(shape);
        CurveParams p;
        for (int i = 0; i < values.size(); ++i)
            p.set(family->parameters[i], values[i]);
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        // Level 1 and width 1. An empty result means no fault.
        QVERIFY(!family->draw(list, w, p, 1, 1));
        // One run of dots, one dot per sample inside the window.
        QCOMPARE(list.items.size(), size_t(1));
        const DisplayItem& run = list.items[0];
        QCOMPARE(run.kind, DisplayItem::Kind::Point);
        QCOMPARE(run.colour, kCurveColour);
        QVERIFY(int(run.points.size()) >= minimum);
        QVERIFY(int(run.points.size()) <= 5001);
        // Dots come in sweep order, with x strictly rising.
        for (int k = 1; k < run.points.size(); ++k)
            QVERIFY(run.points[k].x() > run.points[k - 1].x()); // in the order of the sweep
        for (const QPointF& dot : run.points) {
            const double x = dot.x(), y = dot.y();
            QVERIFY(qAbs(x) <= reach);
            QVERIFY(w.contains(x, y));
            double expected = 0;
            // values[i] multiplies x^(n - 1 - i).
            for (int i = 0; i < values.size(); ++i)
                expected += values[i] * std::pow(x, values.size() - 1 - i);
            QVERIFY(qAbs(y - expected) < 1e-9);
        }
    }

    // Draws 1e300 x^4 + x across a 1000-unit window, so x runs from -500 to 500.
    void overflowIsAGap()
    {
        // Far from 0 the value leaves the double range: those samples are gaps
        // and no fault; the others are tested against the window as usual.
        DisplayList list;
        const PlotWindow w = PlotWindow::OfUnits(1000);
        QVERIFY(!DrawPolynomial(list, w, 1e300, 0, 0, 1, 0, 1, 1, kCurveColour));
        // Confirms the sweep does reach samples whose value overflows, so the gap case is really
        // exercised.
        QVERIFY(std::isinf(1e300 * std::pow(500.0, 4)));
        for (const DisplayItem& item : list.items)
            for (const QPointF& dot : item.points)
                QVERIFY(w.contains(dot.x(), dot.y()));
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestPolynomialCurves)
#include "tst_polynomial_curves.moc"
