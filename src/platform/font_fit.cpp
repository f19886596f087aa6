/*
 * Shrinks a font step by step until a test on it holds. FitFont runs the loop, FitTextsToWidth
 * supplies a test on the texts' width, and FitLineBox works out a line box's text room from its
 * style and fits the box's own text in it.
 */
#include "platform/font_fit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform {

QFont FitFont(QFont font, const std::function<bool(const QFont&)>& fits, double smallest, double step)
{
    // A face given in pixels reports a point size of -1, so the loop never runs. The max clamps
    // the last step: 6.1 with a step of 0.25 becomes 6.0, not 5.85.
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

QFont FitLineBox(const QLineEdit* box, const QFont& face, double smallest, bool* whole)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // For example, contents 100 pixels wide with no margins leave 100 − 4 − 1 = 95.
    const int room = contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
    const QFont fitted = FitTextsToWidth(face, {box->text()}, room, smallest, 0.5);
    if (whole)
        *whole = QFontMetrics(fitted).horizontalAdvance(box->text()) <= room;
    return fitted;
}

} // namespace platform
