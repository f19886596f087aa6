#include "platform/shared_files.h"
#include "platform/file_rights.h"
#include "platform/partial_files.h"
#include "platform/path_walk.h"
#include "platform/save_file.h"
#include "platform/walk_steps.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QIODevice>
#include <QSysInfo>
#include <QThread>

#include <algorithm>

#include <optional>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// How often a waiting copy looks at the lock again: a save takes a few
// milliseconds, and the next one starts soon after it ends.
constexpr int kLockPollMs = 20;

// How long ago the lock file open as `fd` was made, by the clock of the
// disk that holds it: a file made beside it now gives that disk's time.
// Machines sharing a folder may disagree by minutes; the disk's clock stamps
// both files alike. Nothing when the folder takes no file (a folder the user
// may only read).
std::optional<qint64> lockAgeMs(const HeldFolder& folder, const QString& name, int fd)
{
    struct stat lock {};
    if (::fstat(fd, &lock) != 0)
        return std::nullopt;
    // A hidden file of the kind every save writes: a copy killed while it
    // is there leaves it to the next save or print into the folder.
    const PartialFile probe = MakePartialFile(folder, name, 0600);
    if (!probe.made())
        return std::nullopt;
    struct stat st {};
    const bool stamped = ::write(probe.fd, "0", 1) == 1 && ::fstat(probe.fd, &st) == 0;
    AtWalkStep(WalkStep::Remove);
    ::unlinkat(folder.fd(), QFile::encodeName(probe.name).constData(), 0);
    ::close(probe.fd);
    if (!stamped)
        return std::nullopt;
    const qint64 now = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    const qint64 made = qint64(lock.st_mtim.tv_sec) * 1000 + lock.st_mtim.tv_nsec / 1000000;
    return now - made;
}

// What a lock file's text says of its holder: "pid", "application" and
// "machine", one a line. Nothing of use when the file is empty or was cut
// short as it was written.
struct Holder {
    qint64 pid = 0;
    QString host;
    bool named() const { return !host.isEmpty(); }
};

Holder holderOf(int fd)
{
    char buffer[1024];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    if (got <= 0)
        return {};
    const QList<QByteArray> lines = QByteArray(buffer, got).split('\n');
    Holder holder;
    if (lines.size() < 4) // three lines, each ended: a text written whole
        return holder;
    bool ok = false;
    holder.pid = lines.at(0).toLongLong(&ok);
    if (ok)
        holder.host = QString::fromUtf8(lines.at(2));
    return holder;
}

QByteArray holderText()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
         + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

// Whether the name in the folder (itself, not what a link there leads to)
// still names the open file.
bool sameFile(int fd, const HeldFolder& folder, const QByteArray& name)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::fstatat(folder.fd(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

SharedFileLock::SharedFileLock(const QString& lockPath)
    : m_path(lockPath)
{
}

SharedFileLock::SharedFileLock(const HeldFolder& folder, const QString& name)
    : m_path(folder.filePath(name))
    , m_from(folder)
    , m_name(name)
{
}

SharedFileLock::~SharedFileLock()
{
    unlock();
}

bool SharedFileLock::lock(int waitMs)
{
    if (m_fd >= 0)
        return true;
    m_heldByAnother = false;
    m_diskFull = false;
    m_refusedLink.clear();
    m_notOrdinary.clear();
    const QDeadlineTimer deadline(qMax(0, waitMs));
    // The age of a lock from another machine is looked at once a second: it
    // takes a file made in the folder, which may be on another machine.
    QDeadlineTimer nextAgeCheck(0);
    for (;;) {
        const bool ageDue = nextAgeCheck.hasExpired();
        bool mayLookAtAge = ageDue;
        switch (tryOnce(mayLookAtAge)) {
        case Attempt::Taken:
            return true;
        case Attempt::Failed:
            return false;
        case Attempt::Held:
            break;
        }
        if (ageDue && !mayLookAtAge)
            nextAgeCheck.setRemainingTime(1000);
        if (deadline.hasExpired()) {
            m_heldByAnother = true;
            return false;
        }
        QThread::msleep(std::min<qint64>(kLockPollMs, deadline.remainingTime()));
    }
}

SharedFileLock::Attempt SharedFileLock::tryOnce(bool& lookAtAge)
{
    // A link planted in the lock file's place would have the lock file made,
    // emptied and written wherever it leads: only a link the rule of every
    // writer follows is. The path is gone through once, by handles, and the
    // lock file is made, opened and removed in the folder reached, without
    // following any link put in its place meanwhile.
    const FileWalk walk = m_from.isOpen() ? WalkToFileIn(m_from, m_name) : WalkToFile(m_path);
    if (walk.refused()) {
        m_refusedLink = walk.refusedLink;
        return Attempt::Failed;
    }
    if (!walk.reached()) {
        m_diskFull = IsDiskFullError(walk.error);
        return Attempt::Failed;
    }
    const QByteArray name = QFile::encodeName(walk.name);
    // The file another copy removes as it gives the lock back may be the one
    // opened here: the lock taken on it then guards nothing, and the file
    // named now is opened again. A few rounds settle it.
    for (int round = 0; round < 100; ++round) {
        // What is no ordinary file is not even opened (a device may act on
        // its opening); one put there after this look is not locked either.
        if (const QString other = NoOrdinaryFileIn(walk.folder, walk.name); !other.isEmpty()) {
            m_notOrdinary = other;
            return Attempt::Failed;
        }
        AtWalkStep(WalkStep::LockFile);
        int fd = ::openat(walk.folder.fd(), name.constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0 && errno == EACCES) // another user's lock file, in a shared folder
            fd = ::openat(walk.folder.fd(), name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            // A socket put there since the look cannot be opened at all, nor
            // another user's link (O_NOFOLLOW): either is named, not taken
            // for a lock file that may not be made.
            if (const NamedRefusal found = NamedRefusalIn(walk.folder, walk.name); found.found()) {
                m_refusedLink = found.refusedLink;
                m_notOrdinary = found.notOrdinaryFile;
                return Attempt::Failed;
            }
            m_diskFull = IsDiskFullError(error);
            return Attempt::Failed;
        }
        if (struct stat opened {}; ::fstat(fd, &opened) == 0 && IsNoOrdinaryFile(opened.st_mode)) {
            ::close(fd);
            m_notOrdinary = walk.path();
            return Attempt::Failed;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // The system's lock is the lock: free, no copy on this machine holds
        // it, whatever the file holds.
        bool systemLock = true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK || errno == EINTR) {
                ::close(fd);
                return Attempt::Held;
            }
            systemLock = false; // a file system without it: the file's text alone tells
        }
        if (!sameFile(fd, walk.folder, name)) {
            ::close(fd);
            continue;
        }
        const Holder holder = holderOf(fd);
        const bool otherMachine = holder.named() && holder.host != QSysInfo::machineHostName();
        const bool goneFromHere = holder.named() && !otherMachine && holder.pid > 0
                               && ::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH;
        // The system's lock may not reach the other machines sharing a
        // folder: a lock another machine made lately is taken as held.
        if (otherMachine || (!systemLock && holder.named() && !goneFromHere)) {
            if (!lookAtAge) {
                ::close(fd);
                return Attempt::Held;
            }
            lookAtAge = false;
            const std::optional<qint64> age = lockAgeMs(walk.folder, walk.name, fd);
            if (!age || qAbs(*age) <= kSharedLockStaleMs) {
                ::close(fd);
                return Attempt::Held;
            }
        }
        // The text names this copy for the others; a disk too full to take
        // it leaves the lock held all the same.
        const QByteArray text = holderText();
        if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), size_t(text.size()), 0) < 0) {
            // nothing more to do: the system's lock holds
        }
        m_fd = fd;
        m_folder = walk.folder;
        m_file = name;
        return Attempt::Taken;
    }
    return Attempt::Held;
}

void SharedFileLock::unlock()
{
    if (m_fd < 0)
        return;
    // The file goes while the lock is still held: a copy that opened it
    // meanwhile finds it gone once it has the lock, and opens the new one.
    if (sameFile(m_fd, m_folder, m_file)) {
        AtWalkStep(WalkStep::Remove);
        ::unlinkat(m_folder.fd(), m_file.constData(), 0);
    }
    ::close(m_fd);
    m_fd = -1;
    m_folder = HeldFolder();
}

bool SharedFileLock::isLocked() const
{
    return m_fd >= 0;
}

bool SharedFileLock::heldByAnotherCopy() const
{
    return m_heldByAnother;
}

bool SharedFileLock::diskFull() const
{
    return m_diskFull;
}

QString SharedFileLock::notOrdinaryFile() const
{
    return m_notOrdinary;
}

QString SharedFileLock::refusedLink() const
{
    return m_refusedLink;
}

BoundedRead ReadAtMost(QIODevice& file, qint64 limit, QByteArray& bytes)
{
    constexpr qint64 kFirstChunk = 64 * 1024;
    const qint64 expected = file.isSequential() ? 0 : qMax<qint64>(0, file.size() - file.pos());
    if (expected > limit) {
        bytes.clear();
        return BoundedRead::TooLarge;
    }
    // One byte past what is expected shows the end at the first read; a file
    // that grew meanwhile (or a pipe, which tells no size) grows the buffer.
    // reserve() takes just what is asked; resize() alone would round it up.
    const auto grow = [&bytes](qint64 size) {
        bytes.reserve(size);
        bytes.resize(size);
    };
    bytes.clear();
    grow(qMin(limit + 1, expected > 0 ? expected + 1 : kFirstChunk));
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit) {
                bytes.clear();
                return BoundedRead::TooLarge;
            }
            grow(qMin(limit + 1, filled * 2));
        }
        const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            bytes.clear();
            return BoundedRead::Failed;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return BoundedRead::Read;
}

} // namespace platform
