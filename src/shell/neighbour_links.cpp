#include "shell/neighbour_links.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/viewer_window.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolBar>

bool EditorDataChanged()
{
    return Feuille2::instance().TxtFichier->DataChanged();
}

bool EditorShown()
{
    return Feuille2::instance().Visible();
}

int EditorTextLength()
{
    return Feuille2::instance().TxtFichier->TextLength();
}

void EditorPutReadMe(const QString& text)
{
    Feuille2& editor = Feuille2::instance();
    editor.TxtFichier->setText(QString());
    editor.TxtFichier->setText(text);
    editor.TxtFichier->setEnabled(true);
    for (QAction* menu : {editor.mnuItemEdition, editor.mnuItemPolice, editor.mnuItemCouleur})
        if (menu)
            menu->setVisible(true);
}

void ViewerHideResultElements()
{
    Feuille6& viewer = Feuille6::instance();
    QStringList names;
    for (int i = 0; i <= 14; ++i)
        names << QStringLiteral("txtCellule(%1)").arg(i);
    for (const char* array : {"txtCellule1", "txtCellule2", "txtCellule3", "txtCellule4"})
        for (int i = 0; i <= 3; ++i)
            names << QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(i);
    names << QStringLiteral("lblEgal") << QStringLiteral("lblOperation") << QStringLiteral("Ligne")
          << QStringLiteral("Ligne1") << QStringLiteral("Ligne2") << QStringLiteral("lblBase")
          << QStringLiteral("lblExposant") << QStringLiteral("lblExponentiation") << QStringLiteral("lblEgal1");
    for (const QString& name : names)
        if (auto* w = viewer.findChild<QWidget*>(name))
            w->hide();
}

void PressOperationButton(int i)
{
    Feuille1& calc = Feuille1::instance();
    if (i < 1 || i >= int(calc.OpButtons.size()))
        return;
    for (int j = 1; j < int(calc.OpButtons.size()); ++j)
        if (calc.OpButtons[j])
            calc.OpButtons[j]->setChecked(j == i);
}

int PressedOperationButton()
{
    Feuille1& calc = Feuille1::instance();
    for (int j = 1; j < int(calc.OpButtons.size()); ++j)
        if (calc.OpButtons[j] && calc.OpButtons[j]->isChecked())
            return j;
    return 0;
}

bool EditorAsksBeforeQuitting()
{
    return Feuille2::isLoaded() && Feuille2::instance().AsksBeforeQuitting();
}

bool CloseEditor(int unloadMode)
{
    return Feuille2::unload(unloadMode);
}
