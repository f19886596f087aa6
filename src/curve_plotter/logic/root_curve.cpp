/*
 * Draws the root-form curve ax^2 + bx + c + p Q^(m/n), with Q = dx^2 + ex + f, and builds its menu
 * family. DrawRootCurve converts m and n with vb::CInt and builds a RootPower. For each Q, that
 * RootPower decides whether the sample is taken at all and computes its real power. The sweep then
 * hands samples whose y lies inside the window to a CurveStroke, and RootSample carries one
 * sample's outcome between these steps. rootCheck vets the entries of m and n before any drawing.
 */
#include "curve_plotter/logic/root_curve.h"

#include "core/message_style.h"
#include "core/shared_procedures.h"
#include "core/vb.h"
#include "curve_plotter/logic/curve_stroke.h"

#include <cmath>

namespace {

// The value of one sample: nothing for a sample left out, the failure's
// number for a sample that has no value.
struct RootSample {
    // False when RootPower refuses the base: no failure is recorded and the sample is a silent
    // gap.
    bool admitted = false;
    int failure = 0;
    double y = 0;
};

class RootPower {
public:
    // m_r is m/n in double. For example, m = 2, n = 4 gives 0.5 and is treated as a square root
    // from here on.
    RootPower(qint16 m, qint16 n) : m_n(n), m_r(double(m) / n)
    {
        m_whole = IsWhole(m_r);
        if (m_whole) {
            const double k = std::round(m_r);
            // The parity of a whole exponent and whether it divides by 3 decide, in admits,
            // whether a zero base is tried under a negative power.
            m_even = std::fmod(k, 2) == 0;
            m_multipleOf3 = std::fmod(k, 3) == 0;
        }
        // cubeLike reads m and n as they were entered. 1/3 and 1/-3 qualify, but 2/6 does not, so
        // a negative Q is refused for 2/6 although the ratio is the same.
        m_cubeLike = m == 1 && n % 3 == 0;
    }

    double exponent() const { return m_r; }

    // Whether the sample of a base Q is drawn at all: a positive base; a zero
    // base under a positive power; any base under a whole power but 0 under a
    // negative odd power that is not a multiple of 3; and a base of at most 0
    // under 1/n with n a multiple of 3.
    bool admits(double q) const
    {
        const bool positive = q > 0;
        const bool zeroUnderPositive = q == 0 && m_r > 0;
        // Under a whole exponent, every base is admitted except zero under a negative odd power
        // that is not a multiple of 3. So r = -1 refuses Q = 0 as a silent gap, while r = -2 or -3
        // admits it and power() reports a division by zero.
        const bool whole = m_whole && (m_r >= 0 || q != 0 || m_even || m_multipleOf3);
        const bool rootOfNegative = q <= 0 && m_cubeLike;
        return positive || zeroUnderPositive || whole || rootOfNegative;
    }

    // q^r as a real power; 0 with the failure's number otherwise.
    double power(double q, int& failure) const
    {
        failure = 0;
        if (q == 0) {
            // For 0^r, a negative r is a division by zero, r = 0 gives 1 and a positive r gives 0.
            if (m_r < 0) {
                failure = vb::ErrDivisionByZero;
                return 0;
            }
            return m_r == 0 ? 1 : 0;
        }
        double v;
        if (q < 0 && !m_whole) {
            // Only 1/n with n a multiple of 3 comes here: an odd n has the
            // real root of a negative base, an even one none.
            if (m_n % 2 == 0) {
                failure = vb::ErrInvalidCall;
                return 0;
            }
            // The odd root is taken through the magnitude: q = -8 with n = 3 gives -(8^(1/3)) =
            // -2. std::pow on its own gives NaN for a negative base under a fractional exponent.
            v = -std::pow(-q, m_r);
        } else {
            v = std::pow(q, m_r);
        }
        if (!std::isfinite(v)) {
            failure = vb::ErrOverflow;
            return 0;
        }
        return v;
    }

private:
    qint16 m_n;
    double m_r;
    bool m_whole = false, m_even = false, m_multipleOf3 = false, m_cubeLike = false;
};

} // namespace

std::optional<PlotFault> DrawRootCurve(DisplayList& list, const PlotWindow& w, const RootCurve& k, int precisionLevel,
                                       double lineWidth, DrawColour colour)
{
    qint16 m = 0, n = 0;
    try {
        // vb::CInt throws a vb::Error when the value does not convert, and that error's number
        // becomes the fault.
        m = vb::CInt(k.m);
        n = vb::CInt(k.n);
    } catch (const vb::Error& error) {
        return PlotFault::Numbered(error.number());
    }
    if (n == 0)
        return PlotFault::Numbered(vb::ErrDivisionByZero);
    const RootPower power(m, n);
    // Only a negative exponent makes a zero of Q a pole, so the sign-change test is skipped
    // otherwise.
    const bool poles = power.exponent() < 0;
    const double step = SweepStep(precisionLevel);

    CurveStroke stroke(list, w, lineWidth, colour);
    bool anyValue = false;
    int firstFailure = 0;
    bool previousDrawn = false;
    double xP = 0, yP = 0, qP = 0;
    for (double x = w.xMin; x <= w.xMax; x += step) {
        const double q = k.d * x * x + k.e * x + k.f;
        RootSample s;
        // An overflowing Q is admitted as a failure rather than refused, so it can become the
        // reported fault.
        if (!std::isfinite(q)) {
            s.admitted = true;
            s.failure = vb::ErrOverflow;
        } else if (power.admits(q)) {
            s.admitted = true;
            const double v = power.power(q, s.failure);
            if (!s.failure) {
                s.y = k.a * x * x + k.b * x + k.c + k.p * v;
                if (!std::isfinite(s.y))
                    s.failure = vb::ErrOverflow;
            }
        }
        if (s.failure && !firstFailure)
            firstFailure = s.failure;
        const bool hasValue = s.admitted && !s.failure;
        bool drawn = false;
        if (hasValue) {
            anyValue = true;
            drawn = s.y >= w.yMin && s.y <= w.yMax;
            if (drawn) {
                // A join needs the previous sample drawn and directly before this one. x != xMin
                // makes the first sample start a piece, |xP - x| < 0.05 stops a coarse step from
                // joining, and |yP| < yMax refuses a join from a sample at yMax or -yMax.
                const bool join = previousDrawn && x != w.xMin && std::abs(xP - x) < 0.05
                                  && std::abs(yP) < w.yMax && !(poles && PoleBetween(qP, q));
                stroke.add(QPointF(x, s.y), join);
            } else {
                stroke.gap();
            }
            // yP is updated only for a sample with a value; previousDrawn being true implies the
            // previous sample had one.
            yP = s.y;
        } else {
            stroke.gap();
        }
        previousDrawn = drawn;
        xP = x;
        // qP follows every sample, admitted or not, so PoleBetween always compares direct
        // neighbours.
        qP = q;
    }
    stroke.finish();
    // If every sample was refused, as with m = 1, n = 2 and Q negative across the window, nothing
    // is drawn and no fault comes back.
    if (!anyValue && firstFailure)
        return PlotFault::Numbered(firstFailure);
    return std::nullopt;
}

namespace {

QString rootText(const CurveParams& p, const char* name)
{
    return vb::NumberText(p.value(name));
}

std::optional<CurveCheck> rootCheck(int step, const CurveParams& p)
{
    // Steps 7 and 8 are the places of m and n in the family's letter list; no other entry is
    // checked.
    if (step != 7 && step != 8)
        return std::nullopt;
    const double power = p.value(step == 7 ? "m" : "n");
    // An entry with a fractional part, such as 1.5, is refused with a warning.
    if (std::floor(power) != power)
        return CurveCheck{kWholePowerMessage, MsgBoxStyle::Exclamation};
    if (step == 8 && power == 0)
        return CurveCheck{kZeroRootMessage, MsgBoxStyle::Exclamation};
    return std::nullopt;
}

QString rootEquation(const CurveParams& p)
{
    return QStringLiteral("y=") + rootText(p, "a") + QStringLiteral("x^2+") + rootText(p, "b") + QStringLiteral("x+")
           + rootText(p, "c") + QStringLiteral("+") + rootText(p, "p") + QStringLiteral("(") + rootText(p, "d")
           + QStringLiteral("x^2+") + rootText(p, "e") + QStringLiteral("x+") + rootText(p, "f") + QStringLiteral(")^(")
           + rootText(p, "m") + QStringLiteral("/") + rootText(p, "n") + QStringLiteral(")");
}

std::optional<PlotFault> rootDraw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int level,
                                  double width)
{
    // The values go in RootCurve's field order: a, b, c, p, d, e, f, m, n.
    const RootCurve curve{p.value("a"), p.value("b"), p.value("c"), p.value("p"), p.value("d"),
                          p.value("e"), p.value("f"), p.value("m"), p.value("n")};
    return DrawRootCurve(list, w, curve, level, width, kCurveColour);
}

} // namespace

const CurveFamily* RootFamilyOf(int shape)
{
    static const CurveFamily root{
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("d"),
         QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("m"), QStringLiteral("n")},
        QStringLiteral("y=ax^2+bx+c+p(dx^2+ex+f)^(m/n)"), rootCheck, rootEquation, rootDraw};
    return shape == 22 ? &root : nullptr;
}
