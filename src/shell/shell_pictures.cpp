#include "shell/shell_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(0x20, 0x30, 0x50);
const QColor kBlue(0x2f, 0x6f, 0xc0);
const QColor kGreen(0x2e, 0x9b, 0x4f);
const QColor kRed(0xc8, 0x3a, 0x30);
const QColor kYellow(0xf2, 0xc0, 0x30);
const QColor kPaper(0xfd, 0xfd, 0xf6);

void text(QPainter& p, const QRectF& r, const QString& s, int pixelSize, const QColor& c, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}

void paper(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 2, 2);
}

void drawPicture(QPainter& p, int k)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (k) {
    case 1: { // "Quitter": a door and an arrow going out
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(0xb0, 0x7a, 0x45));
        p.drawRect(QRectF(5, 4, 13, 24));
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(15, 16), 1.4, 1.4);
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 16), QPointF(28, 16));
        p.drawLine(QPointF(28, 16), QPointF(24, 12));
        p.drawLine(QPointF(28, 16), QPointF(24, 20));
        break;
    }
    case 2: { // "Calculer": a sum and its result
        paper(p, QRectF(4, 3, 24, 26));
        text(p, QRectF(4, 3, 24, 13), QStringLiteral("2+3"), 9, kBlue);
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(8, 17), QPointF(24, 17));
        text(p, QRectF(4, 16, 24, 13), QStringLiteral("5"), 11, kGreen);
        break;
    }
    case 3: { // "Visualiser": an eye
        QPainterPath eye;
        eye.moveTo(3, 16);
        eye.quadTo(16, 3, 29, 16);
        eye.quadTo(16, 29, 3, 16);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 5.5, 5.5);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 16), 2.2, 2.2);
        break;
    }
    case 4: { // "Editer": a page and a pencil
        paper(p, QRectF(5, 3, 18, 25));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        for (int y = 9; y <= 23; y += 4)
            p.drawLine(QPointF(8, y), QPointF(20, y));
        p.translate(22, 20);
        p.rotate(45);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow);
        p.drawRect(QRectF(-2.5, -12, 5, 14));
        p.setBrush(QColor(0xf0, 0xd0, 0xa0));
        QPolygonF tip({QPointF(-2.5, 2), QPointF(2.5, 2), QPointF(0, 7)});
        p.drawPolygon(tip);
        p.resetTransform();
        break;
    }
    case 5: { // "s'Exerciser": a list of ticked exercises
        paper(p, QRectF(4, 3, 24, 26));
        for (int i = 0; i < 3; ++i) {
            const double y = 9 + i * 7;
            p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(7, y), QPointF(9, y + 2));
            p.drawLine(QPointF(9, y + 2), QPointF(13, y - 2));
            p.setPen(QPen(kInk, 1.2));
            p.drawLine(QPointF(15, y), QPointF(25, y));
        }
        break;
    }
    case 6: { // "Apprendre": an open book
        p.setPen(QPen(kInk, 1.3));
        p.setBrush(Qt::white);
        QPolygonF left({QPointF(16, 9), QPointF(3, 6), QPointF(3, 25), QPointF(16, 28)});
        QPolygonF right({QPointF(16, 9), QPointF(29, 6), QPointF(29, 25), QPointF(16, 28)});
        p.drawPolygon(left);
        p.drawPolygon(right);
        text(p, QRectF(3, 8, 13, 17), QStringLiteral("1"), 11, kRed);
        text(p, QRectF(16, 8, 13, 17), QStringLiteral("2"), 11, kBlue);
        break;
    }
    case 7: { // "Calculatrice": a pocket calculator
        p.setPen(QPen(kInk, 1.3));
        p.setBrush(QColor(0x50, 0x58, 0x68));
        p.drawRoundedRect(QRectF(6, 2, 20, 28), 3, 3);
        p.setBrush(QColor(0xc8, 0xe8, 0xc0));
        p.drawRect(QRectF(9, 5, 14, 6));
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                p.setBrush(c == 2 ? kYellow : QColor(0xee, 0xee, 0xee));
                p.drawRect(QRectF(9 + c * 5, 14 + r * 5, 3.6, 3.6));
            }
        break;
    }
    case 8: { // "Tables": a grid of numbers
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 26, 26));
        p.setBrush(QColor(0xd8, 0xe8, 0xff));
        p.drawRect(QRectF(3, 3, 26, 8.6));
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(3 + i * 8.66, 3), QPointF(3 + i * 8.66, 29));
            p.drawLine(QPointF(3, 3 + i * 8.66), QPointF(29, 3 + i * 8.66));
        }
        text(p, QRectF(3, 3, 8.6, 8.6), QStringLiteral("x"), 7, kRed);
        text(p, QRectF(11.6, 11.6, 8.6, 8.6), QStringLiteral("4"), 7, kInk);
        text(p, QRectF(20.3, 20.3, 8.6, 8.6), QStringLiteral("9"), 7, kInk);
        break;
    }
    case 9: { // "Examen": a clipboard and a clock
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0xb0, 0x7a, 0x45));
        p.drawRoundedRect(QRectF(4, 4, 19, 25), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 8, 14, 18));
        p.setBrush(QColor(0xa0, 0xa0, 0xa0));
        p.drawRect(QRectF(10, 2, 7, 4));
        p.setBrush(Qt::white);
        p.setPen(QPen(kRed, 1.6));
        p.drawEllipse(QPointF(23, 22), 7, 7);
        p.setPen(QPen(kInk, 1.4));
        p.drawLine(QPointF(23, 22), QPointF(23, 17.5));
        p.drawLine(QPointF(23, 22), QPointF(26, 23.5));
        break;
    }
    case 10: { // "Brouillon": squared paper with a scribble
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 3, 24, 26));
        p.setPen(QPen(QColor(0xa0, 0xc0, 0xe0), 0.8));
        for (int x = 8; x < 28; x += 4)
            p.drawLine(QPointF(x, 3), QPointF(x, 29));
        for (int y = 7; y < 29; y += 4)
            p.drawLine(QPointF(4, y), QPointF(28, y));
        QPainterPath scribble;
        scribble.moveTo(7, 20);
        scribble.cubicTo(11, 8, 15, 28, 19, 14);
        scribble.cubicTo(21, 9, 24, 18, 26, 12);
        p.setPen(QPen(kRed, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(scribble);
        break;
    }
    case 11: { // "Règles": a ruler with its marks
        p.translate(16, 16);
        p.rotate(-35);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kYellow);
        p.drawRect(QRectF(-14, -5, 28, 10));
        for (int i = -12; i <= 12; i += 3)
            p.drawLine(QPointF(i, -5), QPointF(i, i % 2 == 0 ? -1 : -2.5));
        p.resetTransform();
        break;
    }
    case 12: { // "Options": a cog wheel
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0x80, 0x8c, 0x9c));
        QPainterPath cog;
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawRect(QRectF(-2.5, -14, 5, 6));
            p.restore();
        }
        p.drawEllipse(QPointF(16, 16), 9.5, 9.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
        break;
    }
    case 13: { // "Aide": a question mark in a circle
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        text(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), 19, Qt::white);
        break;
    }
    case 14: { // "Aide Nav.": a globe with a question mark
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0x9c, 0xd0, 0xf0));
        p.drawEllipse(QPointF(14, 16), 11, 11);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(9, 5, 10, 22));
        p.drawLine(QPointF(3, 16), QPointF(25, 16));
        p.drawLine(QPointF(14, 5), QPointF(14, 27));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(24, 23), 7, 7);
        text(p, QRectF(17, 16, 14, 14), QStringLiteral("?"), 10, Qt::white);
        break;
    }
    case 15: { // "DEMO": a screen with a play sign
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0x30, 0x38, 0x48));
        p.drawRoundedRect(QRectF(2, 5, 28, 19), 2, 2);
        p.drawRect(QRectF(12, 24, 8, 3));
        p.drawRect(QRectF(8, 27, 16, 2));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(13, 9), QPointF(13, 20), QPointF(22, 14.5)}));
        break;
    }
    default:
        break;
    }
}

QImage pictureImage(int k)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawPicture(p, k);
    return image;
}

} // namespace

QPixmap MainToolbarPicture(int picture, int form)
{
    QImage image = pictureImage(picture);
    if (form == 1) {
        // Disabled: grey and faint.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const int g = 120 + qGray(c.rgb()) / 3;
                image.setPixelColor(x, y, QColor(g, g, g, c.alpha() / 2));
            }
    } else if (form == 2) {
        // Hot: a little lighter, with a soft glow behind.
        QImage hot(32, 32, QImage::Format_ARGB32_Premultiplied);
        hot.fill(Qt::transparent);
        QPainter p(&hot);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(16, 16, 16);
        glow.setColorAt(0, QColor(255, 240, 170, 200));
        glow.setColorAt(1, QColor(255, 240, 170, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QRectF(0, 0, 32, 32));
        p.drawImage(0, 0, image);
        p.end();
        image = hot;
    }
    return QPixmap::fromImage(image);
}

QIcon MainToolbarIcon(int picture)
{
    QIcon icon;
    icon.addPixmap(MainToolbarPicture(picture, 0), QIcon::Normal);
    icon.addPixmap(MainToolbarPicture(picture, 1), QIcon::Disabled);
    icon.addPixmap(MainToolbarPicture(picture, 2), QIcon::Active);
    return icon;
}

QIcon CalvorinIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pix(size, size);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
        text(p, QRectF(1, 0, 30, 16), QStringLiteral("+ −"), 12, Qt::white);
        text(p, QRectF(1, 15, 30, 16), QStringLiteral("× ÷"), 12, kYellow);
        icon.addPixmap(pix);
    }
    return icon;
}

QPixmap CopyrightPicture()
{
    QPixmap pix(256, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 256, 0);
    band.setColorAt(0, QColor(0x2f, 0x6f, 0xc0, 0));
    band.setColorAt(0.3, QColor(0x2f, 0x6f, 0xc0, 200));
    band.setColorAt(1, QColor(0x20, 0x30, 0x50, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(0, 3, 256, 26), 6, 6);
    text(p, QRectF(40, 3, 216, 26), QStringLiteral("© CALVORIN 1.1"), 15, Qt::white);
    return pix;
}

QImage BackgroundPicture(const QSize& shown)
{
    const QSize part = shown.boundedTo(QSize(1440, 900)).expandedTo(QSize(1, 1));
    // Pale flat colours: 16 bits a pixel keep them, in half the memory.
    QImage pix(part, QImage::Format_RGB16);
    pix.fill(Qt::white);
    const QRectF visible(QPointF(0, 0), QSizeF(part));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Pale figures and signs scattered over the page, as on a classroom wall.
    const QStringList signs = {"1", "+", "2", "×", "3", "−", "4", "÷", "5", "=", "6", "7", "8", "9", "0", "%"};
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    for (int i = 0; i < 48; ++i) {
        const int x = (i * 263) % 1400 + 10;
        const int y = (i * 151) % 860 + 30;
        const int size = 30 + (i * 37) % 60;
        // A sign stands on its baseline at (x, y) and is never wider than its size.
        if (!visible.intersects(QRectF(x, y - size, size, size * 1.3)))
            continue;
        f.setPixelSize(size);
        p.setFont(f);
        const QColor c = (i % 3 == 0) ? QColor(0xea, 0xf0, 0xfa) : (i % 3 == 1) ? QColor(0xfa, 0xf0, 0xe8)
                                                                                : QColor(0xec, 0xf6, 0xee);
        p.setPen(c);
        p.drawText(QPointF(x, y), signs[i % signs.size()]);
    }
    const QRectF title(0, 300, 1440, 300);
    if (visible.intersects(title)) {
        f.setPixelSize(120);
        p.setFont(f);
        p.setPen(QColor(0xf3, 0xf6, 0xfb));
        p.drawText(title, Qt::AlignCenter, QStringLiteral("CALVORIN"));
    }
    return pix;
}

QPixmap UserChoicePicture()
{
    QPixmap pix(120, 150);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // A blackboard with a sum on it.
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x30), 5));
    p.setBrush(QColor(0x2a, 0x4a, 0x3a));
    p.drawRect(QRectF(6, 10, 108, 80));
    text(p, QRectF(6, 18, 108, 30), QStringLiteral("12 + 7"), 20, Qt::white, false);
    text(p, QRectF(6, 50, 108, 30), QStringLiteral("= 19"), 20, kYellow, false);
    // The tray and a piece of chalk.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8a, 0x5a, 0x30));
    p.drawRect(QRectF(10, 92, 100, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(80, 87, 12, 4));
    // Two figures: a teacher and a pupil.
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(35, 110), 7, 7);
    p.drawRoundedRect(QRectF(25, 118, 20, 28), 6, 6);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(80, 118), 6, 6);
    p.drawRoundedRect(QRectF(72, 125, 16, 21), 5, 5);
    return pix;
}
