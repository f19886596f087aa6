#include "operation_calculator/operation_log.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "core/shared_procedures.h"
#include "editor/editor_commands.h"
#include "core/shared_state.h"

#include <QAction>

namespace operation_log {

namespace {
std::function<void(const QString&)>& appendCheck()
{
    static std::function<void(const QString&)> check;
    return check;
}
} // namespace

void setAppendCheck(std::function<void(const QString&)> check)
{
    appendCheck() = std::move(check);
}

void PrepareDocument()
{
    Feuille2& editor = Feuille2::instance();
    if (!editor.TxtFichier->DataChanged()) {
        // Nothing new since the editor's load, save, open, close or new
        // document: the calculations start a document of their own.
        if (editor.NewFile()) {
            SharedState::FichierOuvert = false;
            SharedState::NomFichierEditeur.clear();
        }
    } else if (editor.Caption().contains(QStringLiteral("Fichier")) || SharedState::FichierOuvert) {
        // A changed file is closed with the editor's question first. When the
        // user keeps it (Cancel), the lines go at its end: nothing is lost.
        editor.CloseFile();
    }
}

void AppendToDocument(const QString& text)
{
    Feuille2& editor = Feuille2::instance();
    if (appendCheck())
        appendCheck()(text);
    editor.TxtFichier->AppendText(text);
    // The lines are the pupil's work: even written after the read-me (which
    // needs no save question), they are asked about before they are lost.
    SharedState::FichierEnregistre = false;
    if (!editor.TxtFichier->isEnabled()) {
        // A closed document leaves the box disabled; what was just written
        // must stay readable and savable.
        editor.TxtFichier->setEnabled(true);
        editor.mnuItemEnregistrerSous->setEnabled(true);
        ShowEditorCommands();
    }
}

QString DocumentText()
{
    if (!Feuille2::isLoaded())
        return QString();
    return Feuille2::instance().TxtFichier->Text();
}

void MoveCaretToEnd()
{
    Feuille2& editor = Feuille2::instance();
    editor.TxtFichier->setSelStart(editor.TxtFichier->TextLength());
}

} // namespace operation_log
