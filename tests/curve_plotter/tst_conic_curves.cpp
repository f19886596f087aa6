// Parabolas, circle and ellipse: their entries, equation texts and drawings.
#include "curve_plotter/logic/curve_families.h"
#include "curve_plotter/logic/plot_axes.h"
#include "scientific_calculator/logic/calculator_evaluator.h"
#include "support/logic_harness.h"

#include <cmath>

namespace {

// Each name is set in list order on an empty CurveParams, so a test states only the names its
// family reads.
CurveParams params(std::initializer_list<std::pair<const char*, double>> values)
{
    CurveParams p;
    for (const auto& [name, x] : values)
        p.set(QLatin1String(name), x);
    return p;
}

// An equation "left = right" read by the calculator's evaluator with these
// values for its names (x0 and y0 before x and y): left - right.
double sides(QString equation, const QList<std::pair<QString, double>>& values)
{
    // Decimal commas, as in the title's "(-1,5)", become points before the halves are read by the
    // evaluator.
    equation.replace(QLatin1Char(','), QLatin1Char('.'));
    // Names are replaced as plain text in list order, which is why x0 and y0 must come before x
    // and y: replacing x first would turn "x0" with x = 4 into "(4)0". Each value goes in
    // parentheses with 17 significant digits, so -3 squares as (-3)^2 and not as -(3^2).
    for (const auto& [name, v] : values)
        equation.replace(name, QLatin1Char('(') + QString::number(v, 'g', 17) + QLatin1Char(')'));
    // Anything but exactly one "=" gives infinity, which fails every caller's check against 1e-9.
    const QStringList parts = equation.split(QLatin1Char('='));
    if (parts.size() != 2)
        return qInf();
    double left = 0, right = 0;
    // Either half failing to evaluate also gives infinity; only two readable halves give a finite
    // difference.
    if (!ParsedExpression(parts[0]).Evaluate(0, left) || !ParsedExpression(parts[1]).Evaluate(0, right))
        return qInf();
    return left - right;
}

// How near the drawn curve (its outline or its dots, not the blue marks)
// comes to a point.
double nearest(const DisplayList& list, QPointF at)
{
    // Starting at infinity means a list with no curve-coloured item fails the caller's 0.05 check.
    double best = qInf();
    for (const DisplayItem& item : list.items) {
        // Asymptotes, radii and centre marks have other colours and are skipped. Only listed
        // points count, not the straight runs between them, so a pass needs a point within 0.05.
        if (item.colour != kCurveColour)
            continue;
        for (const QPointF& p : item.points)
            best = std::min(best, std::hypot(p.x() - at.x(), p.y() - at.y()));
    }
    return best;
}

} // namespace

class TestConicCurves : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    // The prompt names are listed in the order the entry asks for them; the second parabola asks
    // y0 before x0.
    void entries_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("tape");
        QTest::newRow("parabola 1") << 1 << QStringList{"a", "x0", "y0"} << "y = a (x-x0)^2+y0";
        QTest::newRow("parabola 2") << 2 << QStringList{"a", "y0", "x0"} << "x = a (y-y0)^2+x0";
        QTest::newRow("circle") << 3 << QStringList{"x0", "y0", "r"} << "(x-x0)^2 + (y-y0)^2 = r^2";
        QTest::newRow("ellipse") << 4 << QStringList{"x0", "y0", "a", "b"} << "(x-x0)^2/a^2 + (y-y0)^2/b^2 = 1";
    }
    void entries()
    {
        QFETCH(int, shape);
        QFETCH(QStringList, asked);
        QFETCH(QString, tape);
        const CurveFamily* family = FamilyOf(shape);
        QVERIFY(family);
        QCOMPARE(family->parameters, asked);
        QCOMPARE(family->tapeTemplate, tape);
        QVERIFY(!family->check);
    }

    void equations_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        const CurveParams p = params({{"a", 2}, {"b", -1.5}, {"x0", 3}, {"y0", -1}, {"r", 4}});
        // The raw text puts each value in as it stands: y0 = -1 gives "+ -1" and "(y--1)", and b =
        // -1.5 gives "(-1,5)" with a decimal comma. TidyEquation drops the blanks, turns "+ -"
        // into "-" and "--" into "+", and keeps the bracketed negative.
        QTest::newRow("parabola 1") << 1 << "y = 2(x-3)^2 + -1" << "y=2(x-3)^2-1";
        QTest::newRow("parabola 2") << 2 << "x = 2(y--1)^2 + 3" << "x=2(y+1)^2+3";
        QTest::newRow("circle") << 3 << "(x - 3)^2 + (y--1)^2 = 4^2" << "(x-3)^2+(y+1)^2=4^2";
        QTest::newRow("ellipse") << 4 << "(x-3)^2/2^2 + (y--1)^2/(-1,5)^2 = 1" << "(x-3)^2/2^2+(y+1)^2/(-1,5)^2=1";
    }
    void equations()
    {
        QFETCH(int, shape);
        QFETCH(QString, raw);
        QFETCH(QString, title);
        // These values must match the ones the expected texts in equations_data were written from.
        const CurveParams p = params({{"a", 2}, {"b", -1.5}, {"x0", 3}, {"y0", -1}, {"r", 4}});
        QCOMPARE(FamilyOf(shape)->equation(p), raw);
        QCOMPARE(TidyEquation(raw), title);
    }

    // The menu's caption, the equation title and the drawing of each conic
    // agree: a point of the curve worked by hand lies on the drawing and
    // satisfies both the caption's equation with the parameters and the title.
    void captionTitleAndDrawingAgree_data()
    {
        QTest::addColumn<int>("shape");
        // The unused entries of each row are 0; x0 and y0 are 1 and -2 throughout.
        QTest::addColumn<QList<double>>("values"); // x0 y0 a b r
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QString>("title");
        // For hyperbola 1 at (1 + 3√2, 2): (3√2)^2/3^2 - 4^2/4^2 = 2 - 1 = 1. For hyperbola 2 at
        // (4, -2 + 4√2): (4√2)^2/4^2 - 3^2/3^2 = 2 - 1 = 1.
        const double r2 = std::sqrt(2.0);
        // With r = -3 the point (1, 1) lies at distance 3 from (1, -2), and the title keeps the
        // sign as (-3)^2.
        QTest::newRow("circle, r < 0") << 3 << QList<double>{1, -2, 0, 0, -3} << QPointF(1, 1)
                                       << "(x-1)^2+(y+2)^2=(-3)^2";
        QTest::newRow("ellipse, at the end of a") << 4 << QList<double>{1, -2, 3, 2, 0} << QPointF(4, -2)
                                                  << "(x-1)^2/3^2+(y+2)^2/2^2=1";
        // With a = -3 the end of b is at (1, -2 + 2) = (1, 0); the sign of a changes only the
        // title's text.
        QTest::newRow("ellipse, a < 0, at the end of b") << 4 << QList<double>{1, -2, -3, 2, 0} << QPointF(1, 0)
                                                         << "(x-1)^2/(-3)^2+(y+2)^2/2^2=1";
        QTest::newRow("hyperbola 1") << 5 << QList<double>{1, -2, 3, 4, 0} << QPointF(1 + 3 * r2, 2)
                                     << "(x-1)^2/3^2-(y+2)^2/4^2=1";
        QTest::newRow("hyperbola 1, b < 0") << 5 << QList<double>{1, -2, 3, -4, 0} << QPointF(1 - 3 * r2, -6)
                                            << "(x-1)^2/3^2-(y+2)^2/(-4)^2=1";
        QTest::newRow("hyperbola 2") << 6 << QList<double>{1, -2, 3, 4, 0} << QPointF(4, -2 + 4 * r2)
                                     << "(y+2)^2/4^2-(x-1)^2/3^2=1";
        QTest::newRow("hyperbola 2, a < 0") << 6 << QList<double>{1, -2, -3, 4, 0} << QPointF(-2, -2 - 4 * r2)
                                            << "(y+2)^2/4^2-(x-1)^2/(-3)^2=1";
    }
    void captionTitleAndDrawingAgree()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(QPointF, point);
        QFETCH(QString, title);
        const CurveParams p = params({{"x0", values[0]}, {"y0", values[1]}, {"a", values[2]}, {"b", values[3]},
                                      {"r", values[4]}});
        const CurveFamily* family = FamilyOf(shape);
        QVERIFY(family);
        DisplayList drawn;
        // The drawing must report no fault before its points are searched; on failure the distance
        // found is printed.
        QVERIFY(!family->draw(drawn, PlotWindow::OfUnits(50), p, 1, 1));
        QVERIFY2(nearest(drawn, point) < 0.05, qPrintable(QString::number(nearest(drawn, point))));
        const QString caption = CurveMenuCaptions().at(shape);
        // Only the text after the caption's first ':' is read, so the caption's equation must use
        // exactly the names x0, y0, a, b, r, x and y.
        const QString equation = caption.mid(caption.indexOf(QLatin1Char(':')) + 1);
        const QList<std::pair<QString, double>> named = {
            {QStringLiteral("x0"), values[0]}, {QStringLiteral("y0"), values[1]}, {QStringLiteral("a"), values[2]},
            {QStringLiteral("b"), values[3]},  {QStringLiteral("r"), values[4]},  {QStringLiteral("x"), point.x()},
            {QStringLiteral("y"), point.y()}};
        QVERIFY2(qAbs(sides(equation, named)) < 1e-9, qPrintable(caption));
        QCOMPARE(TidyEquation(family->equation(p)), title);
        // The title already holds the numbers, so only x and y are replaced in it.
        QVERIFY2(qAbs(sides(title, {{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}})) < 1e-9,
                 qPrintable(title));
    }

    void parabolaPoints_data()
    {
        // across picks the sweep: false sweeps x with y = a(x-1)^2 + vertex, and true sweeps y
        // with x given by the same formula.
        QTest::addColumn<bool>("across");
        QTest::addColumn<double>("a");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        // 5001 samples at level 1; the rounding may drop the last one.
        QTest::newRow("flat row") << false << 0.0 << 1 << 5000 << 5001;
        // Level 2 doubles the samples of level 1.
        QTest::newRow("flat row level 2") << false << 0.0 << 2 << 10000 << 10001;
        QTest::newRow("upward") << false << 1.0 << 1 << 900 << 1100;
        QTest::newRow("across") << true << 1.0 << 1 << 900 << 1100;
        // At 50 units the window ends at 25; with a = 1e-9 and its vertex at 30 the curve stays
        // near 30, so no dot falls inside.
        QTest::newRow("vertex above the window") << false << 1.0e-9 << 1 << 0 << 0;
    }
    void parabolaPoints()
    {
        QFETCH(bool, across);
        QFETCH(double, a);
        QFETCH(int, level);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        const PlotWindow w = PlotWindow::OfUnits(50);
        // The vertex is placed at 30 only for the row that expects no dots, and at 2 for every
        // other row.
        const double vertexAcross = minimum == 0 ? 30 : 2;
        DisplayList list;
        // The 2 after the level is the dot width checked below on each item.
        QVERIFY(!DrawParabola(list, w, a, 1, vertexAcross, across, level, 2, kCurveColour));
        // One run of dots (none when the curve misses the window), one dot per
        // sample inside the window, in the order of the sweep.
        QCOMPARE(list.items.size(), size_t(maximum == 0 ? 0 : 1));
        QVERIFY(int(list.dotCount()) >= minimum);
        QVERIFY(int(list.dotCount()) <= maximum);
        // Starting far below any coordinate lets the first dot pass, after which the sweep
        // coordinate must rise strictly.
        double previous = -1e300;
        for (const DisplayItem& item : list.items) {
            QCOMPARE(item.kind, DisplayItem::Kind::Point);
            QCOMPARE(item.width, 2.0);
            for (const QPointF& dot : item.points) {
                const double t = across ? dot.y() : dot.x();
                const double u = across ? dot.x() : dot.y();
                QVERIFY(t > previous);
                previous = t;
                QVERIFY(w.contains(dot.x(), dot.y()));
                QVERIFY(qAbs(u - (a * (t - 1) * (t - 1) + vertexAcross)) < 1e-9);
            }
        }
    }

    void parabolaOverflow()
    {
        DisplayList list;
        // With a = 1e308 and a vertex at 1e200, a(t - 1e200)^2 exceeds the range of double for
        // every t in the window. The fault is number 6, and the list must stay empty, so no part
        // of the curve is kept.
        const auto fault = DrawParabola(list, PlotWindow::OfUnits(50), 1e308, 1e200, 0, false, 1, 1, kCurveColour);
        QVERIFY(fault);
        QCOMPARE(fault->number, 6);
        QVERIFY(list.items.empty());
    }

    void circle_data()
    {
        QTest::addColumn<double>("r");
        QTest::newRow("radius 4") << 4.0;
        QTest::newRow("negative radius") << -3.0;
        QTest::newRow("radius 0") << 0.0;
    }
    void circle()
    {
        QFETCH(double, r);
        DisplayList list;
        // The centre is (2, -1). The last item is the yellow centre dot, 3 wide, and the one
        // before it is the radius in the asymptote colour.
        QVERIFY(!DrawCircle(list, 2, -1, r, 2, kCurveColour));
        const DisplayItem& centre = list.items.back();
        QCOMPARE(centre.kind, DisplayItem::Kind::Point);
        QCOMPARE(centre.width, 3.0);
        QCOMPARE(centre.colour, DrawColour::Rgb(255, 255, 0));
        const DisplayItem& radius = list.items[list.items.size() - 2];
        QCOMPARE(radius.colour, kAsymptoteColour);
        // The radius ends at 2 + r, so with r = -3 it points left, to (-1, -1).
        QCOMPARE(radius.points[1], QPointF(2 + r, -1));
        // A zero radius leaves only the radius and the centre, with no outline.
        if (r == 0) {
            QCOMPARE(list.items.size(), size_t(2));
            return;
        }
        const DisplayItem& outline = list.items.front();
        QCOMPARE(outline.kind, DisplayItem::Kind::Outline);
        QVERIFY(outline.closed);
        QCOMPARE(outline.colour, kCurveColour);
        for (const QPointF& p : outline.points)
            QVERIFY(qAbs(std::hypot(p.x() - 2, p.y() + 1) - qAbs(r)) < 1e-9);
    }

    void ellipse_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("fault");
        // Negative semi-axes draw like positive ones. A zero a gives fault 11 and a zero b gives
        // fault 5, and in both cases nothing is drawn.
        QTest::newRow("wide") << 5.0 << 2.0 << 0;
        QTest::newRow("negative semi-axes") << -5.0 << -2.0 << 0;
        QTest::newRow("round") << 3.0 << 3.0 << 0;
        QTest::newRow("a zero") << 0.0 << 2.0 << 11;
        QTest::newRow("b zero") << 4.0 << 0.0 << 5;
    }
    void ellipse()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(int, fault);
        DisplayList list;
        const auto result = DrawEllipse(list, 1, 1, a, b, 1, kCurveColour);
        if (fault) {
            QVERIFY(result);
            QCOMPARE(result->number, fault);
            QVERIFY(list.items.empty());
            return;
        }
        QVERIFY(!result);
        // Four items: the outline first, then the half-axis along b (items[1]) and along a
        // (items[2]); the fourth is not checked here.
        QCOMPARE(list.items.size(), size_t(4));
        for (const QPointF& p : list.items[0].points) {
            // Dividing by the signed a and b still gives 1 on the ellipse, since both quotients
            // are squared.
            const double u = (p.x() - 1) / a, v = (p.y() - 1) / b;
            QVERIFY(qAbs(u * u + v * v - 1) < 1e-9);
        }
        QCOMPARE(list.items[1].points[1], QPointF(1, 1 + qAbs(b)));
        QCOMPARE(list.items[2].points[1], QPointF(1 + qAbs(a), 1));
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestConicCurves)
#include "tst_conic_curves.moc"
