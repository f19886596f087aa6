// The editor's print preview commands ("Aperçu avant impression" and
// "Retourner au texte") and the page pass of its status bar, laid out by the
// printing module so that the preview, the page count and the paper agree.
#pragma once

#include "editor/editor_window.h"

class PrintPreview;

// Replaces the text box by the pages of the document, under the preview menu.
void OpenEditorPreview(EditorWindow& editor);
// Back to the text box and the editor's menus.
void CloseEditorPreview(EditorWindow& editor);
// The page count on the printer and the text box's line count.
PageCountInfo CountEditorPages(EditorWindow& editor);
// The editor's preview (made on first use).
PrintPreview& EditorPreview(EditorWindow& editor);

// Gives the editor these three through its seams.
void InstallEditorPrinting();
