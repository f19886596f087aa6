/*
 * Draws the six trigonometric curves of the curve menu, each as (ax + b)^m Cos^n(cx + d) + (ex +
 * f)^p Sin^q(gx + h), and builds their families. TrigArgumentsOf maps each menu shape's letters
 * onto that general form. DrawTrigFunction sweeps x across the window, evaluates the four bases
 * once per sample through basesAt and valueOf, and hands finite values to a CurveStroke.
 * FaultNumberAt explains a sweep in which nothing was defined, and TrigFamilyOf builds one static
 * family for each index from 14 to 19.
 */
#include "curve_plotter/logic/trig_curves.h"

#include "curve_plotter/logic/curve_stroke.h"

#include "core/vb.h"

#include <cmath>

namespace {

// The real power of a double: a negative base only under a whole exponent,
// a zero base under a negative exponent is infinite. The common exponents
// skip the general power.
inline double power(double base, double exponent)
{
    // Exponents 0 to 3 are worked out directly, giving 1 for 0^0 and a negative result for a
    // negative base cubed. Any other exponent goes to std::pow, which gives NaN for a negative
    // base under a fractional exponent and an infinity for zero under a negative one.
    if (exponent == 1)
        return base;
    if (exponent == 0)
        return 1;
    if (exponent == 2)
        return base * base;
    if (exponent == 3)
        return base * base * base;
    return std::pow(base, exponent);
}

// The four bases at one x. They are kept from one defined sample to the next, so the pole test can
// compare them.
struct Bases {
    double first = 0;   // a x + b
    double cosine = 0;  // Cos(c x + d)
    double second = 0;  // e x + f
    double sine = 0;    // Sin(g x + h)
};

inline Bases basesAt(const TrigArguments& k, double x)
{
    return {k.a * x + k.b, std::cos(k.c * x + k.d), k.e * x + k.f, std::sin(k.g * x + k.h)};
}

inline double valueOf(const TrigArguments& k, const Bases& u)
{
    // An infinite or NaN term makes the whole sample undefined in the caller.
    return power(u.first, k.m) * power(u.cosine, k.n) + power(u.second, k.p) * power(u.sine, k.q);
}

bool isWhole(double x)
{
    return std::floor(x) == x;
}

// Why a sample has no value: a zero base under a negative power, a negative
// base under a power that is not whole, or else an overflow.
int FaultNumberAt(const TrigArguments& k, double x)
{
    // Example: m = -1 with ax + b zero at x reports a division by zero, even if another base is
    // negative under a fractional power, because the zero test runs first.
    const Bases u = basesAt(k, x);
    const double bases[] = {u.first, u.cosine, u.second, u.sine};
    const double powers[] = {k.m, k.n, k.p, k.q};
    for (int i = 0; i < 4; ++i)
        if (bases[i] == 0 && powers[i] < 0)
            return vb::ErrDivisionByZero;
    for (int i = 0; i < 4; ++i)
        if (bases[i] < 0 && !isWhole(powers[i]))
            return vb::ErrInvalidCall;
    // A sample that fails neither test has failed by leaving the double range.
    return vb::ErrOverflow;
}

} // namespace

bool TrigValue(const TrigArguments& k, double x, double& y)
{
    // y holds the value even when it is infinite or NaN; the return says which.
    y = valueOf(k, basesAt(k, x));
    return std::isfinite(y);
}

std::optional<PlotFault> DrawTrigFunction(DisplayList& list, const PlotWindow& w, const TrigArguments& k,
                                          int precisionLevel, double lineWidth, DrawColour colour)
{
    const double step = SweepStep(precisionLevel);
    const double end = w.xMax;
    // The bases whose sign change (or zero) is a pole.
    const bool watchFirst = k.m < 0, watchCosine = k.n < 0, watchSecond = k.p < 0, watchSine = k.q < 0;
    // Only a base under a negative power turns its zero into a pole. Without one, every defined
    // sample is added with join true.
    const bool watchAny = watchFirst || watchCosine || watchSecond || watchSine;
    CurveStroke stroke(list, w, lineWidth, colour);
    Bases previous;
    bool previousDefined = false;
    bool anyDefined = false;
    for (double x = w.xMin; x <= end; x += step) {
        const Bases u = basesAt(k, x);
        const double y = valueOf(k, u);
        // An infinite or NaN value is a gap; clearing previousDefined keeps the pole test from
        // comparing across it.
        if (!std::isfinite(y)) {
            stroke.gap();
            previousDefined = false;
            continue;
        }
        bool join = true;
        // A sign change or zero of a watched base between two consecutive defined samples breaks
        // the line. There is no height test, so a steep but finite stretch stays joined.
        if (watchAny && previousDefined)
            join = !((watchFirst && PoleBetween(previous.first, u.first))
                     || (watchCosine && PoleBetween(previous.cosine, u.cosine))
                     || (watchSecond && PoleBetween(previous.second, u.second))
                     || (watchSine && PoleBetween(previous.sine, u.sine)));
        stroke.add(QPointF(x, y), join);
        previous = u;
        previousDefined = true;
        anyDefined = true;
    }
    stroke.finish();
    if (!anyDefined) {
        // Then the first sample, at XMin, has no value either.
        const int number = FaultNumberAt(k, w.xMin);
        return PlotFault::Numbered(number);
    }
    return std::nullopt;
}

TrigArguments TrigArgumentsOf(int shape, const CurveParams& params)
{
    // Letters a shape does not use are not read, and their TrigArguments fields keep their
    // defaults.
    auto v = [&params](const char* name) { return params.value(QLatin1String(name)); };
    TrigArguments k;
    switch (shape) {
    case 14: // (ax+b) Cos(cx+d)
    case 17: // (ax+b)^m Cos^n(cx+d)
        k.a = v("a"), k.b = v("b"), k.c = v("c"), k.d = v("d");
        if (shape == 17)
            k.m = v("m"), k.n = v("n");
        break;
    case 15: // (ax+b) Sin(cx+d): the sine term
    case 18: // (ax+b)^m Sin^n(cx+d)
        // Shapes 15 and 18 put the menu's a to d (and m, n) into the sine term's e to h (and p,
        // q); the cosine term's fields keep their defaults.
        k.e = v("a"), k.f = v("b"), k.g = v("c"), k.h = v("d");
        if (shape == 18)
            k.p = v("m"), k.q = v("n");
        break;
    case 16: // the sum of both, every power 1
    case 19: // the sum of both with their powers
        k.a = v("a"), k.b = v("b"), k.c = v("c"), k.d = v("d");
        k.e = v("e"), k.f = v("f"), k.g = v("g"), k.h = v("h");
        if (shape == 19)
            k.m = v("m"), k.n = v("n"), k.p = v("p"), k.q = v("q");
        break;
    default: break;
    }
    return k;
}

namespace {

QString trigText(const CurveParams& p, const char* name)
{
    return vb::NumberText(p.value(QLatin1String(name)));
}

// "(" a "x+" b ")": a base as the equations write it, without sign handling.
QString base(const CurveParams& p, const char* coefficient, const char* constant)
{
    // A negative value appears after the "+" as it is, for example "x+-2".
    return QStringLiteral("(") + trigText(p, coefficient) + QStringLiteral("x+") + trigText(p, constant)
           + QStringLiteral(")");
}

QString cosineEquation(const CurveParams& p)
{
    return QStringLiteral("y=") + base(p, "a", "b") + QStringLiteral("Cos") + base(p, "c", "d");
}

QString sineEquation(const CurveParams& p)
{
    return QStringLiteral("y=") + base(p, "a", "b") + QStringLiteral("Sin") + base(p, "c", "d");
}

QString sumEquation(const CurveParams& p)
{
    // The sum reuses the cosine text and appends the sine term with the letters e to h.
    return cosineEquation(p) + QStringLiteral("+") + base(p, "e", "f") + QStringLiteral("Sin") + base(p, "g", "h");
}

QString cosinePowerEquation(const CurveParams& p)
{
    return QStringLiteral("y=") + base(p, "a", "b") + QStringLiteral("^") + trigText(p, "m") + QStringLiteral("Cos^")
           + trigText(p, "n") + base(p, "c", "d");
}

QString sinePowerEquation(const CurveParams& p)
{
    return QStringLiteral("y=") + base(p, "a", "b") + QStringLiteral("^") + trigText(p, "m") + QStringLiteral("Sin^")
           + trigText(p, "n") + base(p, "c", "d");
}

QString sumPowerEquation(const CurveParams& p)
{
    // Appends the sine term with the letters e to h and its powers p and q.
    return cosinePowerEquation(p) + QStringLiteral("+") + base(p, "e", "f") + QStringLiteral("^") + trigText(p, "p")
           + QStringLiteral("Sin^") + trigText(p, "q") + base(p, "g", "h");
}

template <int Shape>
std::optional<PlotFault> draw(DisplayList& list, const PlotWindow& w, const CurveParams& p, int level, double width)
{
    // Each instance fixes the shape at compile time, giving each family its own drawing function
    // with nothing captured.
    return DrawTrigFunction(list, w, TrigArgumentsOf(Shape, p), level, width, kCurveColour);
}

QStringList names(const char* letters)
{
    // One single-letter name per character, in order: "abcdmn" gives a, b, c, d, m, n.
    QStringList out;
    for (const char* c = letters; *c; ++c)
        out << QString(QLatin1Char(*c));
    return out;
}

} // namespace

const CurveFamily* TrigFamilyOf(int shape)
{
    // Each family is built on the first call and kept; the null is the entry check, which none of
    // these forms has.
    static const CurveFamily cosine{names("abcd"), QStringLiteral("y=(ax+b)Cos(cx+d) "), nullptr, cosineEquation,
                                    draw<14>};
    static const CurveFamily sine{names("abcd"), QStringLiteral("y=(ax+b)Sin(cx+d)"), nullptr, sineEquation, draw<15>};
    static const CurveFamily sum{names("abcdefgh"), QStringLiteral("y=(ax+b)Cos(cx+d)+(ex+f)Sin(gx+h)"), nullptr,
                                 sumEquation, draw<16>};
    static const CurveFamily cosinePower{names("abcdmn"), QStringLiteral("y=(ax+b)^m Cos^n(cx+d)"), nullptr,
                                         cosinePowerEquation, draw<17>};
    static const CurveFamily sinePower{names("abcdmn"), QStringLiteral("y=(ax+b)^m Sin^n(cx+d)"), nullptr,
                                       sinePowerEquation, draw<18>};
    static const CurveFamily sumPower{names("abcdefghmnpq"),
                                      QStringLiteral("y=(ax+b)^m Cos^n(cx+d) +(ex+f)^p Sin^q(gx+h)"), nullptr,
                                      sumPowerEquation, draw<19>};
    switch (shape) {
    case 14: return &cosine;
    case 15: return &sine;
    case 16: return &sum;
    case 17: return &cosinePower;
    case 18: return &sinePower;
    case 19: return &sumPower;
    default: return nullptr;
    }
}
