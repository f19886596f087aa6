#include "curve_plotter/logic/rational_curves.h"

const CurveFamily* RationalFamilyOf(int shape)
{
    (void)shape;
    return nullptr;
}
