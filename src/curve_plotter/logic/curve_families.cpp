/*
 * Implements the curve catalogue: parameter storage by name, menu captions, prompt and tape text,
 * and the drawing routines. FamilyOf builds each built-in family once as static data tying its
 * asked parameters, tape template, optional check, equation text and draw function together, and
 * hands other shapes to the other family lookups. The draw functions turn parameters into
 * display-list items: straight pieces are clipped with ClipToWindow, and sweeps add one dot per
 * in-window sample at the SweepStep spacing. Every draw returns a numbered PlotFault instead of
 * passing a non-finite coordinate on.
 */
#include "curve_plotter/logic/curve_families.h"
#include "curve_plotter/logic/log_exp_curves.h"
#include "curve_plotter/logic/rational_curves.h"
#include "curve_plotter/logic/root_curve.h"
#include "curve_plotter/logic/trig_curves.h"

#include "core/message_style.h"
#include "core/vb.h"

#include <cmath>

// The list's order fixes the slot of each name in CurveParams::values, so its 15 entries must stay
// aligned with that array's size.
const QStringList& CurveParams::Names()
{
    static const QStringList names = {
        QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
        QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("m"), QStringLiteral("n"),
        QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("x0"), QStringLiteral("y0")};
    return names;
}

// The description comes from the error number through vb::ErrorDescription, so a fault carries
// both its number and its text.
PlotFault PlotFault::Numbered(int number)
{
    return {number, vb::ErrorDescription(number)};
}

// A name outside Names reads as 0.0 rather than failing, the same value a slot never written
// holds.
double CurveParams::value(const QString& name) const
{
    const qsizetype i = Names().indexOf(name);
    return i < 0 ? 0.0 : values[size_t(i)];
}

// A name outside Names is ignored, so no slot changes.
void CurveParams::set(const QString& name, double x)
{
    const qsizetype i = Names().indexOf(name);
    if (i >= 0)
        values[size_t(i)] = x;
}

// The position in this list is the shape index used by FamilyOf, so inserting a caption shifts
// every later shape.
const QStringList& CurveMenuCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Droite: ax + by = c"),
        QStringLiteral("Parabole 1: y = a (x-x0)^2 + y0"),
        QStringLiteral("Parabole 2: x = a (y-y0)^2 + x0"),
        QStringLiteral("Cercle: (x - x0)^2 + (y - y0)^2 = r^2"),
        QStringLiteral("Ellipse: (x - x0)^2/a^2 + (y - y0)^2/b^2 = 1"),
        QStringLiteral("Hyperbole 1: (x - x0)^2/a^2 - (y - y0)^2/b^2 = 1"),
        QStringLiteral("Hyperbole 2: (y - y0)^2/b^2 - (x - x0)^2/a^2 = 1"),
        QStringLiteral("Fonction polynomiale 1: y=ax^2 + bx + c"),
        QStringLiteral("Fonction polynomiale 2: y=ax^3 + bx^2 + cx + d "),
        QStringLiteral("Fonction polynomiale 3: y=ax^4 + bx^3 + cx^2 + dx + e "),
        QStringLiteral("Fonction fractionnelle 1: y=(ax+b)/(cx+d)"),
        QStringLiteral("Fonction fractionnelle 2: y=(ax^2 + bx + c)/(dx^2 + ex + f)"),
        QStringLiteral("Fonction fractionnelle 3: y=(ax^2 + bx + c)/(dx + e)"),
        QStringLiteral("Fonction fractionnelle 4: y=(ax + b)/(cx^2 + dx + e)"),
        QStringLiteral("Fonction trigonométrique 1: y=(ax+b) Cos(cx+d) "),
        QStringLiteral("Fonction trigonométrique 2: y=(ax+b) Sin(cx+d)"),
        QStringLiteral("Fonction trigonométrique 3: y=(ax+b) Cos(cx+d) + (ex+f) Sin(gx+h)"),
        QStringLiteral("Fonction trigonométrique 4: y=(ax+b)^m Cos^n(cx+d) "),
        QStringLiteral("Fonction trigonométrique 5: y=(ax+b)^m Sin^n(cx+d)"),
        QStringLiteral("Fonction trigonométrique 6: y=(ax+b)^m Cos^n(cx+d) + (ex+f)^p Sin^q(gx+h)"),
        QStringLiteral("Fonction logarithmique: y=(ax+b)^m (Ln((cx+d)^n))^p"),
        QStringLiteral("Fonction exponentielle: y=(ax+b)^m Exp((cx+d)^n)"),
        QStringLiteral("Fonction: y=ax^2+bx+c + p(dx^2+ex+f)^(m/n)"),
        QStringLiteral("-"),
        QStringLiteral("Fonction : y=f(x)"),
    };
    return captions;
}

QString ParameterLabel(const QString& name)
{
    return name + QStringLiteral(" =");
}

QString ParameterPrompt(const QString& name)
{
    return ParameterLabel(name) + QStringLiteral("?");
}

QString ParameterTapeLine(const QString& name, double value)
{
    return name + QStringLiteral(" = ") + vb::NumberText(value);
}

// The four rows of pk and qk are the left, right, bottom and top edges. A zero pk means the
// segment runs parallel to that edge and lies wholly outside when qk is negative. A negative pk
// enters the window and raises t0, a positive one leaves it and lowers t1. Example: p = (-2, 0), q
// = (2, 0) in the window [-1, 1] on both axes gives t0 = -1/-4 = 0.25 and t1 = 3/4 = 0.75, so the
// clipped segment is (-1, 0) to (1, 0).
bool ClipToWindow(QPointF& p, QPointF& q, const PlotWindow& w)
{
    // Liang and Barsky: the part of p + t (q - p), t in [0, 1], inside.
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    double t0 = 0, t1 = 1;
    const double pk[4] = {-dx, dx, -dy, dy};
    const double qk[4] = {p.x() - w.xMin, w.xMax - p.x(), p.y() - w.yMin, w.yMax - p.y()};
    for (int i = 0; i < 4; ++i) {
        if (pk[i] == 0) {
            if (qk[i] < 0)
                return false;
            continue;
        }
        const double t = qk[i] / pk[i];
        if (pk[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // p is overwritten on the next line, so q must be computed from this copy of the old p.
    const QPointF from = p;
    p = QPointF(from.x() + t0 * dx, from.y() + t0 * dy);
    q = QPointF(from.x() + t1 * dx, from.y() + t1 * dy);
    return true;
}

// The segment spans the whole window before clipping: a vertical one from yMax to yMin, any other
// from xMin to xMax. For a = 2, b = 0, c = 6 the line is x = 3. The c == 0 and a == 0 branches
// give the same points as the general slope-intercept form with one term dropped.
std::optional<PlotFault> DrawStraightLine(DisplayList& list, const PlotWindow& w, double a, double b, double c,
                                          double lineWidth, DrawColour colour)
{
    QPointF from, to;
    if (b == 0) {
        if (a == 0)
            return PlotFault::Numbered(vb::ErrDivisionByZero);
        const double x = c / a;
        from = QPointF(x, w.yMax);
        to = QPointF(x, w.yMin);
    } else if (c == 0) {
        const double slope = -a / b;
        from = QPointF(w.xMin, slope * w.xMin);
        to = QPointF(w.xMax, slope * w.xMax);
    } else if (a == 0) {
        from = QPointF(w.xMin, c / b);
        to = QPointF(w.xMax, c / b);
    } else {
        const double slope = -a / b;
        from = QPointF(w.xMin, slope * w.xMin + c / b);
        to = QPointF(w.xMax, slope * w.xMax + c / b);
    }
    // Huge coefficients can make c / a or the slope overflow, so every end is checked before
    // ClipToWindow or the list ever sees it.
    for (const double v : {from.x(), from.y(), to.x(), to.y()})
        if (!std::isfinite(v))
            return PlotFault::Numbered(vb::ErrOverflow);
    if (ClipToWindow(from, to, w))
        list.segment(from, to, lineWidth, colour);
    return std::nullopt;
}

// A level of 0 or below counts as 1; level 4 gives a step of 0.0025.
double SweepStep(int precisionLevel)
{
    return 0.01 / std::max(precisionLevel, 1);
}

namespace {

// Room for the dots of a sweep from start to end, perSample at each sample,
// made at once: a run of a million dots is not copied as it grows.
QList<QPointF> RoomForSweep(double start, double end, double step, int perSample)
{
    QList<QPointF> dots;
    // A window from -10 to 10 with step 0.01 reserves 2000 + 2 = 2002 dots per sample. An end
    // below the start still reserves 2 per sample.
    dots.reserve(qsizetype(std::max((end - start) / step, 0.0) + 2) * perSample);
    return dots;
}

} // namespace

// vertexAlong is the vertex coordinate on the swept axis and vertexAcross the one on the computed
// axis. Example, not across, a = 1, x0 = 2, y0 = -1 at t = 4: u = 1 * 2 * 2 - 1 = 3, giving the
// dot (4, 3). With a = 0 every sample lies on the line through the vertex.
std::optional<PlotFault> DrawParabola(DisplayList& list, const PlotWindow& w, double a, double vertexAlong,
                                      double vertexAcross, bool across, int precisionLevel, double lineWidth,
                                      DrawColour colour)
{
    const double step = SweepStep(precisionLevel);
    const double start = across ? w.yMin : w.xMin;
    const double end = across ? w.yMax : w.xMax;
    QList<QPointF> dots = RoomForSweep(start, end, step, 1);
    bool anyNumber = false;
    // The step is added repeatedly, so rounding builds up along the sweep.
    for (double t = start; t <= end; t += step) {
        const double u = a * (t - vertexAlong) * (t - vertexAlong) + vertexAcross;
        if (!std::isfinite(u))
            continue;
        // A finite sample outside the window still counts, so only a sweep with no finite value at
        // all becomes an overflow.
        anyNumber = true;
        const QPointF p = across ? QPointF(u, t) : QPointF(t, u);
        if (w.contains(p.x(), p.y()))
            dots << p;
    }
    // The dots go into the list before the fault test; on overflow the run is empty.
    list.points(dots, lineWidth, colour);
    if (!anyNumber)
        return PlotFault::Numbered(vb::ErrOverflow);
    return std::nullopt;
}

// Only x inside the window is swept, so just y needs the window test on each dot.
std::optional<PlotFault> DrawPolynomial(DisplayList& list, const PlotWindow& w, double q4, double q3, double q2,
                                        double q1, double q0, int precisionLevel, double lineWidth, DrawColour colour)
{
    const double step = SweepStep(precisionLevel);
    const double end = w.xMax;
    QList<QPointF> dots = RoomForSweep(w.xMin, end, step, 1);
    bool anyNumber = false;
    for (double x = w.xMin; x <= end; x += step) {
        const double y = q4 * std::pow(x, 4) + q3 * std::pow(x, 3) + q2 * std::pow(x, 2) + q1 * x + q0;
        if (!std::isfinite(y))
            continue;
        anyNumber = true;
        if (y >= w.yMin && y <= w.yMax)
            dots << QPointF(x, y);
    }
    list.points(dots, lineWidth, colour);
    if (!anyNumber)
        return PlotFault::Numbered(vb::ErrOverflow);
    return std::nullopt;
}

// The asymptotes are drawn in kAsymptoteColour, not in colour. With a = 2 and b = 1 they are y =
// y0 + 0.5 (x - x0) and y = y0 - 0.5 (x - x0). An asymptote with a non-finite end returns the
// fault at once, after any asymptote already added.
std::optional<PlotFault> DrawHyperbola(DisplayList& list, const PlotWindow& w, double x0, double y0, double a,
                                       double b, bool upright, int precisionLevel, double lineWidth,
                                       DrawColour colour)
{
    if (a == 0 || b == 0)
        return PlotFault::Numbered(vb::ErrDivisionByZero);
    const double slope = b / a;
    for (const double k : {slope, -slope}) {
        QPointF from(w.xMin, y0 + k * (w.xMin - x0));
        QPointF to(w.xMax, y0 + k * (w.xMax - x0));
        if (!std::isfinite(from.y()) || !std::isfinite(to.y()))
            return PlotFault::Numbered(vb::ErrOverflow);
        if (ClipToWindow(from, to, w))
            list.segment(from, to, lineWidth, kAsymptoteColour);
    }
    const double step = SweepStep(precisionLevel);
    const double start = upright ? w.xMin : w.yMin;
    const double end = upright ? w.xMax : w.yMax;
    QList<QPointF> dots = RoomForSweep(start, end, step, 2);
    bool anyNumber = false;
    for (double t = start; t <= end; t += step) {
        // r = sqrt(a^2 + ((a/b)(y - y0))^2), or with b and a swapped upright.
        const double half = upright ? b : a;
        const double ratio = upright ? b / a : a / b;
        const double along = ratio * (t - (upright ? x0 : y0));
        // r is never below |half|, so the two branches stay at least that far from the centre line
        // and never meet.
        const double r = std::sqrt(half * half + along * along);
        const double centre = upright ? y0 : x0;
        if (!std::isfinite(r) || !std::isfinite(centre + r) || !std::isfinite(centre - r))
            continue;
        anyNumber = true;
        // Each sample gives one dot on each branch, which is why the room reserved is two per
        // sample.
        for (const double u : {centre + r, centre - r}) {
            const QPointF p = upright ? QPointF(t, u) : QPointF(u, t);
            if (w.contains(p.x(), p.y()))
                dots << p;
        }
    }
    list.points(dots, lineWidth, colour);
    if (!anyNumber)
        return PlotFault::Numbered(vb::ErrOverflow);
    return std::nullopt;
}

// 720 sides put a vertex every half degree of the full turn 2π held in kTurn.
QList<QPointF> EllipseOutline(double x0, double y0, double semiX, double semiY)
{
    constexpr int kSides = 720;
    constexpr double kTurn = 6.283185307179586;
    QList<QPointF> points;
    points.reserve(kSides);
    for (int i = 0; i < kSides; ++i) {
        const double angle = kTurn * i / kSides;
        points << QPointF(x0 + semiX * std::cos(angle), y0 + semiY * std::sin(angle));
    }
    return points;
}

namespace {

const DrawColour kCentreColour = DrawColour::Rgb(255, 255, 0);

bool finite(std::initializer_list<double> values)
{
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

std::optional<PlotFault> DrawCircle(DisplayList& list, double x0, double y0, double r, double lineWidth,
                                    DrawColour colour)
{
    // x0 + r is checked as well because it is the far end of the drawn radius.
    if (!finite({x0, y0, r, x0 + r}))
        return PlotFault::Numbered(vb::ErrOverflow);
    // A zero radius draws no outline, yet the radius segment and the yellow centre are still
    // added. A negative r keeps the outline at |r| but points the radius left, towards x0 + r.
    if (r != 0)
        list.outline(EllipseOutline(x0, y0, std::abs(r), std::abs(r)), true, lineWidth, colour);
    list.segment(QPointF(x0, y0), QPointF(x0 + r, y0), lineWidth, kAsymptoteColour);
    list.point(QPointF(x0, y0), 3, kCentreColour);
    return std::nullopt;
}

std::optional<PlotFault> DrawEllipse(DisplayList& list, double x0, double y0, double a, double b, double lineWidth,
                                     DrawColour colour)
{
    if (a == 0)
        return PlotFault::Numbered(vb::ErrDivisionByZero);
    if (b == 0)
        return PlotFault::Numbered(vb::ErrInvalidCall);
    // The blue semi-axes below run from the centre towards +x and +y whatever the signs of a and
    // b.
    const double semiX = std::abs(a), semiY = std::abs(b);
    if (!finite({x0, y0, x0 + semiX, y0 + semiY}))
        return PlotFault::Numbered(vb::ErrOverflow);
    list.outline(EllipseOutline(x0, y0, semiX, semiY), true, lineWidth, colour);
    list.segment(QPointF(x0, y0), QPointF(x0, y0 + semiY), lineWidth, kAsymptoteColour);
    list.segment(QPointF(x0, y0), QPointF(x0 + semiX, y0), lineWidth, kAsymptoteColour);
    list.point(QPointF(x0, y0), 3, kCentreColour);
    return std::nullopt;
}

namespace {

QString text(const CurveParams& p, const char* name)
{
    return vb::NumberText(p.value(QLatin1String(name)));
}

// A value raised to a power in the equation: a negative one in brackets,
// since -2^2 reads as -4 and the curve is drawn with (-2)^2 = 4.
QString powered(const CurveParams& p, const char* name)
{
    // Example: r = -3 shows as the text of -3 in brackets followed by ^2, matching the drawn
    // radius 3.
    const double value = p.value(QLatin1String(name));
    return value < 0 ? QStringLiteral("(") + vb::NumberText(value) + QStringLiteral(")") : vb::NumberText(value);
}

QString parabola1Equation(const CurveParams& p)
{
    return QStringLiteral("y = ") + text(p, "a") + QStringLiteral("(x-") + text(p, "x0") + QStringLiteral(")^2")
           + QStringLiteral(" + ") + text(p, "y0");
}

QString parabola2Equation(const CurveParams& p)
{
    return QStringLiteral("x = ") + text(p, "a") + QStringLiteral("(y-") + text(p, "y0") + QStringLiteral(")^2")
           + QStringLiteral(" + ") + text(p, "x0");
}

QString circleEquation(const CurveParams& p)
{
    return QStringLiteral("(x - ") + text(p, "x0") + QStringLiteral(")^2") + QStringLiteral(" + ")
           + QStringLiteral("(y-") + text(p, "y0") + QStringLiteral(")^2 = ") + powered(p, "r") + QStringLiteral("^2");
}

QString ellipseEquation(const CurveParams& p)
{
    return QStringLiteral("(x-") + text(p, "x0") + QStringLiteral(")^2/") + powered(p, "a") + QStringLiteral("^2 + (y-")
           + text(p, "y0") + QStringLiteral(")^2/") + powered(p, "b") + QStringLiteral("^2 = 1");
}

std::optional<PlotFault> parabola1Draw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int level,
                                       double width)
{
    return DrawParabola(list, w, p.value("a"), p.value("x0"), p.value("y0"), false, level, width, kCurveColour);
}

std::optional<PlotFault> parabola2Draw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int level,
                                       double width)
{
    // The vertex coordinates are swapped relative to parabola1Draw and across is true, so the
    // sweep runs along y and computes x = a (y - y0)^2 + x0.
    return DrawParabola(list, w, p.value("a"), p.value("y0"), p.value("x0"), true, level, width, kCurveColour);
}

std::optional<PlotFault> circleDraw(DisplayList& list, const PlotWindow&, const CurveParams& p, int, double width)
{
    return DrawCircle(list, p.value("x0"), p.value("y0"), p.value("r"), width, kCurveColour);
}

std::optional<PlotFault> ellipseDraw(DisplayList& list, const PlotWindow&, const CurveParams& p, int, double width)
{
    return DrawEllipse(list, p.value("x0"), p.value("y0"), p.value("a"), p.value("b"), width, kCurveColour);
}

// Each coefficient is followed by its power of x, and the last one (power 0) stands alone. Degree
// 2 with a = 1, b = 2, c = 3 gives "y = 1x^2 + 2x + 3".
QString polynomialEquation(const CurveParams& p, int degree)
{
    static const char* names[] = {"a", "b", "c", "d", "e"};
    QString out = QStringLiteral("y = ");
    for (int k = 0; k <= degree; ++k) {
        out += text(p, names[k]);
        const int power = degree - k;
        if (power >= 2)
            out += QStringLiteral("x^%1 + ").arg(power);
        else if (power == 1)
            out += QStringLiteral("x + ");
    }
    return out;
}

std::optional<PlotFault> polynomialDraw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int level,
                                        double width, int degree)
{
    // Coefficients fill from the constant end: degree 2 puts a, b, c into q[2], q[3], q[4], so
    // q[0] and q[1] stay 0 and the x^4 and x^3 terms vanish.
    double q[5] = {0, 0, 0, 0, 0}; // q4 .. q0
    static const char* names[] = {"a", "b", "c", "d", "e"};
    for (int k = 0; k <= degree; ++k)
        q[4 - degree + k] = p.value(names[k]);
    return DrawPolynomial(list, w, q[0], q[1], q[2], q[3], q[4], level, width, kCurveColour);
}

QString hyperbola1Equation(const CurveParams& p)
{
    return QStringLiteral("(x-") + text(p, "x0") + QStringLiteral(")^2/") + powered(p, "a") + QStringLiteral("^2 - (y-")
           + text(p, "y0") + QStringLiteral(")^2/") + powered(p, "b") + QStringLiteral("^2 = 1");
}

QString hyperbola2Equation(const CurveParams& p)
{
    return QStringLiteral("(y-") + text(p, "y0") + QStringLiteral(")^2/") + powered(p, "b") + QStringLiteral("^2 - (x-")
           + text(p, "x0") + QStringLiteral(")^2/") + powered(p, "a") + QStringLiteral("^2 = 1");
}

std::optional<PlotFault> hyperbolaDraw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int level,
                                       double width, bool upright)
{
    return DrawHyperbola(list, w, p.value("x0"), p.value("y0"), p.value("a"), p.value("b"), upright, level, width,
                         kCurveColour);
}

// The parameters are asked as a, b, c, so step 1 runs just after b is stored, the first moment
// both a and b are known.
std::optional<CurveCheck> lineCheck(int step, const CurveParams& p)
{
    if (step == 1 && p.value(QStringLiteral("a")) == 0 && p.value(QStringLiteral("b")) == 0)
        return CurveCheck{QStringLiteral("a et b ne peuvent pas être nuls en même temps."), MsgBoxStyle::OKOnly};
    return std::nullopt;
}

QString lineEquation(const CurveParams& p)
{
    return vb::NumberText(p.value(QStringLiteral("a"))) + QStringLiteral("x") + QStringLiteral(" + ")
           + vb::NumberText(p.value(QStringLiteral("b"))) + QStringLiteral("y") + QStringLiteral(" = ")
           + vb::NumberText(p.value(QStringLiteral("c")));
}

std::optional<PlotFault> lineDraw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int, double lineWidth)
{
    return DrawStraightLine(list, w, p.value(QStringLiteral("a")), p.value(QStringLiteral("b")),
                            p.value(QStringLiteral("c")), lineWidth, kCurveColour);
}

} // namespace

// Captureless lambdas convert to the plain function pointers CurveFamily holds, which lets the
// polynomial and hyperbola families share one helper with a fixed degree or orientation. The
// parameter order set here is the order the entry asks them; parabola2 and hyperbola2 ask y0
// before x0.
const CurveFamily* FamilyOf(int shape)
{
    static const CurveFamily line{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                  QStringLiteral("ax + by = c"), lineCheck, lineEquation, lineDraw};
    static const CurveFamily parabola1{{QStringLiteral("a"), QStringLiteral("x0"), QStringLiteral("y0")},
                                       QStringLiteral("y = a (x-x0)^2+y0"), nullptr, parabola1Equation, parabola1Draw};
    static const CurveFamily parabola2{{QStringLiteral("a"), QStringLiteral("y0"), QStringLiteral("x0")},
                                       QStringLiteral("x = a (y-y0)^2+x0"), nullptr, parabola2Equation, parabola2Draw};
    static const CurveFamily circle{{QStringLiteral("x0"), QStringLiteral("y0"), QStringLiteral("r")},
                                    QStringLiteral("(x-x0)^2 + (y-y0)^2 = r^2"), nullptr, circleEquation, circleDraw};
    static const CurveFamily ellipse{
        {QStringLiteral("x0"), QStringLiteral("y0"), QStringLiteral("a"), QStringLiteral("b")},
        QStringLiteral("(x-x0)^2/a^2 + (y-y0)^2/b^2 = 1"), nullptr, ellipseEquation, ellipseDraw};
    static const QString abcde[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                    QStringLiteral("e")};
    static const CurveFamily quadratic{
        {abcde[0], abcde[1], abcde[2]}, QStringLiteral("y=ax^2+bx+c"), nullptr,
        [](const CurveParams& p) { return polynomialEquation(p, 2); },
        [](DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width) {
            return polynomialDraw(l, w, p, level, width, 2);
        }};
    static const CurveFamily cubic{
        {abcde[0], abcde[1], abcde[2], abcde[3]}, QStringLiteral("y=ax^3+bx^2+cx+d"), nullptr,
        [](const CurveParams& p) { return polynomialEquation(p, 3); },
        [](DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width) {
            return polynomialDraw(l, w, p, level, width, 3);
        }};
    static const CurveFamily quartic{
        {abcde[0], abcde[1], abcde[2], abcde[3], abcde[4]}, QStringLiteral("y=ax^4+bx^3+cx^2+dx+e"), nullptr,
        [](const CurveParams& p) { return polynomialEquation(p, 4); },
        [](DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width) {
            return polynomialDraw(l, w, p, level, width, 4);
        }};
    static const CurveFamily hyperbola1{
        {QStringLiteral("x0"), QStringLiteral("y0"), QStringLiteral("a"), QStringLiteral("b")},
        QStringLiteral("(x-x0)^2/a^2 - (y-y0)^2/b^2 = 1"), nullptr, hyperbola1Equation,
        [](DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width) {
            return hyperbolaDraw(l, w, p, level, width, false);
        }};
    static const CurveFamily hyperbola2{
        {QStringLiteral("y0"), QStringLiteral("x0"), QStringLiteral("a"), QStringLiteral("b")},
        QStringLiteral("(y-y0)^2/b^2 -(x-x0)^2/a^2 = 1"), nullptr, hyperbola2Equation,
        [](DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width) {
            return hyperbolaDraw(l, w, p, level, width, true);
        }};
    switch (shape) {
    case 0: return &line;
    case 5: return &hyperbola1;
    case 6: return &hyperbola2;
    case 7: return &quadratic;
    case 8: return &cubic;
    case 9: return &quartic;
    case 1: return &parabola1;
    case 2: return &parabola2;
    case 3: return &circle;
    case 4: return &ellipse;
    default: break;
    }
    // Shapes outside 0 to 9 go to each other lookup in turn, and the first non-null family wins.
    for (auto familyOf : {RationalFamilyOf, TrigFamilyOf, LogExpFamilyOf, RootFamilyOf}) {
        if (const CurveFamily* family = familyOf(shape))
            return family;
    }
    return nullptr;
}
