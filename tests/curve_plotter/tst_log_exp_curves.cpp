// The logarithmic and the exponential curve: entries, checks, equation
// texts, points on the formula, gaps and poles, faults.
#include "core/message_style.h"
#include "curve_plotter/logic/curve_entry.h"
#include "curve_plotter/logic/log_exp_curves.h"
#include "support/curve_entry_port.h"
#include "support/logic_harness.h"

#include <cmath>

namespace {

CurveParams LogExpParamsOf(int shape, const QList<double>& values)
{
    // Values are paired with the family's names in the order it asks for them, so for shape 20 the
    // list reads a b c d m n p.
    CurveParams p;
    const CurveFamily* family = FamilyOf(shape);
    for (int i = 0; i < values.size(); ++i)
        p.set(family->parameters[i], values[i]);
    return p;
}

// The curve's value computed straight from its formula.
double Formula(int shape, const QList<double>& v, double x)
{
    // With v as a b c d m n p, u = (ax+b)^m and inner = (cx+d)^n; shape 20 gives u·(Ln inner)^p,
    // otherwise u·Exp(inner). For {0,1,1,0,1,1,1} at x = 2 this is 1·Ln 2 ≈ 0.693.
    const double u = std::pow(v[0] * x + v[1], v[4]);
    const double inner = std::pow(v[2] * x + v[3], v[5]);
    if (shape == 20)
        return u * std::pow(std::log(inner), v[6]);
    return u * std::exp(inner);
}

DisplayList LogExpDrawn(int shape, const QList<double>& values, int units, std::optional<PlotFault>* fault = nullptr)
{
    DisplayList list;
    // The window spans the given number of units; any fault is returned only when a pointer to
    // receive it is given.
    const std::optional<PlotFault> f =
        FamilyOf(shape)->draw(list, PlotWindow::OfUnits(units), LogExpParamsOf(shape, values), 1, 1);
    if (fault)
        *fault = f;
    return list;
}

// The vertices of every stroke and dot of a list.
QList<QPointF> Vertices(const DisplayList& list)
{
    QList<QPointF> all;
    // Strokes and dots are both flattened, so counts and formula checks cover every drawn item.
    for (const DisplayItem& item : list.items)
        all << item.points;
    return all;
}

// Whether some stroke has vertices on both sides of x = at (dots join
// nothing, whatever run they are in).
bool StrokeAcross(const DisplayList& list, double at)
{
    for (const DisplayItem& item : list.items) {
        if (item.kind == DisplayItem::Kind::Point)
            continue;
        bool left = false, right = false;
        for (const QPointF& p : item.points) {
            // The comparisons are strict, so a vertex exactly at the given x counts as neither
            // left nor right.
            left = left || p.x() < at;
            right = right || p.x() > at;
        }
        if (left && right)
            return true;
    }
    return false;
}

using StringPort = RecordingCurvePort;

} // namespace

class TestLogExpCurves : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshLogic(); }

    void families()
    {
        // Only shapes 20 and 21 are logarithmic or exponential families; their neighbours 19 and
        // 22 give no family.
        QVERIFY(LogExpFamilyOf(20));
        QVERIFY(LogExpFamilyOf(21));
        QVERIFY(!LogExpFamilyOf(19));
        QVERIFY(!LogExpFamilyOf(22));
        // This compares pointers: FamilyOf hands out the same family object as LogExpFamilyOf.
        QCOMPARE(FamilyOf(20), LogExpFamilyOf(20));
        QCOMPARE(FamilyOf(20)->parameters, QStringList({"a", "b", "c", "d", "m", "n", "p"}));
        QCOMPARE(FamilyOf(21)->parameters, QStringList({"a", "b", "c", "d", "m", "n"}));
        QCOMPARE(FamilyOf(20)->tapeTemplate, QStringLiteral("y=(ax+b)^m (Ln((cx+d)^n))^p"));
        QCOMPARE(FamilyOf(21)->tapeTemplate, QStringLiteral("y=(ax+b)^m Exp((cx+d)^n)"));
    }

    void equations_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values"); // a b c d m n (p)
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        // The raw text keeps every coefficient and power as typed, including "+-1", "^1" and "1x".
        // TidyEquation turns "+-" into "-", drops "^1" and a coefficient of 1, and writes 0,5 with
        // a decimal comma. "^10", "^0", "0x" and "+0" stay.
        QTest::newRow("logarithmic") << 20 << QList<double>{2, -1, 1, 3, 1, 2, 1} << "y=(2x+-1)^1(Ln((1x+3)^2))^1"
                                     << "y=(2x-1)(Ln((x+3)^2))";
        QTest::newRow("exponential") << 21 << QList<double>{0, 1, 0.5, 0, 1, 1} << "y=(0x+1)^1Exp((0,5x+0)^1)"
                                     << "y=(0x+1)Exp((0,5x+0))";
        QTest::newRow("powers as typed") << 20 << QList<double>{-1, 0, 1, 0, -2, 10, 0}
                                         << "y=(-1x+0)^-2(Ln((1x+0)^10))^0" << "y=(-x+0)^-2(Ln((x+0)^10))^0";
    }
    void equations()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(QString, raw);
        QFETCH(QString, title);
        const CurveParams p = LogExpParamsOf(shape, values);
        QCOMPARE(FamilyOf(shape)->equation(p), raw);
        QCOMPARE(TidyEquation(raw), title);
    }

    void checks_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("refused");
        // The step indexes the family's parameters, so for shape 20 steps 4, 5 and 6 are m, n and
        // p. Only non-integer powers are refused; 0 and negative integers pass.
        QTest::newRow("log m 2,5") << 20 << 4 << 2.5 << true;
        QTest::newRow("log n -0,5") << 20 << 5 << -0.5 << true;
        QTest::newRow("log p 1,25") << 20 << 6 << 1.25 << true;
        QTest::newRow("log p -3") << 20 << 6 << -3.0 << false;
        QTest::newRow("log m 0") << 20 << 4 << 0.0 << false;
        QTest::newRow("log a 0,5") << 20 << 0 << 0.5 << false;
        QTest::newRow("log d -0,1") << 20 << 3 << -0.1 << false;
        QTest::newRow("exp m 3,5") << 21 << 4 << 3.5 << true;
        QTest::newRow("exp n 0,001") << 21 << 5 << 0.001 << true;
        // 40000 passes the check even though drawing with it gives fault 6 (see faults).
        QTest::newRow("exp n 40000") << 21 << 5 << 40000.0 << false;
        QTest::newRow("exp c 0,5") << 21 << 2 << 0.5 << false;
    }
    void checks()
    {
        QFETCH(int, shape);
        QFETCH(int, step);
        QFETCH(double, value);
        QFETCH(bool, refused);
        const CurveFamily* family = FamilyOf(shape);
        CurveParams p;
        p.set(family->parameters[step], value);
        // The check sees a parameter set holding only the value of the step being checked.
        const std::optional<CurveCheck> check = family->check(step, p);
        QCOMPARE(bool(check), refused);
        if (check) {
            QCOMPARE(check->message, QStringLiteral("La puissance doit être un nombre entier."));
            QCOMPARE(check->style, int(MsgBoxStyle::OKOnly));
        }
    }

    void pointsOnFormula_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("minimum"); // vertices at least
        // The minimum counts follow from the visible part of each curve. For Exp x, e^x ≤ 25 up to
        // x ≈ 3.22, so about 28.2 of the 50 units are drawn, roughly 2820 samples at 0.01, above
        // the 2800 required.
        QTest::newRow("Ln x") << 20 << QList<double>{0, 1, 1, 0, 1, 1, 1} << 50 << 2400;
        QTest::newRow("x Ln x") << 20 << QList<double>{1, 0, 1, 0, 1, 1, 1} << 50 << 1000;
        QTest::newRow("Ln(x^2)") << 20 << QList<double>{0, 1, 1, 0, 1, 2, 1} << 50 << 4900;
        QTest::newRow("1/Ln(x)") << 20 << QList<double>{0, 1, 1, 0, 1, 1, -1} << 1000 << 1000;
        QTest::newRow("(2x-1)^-3 Ln((x+3)^2)^2") << 20 << QList<double>{2, -1, 1, 3, -3, 2, 2} << 50 << 1000;
        QTest::newRow("Exp x") << 21 << QList<double>{0, 1, 1, 0, 1, 1} << 50 << 2800;
        QTest::newRow("x^2 Exp(x^2)") << 21 << QList<double>{1, 0, 1, 0, 2, 2} << 50 << 300;
        QTest::newRow("Exp(1/x)") << 21 << QList<double>{0, 1, 1, 0, 1, -1} << 50 << 2400;
        QTest::newRow("Exp at 1000 units, c = 2") << 21 << QList<double>{0, 1, 2, 0, 1, 1} << 1000 << 50000;
    }
    void pointsOnFormula()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(int, units);
        QFETCH(int, minimum);
        std::optional<PlotFault> fault;
        const DisplayList list = LogExpDrawn(shape, values, units, &fault);
        QVERIFY(!fault);
        const PlotWindow w = PlotWindow::OfUnits(units);
        const QList<QPointF> vertices = Vertices(list);
        // On failure the message shows the actual vertex count.
        QVERIFY2(vertices.size() >= minimum, qPrintable(QString::number(vertices.size())));
        for (const DisplayItem& item : list.items)
            QCOMPARE(item.colour, kCurveColour);
        for (const QPointF& v : vertices) {
            QVERIFY(w.contains(v.x(), v.y()));
            const double expected = Formula(shape, values, v.x());
            // The tolerance scales with max(1, |expected|), so large values near poles are
            // compared relatively.
            QVERIFY2(std::abs(v.y() - expected) <= 1e-9 * std::max(1.0, std::abs(expected)),
                     qPrintable(QStringLiteral("x %1 y %2 expected %3").arg(v.x()).arg(v.y()).arg(expected)));
        }
    }

    void lnIsOneLineRightOfZero()
    {
        // Ln x is a single outline, entirely right of 0, that reaches the right edge.
        const DisplayList list = LogExpDrawn(20, {0, 1, 1, 0, 1, 1, 1}, 50);
        QCOMPARE(list.items.size(), size_t(1));
        QCOMPARE(list.items[0].kind, DisplayItem::Kind::Outline);
        for (const QPointF& v : list.items[0].points)
            QVERIFY(v.x() > 0);
        QVERIFY(list.items[0].points.last().x() > 24.9);
    }

    void xLnXStartsWithoutTheKeptValue()
    {
        // Left of 0 the logarithm is undefined: nothing drawn there and no
        // segment from a point on the x axis left of the first defined x.
        const DisplayList list = LogExpDrawn(20, {1, 0, 1, 0, 1, 1, 1}, 50);
        for (const QPointF& v : Vertices(list))
            QVERIFY(v.x() > 0);
    }

    void poles_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("pole");
        QTest::addColumn<int>("pieces"); // strokes at least
        // Between two samples 0,005 from the pole, both inside the window.
        QTest::newRow("1/(x-2,005)") << 21 << QList<double>{1, -2.005, 0, 0, -1, 1} << 1000 << 2.005 << 2;
        // The pole of each row is where a negative power's base is zero, where Ln gives 0 under a
        // negative p, or where Ln's argument is zero. For 1/Ln(x+0,005), that is x + 0,005 = 1, so
        // x = 0,995.
        QTest::newRow("1/(x-2)^2") << 21 << QList<double>{1, -2, 0, 0, -2, 1} << 1000 << 2.0 << 2;
        QTest::newRow("x/(x-2) as Exp") << 21 << QList<double>{1, -2, 0, 0, -1, 1} << 50 << 2.0 << 2;
        QTest::newRow("1/Ln(x+0,005)") << 20 << QList<double>{0, 1, 1, 0.005, 1, 1, -1} << 1000 << 0.995 << 2;
        QTest::newRow("1/(x-2)") << 21 << QList<double>{1, -2, 0, 0, -1, 1} << 1000 << 2.0 << 2;
        QTest::newRow("1/Ln x") << 20 << QList<double>{0, 1, 1, 0, 1, 1, -1} << 1000 << 1.0 << 2;
        QTest::newRow("Ln(x^2)") << 20 << QList<double>{0, 1, 1, 0, 1, 2, 1} << 1000 << 0.0 << 2;
        QTest::newRow("Ln((x-3)^-2)") << 20 << QList<double>{0, 1, 1, -3, 1, -2, 1} << 1000 << 3.0 << 2;
        QTest::newRow("Exp(1/x)") << 21 << QList<double>{0, 1, 1, 0, 1, -1} << 1000 << 0.0 << 2;
    }
    void poles()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(int, units);
        QFETCH(double, pole);
        QFETCH(int, pieces);
        std::optional<PlotFault> fault;
        const DisplayList list = LogExpDrawn(shape, values, units, &fault);
        QVERIFY(!fault);
        // No stroke may straddle the pole, or the two sides would be joined by a spurious
        // near-vertical line.
        QVERIFY(!StrokeAcross(list, pole));
        QVERIFY(int(list.items.size()) >= pieces);
        // Both sides are drawn, close to the pole.
        bool left = false, right = false;
        for (const QPointF& v : Vertices(list)) {
            // Vertices must exist within 0.5 of the pole on each side.
            left = left || (v.x() < pole && v.x() > pole - 0.5);
            right = right || (v.x() > pole && v.x() < pole + 0.5);
        }
        QVERIFY(left && right);
    }

    void poleWithoutSingularityIsJoined()
    {
        // With p = 0 the logarithm's power is 1 wherever it is defined:
        // y = x + 3 in one line, across the zero of x where Ln(x^2) has no
        // pole to break it.
        const DisplayList list = LogExpDrawn(20, {1, 3, 1, 0, 1, 2, 0}, 1000);
        QCOMPARE(list.items.size(), size_t(1));
        QVERIFY(StrokeAcross(list, 0));
    }

    void underflowIsAValue()
    {
        // (1 000 000)^-200 underflows to 0: y = 0 across the whole window.
        const DisplayList list = LogExpDrawn(21, {0, 1000000, 1, 0, -200, 1}, 50);
        QCOMPARE(list.items.size(), size_t(1));
        QCOMPARE(list.items[0].kind, DisplayItem::Kind::Outline);
        QVERIFY(list.items[0].points.size() >= 5000);
        QCOMPARE(list.items[0].points.first().x(), -25.0);
        QVERIFY(list.items[0].points.last().x() > 24.98);
        for (const QPointF& v : list.items[0].points)
            QCOMPARE(v.y(), 0.0);
    }

    void nZero_data()
    {
        QTest::addColumn<double>("p");
        QTest::addColumn<bool>("xAxis");
        QTest::newRow("p > 0: the x axis") << 2.0 << true;
        QTest::newRow("p = 0: the line") << 0.0 << false;
    }
    void nZero()
    {
        QFETCH(double, p);
        QFETCH(bool, xAxis);
        // n = 0 makes the inner power 1 and Ln 1 = 0. With p = 2 this gives 0² = 0, the x axis;
        // with p = 0 it gives 0⁰ = 1, so y = 0.5x + 1.
        const DisplayList list = LogExpDrawn(20, {0.5, 1, 1, 0, 1, 0, p}, 50);
        QCOMPARE(list.items.size(), size_t(1));
        for (const QPointF& v : list.items[0].points)
            QCOMPARE(v.y(), xAxis ? 0.0 : 0.5 * v.x() + 1);
    }

    void edgeSamplesStartNoLine_data()
    {
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("joined");
        QTest::newRow("on the top edge") << 25.0 << false;
        QTest::newRow("on the bottom edge") << -25.0 << false;
        QTest::newRow("just inside") << 24.99 << true;
    }
    void edgeSamplesStartNoLine()
    {
        // y = b, a constant.
        QFETCH(double, b);
        QFETCH(bool, joined);
        // With a = c = d = 0 and m = n = 1 the curve is b·Exp(0) = b. On a window edge (±25) each
        // sample is a lone dot; at 24.99 the samples join into one outline.
        const DisplayList list = LogExpDrawn(21, {0, b, 0, 0, 1, 1}, 50);
        if (joined) {
            QCOMPARE(list.items.size(), size_t(1));
            QCOMPARE(list.items[0].kind, DisplayItem::Kind::Outline);
        } else {
            // Every sample a lone dot: one run of dots, no line.
            QCOMPARE(list.items.size(), size_t(1));
            QCOMPARE(list.items[0].kind, DisplayItem::Kind::Point);
            QVERIFY(list.dotCount() >= 5000);
        }
    }

    void faults_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("units");
        // number 0 means no fault; drawn says whether the list has any item.
        QTest::addColumn<int>("number"); // 0: no fault
        QTest::addColumn<bool>("drawn");
        // A base of 0 raised to a negative power at every x, or Ln 1 = 0 raised to a negative p,
        // gives fault 11 and nothing drawn.
        QTest::newRow("log a = b = 0, m < 0") << 20 << QList<double>{0, 0, 1, 0, -1, 1, 1} << 50 << 11 << false;
        QTest::newRow("exp a = b = 0, m < 0") << 21 << QList<double>{0, 0, 1, 0, -2, 1} << 50 << 11 << false;
        QTest::newRow("log n = 0, p < 0") << 20 << QList<double>{1, 0, 1, 0, 1, 0, -1} << 50 << 11 << false;
        // Exp(1000) overflows at every x, giving fault 6. With c = 2 in a 1000-unit window, only
        // the samples with 2x past about 709 overflow, so the rest is drawn without a fault.
        QTest::newRow("exp always too big") << 21 << QList<double>{0, 1, 0, 1000, 1, 1} << 50 << 6 << false;
        QTest::newRow("exp too big past 709") << 21 << QList<double>{0, 1, 2, 0, 1, 1} << 1000 << 0 << true;
        // Powers of 40000 or -32769 give fault 6 at drawing time, although the entry check accepts
        // 40000.
        QTest::newRow("power out of range") << 21 << QList<double>{0, 1, 1, 0, 40000, 1} << 50 << 6 << false;
        QTest::newRow("log p out of range") << 20 << QList<double>{0, 1, 1, 0, 1, 1, -32769} << 50 << 6 << false;
        // Three rows draw nothing yet report no fault: an Ln argument of -1 everywhere, and a
        // constant 100 outside the 50-unit window. In the third, y = 1/x is drawn without a fault
        // on both sides of its zero base.
        QTest::newRow("log argument never positive") << 20 << QList<double>{0, 1, 0, -1, 1, 1, 1} << 50 << 0
                                                     << false;
        QTest::newRow("never in the window") << 21 << QList<double>{0, 100, 0, 0, 1, 1} << 50 << 0 << false;
        QTest::newRow("one side of a zero base") << 21 << QList<double>{1, 0, 0, 0, -1, 1} << 50 << 0 << true;
    }
    void faults()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, values);
        QFETCH(int, units);
        QFETCH(int, number);
        QFETCH(bool, drawn);
        std::optional<PlotFault> fault;
        const DisplayList list = LogExpDrawn(shape, values, units, &fault);
        QCOMPARE(fault ? fault->number : 0, number);
        if (fault)
            QVERIFY(!fault->description.isEmpty());
        QCOMPARE(!list.items.empty(), drawn);
    }

    void powersRoundHalfToEven_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("drawnAs");
        // Halves go to the even neighbour: 2,5 → 2, 3,5 → 4, -2,5 → -2; 2,6 rounds normally to 3.
        QTest::newRow("2,5") << 2.5 << 2.0;
        QTest::newRow("3,5") << 3.5 << 4.0;
        QTest::newRow("-2,5") << -2.5 << -2.0;
        QTest::newRow("2,6") << 2.6 << 3.0;
    }
    void powersRoundHalfToEven()
    {
        QFETCH(double, typed);
        QFETCH(double, drawnAs);
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList typedList, roundList;
        QVERIFY(!DrawExpFunction(typedList, w, 1, 0.5, 0.1, 0, typed, 1, 1, 1, kCurveColour));
        QVERIFY(!DrawExpFunction(roundList, w, 1, 0.5, 0.1, 0, drawnAs, 1, 1, 1, kCurveColour));
        QVERIFY(!typedList.items.empty());
        // Identical vertex lists show that the typed power was drawn as its rounded value, for
        // both the exponential and the logarithmic curve.
        QCOMPARE(Vertices(typedList), Vertices(roundList));
        DisplayList logTyped, logRound;
        QVERIFY(!DrawLogFunction(logTyped, w, 1, 0.5, 1, 2, 1, 1, typed, 1, 1, kCurveColour));
        QVERIFY(!DrawLogFunction(logRound, w, 1, 0.5, 1, 2, 1, 1, drawnAs, 1, 1, kCurveColour));
        QCOMPARE(Vertices(logTyped), Vertices(logRound));
    }

    void precisionRefinesTheSweep()
    {
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList coarse, fine;
        // y = Exp(0.1x) stays between about 0.08 and 12.2 over -25..25, so it is one outline. The
        // argument after n scales the sample count from 5000 to 50000; the ±1 allows for an end
        // sample.
        QVERIFY(!DrawExpFunction(coarse, w, 0, 1, 0.1, 0, 1, 1, 1, 1, kCurveColour));
        QVERIFY(!DrawExpFunction(fine, w, 0, 1, 0.1, 0, 1, 1, 10, 1, kCurveColour));
        QCOMPARE(coarse.items.size(), size_t(1));
        QCOMPARE(fine.items.size(), size_t(1));
        QVERIFY(std::abs(coarse.items[0].points.size() - 5000) <= 1);
        QVERIFY(std::abs(fine.items[0].points.size() - 50000) <= 1);
    }

    void scriptedEntry()
    {
        StringPort port;
        CurveEntry entry(port);
        // Nine presses fill seven parameters: "n =2,5" and "p =0,5" are refused with a message and
        // then retyped as integers, so the single drawing uses n = 2 and p = 1.
        const QStringList typed = {"a =0", "b =1", "c =1", "d =0", "m =1", "n =2,5", "n =2", "p =0,5", "p =1"};
        for (const QString& t : typed) {
            port.display = t;
            entry.press(20);
        }
        QCOMPARE(port.messages.size(), 2);
        QCOMPARE(port.messages[0], QStringLiteral("La puissance doit être un nombre entier."));
        QCOMPARE(port.messages[1], QStringLiteral("La puissance doit être un nombre entier."));
        QCOMPARE(port.styles, QList<int>({MsgBoxStyle::OKOnly, MsgBoxStyle::OKOnly}));
        QCOMPARE(port.drawings, 1);
        QCOMPARE(port.drawnParams.value("n"), 2.0);
        QCOMPARE(port.drawnParams.value("p"), 1.0);
        // The tape is emptied before the last step; it holds the last line.
        QCOMPARE(port.tape, QStringList({"p = 1"}));
        // The display ends on the tidied title, the same text the drawing was given.
        QCOMPARE(port.display, QStringLiteral("y=(0x+1)(Ln((x+0)^2))"));
        QCOMPARE(port.drawnTitle, port.display);
        QVERIFY(!port.keyEnabled);
        // After a successful drawing the key is disabled, LastDrawing remembers shape 20, and the
        // entry returns to step 0.
        QVERIFY(entry.LastDrawing);
        QCOMPARE(entry.LastDrawing->shape, 20);
        QCOMPARE(entry.EntryStep, 0);
    }

    void scriptedEntryShowsTheFailure()
    {
        StringPort port;
        CurveEntry entry(port);
        // a = b = 0 with m = -1 makes the base zero under a negative power, so the single drawing
        // attempt fails with fault 11, shown in the message, and no LastDrawing is kept.
        for (const QString& t : {"a =0", "b =0", "c =1", "d =0", "m =-1", "n =1"}) {
            port.display = t;
            entry.press(21);
        }
        QCOMPARE(port.drawings, 1);
        QCOMPARE(port.messages.size(), 1);
        QVERIFY(port.messages[0].startsWith(QStringLiteral("Il est impossible de tracer le graphique")));
        QVERIFY(port.messages[0].contains(QStringLiteral("Erreur n°. 11")));
        QVERIFY(!entry.LastDrawing);
    }
};

CALVORIN_LOGIC_TEST_MAIN(TestLogExpCurves)
#include "tst_log_exp_curves.moc"
