/*
 * Builds and runs the modal dialog that edits the main toolbar's layout. Customize fills the list
 * from the main window's current layout, followed by every other defined button, and each row is
 * ticked when its button is shown. The move buttons reorder rows one step at a time. OK sends the
 * ticked commands, in list order, back to the main window that Customize stored.
 */
#include "shell/toolbar_customize.h"
#include "shell/main_window.h"
#include "shell/logic/toolbar_layout.h"

#include <QAction>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

// The dialog is built once, and Customize refills its list each time it opens.
ToolbarCustomizeDialog::ToolbarCustomizeDialog() : Form<ToolbarCustomizeDialog>(QStringLiteral("frmPersonnaliser"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Personnaliser la barre d'outils"));
    auto* grid = new QGridLayout(this);
    lstBoutons = new QListWidget(this);
    lstBoutons->setObjectName(QStringLiteral("lstBoutons"));
    lstBoutons->setMinimumSize(320, 360);
    // The list spans rows 0 to 4 of column 0, and the buttons take column 1.
    grid->addWidget(lstBoutons, 0, 0, 5, 1);
    auto button = [&](QPushButton*& b, const char* name, const QString& caption, int row) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, row, 1);
    };
    button(cmdMonter, "cmdMonter", QStringLiteral("Monter"), 0);
    button(cmdDescendre, "cmdDescendre", QStringLiteral("Descendre"), 1);
    button(cmdOK, "cmdOK", QStringLiteral("OK"), 3);
    button(cmdAnnuler, "cmdAnnuler", QStringLiteral("Annuler"), 4);
    // The stretching empty row 2 keeps the two move buttons at the top and OK and Annuler at the
    // bottom.
    grid->setRowStretch(2, 1);
    cmdOK->setDefault(true);
    // Annuler is registered as the cancel button, and OK is the default button.
    setCancelButton(cmdAnnuler);
    connect(cmdMonter, &QPushButton::clicked, this, [this] { cmdMonter_Click(); });
    connect(cmdDescendre, &QPushButton::clicked, this, [this] { cmdDescendre_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnuler, &QPushButton::clicked, this, [this] { cmdAnnuler_Click(); });
}

void ToolbarCustomizeDialog::Customize(MainWindow& main)
{
    // The single instance is reused, so the main window pointer and the list are reset on each
    // call.
    ToolbarCustomizeDialog& dialog = instance();
    dialog.m_main = &main;
    dialog.lstBoutons->clear();
    const QStringList shown = main.ToolbarLayout();
    // The shown commands come first in their order, and every defined command missing from them is
    // added after. Example: shown {a, c} with definitions a, b, c gives the order a, c, b, with b
    // unticked at the bottom.
    QStringList order = shown;
    for (const ToolbarButtonDef& def : MainToolbarButtons())
        if (!order.contains(def.command))
            order << def.command;
    // A command in the layout that matches no definition yields no row.
    for (const QString& command : order) {
        for (const ToolbarButtonDef& def : MainToolbarButtons()) {
            if (def.command != command)
                continue;
            QAction* button = main.Button(def.index);
            // A withdrawn button is not offered: customising can't bring it back.
            if (button->property("withdrawn").toBool())
                break;
            // A separator shows a fixed label instead of its caption, and only a definition with a
            // picture takes the button's icon.
            auto* item = new QListWidgetItem(def.style == ToolbarButtonDef::Separator ? QStringLiteral("— séparateur —")
                                                                                       : def.caption);
            if (def.picture)
                item->setIcon(button->icon());
            item->setData(Qt::UserRole, def.command);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The command is kept in UserRole so that cmdOK_Click can read it back whatever the
            // row's text.
            item->setCheckState(shown.contains(command) ? Qt::Checked : Qt::Unchecked);
            dialog.lstBoutons->addItem(item);
        }
    }
    // Selecting the first row lets the move buttons act at once.
    dialog.lstBoutons->setCurrentRow(0);
    dialog.Show(vbModal);
}

void ToolbarCustomizeDialog::cmdMonter_Click()
{
    const int row = lstBoutons->currentRow();
    // Row 0 cannot go higher, and -1 means no row is selected.
    if (row <= 0)
        return;
    lstBoutons->insertItem(row - 1, lstBoutons->takeItem(row));
    lstBoutons->setCurrentRow(row - 1);
}

void ToolbarCustomizeDialog::cmdDescendre_Click()
{
    const int row = lstBoutons->currentRow();
    // Nothing happens when no row is selected or the last row is selected.
    if (row < 0 || row >= lstBoutons->count() - 1)
        return;
    lstBoutons->insertItem(row + 1, lstBoutons->takeItem(row));
    lstBoutons->setCurrentRow(row + 1);
}

void ToolbarCustomizeDialog::cmdOK_Click()
{
    // Unticked rows are left out, so their buttons are hidden. The kept order is the list's order
    // after any moves.
    QStringList commands;
    for (int i = 0; i < lstBoutons->count(); ++i)
        if (lstBoutons->item(i)->checkState() == Qt::Checked)
            commands << lstBoutons->item(i)->data(Qt::UserRole).toString();
    // m_main is null only if the dialog was opened other than through Customize.
    if (m_main)
        m_main->ApplyToolbarLayout(commands);
    Unload();
}

void ToolbarCustomizeDialog::cmdAnnuler_Click()
{
    // Closes without applying anything, so the toolbar keeps its layout.
    Unload();
}
