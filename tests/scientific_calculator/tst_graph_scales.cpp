// The numbers the graphs write themselves, as a pupil reads them: the graph
// window's scales over the data table (typed rows and the series
// generator's values), on the screen and on paper, every value whole with
// its sign and written as the calculator writes numbers; the histogram's
// bars inside the chart's frame, on the screen and on paper.
#include "support/calculator_input.h"
#include "support/clipped_text.h"
#include "support/harness.h"

#include "core/shared_state.h"
#include "curve_plotter/logic/histogram.h"
#include "curve_plotter/logic/plot_axes.h"
#include "editor/print_support.h"
#include "platform/display_renderer.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/graph_window.h"
#include "scientific_calculator/open_calculator.h"
#include "scientific_calculator/series_generator_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace calvorin::test;

namespace {

const QString kYScale = QStringLiteral("frmGraph › Graph › échelle des y");
const QString kXScale = QStringLiteral("frmGraph › Graph › échelle des x");
const QString kPrinted = QStringLiteral("impression › ");

// The y values of 100000*x over -7, 2 and 3: from -700000 to 300000 in 14
// steps of 71428,57..., each written to three digits of the step.
const QStringList kHundredThousandX = {"-700000", "-628600", "-557100", "-485700", "-414300",
                                       "-342900", "-271400", "-200000", "-128600", "-57100",
                                       "14300",   "85700",   "157100",  "228600",  "300000"};
// The x values of the same graph: -7 to 3 in steps of 0,714...
const QStringList kMinusSevenToThree = {"-7",     "-6,286", "-5,571", "-4,857", "-4,143",
                                        "-3,429", "-2,714", "-2",     "-1,286", "-0,571",
                                        "0,143",  "0,857",  "1,571",  "2,286",  "3"};
// The y values of -x^3 over 1 .. 10000: from -1000000000000 to -1 (which
// the step's three digits write 0).
const QStringList kMinusCubes = {"-1000000000000", "-928600000000", "-857100000000", "-785700000000",
                                 "-714300000000",  "-642900000000", "-571400000000", "-500000000000",
                                 "-428600000000",  "-357100000000", "-285700000000", "-214300000000",
                                 "-142900000000",  "-71400000000",  "0"};

// Whether `shown` is every n-th value of `all` from the first, for one n.
bool everyNth(const QStringList& shown, const QStringList& all)
{
    for (int n = 1; n <= all.size(); ++n) {
        QStringList expected;
        for (int i = 0; i < all.size(); i += n)
            expected << all.at(i);
        if (shown == expected)
            return true;
    }
    return false;
}

// Whether the page's text holds the value as a word of its own, its sign
// included (not the tail of a longer number).
bool holdsValue(const QString& page, const QString& value)
{
    const QRegularExpression word(QStringLiteral("(^|[^0-9,\\-])") + QRegularExpression::escape(value)
                                  + QStringLiteral("($|[^0-9,])"));
    return word.match(page).hasMatch();
}

// The page of a PDF file drawn at `dpi` dots an inch.
QImage renderedScalesPage(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"),
                                              QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                              dir.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

// The pixels of one colour outside a rectangle, a pixel of slack around it.
int outside(const QImage& image, const QRectF& frame, const QColor& colour)
{
    const QRectF kept = frame.adjusted(-1, -1, 1, 1);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour && !kept.contains(QPointF(x + 0.5, y + 0.5)))
                ++n;
    return n;
}

// The colour of the histogram's axes, ticks and grid.
const QColor kHistogramAxes(0, 100, 150);

// The rectangle the pixels of one colour take.
QRectF extent(const QImage& image, const QColor& colour)
{
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1 + 1, y1 + 1));
}


} // namespace

class tst_GraphScales : public QObject {
    Q_OBJECT
private slots:
    void init() { freshProgram(); }
    void cleanup() { platform::setPrinterSetup({}); }

    void scalesShowEveryValueWholeWithItsSign_data();
    void scalesShowEveryValueWholeWithItsSign();
    void plotterLabelsShowWhole_data();
    void plotterLabelsShowWhole();
    void histogramBarsStayInsideTheFrame();
};

void tst_GraphScales::scalesShowEveryValueWholeWithItsSign_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QStringList>("typed");      // rows typed, one by one
    QTest::addColumn<QStringList>("generated");  // or the generator's start, end and step
    QTest::addColumn<QStringList>("yValues");
    QTest::addColumn<QStringList>("xValues");    // empty: not looked at
    QTest::newRow("100000*x over -7, 2, 3: negative values keep their minus sign")
        << "100000*x" << QStringList{"-7", "2", "3"} << QStringList{} << kHundredThousandX << kMinusSevenToThree;
    QTest::newRow("-x^3 over the generator's 10 000 values: thirteen digits and the sign whole")
        << "-x^3" << QStringList{} << QStringList{"1", "10000", "1"} << kMinusCubes << QStringList{};
}

void tst_GraphScales::scalesShowEveryValueWholeWithItsSign()
{
    QFETCH(QString, function);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, generated);
    QFETCH(QStringList, yValues);
    QFETCH(QStringList, xValues);
    ScriptedDialogs boxes;
    ScientificCalculatorWindow& w = openCalculator();
    programFunction(w, function);
    if (!typed.isEmpty())
        typeRows(w, typed);
    else
        QCOMPARE(generateSeries(w, generated.at(0), generated.at(1), generated.at(2)), 1);
    QTest::mouseClick(w.cmdGraphData, Qt::LeftButton);
    QVERIFY(GraphWindow::isLoaded());
    GraphWindow& graph = GraphWindow::instance();
    QVERIFY(graph.Visible());

    // On the screen: what the graph paints, each value in a box it fits.
    {
        PaintedTextWatch watch;
        (void)graph.grab();
        const QStringList ys = watch.texts(kYScale);
        QCOMPARE(ys, yValues);
        if (!xValues.isEmpty())
            QVERIFY2(everyNth(watch.texts(kXScale), xValues), qPrintable(watch.texts(kXScale).join(' ')));
        const QList<ClippedText> cut = watch.clipped();
        QVERIFY2(cut.isEmpty(), qPrintable(describe(cut)));
        // The margin beside the y scale is as wide as its widest value.
        double widest = 0;
        for (const platform::PaintedText& t : watch.painted())
            if (t.where == kYScale)
                widest = std::max(widest, t.needed.width());
        QVERIFY(graph.Graph->plotArea(QRectF(graph.Graph->rect())).left() > widest);
    }

    // On paper: the same values, read back from the PDF file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graphe.pdf"));
    printtest::printToPdf(pdf);
    PaintedTextWatch watch;
    QTest::mouseClick(graph.cmdPrintGraph, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QCOMPARE(watch.texts(kPrinted + kYScale), yValues);
    QVERIFY2(watch.clipped().isEmpty(), qPrintable(describe(watch.clipped())));
    const QStringList pages = printtest::pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    for (const QString& value : yValues)
        QVERIFY2(holdsValue(pages.first(), value), qPrintable(value + QStringLiteral(" not in:\n") + pages.first()));
    QVERIFY(!watch.texts(kPrinted + kXScale).isEmpty());
    for (const QString& value : watch.texts(kPrinted + kXScale))
        QVERIFY2(holdsValue(pages.first(), value), qPrintable(value + QStringLiteral(" not in:\n") + pages.first()));
}

void tst_GraphScales::plotterLabelsShowWhole_data()
{
    QTest::addColumn<int>("units");
    for (int units : kUnitChoices)
        QTest::newRow(qPrintable(QStringLiteral("%1 units").arg(units))) << units;
}

void tst_GraphScales::plotterLabelsShowWhole()
{
    QFETCH(int, units);
    ScriptedDialogs boxes;
    ScientificCalculatorWindow& w = openCalculator();
    PaintedTextWatch watch;
    for (size_t i = 0; i < std::size(kUnitChoices); ++i)
        if (kUnitChoices[i] == units)
            w.mnuNbreUnites[i]->trigger();
    w.mnuShape[24]->trigger();
    QTest::keyClicks(w.ReadOut, QStringLiteral("-x^3"));
    QTest::keyClick(w.ReadOut, Qt::Key_Return);
    w.finishDrawing();
    // The marked units but the origin: every fifth (tenth above 200 units)
    // counted from the edges, from -units/2 to units/2.
    const int step = units <= 20 ? 1 : units <= 200 ? 5 : 10;
    QStringList marked;
    for (int i = 0; i <= units; i += step)
        if (i != units / 2)
            marked << QString::number(i - units / 2);

    // Each label is a marked value, the left and bottom edges' one on both
    // axes; each is whole and none lies over another.
    auto check = [&](const QString& place) {
        QStringList shown;
        QList<QRectF> glyphs;
        // What the picture or the page shows: the axes drawn again, in a
        // scale that leaves the title its room, replace those drawn before.
        for (const platform::PaintedText& t : watch.onView(place))
            if (t.text != QLatin1String("-x^3")) {
                shown << t.text;
                glyphs << QRectF(t.box.topLeft(), t.needed);
            }
        QVERIFY2(shown.size() >= 4, qPrintable(shown.join(' ')));
        QCOMPARE(shown.first(), QString::number(-units / 2));
        QCOMPARE(shown.count(QString::number(-units / 2)), 2);
        for (const QString& label : std::as_const(shown))
            QVERIFY2(marked.contains(label), qPrintable(label));
        for (int i = 0; i < glyphs.size(); ++i)
            for (int j = i + 1; j < glyphs.size(); ++j)
                QVERIFY2(!glyphs[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(glyphs[j]),
                         qPrintable(QStringLiteral("%1 over %2").arg(shown[i], shown[j])));
        QVERIFY2(watch.clipped().isEmpty(), qPrintable(describe(watch.clipped())));
    };
    check(QStringLiteral("Calculator › picGraph"));
    if (QTest::currentTestFailed())
        return;

    // On paper: the same, read back from the PDF file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("courbe.pdf"));
    printtest::printToPdf(pdf);
    watch.clear();
    w.mnuPrint[0]->trigger();
    QVERIFY(boxes.allShown());
    check(QStringLiteral("impression › Calculatrice"));
    const QString page = printtest::pdfPages(pdf).value(0);
    QStringList printed = watch.texts(QStringLiteral("impression › Calculatrice"));
    printed.removeAll(QStringLiteral("-x^3"));
    for (const QString& value : printed)
        QVERIFY2(holdsValue(page, value), qPrintable(value + QStringLiteral(" not in:\n") + page));
}

void tst_GraphScales::histogramBarsStayInsideTheFrame()
{
    ScriptedDialogs boxes;
    ScientificCalculatorWindow& w = openCalculator();
    // Values beyond 25 either side, typed and added in the statistics mode.
    QTest::mouseClick(w.cmdStat, Qt::LeftButton);
    const QStringList values = {"30", "-40", "7", "123456", "-999999", "12,5"};
    for (QString v : values) {
        const bool negative = v.startsWith(QLatin1Char('-'));
        if (negative)
            v.remove(0, 1);
        w.ReadOut->selectAll();
        QTest::keyClicks(w.ReadOut, v);
        if (negative)
            QTest::mouseClick(w.cmdPlusMoins, Qt::LeftButton);
        QTest::mouseClick(w.cmdData, Qt::LeftButton);
    }
    QCOMPARE(w.lstData->count(), values.size());
    QTest::mouseClick(w.AniPushButton2, Qt::LeftButton);
    QVERIFY(w.picGraph->isVisible());

    // The frame of the chart, where its blue-green axes, ticks and grid
    // lines lie: x from 0 to 50, y from -25 to 25 at 50 units. Outside it
    // stand the numbers of its scales and its legend.
    const QColor first(128, 0, 0), second(128, 0, 128);
    {
        const QImage picture = w.picGraph->image();
        const QRectF frame = extent(picture, kHistogramAxes);
        QVERIFY(frame.width() > 100 && frame.height() > 100);
        QVERIFY(pixelsOfColour(picture, first) > 20);
        QVERIFY(pixelsOfColour(picture, second) > 20);
        QCOMPARE(outside(picture, frame, first), 0);
        QCOMPARE(outside(picture, frame, second), 0);
    }

    // On paper, rendered without smoothing so that colours stay exact.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("histogramme.pdf"));
    printtest::printToPdf(pdf);
    PaintedTextWatch watch;
    w.mnuPrint[2]->trigger();
    QVERIFY(boxes.allShown());
    // Its numbers and its legend whole on paper too.
    QVERIFY(watch.texts(QStringLiteral("impression › Calculatrice")).contains(QStringLiteral("-25")));
    QVERIFY2(watch.clipped().isEmpty(), qPrintable(describe(watch.clipped())));
    const QImage page = renderedScalesPage(pdf, 50);
    QVERIFY(!page.isNull());
    const QRectF frame = extent(page, kHistogramAxes);
    QVERIFY(frame.width() > 100 && frame.height() > 100);
    QVERIFY(pixelsOfColour(page, first) > 20);
    QCOMPARE(outside(page, frame, first), 0);
    QCOMPARE(outside(page, frame, second), 0);
}

CALVORIN_TEST_MAIN(tst_GraphScales)
#include "tst_graph_scales.moc"
