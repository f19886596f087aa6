// The logarithmic and the exponential curve of the curve menu.
#pragma once

#include "curve_plotter/logic/curve_families.h"

// The family of a curve index 20 and 21, or null for any other index.
const CurveFamily* LogExpFamilyOf(int shape);
