// The six trigonometric curves of the curve menu, with and without powers.
// All six are drawn by one formula,
//   y = (a x + b)^m Cos^n(c x + d) + (e x + f)^p Sin^q(g x + h),
// each form being a choice of its twelve arguments.
#pragma once

#include "curve_plotter/logic/curve_families.h"

// The twelve arguments of the trigonometric drawer.
struct TrigArguments {
    double a = 0, b = 0, c = 0, d = 0;  // the cosine term's base a x + b and angle c x + d
    double e = 0, f = 0, g = 0, h = 0;  // the sine term's base e x + f and angle g x + h
    double m = 1, n = 1, p = 1, q = 1;  // powers of the two bases, the cosine and the sine
};

// The value of the formula at x; false where it has no real finite value (a
// negative base under a power that is not whole, a zero base under a
// negative power, a result beyond the double range). Angles are radians.
bool TrigValue(const TrigArguments& k, double x, double& y);

// Draws the formula across the window, x from XMin by repeated addition of
// 0.01 / precisionLevel while x <= XMax. Neighbouring samples inside the
// window are joined, except where a base under a negative power (a x + b,
// e x + f, the cosine or the sine) is 0 or changes sign between them: there
// lies a pole. A sample without a value is a gap and the sweep goes on. Only
// when no sample at all has a value is the drawing a fault: a division by
// zero, an invalid power or an overflow, as the first sample shows.
std::optional<PlotFault> DrawTrigFunction(DisplayList& list, const PlotWindow& window, const TrigArguments& k,
                                          int precisionLevel, double lineWidth, DrawColour colour);

// The drawer's arguments for curve index 14 to 19 from the entered values.
TrigArguments TrigArgumentsOf(int shape, const CurveParams& params);

// The family of a curve index 14 to 19, or null for any other index.
const CurveFamily* TrigFamilyOf(int shape);
