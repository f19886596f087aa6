/*
 * Paints the button with its colour as an inset swatch; a click asks for a colour through
 * ChooseColor, and setColor keeps a new valid colour, repaints and emits Change.
 */
#include "platform/color_picker.h"

#include "platform/dialogs.h"

#include <QPainter>

ColorPicker::ColorPicker(QWidget* parent) : QPushButton(parent)
{
    setMinimumSize(60, 24);
    connect(this, &QPushButton::clicked, this, &ColorPicker::choose);
}

void ColorPicker::setColor(const QColor& color)
{
    // An invalid or unchanged colour, such as a cancelled or repeated choice, changes nothing and
    // emits no Change.
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    update();
    emit Change();
}

void ColorPicker::choose()
{
    QColor chosen;
    if (ChooseColor(m_color, chosen))
        setColor(chosen);
}

void ColorPicker::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // On the minimum 60×24 button the swatch is 48×14.
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    painter.fillRect(swatch, m_color);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
