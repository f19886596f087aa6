// What the shell's shut-down reads and does in the editor, gathered in one
// place: each function names the member of the editor it stands for.
#pragma once

#include <QString>

// The editor's change flag (DataChanged of its text box).
bool EditorDataChanged();
// Whether the editor is shown (naming it loads it, hidden, when it was not loaded).
bool EditorShown();
// The length of the editor's text.
int EditorTextLength();

// Whether the loaded editor would ask its own save question on closing
// (false when it is not loaded).
bool EditorAsksBeforeQuitting();

// Closes the editor through its own closing handlers (where it asks its save
// question); false when it refused (Cancel, or a failed save) and stays open.
bool CloseEditor(int unloadMode);

// Asks about a sheet of the test preparation not saved, as the window's own
// "Fermer" does, with Annuler beside; false when the program must keep
// running (Annuler, or a failed save). True when the window is not loaded.
bool SheetKeptBeforeQuitting();
