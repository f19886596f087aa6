#include "shell/neighbour_links.h"

#include "editor/editor_text_box.h"
#include "editor/editor_window.h"

#include <QPlainTextEdit>
#include <QTextDocument>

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

bool EditorAsksBeforeQuitting()
{
    return Feuille2::isLoaded() && Feuille2::instance().AsksBeforeQuitting();
}

bool CloseEditor(int unloadMode)
{
    return Feuille2::unload(unloadMode);
}
