#include "platform/graph_widget.h"

#include <QPainter>

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent) {}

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
    m_trackMode = mode;
    emit TrackModeChanged(mode);
}

void GraphWidget::CopyToClipboard() {}
void GraphWidget::PrintGraph() {}

void GraphWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
