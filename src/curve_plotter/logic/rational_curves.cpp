/*
 * Draws the four rational curves of the curve menu and builds their families. DrawRationalFunction
 * takes the general quotient (Ax^2 + Bx + C) / (Dx^2 + Ex + F). It first lays the blue asymptotes
 * its coefficients call for, using SolveQuadratic for the roots of a quadratic denominator. It
 * then sweeps x across the window and feeds each defined sample to a CurveStroke, with a join flag
 * decided by the height and pole tests. Each menu form maps its letters onto A to F and says
 * whether the denominator is quadratic, and RationalFamilyOf hands out one static family for each
 * index from 10 to 13.
 */
#include "curve_plotter/logic/rational_curves.h"

#include "core/vb.h"
#include "curve_plotter/logic/curve_stroke.h"

#include <cmath>
#include <limits>

QuadraticRoots SolveQuadratic(float a, float b, float c)
{
    QuadraticRoots roots;
    // A zero leading coefficient or any infinite or NaN input gives the empty result: HasRealRoots
    // false, both roots 0.
    if (a == 0 || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return roots;
    // b^2 is worked out in double, 4ac in single, and the difference is kept
    // in single precision.
    const float fourAC = 4.0f * a * c;
    // Example: a = 1, b = -3, c = 2 gives fourAC = 8 and wide = 9 - 8 = 1, so delta = 1; below,
    // Root1 = (3 + 1) / 2 = 2 and Root2 = (3 - 1) / 2 = 1.
    const double wide = double(b) * double(b) - double(fourAC);
    // A product 4ac that overflowed the single range, or a discriminant too large for a float,
    // gives no roots rather than an infinite delta.
    if (!std::isfinite(fourAC) || std::abs(wide) > double(std::numeric_limits<float>::max()))
        return roots;
    const float delta = float(wide);
    const float twoA = 2.0f * a;
    // For a near the float maximum, 2a overflows, and the divisions below need it finite.
    if (!std::isfinite(twoA))
        return roots;
    if (delta > 0) {
        const double root = std::sqrt(double(delta));
        roots.Root1 = (-double(b) + root) / double(twoA);
        roots.Root2 = (-double(b) - root) / double(twoA);
    } else if (delta == 0) {
        roots.Root1 = -double(b) / double(twoA);
        roots.Root2 = roots.Root1;
    } else {
        return roots;
    }
    // A very small twoA can still push a quotient out of range; then both roots are dropped, not
    // just the bad one.
    if (!std::isfinite(roots.Root1) || !std::isfinite(roots.Root2))
        return QuadraticRoots{};
    roots.HasRealRoots = true;
    return roots;
}

namespace {

// An asymptote from one point to another, clipped to the window; nothing when
// it misses the window or its ends are beyond the double range.
void Asymptote(DisplayList& list, const PlotWindow& w, QPointF from, QPointF to, double lineWidth)
{
    // Every end must be finite before clipping; a single infinite or NaN coordinate drops the
    // whole asymptote.
    for (const double v : {from.x(), from.y(), to.x(), to.y()})
        if (!std::isfinite(v))
            return;
    // The segment is added with its ends as ClipToWindow leaves them, and only when that call
    // returns true.
    if (ClipToWindow(from, to, w))
        list.segment(from, to, lineWidth, kAsymptoteColour);
}

void Horizontal(DisplayList& list, const PlotWindow& w, double y, double lineWidth)
{
    Asymptote(list, w, QPointF(w.xMin, y), QPointF(w.xMax, y), lineWidth);
}

void Vertical(DisplayList& list, const PlotWindow& w, double x, double lineWidth)
{
    Asymptote(list, w, QPointF(x, w.yMax), QPointF(x, w.yMin), lineWidth);
}

// Whether the quadratic denominator Dx^2 + Ex + F reaches 0 between two
// samples where it has the same sign: its vertex lies between them and is on
// the other side of 0, at 0, or so close to 0 that rounding hides a double
// root.
bool DenominatorTouchesZero(double D, double E, double F, double from, double to, double denominatorAtTo)
{
    // A linear or constant denominator has no vertex. Its sign change between samples is left to
    // PoleBetween in the caller.
    if (D == 0)
        return false;
    const double vertex = -E / (2 * D);
    // Only a vertex inside [from, to] can hide a dip to zero between two samples of the same sign.
    if (!std::isfinite(vertex) || vertex < from || vertex > to)
        return false;
    const double atVertex = D * vertex * vertex + E * vertex + F;
    // Example: D = 1, E = 0, F = -0.00001 with samples at -0.005 and 0.005. Both give +0.000015,
    // but the vertex at 0 gives -0.00001, of the other sign. The roots near ±0.00316 therefore lie
    // between the samples, and the curve is not joined across them.
    if (atVertex == 0 || (atVertex < 0) != (denominatorAtTo < 0))
        return true;
    // size sums the terms' magnitudes, so the 1e-12 tolerance grows with the coefficients: a
    // vertex value lost in their rounding counts as zero.
    const double size = std::abs(D) * vertex * vertex + std::abs(E) * std::abs(vertex) + std::abs(F);
    return std::abs(atVertex) <= 1e-12 * size;
}

} // namespace

// The asymptotes go on the list ahead of the curve's strokes. The result is nullopt as soon as one
// sample has a value.
std::optional<PlotFault> DrawRationalFunction(DisplayList& list, const PlotWindow& w, double A, double B, double C,
                                              double D, double E, double F, bool quadraticDenominator,
                                              int precisionLevel, double lineWidth, DrawColour colour)
{
    // The asymptotes, in this order; several may apply.
    if (D != 0 && A != 0)
        Horizontal(list, w, A / D, lineWidth);
    // Linear over linear tends to B/E. Since A = 0 and D = 0 also pass the vertical test below,
    // both lines are drawn.
    if (E != 0 && A == 0 && D == 0)
        Horizontal(list, w, B / E, lineWidth);
    // A linear denominator Ex + F is 0 at x = -F/E.
    if (D == 0 && E != 0)
        Vertical(list, w, -F / E, lineWidth);
    if (A != 0 && D == 0 && E != 0) {
        // y = m x + k, across the whole window width and then clipped.
        const double m = A / E;
        // k is the constant of the long division. For (x^2 + 1)/(x + 1): A = 1, B = 0, E = 1, F =
        // 1, so m = 1 and k = (0 - 1)/1 = -1, giving y = x - 1 with remainder 2/(x + 1).
        const double k = (B * E - A * F) / (E * E);
        Asymptote(list, w, QPointF(w.xMin, m * w.xMin + k), QPointF(w.xMax, m * w.xMax + k), lineWidth);
    }
    // With A = 0 the denominator has the higher degree, so the quotient tends to 0.
    if (A == 0 && D != 0)
        Horizontal(list, w, 0, lineWidth);
    if (quadraticDenominator && D != 0) {
        // The coefficients pass through float here, so these vertical lines sit at
        // single-precision roots while the curve below is computed in double.
        const QuadraticRoots roots = SolveQuadratic(float(D), float(E), float(F));
        if (roots.HasRealRoots) {
            Vertical(list, w, roots.Root1, lineWidth);
            Vertical(list, w, roots.Root2, lineWidth);
        }
    }

    // The curve.
    const double step = SweepStep(precisionLevel);
    CurveStroke stroke(list, w, lineWidth, colour);
    bool anyDefined = false;
    // Only the first failure is kept, for the fault reported when no sample is defined.
    int firstFailure = 0;
    bool havePrevious = false;
    double xp = 0, yp = 0, denominatorP = 0;
    // x grows by repeated addition, so rounding accumulates from sample to sample.
    for (double x = w.xMin; x <= w.xMax; x += step) {
        const double numerator = A * x * x + B * x + C;
        const double denominator = D * x * x + E * x + F;
        int failure = 0;
        double y = 0;
        // Infinite or NaN parts and 0/0 count as overflow; a nonzero numerator over 0 counts as a
        // division by zero.
        if (!std::isfinite(numerator) || !std::isfinite(denominator))
            failure = vb::ErrOverflow;
        else if (denominator == 0)
            failure = numerator == 0 ? vb::ErrOverflow : vb::ErrDivisionByZero;
        else {
            y = numerator / denominator;
            if (!std::isfinite(y))
                failure = vb::ErrOverflow;
        }
        if (failure != 0) {
            // Undefined here: a gap, and the sweep goes on.
            if (firstFailure == 0)
                firstFailure = failure;
            stroke.gap();
            // Clearing havePrevious stops the next defined sample from joining across the gap.
            havePrevious = false;
            continue;
        }
        anyDefined = true;
        // A jump of 1 or more in height, a sign change of the denominator, or a hidden dip of a
        // quadratic denominator each start a new piece, instead of drawing a steep line through
        // the pole.
        const bool join = havePrevious && std::abs(y - yp) < 1 && !PoleBetween(denominatorP, denominator)
                          && !DenominatorTouchesZero(D, E, F, xp, x, denominator);
        stroke.add(QPointF(x, y), join);
        havePrevious = true;
        xp = x;
        yp = y;
        // Kept so that the next sample's PoleBetween and DenominatorTouchesZero tests compare
        // against this one.
        denominatorP = denominator;
    }
    stroke.finish();
    // firstFailure stays 0 only when the loop made no sample at all; that case is reported as an
    // overflow.
    if (!anyDefined)
        return PlotFault::Numbered(firstFailure != 0 ? firstFailure : vb::ErrOverflow);
    return std::nullopt;
}

namespace {

QString rationalText(const CurveParams& p, const char* name)
{
    return vb::NumberText(p.value(QLatin1String(name)));
}

QString form1Equation(const CurveParams& p)
{
    return QStringLiteral("y =(") + rationalText(p, "a") + QStringLiteral("x + ") + rationalText(p, "b")
           + QStringLiteral(")/(") + rationalText(p, "c") + QStringLiteral("x + ") + rationalText(p, "d")
           + QStringLiteral(")");
}

QString form2Equation(const CurveParams& p)
{
    return QStringLiteral("y =( ") + rationalText(p, "a") + QStringLiteral("x^2 + ") + rationalText(p, "b")
           + QStringLiteral("x + ") + rationalText(p, "c") + QStringLiteral(")/(") + rationalText(p, "d")
           + QStringLiteral("x^2 + ") + rationalText(p, "e") + QStringLiteral("x + ") + rationalText(p, "f")
           + QStringLiteral(")");
}

QString form3Equation(const CurveParams& p)
{
    return QStringLiteral("y = (") + rationalText(p, "a") + QStringLiteral("x^2 + ") + rationalText(p, "b")
           + QStringLiteral("x + ") + rationalText(p, "c") + QStringLiteral(")/(") + rationalText(p, "d")
           + QStringLiteral("x + ") + rationalText(p, "e") + QStringLiteral(")");
}

QString form4Equation(const CurveParams& p)
{
    return QStringLiteral("y =(") + rationalText(p, "a") + QStringLiteral("x + ") + rationalText(p, "b")
           + QStringLiteral(")/(") + rationalText(p, "c") + QStringLiteral("x^2 + ") + rationalText(p, "d")
           + QStringLiteral("x + ") + rationalText(p, "e") + QStringLiteral(")");
}

std::optional<PlotFault> form1Draw(DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width)
{
    // Form 1, (ax + b)/(cx + d), has no x^2 terms, so A and D are 0 and the letters fill B, C, E
    // and F.
    return DrawRationalFunction(l, w, 0, p.value("a"), p.value("b"), 0, p.value("c"), p.value("d"), false, level,
                                width, kCurveColour);
}

std::optional<PlotFault> form2Draw(DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width)
{
    return DrawRationalFunction(l, w, p.value("a"), p.value("b"), p.value("c"), p.value("d"), p.value("e"),
                                p.value("f"), true, level, width, kCurveColour);
}

std::optional<PlotFault> form3Draw(DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width)
{
    // Form 3, (ax^2 + bx + c)/(dx + e), sets D = 0 with a linear denominator, the case that gets
    // the oblique asymptote.
    return DrawRationalFunction(l, w, p.value("a"), p.value("b"), p.value("c"), 0, p.value("d"), p.value("e"),
                                false, level, width, kCurveColour);
}

std::optional<PlotFault> form4Draw(DisplayList& l, const PlotWindow& w, const CurveParams& p, int level, double width)
{
    // Form 4 sets the quadratic flag. With c = 0, D is 0, so the root search is skipped and the
    // line x = -F/E stands in for it.
    return DrawRationalFunction(l, w, 0, p.value("a"), p.value("b"), p.value("c"), p.value("d"), p.value("e"),
                                true, level, width, kCurveColour);
}

QStringList Letters(int count)
{
    static const QStringList all = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                    QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")};
    // Takes the first count letters of a to f; mid stops at the list's end for a count above 6.
    return all.mid(0, count);
}

} // namespace

const CurveFamily* RationalFamilyOf(int shape)
{
    // Each family is built on the first call and kept. These forms have no entry check, the slot
    // the root family fills with rootCheck.
    static const CurveFamily form1{Letters(4), QStringLiteral("y=(ax+b)/(cx+d)"), nullptr, form1Equation, form1Draw};
    static const CurveFamily form2{Letters(6), QStringLiteral("y=(ax^2+bx+c)/(dx^2+ex+f)"), nullptr, form2Equation,
                                   form2Draw};
    static const CurveFamily form3{Letters(5), QStringLiteral("y=(ax^2+bx+c)/(dx+e)"), nullptr, form3Equation,
                                   form3Draw};
    static const CurveFamily form4{Letters(5), QStringLiteral("y=(ax+b)/(cx^2+dx+e)"), nullptr, form4Equation,
                                   form4Draw};
    switch (shape) {
    case 10: return &form1;
    case 11: return &form2;
    case 12: return &form3;
    case 13: return &form4;
    default: return nullptr;
    }
}
