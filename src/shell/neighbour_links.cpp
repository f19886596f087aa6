/*
 * Wraps the editor and the test preparation window for the shell's shut-down; each function
 * forwards to a single call on that window's instance, its loaded copy, or its unload.
 */
#include "shell/neighbour_links.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "exercises_tests/test_preparation_window.h"

#include <QPlainTextEdit>
#include <QTextDocument>

bool EditorDataChanged()
{
    return EditorWindow::instance().TxtFichier->DataChanged();
}

bool EditorShown()
{
    return EditorWindow::instance().Visible();
}

int EditorTextLength()
{
    return EditorWindow::instance().TxtFichier->TextLength();
}

bool EditorAsksBeforeQuitting()
{
    // The isLoaded test comes first, so an editor that was never loaded is not reached through
    // instance().
    return EditorWindow::isLoaded() && EditorWindow::instance().AsksBeforeQuitting();
}

bool CloseEditor(int unloadMode)
{
    return EditorWindow::unload(unloadMode);
}

bool SheetKeptBeforeQuitting()
{
    TestPreparationWindow* window = TestPreparationWindow::loaded();
    return !window || window->AskBeforeQuitting();
}
