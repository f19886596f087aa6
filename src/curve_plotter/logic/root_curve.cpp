#include "curve_plotter/logic/root_curve.h"

const CurveFamily* RootFamilyOf(int shape)
{
    (void)shape;
    return nullptr;
}
