// Colours as the program stores and passes them around: one number,
// red + 256 green + 65536 blue (255 for pure red, 16777215 for white).
#pragma once

#include <QColor>

inline qint64 ColourNumber(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return qint64(rgb.red()) + 256 * qint64(rgb.green()) + 65536 * qint64(rgb.blue());
}

// The colour of a number; only its low 24 bits count.
inline QColor ColourOfNumber(qint64 number)
{
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}
