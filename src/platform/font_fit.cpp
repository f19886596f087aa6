#include "platform/font_fit.h"

#include <QFontMetrics>

namespace platform {

QFont FitFont(QFont font, const std::function<bool(const QFont&)>& fits, double smallest, double step)
{
    while (font.pointSizeF() > smallest && !fits(font))
        font.setPointSizeF(std::max(font.pointSizeF() - step, smallest));
    return font;
}

QFont FitTextsToWidth(const QFont& font, const QStringList& texts, int room, double smallest, double step)
{
    return FitFont(
        font,
        [&texts, room](const QFont& face) {
            const QFontMetrics metrics(face);
            for (const QString& text : texts)
                if (metrics.horizontalAdvance(text) > room)
                    return false;
            return true;
        },
        smallest, step);
}

} // namespace platform
