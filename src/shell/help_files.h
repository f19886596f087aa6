// Where the help pages are. The help book ("Aide de Calvorin" and "Index")
// is shown by the program's own viewer from the pages built into it; the
// browser help opens "Docs/contents.htm" in the program folder, or in a
// folder of the user's own, written from the same pages.
#pragma once

#include <QString>

// The folder of the help book's pages (built in: ":/help").
QString HelpBookFolder();
// Tests point it at a folder of their own ("" restores the built-in one).
void setHelpBookFolder(const QString& folder);

// The default browser help page: the program folder's "Docs/contents.htm".
QString BrowserHelpPath();

// The program's own help pages for the browser, and the contents page to
// hand it; empty when none could be written. The browser reads them by their
// path, as this user: they are the built-in pages, in ordinary files of this
// user's (or root's) that no other user may write, in a folder no other user
// may change (platform/browser_pages.h). That is the data folder's "Docs"
// when neither the data folder nor "Docs" lets another user change them
// ("Docs" made only in a data folder no other user may write at all; a page
// that differs from the built-in one written again); else, the data folder
// shared with a class, or "Docs" another user's, or a link, a pipe or
// another user's file at a page's name, they are written in "Docs" of the
// user's own folder for them (OwnPagesFolder), and nothing is written in
// the data folder's "Docs", nor through a link there.
QString ProvideBrowserHelpPages();

// Whether the path names an existing HTML page (".htm" or ".html"): the only
// files the browser help opens.
bool IsHelpPage(const QString& path);
