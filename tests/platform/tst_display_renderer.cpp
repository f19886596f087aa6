// The drawing layer: the user scale from two corners, dots kept in runs and a
// list shown part by part, the renderer seen through its recorder (device
// positions, cosmetic widths, colours, text in device space), the picture
// box's backing image, and a data graph printed on one PDF page.
#include "support/harness.h"

#include "editor/print_support.h"
#include "platform/display_renderer.h"
#include "scientific_calculator/logic/data_graph.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

using platform::RecordingCanvas;

namespace {

DataGraph referenceGraph(DataGraphTarget target = DataGraphTarget::PictureBox, int style = 0)
{
    return DrawDataGraph({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                         {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")}, style, 1.0f, target);
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

// Whether a pixel of that colour lies within one pixel of (x, y).
bool colourNear(const QImage& image, int x, int y, const QColor& colour)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.rect().contains(x + dx, y + dy) && image.pixelColor(x + dx, y + dy) == colour)
                return true;
    return false;
}

int countColour(const QImage& image, const QColor& colour, int tolerance = 0)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

} // namespace

class tst_DisplayRenderer : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void userScale_data();
    void userScale();
    void degenerateScaleIsTheIdentity();
    void dotsJoinTheRunBefore_data();
    void dotsJoinTheRunBefore();
    void partsShowTheListDotByDot_data();
    void partsShowTheListDotByDot();
    void everyDotOfARunIsDrawn();
    void outlineOnAnImageAsMappedFirst_data();
    void outlineOnAnImageAsMappedFirst();
    void recorderSeesDevicePositionsAndWidths();
    void labelsAndBoxesStayInDeviceSpace();
    void pictureBoxKeepsItsDrawing();
    void dataGraphPrintsOnOnePage();
};

void tst_DisplayRenderer::userScale_data()
{
    QTest::addColumn<QPointF>("topLeft");
    QTest::addColumn<QPointF>("bottomRight");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QPointF>("world");
    QTest::addColumn<QPointF>("device");

    const QRectF area(0, 0, 800, 700);
    QTest::newRow("top left corner") << QPointF(-4, 7) << QPointF(4, -7) << area << QPointF(-4, 7) << QPointF(0, 0);
    QTest::newRow("bottom right corner") << QPointF(-4, 7) << QPointF(4, -7) << area << QPointF(4, -7) << QPointF(800, 700);
    QTest::newRow("origin in the middle") << QPointF(-4, 7) << QPointF(4, -7) << area << QPointF(0, 0) << QPointF(400, 350);
    QTest::newRow("y grows upward") << QPointF(-4, 7) << QPointF(4, -7) << area << QPointF(0, 3.5) << QPointF(400, 175);
    QTest::newRow("y downward when asked") << QPointF(0, 0) << QPointF(10, 10) << area << QPointF(5, 2) << QPointF(400, 140);
    QTest::newRow("area with an offset") << QPointF(-1, 1) << QPointF(1, -1) << QRectF(10, 20, 200, 100)
                                         << QPointF(0, 0) << QPointF(110, 70);
    QTest::newRow("reduction border") << QPointF(-6, 10.5) << QPointF(6, -10.5) << QRectF(0, 0, 1200, 2100)
                                      << QPointF(-4, 7) << QPointF(200, 350);
}

void tst_DisplayRenderer::userScale()
{
    QFETCH(QPointF, topLeft);
    QFETCH(QPointF, bottomRight);
    QFETCH(QRectF, area);
    QFETCH(QPointF, world);
    QFETCH(QPointF, device);

    const QTransform t = platform::UserScale(topLeft, bottomRight, area);
    QVERIFY2(near(t.map(world), device),
             qPrintable(QStringLiteral("%1,%2").arg(t.map(world).x()).arg(t.map(world).y())));
    // And back.
    QVERIFY(near(t.inverted().map(device), world));
}

void tst_DisplayRenderer::degenerateScaleIsTheIdentity()
{
    QVERIFY(platform::UserScale(QPointF(1, 1), QPointF(1, 5), QRectF(0, 0, 10, 10)).isIdentity());
    QVERIFY(platform::UserScale(QPointF(1, 1), QPointF(3, 1), QRectF(0, 0, 10, 10)).isIdentity());
}

void tst_DisplayRenderer::dotsJoinTheRunBefore_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("segmentBetween");
    QTest::addColumn<int>("items");
    QTest::newRow("same colour and width: one run") << 1.0 << true << false << 1;
    QTest::newRow("another width: a new run") << 2.0 << true << false << 2;
    QTest::newRow("another colour: a new run") << 1.0 << false << false << 2;
    QTest::newRow("a line between: a new run") << 1.0 << true << true << 3;
}

void tst_DisplayRenderer::dotsJoinTheRunBefore()
{
    QFETCH(double, width);
    QFETCH(bool, red);
    QFETCH(bool, segmentBetween);
    QFETCH(int, items);
    const DrawColour redColour = DrawColour::Rgb(255, 0, 0);
    DisplayList list;
    list.point(QPointF(1, 1), 1, redColour);
    list.point(QPointF(2, 2), 1, redColour);
    if (segmentBetween)
        list.segment(QPointF(0, 0), QPointF(1, 0), 1, redColour);
    list.point(QPointF(3, 3), width, red ? redColour : DrawColour::Foreground());
    QCOMPARE(int(list.items.size()), items);
    QCOMPARE(list.dotCount(), 3);
    // The dots keep their order, each with its own colour and width.
    QList<QPointF> dots;
    for (const DisplayItem& item : list.items)
        if (item.kind == DisplayItem::Kind::Point)
            dots << item.points;
    QCOMPARE(dots, (QList<QPointF>{{1, 1}, {2, 2}, {3, 3}}));
    QCOMPARE(list.items.back().width, width);
    QCOMPARE(list.items.back().colour.foreground, !red);
}

void tst_DisplayRenderer::partsShowTheListDotByDot_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one thing a part") << 1;
    QTest::newRow("a part ends inside a run") << 400;
    QTest::newRow("a part ends on a run's end") << 1001;
    QTest::newRow("the whole list in one part") << 100000;
}

void tst_DisplayRenderer::partsShowTheListDotByDot()
{
    QFETCH(int, count);
    // A title, a run of 1000 dots, a stroke, then a run of 500 dots.
    DisplayList list;
    list.clearFirst = true;
    list.setScale(QPointF(-25, 25), QPointF(25, -25));
    list.label(QPointF(0, 25), QStringLiteral("y=x"), DrawColour::Rgb(0, 255, 0));
    for (int i = 0; i < 1000; ++i)
        list.point(QPointF(i / 100.0, 1), 1, DrawColour::Rgb(255, 0, 0));
    list.outline({QPointF(0, 0), QPointF(1, 1), QPointF(2, 0)}, false, 1, DrawColour::Rgb(255, 0, 0));
    for (int i = 0; i < 500; ++i)
        list.point(QPointF(i / 100.0, 2), 1, DrawColour::Rgb(255, 0, 0));
    QCOMPARE(list.items.size(), size_t(4));

    DisplayList shown;
    DisplayList::Position at;
    int parts = 0;
    while (!list.endsAt(at)) {
        const DisplayList part = list.part(at, count);
        QCOMPARE(part.topLeft, list.topLeft);
        QCOMPARE(part.bottomRight, list.bottomRight);
        QCOMPARE(part.clearFirst, parts == 0);   // only the first part clears
        // Each dot counts as one thing, every other item as one.
        qsizetype things = 0;
        for (const DisplayItem& item : part.items)
            things += item.kind == DisplayItem::Kind::Point ? item.points.size() : 1;
        QVERIFY(things >= 1);
        QVERIFY(things <= count);
        shown.append(part);
        ++parts;
    }
    QCOMPARE(parts, (1 + 1000 + 1 + 500 + count - 1) / count);
    // Put together again, the parts are the list: each run one item again.
    QCOMPARE(shown.items, list.items);
}

void tst_DisplayRenderer::everyDotOfARunIsDrawn()
{
    DisplayList list;
    list.setScale(QPointF(0, 10), QPointF(10, 0));
    for (int i = 0; i < 10; ++i)
        list.point(QPointF(i, i), 2, DrawColour::Foreground());
    RecordingCanvas recorder;
    platform::RenderDisplayList(list, recorder, QRectF(0, 0, 100, 100), Qt::blue);
    QCOMPARE(int(recorder.calls.size()), 10);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(recorder.calls[size_t(i)].kind, RecordingCanvas::Call::Point);
        QVERIFY(near(recorder.calls[size_t(i)].points[0], QPointF(10 * i, 100 - 10 * i)));
        QCOMPARE(recorder.calls[size_t(i)].width, 2.0);
        QCOMPARE(recorder.calls[size_t(i)].colour, QColor(Qt::blue));
    }
    // On an image every dot is there.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        platform::PainterCanvas canvas(painter, QRectF(0, 0, 100, 100));
        platform::RenderDisplayList(list, canvas, QRectF(0, 0, 100, 100), Qt::blue);
    }
    for (int i = 1; i < 10; ++i)
        QVERIFY(colourNear(image, 10 * i, 100 - 10 * i, QColor(Qt::blue)));
}

void tst_DisplayRenderer::outlineOnAnImageAsMappedFirst_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("closed");
    QTest::newRow("thin stroke") << 1.0 << false;
    QTest::newRow("wide stroke") << 3.0 << false;
    QTest::newRow("closed outline") << 2.0 << true;
}

void tst_DisplayRenderer::outlineOnAnImageAsMappedFirst()
{
    // A stroke handed to the painter in world coordinates with its transform
    // lights the very pixels of the same stroke mapped to the device first.
    QFETCH(double, width);
    QFETCH(bool, closed);
    DisplayList list;
    list.setScale(QPointF(-25, 25), QPointF(25, -25));
    QList<QPointF> wave;
    for (double x = -25; x <= 25; x += 0.01)
        wave << QPointF(x, 20 * std::sin(x / 3) + 0.1 * x);
    list.outline(wave, closed, width, DrawColour::Rgb(255, 0, 0));
    const QRectF area(0, 0, 373, 314);
    QImage drawn(373, 314, QImage::Format_RGB32), mapped(373, 314, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    mapped.fill(Qt::black);
    {
        QPainter painter(&drawn);
        platform::PainterCanvas canvas(painter, area);
        platform::RenderDisplayList(list, canvas, area);
    }
    {
        QPainter painter(&mapped);
        platform::PainterCanvas canvas(painter, area);
        QList<QPointF> device;
        const QTransform t = platform::UserScale(list.topLeft, list.bottomRight, area);
        for (const QPointF& p : wave)
            device << t.map(p);
        canvas.outline(device, closed, width, Qt::red);
    }
    QVERIFY(countColour(drawn, Qt::red) > 500);
    QVERIFY(drawn == mapped);
}

void tst_DisplayRenderer::recorderSeesDevicePositionsAndWidths()
{
    const DataGraph g = referenceGraph();
    RecordingCanvas recorder;
    platform::RenderDisplayList(g.drawing, recorder, QRectF(0, 0, 800, 1400), Qt::blue, Qt::yellow);

    // A picture box is cleared first, in its background colour.
    QVERIFY(!recorder.calls.empty());
    QCOMPARE(recorder.calls.front().kind, RecordingCanvas::Call::Clear);
    QCOMPARE(recorder.calls.front().colour, QColor(Qt::yellow));
    // One call per item, each dot of a run its own.
    int expectedCalls = 1;
    for (const DisplayItem& item : g.drawing.items)
        expectedCalls += item.kind == DisplayItem::Kind::Point ? int(item.points.size()) : 1;
    QCOMPARE(int(recorder.calls.size()), expectedCalls);

    // The x axis across the middle, the y axis down the middle: 100 dots a unit.
    const RecordingCanvas::Call& xAxis = recorder.calls[1];
    QCOMPARE(xAxis.kind, RecordingCanvas::Call::Line);
    QVERIFY(near(xAxis.points[0], QPointF(0, 700)));
    QVERIFY(near(xAxis.points[1], QPointF(800, 700)));
    QCOMPARE(xAxis.colour, QColor(80, 80, 80));
    QCOMPARE(xAxis.width, 1.0);
    const RecordingCanvas::Call& yAxis = recorder.calls[2];
    QVERIFY(near(yAxis.points[0], QPointF(400, 1400)));   // (0, -7) at the bottom
    QVERIFY(near(yAxis.points[1], QPointF(400, 0)));

    // Points keep their width in dots at this scale, in the given foreground.
    QList<QPointF> points;
    int purple = 0;
    for (const auto& call : recorder.calls) {
        if (call.kind == RecordingCanvas::Call::Point) {
            QCOMPARE(call.width, 4.0);
            QCOMPARE(call.colour, QColor(Qt::blue));
            points << call.points[0];
        }
        if (call.kind == RecordingCanvas::Call::Line && call.colour == QColor(150, 0, 150))
            ++purple;
    }
    QCOMPARE(points.size(), 3);
    QVERIFY(near(points[0], QPointF(500, 500)));   // (1, 2)
    QVERIFY(near(points[2], QPointF(700, 100)));   // (3, 6)
    QCOMPARE(purple, 4 + 6);

    // On the printer nothing is cleared.
    RecordingCanvas printed;
    platform::RenderDisplayList(referenceGraph(DataGraphTarget::Printer).drawing, printed, QRectF(0, 0, 80, 140));
    QVERIFY(printed.calls.front().kind != RecordingCanvas::Call::Clear);
    // A width stays in dots whatever the scale: a tenth of the size, the
    // widths the list gives (on paper the points' own, 12.5 printer dots).
    for (const auto& call : printed.calls)
        if (call.kind == RecordingCanvas::Call::Point)
            QCOMPARE(call.width, DataGraphPointWidth(0, DataGraphTarget::Printer));
}

void tst_DisplayRenderer::labelsAndBoxesStayInDeviceSpace()
{
    DisplayList list;
    list.setScale(QPointF(0, 10), QPointF(10, 0));
    list.label(QPointF(2, 8), QStringLiteral("y=f(x)"), DrawColour::Rgb(255, 0, 0), 12);
    list.box(QPointF(1, 1), QPointF(3, 2), DrawColour::Rgb(0, 128, 0));
    list.outline({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)}, true, 2, DrawColour::Foreground());

    RecordingCanvas recorder;
    platform::RenderDisplayList(list, recorder, QRectF(0, 0, 100, 50), Qt::black);
    QCOMPARE(int(recorder.calls.size()), 3);
    const auto& text = recorder.calls[0];
    QCOMPARE(text.kind, RecordingCanvas::Call::Text);
    QCOMPARE(text.text, QStringLiteral("y=f(x)"));
    QVERIFY(near(text.points[0], QPointF(20, 10)));
    QCOMPARE(text.fontSize, 12.0);   // the size is not scaled
    QCOMPARE(text.colour, QColor(255, 0, 0));
    const auto& box = recorder.calls[1];
    QCOMPARE(box.kind, RecordingCanvas::Call::Box);
    QVERIFY(near(box.points[0], QPointF(10, 40)));   // normalised: top left first
    QVERIFY(near(box.points[1], QPointF(30, 45)));
    const auto& outline = recorder.calls[2];
    QCOMPARE(outline.points.size(), 4);   // closed: back to the first point
    QVERIFY(near(outline.points[3], QPointF(0, 50)));
    QCOMPARE(outline.width, 2.0);
}

void tst_DisplayRenderer::pictureBoxKeepsItsDrawing()
{
    platform::DrawingBox box;
    box.resize(400, 280);
    box.show();
    box.ForeColor = Qt::black;
    box.BackColor = Qt::white;
    box.Draw(referenceGraph().drawing);
    const QImage& image = box.image();
    QCOMPARE(image.size(), QSize(400, 280));

    // The grid line at x = -1.5 is purple away from the ticks, at device x 125.
    QVERIFY(colourNear(image, 125, 16, QColor(150, 0, 150)));
    // The point (1, 2) is a dot of the foreground colour at (250, 100), four dots wide.
    QCOMPARE(image.pixelColor(250, 100), QColor(Qt::black));
    QVERIFY(colourNear(image, 251, 101, QColor(Qt::black)));
    // Away from everything: the background.
    QCOMPARE(image.pixelColor(60, 250), QColor(Qt::white));

    // Drawing again without clearing keeps what is there.
    DisplayList more;
    more.setScale(QPointF(0, 0), QPointF(400, 280));
    more.box(QPointF(10, 240), QPointF(30, 260), DrawColour::Rgb(0, 0, 255));
    box.Draw(more);
    QCOMPARE(box.image().pixelColor(20, 250), QColor(Qt::blue));
    QCOMPARE(box.image().pixelColor(250, 100), QColor(Qt::black));

    // A larger box keeps the top left of its picture.
    box.resize(500, 300);
    QCOMPARE(box.image().size(), QSize(500, 300));
    QCOMPARE(box.image().pixelColor(20, 250), QColor(Qt::blue));
    QCOMPARE(box.image().pixelColor(450, 290), QColor(Qt::white));

    box.Cls();
    QCOMPARE(countColour(box.image(), Qt::white), 500 * 300);
}

void tst_DisplayRenderer::dataGraphPrintsOnOnePage()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    printtest::printToPdf(pdf);
    {
        platform::Printer printer;
        printer.ForeColor = Qt::black;
        platform::RenderOnPrinter(referenceGraph(DataGraphTarget::Printer).drawing, printer);
        QVERIFY(printer.started());
        printer.EndDoc();
    }
    platform::setPrinterSetup({});
    QCOMPARE(printtest::pdfPageCount(pdf), 1);

    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-thinlinemode"),
                                              QStringLiteral("solid"), QStringLiteral("-aaVector"),
                                              QStringLiteral("no"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    // The grid lines and the segments joining the points are on the page.
    QVERIFY(countColour(page, QColor(150, 0, 150), 60) > 0);
    QVERIFY(countColour(page, QColor(0, 0, 0), 60) > 0);
}

CALVORIN_TEST_MAIN(tst_DisplayRenderer)
#include "tst_display_renderer.moc"
