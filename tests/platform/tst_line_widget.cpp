// A line as a control: its box around both ends, its colour and width, and
// the pixels it paints.
#include "support/harness.h"
#include "platform/line_widget.h"

#include <QImage>

class tst_LineWidget : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    // Each row gives the ends in twips and the box expected in pixels. The numbers fit 15 twips a
    // pixel: for the first row, 7455/15 = 497 and 8400/15 = 560, so the box is 560 - 497 + 1 = 64
    // wide at y = 2175/15 = 145, whichever end comes first.
    void boxAroundItsEnds_data()
    {
        QTest::addColumn<QLine>("ends"); // in twips
        QTest::addColumn<int>("width");
        QTest::addColumn<QRect>("box");
        QTest::newRow("horizontal, right to left") << QLine(8400, 2175, 7455, 2175) << 1 << QRect(497, 145, 64, 1);
        // A 2-pixel line is centred on its x: 7770/15 = 518 gives a box from 517, 2 wide.
        QTest::newRow("vertical, 2 pixels centred") << QLine(7770, 900, 7770, 4575) << 2 << QRect(517, 59, 2, 247);
        // Both ends count: x from 6090/15 = 406 to 6195/15 = 413 gives 8, and y from 750/15 = 50
        // to 825/15 = 55 gives 6.
        QTest::newRow("diagonal arrowhead") << QLine(6090, 825, 6195, 750) << 1 << QRect(406, 50, 8, 6);
    }
    void boxAroundItsEnds()
    {
        QFETCH(QLine, ends);
        QFETCH(int, width);
        QFETCH(QRect, box);
        QWidget parent;
        LineWidget line(&parent, QStringLiteral("Line1"), QColor(128, 0, 0), width);
        // The box is set only once the ends are given; the name, colour and width come from the
        // constructor.
        line.setTwips(ends.x1(), ends.y1(), ends.x2(), ends.y2());
        QCOMPARE(line.objectName(), QStringLiteral("Line1"));
        QCOMPARE(line.geometry(), box);
        QCOMPARE(line.lineWidth(), width);
    }

    void paintsItsColourAlongTheSegment()
    {
        QWidget parent;
        parent.resize(100, 100);
        LineWidget line(&parent, QStringLiteral("Line2"), QColor(255, 0, 0), 1);
        // The ends are inclusive pixels: 10 to 40 down makes a box 31 high.
        line.setPixels(QPoint(10, 10), QPoint(10, 40));
        QCOMPARE(line.geometry(), QRect(10, 10, 1, 31));
        QImage image(line.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // The render puts the box's top left at the image's origin, so pixel (0, 0) is the first
        // end.
        line.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(255, 0, 0));
        QCOMPARE(QColor(image.pixel(0, 30)), QColor(255, 0, 0));
        line.setColor(QColor(0, 0, 255));
        line.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(QColor(image.pixel(0, 15)), QColor(0, 0, 255));
        // Shown and hidden like a label.
        parent.show();
        line.hide();
        QVERIFY(!line.isVisible());
        line.show();
        QVERIFY(line.isVisible());
    }

    void diagonalPaintsBothEnds()
    {
        QWidget parent;
        LineWidget line(&parent, QStringLiteral("Line47"), QColor(0, 0, 0), 1);
        line.setPixels(QPoint(20, 20), QPoint(40, 30));
        QImage image(line.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        line.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // A bound on lightness, not an exact colour, allows for the smoothed pixels of a slanted
        // segment.
        QVERIFY(QColor(image.pixel(0, 0)).lightness() < 200);   // near (20, 20)
        QVERIFY(QColor(image.pixel(20, 10)).lightness() < 200); // near (40, 30)
        // The box's top-right corner is far from a segment that runs down to the right, so it
        // stays white.
        QCOMPARE(QColor(image.pixel(20, 0)), QColor(Qt::white)); // off the segment
    }
};

CALVORIN_TEST_MAIN(tst_LineWidget)
#include "tst_line_widget.moc"
