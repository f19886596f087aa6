// The four rational forms: entries, equation texts, asymptotes, points on
// the curve, gaps at the poles, and the quadratic solver.
#include "core/message_style.h"
#include "curve_plotter/logic/curve_entry.h"
#include "curve_plotter/logic/rational_curves.h"
#include "support/curve_entry_port.h"
#include "support/logic_harness.h"

#include <cmath>

using Segments = QList<QList<QPointF>>;

namespace {

// A rational function in general form, (A x^2 + B x + C) / (D x^2 + E x + F), used to check each
// form's points. at() divides directly, so a zero denominator gives an infinity or NaN.
struct Coefficients {
    double A, B, C, D, E, F;
    double at(double x) const { return (A * x * x + B * x + C) / (D * x * x + E * x + F); }
};

// Sets the values on the family's parameter names in order, starting with a. The shape must name a
// family, and values must not outnumber its parameters.
CurveParams ParamsOf(int shape, const QList<double>& values)
{
    CurveParams p;
    const CurveFamily* family = FamilyOf(shape);
    for (int i = 0; i < values.size(); ++i)
        p.set(family->parameters[i], values[i]);
    return p;
}

// The drawer's coefficients of a form, as the form hands them over.
Coefficients CoefficientsOf(int shape, const QList<double>& v)
{
    // Places each form's parameters in the general form, following its tape template. Shape 10 is
    // (ax+b)/(cx+d), so A = D = 0; 11 fills all six; 12 has no x^2 below; the default, 13, has no
    // x^2 above.
    switch (shape) {
    case 10: return {0, v[0], v[1], 0, v[2], v[3]};
    case 11: return {v[0], v[1], v[2], v[3], v[4], v[5]};
    case 12: return {v[0], v[1], v[2], 0, v[3], v[4]};
    default: return {0, v[0], v[1], v[2], v[3], v[4]};
    }
}

// The red items' strokes: a dot is a stroke of one point.
QList<QList<QPointF>> CurveStrokes(const DisplayList& list)
{
    // Only items in kCurveColour count, so asymptotes and axes are left out.
    QList<QList<QPointF>> strokes;
    for (const DisplayItem& item : list.items) {
        if (item.colour != kCurveColour)
            continue;
        // A run of dots is split into one-point strokes, so the joining checks never treat
        // neighbouring dots as a drawn line.
        if (item.kind == DisplayItem::Kind::Point) {
            for (const QPointF& dot : item.points)
                strokes << QList<QPointF>{dot};
        } else {
            strokes << item.points;
        }
    }
    return strokes;
}

QList<QList<QPointF>> Asymptotes(const DisplayList& list)
{
    // Collects the segments drawn in kAsymptoteColour, in list order.
    QList<QList<QPointF>> lines;
    for (const DisplayItem& item : list.items) {
        if (item.colour == kAsymptoteColour) {
            // An asymptote drawn as anything but a segment empties the whole result, so the size
            // comparison in asymptotes() fails.
            if (item.kind != DisplayItem::Kind::Segment)
                return {};
            lines << item.points;
        }
    }
    return lines;
}

bool Near(QPointF p, QPointF q)
{
    // Ends are compared within 1e-4 on each axis, which leaves room for a computed root or a
    // clipped end.
    return std::abs(p.x() - q.x()) < 1e-4 && std::abs(p.y() - q.y()) < 1e-4;
}

// A port that draws the chosen family on a display list, as the window does.
using DrawingPort = RecordingCurvePort;

} // namespace

class TestRationalCurves : public QObject {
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
        // The raw texts space each form differently. TidyEquation removes every blank, so the
        // titles come out alike.
        QTest::newRow("form 1") << 10 << QList<double>{2, -1, 1, 0.5} << "y =(2x + -1)/(1x + 0,5)"
                                << "y=(2x-1)/(x+0,5)" << "y=(ax+b)/(cx+d)";
        QTest::newRow("form 2") << 11 << QList<double>{1, 0, -4, 2, -3, 1}
                                << "y =( 1x^2 + 0x + -4)/(2x^2 + -3x + 1)" << "y=(x^2+0x-4)/(2x^2-3x+1)"
                                << "y=(ax^2+bx+c)/(dx^2+ex+f)";
        QTest::newRow("form 3") << 12 << QList<double>{-1, 2.5, 1, 1, 0} << "y = (-1x^2 + 2,5x + 1)/(1x + 0)"
                                << "y=(-x^2+2,5x+1)/(x+0)" << "y=(ax^2+bx+c)/(dx+e)";
        QTest::newRow("form 4") << 13 << QList<double>{3, 1, 1, 2, 1} << "y =(3x + 1)/(1x^2 + 2x + 1)"
                                << "y=(3x+1)/(x^2+2x+1)" << "y=(ax+b)/(cx^2+dx+e)";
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
        // A form's parameters are the first letters from a to f, as many as it has values.
        QCOMPARE(family->parameters, QStringList({"a", "b", "c", "d", "e", "f"}).mid(0, values.size()));
        // No rational family carries a check.
        QVERIFY(!family->check);
        const CurveParams p = ParamsOf(shape, values);
        QCOMPARE(family->equation(p), raw);
        QCOMPARE(TidyEquation(raw), title);
    }

    void onlyFourForms()
    {
        // Shapes 9 and 14, just outside 10 to 13, give no rational family. Inside that range both
        // lookups return the same family.
        QVERIFY(!RationalFamilyOf(9));
        QVERIFY(!RationalFamilyOf(14));
        for (int shape = 10; shape <= 13; ++shape)
            QCOMPARE(FamilyOf(shape), RationalFamilyOf(shape));
    }

    // Rows list the asymptotes expected at 50 units in the order drawn: a horizontal one first,
    // left to right, then vertical ones from top to bottom, and last an oblique one.
    void asymptotes_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<Segments>("lines");
        // For x/(x - 2) the asymptotes are y = a / c = 1 and x = 2, the root of x - 2.
        QTest::newRow("x/(x-2)") << 10 << QList<double>{1, 0, 1, -2}
                                 << Segments{{{-25, 1}, {25, 1}}, {{2, 25}, {2, -25}}};
        // With c = 0 the curve is the line (x + 2) / 3, which has no asymptote.
        QTest::newRow("form 1, c = 0") << 10 << QList<double>{1, 2, 0, 3} << Segments{};
        // 100x/(x - 40) has y = 100 and x = 40, both outside the window, so neither is drawn.
        QTest::newRow("form 1, asymptotes outside") << 10 << QList<double>{100, 0, 1, -40} << Segments{};
        // For 2x^2/(x^2 - 1) the asymptotes are y = a / d = 2, then the roots 1 and -1 in the
        // order the solver returns them.
        QTest::newRow("form 2, two roots") << 11 << QList<double>{2, 0, 0, 1, 0, -1}
                                           << Segments{{{-25, 2}, {25, 2}}, {{1, 25}, {1, -25}}, {{-1, 25}, {-1, -25}}};
        // With a = 0 the numerator has the lower degree, which gives y = 0.
        QTest::newRow("form 2, a = 0") << 11 << QList<double>{0, 1, 0, 1, 0, 1} << Segments{{{-25, 0}, {25, 0}}};
        QTest::newRow("form 2, d = 0") << 11 << QList<double>{0, 3, 1, 0, 1, -2}
                                       << Segments{{{-25, 3}, {25, 3}}, {{2, 25}, {2, -25}}};
        QTest::newRow("form 2, d = e = 0") << 11 << QList<double>{1, 0, 0, 0, 0, 2} << Segments{};
        QTest::newRow("(x^2+1)/x") << 12 << QList<double>{1, 0, 1, 1, 0}
                                   << Segments{{{0, 25}, {0, -25}}, {{-25, -25}, {25, 25}}};
        // x^2/(0.25x) approaches 4x, clipped where 4x = ±25, at x = ±6.25.
        QTest::newRow("oblique asymptote clipped") << 12 << QList<double>{1, 0, 0, 0.25, 0}
                                                   << Segments{{{0, 25}, {0, -25}}, {{-6.25, -25}, {6.25, 25}}};
        // -2x^2 + x = (x + 5)(-2x + 11) - 55, so the oblique asymptote is y = -2x + 11. It meets y
        // = 25 at x = -7 and y = -25 at x = 18.
        QTest::newRow("falling oblique asymptote") << 12 << QList<double>{-2, 1, 0, 1, 5}
                                                   << Segments{{{-5, 25}, {-5, -25}}, {{-7, 25}, {18, -25}}};
        QTest::newRow("form 3, d = 0") << 12 << QList<double>{1, 0, 0, 0, 2} << Segments{};
        QTest::newRow("form 3, a = 0") << 12 << QList<double>{0, 3, 1, 1, 1}
                                       << Segments{{{-25, 3}, {25, 3}}, {{-1, 25}, {-1, -25}}};
        // The double root -1 of x^2 + 2x + 1 is drawn twice.
        QTest::newRow("form 4, double root") << 13 << QList<double>{1, 0, 1, 2, 1}
                                             << Segments{{{-25, 0}, {25, 0}}, {{-1, 25}, {-1, -25}}, {{-1, 25}, {-1, -25}}};
        QTest::newRow("form 4, no root") << 13 << QList<double>{1, 0, 1, 0, 1} << Segments{{{-25, 0}, {25, 0}}};
        // With c = 0 this is 3x/x, which gives y = 3 and x = 0.
        QTest::newRow("form 4, c = 0") << 13 << QList<double>{3, 0, 0, 1, 0}
                                       << Segments{{{-25, 3}, {25, 3}}, {{0, 25}, {0, -25}}};
    }
    void asymptotes()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(Segments, lines);
        DisplayList list;
        // Level 1 and width 2.
        const auto fault = FamilyOf(shape)->draw(list, PlotWindow::OfUnits(50), ParamsOf(shape, values), 1, 2);
        QVERIFY(!fault);
        const Segments drawn = Asymptotes(list);
        QCOMPARE(drawn.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(Near(drawn[i][0], lines[i][0]) && Near(drawn[i][1], lines[i][1]), qPrintable(QString::number(i)));
        }
        // The asymptotes come first, in the line's width.
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(list.items[size_t(i)].width, 2.0);
    }

    void pointsOnTheCurve_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        // level and units set the sample count, units × 100 × level.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("units");
        QTest::newRow("x/(x-2)") << 10 << QList<double>{1, 0, 1, -2} << 1 << 50;
        QTest::newRow("straight line, c = 0") << 10 << QList<double>{1, 2, 0, 3} << 1 << 50;
        QTest::newRow("form 2") << 11 << QList<double>{1, 0, -4, 2, -3, 1} << 3 << 20;
        QTest::newRow("form 2, d = e = 0") << 11 << QList<double>{1, 0, 0, 0, 0, 2} << 1 << 10;
        QTest::newRow("(x^2+1)/x") << 12 << QList<double>{1, 0, 1, 1, 0} << 2 << 50;
        QTest::newRow("form 3, d = 0") << 12 << QList<double>{1, 0, 0, 0, 2} << 1 << 10;
        QTest::newRow("form 4") << 13 << QList<double>{3, 1, 1, 2, 1} << 1 << 10;
        QTest::newRow("form 4, 250 units") << 13 << QList<double>{1, 0, 0.01, 0, -1} << 1 << 250;
    }
    void pointsOnTheCurve()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(int, level);
        QFETCH(int, units);
        const PlotWindow w = PlotWindow::OfUnits(units);
        DisplayList list;
        QVERIFY(!FamilyOf(shape)->draw(list, w, ParamsOf(shape, values), level, 1));
        const Coefficients k = CoefficientsOf(shape, values);
        int vertices = 0;
        for (const QList<QPointF>& stroke : CurveStrokes(list)) {
            for (const QPointF& p : stroke) {
                QVERIFY(w.contains(p.x(), p.y()));
                // The tolerance is relative, so large values near a pole pass.
                QVERIFY2(std::abs(p.y() - k.at(p.x())) < 1e-9 * std::max(1.0, std::abs(p.y())),
                         qPrintable(QStringLiteral("%1 %2").arg(p.x()).arg(p.y())));
                ++vertices;
            }
            // Joined samples are one step apart and less than one unit apart in height.
            for (qsizetype i = 1; i < stroke.size(); ++i) {
                // Neighbours in a joined stroke are exactly one SweepStep(level) apart, so any gap
                // in the sweep must start a new stroke.
                QVERIFY(std::abs(stroke[i].x() - stroke[i - 1].x() - SweepStep(level)) < 1e-9);
                // A rise of a unit or more between neighbours must not appear inside a stroke.
                QVERIFY(std::abs(stroke[i].y() - stroke[i - 1].y()) < 1);
            }
        }
        // Most samples of these curves lie in the window.
        const int samples = int(units * 100 * level);
        QVERIFY2(vertices > samples / 2, qPrintable(QString::number(vertices)));
        QVERIFY(vertices <= samples + 1);
    }

    // Each row puts one or two poles inside the window. The small ones fall between the samples at
    // 2.00 and 2.01, one step of 0.01 apart.
    void noStrokeAcrossThePole_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<double>>("poles");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("level");
        QTest::newRow("x/(x-2)") << 10 << QList<double>{1, 0, 1, -2} << QList<double>{2} << 50 << 1;
        QTest::newRow("x/(x-2), 1000 units") << 10 << QList<double>{1, 0, 1, -2} << QList<double>{2} << 1000 << 1;
        QTest::newRow("1/(x-2)^2") << 11 << QList<double>{0, 0, 1, 1, -4, 4} << QList<double>{2} << 50 << 1;
        QTest::newRow("1/(x-2)^2, 1000 units") << 11 << QList<double>{0, 0, 1, 1, -4, 4} << QList<double>{2} << 1000
                                               << 1;
        // 0.0001/(x - 2.005) is only -0.02 at 2.00 and 0.02 at 2.01, so the rise check alone would
        // let a stroke cross this pole.
        QTest::newRow("small simple pole between samples")
            << 10 << QList<double>{0, 0.0001, 1, -2.005} << QList<double>{2.005} << 50 << 1;
        // 0.0001/(x - 2.005)^2 is 4 at both 2.00 and 2.01, so the values give no hint of the pole
        // between them.
        QTest::newRow("small double pole between samples")
            << 11 << QList<double>{0, 0, 0.0001, 1, -4.01, 4.020025} << QList<double>{2.005} << 50 << 1;
        // x^2 - 4.009x + 4.018018 = (x - 2.003)(x - 2.006), which puts two poles between the same
        // pair of samples.
        QTest::newRow("two poles between samples")
            << 11 << QList<double>{0, 0, 0.00001, 1, -4.009, 4.018018} << QList<double>{2.003, 2.006} << 50 << 1;
        QTest::newRow("1/(x^2-1), form 4") << 13 << QList<double>{0, 1, 1, 0, -1} << QList<double>{-1, 1} << 50 << 10;
        QTest::newRow("x^2/(x+0,5), form 3") << 12 << QList<double>{1, 0, 0, 1, 0.5} << QList<double>{-0.5} << 50
                                             << 1;
    }
    void noStrokeAcrossThePole()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(QList<double>, poles);
        QFETCH(int, units);
        QFETCH(int, level);
        const PlotWindow w = PlotWindow::OfUnits(units);
        DisplayList list;
        QVERIFY(!FamilyOf(shape)->draw(list, w, ParamsOf(shape, values), level, 1));
        int left = 0, right = 0;
        for (const QList<QPointF>& stroke : CurveStrokes(list)) {
            for (qsizetype i = 0; i < stroke.size(); ++i) {
                const QPointF p = stroke[i];
                // No point may carry an infinity or NaN.
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
                QVERIFY(w.contains(p.x(), p.y()));
                for (const double pole : poles) {
                    QVERIFY(p.x() != pole); // no vertex at the pole
                    (p.x() < pole ? left : right) += 1;
                    if (i > 0) {
                        const double from = stroke[i - 1].x(), to = p.x();
                        // Two neighbours in a stroke that stand on either side of a pole would
                        // draw a line across it.
                        QVERIFY2(!(from < pole && pole < to),
                                 qPrintable(QStringLiteral("%1 to %2").arg(from).arg(to)));
                    }
                }
            }
        }
        // Both sides of the pole are drawn.
        QVERIFY(left > 0 && right > 0);
    }

    // A run is joined only while each step rises under one unit. At level 1's step of 0.01, slope
    // 50 rises 0.5 and is joined, while 150 rises 1.5 and stays dots. Level 10 steps 0.001, so its
    // slopes are ten times larger.
    void steepStretchesStayPoints_data()
    {
        QTest::addColumn<double>("slope");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("joined");
        QTest::newRow("0,5 a step") << 50.0 << 1 << true;
        QTest::newRow("1,5 a step") << 150.0 << 1 << false;
        QTest::newRow("1,5 a step at level 10") << 1500.0 << 10 << false;
        QTest::newRow("0,5 a step at level 10") << 500.0 << 10 << true;
    }
    void steepStretchesStayPoints()
    {
        QFETCH(double, slope);
        QFETCH(int, level);
        QFETCH(bool, joined);
        DisplayList list;
        // y = slope x, through form 1 with c = 0 and d = 1.
        QVERIFY(!FamilyOf(10)->draw(list, PlotWindow::OfUnits(50), ParamsOf(10, {slope, 0, 0, 1}), level, 1));
        const auto strokes = CurveStrokes(list);
        QVERIFY(!strokes.isEmpty());
        if (joined) {
            QCOMPARE(strokes.size(), 1);
            // With c = 0 no asymptote is drawn, and the joined curve is a single Outline at the
            // end of the list.
            QCOMPARE(list.items.back().kind, DisplayItem::Kind::Outline);
        } else {
            // Every item, not just the curve, must be a dot run.
            for (const DisplayItem& item : list.items)
                QCOMPARE(item.kind, DisplayItem::Kind::Point);
        }
    }

    void undefinedSampleIsAGap()
    {
        // x/(x+25): the first sample, x = -25, is undefined; the rest is drawn.
        DisplayList list;
        QVERIFY(!FamilyOf(10)->draw(list, PlotWindow::OfUnits(50), ParamsOf(10, {1, 0, 1, 25}), 1, 1));
        const auto strokes = CurveStrokes(list);
        QVERIFY(!strokes.isEmpty());
        // The last stroke ends at the window's right edge, so the sweep went on past the undefined
        // sample.
        QVERIFY(strokes.last().last().x() > 24.99);
    }

    // In these rows every sample is undefined or out of range, and each row gives the fault number
    // expected.
    void noSampleDefined_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("number");
        QTest::newRow("form 1, c = d = 0") << 10 << QList<double>{1, 0, 0, 0} << 11;
        QTest::newRow("form 1, all zero") << 10 << QList<double>{0, 0, 0, 0} << 6;
        QTest::newRow("form 2, zero denominator") << 11 << QList<double>{1, 0, 0, 0, 0, 0} << 11;
        QTest::newRow("form 3, d = e = 0") << 12 << QList<double>{2, 1, 0, 0, 0} << 11;
        QTest::newRow("form 4, beyond the double range") << 13 << QList<double>{1e308, 1e308, 1e-308, 0, 1e-308}
                                                         << 6;
    }
    void noSampleDefined()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(int, number);
        DisplayList list;
        const auto fault = FamilyOf(shape)->draw(list, PlotWindow::OfUnits(50), ParamsOf(shape, values), 1, 1);
        QVERIFY(fault);
        QCOMPARE(fault->number, number);
        // The fault carries a description, and no curve stroke is drawn.
        QVERIFY(!fault->description.isEmpty());
        QVERIFY(CurveStrokes(list).isEmpty());
    }

    void outsideTheWindowDrawsOnlyAsymptotes()
    {
        // y = 100 + 1/(x^2 + 1) and its asymptote y = 100 lie above the window.
        DisplayList list;
        QVERIFY(!FamilyOf(11)->draw(list, PlotWindow::OfUnits(50), ParamsOf(11, {100, 0, 101, 1, 0, 1}), 1, 1));
        // The asymptote lies outside the window too, so the list stays empty.
        QVERIFY(list.items.empty());
    }

    // SolveQuadratic takes floats. Root1 takes +sqrt(delta) and Root2 -sqrt(delta), each over 2a,
    // and both stay 0 when HasRealRoots is false.
    void solver_data()
    {
        QTest::addColumn<float>("a");
        QTest::addColumn<float>("b");
        QTest::addColumn<float>("c");
        QTest::addColumn<bool>("real");
        QTest::addColumn<double>("root1");
        QTest::addColumn<double>("root2");
        QTest::newRow("x^2 - 1") << 1.0f << 0.0f << -1.0f << true << 1.0 << -1.0;
        // With a = -1, delta = 4, so Root1 = (0 + 2) / (-2) = -1.
        QTest::newRow("-x^2 + 1: +sqrt first") << -1.0f << 0.0f << 1.0f << true << -1.0 << 1.0;
        // delta = 9 - 8 = 1, so Root1 = (3 + 1) / 4 = 1 and Root2 = (3 - 1) / 4 = 0.5.
        QTest::newRow("2x^2 - 3x + 1") << 2.0f << -3.0f << 1.0f << true << 1.0 << 0.5;
        QTest::newRow("double root") << 1.0f << 2.0f << 1.0f << true << -1.0 << -1.0;
        QTest::newRow("no real root") << 1.0f << 0.0f << 1.0f << false << 0.0 << 0.0;
        // A zero a is reported as having no real roots.
        QTest::newRow("zero leading coefficient") << 0.0f << 1.0f << 1.0f << false << 0.0 << 0.0;
        QTest::newRow("all zero") << 0.0f << 0.0f << 0.0f << false << 0.0 << 0.0;
        // b^2 = 1e60 lies beyond the float range, and this is reported as having no real roots.
        QTest::newRow("delta beyond single") << 1.0f << 1e30f << 0.0f << false << 0.0 << 0.0;
        // 4ac rounds to 4 in single precision, so delta is 0, not just below.
        QTest::newRow("delta in single precision") << 3.0f << 2.0f << 1.0f / 3 << true << -1.0 / 3 << -1.0 / 3;
    }
    void solver()
    {
        QFETCH(float, a);
        QFETCH(float, b);
        QFETCH(float, c);
        QFETCH(bool, real);
        QFETCH(double, root1);
        QFETCH(double, root2);
        const QuadraticRoots roots = SolveQuadratic(a, b, c);
        QCOMPARE(roots.HasRealRoots, real);
        QCOMPARE(roots.Root1, root1);
        QCOMPARE(roots.Root2, root2);
    }

    // Walks through form 1's entry as the window does. Each press reads a value from port.display,
    // adds it to the tape and prompts for the next parameter.
    void enteredThroughTheGraphKey()
    {
        DrawingPort port;
        CurveEntry entry(port);
        port.tape << FamilyOf(10)->tapeTemplate;
        port.display = "a =2";
        entry.press(10);
        QCOMPARE(port.display, QStringLiteral("b =?"));
        port.display = "b =x";
        // "x" is not a number: the step does not advance, one message is shown and the display
        // keeps the entry.
        entry.press(10); // refused: the same step again
        QCOMPARE(port.messages,
                 QStringList{QStringLiteral("Entrez la valeur du paramètre à l'endroit de ?.\rFaites attention "
                                            "à la virgule.")});
        QCOMPARE(port.display, QStringLiteral("b =x"));
        port.display = "b =-1";
        entry.press(10);
        port.display = "c =1";
        entry.press(10);
        QCOMPARE(port.display, QStringLiteral("d =?"));
        // After c the prompt shown is the last one.
        QVERIFY(entry.LastPromptShown);
        // Tape lines put a blank on each side of "=".
        QCOMPARE(port.tape, (QStringList{"y=(ax+b)/(cx+d)", "a = 2", "b = -1", "c = 1"}));
        port.display = "d =0,5";
        // The last value draws the curve. No new message appears, the tape restarts with that
        // line, the display and drawn title show the tidied equation, the key is disabled and
        // SavedStep is 4.
        entry.press(10);
        QCOMPARE(port.messages.size(), 1);
        QCOMPARE(port.tape, QStringList{"d = 0,5"});
        QCOMPARE(port.display, QStringLiteral("y=(2x-1)/(x+0,5)"));
        QCOMPARE(port.drawnTitle, QStringLiteral("y=(2x-1)/(x+0,5)"));
        QVERIFY(!port.keyEnabled);
        QCOMPARE(entry.SavedStep, 4);
        QVERIFY(entry.LastDrawing);
        QCOMPARE(entry.LastDrawing->shape, 10);
        // y = 2 and x = -0,5, then the curve on both sides of the pole.
        const Segments lines = Asymptotes(port.drawing);
        QCOMPARE(lines.size(), 2);
        QVERIFY(Near(lines[0][0], QPointF(-25, 2)) && Near(lines[0][1], QPointF(25, 2)));
        QVERIFY(Near(lines[1][0], QPointF(-0.5, 25)) && Near(lines[1][1], QPointF(-0.5, -25)));
        const auto strokes = CurveStrokes(port.drawing);
        // The strokes reach both edges of the window.
        QVERIFY(strokes.first().first().x() < -24.9);
        QVERIFY(strokes.last().last().x() > 24.9);
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestRationalCurves)
#include "tst_rational_curves.moc"
