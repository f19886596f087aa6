// The editor's find commands: opening the find and replace dialogs, and
// "Rechercher suivant" (F3) without a dialog.
#include "editor/editor_window.h"

#include "editor/editor_text_box.h"
#include "editor/find_dialog.h"
#include "editor/replace_dialog.h"
#include "editor/logic/text_search.h"
#include "platform/dialogs.h"
#include "core/shared_state.h"

#include <QAction>
#include <QComboBox>

namespace {

// The selection with the blanks at both ends removed (spaces only).
QString trimSpaces(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

} // namespace

void EditorWindow::mnuItemRechercher_Click()
{
    FindDialog& dialog = FindDialog::instance();
    dialog.cboSearchexp->setEditText(trimSpaces(TxtFichier->SelText()));
    mnuItemRechercherSuivant->setEnabled(true);
    dialog.Show();
}

void EditorWindow::mnuItemRemplacer_Click()
{
    ReplaceDialog& dialog = ReplaceDialog::instance();
    if (SharedState::FichierOuvert)
        dialog.cboSearchexp->setEditText(TxtFichier->SelText());
    dialog.Show();
}

void EditorWindow::mnuItemRechercherSuivant_Click()
{
    // The find dialog's expression, whether or not the dialog is shown.
    const QString expr = FindDialog::instance().cboSearchexp->currentText();
    const int length = int(expr.size());
    const int begin = TxtFichier->SelStart() + length + 1;
    // Always without regard to case; the dialog's other options are not used.
    const int p = FindFrom(TxtFichier->Text(), expr, begin, false);
    if (p == 0) {
        MsgBox(QStringLiteral("Recherche avant terminée."), MsgBox::OKOnly);
        return;
    }
    TxtFichier->Select(p - 1, length);
    // A search dialog left open moves out of the found text's way.
    if (FindDialog* find = FindDialog::loaded())
        KeepClearOfFoundText(*find);
    if (ReplaceDialog* replace = ReplaceDialog::loaded())
        KeepClearOfFoundText(*replace);
}
