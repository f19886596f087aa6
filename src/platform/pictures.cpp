#include "platform/pictures.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

namespace {

// Costs are in KiB. The largest picture, the main window's background, takes
// about 5 MiB; a few sizes of it fit beside all the buttons' pictures.
constexpr qsizetype kCacheLimit = 32 * 1024;

QCache<QString, QPixmap>& cache()
{
    static QCache<QString, QPixmap> pictures(kCacheLimit);
    return pictures;
}

qsizetype costOf(const QPixmap& pixmap)
{
    return qMax<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() * 4 / 1024);
}

QPixmap render(const QString& name, const QSize& size)
{
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap KeptPicture(const QString& key, const std::function<QPixmap()>& make)
{
    if (const QPixmap* kept = cache().object(key))
        return *kept;
    const QPixmap made = make();
    // A null picture is not kept: a missing file stays missing, and asking
    // again costs one failed read.
    if (!made.isNull())
        cache().insert(key, new QPixmap(made), costOf(made));
    return made;
}

QPixmap Picture(const QString& name, const QSize& size)
{
    const QString key = QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height());
    return KeptPicture(key, [&] { return render(name, size); });
}

bool DrawPicture(QPainter& painter, const QString& name, const QRectF& bounds)
{
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer.isValid())
        return false;
    renderer.render(&painter, bounds);
    return true;
}

} // namespace platform
