// The main window's three help commands.
#include "shell/help_files.h"
#include "shell/help_viewer.h"
#include "shell/main_window.h"
#include "core/shared_procedures.h"
#include "platform/dialogs.h"
#include "platform/file_rights.h"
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
    // The contents page is written beside the program when it is missing;
    // when that fails the user is told, then may look for a page himself.
    // Another user's link on its way is named, and the default page is not
    // handed to the browser through it.
    bool defaultRefused = false;
    if (NavigatorHelpPath == defaultPath) {
        const BrowserHelpPages pages = ProvideBrowserHelpPages();
        defaultRefused = pages.refused();
        if (pages.refused())
            MsgBox(QStringLiteral("Impossible d'ouvrir le fichier d'aide 'Contents.htm' : ")
                       + (!pages.refusedLink.isEmpty()    ? platform::LinkOfAnotherUserText(pages.refusedLink)
                          : !pages.othersFolder.isEmpty() ? platform::FolderOfAnotherUserText(pages.othersFolder)
                                                          : platform::NotOrdinaryFileText(pages.notOrdinaryFile))
                       + QStringLiteral("\rRecherchez la page d'aide par vous-même."),
                   MsgBox::Exclamation);
        else if (!pages.provided)
            MsgBox(QStringLiteral("Impossible d'ouvrir le fichier d'aide 'Contents.htm'"), MsgBox::Exclamation);
    }
    // Only an existing HTML page is ever handed to the browser.
    const auto isPage = [&](const QString& path) {
        return !(defaultRefused && path == defaultPath) && IsHelpPage(path);
    };
    while (!isPage(NavigatorHelpPath)) {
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
    }
    BusyCursor busy;
    auto browserFailed = [] {
        MsgBox(QStringLiteral("Impossible de lancer votre navigateur par défaut"), MsgBox::Exclamation);
    };
    if (!isPage(NavigatorHelpPath))
        browserFailed();
    else
        ShellOpen(NavigatorHelpPath, browserFailed);
}
