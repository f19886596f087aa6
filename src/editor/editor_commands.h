// The editor's command state, which windows that write into the document ask
// the editor to bring up to date.
#pragma once

// Shows or hides the editor's menus and toolbar buttons 3 to 14 by whether its
// text box is enabled.
void ShowEditorCommands();
