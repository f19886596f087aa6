// The one way the program paints a text of its own (graph scales and titles,
// the plotter's and the histogram's labels, printed lines, the tables' and
// the demonstrator's painted digits, the editor's icon glyphs): the text is
// drawn into a box, and a text that needs more room than its box gives is
// reported to a watcher, so that a text cut at the edge of its box is found
// by a test rather than by a pupil. Without a watcher nothing is measured
// and nothing is shown.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace platform {

// One text painted: where ("frmGraph › Graph › échelle des y"), the text,
// its box and the room it needs, both in the painter's coordinates.
struct PaintedText {
    QString where;
    QString text;
    QRectF box;
    QSizeF needed;

    // Where its glyphs lie, in the painter's coordinates.
    QRectF drawn;
    // A part of the drawing the text must leave uncovered (the plot window
    // under a graph's title); empty for none.
    QRectF clearOf;
    // Painted on a surface that keeps what was painted before it (a picture's
    // image, a printed page) until that surface is cleared: every text
    // painted there since is on view together. A widget that paints its
    // texts anew at each repaint is not layered.
    bool layered = false;
    // No text: the layered surface `where` was cleared (a picture cleared, a
    // new drawing on paper), and what was painted there before is gone.
    bool cleared = false;

    // Whole in its box (half a unit of slack for the rounding of positions).
    bool wide() const { return needed.width() > box.width() + 0.5; }
    bool tall() const { return needed.height() > box.height() + 0.5; }
    bool whole() const { return !wide() && !tall(); }
    // Its glyphs over the area it must leave uncovered (by more than the
    // half unit of rounding).
    bool overItsClearArea() const;
    // Its glyphs and those of another text over each other, by more than the
    // half unit of rounding either way.
    bool overlaps(const PaintedText& other) const;
};

// How a text lies on a layered surface (see PaintedText).
struct PaintedLayer {
    bool layered = false;
    QRectF clearOf;
};

// Told of every text painted while it is installed, whole or not. Returns
// the watcher it replaces; an empty one stops the watching.
using PaintedTextWatcher = std::function<void(const PaintedText&)>;
PaintedTextWatcher setPaintedTextWatcher(PaintedTextWatcher watcher);

// The room the text takes in the painter's font with these flags (the
// Qt::AlignmentFlag and Qt::TextFlag values of QPainter::drawText), its lines
// wrapped at the box's width when the flags ask for it.
QSizeF PaintedTextRoom(const QPainter& painter, const QRectF& box, int flags, const QString& text);

// Paints the text into the box with the painter's font and pen, as
// QPainter::drawText(box, flags, text) does, and tells the watcher.
void DrawTextInBox(QPainter& painter, const QRectF& box, int flags, const QString& text, const QString& where,
                   const PaintedLayer& layer = {});

// Tells the watcher that the layered surface `where` was cleared.
void ReportPaintedSurfaceCleared(const QString& where);

} // namespace platform
