#include "platform/painted_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace platform {

namespace {

PaintedTextWatcher& watcher()
{
    static PaintedTextWatcher w;
    return w;
}

} // namespace

PaintedTextWatcher setPaintedTextWatcher(PaintedTextWatcher w)
{
    PaintedTextWatcher previous = std::move(watcher());
    watcher() = std::move(w);
    return previous;
}

QSizeF PaintedTextRoom(const QPainter& painter, const QRectF& box, int flags, const QString& text)
{
    // The text is measured as the painter lays it out: in its font, on its
    // device (a printer's dots are not the screen's pixels).
    const QFontMetricsF metrics = painter.device() ? QFontMetricsF(painter.font(), painter.device())
                                                   : QFontMetricsF(painter.font());
    // Where the box gives no width of its own, a wrapped text has none to keep to.
    const QRectF room(box.topLeft(), QSizeF(std::max(0.0, box.width()), std::max(0.0, box.height())));
    return metrics.boundingRect(room, flags & ~Qt::TextDontClip, text).size();
}

void DrawTextInBox(QPainter& painter, const QRectF& box, int flags, const QString& text, const QString& where)
{
    painter.drawText(box, flags, text);
    if (!watcher() || text.isEmpty())
        return;
    // The watcher may paint or install another: it works on its own copy.
    const PaintedTextWatcher tell = watcher();
    tell(PaintedText{where, text, box, PaintedTextRoom(painter, box, flags, text)});
}

} // namespace platform
