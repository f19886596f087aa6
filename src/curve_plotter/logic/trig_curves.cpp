#include "curve_plotter/logic/trig_curves.h"

const CurveFamily* TrigFamilyOf(int shape)
{
    (void)shape;
    return nullptr;
}
