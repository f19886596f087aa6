/*
 * Parses a stored colour setting's trimmed decimal text, 0 to 0xFFFFFF, into a QColor.
 */
#include "editor/editor_colours.h"

bool ColourOfSettingText(const QString& text, QColor& colour)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF)
        return false;
    colour = ColourOfNumber(n);
    return true;
}
