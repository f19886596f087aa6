// The rational curves y = (Ax^2 + Bx + C) / (Dx^2 + Ex + F) of the curve menu.
#pragma once

#include "curve_plotter/logic/curve_families.h"

// The family of a curve index 10 to 13, or null for any other index.
const CurveFamily* RationalFamilyOf(int shape);
