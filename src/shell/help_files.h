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

// How the browser help pages were provided.
struct BrowserHelpPages {
    bool provided = false; // the contents page is there, to be opened
    // Another user's symbolic link on the way (the "Docs" folder's, a
    // page's, a folder's above them): nothing was written where it leads,
    // and the contents page is not to be opened through it.
    QString refusedLink;
    // The "Docs" folder (or one above it the program makes) found made by
    // another user when it was made: nothing was written in it.
    QString othersFolder;
    // A pipe or a device in a page's place (or where the user's own link
    // leads): not replaced, and named as no ordinary file.
    QString notOrdinaryFile;
    bool refused() const { return !refusedLink.isEmpty() || !othersFolder.isEmpty() || !notOrdinaryFile.isEmpty(); }
};
// Writes the built-in pages into the program folder's "Docs" folder (made
// when missing) when the contents page is missing there; a page already
// there is kept. The folder is made and gone through, and each page written,
// by the rule of every writer (platform/path_walk.h).
BrowserHelpPages ProvideBrowserHelpPages();

// Whether the path names an existing HTML page (".htm" or ".html"): the only
// files the browser help opens.
bool IsHelpPage(const QString& path);
