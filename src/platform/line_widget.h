// A drawn line between two points, placed among labels like a label: its
// geometry is the bounding box of its two ends (a pen's width wide when the
// line is upright or level), and it paints the segment. Named, shown and
// hidden like any control; the mouse goes through it.
#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

class LineWidget : public QWidget {
    Q_OBJECT
public:
    explicit LineWidget(QWidget* parent = nullptr, const QString& name = QString());

    // The two ends in twips, in the parent's coordinates.
    void setEnds(double x1, double y1, double x2, double y2);
    QPointF start() const { return m_start; }
    QPointF end() const { return m_end; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void setLineWidth(int pixels);
    int lineWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPointF m_start;
    QPointF m_end;
    QColor m_color = Qt::black;
    int m_width = 1;
};
