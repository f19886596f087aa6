// A straight line drawn as a control of its own: named and shown or hidden like
// a label, its geometry the box around its two ends. Windows that draw figures
// with lines (rules, worked examples) place one per stroke.
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class LineWidget : public QWidget {
    Q_OBJECT
public:
    // A line of `width` pixels in `color`, named `name`, not yet placed.
    LineWidget(QWidget* parent, const QString& name, const QColor& color = Qt::black, int width = 1);

    // Places the line between two ends given in twips (15 twips a pixel).
    void setTwips(int x1, int y1, int x2, int y2);
    // Places the line between two ends given in pixels of the parent.
    void setPixels(QPoint from, QPoint to);

    // The ends, in pixels of the parent.
    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    int lineWidth() const { return m_width; }
    void setLineWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    QColor m_color;
    int m_width;
    QPoint m_from;
    QPoint m_to;
};
