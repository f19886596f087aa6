// Positions and sizes given in twips: 1440 twips are one logical inch, 96
// pixels at 100 % scale, so 15 twips make one pixel.
#pragma once

#include <QRect>
#include <cmath>

class QWidget;

constexpr int twips(int t) { return t / 15; }
constexpr int toTwips(int px) { return px * 15; }

// A place given in twips, fractions included (2248.5), made pixels in one
// step: both edges are rounded, so neighbours 315 twips apart stay 21 pixels
// apart and a fraction is only lost at the very end.
inline QRect TwipsRect(double left, double top, double width, double height)
{
    const int x0 = int(std::lround(left / 15.0));
    const int y0 = int(std::lround(top / 15.0));
    const int x1 = int(std::lround((left + width) / 15.0));
    const int y1 = int(std::lround((top + height) / 15.0));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// Places a control at a designed place given in twips.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);
