// The labels and lines of the worked examples beside the rules, placed in
// twips as the windows' designs give them.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

class LineWidget;

namespace figure {

// How a label of a figure looks: transparent, MS Sans Serif (Liberation Sans here,
// as narrow) at `points`, left-aligned unless told otherwise; a label two lines
// high or more wraps its words.
struct Look {
    QColor color;          // invalid: the default text colour
    double points = 8.25;
    bool bold = false;
    bool centred = false;
    bool framed = false;
    bool underlined = false;
};

// A named label at Left, Top, Width, Height in twips.
QLabel* Label(QWidget* parent, const QString& name, int left, int top, int width, int height, const QString& text,
              const Look& look = {});
// A digit cell: 330 × 390 (unless told), a single frame, centred, 13.5 pt bold.
QLabel* Cell(QWidget* parent, const QString& name, int left, int top, const QString& text, const QColor& color,
             int width = 330, int height = 390, double points = 13.5);
// A named line between two ends in twips.
LineWidget* Line(QWidget* parent, const QString& name, int x1, int y1, int x2, int y2, const QColor& color = {},
                 int width = 1);

} // namespace figure
