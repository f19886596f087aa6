// The logarithmic and the exponential curve of the curve menu:
//   y = (ax+b)^m (Ln((cx+d)^n))^p   and   y = (ax+b)^m Exp((cx+d)^n).
#pragma once

#include "curve_plotter/logic/curve_families.h"

// The family of a curve index 20 and 21, or null for any other index.
const CurveFamily* LogExpFamilyOf(int shape);

// Both curves sampled from XMin to XMax by repeated addition of
// 0.01 / precisionLevel. A sample is undefined where the logarithm's argument
// is not positive, where a zero base has a negative power, or where a value
// leaves the double range; it is a gap and the sweep goes on. A power that
// underflows to 0 is the value 0. Neighbouring samples inside the window are
// joined unless the earlier one lies on the window's top or bottom edge or a
// pole lies between them (a base under a negative power, or the argument of
// the logarithm, is 0 or changes sign). Only when no sample is defined is an
// arithmetic failure met on the way reported as a fault; a power outside
// -32768..32767 is an overflow before anything is drawn. The powers are
// rounded to whole numbers, an exact half to the even one.
std::optional<PlotFault> DrawLogFunction(DisplayList& list, const PlotWindow& window, double a, double b, double c,
                                         double d, double m, double n, double p, int precisionLevel,
                                         double lineWidth, DrawColour colour);
std::optional<PlotFault> DrawExpFunction(DisplayList& list, const PlotWindow& window, double a, double b, double c,
                                         double d, double m, double n, int precisionLevel, double lineWidth,
                                         DrawColour colour);
