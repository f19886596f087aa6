/*
 * Lets the user pick a font family and a point size for the editor's whole document from two
 * lists, previewing each pick in Texte1 before it is applied. The constructor builds the lists and
 * buttons, and Form_Load fills the family list from the font database and leaves both lists
 * without a selection. Clicking a list item changes only the preview. Both "OK" and "Appliquer"
 * copy the selected family and size to the editor's text box, and only "OK" then closes the
 * dialog.
 */
#include "editor/font_list_dialog.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

#include <QAction>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

FontListDialog::FontListDialog() : Form<FontListDialog>(QStringLiteral("Feuille3"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Liste des polices"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Police :"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Taille :"), this), 0, 1);
    lstDesFontes = new QListWidget(this);
    lstDesFontes->setObjectName(QStringLiteral("lstDesFontes"));
    lstFontSize = new QListWidget(this);
    lstFontSize->setObjectName(QStringLiteral("lstFontSize"));
    lstFontSize->setMaximumWidth(70);
    for (const int size : {2, 5, 6, 8, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36, 38, 40, 42, 48, 52, 56,
                           60, 65, 70, 72})
        lstFontSize->addItem(QString::number(size));
    layout->addWidget(lstDesFontes, 1, 0);
    layout->addWidget(lstFontSize, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Aperçu de la police :"), this), 2, 0, 1, 2);
    Texte1 = new QPlainTextEdit(this);
    Texte1->setObjectName(QStringLiteral("Texte1"));
    Texte1->setPlainText(QStringLiteral("Il était une fois...\nABcDeFgHiJkLmNoPqRsTuVwXyZ\n"));
    Texte1->setMaximumHeight(90);
    layout->addWidget(Texte1, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    cmdOK.push_back(new QPushButton(QStringLiteral("OK"), this));
    cmdOK.push_back(new QPushButton(QStringLiteral("&Appliquer"), this));
    cmdAnnuler = new QPushButton(QStringLiteral("Fermer"), this);
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    for (int i = 0; i < 2; ++i) {
        cmdOK[i]->setObjectName(QStringLiteral("cmdOK(%1)").arg(i));
        buttons->addWidget(cmdOK[i]);
        connect(cmdOK[i], &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
    }
    buttons->addWidget(cmdAnnuler);
    layout->addLayout(buttons, 4, 0, 1, 2);
    setCancelButton(cmdAnnuler);
    connect(lstDesFontes, &QListWidget::itemClicked, this, [this] { lstDesFontes_Click(); });
    connect(lstFontSize, &QListWidget::itemClicked, this, [this] { lstFontSize_Click(); });
    connect(cmdAnnuler, &QPushButton::clicked, this, [this] { cmdAnnuler_Click(); });
    setFixedSize(320, 400); // a fixed border
}

void FontListDialog::Form_Load()
{
    BusyCursor busy;
    // Owned by the editor: it stays in front of it and closes with it.
    setParent(EditorWindow::instance().frame(), windowFlags() | Qt::Dialog);
    CenterForm(*this);
    lstDesFontes->addItems(QFontDatabase::families());
    // With no current row, cmdOK_Click finds no selected item and leaves the document's font as it
    // is until the user clicks a list.
    lstDesFontes->setCurrentRow(-1);
    lstFontSize->setCurrentRow(-1);
}

void FontListDialog::lstDesFontes_Click()
{
    // Only the preview's font changes here; the editor's document is untouched until cmdOK_Click.
    if (QListWidgetItem* item = lstDesFontes->currentItem()) {
        QFont f = Texte1->font();
        f.setFamily(item->text());
        Texte1->setFont(f);
    }
}

void FontListDialog::lstFontSize_Click()
{
    if (QListWidgetItem* item = lstFontSize->currentItem()) {
        QFont f = Texte1->font();
        f.setPointSizeF(item->text().toDouble());
        Texte1->setFont(f);
    }
}

void FontListDialog::cmdOK_Click(int index)
{
    EditorWindow& editor = EditorWindow::instance();
    // A list without a selected item is skipped, so the family and the size apply independently:
    // picking only a size keeps the document's family.
    if (QListWidgetItem* item = lstDesFontes->currentItem(); item && item->isSelected()) {
        const QString name = item->text();
        editor.TxtFichier->setFontName(name);
        // The Times and Arial menu ticks follow the name chosen, so any other family unticks both.
        editor.mnuItemTimes->setChecked(name == QStringLiteral("Times New Roman"));
        editor.mnuItemArial->setChecked(name == QStringLiteral("Arial"));
    }
    if (QListWidgetItem* item = lstFontSize->currentItem(); item && item->isSelected())
        editor.TxtFichier->setFontSize(item->text().toDouble());
    // Index 1 ("Appliquer") leaves the dialog open for further picks after applying.
    if (index == 0)
        Unload(vbFormCode);
}

void FontListDialog::cmdAnnuler_Click()
{
    Unload(vbFormCode);
}
