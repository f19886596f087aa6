// The calculator's print menu: the graph (the data table's series, or the
// axes with the last curve drawn), the text copy of the tape and the
// histogram, each on one page of the platform's printer; the printer set-up;
// the printer reduction. Printing draws on paper only: the display's prompt,
// the curve entry and the draw target stay as they were.
#include "scientific_calculator/calculator_window.h"

#include "core/message_style.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "curve_plotter/logic/histogram.h"
#include "curve_plotter/logic/typed_function.h"
#include "editor/logic/paginator.h"
#include "platform/dialogs.h"
#include "platform/display_renderer.h"
#include "platform/form.h"
#include "platform/painted_text.h"
#include "platform/printer.h"
#include "platform/work_directory.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/logic/data_graph.h"

#include <QAction>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

namespace {

// The factors of "Réduction de 0%" .. "Réduction de 80%".
constexpr float kReductions[] = {1.0f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f};

constexpr double kPaperLineWidth = 5;

// The name of the calculator's print jobs, and of the PDF file proposed.
const QString kPrintJobName = QStringLiteral("Calculatrice");

QString PrintingMessage()
{
    return QStringLiteral("Impression en cours...");
}

QString PrinterFailureMessage(const vb::Error& e)
{
    // A PDF file refused, not written or with no room on its disk: the
    // printer is not the cause, and the description names the file.
    if (platform::PrintFileWasTheCause(e))
        return QStringLiteral("Erreur d'impression. Erreur: ") + e.description();
    // Without any printer, the set-up prints to a PDF file: the user hears where.
    return platform::WithPrintToPdfAdvice(
        QStringLiteral("Erreur d'impression. Vérifiez si votre imprimante est bien connectée et qu'elle est "
                       "allumée. Erreur: ")
            + e.description(),
        e, QStringLiteral("« Configurer l'imprimante »"));
}

// The largest square centred on the page: a unit is as long across as up.
QRectF centredSquare(const QRectF& page)
{
    const double side = std::min(page.width(), page.height());
    return QRectF(page.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

// The drawing in its printed colours (labels dark enough to read on white),
// in the page's square.
void renderInSquare(DisplayList& list, platform::Printer& printer)
{
    UsePrintedColours(list);
    QPainter& painter = printer.painter();
    const QRectF area = centredSquare(printer.pageArea());
    painter.save();
    painter.resetTransform();
    painter.setClipRect(area);
    const QString where = QStringLiteral("impression › ") + printer.jobName();
    // A drawing on paper starts a sheet of its own.
    platform::ReportPaintedSurfaceCleared(where);
    platform::PainterCanvas canvas(painter, area, printer.DotSize(), where);
    platform::RenderDisplayList(list, canvas, area, printer.ForeColor, Qt::white);
    painter.restore();
}

// The width of a text at the axes' font size on the paper, in units of the
// list's scale drawn in the page's square.
double paperWidthOfText(platform::Printer& printer, const DisplayList& list, const QString& text)
{
    QFont font = printer.font();
    font.setPointSizeF(kAxisFontSize);
    const double dots = QFontMetricsF(font, &printer.device()).horizontalAdvance(text);
    const double side = centredSquare(printer.pageArea()).width();
    const double span = std::abs(list.bottomRight.x() - list.topLeft.x());
    return side > 0 ? dots * span / side : 0;
}

// The axes' labels as the page's square draws them, in the units of a
// drawing scaled so.
LabelMeasure paperLabelMeasure(platform::Printer& printer, const DisplayList& scaled)
{
    QFont font = printer.font();
    font.setPointSizeF(kAxisFontSize);
    const QFontMetricsF metrics(font, &printer.device());
    const double side = centredSquare(printer.pageArea()).width();
    const double across = side > 0 ? std::abs(scaled.bottomRight.x() - scaled.topLeft.x()) / side : 0;
    const double up = side > 0 ? std::abs(scaled.topLeft.y() - scaled.bottomRight.y()) / side : 0;
    LabelMeasure measure;
    measure.width = [metrics, across](const QString& text) { return metrics.horizontalAdvance(text) * across; };
    measure.height = metrics.height() * up;
    return measure;
}

// A title as the page's square draws it.
TitleMeasure paperTitleMeasure(platform::Printer& printer)
{
    QFont font = printer.font();
    font.setPointSizeF(kAxisFontSize);
    const QFontMetricsF metrics(font, &printer.device());
    const QRectF square = centredSquare(printer.pageArea());
    TitleMeasure measure;
    measure.widthDots = [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    measure.lineDots = metrics.lineSpacing();
    measure.xyzDots = metrics.horizontalAdvance(QStringLiteral("xyz"));
    measure.surfaceWidth = square.width();
    measure.surfaceHeight = square.height();
    return measure;
}

} // namespace

// The display shows that a print is under way; afterwards it is emptied, or
// given back its prompt when a curve's parameters are being entered, or its
// text when nothing was printed.
class PrintStatus {
public:
    explicit PrintStatus(ScientificCalculatorWindow& w) : m_w(w)
    {
        m_entry = w.AniPushButton1->isEnabled() && w.engine().LastKeyKind == QLatin1String("GRAPH");
        m_text = w.ReadOut->text();
        m_selectionStart = w.ReadOut->selectionStart();
        m_selectionLength = int(w.ReadOut->selectedText().size());
        w.ReadOut->setText(PrintingMessage());
    }
    // Nothing went to the printer: the display keeps what it showed.
    void nothingPrinted() { m_keep = true; }
    ~PrintStatus()
    {
        if (!m_entry && !m_keep) {
            m_w.ReadOut->clear();
            return;
        }
        m_w.ReadOut->setText(m_text);
        if (m_entry)
            m_w.ReadOut->setFocus();
        if (m_selectionStart >= 0)
            m_w.ReadOut->setSelection(m_selectionStart, m_selectionLength);
    }

private:
    ScientificCalculatorWindow& m_w;
    bool m_entry = false;
    bool m_keep = false;
    QString m_text;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
};

void ScientificCalculatorWindow::mnuPrint_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    BusyCursor busy;
    if (index == 1 && txtDisplay->toPlainText().isEmpty()) {
        MsgBox(QStringLiteral("Il n'y a aucun texte à imprimer."), MsgBox::Information);
        return;
    }
    // The histogram of no value ends at its message: no page of bare axes.
    if (index == 2 && lstData->count() == 0) {
        MsgBox(HistogramEmptyMessage(), MsgBox::Exclamation);
        return;
    }
    // A curve being revealed is finished first: the print shows all of it.
    finishDrawing();
    PrintStatus status(*this);
    platform::Printer printer;
    printer.setJobName(kPrintJobName);
    try {
        switch (index) {
        case 0: printGraph(printer); break;
        case 1: printText(printer); break;
        case 2: printHistogram(printer); break;
        }
    } catch (const vb::Error& e) {
        MsgBox(PrinterFailureMessage(e), MsgBox::Exclamation);
        // The job that failed is given up, its file's leftovers with it: its
        // end would fail again and say the same a second time.
        printer.KillDoc();
        return;
    }
    // A graph with nothing to draw (no curve yet, a data table of no data,
    // a refused row) sends no page and leaves the display as it was.
    if (!printer.started()) {
        status.nothingPrinted();
        return;
    }
    try {
        printer.EndDoc();
    } catch (const vb::Error& e) {
        MsgBox(PrinterFailureMessage(e), MsgBox::Exclamation);
    }
}

void ScientificCalculatorWindow::printGraph(platform::Printer& printer)
{
    if (LastGraphKind == 1) {
        if (!DrawDataGraph(&printer))
            MsgBox(QStringLiteral("Impossible d'imprimer le graphe."), MsgBox::Exclamation);
        return;
    }
    if (LastGraphKind != 2)
        return;
    // The axes of the current settings, then the last finished drawing on
    // them: its title and its curve, in lines five dots wide.
    const PlotWindow window = currentPlotWindow();
    DisplayList page;
    ScaleForWindow(page, window);
    const std::optional<CurveSnapshot>& last = curveEntry().LastDrawing;
    // The title's room above the plot window, before the axes are drawn in
    // the scale that gives it.
    double rise = 0;
    if (last) {
        const bool typed = last->shape == 24;
        rise = MakeRoomForTitle(page, window, typed ? last->params.TypedFunctionText : last->title,
                                typed ? window.xMin : 0, paperTitleMeasure(printer));
    }
    const QPointF topLeft = page.topLeft, bottomRight = page.bottomRight;
    DrawAxesOn(page, window, SharedState::TypeAxes == QLatin1String("QUADRILLE"),
               paperWidthOfText(printer, page, QStringLiteral("123")), kPaperLineWidth, paperLabelMeasure(printer, page));
    page.setScale(topLeft, bottomRight);
    LastGraphKind = 2;
    std::optional<PlotFault> fault;
    if (last) {
        if (last->shape == 24) {
            DrawTypedFunction(page, window, last->params.TypedFunctionText, PrecisionLevel, kPaperLineWidth,
                              kCurveColour);
            DrawTitleFrom(page, window, last->params.TypedFunctionText, window.xMin, rise, kPrintedTitleColour);
        } else if (const CurveFamily* family = FamilyOf(last->shape)) {
            DrawTitleOn(page, window, last->title, true, rise);
            if (family->draw)
                fault = family->draw(page, window, last->params, PrecisionLevel, kPaperLineWidth);
        }
    }
    // What was computed before a fault is printed all the same.
    renderInSquare(page, printer);
    if (fault)
        MsgBox(CurveEntry::DrawingFailureMessage(*fault), MsgBox::Exclamation);
}

void ScientificCalculatorWindow::printText(platform::Printer& printer)
{
    const QStringList lines = txtDisplay->toPlainText().split(QLatin1Char('\n'));
    const TextMeasure measure = [&printer](const QString& text) { return printer.TextWidth(text); };
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A long calculation goes on to the next line within the margins, as
        // the editor's pages do, rather than off the sheet's edge.
        for (const QString& piece : WrapLine(line, printer.ScaleWidth(), measure)) {
            // A long tape goes on to the next sheet rather than off the page.
            if (printer.CurrentY > 0 && printer.CurrentY + printer.TextHeight() > printer.ScaleHeight())
                printer.NewPage();
            printer.Print(piece);
        }
    }
}

void ScientificCalculatorWindow::printHistogram(platform::Printer& printer)
{
    QStringList values;
    for (int k = 0; k < lstData->count(); ++k)
        values << lstData->item(k)->text();
    if (values.isEmpty())
        return; // told before the print began
    PlotWindow window = currentPlotWindow();
    window.reduction = 1.0f;
    DisplayList scaled;
    ScaleForHistogram(scaled, window);
    Histogram chart = BuildHistogram(window, values, SharedState::TypeAxes == QLatin1String("QUADRILLE"),
                                     paperLabelMeasure(printer, scaled));
    renderInSquare(chart.drawing, printer);
    if (!chart.complete)
        MsgBox(HistogramFailureMessage(), MsgBox::Exclamation);
}

bool ScientificCalculatorWindow::DrawDataGraph(platform::Printer* printer)
{
    QStringList xs, fxs;
    for (int row = 1; row < hFlexGrid->Rows(); ++row) {
        xs << hFlexGrid->TextMatrix(row, 0);
        fxs << hFlexGrid->TextMatrix(row, 1);
    }
    const DataGraph graph = ::DrawDataGraph(xs, fxs, lCsssyf, PrinterReduction,
                                            printer ? DataGraphTarget::Printer : DataGraphTarget::PictureBox);
    LastGraphKind = 1;
    if (graph.currentRow >= 1)
        hFlexGrid->setCurrent(graph.currentRow, graph.currentColumn);
    if (graph.drawn) {
        // On paper, axes without a point are no graph: the message says
        // there is no data, and no page follows it.
        if (printer) {
            if (graph.hasData)
                platform::RenderOnPrinter(graph.drawing, *printer);
        } else {
            cancelDrawing();
            m_screenDrawing = graph.drawing;
            picGraph->Draw(m_screenDrawing);
        }
    }
    if (!graph.message.isEmpty())
        MsgBox(graph.message, MsgBox::Exclamation);
    if (!printer && graph.drawn)
        ShowGraph(true);
    return graph.result;
}

void ScientificCalculatorWindow::mnuConfigurePrinter_Click()
{
    BusyCursor busy;
    try {
        platform::Printer printer;
        PrinterDialogRequest request;
        request.title = QStringLiteral("Configurer l'imprimante");
        // Printed to a file, the calculator's pages go to the work folder,
        // under a name that no earlier print has.
        QString refusal;
        request.pdfFileName = platform::ProposedPdfFileIn(SharedState::WorkDirectory, kPrintJobName, &refusal);
        // Another user's link or folder in the work folder's place: the user
        // hears why the file is proposed elsewhere before he chooses, once
        // (the start may have told it already).
        TellWorkDirectoryRefused(refusal);
        printer.setJobName(kPrintJobName);
        // A cancelled dialog changes nothing and says nothing.
        if (ChoosePrinter(printer.device(), request)) {
            printer.refreshLayout();
            printer.KeepSetupForLaterJobs();
        }
    } catch (const vb::Error& e) {
        MsgBox(QStringLiteral("Impossible de configurer l'imprimante.") + QStringLiteral("\r")
                   + QStringLiteral("Erreur N°. ") + QString::number(e.number()) + QStringLiteral("\r")
                   + QStringLiteral("Description: ") + e.description(),
               MsgBox::Exclamation);
    }
}

void ScientificCalculatorWindow::mnuPrinterZoomIn_Click(int index)
{
    if (index < 0 || index >= int(std::size(kReductions)))
        return;
    PrinterReduction = kReductions[index];
    moveMark(mnuPrinterZoomIn, m_zoomMark, index);
}
