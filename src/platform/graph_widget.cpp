/*
 * Draws a plot of numbered series of points inside a world range, with grid, scales, titles and
 * frame, and lets the mouse read positions, zoom and pan. Series are appended with AddElement,
 * filled with PlotXY, and styled through the element setters, which act only on the series chosen
 * by setElement. One render routine serves the screen, CopyToClipboard and PrintGraph. It asks
 * layout for the place of every part, measured on the device that draws, and maps values to pixels
 * through AxisMap. SetRange stores a home range that a double-click restores; showRange moves only
 * the range in view, which is what zoom and pan use.
 */
#include "platform/graph_widget.h"
#include "platform/colour_number.h"

#include "core/formula_lines.h"
#include "core/vb.h"
#include "platform/painted_text.h"
#include "platform/printer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// One sink shared by every graph widget, built on first call; while it is empty, CopyToClipboard
// falls back to the system clipboard.
GraphWidget::ClipboardSink& clipboardSink()
{
    static GraphWidget::ClipboardSink sink;
    return sink;
}

// One axis of the plot: world values onto an interval of pixels. Computed
// on halves so that the widest doubles still give a finite span; an empty or
// reversed range shows one unit around its lower end.
struct AxisMap {
    // halfSpan holds half the world span; its default of 0.5 gives the one-unit span used for an
    // empty or reversed range.
    double lo = 0, halfSpan = 0.5;
    double p0 = 0, p1 = 1;   // the pixels of lo and of lo + span

    // Halving before subtracting keeps the span finite: from -DBL_MAX to DBL_MAX gives h =
    // DBL_MAX, whereas to - from would overflow. from 2, to 2 gives h = 0, so lo = 1.5 and
    // halfSpan = 0.5, which shows 1.5 to 2.5. from 5, to 1 gives h = -2, so the range becomes 4.5
    // to 5.5.
    AxisMap(double from, double to, double pixelFrom, double pixelTo) : lo(from), p0(pixelFrom), p1(pixelTo)
    {
        const double h = to / 2 - from / 2;
        if (h > 0 && std::isfinite(h))
            halfSpan = h;
        else
            lo = from - 0.5;
    }
    // t is the fraction of the span, (v - lo) / span, worked on halves. Range 0..10 on pixels
    // 100..300: v = 5 gives t = 0.5, so pixel 200.
    double pixel(double v) const
    {
        const double t = (v / 2 - lo / 2) / halfSpan;
        // Far outside the area a point only gives a direction: keep it finite.
        return p0 + std::clamp(t, -1e4, 1e4) * (p1 - p0);
    }
    // The inverse of pixel. Range 0..10 on pixels 100..300: pixel 200 gives t = 0.5, so the value
    // 0 + 0.5 * 10 = 5.
    double value(double pixel) const
    {
        const double t = (pixel - p0) / (p1 - p0);
        return lo + t * 2 * halfSpan;
    }
};

// A scale value as the calculator writes numbers (vb::NumberText: the
// locale's separator, an exponent only where the calculator shows one, a
// minus sign before a negative value), rounded to the step of the scale
// shown with three significant digits: a step of 71428,57 writes the value
// -628571,43 as -628600. Adjacent values stay apart and a value that is
// only the rounding's noise around 0 is 0.
QString ScaleText(double v, double step)
{
    // Only the size of the step matters. A zero, infinite or NaN step counts as unknown, and then
    // the value's own size sets the rounding.
    step = std::abs(step);
    const bool stepKnown = std::isfinite(step) && step > 0;
    // With a step of 0.1, a value of 1e-17 left over from summing steps is written as 0.
    if (stepKnown && std::abs(v) < step * 1e-9)
        v = 0;
    const double unit = stepKnown ? step : std::abs(v);
    if (v != 0 && std::isfinite(v) && unit > 0 && std::isfinite(unit)) {
        // The decimals kept place three significant digits on the unit. Step 71428.57 has
        // floor(log10) = 4, so decimals = -2 and the value rounds to hundreds. Step 0.25 has
        // floor(log10) = -1, so decimals = 3.
        const int decimals = 2 - int(std::floor(std::log10(unit)));
        double rounded = v;
        // Bounding decimals to ±300 keeps pow(10, …) within the range of doubles. Beyond that
        // bound the value is written unrounded.
        if (decimals > 0 && decimals <= 300) {
            const double f = std::pow(10.0, decimals);
            rounded = std::round(v * f) / f;
        } else if (decimals <= 0 && decimals >= -300) {
            const double f = std::pow(10.0, -decimals);
            rounded = std::round(v / f) * f;
        }
        // v * f can overflow for a huge value; in that case the unrounded value is kept.
        if (std::isfinite(rounded))
            v = rounded;
    }
    return vb::NumberText(v);
}

// Turns a grid number into a whole count from 1 to 100: 4.6 gives 5, 0 gives 1, 250 gives 100, and
// NaN or an infinity gives 1.
int Divisions(double divisions)
{
    if (!std::isfinite(divisions))
        return 1;
    return int(std::clamp(std::round(divisions), 1.0, 100.0));
}

// Draws a marker centred on `at`, about 2r across, with the pen and brush the caller set. An
// unknown type draws nothing.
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
        // 0.7071 is about 1/√2, so the diagonal arms end at distance r, like the straight ones.
        const double d = r * 0.7071;
        p.drawLine(at + QPointF(-r, 0), at + QPointF(r, 0));
        p.drawLine(at + QPointF(0, -r), at + QPointF(0, r));
        p.drawLine(at + QPointF(-d, -d), at + QPointF(d, d));
        p.drawLine(at + QPointF(-d, d), at + QPointF(d, -d));
        break;
    }
    case GraphWidget::DownTriangle:
        // Pixel y grows downward, so the triangle with its single point at +r points down; the
        // other triangles are named the same way, by where their point faces.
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

// Tracking delivers move events with no button held, which TrackCurrentPosition needs. render
// fills the whole area, so Qt need not erase it first.
GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// These setters store the value as given and repaint. Colour numbers are turned into colours by
// ColourOfNumber only when drawing.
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

// Ignored entirely when any bound is not finite, so the home range and the view stay as they were.
// Otherwise the range becomes both the home that a double-click restores and the range in view.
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

// Changes only the view, leaving the home range alone; zoom and pan go through here. Non-finite
// bounds are ignored.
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

// The new series keeps its default properties and does not become current: the element setters
// reach it only after setElement picks its index.
void GraphWidget::AddElement()
{
    m_elements.emplace_back();
    update();
}

// Current goes back to -1, so the element setters do nothing and the getters return 0 until
// setElement names a new series.
void GraphWidget::ClearGraph()
{
    m_elements.clear();
    m_current = -1;
    update();
}

// A point for a series that does not exist is dropped. Non-finite points are stored but skipped
// when drawing.
void GraphWidget::PlotXY(double x, double y, int element)
{
    if (element < 0 || element >= ElementCount())
        return;
    m_elements[size_t(element)].points.emplace_back(x, y);
    update();
}

// An index out of range keeps the previous current series.
void GraphWidget::setElement(int element)
{
    if (element >= 0 && element < ElementCount())
        m_current = element;
}

// Null for any index outside the series list.
const GraphWidget::Series* GraphWidget::element(int index) const
{
    return index >= 0 && index < ElementCount() ? &m_elements[size_t(index)] : nullptr;
}

GraphWidget::Series* GraphWidget::current()
{
    return m_current >= 0 && m_current < ElementCount() ? &m_elements[size_t(m_current)] : nullptr;
}

// These read the current series; each returns 0 or false while none is current.
qint32 GraphWidget::ElementLineColor() const { const auto* e = element(m_current); return e ? e->lineColor : 0; }
qint32 GraphWidget::ElementPointColor() const { const auto* e = element(m_current); return e ? e->pointColor : 0; }
int GraphWidget::ElementLinetype() const { const auto* e = element(m_current); return e ? e->lineType : 0; }
int GraphWidget::ElementWidth() const { const auto* e = element(m_current); return e ? e->lineWidth : 0; }
int GraphWidget::ElementPointSymbol() const { const auto* e = element(m_current); return e ? e->pointType : 0; }
bool GraphWidget::ElementSolidPoint() const { const auto* e = element(m_current); return e && e->solidPoints; }

// These change only the current series, and repaint only when there is one.
void GraphWidget::setElementLineColor(qint32 colour) { if (auto* e = current()) { e->lineColor = colour; update(); } }
void GraphWidget::setElementPointColor(qint32 colour) { if (auto* e = current()) { e->pointColor = colour; update(); } }
void GraphWidget::setElementLinetype(int type) { if (auto* e = current()) { e->lineType = type; update(); } }
void GraphWidget::setElementWidth(int width) { if (auto* e = current()) { e->lineWidth = width; update(); } }
void GraphWidget::setElementPointSymbol(int type) { if (auto* e = current()) { e->pointType = type; update(); } }
void GraphWidget::setElementSolidPoint(bool solid) { if (auto* e = current()) { e->solidPoints = solid; update(); } }

// Out-of-range modes are ignored. Switching stops any drag and hides the cursor, so a zoom or pan
// begun in the old mode cannot finish in the new one. The signal is emitted even when the mode is
// unchanged.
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

// Swaps in a new sink and returns the old one, so the caller can put it back later.
GraphWidget::ClipboardSink GraphWidget::setClipboardSink(ClipboardSink sink)
{
    ClipboardSink previous = std::move(clipboardSink());
    clipboardSink() = std::move(sink);
    return previous;
}

// The image is at least 1×1, so an unshown widget of zero size still gives a valid image. The
// painter's scope closes before the image is handed on, so the painting is finished by then.
// Cursor and zoom box are left out.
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

// The graph is scaled uniformly to fit the page, keeping its proportions. A page of 1000×700 with
// a logical size of 800×500 gives min(1.25, 1.4) = 1.25. The transform is reset so that only the
// page offset and this scale apply.
void GraphWidget::PrintGraph(const QString& jobName)
{
    platform::Printer printer;
    if (!jobName.isEmpty())
        printer.setJobName(jobName);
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

namespace {

// A title in the largest face, from its own size down to 11 pixels, in which
// it stands on one line within `width`; a longer one (a function the pupil
// typed) goes on over lines broken between its terms, in the largest face
// down to 8 pixels that keeps it within three lines, or at 8 pixels over as
// many as it needs, so that no title is cut.
struct FittedTitle {
    // The face the title ends up in; its pixel size is the last one tried.
    QFont font;
    QString text;        // its lines, joined by line breaks
    double height = 0;   // of its lines; 0 for no title
    // A single line until the title is broken into lines.
    int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
};

// With no text, the result has a height of 0 and takes no room in the layout.
FittedTitle FitTitle(const QString& text, QFont font, double width, const QPaintDevice* device)
{
    FittedTitle fitted;
    fitted.font = font;
    fitted.text = text;
    if (text.isEmpty())
        return fitted;
    // Measuring on the drawing device gives the sizes the printer will use; without a device,
    // screen metrics are used.
    auto metricsOf = [device](const QFont& f) {
        return device ? QFontMetricsF(f, device) : QFontMetricsF(f);
    };
    const int ownSize = font.pixelSize();
    // Tries every size from the title's own down to 11. A face already smaller than 11 is tried at
    // its own size only.
    for (int size = ownSize; size >= std::min(ownSize, 11); --size) {
        font.setPixelSize(size);
        const QFontMetricsF m = metricsOf(font);
        fitted.font = font;
        fitted.height = m.height();
        if (m.horizontalAdvance(text) <= width)
            return fitted;
    }
    // FormulaLines is given a width of at least 1 pixel to break into.
    const double room = std::max(1.0, width);
    QStringList lines;
    // The first size that yields three lines or fewer is kept; if none does, the loop ends at 8
    // pixels with as many lines as that takes.
    for (int size = std::min(ownSize, 11); size >= 8; --size) {
        font.setPixelSize(size);
        const QFontMetricsF m = metricsOf(font);
        lines = FormulaLines(text, room, [&m](const QString& line) { return m.horizontalAdvance(line); });
        fitted.font = font;
        if (lines.size() <= 3)
            break;
    }
    fitted.flags = Qt::AlignHCenter | Qt::AlignVCenter;
    fitted.text = lines.join(QLatin1Char('\n'));
    // The height of the wrapped, centred lines within the width they were broken to.
    fitted.height = metricsOf(fitted.font).boundingRect(QRectF(0, 0, room, 1e6), fitted.flags, fitted.text).height();
    return fitted;
}

} // namespace

// Where every part of the graph goes in a drawing area, its texts measured
// on the device that draws them: the margins of the scales are as wide as
// their widest value, with its sign, and the titles as tall as their lines.
struct GraphWidget::Layout {
    struct Label {
        QString text;
        QRectF box;
    };
    QRectF plot;
    QFont scaleFont;
    double lineHeight = 0;
    // Divisions of each scale, from the grid numbers.
    int nx = 1, ny = 1;
    std::vector<Label> xLabels, yLabels;   // the values written, every stride-th division
    FittedTitle caption, xTitle, yTitle;
    QRectF captionBox, xTitleBox;
    // After the quarter turn, the box's length runs up the window and its height runs to the right
    // of the origin.
    QRectF yTitleBox;      // in the title's own turned coordinates
    QPointF yTitleOrigin;  // where those coordinates start, turned a quarter left
};

// Works out the scale texts first, because their widest value sets the margins. The margins then
// fix the plot area, and the plot area decides how many values fit and where the titles go.
GraphWidget::Layout GraphWidget::layout(const QRectF& area, const QPaintDevice* device) const
{
    Layout out;
    out.scaleFont = font();
    out.scaleFont.setPixelSize(11);
    out.scaleFont.setBold(false);
    const QFontMetricsF m = device ? QFontMetricsF(out.scaleFont, device)
                                   : QFontMetricsF(out.scaleFont);
    const double h = m.height();
    out.lineHeight = h;
    out.nx = Divisions(m_xGridNumber);
    out.ny = Divisions(m_yGridNumber);

    // The values of the two scales, from the ranges alone.
    const AxisMap xs(m_xMin, m_xMax, 0, 1);
    const AxisMap ys(m_yMin, m_yMax, 0, 1);
    const double xSpan = xs.halfSpan * 2, ySpan = ys.halfSpan * 2;
    QStringList xTexts, yTexts;
    double widestX = 0, widestY = 0;
    // nx + 1 values, both ends included. Range 0..10 with nx = 4 gives 0, 2.5, 5, 7.5, 10, with
    // step 2.5, so two decimals are kept.
    for (int i = 0; i <= out.nx; ++i) {
        xTexts << ScaleText(xs.lo + xSpan * i / out.nx, xSpan / out.nx);
        widestX = std::max(widestX, std::ceil(m.horizontalAdvance(xTexts.last())));
    }
    for (int j = 0; j <= out.ny; ++j) {
        yTexts << ScaleText(ys.lo + ySpan * j / out.ny, ySpan / out.ny);
        widestY = std::max(widestY, std::ceil(m.horizontalAdvance(yTexts.last())));
    }

    // The titles, fitted to the area.
    QFont bold = out.scaleFont;
    bold.setPixelSize(14);
    bold.setBold(true);
    // Titles get the area's width less 8 pixels on each side.
    const double across = std::max(1.0, area.width() - 16);
    out.caption = FitTitle(m_caption, bold, across, device);
    out.xTitle = FitTitle(m_xLabel, out.scaleFont, across, device);
    out.yTitle = FitTitle(m_yLabel, out.scaleFont, std::max(1.0, area.height() - 16), device);

    // The margins: the y values right of their title, the x values under the
    // plot, half of the first and last x value beside it, half a line of
    // the top and bottom y values above and below it.
    const double gap = 6;   // between a value and the plot (its tick is 4 long)
    // X values start half a line below the plot, and never less than 5 pixels below it.
    const double xValuesBelow = std::max(5.0, std::ceil(h / 2) + 1);
    // A caption takes 6 pixels above and 6 below. The top margin is at least half a line plus 4,
    // so the top y value is not cut.
    double top = m_caption.isEmpty() ? 12 : 6 + out.caption.height + 6;
    top = std::max(top, std::ceil(h / 2) + 4);
    // From the left: an 8-pixel border, the turned y title column, the widest y value, then the
    // gap. The margin must also hold half the widest x value, which stands centred on the plot's
    // left edge.
    double left = 8 + (m_yLabel.isEmpty() ? 0 : out.yTitle.height + 6) + widestY + gap;
    left = std::max(left, widestX / 2 + 8);
    const double bottom = xValuesBelow + h + 6 + (m_xLabel.isEmpty() ? 0 : out.xTitle.height + 6);
    const double right = std::max(24.0, widestX / 2 + 8);
    // The plot is kept at least 1×1, so the divisions by its width and height in the pixel mapping
    // never divide by zero.
    QRectF plot = area.adjusted(left, top, -right, -bottom);
    if (plot.width() < 1)
        plot.setWidth(1);
    if (plot.height() < 1)
        plot.setHeight(1);
    out.plot = plot;

    // The values written: as many as stand apart.
    const int stride = std::max(1, int(std::ceil((widestX + 12) / std::max(1.0, plot.width() / out.nx))));
    for (int i = 0; i <= out.nx; i += stride) {
        const double x = plot.left() + plot.width() * i / out.nx;
        out.xLabels.push_back({xTexts.at(i), QRectF(x - widestX / 2 - 1, plot.bottom() + xValuesBelow, widestX + 2, h)});
    }
    // Same for y: values need a line height plus 2 pixels between them.
    const int vstride = std::max(1, int(std::ceil((h + 2) / std::max(1.0, plot.height() / out.ny))));
    for (int j = 0; j <= out.ny; j += vstride) {
        const double y = plot.bottom() - plot.height() * j / out.ny;
        out.yLabels.push_back({yTexts.at(j), QRectF(plot.left() - gap - widestY - 1, y - h / 2, widestY + 1, h)});
    }

    // The titles' boxes: centred on the plot when they fit beside it.
    out.captionBox = QRectF(area.left() + 8, area.top() + 6, across, out.caption.height);
    // The x title is centred under the plot only when it kept the scale face on one line and fits
    // the plot's width. Otherwise it spans the whole area.
    const bool xTitleBesidePlot =
        out.xTitle.font == out.scaleFont && m.horizontalAdvance(m_xLabel) <= plot.width();
    out.xTitleBox = xTitleBesidePlot
                        ? QRectF(plot.left(), area.bottom() - 6 - out.xTitle.height, plot.width(), out.xTitle.height)
                        : QRectF(area.left() + 8, area.bottom() - 6 - out.xTitle.height, across, out.xTitle.height);
    const bool yTitleBesidePlot =
        out.yTitle.font == out.scaleFont && m.horizontalAdvance(m_yLabel) <= plot.height();
    const double yTitleLength = yTitleBesidePlot ? plot.height() : std::max(1.0, area.height() - 16);
    // The y title turns about a point at the left border, level with the plot's centre or with the
    // area's centre.
    out.yTitleOrigin = QPointF(area.left() + 8, yTitleBesidePlot ? plot.center().y() : area.center().y());
    out.yTitleBox = QRectF(-yTitleLength / 2, 0, yTitleLength, out.yTitle.height);
    return out;
}

// Uses the widget's own font metrics, the same as paintEvent does.
QRectF GraphWidget::plotArea(const QRectF& area) const
{
    return layout(area, this).plot;
}

// Names where a text stands: the nearest enclosing FormBase that has a name, then this graph, or
// "GraphWidget" when it has none, then the part. DrawTextInBox is given this name with each text.
QString GraphWidget::placeName(const QString& part) const
{
    // The window the graph belongs to, then the graph, then the part.
    QString where;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->inherits("FormBase") && !w->objectName().isEmpty()) {
            where = w->objectName() + QStringLiteral(" › ");
            break;
        }
    return where + (objectName().isEmpty() ? QStringLiteral("GraphWidget") : objectName()) + QStringLiteral(" › ")
           + part;
}

// Recomputes the layout on each call, so the mapping always matches what is painted. Plot bottom
// maps to the low end of y, because pixel y grows downward.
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

// withCursor is false for the clipboard and the printer, which leaves out the crosshair and the
// zoom box. Painter state is saved and restored, so the caller's painter comes back unchanged.
void GraphWidget::render(QPainter& p, const QRectF& area, bool withCursor) const
{
    p.save();
    // Lines and markers in plain colours, as crisp on paper as on screen.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const Layout lay = layout(area, p.device());
    const QRectF plot = lay.plot;

    // The control's face and its frame.
    p.fillRect(area, ColourOfNumber(m_frameColor));
    const QColor face = ColourOfNumber(m_frameColor);
    // Style 1 draws a black outline, style 2 a raised edge (light top-left, dark bottom-right),
    // and any other style no frame.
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
    const int nx = lay.nx;
    const int ny = lay.ny;

    // The grid.
    if (m_showGrid) {
        p.setPen(QPen(ColourOfNumber(m_gridColor), 1, Qt::DotLine));
        // Only the inner lines, 1 to n-1, are drawn; the plot's edge is drawn last.
        for (int i = 1; i < nx; ++i) {
            const double x = plot.left() + plot.width() * i / nx;
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        for (int j = 1; j < ny; ++j) {
            const double y = plot.bottom() - plot.height() * j / ny;
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }

    // The scales: a tick at each division, the values the layout placed.
    p.setFont(lay.scaleFont);
    const QColor labels = ColourOfNumber(m_labelColor);
    p.setPen(QPen(labels, 1));
    // A tick on every division, including those whose value the stride skipped.
    for (int i = 0; i <= nx; ++i) {
        const double x = plot.left() + plot.width() * i / nx;
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
    }
    for (int j = 0; j <= ny; ++j) {
        const double y = plot.bottom() - plot.height() * j / ny;
        p.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
    }
    // On paper the texts name the print as their place.
    const bool onPaper = p.device() && p.device()->devType() == QInternal::Printer;
    auto place = [&](const QString& part) {
        return onPaper ? QStringLiteral("impression › ") + placeName(part) : placeName(part);
    };
    const QString xScale = place(QStringLiteral("échelle des x"));
    for (const Layout::Label& value : lay.xLabels)
        platform::DrawTextInBox(p, value.box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, value.text,
                                xScale);
    const QString yScale = place(QStringLiteral("échelle des y"));
    for (const Layout::Label& value : lay.yLabels)
        platform::DrawTextInBox(p, value.box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, value.text,
                                yScale);

    // The titles.
    if (!m_xLabel.isEmpty()) {
        p.setFont(lay.xTitle.font);
        platform::DrawTextInBox(p, lay.xTitleBox, lay.xTitle.flags, lay.xTitle.text,
                                place(QStringLiteral("titre de l'axe des x")));
    }
    if (!m_yLabel.isEmpty()) {
        // The y title is drawn turned a quarter left about its origin; save and restore undo the
        // turn for the texts after it.
        p.save();
        p.setFont(lay.yTitle.font);
        p.translate(lay.yTitleOrigin);
        p.rotate(-90);
        platform::DrawTextInBox(p, lay.yTitleBox, lay.yTitle.flags, lay.yTitle.text,
                                place(QStringLiteral("titre de l'axe des y")));
        p.restore();
    }
    if (!m_caption.isEmpty()) {
        p.setFont(lay.caption.font);
        platform::DrawTextInBox(p, lay.captionBox, lay.caption.flags, lay.caption.text,
                                place(QStringLiteral("titre du graphe")));
    }

    // The elements, inside the plotting area.
    p.setClipRect(plot);
    // The pixel of y = 0, held inside the plot, so bars and sticks rise from the nearer plot edge
    // when 0 is out of view.
    const double baseline = std::clamp(ys.pixel(0.0), plot.top(), plot.bottom());
    for (const Series& e : m_elements) {
        QPolygonF pixels;
        pixels.reserve(qsizetype(e.points.size()));
        // Points with a non-finite coordinate are dropped, so the line joins their neighbours
        // directly.
        for (const QPointF& pt : e.points)
            if (std::isfinite(pt.x()) && std::isfinite(pt.y()))
                pixels << QPointF(xs.pixel(pt.x()), ys.pixel(pt.y()));
        if (pixels.isEmpty())
            continue;
        // The line width, at least 1, also sizes the bars and markers. A width of 2 gives bars 8
        // pixels wide (half = 4) and markers with r = 4.5.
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
            // A lone point draws no line; its marker, if any, still shows.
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
                // From (0,0) to (10,5): StepXY passes through (10,0), so across then up; StepYX
                // passes through (0,5), so up then across.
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
            // Each bar spans from the point to the baseline, whichever side of it the point lies
            // on.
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
        // Only marker types within the known range are drawn.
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
    // The crosshair spans the whole plot at the last position reported.
    if (withCursor && m_cursorShown && (m_trackMode == TrackCurrentPosition || m_trackMode == TrackCursorPosition)) {
        const QPointF c(xs.pixel(m_cursorX), ys.pixel(m_cursorY));
        p.setPen(QPen(cursor, 1));
        p.drawLine(QPointF(plot.left(), c.y()), QPointF(plot.right(), c.y()));
        p.drawLine(QPointF(c.x(), plot.top()), QPointF(c.x(), plot.bottom()));
    }
    if (withCursor && m_dragging && m_trackMode == TrackZoom) {
        p.setPen(QPen(cursor, 1, Qt::DashLine));
        // The zoom box is in widget pixels, as the mouse gave them.
        p.drawRect(QRectF(m_dragStart, m_dragNow).normalized());
    }
    // Clipping is turned off so the edge can be drawn one pixel outside the plot.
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

// A pixel whose value is not finite leaves the cursor where it was and emits nothing.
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

// Buttons other than the left go to QWidget. The position modes report at once. The zoom and pan
// modes remember the start pixel and the ranges at the press, so a pan is measured from the press
// and does not build up error over many moves.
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
    // TrackCurrentPosition follows every move; TrackCursorPosition follows only while the left
    // button is held.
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
    // A zoom only redraws its box here; the range changes on release.
    if (m_trackMode == TrackZoom) {
        update();
        return;
    }
    // A pan moves the ranges with the mouse: what was under it stays under it.
    const QRectF plot = plotArea(QRectF(rect()));
    // The pixel offset, as a fraction of the plot, times the span at the press, with the span
    // taken on halves. Plot 400 wide, range 0..100, mouse 40 pixels to the right: dx = 10, so the
    // view becomes -10..90.
    const double dx = (at.x() - m_dragStart.x()) / plot.width() * (m_dragXMax / 2 - m_dragXMin / 2) * 2;
    // Pixel y grows downward, so dy is added: dragging down raises the range and the content
    // follows the mouse down.
    const double dy = (at.y() - m_dragStart.y()) / plot.height() * (m_dragYMax / 2 - m_dragYMin / 2) * 2;
    const bool alongX = m_trackMode == TrackPanXY || m_trackMode == TrackPanX;
    const bool alongY = m_trackMode == TrackPanXY || m_trackMode == TrackPanY;
    // An axis the mode does not pan keeps its current range.
    showRange(alongX ? m_dragXMin - dx : m_xMin, alongX ? m_dragXMax - dx : m_xMax,
              alongY ? m_dragYMin + dy : m_yMin, alongY ? m_dragYMax + dy : m_yMax);
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release that ends a drag is handled here.
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    m_dragNow = event->position();
    if (m_trackMode == TrackZoom) {
        const QRectF box = QRectF(m_dragStart, m_dragNow).normalized();
        // A box under 3 pixels either way is taken as a click, not a zoom. Its bottom-left corner
        // holds the smaller values, because pixel y grows downward.
        if (box.width() >= 3 && box.height() >= 3) {
            const QPointF a = toGraph(box.bottomLeft());
            const QPointF b = toGraph(box.topRight());
            // A zoom too deep for doubles to tell the ends apart is refused.
            if (a.x() < b.x() && a.y() < b.y())
                showRange(a.x(), b.x(), a.y(), b.y());
        }
        // Repaints even when the zoom is refused, so the dashed box disappears.
        update();
    }
}

void GraphWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Modes numbered from TrackZoom upward are the zoom and pan ones. A left double-click there
    // ends any drag and returns to the range last given to SetRange.
    if (event->button() == Qt::LeftButton && m_trackMode >= TrackZoom) {
        m_dragging = false;
        showRange(m_homeXMin, m_homeXMax, m_homeYMin, m_homeYMax);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
