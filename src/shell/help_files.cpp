#include "shell/help_files.h"
#include "core/shared_procedures.h"
#include "platform/browser_pages.h"
#include "platform/path_walk.h"
#include "platform/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
QString g_helpBookFolder;
} // namespace

QString HelpBookFolder()
{
    return g_helpBookFolder.isEmpty() ? QStringLiteral(":/help") : g_helpBookFolder;
}

void setHelpBookFolder(const QString& folder)
{
    g_helpBookFolder = folder;
}

QString BrowserHelpPath()
{
    return AddBackslash(platform::ProgramFolder()) + QStringLiteral("Docs/contents.htm");
}

namespace {

// The built-in pages, each by its name.
platform::OwnPages builtInPages()
{
    platform::OwnPages pages;
    QDirIterator it(QStringLiteral(":/help"), QDir::Files);
    while (it.hasNext()) {
        QFile page(it.next());
        if (page.open(QIODevice::ReadOnly))
            pages.append({QFileInfo(page.fileName()).fileName(), page.readAll()});
    }
    return pages;
}

} // namespace

QString ProvideBrowserHelpPages()
{
    const QString contents = QFileInfo(BrowserHelpPath()).fileName();
    const QString docsName = QFileInfo(QFileInfo(BrowserHelpPath()).absolutePath()).fileName();
    const platform::OwnPages pages = builtInPages();
    // The contents page in "Docs" of the folder, when no other user may
    // change the pages there: a folder of a pupil's there (or a
    // colleague's, made before the first start) would hold pages he wrote,
    // or may change before the browser reads them.
    const auto contentsIn = [&](const platform::HeldFolder& folder, platform::MissingFolders missing) {
        const platform::FolderWalk docs = platform::WalkToFolder(folder.filePath(docsName), missing);
        if (docs.reached() && platform::TrustOf(docs.folder) != platform::FolderTrust::Others
            && platform::ProvideOwnPages(docs.folder, pages))
            return docs.folder.filePath(contents);
        return QString();
    };
    // "Docs" is used only in a data folder where no other user may put his
    // own in its place, and made only where no other user may make names at
    // all: in a folder shared with a class, one user's run would otherwise
    // take the name from every other.
    const platform::FolderWalk data = platform::WalkToFolder(platform::ProgramFolder());
    const platform::FolderTrust trust = data.reached() ? platform::TrustOf(data.folder) : platform::FolderTrust::Others;
    if (trust != platform::FolderTrust::Others) {
        const QString page = contentsIn(data.folder, trust == platform::FolderTrust::Own ? platform::MissingFolders::Make
                                                                                          : platform::MissingFolders::Stop);
        if (!page.isEmpty())
            return page;
    }
    // Else the user's own copy, in a folder of his.
    const platform::FolderWalk own = platform::OwnPagesFolder();
    return own.reached() ? contentsIn(own.folder, platform::MissingFolders::Make) : QString();
}

bool IsHelpPage(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    return info.isFile() && (suffix == QStringLiteral("htm") || suffix == QStringLiteral("html"));
}
