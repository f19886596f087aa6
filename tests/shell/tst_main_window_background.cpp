// The main window's background: its picture drawn once at the size shown and
// kept while the size stays, drawn again when it changes; white beyond it.
#include "support/harness.h"
#include "shell/main_window.h"

#include <QMdiArea>

namespace {
bool hasInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}
} // namespace

class tst_MainWindowBackground : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void drawnOnceAtTheSizeShown()
    {
        MainWindow& main = MainWindow::instance();
        main.Show();
        QCoreApplication::processEvents();
        const QSize firstSize = main.size();
        QWidget* viewport = main.mdiArea()->viewport();
        const QImage shown = main.BackgroundShown();
        QCOMPARE(shown.size(), viewport->size().boundedTo(QSize(1440, 900)));
        const qint64 drawn = shown.cacheKey();

        // Showing and painting again keep the picture drawn.
        main.hide();
        main.Show();
        viewport->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(main.BackgroundShown().cacheKey(), drawn);

        // A larger area: the whole picture, drawn anew; white beyond it.
        main.resize(1700, 1100);
        QCoreApplication::processEvents();
        QVERIFY(viewport->width() > 1440 && viewport->height() > 900);
        QVERIFY(main.BackgroundShown().cacheKey() != drawn);
        QCOMPARE(main.BackgroundShown().size(), QSize(1440, 900));
        const QImage screen = viewport->grab().toImage();
        QVERIFY(hasInk(screen, QRect(0, 0, 1440, 900)));
        QVERIFY(!hasInk(screen, QRect(1441, 0, screen.width() - 1441, screen.height())));
        QVERIFY(!hasInk(screen, QRect(0, 901, screen.width(), screen.height() - 901)));

        // Back to the first size: the same picture as at first.
        main.resize(firstSize);
        QCoreApplication::processEvents();
        QCOMPARE(main.BackgroundShown(), shown);
    }
};

CALVORIN_TEST_MAIN(tst_MainWindowBackground)
#include "tst_main_window_background.moc"
