/*
 * Loads the learning window's SVG pictures at a requested size, after registering the resource
 * bundle once. It maps positions 1 to 106 of the number buttons' list to picture names and builds
 * framed variants by painting an orange rounded rectangle over a copy of the plain picture.
 * NumberIcon wraps a position in an icon engine that fetches the plain or framed pixmap only when
 * Qt asks for one.
 */
#include "learning/learning_pictures.h"

#include "platform/pictures.h"

#include <QIconEngine>
#include <QPainter>

// The pictures are in the program's resources, which a static library
// registers before the first use (outside any namespace).
static void registerPictures()
{
    // A function-local static is initialised only once, so repeated calls register the resources
    // only on the first call.
    static const bool once = [] {
        Q_INIT_RESOURCE(calvorin);
        return true;
    }();
    (void)once;
}

namespace {

QString numberPictureName(int position)
{
    // Position 1 gives "number_0" and 101 gives "number_100". Positions 102 to kNumberPictureCount
    // index the signs from 0, so 102 is "sign_plus" and 106 is "sign_divide".
    if (position >= 1 && position <= 101)
        return QStringLiteral("number_%1").arg(position - 1);
    static const char* const signs[] = {"sign_plus", "sign_times", "sign_equals", "sign_minus", "sign_divide"};
    if (position >= 102 && position <= kNumberPictureCount)
        return QString::fromLatin1(signs[position - 102]);
    // Zero, negatives and anything above the count give an empty name, which every caller here
    // treats as no picture.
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
        // Painting goes on a copy, so the plain pixmap passed in stays unframed.
        QPixmap framed = plain.copy();
        QPainter painter(&framed);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 128, 0), 3));
        painter.setBrush(Qt::NoBrush);
        // The 3-pixel pen is centred on a rectangle inset by 1.5, so on a 64-pixel picture the
        // stroke covers 0 to 3 and 61 to 64 and stays inside the pixmap.
        painter.drawRoundedRect(QRectF(1.5, 1.5, framed.width() - 3, framed.height() - 3), 4, 4);
        return framed;
    });
}

namespace {

// Draws a number picture only when a button first shows it: most of the 101
// number buttons stay hidden at a level, and the window opens without
// drawing them.
class NumberIconEngine : public QIconEngine {
public:
    explicit NumberIconEngine(int position) : m_position(position) {}
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A checked button, or one that is active or selected, gets the framed picture.
        const bool framed = state == QIcon::On || mode == QIcon::Active || mode == QIcon::Selected;
        QPixmap picture = framed ? NumberPictureSel(m_position) : NumberPicture(m_position);
        if (mode == QIcon::Disabled)
            return picture; // the buttons are never disabled
        if (!size.isValid() || picture.size() == size)
            return picture;
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // A request of 48 x 32 gives 32 x 32, because the square side is fitted inside while
        // keeping its aspect.
        return QSize(kNumberPictureSide, kNumberPictureSide).scaled(size, Qt::KeepAspectRatio);
    }
    QIconEngine* clone() const override { return new NumberIconEngine(m_position); }
    bool isNull() override { return numberPictureName(m_position).isEmpty(); }

private:
    int m_position;
};

} // namespace

QIcon NumberIcon(int position)
{
    if (numberPictureName(position).isEmpty())
        return QIcon();
    return QIcon(new NumberIconEngine(position));
}
