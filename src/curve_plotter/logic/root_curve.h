// The root-form curve y = ax^2 + bx + c + p (dx^2 + ex + f)^(m/n) of the curve menu.
#pragma once

#include "curve_plotter/logic/curve_families.h"

// The family of a curve index 22, or null for any other index.
const CurveFamily* RootFamilyOf(int shape);

// The coefficients of a root-form curve; m and n are rounded half to even to
// 16-bit integers when it is drawn.
struct RootCurve {
    double a = 0, b = 0, c = 0, p = 0, d = 0, e = 0, f = 0;
    double m = 1, n = 1;
};

// Sweeps x across the window by repeated addition of
// SweepStep(precisionLevel). Where Q = dx^2 + ex + f is negative the power is
// taken only under a whole exponent, or as the real odd root when m = 1 and n
// is an odd multiple of 3 (an even root of a negative Q is a gap); zero under a
// negative exponent, a result beyond the double range and a left-out sample
// are gaps and the sweep goes on. Samples in the window are joined, but not
// across a point where Q is 0 or changes sign under a negative exponent, nor
// from a sample whose y was not strictly inside the window. A fault comes
// back only when no sample at all has a value: the first failure met, or an
// overflow when m or n does not fit 16 bits (nothing drawn).
std::optional<PlotFault> DrawRootCurve(DisplayList& list, const PlotWindow& window, const RootCurve& curve,
                                       int precisionLevel, double lineWidth, DrawColour colour);

// The message of the entry of n = 0.
inline const QString kZeroRootMessage = QStringLiteral("n ne peut pas être nul!");
