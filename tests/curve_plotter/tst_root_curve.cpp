// The root-form curve y = ax^2 + bx + c + p (dx^2 + ex + f)^(m/n): entries,
// checks, equation texts, points on the formula and its gaps.
#include "core/message_style.h"
#include "core/vb.h"
#include "curve_plotter/logic/curve_entry.h"
#include "curve_plotter/logic/root_curve.h"
#include "support/curve_entry_port.h"
#include "support/logic_harness.h"

#include <cmath>

namespace {

// The strokes of a drawing: the vertices of each outline or dot, in order.
QList<QList<QPointF>> strokes(const DisplayList& list)
{
    QList<QList<QPointF>> out;
    for (const DisplayItem& item : list.items) {
        // A Point item holds lone dots, so each of its dots becomes a stroke of one vertex, while
        // any other item is a joined line and counts as one stroke; the counts of strokes and the
        // joins checked below rest on this split.
        if (item.kind == DisplayItem::Kind::Point) {
            for (const QPointF& dot : item.points)
                out << QList<QPointF>{dot};
        } else {
            out << item.points;
        }
    }
    return out;
}

// Computes the reference y independently of DrawRootCurve, for m and n that the caller has already
// rounded the way the drawer does, so rows with m = 2,5 are checked against the rounded power.
double formula(const RootCurve& k, double x)
{
    const double q = k.d * x * x + k.e * x + k.f;
    // r is the real power m/n: for m = 1, n = 3 it is 1/3, and for m = -1, n = 1 it is -1.
    const double r = k.m / k.n;
    double power;
    // std::pow of a negative base with a non-whole power gives NaN, so a negative Q under such a
    // power is taken as -(|Q|^r): for Q = -8 and r = 1/3 this gives -2, as on the cube-root row. x
    // where the drawing leaves gaps, such as negative Q under a sixth root, never reach this
    // comparison.
    if (q < 0 && std::floor(r) != r)
        power = -std::pow(-q, r); // an odd root
    else
        power = std::pow(q, r);
    return k.a * x * x + k.b * x + k.c + k.p * power;
}

using StringPort = RecordingCurvePort;

} // namespace

// Lets a RootCurve be stored in a QTest data column, as in points_data and failures_data.
Q_DECLARE_METATYPE(RootCurve)

class TestRootCurve : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each of its data rows, so no run depends on logic state
    // that an earlier one left behind.
    void init() { calvorin::test::freshLogic(); }

    void family()
    {
        // Shape 22 must resolve to the same family through the general lookup and the
        // root-specific one, while its neighbours 21 and 23 are not root families.
        const CurveFamily* family = FamilyOf(22);
        QVERIFY(family);
        QCOMPARE(family, RootFamilyOf(22));
        QVERIFY(!RootFamilyOf(21));
        QVERIFY(!RootFamilyOf(23));
        // The order matters: entry steps and the checks rows index this list, so step 7 is m and
        // step 8 is n.
        QCOMPARE(family->parameters, (QStringList{"a", "b", "c", "p", "d", "e", "f", "m", "n"}));
        QCOMPARE(family->tapeTemplate, QStringLiteral("y=ax^2+bx+c+p(dx^2+ex+f)^(m/n)"));
    }

    void equations_data()
    {
        // Values are given in the family's parameter order, a b c p d e f m n.
        QTest::addColumn<QList<double>>("values"); // a b c p d e f m n
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        // The raw text writes each value as it stands after "+", with a comma as the decimal sign;
        // TidyEquation then drops a coefficient 1, turns -1 into a bare minus and "+-" into "-",
        // and keeps "+0", "0x" and the power "(m/n)" as they are.
        QTest::newRow("half circle") << QList<double>{0, 0, 1, 2, -1, 0, 4, 1, 2}
                                     << "y=0x^2+0x+1+2(-1x^2+0x+4)^(1/2)" << "y=0x^2+0x+1+2(-x^2+0x+4)^(1/2)";
        QTest::newRow("signs and commas") << QList<double>{1, -2.5, 0, -1, 1, 1, -3, -1, 3}
                                          << "y=1x^2+-2,5x+0+-1(1x^2+1x+-3)^(-1/3)"
                                          << "y=x^2-2,5x+0-(x^2+x-3)^(-1/3)";
    }
    void equations()
    {
        QFETCH(QList<double>, values);
        QFETCH(QString, raw);
        QFETCH(QString, title);
        const CurveFamily* family = FamilyOf(22);
        CurveParams p;
        // Each value is set under the parameter name at the same index, so a row must not hold
        // more than the nine values the family has.
        for (int i = 0; i < values.size(); ++i)
            p.set(family->parameters[i], values[i]);
        QCOMPARE(family->equation(p), raw);
        QCOMPARE(TidyEquation(raw), title);
    }

    void checks_data()
    {
        // step is the index of the checked parameter: 0 is a, 3 is p, 7 is m and 8 is n.
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        // Only m and n are checked: a non-whole a or p passes, a negative or zero m passes, and a
        // negative n passes. A value just short of 1 is still refused for not being whole, and n =
        // 0,4 is refused for that reason rather than with the zero-root message, which is only
        // shown for an n of exactly 0.
        QTest::newRow("a not whole") << 0 << 2.5 << QString();
        QTest::newRow("p not whole") << 3 << -0.5 << QString();
        QTest::newRow("m whole") << 7 << -3.0 << QString();
        QTest::newRow("m zero") << 7 << 0.0 << QString();
        QTest::newRow("m not whole") << 7 << 2.5 << kWholePowerMessage;
        QTest::newRow("m just short of whole") << 7 << 0.9999999999 << kWholePowerMessage;
        QTest::newRow("n whole") << 8 << 3.0 << QString();
        QTest::newRow("n negative") << 8 << -6.0 << QString();
        QTest::newRow("n not whole") << 8 << 2.5 << kWholePowerMessage;
        QTest::newRow("n rounding to 0") << 8 << 0.4 << kWholePowerMessage;
        QTest::newRow("n zero") << 8 << 0.0 << kZeroRootMessage;
    }
    void checks()
    {
        QFETCH(int, step);
        QFETCH(double, value);
        QFETCH(QString, message);
        const CurveFamily* family = FamilyOf(22);
        CurveParams p;
        // m = 1 and n = 2 are valid, so whichever of the pair is not under test cannot cause a
        // refusal; the next line then overwrites the one under test.
        p.set("m", 1);
        p.set("n", 2);
        p.set(family->parameters[step], value);
        // An empty result means the value was accepted.
        const std::optional<CurveCheck> refused = family->check(step, p);
        QCOMPARE(bool(refused), !message.isEmpty());
        if (refused) {
            QCOMPARE(refused->message, message);
            QCOMPARE(refused->style, int(MsgBoxStyle::Exclamation));
        }
    }

    void points_data()
    {
        QTest::addColumn<RootCurve>("curve");
        // Every drawn vertex must have its x in [from, to]: for y = x^2 that is [-5, 5], where it
        // stays inside the window, and for x^(3/2) it is [0, 8,55], since 8,55^1,5 is about 25.
        QTest::addColumn<double>("from"); // the drawn x lie in [from, to]
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("minimum"); // at least this many vertices
        QTest::addColumn<int>("strokes"); // exactly this many strokes
        // a b c p d e f m n
        QTest::newRow("square root") << RootCurve{0, 0, 0, 1, 0, 1, 0, 1, 2} << 0.0 << 25.0 << 2490 << 1;
        QTest::newRow("whole square, Q negative too")
            << RootCurve{0, 0, 0, 1, 0, 1, 0, 2, 1} << -5.0 << 5.0 << 990 << 1;
        // m = -1 gives 1/x, broken at 0 into two strokes; n = -3 likewise gives 1/cube root of x
        // with two strokes, while a plain cube root of x has values for negative x too and stays
        // one stroke.
        QTest::newRow("1/x both sides") << RootCurve{0, 0, 0, 1, 0, 1, 0, -1, 1} << -25.0 << 25.0 << 4980 << 2;
        QTest::newRow("cube root, odd root of negatives")
            << RootCurve{0, 0, 0, 1, 0, 1, 0, 1, 3} << -25.0 << 25.0 << 4990 << 1;
        QTest::newRow("sixth root, negatives are gaps")
            << RootCurve{0, 0, 0, 1, 0, 1, 0, 1, 6} << 0.0 << 25.0 << 2490 << 1;
        QTest::newRow("1 over cube root") << RootCurve{0, 0, 0, 1, 0, 1, 0, 1, -3} << -25.0 << 25.0 << 4900 << 2;
        QTest::newRow("power 3/2 of a positive side only")
            << RootCurve{0, 0, 0, 1, 0, 1, 0, 3, 2} << 0.0 << 8.55 << 850 << 1;
        QTest::newRow("upper half of a circle of radius 5")
            << RootCurve{0, 0, 0, 1, -1, 0, 25, 1, 2} << -5.0 << 5.0 << 990 << 1;
        // Here Q = x^2 + 2x - 8 is negative between -4 and 2, so the root has no value there and
        // the curve splits into two strokes.
        QTest::newRow("parabola plus a root") << RootCurve{0.5, -1, -3, -2, 1, 2, -8, 1, 2} << -25.0 << 25.0 << 1000 << 2;
        QTest::newRow("Q = 0 everywhere under a positive power")
            << RootCurve{0, 1, 2, 5, 0, 0, 0, 1, 2} << -25.0 << 23.0 << 4700 << 1;
        QTest::newRow("halves round to even: 2,5 is 2")
            << RootCurve{0, 0, 0, 1, 0, 1, 0, 2.5, 1} << -5.0 << 5.0 << 990 << 1;
    }
    void points()
    {
        QFETCH(RootCurve, curve);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, minimum);
        QFETCH(int, strokes);
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        // DrawRootCurve returns no fault when the drawing succeeds; the two 1s are the precision
        // level and the line width, as precisionLevel shows with 10 and 2.
        QVERIFY(!DrawRootCurve(list, w, curve, 1, 1, kCurveColour));
        // The reference formula must use the powers the drawer actually used, so m and n are
        // rounded to whole numbers first.
        RootCurve rounded = curve;
        rounded.m = vb::CInt(curve.m);
        rounded.n = vb::CInt(curve.n);
        int vertices = 0;
        for (const DisplayItem& item : list.items) {
            QCOMPARE(item.colour, kCurveColour);
            for (const QPointF& v : item.points) {
                ++vertices;
                QVERIFY2(w.contains(v.x(), v.y()), qPrintable(QString::number(v.x())));
                QVERIFY2(v.x() >= from && v.x() <= to, qPrintable(QString::number(v.x())));
                const double expected = formula(rounded, v.x());
                // The tolerance is relative for large y and absolute, 1e-9, when |expected| is
                // below 1, so values near 0 are not held to a tolerance that shrinks to nothing.
                QVERIFY2(qAbs(v.y() - expected) <= 1e-9 * qMax(1.0, qAbs(expected)),
                         qPrintable(QString("%1 %2 %3").arg(v.x()).arg(v.y()).arg(expected)));
            }
        }
        QVERIFY2(vertices >= minimum, qPrintable(QString::number(vertices)));
        // The local int named strokes hides the helper, so the helper is reached through the
        // global namespace.
        QCOMPARE(int(::strokes(list).size()), strokes);
    }

    void noStrokeAcrossTheSignChange_data()
    {
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("n");
        QTest::addColumn<bool>("bothSides");
        // bothSides tells whether the power has values for negative Q: every negative whole power
        // and 1 over a cube root do, while a square root and 1 over a square root have none left
        // of the zero.
        QTest::newRow("1/Q") << -1.0 << 1.0 << true;
        QTest::newRow("1/Q^2") << -2.0 << 1.0 << true;
        QTest::newRow("1/Q^3") << -3.0 << 1.0 << true;
        QTest::newRow("1 over the cube root of Q") << 1.0 << -3.0 << true;
        QTest::newRow("square root of Q") << 1.0 << 2.0 << false;
        QTest::newRow("1 over the square root of Q") << 1.0 << -2.0 << false;
    }
    void noStrokeAcrossTheSignChange()
    {
        // Q = x - 0,005 changes sign between two samples; with p = 0,000001
        // the values on both sides of it stay inside the window.
        QFETCH(double, m);
        QFETCH(double, n);
        QFETCH(bool, bothSides);
        // The only zero of Q = x - 0,005.
        const double zero = 0.005;
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        QVERIFY(!DrawRootCurve(list, w, RootCurve{0, 0, 0, 1e-6, 0, 1, -zero, m, n}, 1, 1, kCurveColour));
        bool left = false, right = false;
        double nearestRight = 1e9;
        for (const QList<QPointF>& stroke : strokes(list)) {
            for (int i = 0; i < stroke.size(); ++i) {
                (stroke[i].x() < zero ? left : right) = true;
                if (stroke[i].x() > zero)
                    nearestRight = qMin(nearestRight, stroke[i].x());
                // Two neighbouring vertices of one stroke must lie on the same side, so no segment
                // is drawn across the sign change even where both end values fit in the window.
                if (i > 0)
                    QVERIFY2((stroke[i - 1].x() < zero) == (stroke[i].x() < zero),
                             qPrintable(QString::number(stroke[i].x())));
            }
        }
        QVERIFY(right);
        QCOMPARE(left, bothSides);
        // The right branch must begin within 0,011 of the zero, so the gap left at the sign change
        // stays narrow.
        QVERIFY(nearestRight < zero + 0.011); // drawn right from the sign change on
    }

    void noJoinFromAKeptValue()
    {
        // The upper half of the unit circle: the arc starts at its first own
        // point, never from a point of the x axis left of it.
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        QVERIFY(!DrawRootCurve(list, w, RootCurve{0, 0, 0, 1, -1, 0, 1, 1, 2}, 1, 1, kCurveColour));
        QCOMPARE(list.items.size(), size_t(1));
        const QList<QPointF>& arc = list.items[0].points;
        // The first and last x lie strictly inside (-1, 1), and the check below puts every vertex
        // on the unit circle within 1e-9, so no vertex off the circle, such as one on the x axis,
        // is joined to the arc.
        QVERIFY(arc.first().x() > -1);
        QVERIFY(arc.last().x() < 1);
        for (const QPointF& v : arc)
            QVERIFY(qAbs(v.x() * v.x() + v.y() * v.y() - 1) < 1e-9);
    }

    void noJoinFromAPointOutsideTheWindow()
    {
        // y = x^2 - 5 + 0 Q^2 with Q = 0: inside the window of 20 units only
        // for |x| <= 3,87, one stroke.
        const PlotWindow w = PlotWindow::OfUnits(20);
        DisplayList list;
        QVERIFY(!DrawRootCurve(list, w, RootCurve{1, 0, -5, 0, 0, 0, 0, 2, 1}, 1, 1, kCurveColour));
        QCOMPARE(list.items.size(), size_t(1));
        // y = x^2 - 5 reaches 10 at |x| = √15, about 3,87, so vertices beyond that would lie
        // outside the window.
        QVERIFY(list.items[0].points.first().x() > -std::sqrt(15.0));
        QVERIFY(list.items[0].points.last().x() < std::sqrt(15.0));
    }

    void failures_data()
    {
        QTest::addColumn<RootCurve>("curve");
        // fault is the number that DrawRootCurve reports, with 0 for no fault; drawn tells whether
        // anything was added to the list.
        QTest::addColumn<int>("fault"); // 0: none
        QTest::addColumn<bool>("drawn");
        // Q = 0 everywhere under a negative power: every sample fails.
        QTest::newRow("0 to the power -2") << RootCurve{0, 0, 0, 1, 0, 0, 0, -2, 1} << 11 << false;
        QTest::newRow("0 to the power -3") << RootCurve{0, 0, 0, 1, 0, 0, 0, -3, 1} << 11 << false;
        // 0 under an odd power that is no multiple of 3 is left out, no failure.
        QTest::newRow("0 to the power -1 is left out") << RootCurve{0, 0, 0, 1, 0, 0, 0, -1, 1} << 0 << false;
        // A negative Q under a square root: left out, no failure.
        QTest::newRow("Q < 0 under a square root") << RootCurve{0, 0, 0, 1, 0, 0, -1, 1, 2} << 0 << false;
        // A negative Q under a sixth root: no value anywhere.
        QTest::newRow("Q < 0 under a sixth root") << RootCurve{0, 0, 0, 1, 0, 0, -1, 1, 6} << 5 << false;
        // Q = 1e300 x^2 + 1e300 squared exceeds the double range at every x, so no sample has a
        // value.
        QTest::newRow("beyond the double range") << RootCurve{0, 0, 0, 1, 1e300, 0, 1e300, 2, 1} << 6 << false;
        // The row names give 40000 and -32769 as beyond 16 bits, which is reported as a fault
        // before anything is drawn.
        QTest::newRow("m beyond 16 bits") << RootCurve{0, 0, 0, 1, 0, 1, 0, 40000, 1} << 6 << false;
        QTest::newRow("n beyond 16 bits") << RootCurve{0, 0, 0, 1, 0, 1, 0, 1, -32769} << 6 << false;
        QTest::newRow("n of 0") << RootCurve{0, 0, 0, 1, 0, 1, 0, 1, 0} << 11 << false;
        // Samples beyond the double range are gaps when others have a value.
        QTest::newRow("overflow far out only") << RootCurve{0, 0, 0, 1e-308, 0, 1e308, 0, 1, 1} << 0 << true;
        // A value too small for a double is 0: y = 0 all along.
        QTest::newRow("underflow is 0") << RootCurve{0, 0, 0, 1, 1e-200, 0, 0, 2, 1} << 0 << true;
    }
    void failures()
    {
        QFETCH(RootCurve, curve);
        QFETCH(int, fault);
        QFETCH(bool, drawn);
        DisplayList list;
        const std::optional<PlotFault> result = DrawRootCurve(list, PlotWindow::OfUnits(50), curve, 1, 1, kCurveColour);
        // The description must match vb::ErrorDescription for the same number, so the number and
        // its text cannot drift apart.
        QCOMPARE(result ? result->number : 0, fault);
        if (result)
            QCOMPARE(result->description, vb::ErrorDescription(fault));
        QCOMPARE(!list.items.empty(), drawn);
    }

    void overflowGapsAndUnderflowValues()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList far;
        // Q = 1e308 x exceeds the double range once |x| is above about 1,797, since 1e308 · 1,8 =
        // 1,8e308; those samples are gaps, and inside that span y = 1e-308 · 1e308 x is x within
        // 1e-6.
        QVERIFY(!DrawRootCurve(far, w, RootCurve{0, 0, 0, 1e-308, 0, 1e308, 0, 1, 1}, 1, 1, kCurveColour));
        QCOMPARE(far.items.size(), size_t(1));
        for (const QPointF& v : far.items[0].points) {
            QVERIFY(qAbs(v.x()) < 1.8);
            QVERIFY(qAbs(v.y() - v.x()) < 1e-6);
        }
        DisplayList flat;
        // Q^2 = 1e-400 x^4 is below the smallest double, so it becomes 0 and y = 0 is drawn across
        // the window as one stroke of at least 5000 vertices.
        QVERIFY(!DrawRootCurve(flat, w, RootCurve{0, 0, 0, 1, 1e-200, 0, 0, 2, 1}, 1, 1, kCurveColour));
        QCOMPARE(flat.items.size(), size_t(1));
        QVERIFY(flat.items[0].points.size() >= 5000);
        for (const QPointF& v : flat.items[0].points)
            QCOMPARE(v.y(), 0.0);
    }

    void precisionLevel()
    {
        const PlotWindow w = PlotWindow::OfUnits(10);
        DisplayList list;
        // Precision level 10 and width 2: the width is carried onto the item, and neighbouring
        // samples are 0,001 apart.
        QVERIFY(!DrawRootCurve(list, w, RootCurve{0, 0, 0, 1, 0, 1, 0, 2, 1}, 10, 2, kCurveColour));
        QCOMPARE(list.items.size(), size_t(1));
        QCOMPARE(list.items[0].width, 2.0);
        const QList<QPointF>& v = list.items[0].points;
        // y = x^2 stays inside the window of 10 units for |x| up to √5, about 2,236, which gives
        // about 4472 samples at 0,001 apart, hence the bound of more than 4400.
        QVERIFY(v.size() > 4400);
        QVERIFY(qAbs(v[1].x() - v[0].x() - 0.001) < 1e-9);
    }

    void entryThroughTheGrapheKey()
    {
        StringPort port;
        CurveEntry entry(port);
        port.display = "a =?";
        const QStringList typed = {"a =0", "b =0", "c =1", "p =2", "d =-1", "e =0", "f =4", "m =1,5"};
        for (const QString& t : typed) {
            port.display = t;
            // Each press of key 22 reads the typed value from the display and moves on to the next
            // parameter's prompt.
            entry.press(22);
        }
        // m = 1,5 is refused and asked again.
        QCOMPARE(port.messages, QStringList{kWholePowerMessage});
        QCOMPARE(port.styles.last(), int(MsgBoxStyle::Exclamation));
        // A refused value leaves the display as typed and keeps the step at 7, which is m, so only
        // m has to be entered again.
        QCOMPARE(port.display, QStringLiteral("m =1,5"));
        QCOMPARE(entry.EntryStep, 7);
        port.display = "m =1";
        entry.press(22);
        QCOMPARE(port.display, QStringLiteral("n =?"));
        // Reaching n, the last parameter, sets this flag, and the next valid press draws.
        QVERIFY(entry.LastPromptShown);
        port.display = "n =0";
        entry.press(22);
        QCOMPARE(port.messages.last(), kZeroRootMessage);
        QCOMPARE(port.display, QStringLiteral("n =0"));
        // n = 0 is refused with the second message, and nothing is drawn.
        QCOMPARE(port.drawings, 0);
        QVERIFY(port.tape.isEmpty()); // the last press brought the graph forward
        port.display = "n =2";
        entry.press(22);
        QCOMPARE(port.messages.size(), 2);
        QCOMPARE(port.drawings, 1);
        // The tape gets one line per accepted value, written "name = value".
        QCOMPARE(port.tape, QStringList{"n = 2"});
        // After drawing, the display shows the tidied equation, which is also the title given to
        // the drawing.
        QCOMPARE(port.display, QStringLiteral("y=0x^2+0x+1+2(-x^2+0x+4)^(1/2)"));
        QCOMPARE(port.drawnTitle, port.display);
        QCOMPARE(port.drawnParams.value("p"), 2.0);
        QCOMPARE(port.drawnParams.value("f"), 4.0);
        // Once the curve is drawn the key is disabled and the last drawing records shape 22.
        QVERIFY(!port.keyEnabled);
        QVERIFY(entry.LastDrawing);
        QCOMPARE(entry.LastDrawing->shape, 22);
    }
};

// Builds the test entry point for this class through the logic test harness.
CALVORIN_LOGIC_TEST_MAIN(TestRootCurve)
#include "tst_root_curve.moc"
