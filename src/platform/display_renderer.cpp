/*
 * Draws a display list on a canvas. RenderDisplayList turns the list's corners into a
 * world-to-device transform with UserScale, clears when the list asks, and hands each item to the
 * canvas in device coordinates: dots go in batches, and outlines stay in world coordinates with
 * the transform. PainterCanvas draws these calls with an active QPainter, keeping the cosmetic pen
 * it last set, and sends texts to DrawTextInBox; RecordingCanvas only stores them. RenderOnPrinter
 * wraps the printer's painter in a PainterCanvas with its page and dot size, and DrawingBox wraps
 * the painter of its backing image, which paintEvent copies to the screen.
 */
#include "platform/display_renderer.h"

#include "core/formula_lines.h"
#include "platform/painted_text.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QPen>
#include <QResizeEvent>

#include <algorithm>

namespace platform {

// Maps x to sx*x + dx and y to sy*y + dy. For example, topLeft (0,10), bottomRight (10,0) and area
// 0,0 200×100 give sx = 20 and sy = -10, with offsets 0 and 100, so (0,10) lands on (0,0) and
// (10,0) lands on (200,100).
QTransform UserScale(QPointF topLeft, QPointF bottomRight, const QRectF& deviceArea)
{
    const double worldWidth = bottomRight.x() - topLeft.x();
    const double worldHeight = bottomRight.y() - topLeft.y();
    // A zero extent would divide by zero below, so the identity is returned and the points are
    // used as they are.
    if (worldWidth == 0 || worldHeight == 0)
        return QTransform();
    const double sx = deviceArea.width() / worldWidth;
    const double sy = deviceArea.height() / worldHeight;
    return QTransform(sx, 0, 0, sy, deviceArea.left() - topLeft.x() * sx, deviceArea.top() - topLeft.y() * sy);
}

void Canvas::worldOutline(const QList<QPointF>& through, const QTransform& toDevice, bool closed, double width,
                          const QColor& colour)
{
    QList<QPointF> at;
    at.reserve(through.size());
    for (const QPointF& p : through)
        at << toDevice.map(p);
    outline(at, closed, width, colour);
}

namespace {

// A cosmetic pen keeps its width in device dots whatever the painter's transform is. A width of
// zero or less becomes one dot, and round caps make a single point a round dot.
QPen cosmeticPen(double width, const QColor& colour)
{
    QPen pen(colour);
    pen.setCosmetic(true);
    pen.setWidthF(width > 0 ? width : 1);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

void PainterCanvas::clear(const QColor& background)
{
    m_painter.fillRect(m_area, background);
    // The clear is reported under the canvas's place name, or under "dessin" when it has none.
    ReportPaintedSurfaceCleared(m_where.isEmpty() ? QStringLiteral("dessin") : m_where);
}

void PainterCanvas::usePen(double width, const QColor& colour)
{
    // Thousands of dots of one colour and width share one pen.
    if (m_penSet && width == m_penWidth && colour == m_penColour)
        return;
    // The cache compares the width before it is scaled, and the device width is that width times
    // the dot size. For example, width 2 on a canvas with dot size 4 gives an 8-dot pen.
    m_painter.setPen(cosmeticPen((width > 0 ? width : 1) * m_dotSize, colour));
    m_penSet = true;
    m_penWidth = width;
    m_penColour = colour;
}

void PainterCanvas::point(QPointF at, double width, const QColor& colour)
{
    usePen(width, colour);
    m_painter.drawPoint(at);
}

void PainterCanvas::points(const QPointF* at, int count, double width, const QColor& colour)
{
    usePen(width, colour);
    m_painter.drawPoints(at, count);
}

void PainterCanvas::line(QPointF from, QPointF to, double width, const QColor& colour)
{
    usePen(width, colour);
    m_painter.drawLine(from, to);
}

void PainterCanvas::outline(const QList<QPointF>& through, bool closed, double width, const QColor& colour)
{
    usePen(width, colour);
    // Without this, drawPolygon would fill a closed outline with whatever brush the painter last
    // held.
    m_painter.setBrush(Qt::NoBrush);
    if (closed)
        m_painter.drawPolygon(through.constData(), static_cast<int>(through.size()));
    else
        m_painter.drawPolyline(through.constData(), static_cast<int>(through.size()));
}

void PainterCanvas::worldOutline(const QList<QPointF>& through, const QTransform& toDevice, bool closed,
                                 double width, const QColor& colour)
{
    // The raster engine maps every vertex by the painter's transform as it
    // strokes, with the same arithmetic as the mapping here, and a cosmetic
    // pen keeps its width in dots: the same pixels without the copy. Other
    // devices (the printer's page) get device points.
    QPaintEngine* engine = m_painter.paintEngine();
    // Only a raster painter whose transform is still the identity is drawn through. A printer's
    // engine, or a painter that already has a transform, would lose that transform when
    // resetTransform runs below, so those cases take the copying path.
    if (!engine || engine->type() != QPaintEngine::Raster || !m_painter.worldTransform().isIdentity()) {
        Canvas::worldOutline(through, toDevice, closed, width, colour);
        return;
    }
    usePen(width, colour);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setWorldTransform(toDevice);
    if (closed)
        m_painter.drawPolygon(through.constData(), static_cast<int>(through.size()));
    else
        m_painter.drawPolyline(through.constData(), static_cast<int>(through.size()));
    // The guard above means the earlier transform was the identity, so resetting restores it.
    // Later points, lines and texts arrive already in device coordinates.
    m_painter.resetTransform();
}

void PainterCanvas::box(const QRectF& area, const QColor& colour)
{
    m_painter.fillRect(area, colour);
}

void PainterCanvas::useTextFace(const QColor& colour, double fontSize)
{
    // A font size of zero or less keeps the painter's current size.
    QFont font = m_painter.font();
    if (fontSize > 0)
        font.setPointSizeF(fontSize);
    m_painter.setFont(font);
    m_painter.setPen(colour);
    // setPen(colour) replaced the cached cosmetic pen with a plain one. Marking the cache unset
    // makes the next dot, line or outline set its pen again.
    m_penSet = false;
}

void PainterCanvas::title(QPointF topLeft, const QString& text, const QColor& colour, double fontSize)
{
    useTextFace(colour, fontSize);
    // The metrics are taken for the painter's device, so line widths and spacing follow that
    // device's resolution, such as a printer's, and not the screen's.
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    const double room = m_area.right() - topLeft.x();
    const QStringList lines =
        FormulaLines(text, room, [&metrics](const QString& line) { return metrics.horizontalAdvance(line); });
    for (const QString& line : lines) {
        this->text(topLeft, line, colour, fontSize);
        // Each line goes through text(), which sets the face again, and the next line starts one
        // line spacing lower.
        topLeft.ry() += metrics.lineSpacing();
    }
}

void PainterCanvas::text(QPointF topLeft, const QString& text, const QColor& colour, double fontSize)
{
    useTextFace(colour, fontSize);
    // A label is placed by its top left corner; the room it has is the rest
    // of the picture or of the page, which cuts what goes beyond.
    const QSizeF room(std::max(0.0, m_area.right() - topLeft.x()), std::max(0.0, m_area.bottom() - topLeft.y()));
    // A corner outside the area is passed with an empty box. Inside the area, the box reaches to
    // the area's right and bottom edges, with each side clamped at zero.
    const bool inside = m_area.contains(topLeft);
    DrawTextInBox(m_painter, QRectF(topLeft, inside ? room : QSizeF(0, 0)),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text,
                  m_where.isEmpty() ? QStringLiteral("dessin") : m_where, PaintedLayer{true, m_clearOf});
}

void RecordingCanvas::clear(const QColor& background)
{
    calls.push_back({Call::Clear, {}, 0, background, {}, 0});
}

void RecordingCanvas::point(QPointF at, double width, const QColor& colour)
{
    calls.push_back({Call::Point, {at}, width, colour, {}, 0});
}

void RecordingCanvas::line(QPointF from, QPointF to, double width, const QColor& colour)
{
    calls.push_back({Call::Line, {from, to}, width, colour, {}, 0});
}

// RecordingCanvas keeps Canvas::worldOutline, which maps the vertices and calls this function, so
// tests see device points.
void RecordingCanvas::outline(const QList<QPointF>& through, bool closed, double width, const QColor& colour)
{
    QList<QPointF> points = through;
    // A closed outline is stored with its first point again at the end, so the closing segment is
    // visible: A,B,C becomes A,B,C,A. An empty list stays empty.
    if (closed && !points.isEmpty())
        points << points.first();
    calls.push_back({Call::Outline, points, width, colour, {}, 0});
}

void RecordingCanvas::box(const QRectF& area, const QColor& colour)
{
    // A box is stored as two corners, top left then bottom right.
    calls.push_back({Call::Box, {area.topLeft(), area.bottomRight()}, 0, colour, {}, 0});
}

void RecordingCanvas::text(QPointF topLeft, const QString& text, const QColor& colour, double fontSize)
{
    calls.push_back({Call::Text, {topLeft}, 0, colour, text, fontSize});
}

void RenderDisplayList(const DisplayList& list, Canvas& canvas, const QRectF& deviceArea, const QColor& foreground,
                       const QColor& background)
{
    const QTransform scale = UserScale(list.topLeft, list.bottomRight, deviceArea);
    if (list.clearFirst)
        canvas.clear(background);
    auto colourOf = [&](const DisplayItem& item) {
        // An item marked foreground takes the caller's colour; any other item uses its own red,
        // green and blue values.
        return item.colour.foreground ? foreground : QColor(item.colour.red, item.colour.green, item.colour.blue);
    };
    constexpr qsizetype kDotsAtOnce = 4096;
    // One buffer serves every item and is cleared for each batch, so it holds at most 4096 device
    // points.
    std::vector<QPointF> dots;
    dots.reserve(size_t(kDotsAtOnce));
    for (const DisplayItem& item : list.items) {
        const QColor colour = colourOf(item);
        const QList<QPointF>& points = item.points;
        switch (item.kind) {
        case DisplayItem::Kind::Point:
            // A sampled curve is up to a million dots in a run: they go to
            // the canvas in their order, some thousands at a time, so that the
            // device copy stays small.
            for (qsizetype from = 0; from < points.size(); from += kDotsAtOnce) {
                // For 10000 dots the batches are 0–4096, 4096–8192 and 8192–10000, the last
                // holding 1808 dots.
                const qsizetype to = std::min(from + kDotsAtOnce, points.size());
                dots.clear();
                for (qsizetype k = from; k < to; ++k)
                    dots.push_back(scale.map(points[k]));
                canvas.points(dots.data(), int(dots.size()), item.width, colour);
            }
            break;
        case DisplayItem::Kind::Segment:
            // A segment uses its first two points; any further points are ignored, and fewer than
            // two draws nothing.
            if (points.size() >= 2)
                canvas.line(scale.map(points[0]), scale.map(points[1]), item.width, colour);
            break;
        case DisplayItem::Kind::Outline:
            if (!points.isEmpty())
                canvas.worldOutline(points, scale, item.closed, item.width, colour);
            break;
        case DisplayItem::Kind::Box:
            if (points.size() >= 2)
                canvas.box(QRectF(scale.map(points[0]), scale.map(points[1])).normalized(), colour);
            break;
        case DisplayItem::Kind::Label:
            // The clear area holds only for this label; it is set back to empty afterwards so
            // later labels are not bound by it.
            if (item.clearOf.size() >= 2)
                canvas.setTextClearArea(QRectF(scale.map(item.clearOf[0]), scale.map(item.clearOf[1])).normalized());
            if (!points.isEmpty() && item.wraps)
                canvas.title(scale.map(points[0]), item.text, colour, item.fontSize);
            else if (!points.isEmpty())
                canvas.text(scale.map(points[0]), item.text, colour, item.fontSize);
            if (item.clearOf.size() >= 2)
                canvas.setTextClearArea(QRectF());
            break;
        }
    }
}

void RenderOnPrinter(const DisplayList& list, Printer& printer)
{
    QPainter& painter = printer.painter();
    const QRectF area = printer.pageArea();
    // The transform is reset so the page area is in device coordinates; restore() brings back the
    // painter's earlier state once the list is drawn.
    painter.save();
    painter.resetTransform();
    const QString where = QStringLiteral("impression › ") + printer.jobName();
    // A drawing on paper starts a sheet of its own.
    ReportPaintedSurfaceCleared(where);
    PainterCanvas canvas(painter, area, printer.DotSize(), where);
    RenderDisplayList(list, canvas, area, printer.ForeColor, Qt::white);
    painter.restore();
}

DrawingBox::DrawingBox(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills every rectangle it is asked to paint, so Qt need not erase the widget
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingBox::Draw(const DisplayList& list)
{
    // The image takes the widget's current size, at least 1×1. Its old contents stay at the top
    // left and the rest is BackColor.
    if (m_image.size() != size()) {
        QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        grown.fill(BackColor);
        if (!m_image.isNull()) {
            QPainter copy(&grown);
            copy.drawImage(0, 0, m_image);
        }
        m_image = grown;
    }
    {
        // The painter lives in this block so that it ends before update() asks for a repaint from
        // the image.
        QPainter painter(&m_image);
        const QRectF area(QPointF(0, 0), QSizeF(m_image.size()));
        PainterCanvas canvas(painter, area, 1.0, placeName());
        RenderDisplayList(list, canvas, area, ForeColor, BackColor);
    }
    update();
}

QString DrawingBox::placeName() const
{
    QString where;
    // Only the nearest named FormBase ancestor is used.
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->inherits("FormBase") && !w->objectName().isEmpty()) {
            where = w->objectName() + QStringLiteral(" › ");
            break;
        }
    return where + (objectName().isEmpty() ? QStringLiteral("DrawingBox") : objectName());
}

void DrawingBox::Cls()
{
    ReportPaintedSurfaceCleared(placeName());
    // Cls makes a fresh image, so nothing of the old picture is kept, unlike a resize.
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(BackColor);
    update();
}

void DrawingBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Any part of the rectangle that the image does not cover, such as before the first Draw or
    // after the widget grows, stays BackColor.
    painter.fillRect(event->rect(), BackColor);
    if (!m_image.isNull())
        painter.drawImage(event->rect().topLeft(), m_image, event->rect());
}

void DrawingBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With no image yet there is nothing to keep; Draw makes one at the current size.
    if (m_image.isNull())
        return;
    QImage kept(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    kept.fill(BackColor);
    QPainter copy(&kept);
    copy.drawImage(0, 0, m_image);
    // The painter is ended so that kept is no longer being painted when it becomes the image.
    copy.end();
    m_image = kept;
}

} // namespace platform
