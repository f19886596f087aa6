// The calculator's data table: a function y=f(x) typed into the header of the
// grid hFlexGrid, x values typed into its first column through the floating
// box txtCellEdit, each f(x) computed at once from the function read once.
#include "scientific_calculator/calculator_window.h"

#include "core/number_reading.h"
#include "core/shared_state.h"
#include "core/vb.h"
#include "editor/document.h"
#include "platform/dialogs.h"
#include "platform/font_fit.h"
#include "platform/number_box.h"
#include "platform/presses.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"
#include "scientific_calculator/data_grid.h"
#include "scientific_calculator/graph_window.h"
#include "scientific_calculator/logic/data_table.h"
#include "scientific_calculator/series_generator_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QValidator>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// The separator a typed "," or "." becomes.
QString decimalSeparator()
{
    return SharedState::SeparateurDecimal.isEmpty() ? vb::DecimalSeparator() : SharedState::SeparateurDecimal.left(1);
}

const QString kNoFunction = QStringLiteral("f(x)?");
// The widest text of a double the f(x) column shows: 15 digits, the sign,
// the comma and a three-digit exponent.
const QString kWidestValue = QStringLiteral("-8,88888888888888E+308");

QPushButton* panelButton(QWidget* panel, const QString& name, const QString& caption, const QString& tip,
                         const QRect& at)
{
    auto* b = new QPushButton(caption, panel);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    b->setGeometry(at);
    return b;
}

// Tells when a widget is hidden by itself (not with its parent) or shown.
class VisibilityWatch : public QObject {
public:
    VisibilityWatch(QWidget* watched, std::function<void(bool)> changed)
        : QObject(watched), m_changed(std::move(changed))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && widget->isHidden())
            m_changed(false);
        else if (event->type() == QEvent::Show)
            m_changed(true);
        return false;
    }

private:
    std::function<void(bool)> m_changed;
};

bool isNumber(const QString& text)
{
    double x = 0;
    return !text.isEmpty() && vb::TextToDouble(text, x);
}

// What is typed over a cell stops where the cell could no longer show it
// whole: the function where its header could not, even in its smallest face
// over all its room, an x beyond the longest text a data cell takes. A key or
// a paste beyond is refused with two beeps, and what was typed stays.
class TypedTextFitsItsCell : public QValidator {
public:
    TypedTextFitsItsCell(const DataGrid* grid, QLineEdit* box)
        : QValidator(box), m_grid(grid), m_watch(new platform::InsertionWatch(box))
    {
    }
    State validate(QString& input, int& position) const override
    {
        // The numbers the program writes go in as their keys would type
        // them: "4 800" (either blank) as 4800; in an x cell "1.5" as 1,5.
        // In an x cell a paste is read by itself, whatever the cell holds
        // beside the caret: a number goes in as typed, any other text as it
        // is ("0 ,79" pasted before a "0" is no number, and stays so). A
        // number pasted where it would leave no number ("-3" after a "7") is
        // refused with the two beeps rather than read as no x at all.
        qsizetype head = 0;
        qsizetype tail = 0;
        if (m_grid->BoxRow() >= 1 && m_watch->byUser()) {
            m_watch->split(input, position, head, tail);
            const QString inserted = input.mid(head, input.size() - head - tail);
            if (inserted.size() > 1) {
                if (const std::optional<QString> number = NumberTextAsTyped(inserted)) {
                    input = input.left(head) + *number + input.right(tail);
                    position = int(head + number->size());
                    if (!isNumber(input.trimmed()))
                        return Invalid;
                }
                return fits(input) ? Acceptable : Invalid;
            }
        }
        QString typed = DigitGroupsJoined(input);
        if (m_grid->BoxRow() >= 1) {
            if (const std::optional<QString> number = NumberTextAsTyped(input))
                typed = *number;
        }
        if (typed != input) {
            position = int(std::min<qsizetype>(typed.size(), DigitGroupsJoined(input.left(position)).size()));
            input = typed;
        }
        return fits(input) ? Acceptable : Invalid;
    }

private:
    bool fits(const QString& input) const
    {
        if (m_grid->BoxRow() == 0)
            return m_grid->HeaderHolds(m_grid->BoxCol(), input.trimmed());
        return DataGrid::CellHolds(input.trimmed());
    }

    const DataGrid* m_grid;
    platform::InsertionWatch* m_watch;
};


} // namespace

void ScientificCalculatorWindow::buildDataTable()
{
    QWidget* p = picFlexGrid;
    p->setAutoFillBackground(true);
    const int w = p->width();
    const int h = p->height();
    const int bar = 24;
    const int right = std::min(140, w / 3);
    const int gridWidth = w - right - 4;
    QFont small = p->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);

    int x = 0;
    auto next = [&x, bar](int width) {
        const QRect r(x, 0, width, bar);
        x += width + 2;
        return r;
    };
    cmdProgramFunction = panelButton(p, QStringLiteral("cmdProgramFunction"), QStringLiteral("y=f(x)"),
                                     QStringLiteral("Programmer une fonction"), next(52));
    cmdAddData = panelButton(p, QStringLiteral("cmdAddData"), QStringLiteral("+"),
                             QStringLiteral("Ajouter une donnée"), next(28));
    DelCell = panelButton(p, QStringLiteral("DelCell"), QStringLiteral("−"), QStringLiteral("Enlever la cellule"),
                          next(28));
    cmdUpDown.push_back(panelButton(p, QStringLiteral("cmdUpDown(0)"), QStringLiteral("▲"),
                                    QStringLiteral("Faire monter"), next(28)));
    cmdUpDown.push_back(panelButton(p, QStringLiteral("cmdUpDown(1)"), QStringLiteral("▼"),
                                    QStringLiteral("Faire descendre"), next(28)));
    cmdGraphData = panelButton(p, QStringLiteral("cmdGraphData"), QStringLiteral("∿"),
                               QStringLiteral("Grapher les données"), next(28));
    cmdGenerateSeries = panelButton(p, QStringLiteral("cmdGenerateSeries"), QStringLiteral("x…"),
                                    QStringLiteral("Générer une série de couples de valeurs"), next(32));

    hFlexGrid = new DataGrid(p);
    hFlexGrid->setObjectName(QStringLiteral("hFlexGrid"));
    hFlexGrid->setGeometry(0, bar + 2, gridWidth, h - bar - 2 - 20);
    // The f(x) column takes 0.6 of the grid at every reset; x keeps this.
    hFlexGrid->setColumnWidth(0, gridWidth * 3 / 10);
    // Every f(x) shows whole in its column, exponent included: the grid
    // takes the face in which the widest value the evaluation writes fits
    // the width the column gets at every reset.
    {
        const int column = int(std::lround(toTwips(gridWidth) * 0.6)) / 15;
        const int margins = 2 * (hFlexGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
        hFlexGrid->setFont(platform::FitTextsToWidth(hFlexGrid->font(), {kWidestValue}, column - margins));
    }
    lblRecord = new QLabel(p);
    lblRecord->setObjectName(QStringLiteral("lblRecord"));
    lblRecord->setGeometry(0, h - 18, gridWidth, 18);

    const int rx = gridWidth + 4;
    cmdAddToStat = panelButton(p, QStringLiteral("cmdAddToStat"), QStringLiteral("Ajouter aux données statistiques"),
                               QStringLiteral("Ajouter les données à la liste des données"),
                               QRect(rx, bar + 2, right, 40));
    cmdEditData = panelButton(p, QStringLiteral("cmdEditData"), QStringLiteral("Éditer les données"),
                              QStringLiteral("Éditer dans l'Éditeur"), QRect(rx, bar + 46, right, 28));
    cmdFinish = panelButton(p, QStringLiteral("cmdFinish"), QStringLiteral("Terminer"), QString(),
                            QRect(rx, h - 30, right, 28));
    for (QPushButton* b : {cmdAddToStat, cmdEditData})
        b->setFont(small);
    cmdAddToStat->setText(QStringLiteral("Ajouter aux données\nstatistiques"));
    cmdAddToStat->setAccessibleName(QStringLiteral("Ajouter aux données statistiques"));

    txtCellEdit = new QLineEdit(p);
    txtCellEdit->setObjectName(QStringLiteral("txtCellEdit"));
    txtCellEdit->setFrame(false);
    txtCellEdit->hide();
    txtCellEdit->installEventFilter(this);
    txtCellEdit->raise();
    m_cellEditFont = txtCellEdit->font();
    txtCellEdit->setValidator(new TypedTextFitsItsCell(hFlexGrid, txtCellEdit));
    connect(txtCellEdit, &QLineEdit::inputRejected, this, BeepTwice);
    new VisibilityWatch(txtCellEdit, [this](bool shown) { cellEditVisibilityChanged(shown); });

    connect(cmdProgramFunction, &QPushButton::clicked, this, [this] { cmdProgramFunction_Click(); });
    connect(cmdAddData, &QPushButton::clicked, this, [this] { cmdAddData_Click(); });
    connect(DelCell, &QPushButton::clicked, this, [this] { DelCell_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdUpDown[i], &QPushButton::clicked, this, [this, i] { cmdUpDown_Click(i); });
    connect(cmdAddToStat, &QPushButton::clicked, this, [this] { cmdAddToStat_Click(); });
    connect(cmdEditData, &QPushButton::clicked, this, [this] { cmdEditData_Click(); });
    connect(cmdGraphData, &QPushButton::clicked, this, [this] { cmdGraphData_Click(); });
    connect(cmdGenerateSeries, &QPushButton::clicked, this, [this] { cmdGenerateSeries_Click(); });
    connect(cmdFinish, &QPushButton::clicked, this, [this] { cmdFinish_Click(); });
    // The box's change handler runs only when its text really changes.
    connect(txtCellEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == m_cellEditText)
            return;
        m_cellEditText = text;
        if (!m_writingCellEdit) {
            // Typed (or pasted) by the user: it goes to the cell the box
            // stands over, and that cell holds at once what the box shows, so
            // whatever reads the table reads it.
            followCellEdit();
            const int row = hFlexGrid->Row();
            if (row >= 1 && hFlexGrid->Col() == 0 && !txtCellEdit->isHidden())
                hFlexGrid->setTextMatrix(row, 0, text.trimmed());
        }
        // While the generator fills the table the box's face waits for its
        // last text (flushTableLook).
        if (!m_filling)
            fitCellEdit();
        txtCellEdit_Change();
    });
    hFlexGrid->installEventFilter(this);
    connect(hFlexGrid, &DataGrid::EnterCell, this, [this] { hFlexGrid_EnterCell(); });
    connect(hFlexGrid, &DataGrid::LeaveCell, this, [this] { hFlexGrid_LeaveCell(); });
    connect(hFlexGrid, &DataGrid::Scroll, this, [this] { hFlexGrid_Scroll(); });
}

void ScientificCalculatorWindow::setCellEditText(const QString& text)
{
    const bool outer = m_writingCellEdit;
    m_writingCellEdit = true;
    txtCellEdit->setText(text);
    m_writingCellEdit = outer;
}

void ScientificCalculatorWindow::followCellEdit()
{
    const int row = hFlexGrid->BoxRow();
    if (row < 0 || row >= hFlexGrid->Rows() || txtCellEdit->isHidden())
        return;
    const int col = hFlexGrid->BoxCol();
    if (hFlexGrid->Row() != row || hFlexGrid->Col() != col)
        hFlexGrid->setCurrent(row, col);
}

void ScientificCalculatorWindow::cellEditVisibilityChanged(bool shown)
{
    QWidget* window = txtCellEdit->window();
    if (!shown) {
        // The box hides (its row scrolled out of view, or it moves to another
        // cell): the keyboard stays with the grid under it, never with the
        // next control of the window, which may be another activity's.
        if (window->focusWidget() == txtCellEdit) {
            m_cellEditHadFocus = true;
            // What was selected in it, which losing the keyboard forgets.
            m_hiddenEdit = {txtCellEdit->text(), txtCellEdit->selectionStart(),
                            int(txtCellEdit->selectedText().size()), txtCellEdit->cursorPosition()};
            hFlexGrid->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Back, the box takes the keyboard again unless the user has put it
    // somewhere else in the meantime, with its text selected as it was: a
    // key typed next replaces it as it would have before.
    if (m_cellEditHadFocus) {
        m_cellEditHadFocus = false;
        if (window->focusWidget() == hFlexGrid || window->focusWidget() == nullptr) {
            txtCellEdit->setFocus(Qt::OtherFocusReason);
            const HiddenEdit& was = m_hiddenEdit;
            if (txtCellEdit->text() == was.text && was.selectionLength > 0) {
                if (was.cursor == was.selectionStart)
                    txtCellEdit->setSelection(was.selectionStart + was.selectionLength, -was.selectionLength);
                else
                    txtCellEdit->setSelection(was.selectionStart, was.selectionLength);
            } else if (txtCellEdit->text() == was.text) {
                txtCellEdit->setCursorPosition(was.cursor);
            }
        }
    }
}

void ScientificCalculatorWindow::placeCellEdit()
{
    if (m_filling) {
        m_placePending = true;
        m_placeRow = hFlexGrid->Row();
        m_placeCol = hFlexGrid->Col();
        return;
    }
    placeCellEditOver(hFlexGrid->Row(), hFlexGrid->Col());
}

void ScientificCalculatorWindow::placeCellEditOver(int row, int col)
{
    // The box's cell, known before the scroll below so that the grid keeps the
    // box over it; for a data row it is the row under the box.
    hFlexGrid->followWithBox(row, col);
    CurrentGridRow = col == 0 ? row : 0;
    // The cell is brought wholly into view first, so the box never floats off
    // the grid, also on a row just appended.
    hFlexGrid->layOutNewRows();
    if (row >= 1)
        hFlexGrid->scrollTo(hFlexGrid->model()->index(row - 1, col));
    const QRect cell = hFlexGrid->cellRect(row, col);
    txtCellEdit->setGeometry(hFlexGrid->x() + cell.x(), hFlexGrid->y() + cell.y(), cell.width(), cell.height());
    fitCellEdit();
}

void ScientificCalculatorWindow::fitCellEdit()
{
    // What is typed shows whole while a smaller face can hold it; beyond
    // that the box scrolls as it is typed.
    const QFont face = hFlexGrid->BoxRow() == 0 ? platform::FitLineBox(txtCellEdit, m_cellEditFont)
                                                : platform::FitLineBox(txtCellEdit, m_cellEditFont, 6.5);
    if (face != txtCellEdit->font())
        txtCellEdit->setFont(face);
}

void ScientificCalculatorWindow::showRecord()
{
    setRecordText(QString::number(hFlexGrid->Row()) + QStringLiteral(" sur ") +
                  QString::number(hFlexGrid->Rows() - 1));
}

void ScientificCalculatorWindow::setRecordText(const QString& text)
{
    if (m_filling) {
        m_recordPending = true;
        m_recordText = text;
        return;
    }
    if (text.isEmpty())
        lblRecord->clear();
    else
        lblRecord->setText(text);
}

void ScientificCalculatorWindow::hideCellEdit()
{
    // A real hide even while filling: the box gives up the focus as it would.
    if (m_filling)
        m_boxShown = false;
    txtCellEdit->hide();
}

void ScientificCalculatorWindow::showCellEdit()
{
    if (m_filling) {
        m_boxShown = true;
        return;
    }
    txtCellEdit->show();
}

void ScientificCalculatorWindow::flushTableLook()
{
    if (!m_filling)
        return;
    if (m_placePending) {
        m_placePending = false;
        placeCellEditOver(std::min(m_placeRow, hFlexGrid->Rows() - 1), m_placeCol);
    }
    fitCellEdit();
    txtCellEdit->setVisible(m_boxShown);
    if (m_recordPending) {
        m_recordPending = false;
        if (m_recordText.isEmpty())
            lblRecord->clear();
        else
            lblRecord->setText(m_recordText);
    }
}

const ParsedExpression& ScientificCalculatorWindow::parsedFunction()
{
    if (m_parsedText != FunctionText) {
        m_parsedText = FunctionText;
        // The pupil writes the function's decimals with the comma the box
        // turns a typed point into ("0,5*x"); the evaluator reads them with a
        // point.
        QString text = FunctionText;
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        m_parsedFunction = ParsedExpression(text);
    }
    return m_parsedFunction;
}

void ScientificCalculatorWindow::ResetDataGrid()
{
    hFlexGrid->setRows(2);
    hFlexGrid->setTextMatrix(1, 0, QString());
    hFlexGrid->setTextMatrix(1, 1, QString());
    hFlexGrid->setTextMatrix(0, 1, kNoFunction);
    hFlexGrid->setColWidth(1, int(std::lround(toTwips(hFlexGrid->width()) * 0.6)));
    // The header says no function is programmed: none is evaluated until one
    // is confirmed.
    FunctionText.clear();
    // The box and the row label follow the emptied table: on a panel in view
    // the box waits over the function's header, as when programming starts.
    setRecordText(QString());
    if (!picFlexGrid->isVisibleTo(this)) {
        hFlexGrid->putBoxAway();
        txtCellEdit->hide();
        return;
    }
    hFlexGrid->setTextMatrix(0, 0, QStringLiteral("x"));
    hFlexGrid->setCurrent(0, 1);
    placeCellEdit();
    setCellEditText(kNoFunction);
    txtCellEdit->show();
}

void ScientificCalculatorWindow::resumeCellEdit(int row)
{
    // The box goes back over the cell it stood on; over none (an f(x) cell
    // was chosen), over the x of the row the user was on.
    int boxRow = hFlexGrid->BoxRow();
    int boxCol = hFlexGrid->BoxCol();
    if (boxRow < 0 || boxRow >= hFlexGrid->Rows()) {
        boxRow = std::clamp(row, 1, hFlexGrid->Rows() - 1);
        boxCol = 0;
    }
    hFlexGrid->setCurrent(boxRow, boxCol);
    placeCellEdit();
    setCellEditText(hFlexGrid->Text());
    txtCellEdit->show();
    if (boxRow >= 1)
        showRecord();
    else
        setRecordText(QString());
    SelectAllText(txtCellEdit);
}

void ScientificCalculatorWindow::HookDataGrid()
{
    hFlexGrid->Hook(txtCellEdit);
}

// ---- programming the function ----

void ScientificCalculatorWindow::cmdProgramFunction_Click()
{
    // The user asks for the panel: a curve shown over it makes way (the
    // graph's button shows it again, over the panel).
    if (picGraph->isVisibleTo(this))
        ShowGraph(false);
    picFlexGrid->show();
    picFlexGrid->raise();
    picGraph->raise();
    // Whenever the panel shows, the box follows the grid's scrolls.
    HookDataGrid();
    LastGraphKind = 1;
    const int row = hFlexGrid->Row();
    const int col = hFlexGrid->Col();
    hFlexGrid->setCurrent(0, 1);
    const QString header = hFlexGrid->Text();
    if (!header.isEmpty() && header != kNoFunction) {
        if (MsgBox(QStringLiteral("Voulez-vous modifier la fonction courante et supprimer toutes les données ?"),
                   MsgBox::YesNo | MsgBox::Question) != MsgBox::Yes) {
            hFlexGrid->setCurrent(row, col);
            resumeCellEdit(row);
            return;
        }
        // The old function goes with its rows: nothing typed before the new
        // one is confirmed gets a value of it.
        ResetDataGrid();
    }
    txtCellEdit->hide();
    hFlexGrid->show();
    hFlexGrid->setTextMatrix(0, 0, QStringLiteral("x"));
    hFlexGrid->setTextMatrix(0, 1, kNoFunction);
    hFlexGrid->setCurrent(0, 1);
    placeCellEdit();
    txtCellEdit->show();
    setCellEditText(hFlexGrid->Text());
    SelectAllText(txtCellEdit);
    HookDataGrid();
}

// ---- the edit box ----

void ScientificCalculatorWindow::txtCellEdit_Change()
{
    const QString text = txtCellEdit->text();
    const int row = hFlexGrid->Row();
    // An x is read without its blanks; the function keeps those it is typed
    // with (mod, et, ou... need them) until it is confirmed.
    if (row != 0) {
        const QString trimmed = text.trimmed();
        if (trimmed != text) {
            // The run for the trimmed text does the work.
            setCellEditText(trimmed);
            return;
        }
    }
    CellEvalFailed = false;
    // The x typed is its exact value: 10 - x at 9,9 is 0,1.
    vb::Number x;
    if (text.isEmpty() || row == 0 || !vb::Number::fromText(text, x)) {
        hFlexGrid->setTextMatrix(row, 1, QString());
        if (row != 0)
            hFlexGrid->setCol(0);
        return;
    }
    CellX = x.toDouble();
    const ParsedExpression& f = parsedFunction();
    if (!f.IsWellFormed()) {
        flushTableLook();
        MsgBox(QStringLiteral("Erreur dans l'évaluation de la fonction.\rRévisez la syntaxe de l'expression tapée."),
               MsgBox::Exclamation);
        setCellEditText(QString());
        // The row's x goes with the box's text: the cell shows what the box does.
        hFlexGrid->setTextMatrix(row, 0, QString());
        hFlexGrid->setCol(0);
        CellEvalFailed = true;
        return;
    }
    vb::Number fx;
    if (f.Evaluate(x, fx)) {
        CellFx = fx.toDouble();
        hFlexGrid->setTextMatrix(row, 1, vb::NumberText(fx));
        hFlexGrid->setCol(0);
        return;
    }
    // No value at this x: the f(x) cell stays empty while the number may still
    // be growing ("0" on the way to "0,5"); the row goes only when the entry
    // is confirmed (refuseUndefinedEntry).
    hFlexGrid->setTextMatrix(row, 1, QString());
    hFlexGrid->setCol(0);
}

bool ScientificCalculatorWindow::cellEditUndefined()
{
    const int row = hFlexGrid->Row();
    vb::Number x;
    if (row < 1 || !vb::Number::fromText(txtCellEdit->text(), x))
        return false;
    // Undefined where the value the column would show is.
    const ParsedExpression& f = parsedFunction();
    vb::Number fx;
    return f.IsWellFormed() && !f.Evaluate(x, fx);
}

bool ScientificCalculatorWindow::refuseUndefinedEntry()
{
    if (!cellEditUndefined())
        return false;
    const int row = hFlexGrid->Row();
    const int rows = hFlexGrid->Rows();
    Beep();
    Beep();
    setCellEditText(QString());
    hFlexGrid->setTextMatrix(row, 0, QString());
    hFlexGrid->setCol(0);
    hideCellEdit();
    DelCell_Click();
    if (hFlexGrid->Rows() == rows) {
        // The only row cannot go: it stays empty, and the box comes back over
        // it for another value.
        hFlexGrid->setCurrent(row, 0);
        placeCellEdit();
        showCellEdit();
        SelectAllText(txtCellEdit);
    }
    return true;
}

bool ScientificCalculatorWindow::dataTableKey(QKeyEvent* event)
{
    // A key typed into the box works on the box's cell, wherever a command
    // that read the table left the grid's current cell.
    followCellEdit();
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        txtCellEdit_KeyDown(key == Qt::Key_Up ? 38 : 40);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        txtCellEdit_KeyDown(13);
        txtCellEdit_KeyPress(QChar(13));
        return true;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || !typed.at(0).isPrint())
        return false;
    txtCellEdit_KeyDown(0);
    const QChar c = txtCellEdit_KeyPress(typed.at(0));
    if (c == typed.at(0))
        return false;
    if (!c.isNull())
        txtCellEdit->insert(QString(c));
    return true;
}

namespace {

// Whether a key typed into the table types or edits a cell's text: a
// character, Backspace, Delete, Enter, or cutting and pasting.
bool typesIntoCell(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: break;
    }
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste))
        return true;
    const QString typed = event->text();
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && typed.size() == 1
        && typed.at(0).isPrint();
}

} // namespace

bool ScientificCalculatorWindow::dataGridKey(QKeyEvent* event, bool override)
{
    if (!typesIntoCell(event))
        return false; // the grid's own moves
    if (override) {
        // Del, Ctrl+X and Ctrl+V are also the "&Edition" entries', which act
        // on the display: typed in the table they are the table's.
        event->accept();
        return true;
    }
    if (m_filling || !picFlexGrid->isVisible() || !hFlexGrid->bringBoxIntoView()) {
        // An f(x) cell, or no cell at all: nothing takes what is typed.
        Beep();
        Beep();
        return true;
    }
    txtCellEdit->setFocus(Qt::OtherFocusReason);
    QKeyEvent again(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                    ushort(event->count()));
    QCoreApplication::sendEvent(txtCellEdit, &again);
    return true;
}

QChar ScientificCalculatorWindow::txtCellEdit_KeyPress(QChar key)
{
    QChar result = key;
    const QString sep = decimalSeparator();
    if ((key == QLatin1Char(',') || key == QLatin1Char('.')) && !txtCellEdit->text().contains(sep))
        result = sep.at(0);
    if (key == QChar(13)) {
        result = QChar();
        const int row = hFlexGrid->Row();
        if (row == 0) {
            // The function keeps its inner blanks; only its ends are trimmed.
            const QString function = txtCellEdit->text().trimmed();
            hideCellEdit();
            hFlexGrid->setCol(1);
            hFlexGrid->setText(function);
            FunctionText = function;
            hFlexGrid->setCurrent(1, 0);
            setCellEditText(hFlexGrid->Text());
            placeCellEdit();
            showCellEdit();
            SelectAllText(txtCellEdit);
        } else if (refuseUndefinedEntry()) {
            // The refused row is gone; the box stands on the row in its place.
        } else if (row < hFlexGrid->Rows() - 1) {
            hideCellEdit();
            hFlexGrid->setTextMatrix(row, 0, txtCellEdit->text());
            hFlexGrid->setCurrent(row + 1, 0);
            setCellEditText(hFlexGrid->Text());
            placeCellEdit();
            showCellEdit();
            SelectAllText(txtCellEdit);
        } else {
            // The last row keeps the value typed; there is no row below.
            hFlexGrid->setTextMatrix(row, 0, txtCellEdit->text());
            Beep();
            SelectAllText(txtCellEdit);
            return result;
        }
    }
    if (hFlexGrid->Row() >= 1)
        showRecord();
    else
        setRecordText(QString());
    return result;
}

void ScientificCalculatorWindow::txtCellEdit_KeyDown(int keyCode)
{
    if (keyCode == 40) {
        txtCellEdit_KeyPress(QChar(13));
    } else if (keyCode == 38) {
        const int row = hFlexGrid->Row();
        if (row >= 1 && refuseUndefinedEntry()) {
            // The refused row is gone; the box stands on the row in its place.
        } else if (row > 1) {
            txtCellEdit->hide();
            hFlexGrid->setTextMatrix(row, 0, txtCellEdit->text());
            hFlexGrid->setCurrent(row - 1, 0);
            setCellEditText(hFlexGrid->Text());
            placeCellEdit();
            txtCellEdit->show();
            SelectAllText(txtCellEdit);
        } else {
            Beep();
            SelectAllText(txtCellEdit);
            return;
        }
    }
    showRecord();
}

bool ScientificCalculatorWindow::ValidateCell()
{
    txtCellEdit_KeyPress(QChar(13));
    return !CellEvalFailed;
}

// ---- the grid's notifications ----

void ScientificCalculatorWindow::hFlexGrid_EnterCell()
{
    txtCellEdit->hide();
    if (hFlexGrid->Col() == 1 || hFlexGrid->Row() == 0) {
        // f(x) cells and the headers are not typed into (the function is
        // typed when it is programmed): the box stands over no cell.
        hFlexGrid->putBoxAway();
        showRecord();
        return;
    }
    placeCellEdit();
    setCellEditText(hFlexGrid->Text());
    txtCellEdit->show();
    showRecord();
    CurrentGridRow = hFlexGrid->Row();
    SelectAllText(txtCellEdit);
}

void ScientificCalculatorWindow::hFlexGrid_LeaveCell()
{
    // The cell left is the box's, also when a command that read the table
    // moved the grid's current cell.
    followCellEdit();
    const QString text = txtCellEdit->text();
    if (hFlexGrid->Row() == 0) {
        // Only the box standing over the function's header writes into it.
        if (hFlexGrid->BoxRow() != 0 || hFlexGrid->BoxCol() != 1 || txtCellEdit->isHidden())
            return;
        const QString function = text.trimmed();
        hFlexGrid->setCol(1);
        if (function.contains(QLatin1Char('x')) && function != kNoFunction)
            FunctionText = function;
        hFlexGrid->setText(function);
        hFlexGrid->setCol(0);
        return;
    }
    if (hFlexGrid->Col() == 0) {
        txtCellEdit->hide();
        hFlexGrid->setText(text);
        // Moving away confirms the value: one without f(x) takes its row away.
        if (refuseUndefinedEntry())
            return;
        txtCellEdit->show();
        SelectAllText(txtCellEdit);
    }
}

void ScientificCalculatorWindow::hFlexGrid_Scroll()
{
    // Hooked, the grid itself hides the box while its row is out of view and
    // brings it back with the row.
    if (hFlexGrid->isHooked())
        return;
    if (txtCellEdit->isVisibleTo(picFlexGrid) && CurrentGridRow >= 1)
        txtCellEdit->setVisible(hFlexGrid->RowIsVisible(CurrentGridRow));
}

// ---- the panel's commands ----

void ScientificCalculatorWindow::cmdAddData_Click()
{
    followCellEdit();
    txtCellEdit->hide();
    txtCellEdit_Change();
    // Going to another row confirms the value: one without f(x) goes.
    refuseUndefinedEntry();
    hFlexGrid->setText(txtCellEdit->text());
    hFlexGrid->AddItem();
    hFlexGrid->setCurrent(hFlexGrid->Rows() - 1, 0);
    setCellEditText(QString());
    placeCellEdit();
    txtCellEdit->show();
    showRecord();
    SelectAllText(txtCellEdit);
}

void ScientificCalculatorWindow::DelCell_Click()
{
    followCellEdit();
    if (hFlexGrid->Row() == 0) {
        MsgBox(QStringLiteral("Impossible de supprimer une cellule.\rSélectionnez-en d'abord une."), MsgBox::Exclamation);
        return;
    }
    try {
        hideCellEdit();
        hFlexGrid->RemoveItem(hFlexGrid->Row());
        if (hFlexGrid->CellHeight() >= 0)
            placeCellEdit();
        setCellEditText(hFlexGrid->Text());
        showCellEdit();
        // The label follows the rows that stay.
        showRecord();
    } catch (const vb::Error& e) {
        if (e.number() == DataGrid::ErrLastRow) {
            Beep();
            return;
        }
        flushTableLook();
        MsgBox(QStringLiteral("Impossible de supprimer la cellule.\rErreur n°. ") + QString::number(e.number()) +
                   QStringLiteral("\rDescription : ") + e.description());
    }
}

void ScientificCalculatorWindow::cmdUpDown_Click(int index)
{
    followCellEdit();
    const int r = hFlexGrid->Row();
    // Only data rows move: the header stays where it is.
    if (index == 1 && r >= 1 && r < hFlexGrid->Rows() - 1) {
        hFlexGrid->swapRows(r, r + 1);
        hFlexGrid->setCurrent(r + 1, 0);
    } else if (index == 0 && r > 1) {
        hFlexGrid->swapRows(r, r - 1);
        hFlexGrid->setCurrent(r - 1, 0);
    }
    placeCellEdit();
    if (hFlexGrid->Row() >= 1)
        showRecord();
}

void ScientificCalculatorWindow::cmdAddToStat_Click()
{
    if (cmdStat->text() != QLatin1String("&Stat")) {
        MsgBox(QStringLiteral("Vous n'êtes pas en mode statistique.\r\rActivez d'abord le mode statistique puis "
                              "réessayez de nouveau."),
               MsgBox::Information);
        return;
    }
    BusyCursor busy;
    const int rows = hFlexGrid->Rows();
    for (int r = 1; r < rows; ++r) {
        hFlexGrid->setCurrent(r, 1);
        const QString fx = hFlexGrid->Text();
        if (isNumber(fx))
            lstData->addItem(fx);
    }
    m_engine->StatCount = lstData->count();
    showStatCount(m_engine->StatCount);
    // The values copied last show at the list's end.
    lstData->scrollToBottom();
}

void ScientificCalculatorWindow::cmdEditData_Click()
{
    // A double click is one press: the values go in once. A press made again
    // later appends them again.
    const platform::Press press(cmdEditData);
    if (!press.isNew()) {
        // Its second click brought this window back over the editor.
        if (!press.duringTheLast())
            Document::instance().bringShownWindowForward();
        return;
    }
    BusyCursor busy;
    QString block;
    const int rows = hFlexGrid->Rows();
    for (int r = 1; r < rows; ++r) {
        hFlexGrid->setRow(r);
        if (!isNumber(hFlexGrid->Text()))
            continue;
        block += QStringLiteral("\r\n") + hFlexGrid->TextMatrix(r, 0) + QLatin1Char('\t') +
                 hFlexGrid->TextMatrix(r, 1);
        hFlexGrid->setCol(1);
    }
    try {
        Document& document = Document::instance();
        if (!block.isEmpty())
            document.append(block);
        document.moveCaretToEnd();
        FormBase& editor = document.window();
        editor.Show();
        editor.SetFocus();
        editor.setFocus(); // its text box, the window's focus proxy
    } catch (const vb::Error& e) {
        MsgBox(vb::ErrorReport(QStringLiteral("Impossible d'éditer les données."), e), MsgBox::Exclamation);
    }
}

void ScientificCalculatorWindow::cmdGraphData_Click()
{
    BusyCursor busy;
    const int row = hFlexGrid->Row();
    hFlexGrid->setCurrent(0, 1);
    const QString title = hFlexGrid->Text();
    GraphWindow& graph = GraphWindow::instance();
    graph.Show();
    graph.PlotTheGraph(title, QStringLiteral("X"), QStringLiteral("Y"), true);
    graph.Show();
    graph.SetFocus();
    if (row >= 1)
        hFlexGrid->setRow(row);
}

void ScientificCalculatorWindow::cmdGenerateSeries_Click()
{
    // A function typed over the header and not yet confirmed stays in the
    // box for its confirmation.
    const bool typingFunction =
        hFlexGrid->BoxRow() == 0 && hFlexGrid->BoxCol() == 1 && !txtCellEdit->isHidden();
    hFlexGrid->setCurrent(0, 1);
    const QString header = hFlexGrid->Text();
    // Refused only while no function is programmed: any function the table
    // computes, whatever letters it is written with (fix, fracent...), opens
    // the generator.
    if (header.isEmpty() || header == kNoFunction || FunctionText.isEmpty()) {
        MsgBox(QStringLiteral("Validez d'abord l'expression de la fonction."), MsgBox::Exclamation);
        placeCellEdit();
        // Over the header the box holds the header's text, never the x it
        // held over a data row: leaving it writes that text back.
        if (!typingFunction)
            setCellEditText(header);
        txtCellEdit->show();
        SelectAllText(txtCellEdit);
        return;
    }
    SeriesGeneratorWindow::instance().Show(FormBase::vbModal);
    // The calculator takes the keyboard back where the user works: in the
    // table's box when it shows (the series ends on it), else the display.
    if (isVisible()) {
        if (txtCellEdit->isVisible())
            txtCellEdit->setFocus(Qt::OtherFocusReason);
        else
            setFocus();
    }
}

void ScientificCalculatorWindow::cmdFinish_Click()
{
    hFlexGrid->Unhook();
    // The keyboard goes back to the display, not to whatever control follows
    // the panel (perhaps in another activity window).
    if (QWidget* focus = txtCellEdit->window()->focusWidget(); focus && picFlexGrid->isAncestorOf(focus))
        FocusReadOut();
    picFlexGrid->hide();
}

bool ScientificCalculatorWindow::GenerateSeries(double start, double end, double step)
{
    qint32 n = 0;
    if (!SeriesCount(start, end, step, n))
        return false;
    hFlexGrid->setRows(2);
    hFlexGrid->setCurrent(1, 0);
    // The rows go in with nothing redrawn, scrolled or placed on the way; the
    // table shows its last state once, whatever way the loop ends.
    struct Fill {
        ScientificCalculatorWindow& w;
        const bool outer;
        explicit Fill(ScientificCalculatorWindow& window) : w(window), outer(window.m_filling)
        {
            if (outer)
                return;
            w.m_boxShown = !w.txtCellEdit->isHidden();
            w.m_placePending = false;
            w.m_recordPending = false;
            w.m_filling = true;
        }
        ~Fill()
        {
            if (outer)
                return;
            w.flushTableLook();
            w.m_filling = false;
        }
    } fill(*this);
    int failures = 0;
    for (qint64 k = 1; k <= qint64(n) + 1; ++k) {
        try {
            if (k > 1)
                hFlexGrid->AddItem();
            if (!ValidateCell())
                return false;
            hFlexGrid->setRow(hFlexGrid->Rows() - 1);
            const QString text =
                k == 1 ? vb::NumberText(start) : SeriesValueText(start + double(k - 1) * step);
            hFlexGrid->setText(text);
            setCellEditText(text);
            // A generated value is entered whole: one without f(x) goes at once.
            refuseUndefinedEntry();
        } catch (const vb::Error&) {
            // One failure enters the value again in a new row; a second ends the generation.
            if (++failures > 1)
                return false;
            if (hFlexGrid->Row() > 1)
                hFlexGrid->RemoveItem(hFlexGrid->Row());
            --k;
        }
    }
    return true;
}

void ScientificCalculatorWindow::ReviseFunction()
{
    txtCellEdit->hide();
    hFlexGrid->setCurrent(0, 1);
    hFlexGrid->followWithBox(0, 1);
    CurrentGridRow = 0;
    const QRect cell = hFlexGrid->cellRect();
    txtCellEdit->move(hFlexGrid->x() + cell.x(), hFlexGrid->y() + cell.y());
    txtCellEdit->resize(cell.width(), txtCellEdit->height());
    setCellEditText(hFlexGrid->Text());
    fitCellEdit();
    txtCellEdit->show();
    SelectAllText(txtCellEdit);
}
