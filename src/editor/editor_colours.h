// The editor's colours as the settings store keeps them ("TextColor",
// "BackColor"): the decimal text of red + 256 × green + 65536 × blue.
#pragma once

#include "platform/colour_number.h"

#include <QColor>
#include <QString>

// The colour of a stored text; false (colour untouched) when the text is not
// a whole number from 0 to 16777215.
bool ColourOfSettingText(const QString& text, QColor& colour);
