// Our own pictures: SVG files in the resources (":/pictures/<name>.svg"), each
// rendered once at the size shown and kept in a small cache keyed by name and
// size, so that asking again gives the same pixmap (the same cacheKey).
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QRectF;

namespace platform {

// The picture `name` (":/pictures/<name>.svg") rendered at `size` pixels on a
// transparent ground. Null when the file is missing or is not a valid SVG.
// The resources must be registered first (Q_INIT_RESOURCE by their library).
QPixmap Picture(const QString& name, const QSize& size);

// A picture made from others (a faded or lit form of a button's picture):
// `make` runs on the first request for `key`, and the result is kept with the
// rendered pictures.
QPixmap KeptPicture(const QString& key, const std::function<QPixmap()>& make);

// Draws the picture `name` into `bounds` of the painter's device, not kept:
// for a large picture of which the caller keeps only the part it shows.
// False when the file is missing or is not a valid SVG.
bool DrawPicture(QPainter& painter, const QString& name, const QRectF& bounds);

} // namespace platform
