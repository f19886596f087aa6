// Draws a display list (core/display_list.h) on a device: the list's user
// scale becomes a transform from world to device coordinates, pens are
// cosmetic (a width is in dots at any scale: pixels on a picture, a 300 dpi
// printer's dots on paper) and text stays in device space (its size is not
// scaled). The same renderer draws on a picture box's
// image, on the printer's page and into a recorder that tests read.
#pragma once

#include "core/display_list.h"
#include "platform/printer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <vector>

class QPainter;

namespace platform {

// The transform that puts the world point topLeft on the area's top left
// corner and bottomRight on its bottom right one; with topLeft.y() above
// bottomRight.y(), y grows upward on the device. Degenerate corners (equal x
// or equal y) give the identity.
QTransform UserScale(QPointF topLeft, QPointF bottomRight, const QRectF& deviceArea);

// What the renderer draws on, in device coordinates.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void clear(const QColor& background) = 0;
    virtual void point(QPointF at, double width, const QColor& colour) = 0;
    // A run of dots of one width and colour, in drawing order.
    virtual void points(const QPointF* at, int count, double width, const QColor& colour)
    {
        for (int i = 0; i < count; ++i)
            point(at[i], width, colour);
    }
    virtual void line(QPointF from, QPointF to, double width, const QColor& colour) = 0;
    virtual void outline(const QList<QPointF>& through, bool closed, double width, const QColor& colour) = 0;
    // An outline still in world coordinates, with the transform onto the
    // device: a canvas that maps each vertex as it strokes needs no device
    // copy of a curve's million vertices. By default it is mapped and drawn
    // by outline().
    virtual void worldOutline(const QList<QPointF>& through, const QTransform& toDevice, bool closed, double width,
                              const QColor& colour);
    virtual void box(const QRectF& area, const QColor& colour) = 0;
    virtual void text(QPointF topLeft, const QString& text, const QColor& colour, double fontSize) = 0;
    // A title: on further lines below its first where one line would pass
    // the canvas's right edge. By default one line, as text() draws it.
    virtual void title(QPointF topLeft, const QString& text, const QColor& colour, double fontSize)
    {
        this->text(topLeft, text, colour, fontSize);
    }
    // The part of the drawing (device coordinates) that the texts drawn next
    // must leave uncovered, such as the plot window under a title; an empty
    // one for none. Only told on: the drawing is not changed by it.
    virtual void setTextClearArea(const QRectF& area) { (void)area; }
};

// A canvas over a painter that is already active. A width of w dots is drawn
// w times dotSize device dots wide: 1 on a screen's picture, the printer's
// DotSize() on paper. A text goes through DrawTextInBox (painted_text.h),
// its box what is left of the area right of and below its top left corner,
// named `where` ("Calculator › picGraph", "impression").
class PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter, QRectF area, double dotSize = 1.0, QString where = QString())
        : m_painter(painter), m_area(area), m_dotSize(dotSize > 0 ? dotSize : 1.0), m_where(std::move(where))
    {
    }
    void clear(const QColor& background) override;
    void point(QPointF at, double width, const QColor& colour) override;
    void points(const QPointF* at, int count, double width, const QColor& colour) override;
    void line(QPointF from, QPointF to, double width, const QColor& colour) override;
    void outline(const QList<QPointF>& through, bool closed, double width, const QColor& colour) override;
    void worldOutline(const QList<QPointF>& through, const QTransform& toDevice, bool closed, double width,
                      const QColor& colour) override;
    void box(const QRectF& area, const QColor& colour) override;
    void text(QPointF topLeft, const QString& text, const QColor& colour, double fontSize) override;
    // Broken between its terms (core/formula_lines.h), each line a text of
    // its own below the one before.
    void title(QPointF topLeft, const QString& text, const QColor& colour, double fontSize) override;
    // Its texts are layered (painted_text.h): they stay on the picture or
    // the page until it is cleared.
    void setTextClearArea(const QRectF& area) override { m_clearOf = area; }

private:
    void usePen(double width, const QColor& colour);
    void useTextFace(const QColor& colour, double fontSize);

    QPainter& m_painter;
    QRectF m_area;
    double m_dotSize = 1.0;
    QString m_where;
    QRectF m_clearOf;
    bool m_penSet = false;   // the painter holds the pen below
    double m_penWidth = 0;
    QColor m_penColour;
};

// Records what would be drawn, in device coordinates, for tests.
class RecordingCanvas : public Canvas {
public:
    struct Call {
        enum Kind { Clear, Point, Line, Outline, Box, Text } kind;
        QList<QPointF> points;   // device coordinates
        double width = 0;
        QColor colour;
        QString text;
        double fontSize = 0;
    };
    std::vector<Call> calls;

    void clear(const QColor& background) override;
    void point(QPointF at, double width, const QColor& colour) override;
    void line(QPointF from, QPointF to, double width, const QColor& colour) override;
    void outline(const QList<QPointF>& through, bool closed, double width, const QColor& colour) override;
    void box(const QRectF& area, const QColor& colour) override;
    void text(QPointF topLeft, const QString& text, const QColor& colour, double fontSize) override;
};

// Draws the list into the device area of the canvas: cleared first when the
// list asks for it, then every item in order; an item without a colour of its
// own takes foreground.
void RenderDisplayList(const DisplayList& list, Canvas& canvas, const QRectF& deviceArea,
                       const QColor& foreground = Qt::black, const QColor& background = Qt::white);

// Draws the list on the printer's current page (its whole printable area),
// points and lines without a colour in the printer's ForeColor, widths in
// the printer's dots (Printer::DotSize), texts named after the job. A printer
// that cannot start raises vb::Error 482.
void RenderOnPrinter(const DisplayList& list, Printer& printer);

// A picture box: a widget that keeps its drawing in a backing image, so that
// showing and repainting draw nothing again. Draw renders a list onto the
// image (keeping what is there unless the list clears first); a resize keeps
// the image's top left part.
class DrawingBox : public QWidget {
    Q_OBJECT
public:
    explicit DrawingBox(QWidget* parent = nullptr);

    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;

    void Draw(const DisplayList& list);
    // Empties the picture to BackColor (the forms layer's Cls).
    void Cls();
    const QImage& image() const { return m_image; }

protected:
    // How its painted texts name their place: its window and its own name.
    QString placeName() const;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
};

} // namespace platform
