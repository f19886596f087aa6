#include "platform/shared_files.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QRandomGenerator>
#include <QThread>

namespace platform {

SharedFileLock::SharedFileLock(const QString& lockPath)
    : m_file(lockPath)
{
    m_file.setStaleLockTime(kSharedLockStaleMs);
}

SharedFileLock::~SharedFileLock()
{
    unlock();
}

bool SharedFileLock::lock(int waitMs)
{
    if (m_file.isLocked())
        return true;
    // QLockFile's own wait sleeps 100 ms, then twice as long each time: a copy
    // making many quick changes in a row could then take the lock back every
    // time before the waiting one looks again. Looking every few milliseconds,
    // at moments of its own, the waiting copy finds the lock free between two
    // changes.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (m_file.tryLock(0)) {
            m_heldByAnother = false;
            return true;
        }
        m_heldByAnother = m_file.error() == QLockFile::LockFailedError;
        const qint64 left = waitMs - waited.elapsed();
        if (!m_heldByAnother || left <= 0)
            return false;
        QThread::msleep(ulong(qMin<qint64>(left, 2 + QRandomGenerator::global()->bounded(8))));
    }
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
