#include "shell/help_viewer.h"
#include "core/shared_procedures.h"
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
    // Links between the book's pages stay in the viewer; web addresses go to the browser.
    txtAide->setOpenExternalLinks(true);
    layout->addWidget(txtAide);
}

void HelpViewerWindow::Form_Load()
{
    Move(0, 0, 10800, 8400);
    CenterForm(*this);
}

void HelpViewerWindow::ShowPage(const QString& path)
{
    const QUrl url = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                       : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    txtAide->setSource(url);
}
