/*
 * Builds the shell's pictures from resources that are registered before the first lookup, each
 * rendered through platform::Picture at the size asked. A toolbar picture is found by its number
 * in a table of names, and a missing one becomes a transparent 32 x 32 image, so its other forms
 * still have something to start from. The disabled form greys that image pixel by pixel, and the
 * hot form paints it over a glow. Both are handed to platform::KeptPicture under a name for each
 * picture and form. The background is always drawn at its full size, but only into the part the
 * window can show.
 */
#include "shell/shell_pictures.h"
#include "platform/pictures.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

// The pictures are built into the windows library's resources, which a static
// library must register before the first use.
static void registerShellPictures()
{
    // The initializer of a function's static runs once, even with several threads, so the
    // resources are registered before the first picture and never again.
    static const bool once = [] {
        Q_INIT_RESOURCE(calvorin);
        return true;
    }();
    (void)once;
}

namespace {

// Every picture is asked for through here, so registration always comes before a lookup.
QPixmap shellPicture(const QString& name, const QSize& size)
{
    registerShellPictures();
    return platform::Picture(name, size);
}

const QSize kToolbarSize(32, 32);

// The files of the 15 toolbar pictures, in the toolbar's numbering.
QString toolbarFile(int picture)
{
    static const char* const names[] = {"quit",  "calculate",  "view",   "edit",     "exercise",
                                        "learn", "calculator", "tables", "exam",     "scratch_pad",
                                        "rules", "options",    "help",   "web_help", "demo"};
    // Numbers outside 1 to 15 give an empty name rather than reading past the table; picture 14,
    // for instance, gives "toolbar_web_help".
    if (picture < 1 || picture > 15)
        return {};
    return QStringLiteral("toolbar_%1").arg(QLatin1String(names[picture - 1]));
}

QImage toolbarImage(int picture)
{
    const QPixmap normal = shellPicture(toolbarFile(picture), kToolbarSize);
    // A null pixmap becomes a fully transparent image, so the grey and glow forms still have a
    // picture of the right size to work on.
    if (normal.isNull()) {
        QImage empty(kToolbarSize, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    // Both derived forms work on this one premultiplied format.
    return normal.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Disabled: grey and faint.
QPixmap disabledForm(int picture)
{
    QImage image = toolbarImage(picture);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Greys are squeezed into 120 to 205: white (grey 255) gives 120 + 85 = 205 and black
            // gives 120, while every alpha is halved.
            const int g = 120 + qGray(c.rgb()) / 3;
            image.setPixelColor(x, y, QColor(g, g, g, c.alpha() / 2));
        }
    return QPixmap::fromImage(image);
}

// Hot: the picture with a soft glow behind.
QPixmap hotForm(int picture)
{
    QImage hot(kToolbarSize, QImage::Format_ARGB32_Premultiplied);
    hot.fill(Qt::transparent);
    QPainter p(&hot);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred on the 32 x 32 square with a radius of 16: pale yellow, mostly opaque at the centre,
    // fading to fully transparent at the edge under the picture.
    QRadialGradient glow(16, 16, 16);
    glow.setColorAt(0, QColor(255, 240, 170, 200));
    glow.setColorAt(1, QColor(255, 240, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, 32, 32));
    p.drawImage(0, 0, toolbarImage(picture));
    p.end();
    return QPixmap::fromImage(hot);
}

} // namespace

QPixmap MainToolbarPicture(int picture, int form)
{
    // Forms 1 and 2 are kept under names such as "toolbar 3 disabled"; any other form value gives
    // the normal picture.
    if (form == 1)
        return platform::KeptPicture(QStringLiteral("toolbar %1 disabled").arg(picture),
                                     [picture] { return disabledForm(picture); });
    if (form == 2)
        return platform::KeptPicture(QStringLiteral("toolbar %1 hot").arg(picture),
                                     [picture] { return hotForm(picture); });
    const QPixmap normal = shellPicture(toolbarFile(picture), kToolbarSize);
    // A picture that can't be found still gives a transparent 32 x 32 pixmap, not a null one.
    return normal.isNull() ? QPixmap::fromImage(toolbarImage(picture)) : normal;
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
    for (int size : {16, 32, 48})
        icon.addPixmap(shellPicture(QStringLiteral("calvorin_icon"), QSize(size, size)));
    return icon;
}

QPixmap CopyrightPicture()
{
    return shellPicture(QStringLiteral("copyright"), QSize(256, 32));
}

QImage BackgroundPicture(const QSize& shown)
{
    // A 1920 x 1080 area draws 1440 x 900, an 800 x 600 one draws 800 x 600, and an empty size
    // still gives 1 x 1.
    const QSize part = shown.boundedTo(QSize(1440, 900)).expandedTo(QSize(1, 1));
    // Pale flat colours: 16 bits a pixel keep them, in half the memory. Only
    // the part the window's size can show is drawn; the window keeps it.
    QImage pix(part, QImage::Format_ARGB32_Premultiplied);
    pix.fill(Qt::white);
    {
        QPainter p(&pix);
        registerShellPictures();
        // The picture is drawn at its full 1440 x 900 whatever the image's size, so a smaller
        // image keeps its scale and holds only its top-left part.
        platform::DrawPicture(p, QStringLiteral("background"), QRectF(0, 0, 1440, 900));
    }
    return pix.convertToFormat(QImage::Format_RGB16);
}

QPixmap UserChoicePicture()
{
    return shellPicture(QStringLiteral("user_choice"), QSize(120, 150));
}
