// The main window's three help commands.
#include "shell/help_files.h"
#include "shell/help_viewer.h"
#include "shell/main_window.h"
#include "core/shared_procedures.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/shell_open.h"

#include <QFileInfo>

void MainWindow::ShowHelpBook(const QString& page)
{
    const QString path = HelpBookFolder() + QLatin1Char('/') + page;
    if (!QFileInfo::exists(path)) {
        MsgBox(QStringLiteral("Le fichier Calvorin.chm est introuvable"), MsgBox::Exclamation);
        return;
    }
    HelpViewerWindow& viewer = HelpViewerWindow::instance();
    viewer.ShowPage(path);
    viewer.Show();
    viewer.SetFocus();
}

void MainWindow::mnuAide_Click()
{
    ShowHelpBook(QStringLiteral("aide.htm"));
}

void MainWindow::mnuHelpIndex_Click()
{
    ShowHelpBook(QStringLiteral("index.htm"));
}

void MainWindow::mnuHelpOnNavigator_Click()
{
    const QString defaultPath = BrowserHelpPath();
    if (NavigatorHelpPath.isEmpty())
        NavigatorHelpPath = defaultPath;
    // The default page is the program's own, written where no other user
    // may change it: in "Docs" beside the program, or, where that folder is
    // not the user's alone, in a folder of his own. When neither can be
    // written the user is told, then may look for a page himself; a page he
    // picks is opened wherever it is.
    QString page = NavigatorHelpPath;
    if (NavigatorHelpPath == defaultPath) {
        page = ProvideBrowserHelpPages();
        if (page.isEmpty())
            MsgBox(QStringLiteral("Impossible d'ouvrir le fichier d'aide 'Contents.htm'"), MsgBox::Exclamation);
    }
    // Only an existing HTML page is ever handed to the browser.
    while (!IsHelpPage(page)) {
        const int answer = MsgBox(QStringLiteral("Impossible de trouver le fichier : \r") + defaultPath
                                      + QStringLiteral("\r\rVoulez-vous le rechercher par vous-même ?"),
                                  MsgBox::Question | MsgBox::YesNo);
        if (answer != MsgBox::Yes)
            break;
        FileDialogRequest request;
        request.filter = QStringLiteral("Fichier HTML|*.HTM");
        request.fileName = QStringLiteral("contents.htm");
        request.folder = AddBackslash(platform::ProgramFolder());
        QString chosen;
        if (!GetOpenFileName(request, chosen))
            return; // cancelled: nothing more
        NavigatorHelpPath = chosen;
        page = chosen;
    }
    BusyCursor busy;
    auto browserFailed = [] {
        MsgBox(QStringLiteral("Impossible de lancer votre navigateur par défaut"), MsgBox::Exclamation);
    };
    if (!IsHelpPage(page))
        browserFailed();
    else
        ShellOpen(page, browserFailed);
}
