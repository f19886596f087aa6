// Where the help pages are. The help book ("Aide de Calvorin" and "Index")
// is shown by the program's own viewer from the pages built into it; the
// browser help opens "Docs/contents.htm" in the program folder, written there
// from the same pages when it is missing.
#pragma once

#include <QString>

// The folder of the help book's pages (built in: ":/help").
QString HelpBookFolder();
// Tests point it at a folder of their own ("" restores the built-in one).
void setHelpBookFolder(const QString& folder);

// The default browser help page: the program folder's "Docs/contents.htm".
QString BrowserHelpPath();
// Writes the built-in pages into the program folder's "Docs" folder when the
// contents page is missing there; false when it can't be written.
bool ProvideBrowserHelpPages();

// Whether the path names an existing HTML page (".htm" or ".html"): the only
// files the browser help opens.
bool IsHelpPage(const QString& path);
