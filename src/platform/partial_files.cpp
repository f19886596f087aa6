#include "platform/partial_files.h"
#include "platform/path_walk.h"
#include "platform/walk_steps.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kSuffix = QStringLiteral(".partiel");
// The longest name a folder takes, in bytes.
constexpr int kLongestName = 255;
// How long a writer waits for a lock another copy's removal holds for a moment.
constexpr int kLockWaitMs = 1000;

// A file of this machine whose process number runs but whose lock is free is
// not being written (its number went to another program) once unchanged this long.
constexpr qint64 kQuietHereSeconds = 60;
// A file another machine may be writing is left this long after its last
// change: nothing tells here whether that machine's copy still runs, and
// the machines' clocks may disagree by minutes. No save or print takes a day.
constexpr qint64 kQuietElsewhereSeconds = 24 * 60 * 60;

// The names the program writes, and only those: ".<name>.<pid>@<mark>.<six
// digits>.partiel", or ".<name>.<pid>.<six digits>.partiel" where the
// machine's mark cannot be read. A hidden name of any other form is some
// other program's, or the user's own (".examen.2024.partiel"), and stays.
const QRegularExpression& MarkedName()
{
    static const QRegularExpression name(
        QStringLiteral("^\\..+\\.([1-9]\\d{0,9})@([0-9a-f]{8})\\.\\d{6}\\.partiel$"),
        QRegularExpression::DotMatchesEverythingOption);
    return name;
}
const QRegularExpression& UnmarkedName()
{
    static const QRegularExpression name(QStringLiteral("^\\..+\\.[1-9]\\d{0,9}\\.\\d{6}\\.partiel$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return name;
}
// The hidden file of a print to a PDF file by an earlier version:
// ".<name>.pdf.<pid>.<number>.partiel", its number (below a million) written
// as it came, without the zeros before it that the names above take. A
// number of six digits is of the form above as well.
const QRegularExpression& EarlierPrintName()
{
    static const QRegularExpression name(
        QStringLiteral("^\\..+\\.[pP][dD][fF]\\.[1-9]\\d{0,9}\\.(?:0|[1-9]\\d{0,5})\\.partiel$"),
        QRegularExpression::DotMatchesEverythingOption);
    return name;
}

// Whether a process of that number runs on this machine.
bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Whether the name in the folder still names the open file (a removal may
// have taken it meanwhile).
bool SameFile(int fd, const HeldFolder& folder, const QByteArray& name)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folder.fd(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The target's name as the hidden file carries it: whole when it fits,
// otherwise cut (between two characters) so that the name stays one the
// folder takes.
QString NamePart(const QString& name, qsizetype room)
{
    QString part = name;
    while (!part.isEmpty() && QFile::encodeName(part).size() > room) {
        part.chop(1);
        if (!part.isEmpty() && part.back().isHighSurrogate())
            part.chop(1);
    }
    return part;
}

} // namespace

QString ThisMachineMark()
{
    // The kernel's number for this start-up: another machine's (even one
    // made from the same disk image, under the same name) differs, and so
    // does this machine's after a restart, when no process of before runs.
    static const QString mark = [] {
        QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        if (!boot.open(QIODevice::ReadOnly))
            return QString();
        QString hex = QString::fromLatin1(boot.readAll()).trimmed().remove(QLatin1Char('-')).toLower();
        static const QRegularExpression digits(QStringLiteral("^[0-9a-f]{8,}$"));
        return digits.match(hex).hasMatch() ? hex.left(8) : QString();
    }();
    return mark;
}

PartialFile MakePartialFile(const HeldFolder& folder, const QString& target, mode_t mode)
{
    const QString process = QString::number(QCoreApplication::applicationPid());
    const QString machine = ThisMachineMark();
    PartialFile made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString digits =
            QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
        // Without a machine's mark the file is one of the older form, left for a day.
        const QString between = machine.isEmpty() ? QStringLiteral(".") : QLatin1Char('@') + machine + QLatin1Char('.');
        const QString tail = QLatin1Char('.') + process + between + digits + kSuffix;
        const QString name = QLatin1Char('.') + NamePart(target, kLongestName - 1 - tail.size()) + tail;
        const QByteArray encoded = QFile::encodeName(name);
        AtWalkStep(WalkStep::FileToMake);
        const int fd = ::openat(folder.fd(), encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            made.error = errno;
            return made;
        }
        // Another copy's removal may hold it for a moment (it finds it new, of
        // a process that runs, and leaves it): the lock comes once it is done.
        for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)
                             && waited < kLockWaitMs;
             waited += 5)
            QThread::msleep(5);
        // A file system without the system's locks leaves the file to its name and age.
        if (!SameFile(fd, folder, encoded)) {
            ::close(fd);
            continue;
        }
        made.path = folder.filePath(name);
        made.name = name;
        made.fd = fd;
        return made;
    }
    made.error = EEXIST;
    return made;
}

int RemoveLeftPartialFiles(const QString& folder)
{
    const FolderWalk walk = WalkToFolder(folder);
    if (!walk.reached())
        return 0;
    return RemoveLeftPartialFiles(walk.folder);
}

int RemoveLeftPartialFiles(const HeldFolder& folder)
{
    AtWalkStep(WalkStep::Sweep);
    const int listed = folder.openForReading();
    if (listed < 0)
        return 0;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return 0;
    }
    // Only the names are read from the folder, which may hold thousands of
    // sheets: a file is looked at only when its name is one of these.
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') && name.endsWith(".partiel"))
            names << QFile::decodeName(name);
    }
    ::closedir(dir);
    const QString mine = ThisMachineMark();
    int removed = 0;
    for (const QString& name : names) {
        const QRegularExpressionMatch marked = MarkedName().match(name);
        if (!marked.hasMatch() && !UnmarkedName().match(name).hasMatch()
            && !EarlierPrintName().match(name).hasMatch())
            continue;
        const QByteArray file = QFile::encodeName(name);
        // Another user's file may not be opened here: its lock cannot be
        // looked at, and its process number may be of a sandbox of its own.
        const int fd = ::openat(folder.fd(), file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0 && errno != EACCES)
            continue;
        // A copy writing it holds its lock; the system frees it when the copy ends, however it ends.
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (locked || fd < 0 || (errno != EWOULDBLOCK && errno != EINTR)) {
            struct stat st {};
            if ((fd >= 0 ? ::fstat(fd, &st) : ::fstatat(folder.fd(), file.constData(), &st, AT_SYMLINK_NOFOLLOW)) == 0
                && S_ISREG(st.st_mode)) {
                const qint64 quiet = qint64(::time(nullptr)) - qint64(st.st_mtime);
                const bool here = marked.hasMatch() && !mine.isEmpty() && marked.captured(2) == mine;
                bool left;
                if (here && fd >= 0 && !ProcessRuns(marked.captured(1).toLongLong()))
                    left = true;
                else if (here && locked)
                    left = quiet > kQuietHereSeconds;
                else
                    // Another machine's, one without a machine's mark (an earlier
                    // version's print among them), or one whose lock cannot be looked at.
                    left = quiet > kQuietElsewhereSeconds;
                // The name removed is the file looked at: one put in its place meanwhile stays.
                if (left && (fd < 0 || SameFile(fd, folder, file)) && ::unlinkat(folder.fd(), file.constData(), 0) == 0)
                    ++removed;
            }
        }
        if (fd >= 0)
            ::close(fd);
    }
    return removed;
}

} // namespace platform
