#include "editor/editor_colours.h"

qint64 ColourNumber(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return qint64(rgb.red()) + 256 * qint64(rgb.green()) + 65536 * qint64(rgb.blue());
}

bool ColourOfSettingText(const QString& text, QColor& colour)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF)
        return false;
    colour = QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
    return true;
}
