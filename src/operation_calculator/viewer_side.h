// The calculator's side of the viewer: opens the viewer on the last accepted
// calculation and lays it out as a written sum.
#pragma once

#include <QString>

class ViewerWindow;

// The last accepted calculation, as the viewer shows it.
struct ShownCalculation {
    int operation = 0;       // 1 to 8
    QString operand1;        // blanks removed (a concatenation's keep them: they are strings)
    QString operand2;
    QString result;          // the result as the calculator shows it
    QString answer;          // the pupil's answer, empty when none was taken
    qint64 remainder = 0;    // of a division, integer division or modulo
};

namespace viewer_side {

// Shows the viewer below a window at `top` of `height` twips when the main
// window has room for it, and fills it with the calculation. Returns false
// when a picture of the viewer is lost: the pupil is told and the viewer
// goes away.
bool ShowCalculation(const ShownCalculation& calculation, int top, int height);

// Lays the calculation out in the viewer.
void PlacerNombres(ViewerWindow& viewer, const ShownCalculation& calculation);

} // namespace viewer_side
