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

namespace {

// The part two rectangles share, each side shrunk by the half unit of the
// rounding of positions: empty when they only touch.
bool meet(const QRectF& a, const QRectF& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QRectF shared = a.intersected(b);
    return shared.width() > 0.5 && shared.height() > 0.5;
}

} // namespace

bool PaintedText::overItsClearArea() const
{
    return meet(drawn, clearOf);
}

bool PaintedText::overlaps(const PaintedText& other) const
{
    return meet(drawn, other.drawn);
}

void DrawTextInBox(QPainter& painter, const QRectF& box, int flags, const QString& text, const QString& where,
                   const PaintedLayer& layer)
{
    painter.drawText(box, flags, text);
    if (!watcher() || text.isEmpty())
        return;
    const QFontMetricsF metrics = painter.device() ? QFontMetricsF(painter.font(), painter.device())
                                                   : QFontMetricsF(painter.font());
    const QRectF room(box.topLeft(), QSizeF(std::max(0.0, box.width()), std::max(0.0, box.height())));
    PaintedText painted{where, text, box, PaintedTextRoom(painter, box, flags, text)};
    painted.drawn = metrics.boundingRect(room, flags & ~Qt::TextDontClip, text);
    painted.clearOf = layer.clearOf;
    painted.layered = layer.layered;
    // The watcher may paint or install another: it works on its own copy.
    const PaintedTextWatcher tell = watcher();
    tell(painted);
}

void ReportPaintedSurfaceCleared(const QString& where)
{
    if (!watcher())
        return;
    PaintedText cleared;
    cleared.where = where;
    cleared.layered = true;
    cleared.cleared = true;
    const PaintedTextWatcher tell = watcher();
    tell(cleared);
}

} // namespace platform
