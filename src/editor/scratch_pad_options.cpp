/*
 * Lets the pupil set the scratch pad's cells per row and the colours of its cell 0. The
 * constructor builds and lays out the controls. Form_Load then copies cell 0's current colours
 * into the two pickers before it connects their change signals, so each later pick is applied to
 * cell 0 at once. OK checks the count with PadCellsPerRow, stores it in
 * SharedState::NbCellulesParLigne, closes the dialog and brings the pad back. Cancel only closes
 * the dialog, so colours already picked stay applied.
 */
#include "editor/scratch_pad_options.h"

#include "editor/scratch_pad.h"
#include "editor/logic/scratch_pad_rules.h"
#include "platform/color_picker.h"
#include "platform/dialogs.h"
#include "platform/number_box.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Names the widget and hands it back, so each control is created, named and stored in one
// expression.
template <class W>
W* namedOptionControl(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

ScratchPadOptionsDialog::ScratchPadOptionsDialog() : Form<ScratchPadOptionsDialog>(QStringLiteral("Feuille16"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Options"));
    Frame1 = namedOptionControl(new QGroupBox(QStringLiteral("Choisissez parmi les options suivantes :"), this),
                   QStringLiteral("Frame1"));
    Label2 = namedOptionControl(new QLabel(QStringLiteral("Nombre de cellules par ligne :"), Frame1), QStringLiteral("Label2"));
    txtNombreDeCellulesParLigne = namedOptionControl(new QLineEdit(Frame1), QStringLiteral("txtNombreDeCellulesParLigne"));
    txtNombreDeCellulesParLigne->setMaxLength(2);
    {
        // Typed freely; a paste is read whole before the two characters cut
        // it, and one that is no count of cells that fits is refused whole.
        NumberForm count;
        count.sign = false;
        count.decimals = false;
        count.keysFree = true;
        platform::ReadNumberInsertions(txtNombreDeCellulesParLigne, count, BeepTwice);
    }
    txtNombreDeCellulesParLigne->setFixedWidth(48);
    Label3 = namedOptionControl(new QLabel(QStringLiteral("Couleur des cellules :"), Frame1), QStringLiteral("Label3"));
    ColorPickerCoulCellules = namedOptionControl(new ColorPicker(Frame1), QStringLiteral("ColorPickerCoulCellules"));
    Label4 = namedOptionControl(new QLabel(QStringLiteral("Couleur du texte :"), Frame1), QStringLiteral("Label4"));
    ColorPickerCoulTexte = namedOptionControl(new ColorPicker(Frame1), QStringLiteral("ColorPickerCoulTexte"));
    cmdOK = namedOptionControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdCancel = namedOptionControl(new QPushButton(QStringLiteral("Annuler"), this), QStringLiteral("cmdCancel"));

    // The grid pairs each label in column 0 with its control in column 1; the buttons sit below it
    // on one row, pushed right by the stretch.
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(txtNombreDeCellulesParLigne, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(ColorPickerCoulCellules, 1, 1);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(ColorPickerCoulTexte, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Frame1);
    all->addLayout(buttons);

    cmdOK->setDefault(true);
    setCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &ScratchPadOptionsDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ScratchPadOptionsDialog::cmdCancel_Click);
}

void ScratchPadOptionsDialog::Form_Load()
{
    BusyCursor busy;
    // Sized to its layout before centring, so CenterForm places the dialog's final size.
    adjustSize();
    CenterForm(*this);
    // Reads txtCellule[0], so the pad must hold at least one cell when the options open.
    QLineEdit* cell = ScratchPadWindow::instance().txtCellule[0];
    ColorPickerCoulCellules->setColor(cell->palette().color(QPalette::Base));
    ColorPickerCoulTexte->setColor(cell->palette().color(QPalette::Text));
    // Connected after the pickers show cell 0's colours, so loading changes nothing.
    connect(ColorPickerCoulCellules, &ColorPicker::Change, this, &ScratchPadOptionsDialog::ColorPickerCoulCellules_Change);
    connect(ColorPickerCoulTexte, &ColorPicker::Change, this, &ScratchPadOptionsDialog::ColorPickerCoulTexte_Change);
    txtNombreDeCellulesParLigne->setFocus();
}

// Rewrites only the Base colour of cell 0's own palette, keeping its other roles as they are.
void ScratchPadOptionsDialog::ColorPickerCoulCellules_Change()
{
    QLineEdit* cell = ScratchPadWindow::instance().txtCellule[0];
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Base, ColorPickerCoulCellules->Color());
    cell->setPalette(palette);
}

void ScratchPadOptionsDialog::ColorPickerCoulTexte_Change()
{
    // Rewrites only the Text colour of cell 0's palette; the cell's background is left as it was.
    QLineEdit* cell = ScratchPadWindow::instance().txtCellule[0];
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Text, ColorPickerCoulTexte->Color());
    cell->setPalette(palette);
}

void ScratchPadOptionsDialog::cmdOK_Click()
{
    // An empty result refuses the value. The field is emptied and takes the focus again, and the
    // dialog stays open until a valid count or Cancel.
    const std::optional<int> perRow = PadCellsPerRow(txtNombreDeCellulesParLigne->text());
    if (!perRow) {
        MsgBox(QStringLiteral("valeur non valide!"), MsgBox::Exclamation);
        txtNombreDeCellulesParLigne->clear();
        txtNombreDeCellulesParLigne->setFocus();
        return;
    }
    // The count is stored only after it is checked, narrowed to the qint16 the shared state holds.
    SharedState::NbCellulesParLigne = static_cast<qint16>(*perRow);
    Unload();
    // The options are closed first, then the pad, if it is still loaded, is shown and given the
    // focus back.
    if (ScratchPadWindow::isLoaded()) {
        ScratchPadWindow::instance().Show();
        ScratchPadWindow::instance().SetFocus();
    }
}

void ScratchPadOptionsDialog::cmdCancel_Click()
{
    Unload();
}
