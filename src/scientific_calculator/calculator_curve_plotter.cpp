// The calculator's graph mode: the "Graphique" menu with its options and its
// curves, the Graphe key wired to the curve entry, and the drawing of axes,
// title and curve on picGraph through the one renderer.
#include "scientific_calculator/calculator_window.h"

#include "core/message_style.h"
#include "core/shared_state.h"
#include "platform/dialogs.h"
#include "platform/display_renderer.h"
#include "platform/window_procedures.h"
#include "curve_plotter/logic/typed_function.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// Makes a checkable action owned by `owner`, named for lookup, and appends it to the menu; the
// caller keeps the pointer to move its mark later.
QAction* choice(QObject* owner, QMenu* menu, const QString& name, const QString& caption)
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(name);
    a->setCheckable(true);
    menu->addAction(a);
    return a;
}

// The window as the curve entry sees it.
class WindowCurvePort : public CurveEntryPort {
public:
    // Holds a reference to the window, which owns the port through m_curvePort.
    explicit WindowCurvePort(ScientificCalculatorWindow& w) : m_w(w) {}

    QString readOut() const override { return m_w.ReadOut->text(); }
    void setReadOut(const QString& text) override { m_w.ReadOut->setText(text); }
    void addTapeLine(const QString& line) override
    {
        m_w.lstData->addItem(line);
        m_w.lstData->scrollToBottom();
    }
    // The tape's lines are no values: the count beside the list says none.
    void clearTape() override { m_w.emptyTape(true); }
    void showTape() override { m_w.lstData->setVisible(true); }
    void showGraph(bool show) override { m_w.ShowGraph(show); }
    void message(const QString& text, int style) override { MsgBox(text, style); }
    void setGraphKeyEnabled(bool enabled) override { m_w.AniPushButton1->setEnabled(enabled); }
    bool graphKeyEnabled() const override { return m_w.AniPushButton1->isEnabled(); }
    void selectPromptMark() override
    {
        m_w.ReadOut->setFocus();
        const int length = int(m_w.ReadOut->text().size());
        // Selects the read-out's last character, the prompt's mark: "y =?" selects "?" (start 3,
        // length 1); an empty read-out gets an empty selection at 0.
        m_w.ReadOut->setSelection(std::max(length - 1, 0), length > 0 ? 1 : 0);
    }
    void setCaption(const QString& caption) override { m_w.setCaption(caption); }
    void setKeyKind(const QString& kind) override { m_w.engine().LastKeyKind = kind; }
    std::optional<PlotFault> drawCurve(int shape, const CurveParams& params, const QString& title) override
    {
        // Shape 24 is the typed function y=f(x): it has no family, and its caption is drawn after
        // its points.
        if (shape == 24)
            return drawTypedFunction(title);
        m_w.DrawEquationTitle(title);
        const CurveFamily* family = FamilyOf(shape);
        // A shape with no family or no drawing routine shows only its title and reports no fault.
        if (!family || !family->draw)
            return std::nullopt;
        // The hourglass while the curve is computed; a message comes after it.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        DisplayList curve;
        // The curve takes the scale the axes and title left, so its points land in the same plot
        // window.
        curve.setScale(m_w.screenDrawing().topLeft, m_w.screenDrawing().bottomRight);
        const std::optional<PlotFault> fault =
            family->draw(curve, m_w.screenPlotWindow(), params, m_w.PrecisionLevel, m_w.GraphLineWidth);
        QApplication::restoreOverrideCursor();
        // What was computed before a fault is drawn all the same.
        m_w.revealOnScreen(curve);
        // The circle and the ellipse leave the picture's line width at 1.
        if (shape == 3 || shape == 4)
            m_w.GraphLineWidth = 1;
        return fault;
    }

private:
    // The function's points, then its text as caption over the window.
    std::optional<PlotFault> drawTypedFunction(const QString& function)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        DisplayList curve;
        // Points are computed before the caption, because the caption's room above the plot may
        // redraw the axes smaller.
        DrawTypedFunction(curve, m_w.screenPlotWindow(), function, m_w.PrecisionLevel, m_w.GraphLineWidth,
                          kCurveColour);
        QApplication::restoreOverrideCursor();
        m_w.DrawCaption(function);
        // In the scale the caption left: it may have made room for its lines.
        curve.setScale(m_w.screenDrawing().topLeft, m_w.screenDrawing().bottomRight);
        m_w.revealOnScreen(curve);
        return std::nullopt;
    }

    ScientificCalculatorWindow& m_w;
};

} // namespace

void ScientificCalculatorWindow::buildCurvePlotterMenu()
{
    // The entry is given the port, so the port is made first.
    m_curvePort = std::make_unique<WindowCurvePort>(*this);
    m_curveEntry = std::make_unique<CurveEntry>(*m_curvePort);
    // A zero-interval timer reveals a pending drawing chunk by chunk between events;
    // revealNextChunk stops it once the drawing ends.
    m_drawJob = new QTimer(this);
    m_drawJob->setInterval(0);
    connect(m_drawJob, &QTimer::timeout, this, [this] { revealNextChunk(); });
    connect(mnuGraphique, &QMenu::aboutToShow, this, [this] { mnuGraphique_Click(); });

    mnuOptions = mnuGraphique->addMenu(QStringLiteral("&Options"));
    mnuOptions->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
    auto submenu = [this](const QString& caption, const QString& name) {
        QMenu* m = mnuOptions->addMenu(caption);
        m->menuAction()->setObjectName(name);
        return m;
    };
    QMenu* precision = submenu(QStringLiteral("Précision"), QStringLiteral("mnuPrecisionVariable"));
    // Ten levels; mnuPrecision_Click stores index + 1, so PrecisionLevel runs from 1 to 10.
    for (int i = 0; i < 10; ++i) {
        QAction* a = choice(this, precision, QStringLiteral("mnuPrecision(%1)").arg(i),
                            QStringLiteral("Niveau %1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { mnuPrecision_Click(i); });
        mnuPrecision.push_back(a);
    }
    QMenu* units = submenu(QStringLiteral("&Nombre d'unités"), QStringLiteral("mnuNombreUnites"));
    for (int i = 0; i < int(std::size(kUnitChoices)); ++i) {
        QAction* a = choice(this, units, QStringLiteral("mnuNbreUnites(%1)").arg(i), QString::number(kUnitChoices[i]));
        connect(a, &QAction::triggered, this, [this, i] { mnuNbreUnites_Click(i); });
        mnuNbreUnites.push_back(a);
    }
    QMenu* modes = submenu(QStringLiteral("&Mode"), QStringLiteral("mnuModes"));
    const QStringList modeCaptions{QStringLiteral("Normal"), QStringLiteral("Accéléré")};
    // Index 0, "Normal", sets DrawMode 1, revealed in chunks; index 1, "Accéléré", sets DrawMode
    // 0, drawn at once.
    for (int i = 0; i < 2; ++i) {
        QAction* a = choice(this, modes, QStringLiteral("mnuMode(%1)").arg(i), modeCaptions[i]);
        connect(a, &QAction::triggered, this, [this, i] { mnuMode_Click(i); });
        mnuMode.push_back(a);
    }
    QMenu* trait = submenu(QStringLiteral("&Épaisseur du trait"), QStringLiteral("mnuTrait"));
    for (int i = 0; i < 3; ++i) {
        QAction* a = choice(this, trait, QStringLiteral("mnuModeTrait(%1)").arg(i), QString::number(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { mnuModeTrait_Click(i); });
        mnuModeTrait.push_back(a);
    }
    QMenu* zoom = submenu(QStringLiteral("Réduction d'impression"), QStringLiteral("mnuPrinterZoom"));
    // Index 0 reads 0 %; index i above it reads (i + 1) × 10 %, so 20 % for 1 up to 80 % for 7.
    for (int i = 0; i < 8; ++i) {
        QAction* a = choice(this, zoom, QStringLiteral("mnuPrinterZoomIn(%1)").arg(i),
                            QStringLiteral("Réduction de %1%").arg(i == 0 ? 0 : (i + 1) * 10));
        mnuPrinterZoomIn.push_back(a);
    }
    QMenu* back = submenu(QStringLiteral("&Couleur du fond"), QStringLiteral("mnuPicColor"));
    const QStringList colours{QStringLiteral("Noir"), QStringLiteral("Blanc"), QStringLiteral("Gris")};
    for (int i = 0; i < 3; ++i) {
        QAction* a = choice(this, back, QStringLiteral("mnuPicBackColor(%1)").arg(i), colours[i]);
        connect(a, &QAction::triggered, this, [this, i] { mnuPicBackColor_Click(i); });
        mnuPicBackColor.push_back(a);
    }
    QAction* bar = mnuGraphique->addSeparator();
    bar->setObjectName(QStringLiteral("mnubarre0"));
    const QStringList& captions = CurveMenuCaptions();
    // Each shape action keeps its position in CurveMenuCaptions, separators included, as the index
    // mnuShape_Click and FamilyOf receive.
    for (int i = 0; i < captions.size(); ++i) {
        // The caption "-" is the separator's: it is a line, with no text beside it.
        const bool separator = captions[i] == QStringLiteral("-");
        QAction* a = new QAction(separator ? QString() : captions[i], this);
        a->setObjectName(QStringLiteral("mnuShape(%1)").arg(i));
        if (separator) {
            a->setSeparator(true);
        } else {
            connect(a, &QAction::triggered, this, [this, i] { mnuShape_Click(i); });
        }
        mnuGraphique->addAction(a);
        // Separators are kept too, so mnuShape[i] stays the action of caption i.
        mnuShape.push_back(a);
    }
    mnuProgramFunction = new QAction(QStringLiteral("Programmer une fonction : y=f(x)"), this);
    mnuProgramFunction->setObjectName(QStringLiteral("mnuProgramFunction"));
    mnuGraphique->addAction(mnuProgramFunction);
    // Line width and background belong to the picture: "Initialiser tous"
    // leaves them and their marks alone.
    mnuModeTrait[0]->setChecked(true);
    mnuPicBackColor[0]->setChecked(true);
    resetPlotMenuMarks();
}

void ScientificCalculatorWindow::resetPlotMenuMarks()
{
    auto mark = [](std::vector<QAction*>& entries, int checked) {
        for (int i = 0; i < int(entries.size()); ++i)
            entries[size_t(i)]->setChecked(i == checked);
    };
    mark(mnuPrecision, 0);
    // Marks precision level 1, the fourth unit choice, Normal mode and no printer reduction.
    mark(mnuNbreUnites, 3);
    mark(mnuMode, 0);
    mark(mnuPrinterZoomIn, 0);
    // Units have no remembered mark: mnuNbreUnites_Click checks and unchecks every unit entry
    // itself.
    m_precisionMark = m_modeMark = m_zoomMark = 0;
}

// Everything shown on the picture is also appended to m_screenDrawing, whose corners later titles
// and curves read as their scale.
void ScientificCalculatorWindow::keepOnScreen(const DisplayList& list)
{
    picGraph->Draw(list);
    m_screenDrawing.append(list);
}

namespace {
// Dots (or other items) revealed per tick of the drawing job.
constexpr qsizetype kRevealChunk = 400;
} // namespace

void ScientificCalculatorWindow::revealOnScreen(const DisplayList& list)
{
    // A drawing still being revealed is finished first, so the new one appears after it and never
    // interleaves with it.
    finishDrawing();
    if (DrawMode == 0) {
        keepOnScreen(list);
        return;
    }
    // The first chunk shows at once; the timer runs only while items remain.
    m_pendingDrawing = list;
    m_pendingAt = {};
    revealNextChunk();
    if (!m_pendingDrawing.endsAt(m_pendingAt))
        m_drawJob->start();
}

void ScientificCalculatorWindow::revealNextChunk()
{
    // Up to kRevealChunk items are taken from m_pendingAt onward, and endsAt then tells whether
    // the list is used up.
    const DisplayList chunk = m_pendingDrawing.part(m_pendingAt, kRevealChunk);
    if (!chunk.items.empty())
        keepOnScreen(chunk);
    if (m_pendingDrawing.endsAt(m_pendingAt))
        cancelDrawing();
}

bool ScientificCalculatorWindow::drawingInProgress() const
{
    // A drawing is in progress exactly while the timer is active; the last chunk stops it through
    // cancelDrawing.
    return m_drawJob && m_drawJob->isActive();
}

void ScientificCalculatorWindow::finishDrawing()
{
    // Reveals the rest without waiting for ticks; each call shows up to 400 items, so 1000
    // remaining items take three calls: 400, 400 and 200.
    while (drawingInProgress())
        revealNextChunk();
}

void ScientificCalculatorWindow::cancelDrawing()
{
    if (m_drawJob)
        m_drawJob->stop();
    // Items not yet shown are dropped; those already drawn stay on the picture and in
    // m_screenDrawing.
    m_pendingDrawing.items.clear();
    m_pendingAt = {};
}

void ScientificCalculatorWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    // Stops the timer so that no chunk is drawn on a closing window; the unload is never cancelled
    // here.
    cancelDrawing();
}

// Keeps one mark per menu. Triggering a checkable action toggles it, so choosing the marked entry
// again would clear the mark; it is checked back instead. Otherwise the remembered entry is
// unchecked and the chosen one becomes remembered.
void ScientificCalculatorWindow::moveMark(std::vector<QAction*>& entries, int& remembered, int chosen)
{
    if (chosen == remembered) {
        entries[size_t(chosen)]->setChecked(true);
        return;
    }
    entries[size_t(remembered)]->setChecked(false);
    entries[size_t(chosen)]->setChecked(true);
    remembered = chosen;
}

void ScientificCalculatorWindow::mnuGraphique_Click()
{
    DrawTarget = QStringLiteral("GRAPH");
}

void ScientificCalculatorWindow::mnuShowHideGraph_Click()
{
    // isVisibleTo gives the picture's own visibility, even while the window itself is hidden.
    const bool shown = !picGraph->isVisibleTo(this);
    picGraph->setVisible(shown);
    ShowGraph(shown);
}

void ScientificCalculatorWindow::mnuPrecision_Click(int index)
{
    PrecisionLevel = index + 1;
    moveMark(mnuPrecision, m_precisionMark, index);
}

void ScientificCalculatorWindow::mnuNbreUnites_Click(int index)
{
    // A reveal under way is finished before the plot window's bounds change.
    finishDrawing();
    AxisUnits = kUnitChoices[index];
    // The bounds follow from the chosen units and the printer reduction.
    const PlotWindow w = PlotWindow::OfUnits(AxisUnits, PrinterReduction);
    YMin = w.yMin;
    YMax = w.yMax;
    XMax = w.xMax;
    XMin = w.xMin;
    for (int i = 0; i < int(mnuNbreUnites.size()); ++i)
        mnuNbreUnites[size_t(i)]->setChecked(i == index);
}

void ScientificCalculatorWindow::mnuMode_Click(int index)
{
    DrawMode = index == 0 ? 1 : 0;
    moveMark(mnuMode, m_modeMark, index);
}

void ScientificCalculatorWindow::mnuModeTrait_Click(int index)
{
    GraphLineWidth = index + 1;
    moveMark(mnuModeTrait, m_traitMark, index);
}

void ScientificCalculatorWindow::mnuPicBackColor_Click(int index)
{
    // Indexes follow the menu: black, white, then grey.
    static const QColor colours[] = {QColor(0, 0, 0), QColor(255, 255, 255), QColor(0xC0, 0xC0, 0xC0)};
    picGraph->BackColor = colours[index];
    moveMark(mnuPicBackColor, m_backMark, index);
}

PlotWindow ScientificCalculatorWindow::currentPlotWindow() const
{
    PlotWindow w;
    w.axisUnits = AxisUnits;
    w.xMin = XMin;
    w.xMax = XMax;
    w.yMin = YMin;
    w.yMax = YMax;
    w.reduction = PrinterReduction;
    return w;
}

double ScientificCalculatorWindow::userWidthOfText(const QString& text) const
{
    // The text at the axes' font size, from dots to units of the scale.
    QFont font = picGraph->font();
    font.setPointSizeF(kAxisFontSize);
    // The advance in dots is scaled by the units per pixel: 30 dots on a picture 600 pixels wide
    // spanning 20 units give 30 × 20 / 600 = 1 unit.
    const double dots = QFontMetricsF(font).horizontalAdvance(text);
    const double span = std::abs(m_screenDrawing.bottomRight.x() - m_screenDrawing.topLeft.x());
    return picGraph->width() > 0 ? dots * span / picGraph->width() : 0;
}

LabelMeasure ScientificCalculatorWindow::pictureLabelMeasure(const DisplayList& scaled) const
{
    // Measured as the picture draws them: in its image's resolution.
    QFont font = picGraph->font();
    font.setPointSizeF(kAxisFontSize);
    // A 1×1 image made once lends the metrics the image's resolution rather than the screen's.
    static const QImage picture(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(font, &picture);
    // Units per pixel across and up; a picture with no size gives 0, so every label then measures
    // 0.
    const double across = picGraph->width() > 0 ? std::abs(scaled.bottomRight.x() - scaled.topLeft.x()) / picGraph->width() : 0;
    const double up = picGraph->height() > 0 ? std::abs(scaled.topLeft.y() - scaled.bottomRight.y()) / picGraph->height() : 0;
    LabelMeasure measure;
    measure.width = [metrics, across](const QString& text) { return metrics.horizontalAdvance(text) * across; };
    measure.height = metrics.height() * up;
    return measure;
}

void ScientificCalculatorWindow::DrawAxes()
{
    // A pending reveal belongs to the old axes, so it is dropped, not finished.
    cancelDrawing();
    m_screenWindow = currentPlotWindow();
    m_screenDrawing = DisplayList();
    m_screenDrawing.clearFirst = true;
    ScaleForWindow(m_screenDrawing, m_screenWindow);
    // A unit as long across as up: the longer side of the picture shows more.
    if (picGraph->width() > 0 && picGraph->height() > 0) {
        // On a picture 600 by 400 (ratio 1.5), x from -10 to 10 widens to -15 to 15 around its
        // centre; at 400 by 600, y from 10 to -10 widens to 15 to -15 instead.
        const double ratio = double(picGraph->width()) / picGraph->height();
        QPointF& tl = m_screenDrawing.topLeft;
        QPointF& br = m_screenDrawing.bottomRight;
        if (ratio > 1) {
            const double half = (br.x() - tl.x()) * ratio / 2, mid = (br.x() + tl.x()) / 2;
            tl.setX(mid - half);
            br.setX(mid + half);
        } else {
            const double half = (tl.y() - br.y()) / ratio / 2, mid = (tl.y() + br.y()) / 2;
            tl.setY(mid + half);
            br.setY(mid - half);
        }
    }
    drawAxesIn(m_screenDrawing.topLeft, m_screenDrawing.bottomRight);
}

void ScientificCalculatorWindow::drawAxesIn(QPointF topLeft, QPointF bottomRight)
{
    cancelDrawing();
    m_screenDrawing = DisplayList();
    m_screenDrawing.clearFirst = true;
    m_screenDrawing.setScale(topLeft, bottomRight);
    DrawAxesOn(m_screenDrawing, m_screenWindow, SharedState::TypeAxes == QLatin1String("QUADRILLE"),
               userWidthOfText(QStringLiteral("123")), GraphLineWidth, pictureLabelMeasure(m_screenDrawing));
    // The scale is set again after the axes are drawn, so the kept list carries exactly these
    // corners.
    m_screenDrawing.setScale(topLeft, bottomRight);
    picGraph->Draw(m_screenDrawing);
    LastGraphKind = 2;
}

double ScientificCalculatorWindow::makeRoomForScreenTitle(const QString& title, double x)
{
    QFont font = picGraph->font();
    font.setPointSizeF(kAxisFontSize);
    // Measured as the picture draws it: in its image's resolution.
    static const QImage picture(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(font, &picture);
    TitleMeasure measure;
    measure.widthDots = [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    measure.lineDots = metrics.lineSpacing();
    measure.xyzDots = metrics.horizontalAdvance(QStringLiteral("xyz"));
    measure.surfaceWidth = picGraph->width();
    measure.surfaceHeight = picGraph->height();
    DisplayList scaled;
    scaled.setScale(m_screenDrawing.topLeft, m_screenDrawing.bottomRight);
    // MakeRoomForTitle may move the corners of `scaled`; comparing them with the kept ones tells
    // whether the axes must be redrawn.
    const double rise = MakeRoomForTitle(scaled, m_screenWindow, title, x, measure);
    // A title of more lines than the picture has room for above the plot
    // window: the axes again, a little smaller, with the room it takes.
    if (scaled.topLeft != m_screenDrawing.topLeft || scaled.bottomRight != m_screenDrawing.bottomRight)
        drawAxesIn(scaled.topLeft, scaled.bottomRight);
    return rise;
}

void ScientificCalculatorWindow::DrawCaption(const QString& text)
{
    // The title takes its room above the plot window, as on paper.
    const double rise = makeRoomForScreenTitle(text, m_screenWindow.xMin);
    DisplayList list;
    list.setScale(m_screenDrawing.topLeft, m_screenDrawing.bottomRight);
    // The title is drawn `rise` above the plot window and kept, so a later curve draws over the
    // same picture.
    DrawTitleOn(list, m_screenWindow, text, false, rise);
    keepOnScreen(list);
}

void ScientificCalculatorWindow::DrawEquationTitle(const QString& title)
{
    DrawCaption(title);
    setCaption(QStringLiteral("Calculatrice"));
}

void ScientificCalculatorWindow::mnuShape_Click(int index)
{
    // 9750 twips are 650 pixels at 100 % scale; the height leaves out the toolbar.
    Move(Left(), Top(), 9750, 6615 - toolbarHeightTwips());
    // The whole window shows, from a narrow keypad too: its statistics key with it.
    cmdStat->show();
    // The list is to hold the curve's template and the lines of its values,
    // which are no statistics values: a curve ends the statistics sub-mode,
    // and its keys are off until the sub-mode is switched on again.
    if (engine().StatisticsMode)
        leaveStatistics(QStringLiteral("Calculatrice [mode scientifique et graphique]"));
    // The graph mode comes before the entry restarts and the picture is cleared and hidden, so the
    // new axes are drawn on an empty picture.
    ApplyCalculatorMode(QStringLiteral("GRAPHIQUE"));
    AniPushButton1->setEnabled(true);
    m_curveEntry->restart();
    picGraph->Cls();
    ShowGraph(false);
    DrawAxes();
    // The list then holds the curve's template, no value: the count says so.
    emptyTape(true);
    // A new mode: nothing pending on the keypad survives it.
    engine().NewCalculation();
    engine().LastKeyKind = QStringLiteral("GRAPH");
    // A shape with a family prompts for its first parameter and puts its template on the tape; an
    // index matching neither case leaves CurveShape as it was.
    if (const CurveFamily* family = FamilyOf(index)) {
        ReadOut->setText(ParameterPrompt(family->parameters.first()));
        lstData->addItem(family->tapeTemplate);
        CurveShape = index;
    } else if (index == 24) {
        ReadOut->setText(QStringLiteral("y =?"));
        CurveShape = 24;
    }
    m_curvePort->selectPromptMark();
}

bool ScientificCalculatorWindow::graphSeparatorTaken(const QString& sep) const
{
    if (CurveShape == 24)
        return TypedNumberHasSeparator(ReadOut->text(), ReadOut->selectionStart() >= 0 ? ReadOut->selectionStart()
                                                                                        : ReadOut->cursorPosition(),
                                       ReadOut->selectedText().size());
    return ReadOut->text().contains(sep);
}

void ScientificCalculatorWindow::AniPushButton1_Click()
{
    // The curve entry reads CurveShape, as set by the last shape chosen.
    m_curveEntry->press(CurveShape);
}
