// The statistics as a histogram on picGraph, and the calculator's print menu:
// the data table's graph, the last curve (from what was drawn, whatever the
// display shows), the axes alone, the tape's text and the histogram, each on
// one PDF page; the printer set-up and the print reduction.
#include "support/act_at_step.h"
#include "support/harness.h"

#include "core/shared_state.h"
#include "curve_plotter/logic/histogram.h"
#include "curve_plotter/logic/plot_axes.h"
#include "editor/print_support.h"
#include "platform/display_renderer.h"
#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/open_calculator.h"
#include "scientific_calculator/data_grid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMarginsF>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace calvorin::test;

namespace {

void statistics(ScientificCalculatorWindow& w, const QStringList& values)
{
    w.cmdStat->click();
    for (const QString& v : values) {
        w.ReadOut->setText(v);
        w.cmdData->click();
    }
}

void enterForPrinting(ScientificCalculatorWindow& w, const QString& typed)
{
    w.ReadOut->setText(typed);
    QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
}

// Clicks the keys named by their captions ("5", "+", "=", "C", a letter).
void clickCaptions(ScientificCalculatorWindow& w, const QString& keys)
{
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton* b = nullptr;
        if (k.size() == 1 && k.at(0).isDigit())
            b = w.Number[k.at(0).digitValue()];
        else if (k == QLatin1String("C"))
            b = w.Cancel;
        for (QPushButton* op : w.Operator)
            if (!b && op->text() == k)
                b = op;
        for (QPushButton* letter : w.lettre)
            if (!b && letter->text() == k)
                b = letter;
        QVERIFY2(b && b->isEnabled(), qPrintable(k));
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

// The PDF's only page as an image at 50 dots an inch (or dpi), lines drawn
// solid.
QImage renderedPage(const QString& pdf, const QString& folder, int dpi = 50)
{
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-thinlinemode"), QStringLiteral("solid"),
                  QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/page")});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    return QImage(folder + QStringLiteral("/page.png"));
}

// The labels' green as it prints on white.
const QColor kPrintedGreen(0, 138, 0);

bool near(const QColor& a, const QColor& b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

int countNear(const QImage& image, const QColor& colour, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixelColor(x, y), colour, tolerance);
    return n;
}

// The page's point of a world point when the world square (-half .. half on
// both axes) fills the largest centred square of the A4 page, 15 mm margins.
QPoint pagePoint(const QImage& page, double half, QPointF world)
{
    const double dpmm = page.width() / 210.0;
    const QRectF printable(15 * dpmm, 15 * dpmm, 180 * dpmm, 267 * dpmm);
    const double side = printable.width();
    const QRectF square(printable.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const QTransform t = platform::UserScale(QPointF(-half, half), QPointF(half, -half), square);
    return t.map(world).toPoint();
}

// The left edge, in points, of the first printed word with that text; -1 when
// there is none.
double wordLeft(const QString& pdf, const QString& text)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2) == text)
            return m.captured(1).toDouble();
    }
    return -1;
}

// A square of the PDF's only page around a point given in millimetres from
// the sheet's top left, rendered at `dpi` without smoothing.
QImage renderedAround(const QString& pdf, const QString& folder, QPointF mm, int dpi, int half)
{
    const int x = int(std::lround(mm.x() / 25.4 * dpi)) - half;
    const int y = int(std::lround(mm.y() / 25.4 * dpi)) - half;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-x"), QString::number(x),
                  QStringLiteral("-y"), QString::number(y), QStringLiteral("-W"), QString::number(2 * half + 1),
                  QStringLiteral("-H"), QString::number(2 * half + 1), QStringLiteral("-aaVector"),
                  QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                  folder + QStringLiteral("/crop")});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    return QImage(folder + QStringLiteral("/crop.png"));
}

// The longest run of pixels of that colour along any row (across) or any
// column (down) of an image.
int longestRun(const QImage& image, const QColor& colour, bool across, int tolerance = 60)
{
    const int lines = across ? image.height() : image.width();
    const int length = across ? image.width() : image.height();
    int best = 0;
    for (int line = 0; line < lines; ++line) {
        int run = 0;
        for (int i = 0; i < length; ++i) {
            const QColor c = across ? image.pixelColor(i, line) : image.pixelColor(line, i);
            const bool on = std::abs(c.red() - colour.red()) <= tolerance
                            && std::abs(c.green() - colour.green()) <= tolerance
                            && std::abs(c.blue() - colour.blue()) <= tolerance;
            run = on ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

bool colourAround(const QImage& page, QPoint at, const QColor& colour, int radius = 2)
{
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy)
            if (page.valid(at + QPoint(dx, dy)) && near(page.pixelColor(at + QPoint(dx, dy)), colour))
                return true;
    return false;
}

} // namespace

class tst_CalculatorPrinting : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshProgram();
        platform::ForgetKeptPrinterSetup();
        QVERIFY(m_dir.isValid());
        m_pdf = m_dir.filePath(QStringLiteral("page.pdf"));
        QFile::remove(m_pdf);
        printtest::printToPdf(m_pdf);
    }
    void cleanup()
    {
        platform::setPrinterSetup({});
        platform::ForgetKeptPrinterSetup();
    }

    void histogramOnPicGraph();
    void histogramOfNothing();
    void histogramOfATextItem();
    void tabbingOntoTheKeyDraws();
    void dataGraphPrints();
    void printedPointsHaveTheirSizeOnPaper_data();
    void printedPointsHaveTheirSizeOnPaper();
    void dataGraphThatFailsIsNotPrinted();
    void curvePrintsFromWhatWasDrawn();
    void axesAloneWhenNothingWasDrawn();
    void typedFunctionPrintsWithItsText();
    void longTypedFunctionPrintsWhole();
    void aPrinterThatFailsIsReported_data();
    void aPrinterThatFailsIsReported();
    void aFileRefusedAfterTheSetUpIsNamed_data();
    void aFileRefusedAfterTheSetUpIsNamed();
    void reductionShrinksThePrintedGraph_data();
    void reductionShrinksThePrintedGraph();
    void nothingPrintedBeforeAnyGraph();
    void textPrints();
    void noTextNoPrint();
    void histogramPrints();
    void printedLabelsAreDarkOnWhite_data();
    void printedLabelsAreDarkOnWhite();
    void longLinesWrapInsideTheMargins_data();
    void longLinesWrapInsideTheMargins();
    void printsToAFileNeverOverwriteEachOther();
    void freeFileNames_data();
    void freeFileNames();
    void printerSetUp();
    void setUpToAPdfFileSendsTheFollowingPrintsThere_data();
    void setUpToAPdfFileSendsTheFollowingPrintsThere();
    void toolbarPrintsWhatTheMenuOffers_data();
    void toolbarPrintsWhatTheMenuOffers();
    void printOfNothingSendsNoPage_data();
    void printOfNothingSendsNoPage();

private:
    QTemporaryDir m_dir;
    QString m_pdf;
};

void tst_CalculatorPrinting::histogramOnPicGraph()
{
    ScientificCalculatorWindow& w = openCalculator();
    statistics(w, {"4", "-2", "7"});
    QTest::mouseClick(w.AniPushButton2, Qt::LeftButton);
    QVERIFY(w.picGraph->isVisible());
    QVERIFY(w.Toolbar1Buttons[14]->isChecked());
    // The display shows the last value again.
    QCOMPARE(w.ReadOut->text(), QStringLiteral("7"));
    // Through the recorder, 540 dots square: 10 dots a unit from x = -2 and y = 27.
    platform::RecordingCanvas recorder;
    platform::RenderDisplayList(w.screenDrawing(), recorder, QRectF(0, 0, 540, 540));
    std::vector<platform::RecordingCanvas::Call> boxes, green;
    for (const auto& call : recorder.calls) {
        if (call.kind == platform::RecordingCanvas::Call::Box)
            boxes.push_back(call);
        if (call.colour == QColor(0, 255, 0) && call.kind == platform::RecordingCanvas::Call::Line)
            green.push_back(call);
    }
    QCOMPARE(boxes.size(), size_t(3));
    QCOMPARE(boxes[0].points, (QList<QPointF>{{20, 230}, {30, 270}}));
    QCOMPARE(boxes[0].colour, QColor(0, 0, 128));
    QCOMPARE(boxes[1].points, (QList<QPointF>{{30, 270}, {40, 290}}));
    QCOMPARE(boxes[1].colour, QColor(0, 128, 0));
    QCOMPARE(boxes[2].points, (QList<QPointF>{{40, 200}, {50, 270}}));
    QCOMPARE(boxes[2].colour, QColor(0, 128, 128));
    QCOMPARE(green.size(), size_t(1));
    QCOMPARE(green[0].points, (QList<QPointF>{{20, 240}, {520, 240}}));
    const auto& legend = recorder.calls.back();
    QCOMPARE(legend.kind, platform::RecordingCanvas::Call::Text);
    QCOMPARE(legend.text, QStringLiteral("Moyenne ___"));
    // Under the chart from x = 18, raised only as far as the picture needs
    // to show the whole text.
    QCOMPARE(legend.points[0].x(), 200.0);
    QVERIFY(legend.points[0].y() <= 525 && legend.points[0].y() > 500);
    const double top = w.screenDrawing().items.back().points[0].y();
    const double dotsPerUnit = w.picGraph->height() / 54.0;
    QVERIFY((27 - top) * dotsPerUnit + QFontMetricsF(QFont()).height() * 6 / QFont().pointSizeF()
            <= w.picGraph->height() + 0.5);
    // And on the picture itself: the bars' colours where the bars are.
    const QImage& image = w.picGraph->image();
    const QTransform t = platform::UserScale(w.screenDrawing().topLeft, w.screenDrawing().bottomRight,
                                             QRectF(QPointF(0, 0), QSizeF(image.size())));
    QCOMPARE(image.pixelColor(t.map(QPointF(0.5, 2)).toPoint()), QColor(0, 0, 128));
    QCOMPARE(image.pixelColor(t.map(QPointF(1.5, -1)).toPoint()), QColor(0, 128, 0));
    QCOMPARE(image.pixelColor(t.map(QPointF(2.5, 6)).toPoint()), QColor(0, 128, 128));
    QCOMPARE(image.pixelColor(t.map(QPointF(1.5, 6)).toPoint()), w.picGraph->BackColor);
    // The legend is the lowest green on the picture: its "___" shows whole,
    // above the picture's last row, under its text.
    int lowestGreen = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), QColor(0, 255, 0), 90))
                lowestGreen = y;
    QVERIFY2(lowestGreen >= 0 && lowestGreen < image.height() - 1,
             qPrintable(QStringLiteral("%1 of %2").arg(lowestGreen).arg(image.height())));
}

void tst_CalculatorPrinting::histogramOfNothing()
{
    ScientificCalculatorWindow& w = openCalculator();
    statistics(w, {});
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Aucune donnée statistique n'est disponible."));
    QTest::mouseClick(w.AniPushButton2, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    // The empty chart is shown with its axes.
    QVERIFY(w.picGraph->isVisible());
    QCOMPARE(w.screenDrawing().topLeft, QPointF(-2, 27));
}

void tst_CalculatorPrinting::histogramOfATextItem()
{
    ScientificCalculatorWindow& w = openCalculator();
    statistics(w, {"4"});
    w.lstData->addItem(QStringLiteral("abc"));
    w.ReadOut->setText(QStringLiteral("12"));
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Une erreur a été rencontrée pendant le dessin de l'histogramme.\r"
                                                     "Vérifiez que la liste des données n'est pas vide."));
    QTest::mouseClick(w.AniPushButton2, Qt::LeftButton);
    QVERIFY(boxes.allShown());
    QCOMPARE(w.ReadOut->text(), QStringLiteral("12"));
    // The bar drawn before the failure stays.
    const QImage& image = w.picGraph->image();
    const QTransform t = platform::UserScale(w.screenDrawing().topLeft, w.screenDrawing().bottomRight,
                                             QRectF(QPointF(0, 0), QSizeF(image.size())));
    QCOMPARE(image.pixelColor(t.map(QPointF(0.5, 2)).toPoint()), QColor(0, 0, 128));
}

void tst_CalculatorPrinting::tabbingOntoTheKeyDraws()
{
    ScientificCalculatorWindow& w = openCalculator();
    statistics(w, {"3", "5"});
    w.ReadOut->setText(QStringLiteral("0"));
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.AniPushButton2, &tab);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("5"));
    QVERIFY(w.picGraph->isVisible());
}

void tst_CalculatorPrinting::dataGraphPrints()
{
    ScientificCalculatorWindow& w = openCalculator();
    DataGrid& grid = *w.hFlexGrid;
    grid.setRows(4);
    const char* rows[][2] = {{"1", "2"}, {"3", "6"}, {"2", "4"}};
    for (int r = 0; r < 3; ++r) {
        grid.setTextMatrix(r + 1, 0, QString::fromUtf8(rows[r][0]));
        grid.setTextMatrix(r + 1, 1, QString::fromUtf8(rows[r][1]));
    }
    w.LastGraphKind = 1;
    const QString target = w.DrawTarget;
    w.mnuPrint_Click(0);
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    QCOMPARE(w.LastGraphKind, 1);
    QCOMPARE(w.ReadOut->text(), QString());
    QCOMPARE(w.DrawTarget, target);
    const QImage page = renderedPage(m_pdf, m_dir.path());
    QVERIFY(!page.isNull());
    // The grid lines and the points are on the page.
    QVERIFY(countNear(page, QColor(150, 0, 150)) > 0);
    QVERIFY(countNear(page, QColor(0, 0, 0), 60) > 0);
}

void tst_CalculatorPrinting::printedPointsHaveTheirSizeOnPaper_data()
{
    // A width in printer dots is a 300 dpi printer's dot (1/300 inch): on the
    // page rendered at 1200 dots an inch, 4 pixels a dot. A point alone is
    // 6 dots (0.51 mm) and no speck; a point of style 0 is as wide as its 4
    // pixels on the screen (12.5 dots, 1.06 mm).
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("pixels");
    QTest::newRow("points only, the generator's default") << 2 << 24;
    QTest::newRow("points and segments") << 0 << 50;
}

void tst_CalculatorPrinting::printedPointsHaveTheirSizeOnPaper()
{
    QFETCH(int, style);
    QFETCH(int, pixels);
    ScientificCalculatorWindow& w = openCalculator();
    DataGrid& grid = *w.hFlexGrid;
    grid.setRows(4);
    const char* rows[][2] = {{"1", "2"}, {"2", "4"}, {"3", "6"}};
    for (int r = 0; r < 3; ++r) {
        grid.setTextMatrix(r + 1, 0, QString::fromUtf8(rows[r][0]));
        grid.setTextMatrix(r + 1, 1, QString::fromUtf8(rows[r][1]));
    }
    w.lCsssyf = style;
    w.LastGraphKind = 1;
    w.mnuPrint_Click(0);
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    // The drawing fills the printable area of A4 with 15 mm margins, from
    // (-4, 7) at its top left to (4, -7) at its bottom right; each point is
    // looked for in a square of 2 mm around where it should be.
    for (const QPointF point : {QPointF(1, 2), QPointF(2, 4), QPointF(3, 6)}) {
        const QPointF mm(15 + (point.x() + 4) / 8 * 180, 15 + (7 - point.y()) / 14 * 267);
        const QImage around = renderedAround(m_pdf, m_dir.path(), mm, 1200, 47);
        QVERIFY(!around.isNull());
        // Across: the point's width (the segments of style 0, one dot wide,
        // cross it steeply and add little); down also for points alone.
        const int across = longestRun(around, Qt::black, true);
        QVERIFY2(std::abs(across - pixels) <= 1, qPrintable(QStringLiteral("%1 across").arg(across)));
        // Half a millimetre at least: 23.6 pixels.
        QVERIFY(across >= 24);
        if (style == 2) {
            const int down = longestRun(around, Qt::black, false);
            QVERIFY2(std::abs(down - pixels) <= 1, qPrintable(QStringLiteral("%1 down").arg(down)));
        }
    }
}

void tst_CalculatorPrinting::dataGraphThatFailsIsNotPrinted()
{
    ScientificCalculatorWindow& w = openCalculator();
    DataGrid& grid = *w.hFlexGrid;
    grid.setRows(3);
    grid.setTextMatrix(1, 0, QStringLiteral("1"));
    grid.setTextMatrix(1, 1, QStringLiteral("2"));
    grid.setTextMatrix(2, 0, QStringLiteral("2"));
    grid.setTextMatrix(2, 1, QString());
    w.LastGraphKind = 1;
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, QString());
    boxes.expect(MsgBox::Exclamation, QStringLiteral("Impossible d'imprimer le graphe."));
    w.mnuPrint_Click(0);
    QVERIFY(boxes.allShown());
    QVERIFY(boxes.messages().first().startsWith(QStringLiteral("Une erreur a été rencontrée pendant le traçage du graphe.")));
}

void tst_CalculatorPrinting::curvePrintsFromWhatWasDrawn()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.mnuShape[7]->trigger();
    for (const char* typed : {"a =0,1", "b =0", "c =0"})
        enterForPrinting(w, typed);
    QVERIFY(w.curveEntry().LastDrawing.has_value());
    const QString title = w.curveEntry().LastDrawing->title;
    // Another curve's entry is under way: its prompt, partly typed.
    w.mnuShape[0]->trigger();
    enterForPrinting(w, QStringLiteral("a =2"));
    w.ReadOut->setText(QStringLiteral("b =3"));
    w.ReadOut->setSelection(3, 1);
    const int step = w.curveEntry().EntryStep;
    const int tapeLines = w.lstData->count();
    const QString target = w.DrawTarget;

    w.mnuPrint_Click(0);

    // The entry goes on as it was.
    QCOMPARE(w.ReadOut->text(), QStringLiteral("b =3"));
    QCOMPARE(w.ReadOut->selectedText(), QStringLiteral("3"));
    QCOMPARE(w.curveEntry().EntryStep, step);
    QCOMPARE(w.lstData->count(), tapeLines);
    QVERIFY(w.AniPushButton1->isEnabled());
    QCOMPARE(w.DrawTarget, target);
    QCOMPARE(w.LastGraphKind, 2);
    // One page with the parabola's title and the parabola.
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    QVERIFY(printtest::pdfPages(m_pdf).value(0).contains(title));
    const QImage page = renderedPage(m_pdf, m_dir.path());
    QVERIFY(!page.isNull());
    QVERIFY(colourAround(page, pagePoint(page, 27, {10, 10}), QColor(255, 0, 0)));
    QVERIFY(colourAround(page, pagePoint(page, 27, {-10, 10}), QColor(255, 0, 0)));
    QVERIFY(!colourAround(page, pagePoint(page, 27, {10, -10}), QColor(255, 0, 0)));
    // The x axis in grey, the paper's square keeping a unit as long across as up.
    QVERIFY(colourAround(page, pagePoint(page, 27, {20, 0}), QColor(80, 80, 80)));
    QVERIFY(colourAround(page, pagePoint(page, 27, {0, -20}), QColor(80, 80, 80)));
}

void tst_CalculatorPrinting::axesAloneWhenNothingWasDrawn()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.mnuShape[7]->trigger();
    QCOMPARE(w.LastGraphKind, 2);
    QVERIFY(!w.curveEntry().LastDrawing.has_value());
    w.mnuPrint_Click(0);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("a =?"));
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    const QImage page = renderedPage(m_pdf, m_dir.path());
    QVERIFY(colourAround(page, pagePoint(page, 27, {20, 0}), QColor(80, 80, 80)));
    QCOMPARE(countNear(page, QColor(255, 0, 0)), 0);
}

void tst_CalculatorPrinting::typedFunctionPrintsWithItsText()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.mnuShape[24]->trigger();
    enterForPrinting(w, QStringLiteral("y =x/2"));
    QVERIFY(w.curveEntry().LastDrawing.has_value());
    w.mnuPrint_Click(0);
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    QVERIFY(printtest::pdfPages(m_pdf).value(0).contains(QStringLiteral("x/2")));
    const QImage page = renderedPage(m_pdf, m_dir.path());
    QVERIFY(colourAround(page, pagePoint(page, 27, {20, 10}), QColor(255, 0, 0)));
    QVERIFY(!colourAround(page, pagePoint(page, 27, {20, -10}), QColor(255, 0, 0)));
    // The curve is five printer dots wide: 5/300 inch, 10 pixels at 600 dots
    // an inch, some 11 down a line of slope 1/2.
    const QPointF mm = QPointF(pagePoint(page, 27, {10, 5})) * 25.4 / 50.0;
    const int down = longestRun(renderedAround(m_pdf, m_dir.path(), mm, 600, 30), QColor(255, 0, 0), false);
    QVERIFY2(down >= 9 && down <= 14, qPrintable(QString::number(down)));
    // Its text is printed in black from the left bound, above the window.
    const double left = wordLeft(m_pdf, QStringLiteral("x/2"));
    const double expectedLeft = pagePoint(page, 27, {-25, 0}).x() * 72.0 / 50.0;
    QVERIFY2(std::abs(left - expectedLeft) < 6, qPrintable(QString::number(left) + " " + QString::number(expectedLeft)));
}

// A function typed longer than the page is wide prints whole, on lines
// broken between its terms, each within the page.
void tst_CalculatorPrinting::longTypedFunctionPrintsWhole()
{
    ScientificCalculatorWindow& w = openCalculator();
    const QString term = QStringLiteral("x^3-2*x^2+5*x-7+sin(x)*cos(x)+sqr(x*x+1)-abs(x-3)");
    const QString function = term + QLatin1Char('+') + term + QLatin1Char('+') + term + QLatin1Char('+') + term;
    w.mnuShape[24]->trigger();
    w.ReadOut->selectAll();
    QTest::keyClicks(w.ReadOut, QStringLiteral("y =") + function);
    QTest::mouseClick(w.AniPushButton1, Qt::LeftButton);
    w.finishDrawing();
    QCOMPARE(w.curveEntry().LastDrawing->params.TypedFunctionText, function);
    w.mnuPrint_Click(0);
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    QString text = printtest::pdfPages(m_pdf).value(0);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(text.contains(function), qPrintable(text));
    // Every word of it within the page, 10 mm from its right edge.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), m_pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    static const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
    auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    int words = 0;
    while (it.hasNext()) {
        const double right = it.next().captured(1).toDouble();
        QVERIFY2(right <= (210.0 - 10.0) / 25.4 * 72.0, qPrintable(QString::number(right)));
        ++words;
    }
    QVERIFY(words > 1);
}

void tst_CalculatorPrinting::aPrinterThatFailsIsReported_data()
{
    QTest::addColumn<int>("entry");    // of the print menu: 0 the graph, 1 the text, 2 the histogram
    QTest::addColumn<QString>("file"); // the machine's own set-up prints there
    QTest::addColumn<QString>("message");
    // Until "Configurer l'imprimante" chose a PDF file, every print says the set-up can.
    const QString noPrinter =
        "Erreur d'impression. Vérifiez si votre imprimante est bien connectée et qu'elle est allumée. Erreur: "
        "Erreur d'imprimante (aucune imprimante n'est installée)\rPour imprimer dans un fichier PDF, choisissez "
        "« Imprimer dans un fichier (PDF) » dans « Configurer l'imprimante ».";
    QTest::newRow("no printer installed, the text") << 1 << QString() << noPrinter;
    QTest::newRow("no printer installed, the plotter's curve") << 0 << QString() << noPrinter;
    QTest::newRow("no printer installed, the histogram") << 2 << QString() << noPrinter;
    // The printer is not the cause: the file is named, and why.
    QTest::newRow("a folder missing on the way to the file")
        << 1 << "/nonexistent-folder/page.pdf"
        << "Erreur d'impression. Erreur: Impossible d'imprimer dans le fichier /nonexistent-folder/page.pdf : "
           "Chemin d'accès introuvable";
}

void tst_CalculatorPrinting::aPrinterThatFailsIsReported()
{
    QFETCH(int, entry);
    QFETCH(QString, file);
    QFETCH(QString, message);
    ScientificCalculatorWindow& w = openCalculator();
    printtest::printToPdf(file);
    if (entry == 0) {
        w.mnuShape[24]->trigger();
        enterForPrinting(w, QStringLiteral("y =x/2"));
    } else if (entry == 2) {
        statistics(w, {"4", "-2", "7"});
    }
    w.txtDisplay->setPlainText(QStringLiteral("1 + 1"));
    w.ReadOut->setText(QStringLiteral("2"));
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, message);
    w.mnuPrint_Click(entry);
    QVERIFY(boxes.allShown());
    // The print ends as any other: the display is emptied.
    QCOMPARE(w.ReadOut->text(), QString());
}

namespace {

// Another user of the class, who puts links in a shared folder.
constexpr uid_t kClassmate = 4242;

// What stands at the PDF file's name once the set-up chose it.
enum class PutAfterSetUp {
    OthersLink,    // another user's link leading nowhere
    ColleaguesLinkInHisFolder, // a colleague's link to a file of the user's, the folder being the colleague's own
    Pipe,          // a pipe every user may write
    PipeOnceJudged, // the same, put there once the job has judged the name, as it starts its file
    OwnLinkToPipe, // the user's own link to a pipe elsewhere
    Folder,        // a folder
    ReadOnlyFile,  // a file of the user's, its write permission off
};

// Where things stand in the folder, links unfollowed and nothing opened: the
// kind of each entry, its rights, a link's owner and where it leads, a
// file's bytes.
QMap<QString, QByteArray> entriesOf(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray path = QFile::encodeName(entry.filePath());
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            continue;
        QByteArray what = QByteArray::number(st.st_mode, 8) + " of " + QByteArray::number(st.st_uid);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t size = ::readlink(path.constData(), target, sizeof target);
            what += " to " + QByteArray(target, int(std::max<ssize_t>(size, 0)));
        } else if (S_ISREG(st.st_mode)) {
            what += ": " + fileBytes(entry.filePath());
        }
        entries.insert(entry.fileName(), what);
    }
    return entries;
}

} // namespace

Q_DECLARE_METATYPE(PutAfterSetUp)

void tst_CalculatorPrinting::aFileRefusedAfterTheSetUpIsNamed_data()
{
    QTest::addColumn<PutAfterSetUp>("put");
    QTest::addColumn<QString>("why"); // %2 the pipe a link leads to
    // The file is named once: what stands at its very name is "ce"; the pipe
    // a link of the user's leads to is named.
    QTest::newRow("another user's link") << PutAfterSetUp::OthersLink
                                         << "c'est un lien symbolique d'un autre utilisateur";
    QTest::newRow("a colleague's link to a file of the user's, in the colleague's own folder")
        << PutAfterSetUp::ColleaguesLinkInHisFolder << "c'est un lien symbolique d'un autre utilisateur";
    QTest::newRow("a pipe") << PutAfterSetUp::Pipe << "ce n'est pas un fichier ordinaire";
    // The page is drawn into the job's hidden file meanwhile: it does not
    // take the pipe's place.
    QTest::newRow("a pipe put there as the job starts its file") << PutAfterSetUp::PipeOnceJudged
                                                                 << "ce n'est pas un fichier ordinaire";
    QTest::newRow("the user's own link to a pipe") << PutAfterSetUp::OwnLinkToPipe
                                                   << "%2 n'est pas un fichier ordinaire";
    QTest::newRow("a folder") << PutAfterSetUp::Folder << "c'est un répertoire";
    QTest::newRow("a file the user may not write") << PutAfterSetUp::ReadOnlyFile << "Permission refusée";
}

// The graph printed to the PDF file chosen in "Configurer l'imprimante",
// where something was put after the set-up took the name: the print is
// refused, in words that name the file and why, without the advice about
// the printer; whatever stands there stays as it was, and no file is made.
void tst_CalculatorPrinting::aFileRefusedAfterTheSetUpIsNamed()
{
    QFETCH(PutAfterSetUp, put);
    QFETCH(QString, why);
    if ((put == PutAfterSetUp::OthersLink || put == PutAfterSetUp::ColleaguesLinkInHisFolder) && ::geteuid() != 0)
        QSKIP("another user's link needs the right to act as another user (run the tests as root)");
    platform::setPrinterSetup({});
    ScientificCalculatorWindow& w = openCalculator();
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("choisi.pdf"));
    const QString elsewhere = folder.filePath(QStringLiteral("ailleurs"));
    const QString pipe = elsewhere + QStringLiteral("/tube");
    QVERIFY(QDir().mkpath(elsewhere));
    {
        ScriptedDialogs boxes;
        boxes.expectPrinter(true, [chosen](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(chosen);
        });
        w.mnuConfigurePrinter->trigger();
        QVERIFY(boxes.allShown());
    }
    const QByteArray name = QFile::encodeName(chosen);
    const auto putPipe = [&name] {
        QCOMPARE(::mkfifo(name.constData(), 0666), 0);
        QCOMPARE(::chmod(name.constData(), 0666), 0);
    };
    std::optional<ActAtStep> onceJudged;
    switch (put) {
    case PutAfterSetUp::OthersLink:
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/page.pdf"), chosen));
        QCOMPARE(::lchown(name.constData(), kClassmate, kClassmate), 0);
        break;
    case PutAfterSetUp::ColleaguesLinkInHisFolder: {
        QFile mine(elsewhere + QStringLiteral("/notes.pdf"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("%PDF-1.4 notes privées\n%%EOF\n");
        mine.close();
        QVERIFY(QFile::link(mine.fileName(), chosen));
        QCOMPARE(::lchown(name.constData(), kClassmate, kClassmate), 0);
        const QByteArray his = QFile::encodeName(folder.path());
        QCOMPARE(::chmod(his.constData(), 0777), 0);
        QCOMPARE(::chown(his.constData(), kClassmate, kClassmate), 0);
        break;
    }
    case PutAfterSetUp::Pipe:
        putPipe();
        break;
    case PutAfterSetUp::PipeOnceJudged:
        onceJudged.emplace(platform::WalkStep::FileToMake, 1, putPipe);
        break;
    case PutAfterSetUp::OwnLinkToPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
        QVERIFY(QFile::link(pipe, chosen));
        break;
    case PutAfterSetUp::Folder:
        QVERIFY(QDir().mkpath(chosen));
        break;
    case PutAfterSetUp::ReadOnlyFile: {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 ancien\n%%EOF\n");
        file.close();
        QCOMPARE(::chmod(name.constData(), 0444), 0);
        break;
    }
    }
    w.mnuShape[24]->trigger();
    enterForPrinting(w, QStringLiteral("y =x/2"));
    QMap<QString, QByteArray> before = entriesOf(folder.path());
    const QMap<QString, QByteArray> beforeElsewhere = entriesOf(elsewhere);
    ScriptedDialogs boxes;
    why.replace(QStringLiteral("%1"), chosen).replace(QStringLiteral("%2"), pipe);
    boxes.expect(MsgBox::Exclamation,
                 QStringLiteral("Erreur d'impression. Erreur: Impossible d'imprimer dans le fichier %1 : ").arg(chosen)
                     + why);
    w.mnuPrint_Click(0);
    QVERIFY(boxes.allShown());
    if (onceJudged) {
        QCOMPARE(onceJudged->met(), 1);
        struct stat st {};
        QCOMPARE(::lstat(name.constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode)); // still the pipe put there, and nothing else beside it
        before.insert(QStringLiteral("choisi.pdf"), QByteArray::number(st.st_mode, 8) + " of "
                                                        + QByteArray::number(st.st_uid));
    }
    QCOMPARE(entriesOf(folder.path()), before);
    QCOMPARE(entriesOf(elsewhere), beforeElsewhere);
    QCOMPARE(w.ReadOut->text(), QString());
}

void tst_CalculatorPrinting::reductionShrinksThePrintedGraph_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<float>("factor");
    QTest::addColumn<double>("half");
    QTest::newRow("0%") << 0 << 1.0f << 27.0;
    QTest::newRow("50%") << 4 << 1.5f << 39.5;
    QTest::newRow("80%") << 7 << 1.8f << 47.0;
}

void tst_CalculatorPrinting::reductionShrinksThePrintedGraph()
{
    QFETCH(int, entry);
    QFETCH(float, factor);
    QFETCH(double, half);
    ScientificCalculatorWindow& w = openCalculator();
    w.mnuPrinterZoomIn[size_t(entry)]->trigger();
    QCOMPARE(w.PrinterReduction, factor);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(w.mnuPrinterZoomIn[size_t(i)]->isChecked(), i == entry);
    // The same entry again changes nothing.
    w.mnuPrinterZoomIn[size_t(entry)]->trigger();
    QCOMPARE(w.PrinterReduction, factor);
    QVERIFY(w.mnuPrinterZoomIn[size_t(entry)]->isChecked());
    w.mnuShape[7]->trigger();
    w.mnuPrint_Click(0);
    const QImage page = renderedPage(m_pdf, m_dir.path());
    QVERIFY(!page.isNull());
    // The x axis ends at 25 on a scale of -half .. half.
    const QPoint end = pagePoint(page, half, {25, 0});
    QVERIFY(colourAround(page, end - QPoint(3, 0), QColor(80, 80, 80)));
    QVERIFY(!colourAround(page, end + QPoint(4, 0), QColor(80, 80, 80), 1));
}

void tst_CalculatorPrinting::nothingPrintedBeforeAnyGraph()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.ReadOut->setText(QStringLiteral("12"));
    w.mnuPrint_Click(0);
    // Nothing was printed: the display keeps its number.
    QCOMPARE(w.ReadOut->text(), QStringLiteral("12"));
    QVERIFY(!QFile::exists(m_pdf) || printtest::pdfPageCount(m_pdf) <= 0);
}

void tst_CalculatorPrinting::textPrints()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.txtDisplay->setPlainText(QStringLiteral("12 + 30\n= 42"));
    w.mnuPrint_Click(1);
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    const QString text = printtest::pdfPages(m_pdf).value(0);
    QVERIFY(text.contains(QStringLiteral("12 + 30")));
    QVERIFY(text.contains(QStringLiteral("= 42")));
    QCOMPARE(w.ReadOut->text(), QString());
}

void tst_CalculatorPrinting::noTextNoPrint()
{
    ScientificCalculatorWindow& w = openCalculator();
    w.txtDisplay->clear();
    w.ReadOut->setText(QStringLiteral("7"));
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Information, QStringLiteral("Il n'y a aucun texte à imprimer."));
    w.mnuPrint_Click(1);
    QVERIFY(boxes.allShown());
    QCOMPARE(w.ReadOut->text(), QStringLiteral("7"));
    QVERIFY(!QFile::exists(m_pdf));
}

void tst_CalculatorPrinting::histogramPrints()
{
    ScientificCalculatorWindow& w = openCalculator();
    statistics(w, {"4", "-2", "7"});
    const bool shown = w.picGraph->isVisible();
    w.mnuPrint_Click(2);
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    QCOMPARE(w.ReadOut->text(), QString());
    QCOMPARE(w.picGraph->isVisible(), shown);
    const QImage page = renderedPage(m_pdf, m_dir.path());
    // The bars where they stand on the chart's scale: x from -2 to 52.
    auto at = [&](QPointF world) { return pagePoint(page, 27, world - QPointF(25, 0)); };
    QVERIFY(near(page.pixelColor(at({0.5, 2})), QColor(0, 0, 128)));
    QVERIFY(near(page.pixelColor(at({1.5, -1})), QColor(0, 128, 0)));
    QVERIFY(near(page.pixelColor(at({2.5, 6})), QColor(0, 128, 128)));
    // The mean line in the dark green that the labels print in.
    QVERIFY(colourAround(page, at({20, 3}), kPrintedGreen));
}

void tst_CalculatorPrinting::printedLabelsAreDarkOnWhite_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("the curve's axes") << 0;
    QTest::newRow("the histogram") << 2;
}

void tst_CalculatorPrinting::printedLabelsAreDarkOnWhite()
{
    QFETCH(int, entry);
    ScientificCalculatorWindow& w = openCalculator();
    if (entry == 0)
        w.mnuShape[7]->trigger();
    else
        statistics(w, {"4", "-2", "7"});
    w.mnuPrint_Click(entry);
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    // The labels are on the page, numbers one can read...
    const QString text = printtest::pdfPages(m_pdf).value(0);
    QVERIFY(text.contains(QStringLiteral("25")));
    QVERIFY(text.contains(entry == 0 ? QStringLiteral("-20") : QStringLiteral("Moyenne")));
    // ... in a dark green of a contrast above 3:1 on white, none in the
    // screen's light green (1.4:1).
    const QImage page = renderedPage(m_pdf, m_dir.path(), 150);
    QVERIFY(!page.isNull());
    QVERIFY(countNear(page, kPrintedGreen, 30) > 20);
    QCOMPARE(countNear(page, QColor(0, 255, 0), 60), 0);
    QVERIFY(ContrastOnWhite(DrawColour::Rgb(0, 138, 0)) >= 3.0);
}

void tst_CalculatorPrinting::longLinesWrapInsideTheMargins_data()
{
    // The margins the machine's printer has: the text keeps 10 mm at least
    // on the right whatever they are.
    QTest::addColumn<double>("margin");
    QTest::newRow("margins of 15 mm") << 15.0;
    QTest::newRow("a printer's narrow margins") << 3.0;
}

void tst_CalculatorPrinting::longLinesWrapInsideTheMargins()
{
    QFETCH(double, margin);
    platform::setPrinterSetup([this, margin](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    });
    ScientificCalculatorWindow& w = openCalculator();
    // The sum of 36 marks, typed on the keyboard: one line of the tape's copy.
    QString typed;
    for (int mark = 11; mark <= 46; ++mark)
        typed += QString::number(mark) + (mark < 46 ? QStringLiteral("+") : QStringLiteral("="));
    w.ReadOut->selectAll();
    QTest::keyClicks(w.ReadOut, typed);
    QCOMPARE(w.ReadOut->text(), QStringLiteral("1026"));
    QCOMPARE(w.txtDisplay->toPlainText().count(QLatin1Char('\n')), 1);
    w.mnuPrint[1]->trigger();
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    // Every mark and the result are printed, in their order, on lines that
    // end 10 mm at least before the sheet's right edge (595 points wide).
    QStringList words;
    for (const QString& line : printtest::pdfPages(m_pdf).value(0).split(QLatin1Char('\n')))
        words << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.removeAll(QStringLiteral("+"));
    QStringList expected;
    for (int mark = 11; mark <= 46; ++mark)
        expected << QString::number(mark);
    expected << QStringLiteral("=") << QStringLiteral("1026");
    QCOMPARE(words, expected);
    const double tenMm = 10 / 25.4 * 72;
    QVERIFY2(printtest::pdfRightmostWord(m_pdf) <= 595.3 - tenMm,
             qPrintable(QString::number(printtest::pdfRightmostWord(m_pdf))));
    // On the rendered page: ink on several lines, none in the last 10 mm.
    const QImage page = renderedPage(m_pdf, m_dir.path());
    QVERIFY(!page.isNull());
    const int strip = int(std::ceil(10 / 25.4 * 50));
    int inkRows = 0, inkInStrip = 0;
    for (int y = 0; y < page.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                ink = true;
                inkInStrip += x >= page.width() - strip;
            }
        }
        inkRows += ink;
    }
    QCOMPARE(inkInStrip, 0);
    QVERIFY(inkRows > 8);
}

void tst_CalculatorPrinting::printsToAFileNeverOverwriteEachOther()
{
    const QString work = home() + QStringLiteral("/Mes travaux/");
    SharedState::WorkDirectory = work;
    // The machine's own set-up, without a printer: the set-up dialog says
    // where to print.
    platform::setPrinterSetup({});
    ScientificCalculatorWindow& w = openCalculator();
    const QString first = work + QStringLiteral("Calculatrice.pdf");
    {
        ScriptedDialogs boxes;
        // "Imprimer dans un fichier (PDF)", keeping the file proposed.
        boxes.expectPrinter(true, [&boxes](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(boxes.printerRequests.last().pdfFileName);
        });
        w.mnuConfigurePrinter->trigger();
        QVERIFY(boxes.allShown());
        // A French name in the work folder, not the home folder's print.pdf.
        QCOMPARE(boxes.printerRequests.last().pdfFileName, first);
    }
    const QStringList texts = {QStringLiteral("12 + 30 = 42"), QStringLiteral("7 x 6 = 42"),
                               QStringLiteral("50 - 8 = 42")};
    const QStringList files = {first, work + QStringLiteral("Calculatrice (2).pdf"),
                               work + QStringLiteral("Calculatrice (3).pdf")};
    for (int job = 0; job < 3; ++job) {
        w.txtDisplay->setPlainText(texts[job]);
        ScriptedDialogs boxes;   // not a word: each job has its own file
        w.mnuPrint[1]->trigger();
        QVERIFY(boxes.allShown());
        QVERIFY2(QFile::exists(files[job]), qPrintable(files[job]));
    }
    // Each file holds its own print.
    for (int job = 0; job < 3; ++job) {
        QCOMPARE(printtest::pdfPageCount(files[job]), 1);
        QVERIFY(printtest::pdfPages(files[job]).value(0).contains(texts[job]));
    }
    // The set-up opened again proposes the next free name.
    ScriptedDialogs boxes;
    QString shown;
    boxes.expectPrinter(true, [&shown](QPrinter& p) { shown = p.outputFileName(); });
    w.mnuConfigurePrinter->trigger();
    QCOMPARE(shown, work + QStringLiteral("Calculatrice (4).pdf"));
}

void tst_CalculatorPrinting::freeFileNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("links"); // symbolic links there, leading nowhere
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a free name") << QStringList{} << QStringList{} << "Calculatrice.pdf" << "Calculatrice.pdf";
    QTest::newRow("the second print") << QStringList{"Calculatrice.pdf"} << QStringList{} << "Calculatrice.pdf"
                                      << "Calculatrice (2).pdf";
    QTest::newRow("a gap is filled") << QStringList{"fiche.pdf", "fiche (3).pdf"} << QStringList{} << "fiche.pdf"
                                     << "fiche (2).pdf";
    QTest::newRow("a numbered name goes on") << QStringList{"fiche (2).pdf"} << QStringList{} << "fiche (2).pdf"
                                             << "fiche (3).pdf";
    QTest::newRow("brackets of the user's own") << QStringList{"notes (brouillon).pdf"} << QStringList{}
                                                << "notes (brouillon).pdf" << "notes (brouillon) (2).pdf";
    // A print through a link would make a file where it leads, or be refused.
    QTest::newRow("a link leading nowhere holds its name") << QStringList{} << QStringList{"Calculatrice.pdf"}
                                                           << "Calculatrice.pdf" << "Calculatrice (2).pdf";
    QTest::newRow("a numbered link leading nowhere is passed over")
        << QStringList{"fiche.pdf"} << QStringList{"fiche (2).pdf"} << "fiche.pdf" << "fiche (3).pdf";
}

void tst_CalculatorPrinting::freeFileNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, links);
    QFETCH(QString, asked);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    for (const QString& name : existing) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    for (const QString& name : links)
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("absent/") + name), folder.filePath(name)));
    QCOMPARE(platform::FreeFileName(folder.filePath(asked)), folder.filePath(expected));
}

void tst_CalculatorPrinting::printerSetUp()
{
    ScientificCalculatorWindow& w = openCalculator();
    {
        // Cancelled: nothing said, nothing changed.
        ScriptedDialogs boxes;
        boxes.expectPrinter(false);
        w.mnuConfigurePrinter->trigger();
        QVERIFY(boxes.allShown());
    }
    {
        ScriptedDialogs boxes;
        boxes.expectPrinter(true, [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); });
        w.mnuConfigurePrinter->trigger();
        QVERIFY(boxes.allShown());
    }
    // The following prints use the chosen set-up.
    w.txtDisplay->setPlainText(QStringLiteral("1 + 1"));
    w.mnuPrint_Click(1);
    const QImage page = renderedPage(m_pdf, m_dir.path());
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());
}

void tst_CalculatorPrinting::setUpToAPdfFileSendsTheFollowingPrintsThere_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("graphKind");
    QTest::addColumn<QString>("printed");
    QTest::newRow("the data table's graph") << 0 << 1 << QString();
    QTest::newRow("the last curve") << 0 << 2 << QStringLiteral("x/2");
    QTest::newRow("the text") << 1 << 0 << QStringLiteral("12 + 30");
    QTest::newRow("the histogram") << 2 << 0 << QString();
}

void tst_CalculatorPrinting::setUpToAPdfFileSendsTheFollowingPrintsThere()
{
    QFETCH(int, entry);
    QFETCH(int, graphKind);
    QFETCH(QString, printed);
    // The machine's own printer set-up, as on a machine without a printer:
    // only the set-up dialog says where to print.
    platform::setPrinterSetup({});
    ScientificCalculatorWindow& w = openCalculator();
    const QString chosen = m_dir.filePath(QStringLiteral("choisi.pdf"));
    QFile::remove(chosen);
    {
        ScriptedDialogs boxes;
        // "Imprimer dans un fichier (PDF)" and a file, then OK.
        boxes.expectPrinter(true, [chosen](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(chosen);
        });
        w.mnuConfigurePrinter->trigger();
        QVERIFY(boxes.allShown());
    }
    QVERIFY(!QFile::exists(chosen));
    if (graphKind == 1) {
        DataGrid& grid = *w.hFlexGrid;
        grid.setRows(3);
        grid.setTextMatrix(1, 0, QStringLiteral("1"));
        grid.setTextMatrix(1, 1, QStringLiteral("2"));
        grid.setTextMatrix(2, 0, QStringLiteral("3"));
        grid.setTextMatrix(2, 1, QStringLiteral("6"));
        w.LastGraphKind = 1;
    } else if (graphKind == 2) {
        w.mnuShape[24]->trigger();
        enterForPrinting(w, QStringLiteral("y =x/2"));
    } else if (entry == 1) {
        w.txtDisplay->setPlainText(QStringLiteral("12 + 30\n= 42"));
    } else {
        statistics(w, {"4", "-2", "7"});
    }
    ScriptedDialogs boxes; // no printer error
    w.mnuPrint_Click(entry);
    QVERIFY(boxes.allShown());
    QCOMPARE(printtest::pdfPageCount(chosen), 1);
    if (!printed.isEmpty())
        QVERIFY(printtest::pdfPages(chosen).value(0).contains(printed));
    // The next print goes there too.
    QVERIFY(QFile::remove(chosen));
    w.mnuPrint_Click(entry);
    QCOMPARE(printtest::pdfPageCount(chosen), 1);
}

// The toolbar's "Imprimer" prints what the menu's print entry offers in the
// window's mode: the text in the standard, scientific and alphabet modes, the
// histogram in the statistics sub-mode, the graph in the graphic mode; and
// every way into a mode leaves the menu showing that entry.
void tst_CalculatorPrinting::toolbarPrintsWhatTheMenuOffers_data()
{
    QTest::addColumn<QString>("steps");  // what the user does, in order
    QTest::addColumn<QString>("shown");  // the menu's print entries: graph, text, histogram
    QTest::addColumn<QString>("printed"); // "text", "histogram", "graph"
    QTest::newRow("a new window") << "sum" << "110" << "text";
    QTest::newRow("standard") << "Std sum" << "000" << "text";
    QTest::newRow("standard from the menu") << "mnuStandard sum" << "000" << "text";
    QTest::newRow("scientific") << "Sci sum" << "110" << "text";
    QTest::newRow("scientific from the menu") << "Std mnuScientifique sum" << "110" << "text";
    QTest::newRow("alphabet") << "ABC letters" << "000" << "text";
    QTest::newRow("statistics") << "Sci sum Stat values" << "001" << "histogram";
    QTest::newRow("statistics in a new window") << "sum Stat values" << "001" << "histogram";
    QTest::newRow("statistics, then scientific") << "Stat Sci values" << "001" << "histogram";
    QTest::newRow("statistics, then C") << "Sci Stat C values" << "001" << "histogram";
    QTest::newRow("statistics switched off") << "Sci Stat Stat sum" << "110" << "text";
    QTest::newRow("a curve chosen in the scientific mode") << "Sci curve" << "100" << "graph";
    QTest::newRow("Calculatrice Graphique, then a curve") << "Graph curve" << "100" << "graph";
    QTest::newRow("a curve, then Calculatrice Graphique") << "curve Graph" << "110" << "graph";
    QTest::newRow("a curve, then statistics") << "curve Stat values" << "001" << "histogram";
    QTest::newRow("a curve, statistics switched off") << "Sci curve Stat Stat" << "100" << "graph";
    QTest::newRow("graphic, then scientific") << "Graph curve Sci sum" << "110" << "text";
    QTest::newRow("graphic, then standard") << "Graph curve Std sum" << "000" << "text";
    // The standard and alphabet keypads have no statistics key: every way
    // into them ends the sub-mode, the tape and the text print come back.
    QTest::newRow("statistics, then standard") << "Sci Stat Std sum" << "000" << "text";
    QTest::newRow("statistics with values, then standard") << "Stat values Std sum" << "000" << "text";
    QTest::newRow("statistics, then standard from the menu") << "Stat mnuStandard sum" << "000" << "text";
    QTest::newRow("statistics, then alphabet") << "Stat ABC letters" << "000" << "text";
    QTest::newRow("statistics, then capitals from the menu")
        << "Stat values mnuOptionsApparance(0) letters" << "000" << "text";
    QTest::newRow("statistics, then small letters from the menu")
        << "Stat mnuOptionsApparance(1) small" << "000" << "text";
    QTest::newRow("statistics, standard, then scientific") << "Stat Std Sci sum" << "110" << "text";
    QTest::newRow("statistics, alphabet, then C") << "Stat ABC C letters" << "000" << "text";
    // "Calculatrice Graphique" gives the scientific keypad, its statistics
    // key with it: the sub-mode stays until a curve is chosen.
    QTest::newRow("statistics, then Calculatrice Graphique") << "Stat Graph values" << "001" << "histogram";
}

void tst_CalculatorPrinting::toolbarPrintsWhatTheMenuOffers()
{
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    QFETCH(QString, printed);
    ScientificCalculatorWindow& w = openCalculator();
    ScriptedDialogs boxes; // no message may show
    QString title; // the curve's, printed with it
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("sum")) {
            clickCaptions(w, QStringLiteral("6 x 7 ="));
        } else if (step == QLatin1String("letters")) {
            clickCaptions(w, QStringLiteral("A && B ="));
        } else if (step == QLatin1String("small")) {
            clickCaptions(w, QStringLiteral("a && b ="));
        } else if (step == QLatin1String("values")) {
            for (const char* value : {"4", "8", "6"}) {
                clickCaptions(w, QString::fromLatin1(value));
                QTest::mouseClick(w.cmdData, Qt::LeftButton);
            }
        } else if (step == QLatin1String("Stat")) {
            QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        } else if (step == QLatin1String("C")) {
            clickCaptions(w, step);
        } else if (step == QLatin1String("curve")) {
            // A parabola, drawn.
            w.mnuShape[7]->trigger();
            for (const char* typed : {"a =0,1", "b =0", "c =0"})
                enterForPrinting(w, QString::fromLatin1(typed));
            QVERIFY(w.curveEntry().LastDrawing.has_value());
            title = w.curveEntry().LastDrawing->title;
        } else if (step.startsWith(QLatin1String("mnu"))) {
            w.findChild<QAction*>(step)->trigger();
        } else {
            const int button = QStringList{"Std", "Sci", "ABC", "Graph"}.indexOf(step) + 5;
            QVERIFY2(button >= 5, qPrintable(step));
            w.Toolbar1Buttons[size_t(button)]->trigger();
            w.mnuGraphique->hide(); // "Calculatrice Graphique" drops its menu down
        }
    }
    QVERIFY(boxes.allShown());
    QCOMPARE(shownPrints(w), shown);
    const QString tape = w.txtDisplay->toPlainText();
    if (printed == QLatin1String("text"))
        QVERIFY2(!tape.trimmed().isEmpty(), "the text to print");
    // The last calculation went on the tape.
    const QString last = steps.split(QLatin1Char(' ')).constLast();
    const QString result = last == QLatin1String("sum")       ? QStringLiteral(" = 42")
                           : last == QLatin1String("letters") ? QStringLiteral(" = AB")
                           : last == QLatin1String("small")   ? QStringLiteral(" = ab")
                                                              : QString();
    if (!result.isEmpty()) {
        QStringList lines;
        for (int i = 0; i < w.lstData->count(); ++i)
            lines << w.lstData->item(i)->text();
        QVERIFY2(lines.contains(result), qPrintable(lines.join(QLatin1Char('|'))));
    }

    w.Toolbar1Buttons[3]->trigger();

    QVERIFY(boxes.allShown());
    QCOMPARE(printtest::pdfPageCount(m_pdf), 1);
    // Blanks as pdftotext gives them.
    const auto bare = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    const QString page = bare(printtest::pdfPages(m_pdf).value(0));
    // The histogram's legend, and the mean's line in its green.
    const bool histogram = page.contains(QStringLiteral("Moyenne"));
    const bool text = !bare(tape).isEmpty() && page.contains(bare(tape));
    const bool graph = !title.isEmpty() && page.contains(bare(title));
    QCOMPARE(histogram, printed == QLatin1String("histogram"));
    QCOMPARE(text, printed == QLatin1String("text"));
    QCOMPARE(graph, printed == QLatin1String("graph"));
    if (histogram) {
        const QImage picture = renderedPage(m_pdf, m_dir.path());
        auto at = [&](QPointF world) { return pagePoint(picture, 27, world - QPointF(25, 0)); };
        QVERIFY(near(picture.pixelColor(at({0.5, 2})), QColor(0, 0, 128)));
    }
    // What printed is an entry the menu shows, where it shows any.
    const int entry = QStringList{"graph", "text", "histogram"}.indexOf(printed);
    QVERIFY(shown == QLatin1String("000") || shown.at(entry) == QLatin1Char('1'));
}

// A print with nothing to print sends no page, by every way to it: the
// histogram of no value says so, the data table's graph of no data too, the
// graph before any curve says nothing; and the display keeps its number.
void tst_CalculatorPrinting::printOfNothingSendsNoPage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("entry"); // of the print menu: 0 the graph, 2 the histogram
    QTest::addColumn<QString>("way"); // "menu", "key" (its shortcut) or "toolbar"
    QTest::addColumn<QStringList>("messages");
    const QStringList noValue{QStringLiteral("Aucune donnée statistique n'est disponible.")};
    const QStringList noData{QStringLiteral("Aucune donnée n'est disponible !"),
                             QStringLiteral("Impossible d'imprimer le graphe.")};
    QTest::newRow("histogram of no value, menu") << "statistics" << 2 << "menu" << noValue;
    QTest::newRow("histogram of no value, Ctrl+H") << "statistics" << 2 << "key" << noValue;
    QTest::newRow("histogram of no value, toolbar") << "statistics" << 2 << "toolbar" << noValue;
    QTest::newRow("histogram of values cleared, toolbar") << "values cleared" << 2 << "toolbar" << noValue;
    QTest::newRow("histogram of values cleared, menu") << "values cleared" << 2 << "menu" << noValue;
    QTest::newRow("graph before any, menu") << "new window" << 0 << "menu" << QStringList();
    QTest::newRow("graph before any, Ctrl+G") << "new window" << 0 << "key" << QStringList();
    QTest::newRow("Calculatrice Graphique before a curve, toolbar") << "graphic" << 0 << "toolbar" << QStringList();
    QTest::newRow("data table of no data, menu") << "function" << 0 << "menu" << noData;
    QTest::newRow("data table of no data, Ctrl+G") << "function" << 0 << "key" << noData;
}

void tst_CalculatorPrinting::printOfNothingSendsNoPage()
{
    QFETCH(QString, setup);
    QFETCH(int, entry);
    QFETCH(QString, way);
    QFETCH(QStringList, messages);
    ScientificCalculatorWindow& w = openCalculator();
    QApplication::setActiveWindow(w.frame()->window());
    if (setup == QLatin1String("statistics") || setup == QLatin1String("values cleared")) {
        QTest::mouseClick(w.cmdStat, Qt::LeftButton);
        if (setup == QLatin1String("values cleared")) {
            for (const char* value : {"4", "8"}) {
                clickCaptions(w, QString::fromLatin1(value));
                QTest::mouseClick(w.cmdData, Qt::LeftButton);
            }
            QTest::mouseClick(w.cmdClearAll, Qt::LeftButton);
        }
    } else if (setup == QLatin1String("graphic")) {
        w.Toolbar1Buttons[8]->trigger();
        w.mnuGraphique->hide(); // "Calculatrice Graphique" drops its menu down
    } else if (setup == QLatin1String("function")) {
        // The data table opened and closed before any value was entered.
        w.mnuProgramFunction->trigger();
        QCOMPARE(w.LastGraphKind, 1);
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
    }
    clickCaptions(w, QStringLiteral("1 2"));
    const QString number = w.ReadOut->text(); // "12," as the keys show it
    QVERIFY2(number.startsWith(QLatin1String("12")), qPrintable(number));
    w.ReadOut->setFocus();
    const bool graphShown = w.picGraph->isVisible();
    ScriptedDialogs boxes;
    for (const QString& m : messages)
        boxes.expect(MsgBox::Exclamation, m);

    if (way == QLatin1String("menu")) {
        // The user chooses the entry the menu shows.
        QVERIFY(w.mnuPrint[size_t(entry)]->isVisible());
        w.mnuPrint[size_t(entry)]->trigger();
    } else if (way == QLatin1String("key")) {
        QVERIFY(w.isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(&w, entry == 0 ? Qt::Key_G : Qt::Key_H, Qt::ControlModifier);
    } else {
        QCOMPARE(w.ToolbarPrintEntry(), entry);
        w.Toolbar1Buttons[3]->trigger();
    }

    QVERIFY(boxes.allShown());
    QVERIFY2(!QFile::exists(m_pdf), "no page sent");
    QCOMPARE(w.ReadOut->text(), number);
    QCOMPARE(w.picGraph->isVisible(), graphShown);
}

CALVORIN_TEST_MAIN(tst_CalculatorPrinting)
#include "tst_calculator_printing.moc"
