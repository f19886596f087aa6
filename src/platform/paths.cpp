#include "platform/paths.h"
#include "platform/browser_pages.h"
#include "platform/path_walk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString homeOverride()
{
    return qEnvironmentVariable("CALVORIN_HOME");
}

// Asked at every use of a file of the program: the folder is made only when
// it is missing, so a use costs one look at the disk. It is made, with the
// folders above it, by the rule of every writer: another user's link on the
// way (put where the data folder is to be made, in a folder every user may
// write) is not made through, and nothing is made where it leads. The path
// is given all the same: each writer of a file in it then goes through it
// and refuses in its own words, naming that link.
QString ensured(const QString& folder)
{
    if (!QFileInfo::exists(folder))
        WalkToFolder(folder, MissingFolders::Make);
    return QDir::cleanPath(folder);
}

} // namespace

QString ProgramFolder()
{
    const QString home = homeOverride();
    if (!home.isEmpty())
        return ensured(home);
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString SettingsFolder()
{
    const QString home = homeOverride();
    if (!home.isEmpty())
        return ensured(home);
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

namespace {
QString firstExisting(const QString& name)
{
    const QString app = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        app + QLatin1Char('/') + name,
        app + QStringLiteral("/../") + name,
        app + QStringLiteral("/../share/calvorin/") + name,
        QStringLiteral(CALVORIN_BUILD_DIR "/") + name,
    };
    for (const QString& c : candidates)
        if (QDir(c).exists())
            return QDir::cleanPath(c);
    return QDir::cleanPath(candidates.first());
}
} // namespace

namespace {
QString& soundsOverride()
{
    static QString folder;
    return folder;
}
} // namespace

void SetSoundsFolderForTest(const QString& folder)
{
    soundsOverride() = folder;
}

QString SoundsFolder()
{
    if (!soundsOverride().isEmpty())
        return QDir::cleanPath(soundsOverride());
    return firstExisting(QStringLiteral("sons"));
}

void ResetPaths()
{
    soundsOverride().clear();
    ForgetOwnPagesFolder();
}

} // namespace platform
