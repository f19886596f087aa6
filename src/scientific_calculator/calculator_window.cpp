// The calculator window itself: its frame, toolbar and title, the load and
// "Initialiser tous", the standard, scientific and alphabet modes and the
// marks that show them, and the dispatch of the events its children raise.
#include "scientific_calculator/calculator_window.h"

#include "core/shared_state.h"
#include "platform/number_box.h"
#include "platform/display_renderer.h"
#include "platform/font_fit.h"
#include "platform/window_procedures.h"
#include "scientific_calculator/calculator_layout.h"
#include "scientific_calculator/data_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace calculator_layout;

namespace {

// The caption of a typed function begins so; the title bar names the
// function so when it is too long for the bar.
const QString kTypedFunctionCaptionStart = QStringLiteral("Calculatrice [y=");
const QString kTypedFunctionCaption = QStringLiteral("Calculatrice [y=f(x)]");

} // namespace

ScientificCalculatorWindow::ScientificCalculatorWindow()
    : Form<ScientificCalculatorWindow>(QStringLiteral("Calculator"), Kind::MdiChild),
      m_engine(std::make_unique<CalculatorEngine>(static_cast<CalculatorHost&>(*this)))
{
    setCaption(QStringLiteral("Calculatrice"));
    setDesignedLayout();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    layout->setMenuBar(MenuBar);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("CalculatorPanel"));
    layout->addWidget(m_panel, 1);

    buildMenus();
    buildToolbar();
    buildKeys();
    buildHistogramAndPrinting();
    addMenuShortcuts();

    setFocusProxy(ReadOut);
    // The keys keep their own font when the frame's title takes a smaller one.
    QFont own = font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    setFont(own);
    // The designed window: the scientific layout.
    Move(0, 0, 9750, 6615 - toolbarHeightTwips());
}

ScientificCalculatorWindow::~ScientificCalculatorWindow() = default;

int ScientificCalculatorWindow::toolbarHeightTwips() const
{
    return toTwips(kToolbarPixels);
}

void ScientificCalculatorWindow::buildToolbar()
{
    Toolbar1 = new QToolBar(m_panel);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setFixedHeight(kToolbarPixels);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setFocusPolicy(Qt::NoFocus);
    struct Button {
        int index;
        const char* text;
        const char* tip;
    };
    static const Button buttons[] = {
        {1, "✕", "Fermer la calculatrice"},   {3, "Imprimer", "Imprimer"},
        {5, "Std", "Calculatrice standard"}, {6, "Sci", "Calculatrice scientifique"},
        {7, "ABC", "Calculatrice alphabétique"}, {8, "Graph", "Calculatrice graphique"},
        {10, "Copier", "Copier"},             {11, "Coller", "Coller"},
        {12, "Couper", "Couper"},             {14, "Graphe", "Afficher/Cacher le graphe"},
    };
    Toolbar1Buttons.assign(15, nullptr);
    int next = 0;
    for (int index = 1; index <= 14; ++index) {
        QAction* a = nullptr;
        if (index == 2 || index == 4 || index == 9 || index == 13) {
            a = Toolbar1->addSeparator();
        } else {
            const Button& b = buttons[next++];
            a = Toolbar1->addAction(QString::fromUtf8(b.text));
            a->setToolTip(QString::fromUtf8(b.tip));
            a->setCheckable((index >= 5 && index <= 8) || index == 14);
            connect(a, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        }
        a->setObjectName(QStringLiteral("Toolbar1(%1)").arg(index));
        Toolbar1Buttons[index] = a;
    }
    for (QToolButton* b : Toolbar1->findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::NoFocus);
    Toolbar1->setGeometry(0, 0, twips(9660), kToolbarPixels);
    // The toolbar spans the window: a narrow mode folds its last buttons
    // behind the toolbar's own arrow.
    m_panel->installEventFilter(this);
}
// ---- load and modes ----

void ScientificCalculatorWindow::Form_Load()
{
    CalculatorEngine& e = *m_engine;
    e.resetFields();
    // At its first load the window has just become a child of the main
    // window's area, which gives it a small size: it takes its scientific
    // size. "C" loads again and keeps the size the window has.
    if (!m_sizedInArea) {
        Move(0, 0, 9750, 6615 - toolbarHeightTwips());
        m_sizedInArea = true;
    } else {
        Move(0, 0);
    }
    PrinterReduction = 1.0f;
    PrecisionLevel = 1;
    DrawMode = 1;
    if (SharedState::NbreChiffresApVirg > 0) {
        mnuNChVirg[1]->setChecked(false);
        const int k = SharedState::NbreChiffresApVirg - 1;
        if (k >= 0 && k < int(mnuNChVirg.size()))
            mnuNChVirg[k]->setChecked(true);
    }
    optAngle[0]->setChecked(true);
    optAngle_Click(0);
    e.StatCount = 0;
    showStatCount(0);
    AxisUnits = 50;
    txtDisplay->clear();
    picGraph->update();
    emptyTape(false);
    for (int i = 0; i < 26; ++i)
        lettre[i]->setText(QString(QLatin1Char(char('a' + i))));
    lettre[26]->setText(QStringLiteral("ESPACE"));
    int i = 27;
    for (int code = 33; code <= 126; ++code) {
        const QChar c(code);
        if (c.isLetterOrNumber())
            continue;
        // A push button takes "&" as its access mark: "&&" shows one.
        lettre[i++]->setText(c == QLatin1Char('&') ? QStringLiteral("&&") : QString(c));
    }
    setLetterKeysEnabled(0, 58, false);
    Operator[8]->setEnabled(false);
    // The plot area: AxisUnits user units each way, centred.
    XMin = -AxisUnits / 2.0f;
    XMax = AxisUnits / 2.0f;
    YMin = -AxisUnits / 2.0;
    YMax = AxisUnits / 2.0f;
    ResetDataGrid();
    ApplyCalculatorMode(QStringLiteral("SCIENTIFIQUE"));
    setStatisticKeysEnabled(e.StatisticsMode);
}

void ScientificCalculatorWindow::ApplyCalculatorMode(const QString& mode)
{
    struct Row {
        const char* key;
        bool graph, text, histogram;
        QAction* checked;
    };
    QAction* graphique = mnuGraphique->menuAction();
    const Row rows[] = {{"STANDARD", false, false, false, mnuStandard},
                        {"SCIENTIFIQUE", true, true, false, mnuScientifique},
                        {"GRAPHIQUE", true, false, false, mnuScientifique},
                        {"ALPHABETS1", false, false, false, mnuOptionsApparance[0]},
                        {"ALPHABETS2", false, false, false, mnuOptionsApparance[1]}};
    for (const Row& r : rows) {
        if (mode != QLatin1String(r.key))
            continue;
        m_modePrints = {r.graph, r.text, r.histogram};
        showPrintEntries();
        for (QAction* a : {mnuStandard, mnuScientifique, graphique, mnuOptionsApparance[0], mnuOptionsApparance[1]})
            a->setChecked(a == r.checked);
        return;
    }
    m_modePrints = {false, false, false};
    showPrintEntries();
}

void ScientificCalculatorWindow::showPrintEntries()
{
    const bool statistics = m_engine->StatisticsMode;
    for (int i = 0; i < 3; ++i)
        mnuPrint[size_t(i)]->setVisible(statistics ? i == 2 : m_modePrints[size_t(i)]);
}

int ScientificCalculatorWindow::ToolbarPrintEntry() const
{
    if (m_engine->StatisticsMode)
        return 2;
    // A curve chosen leaves the graph alone in the menu; "Calculatrice
    // Graphique" stays pressed until another mode's button is.
    const bool graphic = (m_modePrints[0] && !m_modePrints[1]) || Toolbar1Buttons[8]->isChecked();
    return graphic ? 0 : 1;
}

void ScientificCalculatorWindow::UpdateModeMenuChecks(int code)
{
    for (int i = 5; i <= 8; ++i)
        Toolbar1Buttons[i]->setChecked(i == code);
    QAction* named = code == 5 ? mnuStandard
                     : code == 6 ? mnuScientifique
                     : code == 7 ? mnuOptionsApparance[0]
                     : code == -7 ? mnuOptionsApparance[1]
                                  : nullptr;
    if (!named && code != 8)
        return;
    for (QAction* a : {mnuStandard, mnuScientifique, mnuOptionsApparance[0], mnuOptionsApparance[1]})
        a->setChecked(a == named);
}

void ScientificCalculatorWindow::EnableNumericKeys()
{
    ReadOut->clear();
    setLetterKeysEnabled(0, 25, false);
    Operator[8]->setEnabled(false);
    for (QPushButton* b : Number)
        b->setEnabled(true);
    for (int i = 0; i <= 7; ++i)
        Operator[i]->setEnabled(true);
    TheDecimal->setEnabled(true);
    Percent->setEnabled(true);
}

void ScientificCalculatorWindow::mnuStandard_Click()
{
    CalculatorEngine& e = *m_engine;
    // A new calculation: nothing pending survives the change.
    e.NewCalculation();
    // The standard keypad has no statistics key: the sub-mode ends as its
    // key ends it, and the tape and the text print are back.
    if (e.StatisticsMode)
        leaveStatistics(QStringLiteral("Calculatrice [mode standard]"));
    // Beyond the narrow window's edge the key would still take its letter
    // (Alt+N): it is no key of this keypad.
    cmdStat->hide();
    Move(Left(), Top(), 4020, 3450);
    emptyTape(true);
    txtDisplay->clear();
    AniPushButton1->setEnabled(false);
    ShowGraph(false);
    for (QPushButton* b : {cmdPlusMoins, TheDecimal, Percent, Cancel})
        b->setEnabled(true);
    e.LastKeyKind = QStringLiteral("NONE");
    e.TextEntryKind = QStringLiteral("NONE");
    e.AlphabetMode = false;
    ReadOut->clear();
    EnableNumericKeys();
    ApplyCalculatorMode(QStringLiteral("STANDARD"));
    UpdateModeMenuChecks(5);
    setCaption(QStringLiteral("Calculatrice [mode standard]"));
    FocusReadOut();
}

void ScientificCalculatorWindow::mnuScientifique_Click()
{
    CalculatorEngine& e = *m_engine;
    // A new calculation: nothing pending survives the change.
    e.NewCalculation();
    Move(Left(), Top(), 9750, 6615 - toolbarHeightTwips());
    // The whole window shows: its statistics key with it.
    cmdStat->show();
    lstData->show();
    emptyTape(true);
    txtDisplay->show();
    ShowGraph(false);
    txtDisplay->clear();
    AniPushButton1->setEnabled(false);
    setLetterKeysEnabled(0, 58, false);
    cmdMajMin->setEnabled(false);
    for (QPushButton* b : {cmdPlusMoins, TheDecimal, Percent, Cancel})
        b->setEnabled(true);
    optAngle[0]->setChecked(true);
    optAngle_Click(0);
    e.LastKeyKind = QStringLiteral("NONE");
    e.TextEntryKind = QStringLiteral("NONE");
    e.AlphabetMode = false;
    ReadOut->clear();
    EnableNumericKeys();
    ApplyCalculatorMode(QStringLiteral("SCIENTIFIQUE"));
    UpdateModeMenuChecks(6);
    setCaption(QStringLiteral("Calculatrice - [mode scientifique]"));
    FocusReadOut();
}

void ScientificCalculatorWindow::mnuOptionsApparance_Click(int index)
{
    CalculatorEngine& e = *m_engine;
    // A new calculation: nothing pending survives the change.
    e.NewCalculation();
    // Nor has the letter keypad a statistics key.
    if (e.StatisticsMode)
        leaveStatistics(QStringLiteral("Calculatrice - [mode alphabétique]"));
    cmdStat->hide();
    Move(Left(), Top(), 4020, 6615 - toolbarHeightTwips());
    AniPushButton1->setEnabled(false);
    ShowGraph(false);
    emptyTape(true);
    txtDisplay->clear();
    e.TextEntryKind = QStringLiteral("NONE");
    e.LastKeyKind = QStringLiteral("LETTER");
    e.AlphabetMode = true;
    ReadOut->clear();
    e.DecimalEntered = false;
    for (QPushButton* b : Number)
        b->setEnabled(true);
    setLetterKeysEnabled(0, 58, true);
    cmdMajMin->setEnabled(true);
    for (int i = 0; i <= 8; ++i)
        Operator[i]->setEnabled(i == 4 || i == 8);
    for (QPushButton* b : {cmdPlusMoins, TheDecimal, Percent})
        b->setEnabled(false);
    for (int i = 0; i < 26; ++i) {
        const QString letter(QLatin1Char(char('a' + i)));
        lettre[i]->setText(index == 1 ? letter : letter.toUpper());
    }
    cmdMajMin->setText(index == 1 ? QStringLiteral("Maj") : QStringLiteral("Min"));
    FitKeyCaption(cmdMajMin);
    ApplyCalculatorMode(index == 1 ? QStringLiteral("ALPHABETS2") : QStringLiteral("ALPHABETS1"));
    UpdateModeMenuChecks(index == 1 ? -7 : 7);
    setCaption(QStringLiteral("Calculatrice - [mode alphabétique]"));
    FocusReadOut();
}

void ScientificCalculatorWindow::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 1: Unload(); return;
    case 3: mnuPrint_Click(ToolbarPrintEntry()); return;
    case 5: mnuStandard_Click(); break;
    case 6: mnuScientifique_Click(); break;
    case 7: mnuOptionsApparance_Click(0); break;
    case 8: {
        mnuScientifique_Click();
        QWidget* button = Toolbar1->widgetForAction(Toolbar1Buttons[8]);
        const QPoint at = button ? QPoint(button->x(), button->height()) : QPoint(0, Toolbar1->height());
        mnuGraphique->popup(Toolbar1->mapToGlobal(at));
        setCaption(QStringLiteral("Calculatrice [mode scientifique et graphique]"));
        break;
    }
    case 10: mnuEdit_Click(1); return;
    case 11: mnuEdit_Click(2); return;
    case 12: mnuEdit_Click(0); return;
    case 14:
        if (Toolbar1Buttons[14]->isChecked())
            picGraph->raise();
        picGraph->setVisible(Toolbar1Buttons[14]->isChecked());
        return;
    default: return;
    }
    UpdateModeMenuChecks(index);
}

void ScientificCalculatorWindow::Cancel_Click()
{
    CalculatorEngine& e = *m_engine;
    if (!e.AlphabetMode) {
        e.ClearNumbers();
        cancelDrawing();
        Form_Load();
        resetPlotMenuMarks();
    } else {
        e.Accumulator = CalcValue::text(QString());
        e.SecondOperand = CalcValue::text(QString());
        ReadOut->clear();
        e.TextEntryKind = QStringLiteral("NONE");
    }
    picGraph->update();
    FocusReadOut();
}

void ScientificCalculatorWindow::mnuQuitter_Click()
{
    Unload();
}
void ScientificCalculatorWindow::ShowGraph(bool show)
{
    // Shown, the graph covers the right part, the data table's panel too.
    if (show)
        picGraph->raise();
    picGraph->setVisible(show);
    Toolbar1Buttons[14]->setChecked(show);
}

void ScientificCalculatorWindow::fitCaption()
{
    QMdiSubWindow* frame = subWindow();
    if (!frame)
        return;
    if (!m_titleFontKnown) {
        m_titleFont = frame->font();
        m_titleFontKnown = true;
    }
    // The caption is the window's own; its title bar shows it whole, or, for
    // a typed function longer than any bar, names it "y=f(x)" while the
    // graph's title shows the function whole.
    const QString caption = windowTitle();
    QStyle* style = frame->style();
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.text = caption;
    option.titleBarFlags = frame->windowFlags();
    option.titleBarState = int(frame->windowState());
    option.subControls = QStyle::SC_All;
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    option.rect = QRect(border, border, frame->width() - 2 * border,
                        style->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    // The title bar's label less the margin the style keeps around its text,
    // which it may draw in bold.
    const int room = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, frame).width() - 16;
    auto fitsBar = [room](const QString& text) {
        return [room, text](const QFont& face) {
            QFont bold = face;
            bold.setBold(true);
            return QFontMetrics(bold).horizontalAdvance(text) <= room;
        };
    };
    // The narrow layouts take a smaller title font rather than cut their caption.
    QString shown = caption;
    QFont title = platform::FitFont(m_titleFont, fitsBar(shown), 6.5, 0.5);
    if (!fitsBar(shown)(title) && caption.startsWith(kTypedFunctionCaptionStart)) {
        shown = kTypedFunctionCaption;
        title = platform::FitFont(m_titleFont, fitsBar(shown), 6.5, 0.5);
    }
    if (frame->windowTitle() != shown)
        frame->setWindowTitle(shown);
    if (frame->font() == title)
        return;
    frame->setFont(title);
    // A frame resized a moment ago paints its title from what it measured
    // then, in the former font, for a while: paint it again after that.
    QTimer::singleShot(400, frame, [frame] { frame->update(); });
}
// Text that comes into the display by the mouse is pasted as "Coller"
// pastes: the display's own menu, the middle button's paste of the
// selection, a drop from elsewhere (dragged over the display, it leaves the
// caret where it was).
bool ScientificCalculatorWindow::readOutTextArrives(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ContextMenu:
        platform::PopUpBoxMenuPastingThrough(ReadOut, static_cast<QContextMenuEvent*>(event)->globalPos(),
                                             [this] { pasteIntoReadOut(QApplication::clipboard()->text()); });
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton)
            return false;
        ReadOut->setFocus(Qt::MouseFocusReason);
        return true;
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton)
            return false;
        const QClipboard* clipboard = QApplication::clipboard();
        pasteIntoReadOut(clipboard->text(clipboard->supportsSelection() ? QClipboard::Selection : QClipboard::Clipboard));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The text dragged over the display is taken where "Coller" would
        // put it: the display's caret and selection stay as the keys left
        // them, so a drop at the start of a new entry starts it.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->source() == ReadOut || !drag->mimeData()->hasText())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == ReadOut || !drop->mimeData()->hasText())
            return false;
        drop->acceptProposedAction();
        ReadOut->setFocus(Qt::MouseFocusReason);
        pasteIntoReadOut(drop->mimeData()->text());
        return true;
    }
    default: return false;
    }
}

bool ScientificCalculatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (subWindow() && watched == subWindow()
        && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Resize))
        fitCaption();
    if (watched == m_panel && event->type() == QEvent::Resize)
        Toolbar1->setGeometry(0, 0, m_panel->width(), kToolbarPixels);
    if (watched == ReadOut && event->type() == QEvent::FocusIn)
        m_lastActive = ReadOut;
    if (watched == txtCellEdit && event->type() == QEvent::KeyPress)
        return dataTableKey(static_cast<QKeyEvent*>(event));
    if (watched == hFlexGrid
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        return dataGridKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::ShortcutOverride);
    if (watched == ReadOut && event->type() == QEvent::ShortcutOverride) {
        // The display would take Ctrl+X, Ctrl+C, Ctrl+V and Del as its own
        // editing keys: they are the "&Edition" entries', which act on it.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* a : mnuEdit)
            if (a->shortcut() == pressed) {
                mnuEdition_Click();
                return true;
            }
    }
    if (watched == ReadOut && event->type() == QEvent::KeyPress)
        return readOutKeyPress(static_cast<QKeyEvent*>(event));
    if (watched == ReadOut && readOutTextArrives(event))
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == txtDisplay->viewport()) {
            m_lastActive = txtDisplay;
            return false;
        }
        if (watched == lstData->viewport()) {
            SelectAllText(ReadOut);
            return false;
        }
        for (int i = 0; i < int(Text1.size()); ++i)
            if (watched == Text1[i]) {
                if (Text1[i]->isEnabled())
                    Text1_Click(i);
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress)
        for (int i = 0; i < int(Text1.size()); ++i)
            if (watched == Text1[i]) {
                Text1_Click(i);
                return true;
            }
    return Form<ScientificCalculatorWindow>::eventFilter(watched, event);
}
