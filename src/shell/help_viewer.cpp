/*
 * Shows help pages, from built-in resources or from local files, in an MDI child window holding
 * one text browser. ShowPage turns a path into a URL and hands it to the browser. Links to
 * resource, local or relative pages stay in the viewer; any other link is passed to the system's
 * opener, and a message box appears when that fails. Form_Load sets a fixed size and centres the
 * window.
 */
#include "shell/help_viewer.h"
#include "core/shared_procedures.h"
#include "platform/dialogs.h"
#include "platform/shell_open.h"
#include "platform/window_procedures.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewerWindow::HelpViewerWindow() : Form<HelpViewerWindow>(QStringLiteral("frmAide"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Aide de Calvorin"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    txtAide = new QTextBrowser(this);
    txtAide->setObjectName(QStringLiteral("txtAide"));
    // Links between the book's pages stay in the viewer; web addresses go to
    // the browser, and the user hears when none shows them.
    txtAide->setOpenLinks(false);
    connect(txtAide, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Resource, local and relative links are opened here rather than by the browser itself,
        // because setOpenLinks(false) above hands every click to this handler.
        if (url.scheme() == QLatin1String("qrc") || url.isLocalFile() || url.isRelative()) {
            txtAide->setSource(url);
            return;
        }
        ShellOpen(url.toString(), [] {
            MsgBox(QStringLiteral("Impossible de lancer votre navigateur par défaut"), MsgBox::Exclamation);
        });
    });
    layout->addWidget(txtAide);
}

void HelpViewerWindow::Form_Load()
{
    // The size is set before centring, so CenterForm centres this size.
    Move(0, 0, 10800, 8400);
    CenterForm(*this);
}

void HelpViewerWindow::ShowPage(const QString& path)
{
    // A resource path such as ":/help/index.htm" becomes "qrc:/help/index.htm"; any other path is
    // made absolute first, so a relative path is taken from the current directory when the page is
    // shown.
    const QUrl url = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                       : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    txtAide->setSource(url);
}
