// The shell's pictures: each comes from its SVG file at the size it is shown,
// is not blank, and is rendered once: asking again gives the kept pixmap.
#include "support/harness.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_pictures.h"
#include "shell/user_choice.h"
#include "core/shared_state.h"
#include "platform/pictures.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

namespace {

// What the SVG file draws at that size, rendered here without the cache.
QImage renderedFile(const QString& name, const QSize& size)
{
    // The picture is read from the program's resources; if the file is missing or not a valid SVG
    // the result is a null image, which equals no rendered picture, so any comparison against it
    // fails.
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer.isValid())
        return {};
    // Transparent ground in the premultiplied format, the same format premultiplied() gives the
    // program's pictures, so that QImage equality compares pixels alone and what the SVG does not
    // draw stays at alpha 0.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // render() fits the SVG's view box to the whole image, so the size asked for sets the scale.
    renderer.render(&painter);
    return image;
}

QImage premultiplied(const QPixmap& pixmap)
{
    // Every comparison converts both sides to this one format; a pixmap's own format can differ
    // from the reference, and QImage equality would then fail on the format although the pixels
    // agree.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pixels that differ from the ground (transparent, or the given colour),
// and how many colours the picture has.
struct Ink {
    // Pixels differing from the ground.
    int pixels = 0;
    // Distinct QRgb values, the ground included: a picture of one flat colour gives 1.
    int colours = 0;
};
// A ground of 0 means transparency: a pixel counts when its alpha is above 0. Any other ground
// counts a pixel when it differs exactly, e.g. on white 0xffffffff the near-white 0xfffefefe still
// counts.
Ink inkOf(const QImage& image, QRgb ground = 0)
{
    Ink ink;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            colours.insert(c);
            if (ground == 0 ? qAlpha(c) > 0 : c != ground)
                ++ink.pixels;
        }
    ink.colours = int(colours.size());
    return ink;
}

} // namespace

class tst_ShellPictures : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void toolbarPictureComesFromItsFile_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("file");
        const char* const files[] = {"quit",  "calculate",  "view",   "edit",     "exercise",
                                     "learn", "calculator", "tables", "exam",     "scratch_pad",
                                     "rules", "options",    "help",   "web_help", "demo"};
        // Picture numbers run from 1 to 15 in the order of files, e.g. row 13 is picture 13 from
        // toolbar_help.
        for (int k = 1; k <= 15; ++k)
            QTest::newRow(files[k - 1]) << k << QStringLiteral("toolbar_%1").arg(QLatin1String(files[k - 1]));
    }
    void toolbarPictureComesFromItsFile()
    {
        QFETCH(int, picture);
        QFETCH(QString, file);
        QVERIFY2(QFile::exists(QStringLiteral(":/pictures/%1.svg").arg(file)), qPrintable(file));
        // The second argument picks the form: 0 normal, 1 disabled, 2 hot, as the next test reads
        // them.
        const QPixmap normal = MainToolbarPicture(picture, 0);
        QCOMPARE(normal.size(), QSize(32, 32));
        QCOMPARE(premultiplied(normal), renderedFile(file, QSize(32, 32)));
        const Ink ink = inkOf(premultiplied(normal));
        // More than 150 of the 1024 pixels and at least 5 colours, so a blank or flat square
        // fails.
        QVERIFY2(ink.pixels > 150, qPrintable(QString::number(ink.pixels)));
        QVERIFY(ink.colours >= 5);
        // The same cache key shows that the kept pixmap comes back, not a second rendering.
        QCOMPARE(MainToolbarPicture(picture, 0).cacheKey(), normal.cacheKey());
    }

    void toolbarFormsAreMadeFromTheNormalPicture_data() { toolbarPictureComesFromItsFile_data(); }
    void toolbarFormsAreMadeFromTheNormalPicture()
    {
        QFETCH(int, picture);
        const QImage normal = premultiplied(MainToolbarPicture(picture, 0));
        const QPixmap disabledPixmap = MainToolbarPicture(picture, 1);
        const QPixmap hotPixmap = MainToolbarPicture(picture, 2);
        const QImage disabled = premultiplied(disabledPixmap);
        const QImage hot = premultiplied(hotPixmap);
        QCOMPARE(disabled.size(), QSize(32, 32));
        QCOMPARE(hot.size(), QSize(32, 32));
        int litAround = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Disabled: every pixel grey, at half the normal opacity.
                const QColor d = disabled.pixelColor(x, y);
                const QColor n = normal.pixelColor(x, y);
                // Half the alpha within 1 for rounding: a normal alpha of 255 gives 127 or 128.
                QVERIFY(qAbs(d.alpha() - n.alpha() / 2) <= 1);
                // Nearly transparent pixels are skipped, their premultiplied channels being too
                // small for the grey check to hold.
                if (d.alpha() > 8)
                    QVERIFY(qAbs(d.red() - d.green()) <= 2 && qAbs(d.green() - d.blue()) <= 2);
                // Hot: the picture is kept, with the glow showing where it is transparent.
                if (n.alpha() == 255)
                    QCOMPARE(hot.pixel(x, y), normal.pixel(x, y));
                // The glow is what lights up where the normal picture is fully transparent.
                if (n.alpha() == 0 && qAlpha(hot.pixel(x, y)) > 0)
                    ++litAround;
            }
        QVERIFY(inkOf(disabled).pixels > 150);
        QVERIFY(litAround > 20);
        QCOMPARE(MainToolbarPicture(picture, 1).cacheKey(), disabledPixmap.cacheKey());
        QCOMPARE(MainToolbarPicture(picture, 2).cacheKey(), hotPixmap.cacheKey());
    }

    void iconHasThreeSizesFromItsFile()
    {
        const QIcon icon = CalvorinIcon();
        // The list is compared in order, so the sizes must come smallest first.
        QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
        for (int size : {16, 32, 48}) {
            const QPixmap pixmap = icon.pixmap(size, size);
            QCOMPARE(premultiplied(pixmap), renderedFile(QStringLiteral("calvorin_icon"), QSize(size, size)));
            // At least half the square inked, e.g. more than 128 of 256 pixels at 16.
            QVERIFY(inkOf(premultiplied(pixmap)).pixels > size * size / 2);
        }
        QCOMPARE(CalvorinIcon().pixmap(32, 32).cacheKey(), icon.pixmap(32, 32).cacheKey());
    }

    void pictureComesFromItsFileAtItsSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<uint>("ground");
        QTest::addColumn<int>("minimumInk");
        QTest::newRow("copyright band") << QStringLiteral("copyright") << QSize(256, 32) << 0u << 256 * 20;
        QTest::newRow("user choice") << QStringLiteral("user_choice") << QSize(120, 150) << 0u << 80 * 100;
    }
    void pictureComesFromItsFileAtItsSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(uint, ground);
        QFETCH(int, minimumInk);
        const auto picture = [&file] {
            return file == QLatin1String("copyright") ? CopyrightPicture() : UserChoicePicture();
        };
        const QPixmap first = picture();
        QCOMPARE(first.size(), size);
        QCOMPARE(premultiplied(first), renderedFile(file, size));
        const Ink ink = inkOf(premultiplied(first), ground);
        QVERIFY2(ink.pixels >= minimumInk, qPrintable(QString::number(ink.pixels)));
        QVERIFY(ink.colours >= 5);
        if (ground != 0) // An opaque ground covers the whole picture.
            QVERIFY(!first.hasAlphaChannel() || first.toImage().pixelColor(0, 0).alpha() == 255);
        // Asking a second time must give the kept pixmap.
        QCOMPARE(picture().cacheKey(), first.cacheKey());
    }

    // The background is drawn on white in 16 bits, only the part a window's
    // size shows; the main window keeps it (see tst_main_window_background).
    void backgroundComesFromItsFileOnWhite()
    {
        // The reference is made as the comment above says: the drawing at 1440 by 900 laid on
        // white, then brought to 16 bits.
        QImage onWhite(QSize(1440, 900), QImage::Format_ARGB32_Premultiplied);
        onWhite.fill(Qt::white);
        {
            QPainter painter(&onWhite);
            painter.drawImage(0, 0, renderedFile(QStringLiteral("background"), QSize(1440, 900)));
        }
        const QImage whole = onWhite.convertToFormat(QImage::Format_RGB16);
        // A window larger than 1440 by 900 gets the whole drawing at that size, not a stretched
        // one.
        const QImage full = BackgroundPicture(QSize(1920, 1080));
        QCOMPARE(full.size(), QSize(1440, 900));
        QCOMPARE(full, whole);
        // On white, only what the drawing adds to the white ground counts as ink.
        const Ink ink = inkOf(full.convertToFormat(QImage::Format_ARGB32_Premultiplied), 0xffffffffu);
        QVERIFY2(ink.pixels >= 20000, qPrintable(QString::number(ink.pixels)));
        QVERIFY(ink.colours >= 5);
        // A smaller window gets the top-left part of the same drawing, cut and not rescaled.
        const QImage part = BackgroundPicture(QSize(800, 600));
        QCOMPARE(part.size(), QSize(800, 600));
        QCOMPARE(part, whole.copy(0, 0, 800, 600));
    }

    void windowsShowTheKeptPictures()
    {
        LoadSettings();
        SharedState::TypeUtilisateur = QStringLiteral("NONE");
        UserChoiceWindow& choice = UserChoiceWindow::instance();
        // The label's pixmap has the same cache key as the kept picture, so the window shows that
        // pixmap and renders nothing of its own.
        QCOMPARE(control<QLabel>(choice, "Picture1")->pixmap().cacheKey(), UserChoicePicture().cacheKey());
        MainWindow& main = MainWindow::instance();
        QCOMPARE(control<QLabel>(main, "picCopyRight")->pixmap().cacheKey(), CopyrightPicture().cacheKey());
    }

    void keptPictureIsMadeOnce()
    {
        int made = 0;
        // made counts the calls, to show that the second request under the same name does not call
        // make.
        const auto make = [&made] {
            ++made;
            QPixmap pixmap(4, 4);
            pixmap.fill(Qt::red);
            return pixmap;
        };
        const QPixmap first = platform::KeptPicture(QStringLiteral("test red square"), make);
        const QPixmap second = platform::KeptPicture(QStringLiteral("test red square"), make);
        QCOMPARE(made, 1);
        QCOMPARE(second.cacheKey(), first.cacheKey());
    }

    void eachSizeIsRenderedApart()
    {
        // The same file at two sizes gives two pixmaps, each rendered at its own size, so the kept
        // pictures are told apart by size as well as by name.
        const QPixmap small = platform::Picture(QStringLiteral("toolbar_help"), QSize(32, 32));
        const QPixmap large = platform::Picture(QStringLiteral("toolbar_help"), QSize(64, 64));
        QCOMPARE(large.size(), QSize(64, 64));
        QVERIFY(large.cacheKey() != small.cacheKey());
        QCOMPARE(premultiplied(large), renderedFile(QStringLiteral("toolbar_help"), QSize(64, 64)));
    }

    void missingFileGivesNoPicture()
    {
        // A file absent from the resources yields a null pixmap.
        QVERIFY(platform::Picture(QStringLiteral("no_such_picture"), QSize(32, 32)).isNull());
        // Picture 16 lies past the 15 files, yet still comes as a 32 by 32 square, with no ink.
        const QPixmap outside = MainToolbarPicture(16, 0);
        QCOMPARE(outside.size(), QSize(32, 32));
        QCOMPARE(inkOf(premultiplied(outside)).pixels, 0);
    }
};

CALVORIN_TEST_MAIN(tst_ShellPictures)
#include "tst_shell_pictures.moc"
