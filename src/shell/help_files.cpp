#include "shell/help_files.h"
#include "core/shared_procedures.h"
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

bool ProvideBrowserHelpPages()
{
    const QString target = BrowserHelpPath();
    if (QFileInfo::exists(target))
        return true;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QDirIterator it(QStringLiteral(":/help"), QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString copy = folder + QLatin1Char('/') + QFileInfo(source).fileName();
        if (QFileInfo::exists(copy))
            continue;
        if (!QFile::copy(source, copy))
            return false;
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return QFileInfo::exists(target);
}

bool IsHelpPage(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    return info.isFile() && (suffix == QStringLiteral("htm") || suffix == QStringLiteral("html"));
}
