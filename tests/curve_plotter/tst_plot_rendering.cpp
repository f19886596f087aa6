// The plotter's lists through the one renderer on a 540 x 540 image: at 50
// units the scale spans 54 units, 10 dots a unit, the origin at (270, 270).
#include "support/harness.h"

#include "curve_plotter/logic/curve_families.h"
#include "curve_plotter/logic/plot_axes.h"
#include "platform/display_renderer.h"

#include <QImage>
#include <QPainter>

using namespace calvorin::test;

namespace {

QImage render(const DisplayList& list)
{
    QImage image(540, 540, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QRectF area(0, 0, 540, 540);
    platform::PainterCanvas canvas(painter, area);
    platform::RenderDisplayList(list, canvas, area, Qt::red, Qt::black);
    return image;
}

// The dots of a colour along a column, between two rows.
int runInColumn(const QImage& image, int x, int fromY, int toY, const QColor& colour)
{
    int n = 0;
    for (int y = fromY; y <= toY; ++y)
        n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

class tst_PlotRendering : public QObject {
    Q_OBJECT
private slots:
    void axesAndLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("width 1") << 1;
        QTest::newRow("width 3") << 3;
    }
    void axesAndLine()
    {
        QFETCH(int, width);
        const PlotWindow w = PlotWindow::OfUnits(50);
        DisplayList list;
        DrawAxesOn(list, w, true, 1.5, 1);
        QVERIFY(!DrawStraightLine(list, w, 0, 1, 10, width, kCurveColour)); // y = 10
        const QImage image = render(list);
        const QColor grey(80, 80, 80), red(255, 0, 0);
        // The axes cross at the centre; the grid line at x = 5 is 50 dots right.
        QCOMPARE(image.pixelColor(400, 270), grey);
        QCOMPARE(image.pixelColor(270, 130), grey);
        QCOMPARE(image.pixelColor(320, 412), grey);
        QCOMPARE(image.pixelColor(330, 412), QColor(Qt::black));
        // The line y = 10, 100 dots above the origin, its width in dots.
        QCOMPARE(runInColumn(image, 300, 160, 180, red), width);
        QCOMPARE(image.pixelColor(300, 170), red);
        // Nothing of it beyond the window (x = 25 is at 520).
        QVERIFY(image.pixelColor(530, 170) != red);
        // Green labels somewhere left of the y axis's marks.
        int green = 0;
        for (int x = 270; x < 300; ++x)
            for (int y = 300; y < 330; ++y)
                green += image.pixelColor(x, y).green() > 100 && image.pixelColor(x, y).red() < 100;
        QVERIFY(green > 0);
    }

    void circleIsRound()
    {
        DisplayList list;
        ScaleForWindow(list, PlotWindow::OfUnits(50));
        QVERIFY(!DrawCircle(list, 0, 0, 10, 1, kCurveColour));
        const QImage image = render(list);
        const QColor red(255, 0, 0);
        // Radius 10 units: 100 dots each way from the centre.
        QVERIFY(runInColumn(image, 270, 165, 175, red) >= 1);
        QVERIFY(runInColumn(image, 270, 365, 375, red) >= 1);
        int across = 0;
        for (int x = 165; x <= 175; ++x)
            across += image.pixelColor(x, 270) == red;
        QVERIFY(across >= 1);
        // The yellow centre, three dots wide.
        QCOMPARE(image.pixelColor(270, 270), QColor(255, 255, 0));
    }
};

CALVORIN_TEST_MAIN(tst_PlotRendering)
#include "tst_plot_rendering.moc"
