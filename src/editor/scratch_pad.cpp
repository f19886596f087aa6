/*
 * Builds a pad of one-character cells in a scrolling frame. HScroll1 sets how many cells exist,
 * two options set the cursor direction, and a one-character holding box can be filled from a digit
 * list. Cell 0 is made once, in the constructor, and each later cell copies its size, font and
 * palette. Cells are placed row by row, SharedState::NbCellulesParLigne per row. The window's
 * event filter sends navigation keys through PadKeyTarget, and a typed character moves the focus
 * by PadAdvanceTarget. These, like copy, select and clear, work on cells 0 to MaxCellIndex, so
 * MaxCellIndex has to stay the last index of txtCellule.
 */
#include "editor/scratch_pad.h"

#include "editor/scratch_pad_options.h"
#include "editor/logic/scratch_pad_rules.h"
#include "platform/dialogs.h"
#include "platform/number_box.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Returns the widget it was given, so a control can be made and named in one expression.
template <class W>
W* namedPadControl(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The cells after 300 are reached only by larger jumps of the scroll bar;
// stepping one cell at a time stops at 301 cells.
constexpr int kLastCellByStep = 300;

// Return and the keypad's Enter both give PadKey::Enter. Any other key gives Other, which the
// event filter lets through to the cell.
PadKey padKey(int keyCode)
{
    switch (keyCode) {
    case Qt::Key_Left: return PadKey::Left;
    case Qt::Key_Backspace: return PadKey::Backspace;
    case Qt::Key_Right: return PadKey::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter: return PadKey::Enter;
    case Qt::Key_Up: return PadKey::Up;
    case Qt::Key_Down: return PadKey::Down;
    case Qt::Key_Home: return PadKey::Home;
    case Qt::Key_End: return PadKey::End;
    case Qt::Key_PageDown: return PadKey::PageDown;
    case Qt::Key_PageUp: return PadKey::PageUp;
    default: return PadKey::Other;
    }
}

} // namespace

// Registered as "Feuille15" and shown as an MDI child.
ScratchPadWindow::ScratchPadWindow() : Form<ScratchPadWindow>(QStringLiteral("Feuille15"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Brouillon"));

    Frame1 = namedPadControl(new QFrame, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    // Frame1 keeps the size AddCells gives it, and the area shows scroll bars when the frame is
    // larger than its view.
    m_cellArea = new QScrollArea(this);
    m_cellArea->setWidget(Frame1);
    m_cellArea->setWidgetResizable(false);
    m_cellArea->setFrameShape(QFrame::NoFrame);
    // Six cell heights of 420 twips plus 240 twips of margin.
    m_cellArea->setMinimumHeight(twips(420) * 6 + twips(240)); // six rows of cells in view

    // Cell 0, the model every other cell copies.
    auto* first = namedPadControl(new QLineEdit(Frame1), QStringLiteral("txtCellule(0)"));
    first->setMaxLength(1);
    first->setAlignment(Qt::AlignCenter);
    QFont cellFont(QStringLiteral("MS Sans Serif"), 12);
    cellFont.setBold(true);
    first->setFont(cellFont);
    // Cell 0 sits 120 twips in from the frame's corner. Every later cell is placed from its
    // neighbour and this cell's size.
    first->setGeometry(twips(120), twips(120), twips(330), twips(420));
    first->setAutoFillBackground(true);
    txtCellule.push_back(first);
    watchCell(first, 0);

    Label1 = namedPadControl(new QLabel(QStringLiteral("Nombre de cellules:"), this), QStringLiteral("Label1"));
    Text1 = namedPadControl(new QLineEdit(QStringLiteral("1"), this), QStringLiteral("Text1"));
    // Shows the cell count; only HScroll1 changes it.
    Text1->setReadOnly(true);
    Text1->setFixedWidth(twips(600));
    HScroll1 = namedPadControl(new QScrollBar(Qt::Horizontal, this), QStringLiteral("HScroll1"));
    // Value v stands for v + 1 cells, indices 0 to v.
    HScroll1->setRange(0, kLastCellByStep);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(10);
    HScroll1->setMinimumWidth(twips(3000));

    Frame2 = namedPadControl(new QGroupBox(QStringLiteral("Direction du curseur"), this), QStringLiteral("Frame2"));
    optCursorDirection.push_back(
        namedPadControl(new QRadioButton(QStringLiteral("De gauche à droite"), Frame2), QStringLiteral("optCursorDirection(0)")));
    optCursorDirection.push_back(
        namedPadControl(new QRadioButton(QStringLiteral("De droite à gauche"), Frame2), QStringLiteral("optCursorDirection(1)")));
    // Left to right is the default direction.
    optCursorDirection[0]->setChecked(true);
    auto* direction = new QVBoxLayout(Frame2);
    direction->addWidget(optCursorDirection[0]);
    direction->addWidget(optCursorDirection[1]);

    Label2 = namedPadControl(new QLabel(QStringLiteral("Retenue:"), this), QStringLiteral("Label2"));
    txtRetenu = namedPadControl(new QLineEdit(this), QStringLiteral("txtRetenu"));
    txtRetenu->setMaxLength(1);
    // The holding box reads input by the same one-character rule as the cells.
    holdOneCharacter(txtRetenu);
    txtRetenu->setAlignment(Qt::AlignCenter);
    txtRetenu->setFont(cellFont);
    txtRetenu->setFixedSize(twips(330), twips(420));
    cboDigits = namedPadControl(new QComboBox(this), QStringLiteral("cboDigits"));
    for (int d = 1; d <= 9; ++d)
        cboDigits->addItem(QString::number(d));
    // Starts with no digit chosen.
    cboDigits->setCurrentIndex(-1);
    cmdEffacerRet = namedPadControl(new QPushButton(this), QStringLiteral("cmdEffacerRet"));
    cmdEffacerRet->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));

    cmdCopyAll = namedPadControl(new QPushButton(QStringLiteral("Copier tout"), this), QStringLiteral("cmdCopyAll"));
    cmdSelectAll = namedPadControl(new QPushButton(QStringLiteral("Sélectionner tout"), this), QStringLiteral("cmdSelectAll"));
    cmdOptions = namedPadControl(new QPushButton(QStringLiteral("Options"), this), QStringLiteral("cmdOptions"));
    cmdEffacer = namedPadControl(new QPushButton(QStringLiteral("Effacer tout"), this), QStringLiteral("cmdEffacer"));
    cmdFermer = namedPadControl(new QPushButton(QStringLiteral("Fermer"), this), QStringLiteral("cmdFermer"));
    for (QPushButton* b : {cmdCopyAll, cmdSelectAll, cmdOptions, cmdEffacer, cmdFermer, cmdEffacerRet})
        b->setAutoDefault(false);

    auto* count = new QHBoxLayout;
    count->addWidget(Label1);
    count->addWidget(Text1);
    count->addWidget(HScroll1, 1);
    auto* carry = new QHBoxLayout;
    carry->addWidget(Label2);
    carry->addWidget(txtRetenu);
    carry->addWidget(cboDigits);
    carry->addWidget(cmdEffacerRet);
    carry->addStretch();
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdCopyAll, cmdSelectAll, cmdOptions, cmdEffacer, cmdFermer})
        commands->addWidget(b);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame2);
    auto* right = new QVBoxLayout;
    right->addLayout(carry);
    right->addLayout(commands);
    bottom->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(m_cellArea, 1);
    all->addLayout(count);
    all->addLayout(bottom);

    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(cmdCopyAll, &QPushButton::clicked, this, &ScratchPadWindow::cmdCopyAll_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &ScratchPadWindow::cmdSelectAll_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &ScratchPadWindow::cmdOptions_Click);
    connect(cmdEffacer, &QPushButton::clicked, this, &ScratchPadWindow::cmdEffacer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &ScratchPadWindow::cmdFermer_Click);
    // activated fires even when the digit already shown is chosen again, so a cleared holding box
    // can be refilled with it.
    connect(cboDigits, &QComboBox::activated, this, &ScratchPadWindow::cboDigits_Click);
    connect(cmdEffacerRet, &QPushButton::clicked, this, &ScratchPadWindow::cmdEffacerRet_Click);
    resize(twips(9000), twips(6600));
}

void ScratchPadWindow::holdOneCharacter(QLineEdit* box)
{
    // A key types any character; a paste is read whole before the one
    // character cuts it: a digit goes in, "12" is refused whole with the
    // beep rather than leaving a "1" that stands for another number.
    NumberForm one;
    one.anyNumber = true;
    one.keysFree = true;
    one.charactersFree = true;
    one.maxLength = 1;
    platform::ReadNumberInsertions(box, one, BeepTwice);
}

void ScratchPadWindow::Form_Load()
{
    // Set to 17 on every load. Placement, key moves and copying all read this shared value.
    SharedState::NbCellulesParLigne = 17;
    MaxCellIndex = 0;
    Text1->setText(QStringLiteral("1"));
    // The frame starts just large enough for cell 0, with 120 twips of margin.
    Frame1->resize(txtCellule[0]->geometry().right() + twips(120), txtCellule[0]->geometry().bottom() + twips(120));
}

void ScratchPadWindow::watchCell(QLineEdit* cell, int index)
{
    cell->installEventFilter(this);
    // A cell the pupil comes to, by a key, by typing, by a click or back
    // from another window, is ready to be overwritten.
    SelectAllOnArrival(cell, Arrival::Every);
    holdOneCharacter(cell);
    // The index is fixed when the cell is made and matches the cell's place in txtCellule.
    connect(cell, &QLineEdit::textChanged, this, [this, index] { txtCellule_Change(index); });
}

void ScratchPadWindow::AddCells(int n)
{
    // At least 1, so the modulo below never divides by zero.
    const int perRow = std::max<int>(1, SharedState::NbCellulesParLigne);
    QLineEdit* model = txtCellule[0];
    // Adds cells MaxCellIndex + 1 to n. When n is not above MaxCellIndex, none are added and only
    // the frame is resized.
    for (int i = MaxCellIndex + 1; i <= n; ++i) {
        auto* cell = namedPadControl(new QLineEdit(Frame1), QStringLiteral("txtCellule(%1)").arg(i));
        cell->setMaxLength(model->maxLength());
        cell->setAlignment(model->alignment());
        cell->setFont(model->font());
        cell->setPalette(model->palette());
        cell->setAutoFillBackground(true);
        const QRect before = txtCellule[i - 1]->geometry();
        // With 17 per row, cell 16 goes right of cell 15. Cell 17 (17 % 17 == 0) starts a new row
        // at cell 0's x, one cell height below cell 16.
        if (i % perRow != 0)
            cell->setGeometry(before.x() + model->width(), before.y(), model->width(), model->height());
        else
            cell->setGeometry(model->x(), before.y() + model->height(), model->width(), model->height());
        cell->clear();
        cell->show();
        txtCellule.push_back(cell);
        watchCell(cell, i);
    }
    // A negative n is clamped to 0.
    MaxCellIndex = static_cast<qint16>(std::max<int>(n, 0));
    // The frame grows to hold every cell; cells already there never move.
    int right = 0, bottom = 0;
    for (QLineEdit* cell : txtCellule) {
        right = std::max(right, cell->geometry().right());
        bottom = std::max(bottom, cell->geometry().bottom());
    }
    // The frame is at least as wide as the view, so it fills the area.
    Frame1->resize(std::max(right + twips(120), m_cellArea->viewport()->width()), bottom + twips(120));
}

void ScratchPadWindow::HScroll1_Change()
{
    const int v = HScroll1->value();
    if (v == MaxCellIndex + 1 && MaxCellIndex >= kLastCellByStep) {
        HScroll1->setValue(MaxCellIndex);
        return;
    }
    // Cells above v are deleted from the back, which keeps each index matching its place in the
    // list.
    while (MaxCellIndex > v) {
        delete txtCellule.back();
        txtCellule.pop_back();
        --MaxCellIndex;
    }
    Text1->setText(QString::number(v + 1));
    // Once extra cells are removed, this adds any that are missing and resizes the frame to the
    // remaining cells.
    AddCells(v);
}

void ScratchPadWindow::focusCell(int index)
{
    // A target outside the cells is ignored, so moving past either end does nothing.
    if (index < 0 || index >= static_cast<int>(txtCellule.size()))
        return;
    txtCellule[index]->setFocus(Qt::OtherFocusReason);
    // Scrolls the area so the focused cell is in view.
    m_cellArea->ensureWidgetVisible(txtCellule[index]);
}

void ScratchPadWindow::txtCellule_Change(int index)
{
    // Only a cell holding exactly one character moves the cursor on. Clearing a cell leaves the
    // focus where it is.
    if (index >= static_cast<int>(txtCellule.size()) || txtCellule[index]->text().size() != 1)
        return;
    focusCell(PadAdvanceTarget(index, MaxCellIndex, optCursorDirection[0]->isChecked()));
}

bool ScratchPadWindow::txtCellule_KeyDown(int index, int keyCode)
{
    const PadKey key = padKey(keyCode);
    // Ordinary typing is not handled here and reaches the cell.
    if (key == PadKey::Other)
        return false;
    const int target = PadKeyTarget(key, index, MaxCellIndex, SharedState::NbCellulesParLigne);
    if (key == PadKey::Backspace)
        txtCellule[index]->backspace(); // the key still erases in its own cell
    if (target != index)
        focusCell(target);
    // The key is consumed when the focus moved, for Backspace (already applied above, so the cell
    // does not erase a second time) and for Enter. An Up or Down key that moves nowhere goes on to
    // the cell.
    return target != index || key == PadKey::Backspace || key == PadKey::Enter;
}

bool ScratchPadWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Looks up which cell received the event; events of other widgets get the default handling.
    for (int i = 0; i < static_cast<int>(txtCellule.size()); ++i) {
        if (txtCellule[i] != watched)
            continue;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Ctrl and Alt combinations get the default handling and are never taken as moves.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                break;
            // Enter never reaches the cell's text.
            if (txtCellule_KeyDown(i, key->key()))
                return true;
        }
        break;
    }
    return FormBase::eventFilter(watched, event);
}

void ScratchPadWindow::cmdCopyAll_Click()
{
    QStringList cells;
    // Bounded by both MaxCellIndex and the list size.
    for (int i = 0; i <= MaxCellIndex && i < static_cast<int>(txtCellule.size()); ++i)
        cells << txtCellule[i]->text();
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(PadCopyText(cells, SharedState::NbCellulesParLigne));
}

void ScratchPadWindow::cmdSelectAll_Click()
{
    for (int i = 0; i <= MaxCellIndex && i < static_cast<int>(txtCellule.size()); ++i)
        txtCellule[i]->setSelection(0, 1);
}

void ScratchPadWindow::cmdEffacer_Click()
{
    for (int i = 0; i <= MaxCellIndex && i < static_cast<int>(txtCellule.size()); ++i)
        txtCellule[i]->clear();
    // Clears the holding box as well as the cells.
    txtRetenu->clear();
}

void ScratchPadWindow::cmdOptions_Click()
{
    ScratchPadOptionsDialog& options = ScratchPadOptionsDialog::instance();
    // Opens the options dialog modally.
    options.Show(vbModal);
}

void ScratchPadWindow::cmdFermer_Click()
{
    // Resets the cell count before the window is unloaded.
    MaxCellIndex = 0;
    Unload();
}

void ScratchPadWindow::cboDigits_Click()
{
    txtRetenu->setText(cboDigits->currentText());
}

void ScratchPadWindow::cmdEffacerRet_Click()
{
    txtRetenu->clear();
}

void ScratchPadWindow::resizeEvent(QResizeEvent* event)
{
    FormBase::resizeEvent(event);
    // The frame widens with the view but is never made narrower here.
    if (Frame1 && m_cellArea)
        Frame1->resize(std::max(Frame1->width(), m_cellArea->viewport()->width()), Frame1->height());
}
