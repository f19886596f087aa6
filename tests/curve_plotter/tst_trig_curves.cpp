// The trigonometric curves, with and without powers: their entries, equation
// texts, points on the formula, and where the curve is broken.
#include "core/message_style.h"
#include "core/vb.h"
#include "curve_plotter/logic/curve_entry.h"
#include "curve_plotter/logic/trig_curves.h"
#include "support/curve_entry_port.h"
#include "support/logic_harness.h"

#include <cmath>

namespace {

// Sets values in the family's parameter order, so a list shorter than the family leaves its last
// parameters unset, as the four-value rows of form 3 do.
CurveParams paramsOf(const CurveFamily& family, const QList<double>& values)
{
    CurveParams p;
    for (int i = 0; i < values.size(); ++i)
        p.set(family.parameters[i], values[i]);
    return p;
}

// The formula written out again for the test, from the entered values.
double expected(int shape, const CurveParams& p, double x)
{
    // Reads a parameter by its one-letter name from the entered values.
    auto v = [&p](const char* n) { return p.value(QLatin1String(n)); };
    // Every form shares the first factor ax + b and the angle cx + d; forms 3 and 6 add a second
    // term in ex + f and gx + h.
    const double first = (v("a") * x + v("b")), cosine = std::cos(v("c") * x + v("d"));
    const double sine = std::sin(v("c") * x + v("d"));
    switch (shape) {
    case 14: return first * cosine;
    case 15: return first * sine;
    case 16: return first * cosine + (v("e") * x + v("f")) * std::sin(v("g") * x + v("h"));
    // std::pow of a negative base with a non-whole power gives NaN, and any base to the power 0
    // gives 1, which is why zero powers below produce a constant curve.
    case 17: return std::pow(first, v("m")) * std::pow(cosine, v("n"));
    case 18: return std::pow(first, v("m")) * std::pow(sine, v("n"));
    case 19:
        return std::pow(first, v("m")) * std::pow(cosine, v("n"))
               + std::pow(v("e") * x + v("f"), v("p")) * std::pow(std::sin(v("g") * x + v("h")), v("q"));
    default: return NAN;
    }
}

// Every stroke of a list: a dot is a stroke of one point.
QList<QList<QPointF>> strokesOf(const DisplayList& list)
{
    // Same split as in the root-curve test: each dot of a Point item is a stroke of its own, and
    // every other item is one stroke.
    QList<QList<QPointF>> strokes;
    for (const DisplayItem& item : list.items) {
        if (item.kind == DisplayItem::Kind::Point) {
            for (const QPointF& dot : item.points)
                strokes << QList<QPointF>{dot};
        } else {
            strokes << item.points;
        }
    }
    return strokes;
}

// The display list and the optional fault from a single draw.
struct Drawn {
    DisplayList list;
    std::optional<PlotFault> fault;
};

// Draws through the family with a window of the given units, the given precision level and a line
// width of 2, so points can check that each item carries a width of 2.
Drawn drawShape(int shape, const QList<double>& values, int units, int level = 1)
{
    const CurveFamily* family = TrigFamilyOf(shape);
    Drawn d;
    d.fault = family->draw(d.list, PlotWindow::OfUnits(units), paramsOf(*family, values), level, 2);
    return d;
}

using StringPort = RecordingCurvePort;

} // namespace

class TestTrigCurves : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    void families_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("tape");
        // parameters is the family's parameter letters joined with nothing between them; form 1
        // needs a to d, and form 6 needs all twelve.
        QTest::newRow("form 1") << 14 << "abcd" << "y=(ax+b)Cos(cx+d) ";
        QTest::newRow("form 2") << 15 << "abcd" << "y=(ax+b)Sin(cx+d)";
        QTest::newRow("form 3") << 16 << "abcdefgh" << "y=(ax+b)Cos(cx+d)+(ex+f)Sin(gx+h)";
        QTest::newRow("form 4") << 17 << "abcdmn" << "y=(ax+b)^m Cos^n(cx+d)";
        QTest::newRow("form 5") << 18 << "abcdmn" << "y=(ax+b)^m Sin^n(cx+d)";
        QTest::newRow("form 6") << 19 << "abcdefghmnpq" << "y=(ax+b)^m Cos^n(cx+d) +(ex+f)^p Sin^q(gx+h)";
    }
    void families()
    {
        QFETCH(int, shape);
        QFETCH(QString, parameters);
        QFETCH(QString, tape);
        const CurveFamily* family = FamilyOf(shape);
        QVERIFY(family);
        QCOMPARE(family, TrigFamilyOf(shape));
        QCOMPARE(family->parameters.join(QString()), parameters);
        QCOMPARE(family->tapeTemplate, tape);
        // Trig families have no check, so the only refusal during entry is for input that cannot
        // be read as a number.
        QVERIFY(!family->check); // no value is refused
        // Only shapes 14 to 19 resolve to trig families.
        QVERIFY(!TrigFamilyOf(13));
        QVERIFY(!TrigFamilyOf(20));
    }

    void equations_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        // TidyEquation turns "+-" into "-", "1x" into "x" and "-1x" into "-x", and drops "^1",
        // while "^0", "^-1" and "+0" are kept: "(1x+0)^2Sin^1(1x+0)" becomes "(x+0)^2Sin(x+0)".
        QTest::newRow("form 1") << 14 << QList<double>{2, -1, 3, 0.5} << "y=(2x+-1)Cos(3x+0,5)"
                                << "y=(2x-1)Cos(3x+0,5)";
        QTest::newRow("form 2") << 15 << QList<double>{1, 0, -1, 2} << "y=(1x+0)Sin(-1x+2)" << "y=(x+0)Sin(-x+2)";
        QTest::newRow("form 3") << 16 << QList<double>{1, 2, 3, 4, 5, 6, 7, -8}
                                << "y=(1x+2)Cos(3x+4)+(5x+6)Sin(7x+-8)" << "y=(x+2)Cos(3x+4)+(5x+6)Sin(7x-8)";
        QTest::newRow("form 4") << 17 << QList<double>{2, -1, 3, 0.5, 2, 3} << "y=(2x+-1)^2Cos^3(3x+0,5)"
                                << "y=(2x-1)^2Cos^3(3x+0,5)";
        QTest::newRow("form 5") << 18 << QList<double>{1, 0, 1, 0, 2, 1} << "y=(1x+0)^2Sin^1(1x+0)"
                                << "y=(x+0)^2Sin(x+0)";
        QTest::newRow("form 6") << 19 << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, -1, 0.5, 0, 1}
                                << "y=(1x+2)^-1Cos^0,5(3x+4)+(5x+6)^0Sin^1(7x+8)"
                                << "y=(x+2)^-1Cos^0,5(3x+4)+(5x+6)^0Sin(7x+8)";
    }
    void equations()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(QString, raw);
        QFETCH(QString, title);
        const CurveFamily* family = TrigFamilyOf(shape);
        const CurveParams p = paramsOf(*family, values);
        QCOMPARE(family->equation(p), raw);
        QCOMPARE(TidyEquation(raw), title);
    }

    void points_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("level");
        // minimum is a lower bound on the vertices drawn inside the window; level is the precision
        // level passed to the drawer.
        QTest::addColumn<int>("minimum"); // points inside the window
        QTest::newRow("form 1 2x Cos x") << 14 << QList<double>{2, 0, 1, 0} << 50 << 1 << 2000;
        QTest::newRow("form 2 Sin x") << 15 << QList<double>{0, 1, 1, 0} << 50 << 1 << 5000;
        QTest::newRow("form 3") << 16 << QList<double>{0.5, 1, 2, 0, -1, 3, 0.5, 1} << 50 << 2 << 5000;
        QTest::newRow("form 4 cubes") << 17 << QList<double>{0.3, 0, 1, 0, 3, 3} << 50 << 1 << 1000;
        QTest::newRow("form 5 x^2 Sin x") << 18 << QList<double>{1, 0, 1, 0, 2, 1} << 100 << 1 << 1000;
        QTest::newRow("form 6") << 19 << QList<double>{1, 0, 1, 0, 1, 0, 1, 0, 2, 2, 1, 3} << 20 << 1 << 500;
    }
    void points()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(int, units);
        QFETCH(int, level);
        QFETCH(int, minimum);
        const CurveFamily* family = TrigFamilyOf(shape);
        const CurveParams p = paramsOf(*family, values);
        const PlotWindow w = PlotWindow::OfUnits(units);
        const Drawn d = drawShape(shape, values, units, level);
        QVERIFY(!d.fault);
        int count = 0;
        for (const DisplayItem& item : d.list.items) {
            QCOMPARE(item.colour, kCurveColour);
            QCOMPARE(item.width, 2.0);
            QVERIFY(item.kind == DisplayItem::Kind::Outline || item.kind == DisplayItem::Kind::Point);
            QVERIFY(!item.closed);
            for (int i = 0; i < item.points.size(); ++i) {
                const QPointF pt = item.points[i];
                QVERIFY(w.contains(pt.x(), pt.y()));
                // Each vertex must lie inside the window and match the independent formula within
                // a relative 1e-9.
                QVERIFY2(qAbs(pt.y() - expected(shape, p, pt.x())) <= 1e-9 * (1 + qAbs(pt.y())),
                         qPrintable(QString::number(pt.x())));
                // Only neighbouring samples are joined (a run of lone dots
                // joins none).
                if (i > 0 && item.kind == DisplayItem::Kind::Outline)
                    QVERIFY(qAbs(pt.x() - item.points[i - 1].x() - SweepStep(level)) < 1e-9);
                ++count;
            }
        }
        QVERIFY2(count >= minimum, qPrintable(QString::number(count)));
        // At most one sample per 1/(100 · level) of width: for 50 units at level 1 that is 5001
        // vertices.
        QVERIFY(count <= units * 100 * level + 1);
    }

    void sineIsOneLine()
    {
        const Drawn d = drawShape(15, {0, 1, 1, 0}, 50);
        QCOMPARE(d.list.items.size(), size_t(1));
        const DisplayItem& line = d.list.items[0];
        // sin x stays inside the window everywhere, so the whole sweep forms one outline.
        QCOMPARE(line.kind, DisplayItem::Kind::Outline);
        // Repeated addition of 0,01 passes 25 just before the 5001st sample.
        QCOMPARE(line.points.size(), 5000);
        QVERIFY(line.points.last().x() > 24.98);
        // The sweep starts exactly at -25, the left edge for 50 units.
        QCOMPARE(line.points.first(), QPointF(-25, std::sin(-25.0)));
    }

    void formsShareOneFormula()
    {
        // Form 3 with e = f = 0 is form 1; with a = b = 0 it is form 2.
        QCOMPARE(drawShape(16, {2, 1, 1, 0.5, 0, 0, 3, 1}, 50).list.items,
                 drawShape(14, {2, 1, 1, 0.5}, 50).list.items);
        QCOMPARE(drawShape(16, {0, 0, 5, 5, 2, 1, 1, 0.5}, 50).list.items,
                 drawShape(15, {2, 1, 1, 0.5}, 50).list.items);
        // Form 4 with its powers 1 is form 1, form 5 is form 2.
        QCOMPARE(drawShape(17, {2, 1, 1, 0.5, 1, 1}, 50).list.items, drawShape(14, {2, 1, 1, 0.5}, 50).list.items);
        QCOMPARE(drawShape(18, {2, 1, 1, 0.5, 1, 1}, 50).list.items, drawShape(15, {2, 1, 1, 0.5}, 50).list.items);
        // Values another curve left in the store play no part.
        const CurveFamily* form4 = TrigFamilyOf(17);
        CurveParams p = paramsOf(*form4, {1, 0, 1, 0, 2, 1});
        // The drawer arguments are taken before the other letters are set to 7; drawing through
        // the family afterwards must give the same items, so TrigArgumentsOf reads only the
        // letters form 4 uses.
        const TrigArguments clean = TrigArgumentsOf(17, p);
        for (const char* name : {"e", "f", "g", "h", "p", "q"})
            p.set(QLatin1String(name), 7);
        DisplayList before, after;
        QVERIFY(!DrawTrigFunction(before, PlotWindow::OfUnits(50), clean, 1, 1, kCurveColour));
        QVERIFY(!form4->draw(after, PlotWindow::OfUnits(50), p, 1, 1));
        QCOMPARE(after.items, before.items);
    }

    void drawerArguments()
    {
        CurveParams p;
        const char* letters = "abcdefghmnpq";
        // Letters a to q get the values 1 to 12 in order, so m is 9, n is 10, p is 11 and q is 12.
        for (int i = 0; i < 12; ++i)
            p.set(QString(QLatin1Char(letters[i])), i + 1);
        const TrigArguments five = TrigArgumentsOf(18, p);
        // Form 5 moves its a, b, c, d, m and n into the sine slots e, f, g, h, p and q, while the
        // cosine term gets a = b = c = d = 0 and powers of 1, so it contributes (0x + 0) · cos 0 =
        // 0.
        QCOMPARE(QList<double>({five.a, five.b, five.c, five.d, five.m, five.n}), QList<double>({0, 0, 0, 0, 1, 1}));
        QCOMPARE(QList<double>({five.e, five.f, five.g, five.h, five.p, five.q}), QList<double>({1, 2, 3, 4, 9, 10}));
        const TrigArguments one = TrigArgumentsOf(14, p);
        // Form 1 keeps a to d, and its sine term gets e = 0 with all four powers set to 1.
        QCOMPARE(QList<double>({one.a, one.d, one.e, one.m, one.n, one.p, one.q}), QList<double>({1, 4, 0, 1, 1, 1, 1}));
        const TrigArguments six = TrigArgumentsOf(19, p);
        QCOMPARE(QList<double>({six.h, six.m, six.n, six.p, six.q}), QList<double>({8, 9, 10, 11, 12}));
    }

    void zeroPowersAreConstant_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("y");
        // With m = n = 0, each term is 1 whatever its base, so form 4 is y = 1 everywhere, and
        // form 6, with two such terms, is y = 2.
        QTest::newRow("form 4") << 17 << QList<double>{3, -2, 1, 0, 0, 0} << 1.0;
        QTest::newRow("form 6") << 19 << QList<double>{3, -2, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0} << 2.0;
    }
    void zeroPowersAreConstant()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(double, y);
        const Drawn d = drawShape(shape, values, 50);
        QVERIFY(!d.fault);
        QCOMPARE(d.list.items.size(), size_t(1));
        for (const QPointF& pt : d.list.items[0].points)
            QCOMPARE(pt.y(), y);
    }

    // A stroke never crosses x0: no two joined points lie on both sides of it
    // or on it, and points are drawn on both sides.
    void poles_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("units");
        QTest::addColumn<QList<double>>("poles");
        // Samples fall every 0,01 from -500; the poles lie halfway between
        // two of them, whose values are both inside the window.
        QTest::newRow("1/(x-2)") << 17 << QList<double>{1, -2, 0, 0, -1, 1} << 1000 << QList<double>{2};
        QTest::newRow("1/(x-2,005)") << 17 << QList<double>{1, -2.005, 0, 0, -1, 1} << 1000 << QList<double>{2.005};
        QTest::newRow("1/(10x-20,05)^2")
            << 17 << QList<double>{10, -20.05, 0, 0, -2, 1} << 1000 << QList<double>{2.005};
        // In the form 6 row, (x + 2,995)^-1 Cos x has its pole at -2,995 and (0x + 1) Sin^-1(x -
        // 0,005) has its pole at 0,005.
        QTest::newRow("1/Cos") << 17 << QList<double>{0, 1, 1, M_PI / 2 - 0.005, 1, -1} << 1000
                               << QList<double>{0.005, M_PI + 0.005};
        QTest::newRow("1/Cos^2") << 17 << QList<double>{0, 1, 10, M_PI / 2 - 0.05, 1, -2} << 1000
                                 << QList<double>{0.005};
        QTest::newRow("(0,1x+1)/Sin") << 18 << QList<double>{0.1, 1, 1, -0.005, 1, -1} << 1000
                                      << QList<double>{0.005, -M_PI + 0.005};
        QTest::newRow("sum, poles of both terms")
            << 19 << QList<double>{1, 2.995, 1, 0, 0, 1, 1, -0.005, -1, 1, 1, -1} << 1000
            << QList<double>{-2.995, 0.005};
    }
    void poles()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(int, units);
        QFETCH(QList<double>, poles);
        const Drawn d = drawShape(shape, values, units);
        QVERIFY(!d.fault);
        for (const double pole : poles) {
            bool left = false, right = false;
            for (const QList<QPointF>& stroke : strokesOf(d.list)) {
                for (int i = 0; i < stroke.size(); ++i) {
                    // Points within 0,25 of the pole must be drawn on both sides of it.
                    left |= stroke[i].x() < pole && stroke[i].x() > pole - 0.25;
                    right |= stroke[i].x() > pole && stroke[i].x() < pole + 0.25;
                    // A joined pair must not have its earlier vertex at or before the pole and its
                    // later vertex at or after it, so a vertex lying exactly on the pole also
                    // counts as a crossing.
                    if (i > 0)
                        QVERIFY2(!(stroke[i - 1].x() <= pole && stroke[i].x() >= pole),
                                 qPrintable(QStringLiteral("joined across %1").arg(pole)));
                }
            }
            QVERIFY(left && right);
        }
    }

    void undefinedSamplesAreGaps()
    {
        // (x)^0,5 Cos^0 x: no value left of 0, the curve from 0 on.
        Drawn d = drawShape(17, {1, 0, 1, 0, 0.5, 0}, 50);
        QVERIFY(!d.fault);
        QCOMPARE(d.list.items.size(), size_t(1));
        // (x)^0,5 is NaN for negative x, so the one stroke starts at the first sample from 0 on
        // and reaches the right edge.
        QVERIFY(d.list.items[0].points.first().x() >= 0);
        QVERIFY(d.list.items[0].points.first().x() < 0.01);
        QVERIFY(d.list.items[0].points.last().x() > 24.99);

        // 1/(x + 25): a zero base at XMin is a gap, the rest is drawn.
        d = drawShape(17, {1, 25, 0, 0, -1, 1}, 50);
        QVERIFY(!d.fault);
        QVERIFY(!d.list.items.empty());
        for (const QList<QPointF>& stroke : strokesOf(d.list))
            QVERIFY(stroke.first().x() > -25);

        // Cos^0,5 x: only where the cosine is not negative, in separate arcs.
        d = drawShape(17, {0, 1, 1, 0, 1, 0.5}, 50);
        QVERIFY(!d.fault);
        QCOMPARE(strokesOf(d.list).size(), 9); // the arcs around 0, ±2π, ±4π, ±6π and ±8π
        for (const QList<QPointF>& stroke : strokesOf(d.list))
            for (const QPointF& pt : stroke)
                QVERIFY(std::cos(pt.x()) >= 0);
    }

    void noStrokeFromOrigin()
    {
        // The curve enters the window at x = 0,1: nothing leads to it.
        const Drawn d = drawShape(17, {1, -0.1, 0, 0, 0.5, 1}, 50);
        QCOMPARE(strokesOf(d.list).size(), 1);
        // y = √(x - 0,1) has values from x = 0,1, so the single stroke starts within 0,011 of it.
        QVERIFY(qAbs(d.list.items[0].points.first().x() - 0.1) < 0.011);
        for (const QList<QPointF>& stroke : strokesOf(d.list))
            QVERIFY(!stroke.contains(QPointF(0, 0)));
    }

    void cutsLeftOpen()
    {
        // 2x Cos x leaves the window near its peaks: no stroke bridges a cut,
        // however short.
        const Drawn d = drawShape(14, {2, 0, 1, 0}, 50);
        const QList<QList<QPointF>> strokes = strokesOf(d.list);
        QVERIFY(strokes.size() > 2);
        for (int i = 1; i < strokes.size(); ++i) {
            const double gapStart = strokes[i - 1].last().x();
            const double gapEnd = strokes[i].first().x();
            double y = 0;
            // TrigValue reports whether the sample has a value and writes it to y; the midpoint of
            // each gap must have a value outside ±25, so a stroke ends only where the curve leaves
            // the window.
            QVERIFY(TrigValue(TrigArgumentsOf(14, paramsOf(*TrigFamilyOf(14), {2, 0, 1, 0})), (gapStart + gapEnd) / 2,
                              y));
            QVERIFY(qAbs(y) > 25);
        }
    }

    void underflowIsAValue()
    {
        // (10x)^-100 is 0 far from the origin, a value drawn on the x axis.
        const Drawn d = drawShape(17, {10, 0, 0, 0, -100, 1}, 1000);
        QVERIFY(!d.fault);
        bool farPoint = false;
        for (const QList<QPointF>& stroke : strokesOf(d.list))
            for (const QPointF& pt : stroke)
                if (pt.x() > 400) {
                    QCOMPARE(pt.y(), 0.0);
                    farPoint = true;
                }
        QVERIFY(farPoint);
    }

    void noValueAnywhereIsAFault_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("number");
        // Each row has no valid sample anywhere: (-1)^0,5 for every x, 0^-1 for every x, (1e300)^2
        // = 1e600, and 1,7e308 · cos 0 + 1,7e308 · sin(π/2) = 3,4e308, beyond the largest double.
        QTest::newRow("root of a negative") << 17 << QList<double>{0, -1, 1, 0, 0.5, 1} << int(vb::ErrInvalidCall);
        QTest::newRow("zero under -1") << 18 << QList<double>{0, 0, 1, 0, -1, 1} << int(vb::ErrDivisionByZero);
        QTest::newRow("beyond the range") << 17 << QList<double>{0, 1e300, 0, 0, 2, 1} << int(vb::ErrOverflow);
        QTest::newRow("sum of two huge terms")
            << 16 << QList<double>{0, 1.7e308, 0, 0, 0, 1.7e308, 0, M_PI / 2} << int(vb::ErrOverflow);
    }
    void noValueAnywhereIsAFault()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(int, number);
        const Drawn d = drawShape(shape, values, 50);
        QVERIFY(d.fault);
        QCOMPARE(d.fault->number, number);
        QCOMPARE(d.fault->description, vb::ErrorDescription(number));
        // A fault comes with an empty list, so nothing is drawn from a partial sweep.
        QVERIFY(d.list.items.empty());
    }

    void outsideTheWindowIsNoFault()
    {
        // y = 100 has a value at every x but none inside the window of 50 units, which yields an
        // empty list and no fault, unlike the rows above where no sample has a value.
        const Drawn d = drawShape(14, {0, 100, 0, 0}, 50);
        QVERIFY(!d.fault);
        QVERIFY(d.list.items.empty());
    }

    void enteredWithTheGrapheKey()
    {
        StringPort port;
        CurveEntry entry(port);
        port.display = "a =?";
        const QStringList typed = {"a =2",   "b =-1",  "c =1",  "d =0,5", "e =0", "f =1",
                                   "g =1",   "h =0",   "m =1",  "n =2",   "p =1", "q =1"};
        const QStringList prompts = {"b =?", "c =?", "d =?", "e =?", "f =?", "g =?",
                                     "h =?", "m =?", "n =?", "p =?", "q =?"};
        // Each of the first eight presses of key 19 accepts a value and shows the next parameter's
        // prompt.
        for (int i = 0; i < 8; ++i) {
            port.display = typed[i];
            entry.press(19);
            QCOMPARE(port.display, prompts[i]);
        }
        // Input that cannot be read as a number shows the French message, keeps the display as
        // typed and stays on step m, while the values already accepted, such as d = 0,5, are kept.
        port.display = "m =x"; // a letter: the step again
        entry.press(19);
        QCOMPARE(port.messages,
                 QStringList{QStringLiteral("Entrez la valeur du paramètre à l'endroit de ?.\rFaites attention "
                                            "à la virgule.")});
        QCOMPARE(port.display, QStringLiteral("m =x"));
        QCOMPARE(entry.Params.value("d"), 0.5);
        for (int i = 8; i < 11; ++i) {
            port.display = typed[i];
            entry.press(19);
            QCOMPARE(port.display, prompts[i]);
        }
        // Reaching q, the last of the twelve parameters, sets this flag, and the tape by then
        // shows each accepted value with a comma decimal.
        QVERIFY(entry.LastPromptShown);
        QCOMPARE(port.tape.last(), QStringLiteral("p = 1"));
        QCOMPARE(port.tape.at(3), QStringLiteral("d = 0,5"));
        port.display = typed[11];
        // The twelfth press draws: the display shows the tidied equation, and the drawing is
        // titled with it under shape 19.
        entry.press(19);
        QCOMPARE(port.messages.size(), 1);
        QCOMPARE(port.display, QStringLiteral("y=(2x-1)Cos^2(x+0,5)+(0x+1)Sin(x+0)"));
        QCOMPARE(port.drawnTitle, port.display);
        QCOMPARE(port.drawnShape, 19);
        QVERIFY(!port.keyEnabled);
        // After drawing, the entry step returns to 0, and the saved step records the 12 parameters
        // that were entered.
        QCOMPARE(entry.EntryStep, 0);
        QCOMPARE(entry.SavedStep, 12);
        QVERIFY(entry.LastDrawing);
        // What was drawn is (2x - 1) Cos^2(x + 0,5) + Sin x.
        QVERIFY(!port.drawing.items.empty());
        for (const DisplayItem& item : port.drawing.items)
            for (const QPointF& pt : item.points) {
                const double x = pt.x();
                // With e = 0, f = 1, g = 1, h = 0 and p = q = 1, the second term is just sin x.
                QVERIFY(qAbs(pt.y() - ((2 * x - 1) * std::pow(std::cos(x + 0.5), 2) + std::sin(x))) < 1e-9);
            }
    }
};

// Builds the test entry point for this class through the logic test harness.
CALVORIN_LOGIC_TEST_MAIN(TestTrigCurves)
#include "tst_trig_curves.moc"
