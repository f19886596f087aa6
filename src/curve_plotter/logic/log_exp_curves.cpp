#include "curve_plotter/logic/log_exp_curves.h"

const CurveFamily* LogExpFamilyOf(int shape)
{
    (void)shape;
    return nullptr;
}
