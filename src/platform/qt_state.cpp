#include "platform/qt_state.h"
#include "platform/path_walk.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "platform/walk_steps.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kStateName = QStringLiteral("QtProject.conf");
// Qt's state is a few kilobytes; a larger file in its place is not Qt's and
// is neither read nor replaced.
constexpr qint64 kLargestState = 1024 * 1024;
// Where Qt keeps nothing: no folder can be made there.
const QString kNowhere = QStringLiteral("/dev/null");

using Values = QMap<QString, QVariant>;

// Qt's folder for the run, and what the program knows of the state.
struct QtFolder {
    HeldFolder parent; // the folder it was made in
    QByteArray name;   // its name there
    HeldFolder folder; // Qt's folder itself
    QString keptFolder;
    // Qt's values as they were last kept (or read at the start).
    Values kept;
    // Qt's file as it was when its values were last kept: the same file
    // unchanged needs no look inside.
    struct stat seen {};
    bool seenSet = false;
    int merges = 0;
    // The process that made it: a copy forked from it (a test's other user)
    // has its descriptors but neither keeps nor removes its folder.
    pid_t maker = 0;
    bool isOpen() const { return folder.isOpen(); }
    bool ours() const { return folder.isOpen() && maker == ::getpid(); }
    QString statePath() const { return folder.filePath(kStateName); }
};

QtFolder& current()
{
    static QtFolder place;
    return place;
}

// Where the state is kept between runs.
QString keptFolder()
{
    const QString home = qEnvironmentVariable("CALVORIN_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// A folder in which no other user can take away, rename or replace what this
// user makes: his own, which no one else may write (the runtime folder), or
// one that keeps its files to their owners (the sticky bit of the temporary
// folder), held by him or the administrator.
bool keepsWhatIsMadeThere(const HeldFolder& folder)
{
    struct stat st {};
    if (::fstat(folder.fd(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    const uid_t user = ::geteuid();
    if (st.st_uid == user && !(st.st_mode & (S_IWGRP | S_IWOTH)))
        return true;
    return (st.st_mode & S_ISVTX) && (st.st_uid == user || st.st_uid == 0);
}

// Removes everything in the folder open as `fd`, folders within included.
void emptyFolder(int fd, int depth = 0)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    for (const QByteArray& name : names) {
        if (::unlinkat(::dirfd(dir), name.constData(), 0) == 0 || errno != EISDIR || depth > 8)
            continue;
        const int inner = ::openat(::dirfd(dir), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0)
            emptyFolder(inner, depth + 1);
        ::unlinkat(::dirfd(dir), name.constData(), AT_REMOVEDIR);
    }
    ::closedir(dir);
}

// Qt's folders are named "calvorin-qt." and eight letters or digits, drawn
// anew for each run.
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const QByteArray kFolderPrefix = "calvorin-qt.";
constexpr int kFolderLetters = 8;
// A folder no run holds is left by a run that was killed; it goes once it
// is this long unchanged (a run takes its folder's lock just after making it).
constexpr qint64 kLeftFolderSeconds = 60;

QByteArray randomName()
{
    QByteArray name = kFolderPrefix;
    for (int i = 0; i < kFolderLetters; ++i)
        name += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

bool isFolderName(const QByteArray& name)
{
    if (!name.startsWith(kFolderPrefix) || name.size() != kFolderPrefix.size() + kFolderLetters)
        return false;
    for (qsizetype i = kFolderPrefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name.at(i))))
            return false;
    return true;
}

// Removes what runs that were killed left in the folder: folders of the
// name above, this user's, that no run holds (each run holds the system's
// lock on its own folder for as long as it runs) and that have not changed
// for a while. Nothing else is looked at, and a link of that name stays.
void removeLeftFolders(const HeldFolder& parent)
{
    const int listed = parent.openForReading();
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir))
        if (isFolderName(entry->d_name))
            names << QByteArray(entry->d_name);
    ::closedir(dir);
    const qint64 now = std::time(nullptr);
    for (const QByteArray& name : names) {
        const int fd = ::openat(parent.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        struct stat named {};
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && now - qint64(st.st_mtim.tv_sec) > kLeftFolderSeconds
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const int inside = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (inside >= 0)
                emptyFolder(inside);
            if (::fstatat(parent.fd(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == st.st_dev
                && named.st_ino == st.st_ino)
                ::unlinkat(parent.fd(), name.constData(), AT_REMOVEDIR);
        }
        ::close(fd);
    }
}

// Makes Qt's folder in the first place fit for it: mode 0700, this user's.
QtFolder makeFolder()
{
    QtFolder made;
    const QStringList places{qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), QStringLiteral("/tmp")};
    for (const QString& place : places) {
        if (place.isEmpty())
            continue;
        const FolderWalk walk = WalkToFolder(place, MissingFolders::Stop);
        if (!walk.reached() || !keepsWhatIsMadeThere(walk.folder))
            continue;
        removeLeftFolders(walk.folder);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = randomName();
            AtWalkStep(WalkStep::FolderToMake);
            if (::mkdirat(walk.folder.fd(), name.constData(), 0700) != 0) {
                if (errno == EEXIST)
                    continue;
                break;
            }
            // Held, and locked for as long as the run lasts: no other run
            // takes it for one that was left.
            const int fd = ::openat(walk.folder.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat st {};
            if (fd < 0 || ::fchmod(fd, 0700) != 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()
                || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                if (fd >= 0)
                    ::close(fd);
                ::unlinkat(walk.folder.fd(), name.constData(), AT_REMOVEDIR);
                break;
            }
            made.parent = walk.folder;
            made.name = name;
            made.maker = ::getpid();
            made.folder = HeldFolder(fd, walk.folder.filePath(QFile::decodeName(name)));
            return made;
        }
    }
    return made;
}

void removeFolder(QtFolder& place)
{
    if (!place.isOpen())
        return;
    const int listed = place.folder.openForReading();
    if (listed >= 0)
        emptyFolder(listed);
    // Only the folder made: the same one still under its name.
    struct stat held {};
    struct stat named {};
    if (::fstat(place.folder.fd(), &held) == 0
        && ::fstatat(place.parent.fd(), place.name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        ::unlinkat(place.parent.fd(), place.name.constData(), AT_REMOVEDIR);
    place = QtFolder();
}

// Every value of an INI file of Qt's, by its key; false when the file is
// not one Qt could read.
bool valuesOf(const QString& path, Values& values)
{
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    values.clear();
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return true;
}

enum class Kept { Read, Missing, NotRead };

// The kept file's bytes, read by the rule of every reader from the folder held.
Kept readKept(const HeldFolder& folder, QByteArray& bytes)
{
    bytes.clear();
    const FileOpened opened = OpenToReadIn(folder, kStateName);
    if (opened.fd < 0)
        return opened.refusedLink.isEmpty() && opened.error == ENOENT ? Kept::Missing : Kept::NotRead;
    QFile file;
    file.open(opened.fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    struct stat st {};
    if (::fstat(opened.fd, &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IRUSR))
        return Kept::NotRead;
    return ReadAtMost(file, kLargestState, bytes) == BoundedRead::Read ? Kept::Read : Kept::NotRead;
}

// Writes a file of Qt's folder (never through a link: nothing but Qt and
// the program write there).
bool writeInFolder(const QtFolder& place, const QByteArray& name, const QByteArray& bytes)
{
    const int fd = ::openat(place.folder.fd(), name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                            0600);
    if (fd < 0)
        return false;
    bool whole = true;
    for (qsizetype done = 0; whole && done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        whole = written > 0;
        done += qMax<ssize_t>(written, 0);
    }
    return ::close(fd) == 0 && whole;
}

bool readInFolder(const QtFolder& place, const QByteArray& name, QByteArray& bytes)
{
    const int fd = ::openat(place.folder.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    QFile file;
    file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    return ReadAtMost(file, kLargestState, bytes) == BoundedRead::Read;
}

// Writes the values Qt changed (and drops those it dropped) over what the
// kept file holds now, and saves it. False when nothing was written.
bool keep(QtFolder& place, const Values& now)
{
    // The user's configuration folder is made when missing, as Qt made it;
    // CALVORIN_HOME is the program's folder, made as it starts: gone, it
    // is not made again for Qt's state alone.
    const FolderWalk folder = WalkToFolder(place.keptFolder, qEnvironmentVariableIsEmpty("CALVORIN_HOME")
                                                                 ? MissingFolders::Make
                                                                 : MissingFolders::Stop);
    if (!folder.reached())
        return false;
    // Another user's link in the file's place: no lock file is made for a
    // save that cannot be made.
    if (WalkToFileIn(folder.folder, kStateName).refused())
        return false;
    SharedFileLock lock(folder.folder.filePath(kStateName + QStringLiteral(".lock")));
    if (!lock.lock())
        return false;
    QByteArray bytes;
    if (readKept(folder.folder, bytes) == Kept::NotRead)
        return false;
    // The change is made in a file of Qt's folder, named anew each time: Qt
    // keeps what it read of a file by its name, and would take a file
    // rewritten within the same millisecond for the one it read.
    const QByteArray merged = "kept." + QByteArray::number(++place.merges) + ".conf";
    if (!writeInFolder(place, merged, bytes))
        return false;
    bool done = false;
    {
        QSettings settings(place.folder.filePath(QString::fromLatin1(merged)), QSettings::IniFormat);
        if (settings.status() == QSettings::NoError) {
            for (auto value = now.cbegin(); value != now.cend(); ++value)
                if (!place.kept.contains(value.key()) || place.kept.value(value.key()) != value.value())
                    settings.setValue(value.key(), value.value());
            for (auto value = place.kept.cbegin(); value != place.kept.cend(); ++value)
                if (!now.contains(value.key()))
                    settings.remove(value.key());
            settings.sync();
            done = settings.status() == QSettings::NoError;
        }
    }
    done = done && readInFolder(place, merged, bytes);
    ::unlinkat(place.folder.fd(), merged.constData(), 0);
    return done && SaveFileIn(folder.folder, kStateName, bytes).saved();
}

// Keeps Qt's state once each dialog that was shown is gone, whoever made it
// (the program's own common dialogs keep it themselves, platform/dialogs.h):
// a file dialog has written its state by the time it says it is destroyed,
// a colour dialog writes its custom colours only after, once it is wholly
// gone, so the state is looked at again as the program goes on.
class DialogWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
            connect(watched, &QObject::destroyed, this, &DialogWatch::dialogGone, Qt::UniqueConnection);
        return false;
    }
    void dialogGone()
    {
        KeepQtState();
        QMetaObject::invokeMethod(this, [] { KeepQtState(); }, Qt::QueuedConnection);
    }
};

void watchDialogs()
{
    static DialogWatch* watch = nullptr;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new DialogWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
    qAddPostRoutine(EndQtState);
}

void pointQtAt(const QString& folder)
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

} // namespace

void PlaceQtState()
{
    EndQtState();
    QtFolder& place = current();
    place = makeFolder();
    place.keptFolder = keptFolder();
    if (!place.isOpen()) {
        pointQtAt(kNowhere);
        return;
    }
    QByteArray bytes;
    const FolderWalk kept = WalkToFolder(place.keptFolder, MissingFolders::Stop);
    if (kept.reached() && readKept(kept.folder, bytes) == Kept::Read)
        writeInFolder(place, QFile::encodeName(kStateName), bytes);
    if (!valuesOf(place.statePath(), place.kept))
        place.kept.clear();
    place.seenSet = ::fstatat(place.folder.fd(), QFile::encodeName(kStateName).constData(), &place.seen,
                              AT_SYMLINK_NOFOLLOW)
                 == 0;
    pointQtAt(place.folder.path());
    watchDialogs();
}

void KeepQtState()
{
    QtFolder& place = current();
    if (!place.ours())
        return;
    // Qt never removes its file: one gone (or out of reach) leaves nothing
    // to keep, and takes nothing away from what is kept.
    struct stat now {};
    if (::fstatat(place.folder.fd(), QFile::encodeName(kStateName).constData(), &now, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(now.st_mode))
        return;
    if (place.seenSet && now.st_ino == place.seen.st_ino && now.st_size == place.seen.st_size
        && now.st_mtim.tv_sec == place.seen.st_mtim.tv_sec && now.st_mtim.tv_nsec == place.seen.st_mtim.tv_nsec)
        return;
    Values values;
    if (!valuesOf(place.statePath(), values))
        return;
    if (values == place.kept || keep(place, values)) {
        place.kept = values;
        place.seen = now;
        place.seenSet = true;
    }
}

void EndQtState()
{
    QtFolder& place = current();
    if (!place.isOpen())
        return;
    if (!place.ours()) {
        place = QtFolder();
        return;
    }
    KeepQtState();
    removeFolder(place);
    // A dialog destroyed after this would have Qt make the folder again
    // by its name, which another user may have taken meanwhile.
    pointQtAt(kNowhere);
}

QString QtStateFolder()
{
    return current().isOpen() ? current().folder.path() : QString();
}

QString KeptQtStateFile()
{
    const QString folder = current().keptFolder.isEmpty() ? keptFolder() : current().keptFolder;
    return folder + QLatin1Char('/') + kStateName;
}

} // namespace platform
