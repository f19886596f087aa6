// A drawing kept as a list of items in world coordinates, computed without a
// widget and drawn by one renderer (platform/display_renderer.h) on a picture
// box, the printer or a test's recorder. The data graph makes one, the curve
// plotter too.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <vector>

// A colour of the drawing: red, green and blue, or the target's own
// foreground colour (what a point or a line without a colour of its own takes).
struct DrawColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool foreground = true;

    static DrawColour Rgb(int r, int g, int b) { return {r, g, b, false}; }
    static DrawColour Foreground() { return {}; }
    friend bool operator==(const DrawColour&, const DrawColour&) = default;
};

// One thing drawn. Widths are pen widths in device dots, whatever the scale:
// a line of width 1 is one dot thin on the screen and on paper.
struct DisplayItem {
    enum class Kind {
        Point,     // a round dot of the width's diameter at points[0]
        Segment,   // from points[0] to points[1]
        Outline,   // through every point, back to the first when closed
        Box,       // filled, between the corners points[0] and points[1]
        Label,     // text whose top left is at points[0], in device size
    };
    Kind kind = Kind::Point;
    QList<QPointF> points;
    double width = 1;
    DrawColour colour;
    bool closed = false;     // Outline
    QString text;            // Label
    double fontSize = 0;     // Label, in points; 0 is the target's font

    friend bool operator==(const DisplayItem&, const DisplayItem&) = default;
};

// The items in drawing order, and the user scale they are drawn in: the world
// point topLeft is the drawing area's top left corner and bottomRight its
// bottom right one, so y grows upward when topLeft.y() > bottomRight.y().
struct DisplayList {
    QPointF topLeft{0, 0};
    QPointF bottomRight{1, 1};
    bool clearFirst = false;   // the target is cleared before drawing (a picture box)
    std::vector<DisplayItem> items;

    void setScale(QPointF topLeftCorner, QPointF bottomRightCorner)
    {
        topLeft = topLeftCorner;
        bottomRight = bottomRightCorner;
    }
    void point(QPointF at, double width, DrawColour colour)
    {
        add(DisplayItem::Kind::Point, {at}, width, colour);
    }
    void segment(QPointF from, QPointF to, double width, DrawColour colour)
    {
        add(DisplayItem::Kind::Segment, {from, to}, width, colour);
    }
    void outline(const QList<QPointF>& through, bool closed, double width, DrawColour colour)
    {
        add(DisplayItem::Kind::Outline, through, width, colour).closed = closed;
    }
    void box(QPointF corner, QPointF opposite, DrawColour colour)
    {
        add(DisplayItem::Kind::Box, {corner, opposite}, 1, colour);
    }
    void label(QPointF topLeftOfText, const QString& text, DrawColour colour, double fontSize = 0)
    {
        DisplayItem& item = add(DisplayItem::Kind::Label, {topLeftOfText}, 1, colour);
        item.text = text;
        item.fontSize = fontSize;
    }

private:
    DisplayItem& add(DisplayItem::Kind kind, const QList<QPointF>& points, double width, DrawColour colour)
    {
        DisplayItem& item = items.emplace_back();
        item.kind = kind;
        item.points = points;
        item.width = width;
        item.colour = colour;
        return item;
    }
};
