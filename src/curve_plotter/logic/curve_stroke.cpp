/*
 * Gathers finite, in-window samples into a running stroke and flushes it to the display list when
 * a gap, a break or finish ends it.
 */
#include "curve_plotter/logic/curve_stroke.h"

#include <cmath>

CurveStroke::CurveStroke(DisplayList& list, const PlotWindow& window, double lineWidth, DrawColour colour)
    : m_list(list), m_window(window), m_width(lineWidth), m_colour(colour)
{
}

void CurveStroke::add(QPointF at, bool joinToPrevious)
{
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || !m_window.contains(at.x(), at.y())) {
        gap();
        return;
    }
    if (!joinToPrevious)
        finish();
    m_stroke << at;
}

void CurveStroke::gap()
{
    finish();
}

void CurveStroke::finish()
{
    // One sample becomes a dot, several an open polyline, and an empty run adds nothing.
    if (m_stroke.size() == 1)
        m_list.point(m_stroke.first(), m_width, m_colour);
    else if (m_stroke.size() > 1)
        m_list.outline(m_stroke, false, m_width, m_colour);
    m_stroke.clear();
}
