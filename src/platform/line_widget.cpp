#include "platform/line_widget.h"

#include <QPainter>
#include <cmath>

LineWidget::LineWidget(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineWidget::setEnds(double x1, double y1, double x2, double y2)
{
    m_start = QPointF(x1, y1);
    m_end = QPointF(x2, y2);
    place();
}

void LineWidget::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void LineWidget::setLineWidth(int pixels)
{
    m_width = qMax(1, pixels);
    place();
}

void LineWidget::place()
{
    const double x1 = m_start.x() / 15.0, y1 = m_start.y() / 15.0;
    const double x2 = m_end.x() / 15.0, y2 = m_end.y() / 15.0;
    const int left = int(std::floor(std::min(x1, x2)));
    const int top = int(std::floor(std::min(y1, y2)));
    const int right = int(std::ceil(std::max(x1, x2)));
    const int bottom = int(std::ceil(std::max(y1, y2)));
    setGeometry(left, top, qMax(right - left, m_width), qMax(bottom - top, m_width));
    update();
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(m_color);
    pen.setWidth(m_width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const QPointF origin = geometry().topLeft();
    const QPointF a = m_start / 15.0 - origin;
    const QPointF b = m_end / 15.0 - origin;
    // a level or upright line lies along the middle of its thin box
    const double half = m_width / 2.0;
    auto inside = [&](QPointF p) {
        return QPointF(qBound(half, p.x(), qMax(half, width() - half)), qBound(half, p.y(), qMax(half, height() - half)));
    };
    painter.drawLine(inside(a), inside(b));
}
