/*
 * Draws the two curve families y=(ax+b)^m (Ln((cx+d)^n))^p and y=(ax+b)^m Exp((cx+d)^n) onto a
 * display list. The public drawers round the powers to 16-bit whole numbers into a Curve, then
 * Sweep samples it across the window and hands each defined point to a CurveStroke, joining it to
 * the previous one unless a pole may lie between them. The anonymous-namespace checks, equation
 * texts and draw adapters plug both curves into the two static CurveFamily records that
 * LogExpFamilyOf returns for indices 20 and 21.
 */
#include "curve_plotter/logic/log_exp_curves.h"

#include "core/message_style.h"
#include "core/vb.h"
#include "curve_plotter/logic/curve_stroke.h"

#include <cmath>

namespace {

// A power as the drawers take it: rounded to a 16-bit whole number, an exact
// half to the even neighbour; false outside the range.
bool WholePower(double x, int& power)
{
    if (!std::isfinite(x))
        return false;
    const double r = std::nearbyint(x); // the default rounding: half to even
    // The range test comes after rounding: 32767.4 becomes 32767 and passes, while 32767.6 becomes
    // 32768 and fails.
    if (r < -32768 || r > 32767)
        return false;
    power = int(r);
    return true;
}

// One sample of a curve. A failure is the arithmetic fault met there (0 when
// the sample is merely outside the curve's domain).
struct LogExpSample {
    bool defined = false;
    int failure = 0;
    double y = 0;
    double baseU = 0; // a x + b
    double baseV = 0; // c x + d
    double log = 0;   // Ln((c x + d)^n), logarithmic curve only
};

// base^power for a whole power: 0 to a negative power is a division by zero,
// a result beyond the double range an overflow; an underflow is the value 0.
bool Power(double base, int power, double& result, int& failure)
{
    // Tested before pow, because pow(0, negative) gives an infinity, which the finiteness test
    // below would report as an overflow.
    if (base == 0 && power < 0) {
        failure = vb::ErrDivisionByZero;
        return false;
    }
    result = std::pow(base, power);
    if (!std::isfinite(result)) {
        failure = vb::ErrOverflow;
        return false;
    }
    return true;
}

struct Curve {
    bool logarithmic = false;
    double a = 0, b = 0, c = 0, d = 0;
    int m = 0, n = 0, p = 0;

    // Builds u = (ax+b)^m and v = (cx+d)^n, then multiplies u by Ln(v)^p or Exp(v). Each early
    // return leaves defined false, with failure set by the step that failed. The bases and the
    // logarithm are kept on the sample so that poleBetween can compare two neighbouring samples.
    LogExpSample at(double x) const
    {
        LogExpSample s;
        s.baseU = a * x + b;
        s.baseV = c * x + d;
        double u = 0, v = 0;
        if (!Power(s.baseU, m, u, s.failure) || !Power(s.baseV, n, v, s.failure))
            return s;
        double factor = 0;
        if (logarithmic) {
            // A domain gap rather than a fault: with c=1, d=0, n=2 at x=0, v is 0 and failure
            // stays 0.
            if (!(v > 0))
                return s;
            s.log = std::log(v);
            // With v = 1 the logarithm is 0, so a negative p turns into a division by zero here.
            if (!Power(s.log, p, factor, s.failure))
                return s;
        } else {
            // exp of a finite v can still overflow, for instance once v passes about 709.8.
            factor = std::exp(v);
            if (!std::isfinite(factor)) {
                s.failure = vb::ErrOverflow;
                return s;
            }
        }
        // Two finite factors can still overflow together, for example 1e200 times 1e200.
        s.y = u * factor;
        if (!std::isfinite(s.y)) {
            s.failure = vb::ErrOverflow;
            return s;
        }
        s.defined = true;
        return s;
    }

    // Whether the curve may have a pole between two defined samples.
    bool poleBetween(const LogExpSample& before, const LogExpSample& after) const
    {
        // (ax+b)^m runs off to an infinity where ax+b is 0 only when m is negative.
        if (m < 0 && PoleBetween(before.baseU, after.baseU))
            return true;
        if (logarithmic) {
            // Near a zero of c x + d the logarithm runs off to an infinity
            // unless its power p is 0.
            if (n != 0 && p != 0 && PoleBetween(before.baseV, after.baseV))
                return true;
            // With p < 0, Ln(v)^p runs off where the logarithm passes through 0, that is where v
            // passes through 1.
            return p < 0 && PoleBetween(before.log, after.log);
        }
        // In the exponential curve, (cx+d)^n is unbounded near a zero of cx+d only when n is
        // negative.
        return n < 0 && PoleBetween(before.baseV, after.baseV);
    }
};

std::optional<PlotFault> Sweep(DisplayList& list, const PlotWindow& w, const Curve& curve, int precisionLevel,
                               double lineWidth, DrawColour colour)
{
    const double step = SweepStep(precisionLevel);
    CurveStroke stroke(list, w, lineWidth, colour);
    LogExpSample previous;
    bool anyDefined = false;
    int firstFailure = 0;
    // x grows by repeated addition, so rounding decides whether the last sample lands exactly on
    // xMax.
    for (double x = w.xMin; x <= w.xMax; x += step) {
        const LogExpSample s = curve.at(x);
        if (!s.defined) {
            // Domain gaps carry failure 0, so they do not block a later arithmetic fault from
            // being recorded as the first one.
            if (!firstFailure)
                firstFailure = s.failure;
            stroke.gap();
            // An undefined previous sample makes the next defined one start a fresh line.
            previous = s;
            continue;
        }
        anyDefined = true;
        // The join limit: a sample on the top or bottom edge starts no line.
        const bool join = previous.defined && std::abs(previous.y) < w.yMax && !curve.poleBetween(previous, s);
        stroke.add(QPointF(x, s.y), join);
        previous = s;
    }
    stroke.finish();
    // A curve that lies wholly outside its domain draws nothing and reports no fault.
    if (!anyDefined && firstFailure)
        return PlotFault::Numbered(firstFailure);
    return std::nullopt;
}

QString logExpText(const CurveParams& p, const char* name)
{
    return vb::NumberText(p.value(name));
}

std::optional<CurveCheck> logCheck(int step, const CurveParams& p)
{
    static const char* names[] = {"a", "b", "c", "d", "m", "n", "p"};
    // The step indexes names, so steps 4 to 6 are m, n and p. A value such as 2.5 fails floor(x)
    // == x and brings up the whole-power message.
    if (step >= 4 && step <= 6) {
        const double x = p.value(names[step]);
        if (std::floor(x) != x)
            return CurveCheck{kWholePowerMessage, MsgBoxStyle::OKOnly};
    }
    return std::nullopt;
}

std::optional<CurveCheck> expCheck(int step, const CurveParams& p)
{
    // The exponential curve has only six parameters, so steps beyond 5 (p) are never checked.
    return step <= 5 ? logCheck(step, p) : std::nullopt;
}

QString logEquation(const CurveParams& p)
{
    // Each parameter is written through NumberText exactly as entered. Signs are not merged, so
    // "x+" is followed by the text of b whatever its sign.
    return QStringLiteral("y=(") + logExpText(p, "a") + QStringLiteral("x+") + logExpText(p, "b") + QStringLiteral(")^")
           + logExpText(p, "m") + QStringLiteral("(Ln((") + logExpText(p, "c") + QStringLiteral("x+")
           + logExpText(p, "d") + QStringLiteral(")^") + logExpText(p, "n") + QStringLiteral("))^")
           + logExpText(p, "p");
}

QString expEquation(const CurveParams& p)
{
    return QStringLiteral("y=(") + logExpText(p, "a") + QStringLiteral("x+") + logExpText(p, "b") + QStringLiteral(")^")
           + logExpText(p, "m") + QStringLiteral("Exp((") + logExpText(p, "c") + QStringLiteral("x+")
           + logExpText(p, "d") + QStringLiteral(")^") + logExpText(p, "n") + QStringLiteral(")");
}

std::optional<PlotFault> logDraw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int level,
                                 double width)
{
    // Both adapters read the parameters by name and always draw in kCurveColour.
    return DrawLogFunction(list, w, p.value("a"), p.value("b"), p.value("c"), p.value("d"), p.value("m"),
                           p.value("n"), p.value("p"), level, width, kCurveColour);
}

std::optional<PlotFault> expDraw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int level,
                                 double width)
{
    return DrawExpFunction(list, w, p.value("a"), p.value("b"), p.value("c"), p.value("d"), p.value("m"),
                           p.value("n"), level, width, kCurveColour);
}

} // namespace

std::optional<PlotFault> DrawLogFunction(DisplayList& list, const PlotWindow& window, double a, double b, double c,
                                         double d, double m, double n, double p, int precisionLevel,
                                         double lineWidth, DrawColour colour)
{
    // The aggregate initialiser leaves m, n and p at 0 until WholePower fills them; a power that
    // cannot be rounded fails before anything is drawn.
    Curve curve{true, a, b, c, d};
    if (!WholePower(m, curve.m) || !WholePower(n, curve.n) || !WholePower(p, curve.p))
        return PlotFault::Numbered(vb::ErrOverflow);
    return Sweep(list, window, curve, precisionLevel, lineWidth, colour);
}

std::optional<PlotFault> DrawExpFunction(DisplayList& list, const PlotWindow& window, double a, double b, double c,
                                         double d, double m, double n, int precisionLevel, double lineWidth,
                                         DrawColour colour)
{
    Curve curve{false, a, b, c, d};
    if (!WholePower(m, curve.m) || !WholePower(n, curve.n))
        return PlotFault::Numbered(vb::ErrOverflow);
    return Sweep(list, window, curve, precisionLevel, lineWidth, colour);
}

// The static families are built once, on the first call.
const CurveFamily* LogExpFamilyOf(int shape)
{
    static const CurveFamily logarithmic{
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("m"),
         QStringLiteral("n"), QStringLiteral("p")},
        QStringLiteral("y=(ax+b)^m (Ln((cx+d)^n))^p"), logCheck, logEquation, logDraw};
    static const CurveFamily exponential{
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("m"),
         QStringLiteral("n")},
        QStringLiteral("y=(ax+b)^m Exp((cx+d)^n)"), expCheck, expEquation, expDraw};
    switch (shape) {
    case 20: return &logarithmic;
    case 21: return &exponential;
    default: return nullptr;
    }
}
