/*
 * Setters store the ends, colour or width. Changes to the ends or width call place(), which
 * resizes the widget to the box the stroke covers. paintEvent then draws within that box, shifting
 * the ends into widget coordinates.
 */
#include "platform/line_widget.h"
#include "platform/twips.h"

#include <QPainter>
#include <algorithm>

LineWidget::LineWidget(QWidget* parent, const QString& name, const QColor& color, int width)
    : QWidget(parent), m_color(color), m_width(std::max(1, width))
{
    setObjectName(name);
    // A line never takes the clicks meant for what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setTwips(int x1, int y1, int x2, int y2)
{
    setPixels(QPoint(twips(x1), twips(y1)), QPoint(twips(x2), twips(y2)));
}

void LineWidget::setPixels(QPoint from, QPoint to)
{
    m_from = from;
    m_to = to;
    place();
}

void LineWidget::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void LineWidget::setLineWidth(int width)
{
    // Zero or negative widths become 1; place() runs again because the box depends on the width.
    m_width = std::max(1, width);
    place();
}

void LineWidget::place()
{
    // The box around both ends, widened by the pen so that a horizontal or
    // vertical line stays centred on its coordinate.
    const int margin = m_width / 2;
    const int left = std::min(m_from.x(), m_to.x()) - margin;
    const int top = std::min(m_from.y(), m_to.y()) - margin;
    // With width 3 the margin is 1, so ends at x 10 and 10 give left 9 and right 12: three pixels,
    // 9 to 11, centred on 10.
    const int right = std::max(m_from.x(), m_to.x()) - margin + m_width;
    const int bottom = std::max(m_from.y(), m_to.y()) - margin + m_width;
    setGeometry(left, top, right - left, bottom - top);
    update();
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPoint origin = geometry().topLeft();
    // A horizontal or vertical line's box is exactly its stroke, so filling it draws the line
    // crisply without antialiasing.
    if (m_from.x() == m_to.x() || m_from.y() == m_to.y()) {
        painter.fillRect(rect(), m_color);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_width);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    // The half-pixel shift puts the pen on pixel centres rather than pixel corners.
    const QPointF centre(0.5, 0.5);
    painter.drawLine(QPointF(m_from - origin) + centre, QPointF(m_to - origin) + centre);
}
