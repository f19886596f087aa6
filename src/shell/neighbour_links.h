// What the shell reads and does in windows of other areas, gathered in one
// place: each function names the member of the other window it stands for.
#pragma once

#include <QString>

// The editor's change flag (DataChanged of its text box).
bool EditorDataChanged();
// Whether the editor is shown (naming it loads it, hidden, when it was not loaded).
bool EditorShown();
// The length of the editor's text.
int EditorTextLength();
// Puts the read-me text in the editor as its document: empties TxtFichier,
// writes the text, enables the box, shows the editing, font and colour menus.
void EditorPutReadMe(const QString& text);

// Hides the viewer's result elements (cells, signs, lines, power labels), so
// that it opens empty.
void ViewerHideResultElements();

// Makes button i (1 to 8) of the operation calculator's operation toolbar the
// pressed one; naming the calculator loads it, hidden, when it was closed.
void PressOperationButton(int i);
// The operation button pressed (1 to 8), 0 when none.
int PressedOperationButton();

// Whether the loaded editor would ask its own save question on closing
// (false when it is not loaded).
bool EditorAsksBeforeQuitting();

// Closes the editor through its own closing handlers (where it asks its save
// question); false when it refused (Cancel, or a failed save) and stays open.
bool CloseEditor(int unloadMode);
