// The editor's colours as the settings store keeps them ("TextColor",
// "BackColor"): the decimal text of red + 256 × green + 65536 × blue.
#pragma once

#include <QColor>
#include <QString>

// 255 for pure red, 16777215 for white.
qint64 ColourNumber(const QColor& colour);
// The colour of a stored text; false (colour untouched) when the text is not
// a whole number from 0 to 16777215.
bool ColourOfSettingText(const QString& text, QColor& colour);
