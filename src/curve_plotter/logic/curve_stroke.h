// The strokes of a sampled curve. Neighbouring samples are joined by a line
// unless one of them is undefined, not finite or outside the window, or the
// caller says a pole lies between them (or a join limit of the curve keeps
// them apart); a sample left alone is a dot. So a curve is broken where it is
// undefined and never drawn across a pole.
#pragma once

#include "core/display_list.h"
#include "curve_plotter/logic/plot_axes.h"

class CurveStroke {
public:
    CurveStroke(DisplayList& list, const PlotWindow& window, double lineWidth, DrawColour colour);
    ~CurveStroke() { finish(); }
    CurveStroke(const CurveStroke&) = delete;
    CurveStroke& operator=(const CurveStroke&) = delete;

    // A defined sample. joinToPrevious false breaks the stroke before it.
    // A sample that is not finite or lies outside the window is a gap.
    void add(QPointF at, bool joinToPrevious = true);
    // An undefined sample: the stroke breaks here.
    void gap();
    // Ends the current stroke (also done on destruction).
    void finish();

private:
    DisplayList& m_list;
    PlotWindow m_window;
    double m_width;
    DrawColour m_colour;
    QList<QPointF> m_stroke;
};

// Whether a pole may lie between two samples of a quotient or of a base under
// a negative power: the denominator (or the base) is 0 at either sample or
// changes sign between them.
inline bool PoleBetween(double before, double after)
{
    return before == 0 || after == 0 || (before < 0) != (after < 0);
}
