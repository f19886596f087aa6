// The root-form curve y = ax^2 + bx + c + p (dx^2 + ex + f)^(m/n) of the curve menu.
#pragma once

#include "curve_plotter/logic/curve_families.h"

// The family of a curve index 22, or null for any other index.
const CurveFamily* RootFamilyOf(int shape);
