#include "platform/paths.h"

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
// it is missing, so a use costs one look at the disk.
QString ensured(const QString& folder)
{
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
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

QString HelpFolder()
{
    return firstExisting(QStringLiteral("help"));
}

void ResetPaths()
{
    soundsOverride().clear();
}

} // namespace platform
