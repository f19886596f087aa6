#include "platform/shared_files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>

#include <optional>

namespace platform {

namespace {

// How often a waiting copy looks at the lock again: a save takes a few
// milliseconds, and the next one starts soon after it ends.
constexpr int kLockPollMs = 20;

// How long ago the lock file was made, by the clock of the disk that holds
// it: a file made beside it now gives that disk's time. Machines sharing a
// folder may disagree by minutes; the disk's clock stamps both files alike.
// Nothing when the folder takes no file (a folder the user may only read).
std::optional<qint64> lockAgeMs(const QString& lockPath)
{
    const QFileInfo lock(lockPath);
    if (!lock.exists())
        return std::nullopt;
    QTemporaryFile probe(lock.absolutePath() + QStringLiteral("/.clock-XXXXXX"));
    if (!probe.open() || probe.write("0", 1) != 1 || !probe.flush())
        return std::nullopt;
    const QDateTime now = QFileInfo(probe.fileName()).lastModified();
    const QDateTime made = QFileInfo(lockPath).lastModified();
    if (!now.isValid() || !made.isValid())
        return std::nullopt;
    return made.msecsTo(now);
}

} // namespace

SharedFileLock::SharedFileLock(const QString& lockPath)
    : m_file(lockPath)
{
    // Qt alone takes over the lock of a process gone from this machine; the
    // age of a lock from another machine is judged below, by the folder's
    // own clock rather than this machine's.
    m_file.setStaleLockTime(0);
}

SharedFileLock::~SharedFileLock()
{
    unlock();
}

bool SharedFileLock::lock(int waitMs)
{
    if (m_file.isLocked())
        return true;
    m_heldByAnother = false;
    const QDeadlineTimer deadline(qMax(0, waitMs));
    bool tookOver = false;
    // The age of a lock is looked at once a second: it takes a file made
    // in the folder, which may be on another machine.
    QDeadlineTimer nextAgeCheck(0);
    for (;;) {
        // Qt's own wait starts at a tenth of a second; this one looks more often.
        if (m_file.tryLock(0))
            return true;
        if (m_file.error() != QLockFile::LockFailedError)
            return false; // no lock file can be made here
        if (!tookOver && nextAgeCheck.hasExpired()) {
            nextAgeCheck.setRemainingTime(1000);
            if (takeOverLockOfGoneMachine()) {
                tookOver = true;
                continue;
            }
        }
        if (deadline.hasExpired()) {
            m_heldByAnother = true;
            return false;
        }
        QThread::msleep(std::min<qint64>(kLockPollMs, deadline.remainingTime()));
    }
}

bool SharedFileLock::takeOverLockOfGoneMachine()
{
    qint64 pid = 0;
    QString host;
    QString application;
    // A lock of this machine is Qt's to judge: its process lives, or Qt took
    // it over already. A lock that tells nothing (cut short as it was
    // written) is judged by its age like one from another machine.
    if (m_file.getLockInfo(&pid, &host, &application) && host == QSysInfo::machineHostName())
        return false;
    const std::optional<qint64> age = lockAgeMs(m_file.fileName());
    if (!age || qAbs(*age) <= kSharedLockStaleMs)
        return false;
    // Two copies that both find it stale remove it once: the one that holds
    // this second lock does.
    QLockFile removal(m_file.fileName() + QStringLiteral(".rmlock"));
    if (!removal.tryLock(0))
        return false;
    const std::optional<qint64> ageAgain = lockAgeMs(m_file.fileName());
    return ageAgain && qAbs(*ageAgain) > kSharedLockStaleMs && m_file.removeStaleLockFile();
}

void SharedFileLock::unlock()
{
    if (m_file.isLocked())
        m_file.unlock();
}

bool SharedFileLock::isLocked() const
{
    return m_file.isLocked();
}

bool SharedFileLock::heldByAnotherCopy() const
{
    return m_heldByAnother;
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
