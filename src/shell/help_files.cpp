#include "shell/help_files.h"
#include "core/shared_procedures.h"
#include "platform/file_rights.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "platform/save_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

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

BrowserHelpPages ProvideBrowserHelpPages()
{
    BrowserHelpPages result;
    // Another user may have put a link where "Docs" is to be made (or in a
    // page's place): the pages would be written into a folder of the user's
    // own wherever it leads, or the browser sent to a page of that user's;
    // a folder of his made where "Docs" is made would hold pages he wrote.
    const platform::FolderWalk docs =
        platform::WalkToFolder(QFileInfo(BrowserHelpPath()).absolutePath(), platform::MissingFolders::Make);
    if (docs.refused()) {
        result.refusedLink = docs.refusedLink;
        result.othersFolder = docs.othersFolder;
        return result;
    }
    if (!docs.reached())
        return result;
    // Where a page's name leads in the folder held, and whether a file (or
    // anything) is there already; false when the way is refused or cut.
    const auto pageAt = [&result, &docs](const QString& name, platform::FileWalk& at, bool& there) {
        at = platform::WalkToFileIn(docs.folder, name);
        if (at.refused())
            result.refusedLink = at.refusedLink;
        if (!at.reached())
            return false;
        struct stat st {};
        there = ::fstatat(at.folder.fd(), QFile::encodeName(at.name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (there && platform::IsNoOrdinaryFile(st.st_mode)) {
            result.notOrdinaryFile = at.folder.filePath(at.name);
            return false;
        }
        return true;
    };
    const QString contents = QFileInfo(BrowserHelpPath()).fileName();
    platform::FileWalk at;
    bool there = false;
    if (!pageAt(contents, at, there))
        return result;
    if (there) {
        result.provided = true;
        return result;
    }
    QDirIterator it(QStringLiteral(":/help"), QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString name = QFileInfo(source).fileName();
        if (!pageAt(name, at, there))
            return result;
        if (there)
            continue;
        QFile page(source);
        if (!page.open(QIODevice::ReadOnly))
            return result;
        const platform::SaveResult saved = platform::SaveFileIn(at.folder, at.name, page.readAll());
        if (!saved.saved()) {
            result.refusedLink = saved.refusedLink;
            result.notOrdinaryFile = saved.notOrdinaryFile;
            return result;
        }
    }
    result.provided = pageAt(contents, at, there) && there;
    return result;
}

bool IsHelpPage(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    return info.isFile() && (suffix == QStringLiteral("htm") || suffix == QStringLiteral("html"));
}
