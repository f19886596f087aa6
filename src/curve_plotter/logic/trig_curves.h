// The six trigonometric curves of the curve menu, with and without powers.
#pragma once

#include "curve_plotter/logic/curve_families.h"

// The family of a curve index 14 to 19, or null for any other index.
const CurveFamily* TrigFamilyOf(int shape);
