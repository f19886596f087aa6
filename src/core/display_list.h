// A drawing kept as a list of items in world coordinates, computed without a
// widget and drawn by one renderer (platform/display_renderer.h) on a picture
// box, the printer or a test's recorder. The data graph makes one, the curve
// plotter too.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <algorithm>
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
        Point,     // a round dot of the width's diameter at each of points, in order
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
    // Label: a title that goes on over further lines below its first, broken
    // between its terms, where one line would pass the drawing's right edge.
    bool wraps = false;
    // Label: the world corners of a part of the drawing the text must leave
    // uncovered (the plot window under a title); none when empty.
    QList<QPointF> clearOf;

    friend bool operator==(const DisplayItem&, const DisplayItem&) = default;
};

// The items in drawing order, and the user scale they are drawn in: the world
// point topLeft is the drawing area's top left corner and bottomRight its
// bottom right one, so y grows upward when topLeft.y() > bottomRight.y().
// Dots drawn one after another in one colour and width are one item, a run of
// dots: a curve sampled dot by dot costs a point per sample, not an item.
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
    // A dot; it joins the run of dots just before it when it has its colour
    // and width.
    void point(QPointF at, double width, DrawColour colour)
    {
        if (!items.empty()) {
            DisplayItem& last = items.back();
            if (last.kind == DisplayItem::Kind::Point && last.width == width && last.colour == colour) {
                last.points.append(at);
                return;
            }
        }
        add(DisplayItem::Kind::Point, {at}, width, colour);
    }
    // Dots in order, as a run of their own or joining the run just before
    // them when it has their colour and width; none adds nothing.
    void points(const QList<QPointF>& dots, double width, DrawColour colour)
    {
        if (dots.isEmpty())
            return;
        if (!items.empty()) {
            DisplayItem& last = items.back();
            if (last.kind == DisplayItem::Kind::Point && last.width == width && last.colour == colour) {
                last.points.append(dots);
                return;
            }
        }
        add(DisplayItem::Kind::Point, dots, width, colour);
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
    // The items of another list drawn after these (in this list's scale), a
    // first run of dots joining this list's last one.
    void append(const DisplayList& other)
    {
        auto from = other.items.begin();
        if (from != other.items.end() && from->kind == DisplayItem::Kind::Point && !items.empty()) {
            DisplayItem& last = items.back();
            if (last.kind == DisplayItem::Kind::Point && last.width == from->width && last.colour == from->colour) {
                last.points.append(from->points);
                ++from;
            }
        }
        items.insert(items.end(), from, other.items.end());
    }
    // Where a drawing shown part by part has got to: an item, and a dot of it
    // when it is a run of dots.
    struct Position {
        size_t item = 0;
        qsizetype dot = 0;
    };
    bool endsAt(const Position& at) const { return at.item >= items.size(); }
    // The next part of the list from at, in the list's scale: up to count
    // things, each dot of a run one thing and every other item one, so that
    // a curve drawn dot by dot shows dot by dot. at moves past them. The
    // first part clears the target when the list does.
    DisplayList part(Position& at, qsizetype count) const
    {
        DisplayList out;
        out.setScale(topLeft, bottomRight);
        out.clearFirst = clearFirst && at.item == 0 && at.dot == 0;
        while (count > 0 && !endsAt(at)) {
            const DisplayItem& item = items[at.item];
            if (item.kind == DisplayItem::Kind::Point) {
                const qsizetype take = std::min(count, item.points.size() - at.dot);
                DisplayItem& piece = out.items.emplace_back(item);
                if (take != item.points.size())
                    piece.points = item.points.sliced(at.dot, take);
                at.dot += take;
                count -= take;
                if (at.dot < item.points.size())
                    break;
            } else {
                out.items.push_back(item);
                --count;
            }
            ++at.item;
            at.dot = 0;
        }
        return out;
    }
    // How many dots the list draws (every point of every run).
    qsizetype dotCount() const
    {
        qsizetype n = 0;
        for (const DisplayItem& item : items)
            if (item.kind == DisplayItem::Kind::Point)
                n += item.points.size();
        return n;
    }
    void label(QPointF topLeftOfText, const QString& text, DrawColour colour, double fontSize = 0)
    {
        DisplayItem& item = add(DisplayItem::Kind::Label, {topLeftOfText}, 1, colour);
        item.text = text;
        item.fontSize = fontSize;
    }

    // A title (an equation, a function the pupil typed): a label that shows
    // whole, on further lines below when it is wider than the drawing.
    void title(QPointF topLeftOfText, const QString& text, DrawColour colour, double fontSize = 0)
    {
        label(topLeftOfText, text, colour, fontSize);
        items.back().wraps = true;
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
