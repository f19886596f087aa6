// What the learning window's tests share: a "sons" folder of empty sound
// files, the names of the sounds played, and the window loaded.
#pragma once

#include "support/harness.h"
#include "learning/learning_window.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace calvorin::test {

// A temporary "sons" holding "0" to "100", "Plus", "Fois" and "Egal" (empty
// files: the recording player only notes their names), pointed at for its
// lifetime.
class LearningSounds {
public:
    LearningSounds()
    {
        QStringList names{QStringLiteral("Plus"), QStringLiteral("Fois"), QStringLiteral("Egal")};
        for (int n = 0; n <= 100; ++n)
            names << QString::number(n);
        for (const QString& name : names) {
            QFile f(path(name));
            f.open(QIODevice::WriteOnly);
        }
        platform::SetSoundsFolderForTest(m_dir.path());
    }
    ~LearningSounds() { platform::SetSoundsFolderForTest(QString()); }
    QString path(const QString& name) const { return m_dir.path() + QStringLiteral("/%1.mp3").arg(name); }
    void remove(const QString& name) const { QFile::remove(path(name)); }

private:
    QTemporaryDir m_dir;
};

// The names of the sounds played since the last clear ("0", "Plus", ...).
inline QStringList playedSounds()
{
    QStringList names;
    for (const QString& path : media().played)
        names << QFileInfo(path).completeBaseName();
    return names;
}

} // namespace calvorin::test
