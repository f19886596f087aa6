// The main window's closing: every way of quitting comes here. A changed
// document in the editor is protected by a question; when the editor refuses
// to close (its own question cancelled, or its save failed) nothing closes
// and the main window stays open. Otherwise every window closes in a fixed
// order and the program ends.
#include "shell/main_window.h"
#include "shell/neighbour_links.h"
#include "shell/program_end.h"
#include "core/shared_state.h"
#include "shell/logic/shell_rules.h"
#include "editor/editor_window.h"
#include "platform/dialogs.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

void MainWindow::mnuFenetreQuitter_Click()
{
    m_quitRequested = true;
    Unload(vbFormCode);
    m_quitRequested = false;
}

namespace {
FormBase* loadedForm(const QString& name)
{
    for (FormBase* form : FormBase::loadedForms())
        if (form->formName() == name)
            return form;
    return nullptr;
}
} // namespace

void MainWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    using S = SharedState;
    cancel = 0;
    m_endAfterUnload = false;
    // Every way of quitting takes the same path: "Quitter", the close box,
    // the end of the session. The only other unload from code is the forced
    // release of every window (FormBase::unloadAll), which asks nothing.
    if (unloadMode == vbFormCode && !m_quitRequested)
        return;
    // A teacher's sheet not saved is asked about before anything closes: its
    // Annuler leaves the program as it was.
    if (!SheetKeptBeforeQuitting()) {
        cancel = 1;
        return;
    }
    const bool editorShown = EditorShown();
    const QuitStep step =
        QuitDecision(editorShown, S::FichierOuvert, EditorDataChanged(),
                     EditorTextLength() != S::LongueurTexteEditeur, S::FichierEnregistre);
    if (step == QuitStep::AskSaveQuestion) {
        const int answer = MsgBox(QStringLiteral("Voulez-vous enregistrer les modifications dans le fichier ouvert "
                                                 "dans Éditeur avant de quitter?"),
                                  MsgBox::YesNoCancel | MsgBox::Question, QStringLiteral("Calvorin"));
        if (answer != MsgBox::No) {
            mnuFenetreEditeur_Click(); // shown as from the menu
            cancel = 1;
            return;
        }
    }
    // The editor asks its own save question before anything else closes: when
    // the user keeps the document, the program goes on as it was, calculator
    // included, with the editor in sight (it may have been hidden, holding
    // only the calculator's log).
    if (step == QuitStep::EditorFirst || EditorAsksBeforeQuitting()) {
        if (!CloseEditor(step == QuitStep::EditorFirst ? vbFormMDIForm : vbFormCode)) {
            mnuFenetreEditeur_Click(); // shown as from the menu
            cancel = 1;
            return;
        }
    }
    for (const QString& name : ShutdownOrder()) {
        if (name == QStringLiteral("Feuille2")) {
            if (EditorWindow::isLoaded() && !CloseEditor(vbFormCode)) {
                mnuFenetreEditeur_Click(); // shown as from the menu
                cancel = 1;
                return;
            }
            continue;
        }
        QPointer<FormBase> form = loadedForm(name);
        if (form)
            form->Unload(vbFormCode); // a window that refuses ends with the process
    }
    // The child windows not named above close with the frame.
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder))
        if (auto* form = qobject_cast<FormBase*>(sub->widget()))
            form->Unload(vbFormMDIForm);
    m_endAfterUnload = true;
}

void MainWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    if (m_endAfterUnload)
        EndProgram();
}
