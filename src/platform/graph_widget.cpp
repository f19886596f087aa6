#include "platform/graph_widget.h"
#include "platform/colour_number.h"

#include "core/vb.h"
#include "platform/printer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

GraphWidget::ClipboardSink& clipboardSink()
{
    static GraphWidget::ClipboardSink sink;
    return sink;
}

// One axis of the plot: world values onto an interval of pixels. Computed
// on halves so that the widest doubles still give a finite span; an empty or
// reversed range shows one unit around its lower end.
struct AxisMap {
    double lo = 0, halfSpan = 0.5;
    double p0 = 0, p1 = 1;   // the pixels of lo and of lo + span

    AxisMap(double from, double to, double pixelFrom, double pixelTo) : lo(from), p0(pixelFrom), p1(pixelTo)
    {
        const double h = to / 2 - from / 2;
        if (h > 0 && std::isfinite(h))
            halfSpan = h;
        else
            lo = from - 0.5;
    }
    double pixel(double v) const
    {
        const double t = (v / 2 - lo / 2) / halfSpan;
        // Far outside the area a point only gives a direction: keep it finite.
        return p0 + std::clamp(t, -1e4, 1e4) * (p1 - p0);
    }
    double value(double pixel) const
    {
        const double t = (pixel - p0) / (p1 - p0);
        return lo + t * 2 * halfSpan;
    }
};

// A scale value as the program writes numbers: four significant digits, the
// locale's separator.
QString ScaleText(double v, double step)
{
    if (std::abs(v) < std::abs(step) * 1e-9)
        v = 0;
    QString text = QString::number(v, 'g', 4);
    return text.replace(QLatin1Char('.'), vb::DecimalSeparator());
}

int Divisions(double divisions)
{
    if (!std::isfinite(divisions))
        return 1;
    return int(std::clamp(std::round(divisions), 1.0, 100.0));
}

void DrawMarker(QPainter& p, int type, QPointF at, double r)
{
    switch (type) {
    case GraphWidget::Circle:
        p.drawEllipse(at, r, r);
        break;
    case GraphWidget::Square:
        p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        break;
    case GraphWidget::Diamond:
        p.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)}));
        break;
    case GraphWidget::Asterisk: {
        const double d = r * 0.7071;
        p.drawLine(at + QPointF(-r, 0), at + QPointF(r, 0));
        p.drawLine(at + QPointF(0, -r), at + QPointF(0, r));
        p.drawLine(at + QPointF(-d, -d), at + QPointF(d, d));
        p.drawLine(at + QPointF(-d, d), at + QPointF(d, -d));
        break;
    }
    case GraphWidget::DownTriangle:
        p.drawPolygon(QPolygonF({at + QPointF(-r, -r), at + QPointF(r, -r), at + QPointF(0, r)}));
        break;
    case GraphWidget::UpTriangle:
        p.drawPolygon(QPolygonF({at + QPointF(-r, r), at + QPointF(r, r), at + QPointF(0, -r)}));
        break;
    case GraphWidget::LeftTriangle:
        p.drawPolygon(QPolygonF({at + QPointF(r, -r), at + QPointF(r, r), at + QPointF(-r, 0)}));
        break;
    case GraphWidget::RightTriangle:
        p.drawPolygon(QPolygonF({at + QPointF(-r, -r), at + QPointF(-r, r), at + QPointF(r, 0)}));
        break;
    default:
        break;
    }
}

} // namespace

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphWidget::setCaption(const QString& text) { m_caption = text; update(); }
void GraphWidget::setXLabel(const QString& text) { m_xLabel = text; update(); }
void GraphWidget::setYLabel(const QString& text) { m_yLabel = text; update(); }
void GraphWidget::setGridColor(qint32 colour) { m_gridColor = colour; update(); }
void GraphWidget::setLabelColor(qint32 colour) { m_labelColor = colour; update(); }
void GraphWidget::setCursorColor(qint32 colour) { m_cursorColor = colour; update(); }
void GraphWidget::setFrameColor(qint32 colour) { m_frameColor = colour; update(); }
void GraphWidget::setPlotAreaColor(qint32 colour) { m_plotAreaColor = colour; update(); }
void GraphWidget::setFrameStyle(int style) { m_frameStyle = style; update(); }
void GraphWidget::setXGridNumber(double divisions) { m_xGridNumber = divisions; update(); }
void GraphWidget::setYGridNumber(double divisions) { m_yGridNumber = divisions; update(); }
void GraphWidget::setShowGrid(bool show) { m_showGrid = show; update(); }

void GraphWidget::SetRange(double xmin, double xmax, double ymin, double ymax)
{
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax))
        return;
    m_homeXMin = xmin;
    m_homeXMax = xmax;
    m_homeYMin = ymin;
    m_homeYMax = ymax;
    showRange(xmin, xmax, ymin, ymax);
}

void GraphWidget::showRange(double xmin, double xmax, double ymin, double ymax)
{
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax))
        return;
    m_xMin = xmin;
    m_xMax = xmax;
    m_yMin = ymin;
    m_yMax = ymax;
    update();
}

void GraphWidget::AddElement()
{
    m_elements.emplace_back();
    update();
}

void GraphWidget::ClearGraph()
{
    m_elements.clear();
    m_current = -1;
    update();
}

void GraphWidget::PlotXY(double x, double y, int element)
{
    if (element < 0 || element >= ElementCount())
        return;
    m_elements[size_t(element)].points.emplace_back(x, y);
    update();
}

void GraphWidget::setElement(int element)
{
    if (element >= 0 && element < ElementCount())
        m_current = element;
}

const GraphWidget::Series* GraphWidget::element(int index) const
{
    return index >= 0 && index < ElementCount() ? &m_elements[size_t(index)] : nullptr;
}

GraphWidget::Series* GraphWidget::current()
{
    return m_current >= 0 && m_current < ElementCount() ? &m_elements[size_t(m_current)] : nullptr;
}

qint32 GraphWidget::ElementLineColor() const { const auto* e = element(m_current); return e ? e->lineColor : 0; }
qint32 GraphWidget::ElementPointColor() const { const auto* e = element(m_current); return e ? e->pointColor : 0; }
int GraphWidget::ElementLinetype() const { const auto* e = element(m_current); return e ? e->lineType : 0; }
int GraphWidget::ElementWidth() const { const auto* e = element(m_current); return e ? e->lineWidth : 0; }
int GraphWidget::ElementPointSymbol() const { const auto* e = element(m_current); return e ? e->pointType : 0; }
bool GraphWidget::ElementSolidPoint() const { const auto* e = element(m_current); return e && e->solidPoints; }

void GraphWidget::setElementLineColor(qint32 colour) { if (auto* e = current()) { e->lineColor = colour; update(); } }
void GraphWidget::setElementPointColor(qint32 colour) { if (auto* e = current()) { e->pointColor = colour; update(); } }
void GraphWidget::setElementLinetype(int type) { if (auto* e = current()) { e->lineType = type; update(); } }
void GraphWidget::setElementWidth(int width) { if (auto* e = current()) { e->lineWidth = width; update(); } }
void GraphWidget::setElementPointSymbol(int type) { if (auto* e = current()) { e->pointType = type; update(); } }
void GraphWidget::setElementSolidPoint(bool solid) { if (auto* e = current()) { e->solidPoints = solid; update(); } }

void GraphWidget::setTrackMode(int mode)
{
    if (mode < TrackNone || mode > TrackPanY)
        return;
    m_trackMode = mode;
    m_dragging = false;
    m_cursorShown = false;
    updateMouseCursor();
    update();
    emit TrackModeChanged(mode);
}

void GraphWidget::updateMouseCursor()
{
    switch (m_trackMode) {
    case TrackCurrentPosition:
    case TrackCursorPosition:
    case TrackZoom:
        setCursor(Qt::CrossCursor);
        break;
    case TrackPanXY:
        setCursor(Qt::SizeAllCursor);
        break;
    case TrackPanX:
        setCursor(Qt::SizeHorCursor);
        break;
    case TrackPanY:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

GraphWidget::ClipboardSink GraphWidget::setClipboardSink(ClipboardSink sink)
{
    ClipboardSink previous = std::move(clipboardSink());
    clipboardSink() = std::move(sink);
    return previous;
}

void GraphWidget::CopyToClipboard()
{
    QImage picture(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        render(painter, QRectF(QPointF(0, 0), QSizeF(picture.size())), false);
    }
    if (clipboardSink())
        clipboardSink()(picture);
    else if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture);
}

void GraphWidget::PrintGraph()
{
    platform::Printer printer;
    QPainter& painter = printer.painter();
    const QRectF page = printer.pageArea();
    // The graph as it shows, or of a usual size while it is too small to read.
    QSizeF logical = size();
    if (logical.width() < 400 || logical.height() < 250)
        logical = QSizeF(800, 500);
    const double scale = std::min(page.width() / logical.width(), page.height() / logical.height());
    painter.save();
    painter.resetTransform();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    render(painter, QRectF(QPointF(0, 0), logical), false);
    painter.restore();
    printer.EndDoc();
}

QRectF GraphWidget::plotArea(const QRectF& area) const
{
    const double text = 14;   // the height of a line of the scales and axis titles
    const double top = m_caption.isEmpty() ? 12 : 12 + 20;
    const double left = 12 + (m_yLabel.isEmpty() ? 0 : text + 6) + 56;
    const double bottom = 8 + text + 6 + (m_xLabel.isEmpty() ? 0 : text + 6);
    const double right = 24;
    QRectF plot = area.adjusted(left, top, -right, -bottom);
    if (plot.width() < 1)
        plot.setWidth(1);
    if (plot.height() < 1)
        plot.setHeight(1);
    return plot;
}

QPointF GraphWidget::toGraph(QPointF pixel) const
{
    const QRectF plot = plotArea(QRectF(rect()));
    const AxisMap xs(m_xMin, m_xMax, plot.left(), plot.right());
    const AxisMap ys(m_yMin, m_yMax, plot.bottom(), plot.top());
    return QPointF(xs.value(pixel.x()), ys.value(pixel.y()));
}

QPointF GraphWidget::toPixel(QPointF graph) const
{
    const QRectF plot = plotArea(QRectF(rect()));
    const AxisMap xs(m_xMin, m_xMax, plot.left(), plot.right());
    const AxisMap ys(m_yMin, m_yMax, plot.bottom(), plot.top());
    return QPointF(xs.pixel(graph.x()), ys.pixel(graph.y()));
}

void GraphWidget::render(QPainter& p, const QRectF& area, bool withCursor) const
{
    p.save();
    // Lines and markers in plain colours, as crisp on paper as on screen.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF plot = plotArea(area);

    // The control's face and its frame.
    p.fillRect(area, ColourOfNumber(m_frameColor));
    const QColor face = ColourOfNumber(m_frameColor);
    if (m_frameStyle == 1) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (m_frameStyle == 2) {
        const QRectF outer = area.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(face.lighter(160), 2));
        p.drawLine(outer.topLeft(), outer.topRight());
        p.drawLine(outer.topLeft(), outer.bottomLeft());
        p.setPen(QPen(face.darker(160), 2));
        p.drawLine(outer.bottomLeft(), outer.bottomRight());
        p.drawLine(outer.topRight(), outer.bottomRight());
    }

    // The plotting area, sunken in the 3-D style, outlined in the 2-D one.
    p.fillRect(plot, ColourOfNumber(m_plotAreaColor));
    const AxisMap xs(m_xMin, m_xMax, plot.left(), plot.right());
    const AxisMap ys(m_yMin, m_yMax, plot.bottom(), plot.top());
    const int nx = Divisions(m_xGridNumber);
    const int ny = Divisions(m_yGridNumber);

    // The grid.
    if (m_showGrid) {
        p.setPen(QPen(ColourOfNumber(m_gridColor), 1, Qt::DotLine));
        for (int i = 1; i < nx; ++i) {
            const double x = plot.left() + plot.width() * i / nx;
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        for (int j = 1; j < ny; ++j) {
            const double y = plot.bottom() - plot.height() * j / ny;
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }

    // The scales: a tick and a value at each division, as many values as fit.
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(false);
    p.setFont(font);
    const QFontMetricsF metrics(font, p.device());
    const QColor labels = ColourOfNumber(m_labelColor);
    p.setPen(QPen(labels, 1));
    const double xSpan = xs.halfSpan * 2, ySpan = ys.halfSpan * 2;
    {
        const double widest = metrics.horizontalAdvance(ScaleText(xs.lo + xSpan / 2, xSpan / nx)) + 12;
        const int stride = std::max(1, int(std::ceil(widest / std::max(1.0, plot.width() / nx))));
        for (int i = 0; i <= nx; ++i) {
            const double x = plot.left() + plot.width() * i / nx;
            p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
            if (i % stride)
                continue;
            const QString text = ScaleText(xs.lo + xSpan * i / nx, xSpan / nx);
            p.drawText(QRectF(x - 60, plot.bottom() + 5, 120, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                       text);
        }
        const int vstride = std::max(1, int(std::ceil((metrics.height() + 2) / std::max(1.0, plot.height() / ny))));
        for (int j = 0; j <= ny; ++j) {
            const double y = plot.bottom() - plot.height() * j / ny;
            p.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
            if (j % vstride)
                continue;
            const QString text = ScaleText(ys.lo + ySpan * j / ny, ySpan / ny);
            p.drawText(QRectF(plot.left() - 66, y - metrics.height() / 2, 60, metrics.height()),
                       Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

    // The titles.
    if (!m_xLabel.isEmpty())
        p.drawText(QRectF(plot.left(), area.bottom() - 8 - metrics.height(), plot.width(), metrics.height()),
                   Qt::AlignHCenter | Qt::AlignBottom, m_xLabel);
    if (!m_yLabel.isEmpty()) {
        p.save();
        p.translate(area.left() + 10, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                   m_yLabel);
        p.restore();
    }
    if (!m_caption.isEmpty()) {
        QFont bold = font;
        bold.setPixelSize(14);
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRectF(area.left(), area.top() + 6, area.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter,
                   m_caption);
        p.setFont(font);
    }

    // The elements, inside the plotting area.
    p.setClipRect(plot);
    const double baseline = std::clamp(ys.pixel(0.0), plot.top(), plot.bottom());
    for (const Series& e : m_elements) {
        QPolygonF pixels;
        pixels.reserve(qsizetype(e.points.size()));
        for (const QPointF& pt : e.points)
            if (std::isfinite(pt.x()) && std::isfinite(pt.y()))
                pixels << QPointF(xs.pixel(pt.x()), ys.pixel(pt.y()));
        if (pixels.isEmpty())
            continue;
        const double width = std::max(1, e.lineWidth);
        QPen pen(ColourOfNumber(e.lineColor), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        switch (e.lineType) {
        case Dash: pen.setStyle(Qt::DashLine); break;
        case Dot: pen.setStyle(Qt::DotLine); break;
        case DashDot: pen.setStyle(Qt::DashDotLine); break;
        case DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
        default: break;
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (e.lineType) {
        case Solid:
        case Dash:
        case Dot:
        case DashDot:
        case DashDotDot:
            if (pixels.size() > 1)
                p.drawPolyline(pixels);
            break;
        case StepXY:
        case StepYX: {
            QPolygonF steps;
            steps << pixels.first();
            for (qsizetype i = 1; i < pixels.size(); ++i) {
                const QPointF& a = pixels[i - 1];
                const QPointF& b = pixels[i];
                steps << (e.lineType == StepXY ? QPointF(b.x(), a.y()) : QPointF(a.x(), b.y())) << b;
            }
            if (steps.size() > 1)
                p.drawPolyline(steps);
            break;
        }
        case Bars: {
            const double half = 2 + width;
            p.setPen(Qt::NoPen);
            p.setBrush(ColourOfNumber(e.lineColor));
            for (const QPointF& b : pixels)
                p.drawRect(QRectF(QPointF(b.x() - half, std::min(b.y(), baseline)),
                                  QPointF(b.x() + half, std::max(b.y(), baseline))));
            p.setBrush(Qt::NoBrush);
            break;
        }
        case Sticks:
            for (const QPointF& b : pixels)
                p.drawLine(QPointF(b.x(), baseline), b);
            break;
        default:   // no line
            break;
        }
        if (e.pointType > NoPoint && e.pointType <= RightTriangle) {
            const QColor colour = ColourOfNumber(e.pointColor);
            p.setPen(QPen(colour, 1));
            p.setBrush(e.solidPoints ? QBrush(colour) : QBrush(Qt::NoBrush));
            const double r = 2.5 + width;
            for (const QPointF& b : pixels)
                DrawMarker(p, e.pointType, b, r);
            p.setBrush(Qt::NoBrush);
        }
    }

    // The cursor of the position modes, and the rectangle of a zoom.
    const QColor cursor = ColourOfNumber(m_cursorColor);
    if (withCursor && m_cursorShown && (m_trackMode == TrackCurrentPosition || m_trackMode == TrackCursorPosition)) {
        const QPointF c(xs.pixel(m_cursorX), ys.pixel(m_cursorY));
        p.setPen(QPen(cursor, 1));
        p.drawLine(QPointF(plot.left(), c.y()), QPointF(plot.right(), c.y()));
        p.drawLine(QPointF(c.x(), plot.top()), QPointF(c.x(), plot.bottom()));
    }
    if (withCursor && m_dragging && m_trackMode == TrackZoom) {
        p.setPen(QPen(cursor, 1, Qt::DashLine));
        p.drawRect(QRectF(m_dragStart, m_dragNow).normalized());
    }
    p.setClipping(false);

    // The edge of the plotting area.
    if (m_frameStyle == 2) {
        const QRectF edge = plot.adjusted(-1, -1, 1, 1);
        p.setPen(QPen(face.darker(170), 1));
        p.drawLine(edge.topLeft(), edge.topRight());
        p.drawLine(edge.topLeft(), edge.bottomLeft());
        p.setPen(QPen(face.lighter(170), 1));
        p.drawLine(edge.bottomLeft(), edge.bottomRight());
        p.drawLine(edge.topRight(), edge.bottomRight());
    } else {
        p.setPen(QPen(m_frameStyle == 1 ? QColor(Qt::black) : ColourOfNumber(m_gridColor), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(plot);
    }
    p.restore();
}

void GraphWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, QRectF(rect()));
}

void GraphWidget::reportCursor(QPointF pixel)
{
    const QPointF at = toGraph(pixel);
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
        return;
    m_cursorX = at.x();
    m_cursorY = at.y();
    m_cursorShown = true;
    update();
    emit CursorPosition(m_cursorX, m_cursorY);
}

void GraphWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    switch (m_trackMode) {
    case TrackCurrentPosition:
    case TrackCursorPosition:
        reportCursor(at);
        break;
    case TrackZoom:
    case TrackPanXY:
    case TrackPanX:
    case TrackPanY:
        m_dragging = true;
        m_dragStart = m_dragNow = at;
        m_dragXMin = m_xMin;
        m_dragXMax = m_xMax;
        m_dragYMin = m_yMin;
        m_dragYMax = m_yMax;
        break;
    default:
        break;
    }
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (m_trackMode == TrackCurrentPosition) {
        reportCursor(at);
        return;
    }
    if (m_trackMode == TrackCursorPosition) {
        if (event->buttons() & Qt::LeftButton)
            reportCursor(at);
        return;
    }
    if (!m_dragging)
        return;
    m_dragNow = at;
    if (m_trackMode == TrackZoom) {
        update();
        return;
    }
    // A pan moves the ranges with the mouse: what was under it stays under it.
    const QRectF plot = plotArea(QRectF(rect()));
    const double dx = (at.x() - m_dragStart.x()) / plot.width() * (m_dragXMax / 2 - m_dragXMin / 2) * 2;
    const double dy = (at.y() - m_dragStart.y()) / plot.height() * (m_dragYMax / 2 - m_dragYMin / 2) * 2;
    const bool alongX = m_trackMode == TrackPanXY || m_trackMode == TrackPanX;
    const bool alongY = m_trackMode == TrackPanXY || m_trackMode == TrackPanY;
    showRange(alongX ? m_dragXMin - dx : m_xMin, alongX ? m_dragXMax - dx : m_xMax,
              alongY ? m_dragYMin + dy : m_yMin, alongY ? m_dragYMax + dy : m_yMax);
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    m_dragNow = event->position();
    if (m_trackMode == TrackZoom) {
        const QRectF box = QRectF(m_dragStart, m_dragNow).normalized();
        if (box.width() >= 3 && box.height() >= 3) {
            const QPointF a = toGraph(box.bottomLeft());
            const QPointF b = toGraph(box.topRight());
            // A zoom too deep for doubles to tell the ends apart is refused.
            if (a.x() < b.x() && a.y() < b.y())
                showRange(a.x(), b.x(), a.y(), b.y());
        }
        update();
    }
}

void GraphWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_trackMode >= TrackZoom) {
        m_dragging = false;
        showRange(m_homeXMin, m_homeXMax, m_homeYMin, m_homeYMax);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
