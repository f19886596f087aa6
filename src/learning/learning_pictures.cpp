#include "learning/learning_pictures.h"

#include "platform/pictures.h"

#include <QPainter>

// The pictures are in the program's resources, which a static library
// registers before the first use (outside any namespace).
static void registerPictures()
{
    static const bool once = [] {
        Q_INIT_RESOURCE(calvorin);
        return true;
    }();
    (void)once;
}

namespace {

QString numberPictureName(int position)
{
    if (position >= 1 && position <= 101)
        return QStringLiteral("number_%1").arg(position - 1);
    static const char* const signs[] = {"sign_plus", "sign_times", "sign_equals", "sign_minus", "sign_divide"};
    if (position >= 102 && position <= kNumberPictureCount)
        return QString::fromLatin1(signs[position - 102]);
    return {};
}

} // namespace

QPixmap LearningPicture(const QString& name, const QSize& size)
{
    registerPictures();
    return platform::Picture(name, size);
}

QPixmap NumberPicture(int position)
{
    const QString name = numberPictureName(position);
    if (name.isEmpty())
        return {};
    return LearningPicture(name, QSize(kNumberPictureSide, kNumberPictureSide));
}

QPixmap NumberPictureSel(int position)
{
    const QPixmap plain = NumberPicture(position);
    if (plain.isNull())
        return {};
    return platform::KeptPicture(QStringLiteral("number_sel_%1").arg(position), [&] {
        QPixmap framed = plain.copy();
        QPainter painter(&framed);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 128, 0), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(1.5, 1.5, framed.width() - 3, framed.height() - 3), 4, 4);
        return framed;
    });
}

QIcon NumberIcon(int position)
{
    QIcon icon;
    const QPixmap plain = NumberPicture(position);
    if (plain.isNull())
        return icon;
    const QPixmap framed = NumberPictureSel(position);
    icon.addPixmap(plain, QIcon::Normal, QIcon::Off);
    icon.addPixmap(framed, QIcon::Normal, QIcon::On);
    icon.addPixmap(framed, QIcon::Active, QIcon::Off);
    icon.addPixmap(framed, QIcon::Active, QIcon::On);
    return icon;
}
