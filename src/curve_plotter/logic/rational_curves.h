// The rational curves y = (Ax^2 + Bx + C) / (Dx^2 + Ex + F) of the curve menu.
#pragma once

#include "curve_plotter/logic/curve_families.h"

// The family of a curve index 10 to 13, or null for any other index.
const CurveFamily* RationalFamilyOf(int shape);

// The real roots of a x^2 + b x + c, worked out in single precision: Root1
// with +sqrt(delta), Root2 with -sqrt(delta), the same root twice when delta
// is 0. No root (both 0) when delta < 0, when a is 0 (not a quadratic) or
// when the arithmetic leaves the single range.
struct QuadraticRoots {
    double Root1 = 0;
    double Root2 = 0;
    bool HasRealRoots = false;
};
QuadraticRoots SolveQuadratic(float a, float b, float c);

// Draws y = (Ax^2 + Bx + C) / (Dx^2 + Ex + F) on a list scaled for the
// window: first its blue asymptotes clipped to the window (y = A/D, y = B/E,
// x = -F/E, the oblique one, y = 0 and, for a quadratic denominator, x at
// each real root of it), then the curve sampled from XMin by repeated
// addition of 0.01 / precisionLevel. Neighbouring samples in the window are
// joined when their heights differ by less than 1 and no pole lies between
// them; a sample where the quotient is undefined is a gap. Only when no
// sample at all is defined is it a fault (a division by zero, or an overflow
// for 0/0 or a result beyond the double range).
std::optional<PlotFault> DrawRationalFunction(DisplayList& list, const PlotWindow& window, double A, double B,
                                              double C, double D, double E, double F, bool quadraticDenominator,
                                              int precisionLevel, double lineWidth, DrawColour colour);
