// The main window's background: drawn once at the size shown, white beyond
// its picture, kept while the size stays, drawn again when it changes.
#include "support/harness.h"
#include "shell/main_window.h"

#include <QMdiArea>

namespace {
QPixmap background(Feuille7& main)
{
    return main.mdiArea()->background().texture();
}
} // namespace

class tst_MainWindowBackground : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void drawnOnceAtTheSizeShown()
    {
        Feuille7& main = Feuille7::instance();
        main.Show();
        QCoreApplication::processEvents();
        const QSize firstSize = main.size();
        QWidget* viewport = main.mdiArea()->viewport();
        const QPixmap shown = background(main);
        QCOMPARE(shown.size(), viewport->size());
        const qint64 drawn = shown.cacheKey();

        // Showing and painting again keep the picture drawn.
        main.hide();
        main.Show();
        viewport->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(background(main).cacheKey(), drawn);

        // A new size is a new picture, of that size.
        main.resize(1600, 1000);
        QCoreApplication::processEvents();
        const QPixmap larger = background(main);
        QVERIFY(larger.cacheKey() != drawn);
        QCOMPARE(larger.size(), viewport->size());
        QVERIFY(larger.width() > 1440);
        // Beyond the picture's 1440 x 900 the background is white; inside it
        // the picture has drawn something.
        const QImage image = larger.toImage();
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 1441; x < image.width(); x += 7)
                QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
        bool drawnInside = false;
        for (int y = 0; y < std::min(900, image.height()) && !drawnInside; y += 3)
            for (int x = 0; x < 1440 && !drawnInside; x += 3)
                drawnInside = image.pixelColor(x, y) != QColor(Qt::white);
        QVERIFY(drawnInside);

        // Back to the first size: drawn again, as it was.
        main.resize(firstSize);
        QCoreApplication::processEvents();
        QCOMPARE(background(main).size(), shown.size());
        QCOMPARE(background(main).toImage(), shown.toImage());
    }
};

CALVORIN_TEST_MAIN(tst_MainWindowBackground)
#include "tst_main_window_background.moc"
