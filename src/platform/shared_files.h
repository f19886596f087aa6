// Files that two copies of the program may change at once (the settings
// store, "passe", the teachers' sheets, whose folder a class may share between
// machines): the lock file that guards a change, and a reader that takes what
// a file holds without allocating its limit up front.
#pragma once

#include "platform/path_walk.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace platform {

// How long a change waits for another copy to finish its own before it gives
// up and says so: far longer than any save of the program takes.
constexpr int kSharedLockWaitMs = 5000;
// A lock whose copy runs on another machine cannot be asked whether it still
// runs: made this long ago, by the clock of the disk that holds it (machines
// sharing a folder may disagree by minutes), it is taken as left by a copy
// that is gone. No change of the program holds a lock for more than a few
// seconds.
constexpr int kSharedLockStaleMs = 60000;

// A lock file beside the files it guards ("registry.ini.lock", "passe.lock",
// "Fiches/.lock"). While it is held no other copy, on this machine or on one
// sharing the folder, changes those files. The lock itself is the system's
// own lock on that file, which the system gives back when its process ends
// however it ends: a lock left by a copy that crashed or was killed, or that
// was stopped while it made the file (an empty file), is taken over at once
// on this machine. The file's text names the copy that holds it. A folder
// shared with other machines may not carry the system's lock to them: a
// file naming another machine is taken as held until it is
// kSharedLockStaleMs old. A symbolic link in the lock file's place is
// followed by the rule of every writer (platform/file_rights.h): another
// user's is not, and no lock is taken. Nor is a lock taken on what is no
// ordinary file in the lock file's place (a pipe, a device): it would be
// locked, written and removed in place of a lock file of the program's.
class SharedFileLock {
public:
    explicit SharedFileLock(const QString& lockPath);
    // The lock file `name` in a folder the caller holds: made, taken and
    // removed in that very folder, whatever its path leads to meanwhile (a
    // change of several files of one folder, all guarded where that folder
    // was judged).
    SharedFileLock(const HeldFolder& folder, const QString& name);
    ~SharedFileLock(); // releases the lock when held
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    // Takes the lock, waiting up to `waitMs` for another copy to release it.
    // False when another copy still holds it (or the lock file cannot be
    // made: a folder that may not be written, a full disk).
    bool lock(int waitMs = kSharedLockWaitMs);
    void unlock();
    bool isLocked() const;
    // Why the last lock() failed: another copy holds it, or the file could not be made.
    bool heldByAnotherCopy() const;
    // The last lock() failed because the disk had no room left for the lock file.
    bool diskFull() const;
    // The last lock() failed because the lock file is another user's link (or
    // one of its folders is, or he put it at the name as the lock file was
    // made): that link, which the writers name.
    QString refusedLink() const;
    // The last lock() failed because what stands at the lock file's name is
    // no ordinary file: its path, which the writers name.
    QString notOrdinaryFile() const;

private:
    enum class Attempt { Taken, Held, Failed };
    Attempt tryOnce(bool& lookAtAge);

    QString m_path;
    HeldFolder m_from;   // the folder given by the caller, when it holds one
    QString m_name;      // the lock file's name in it
    HeldFolder m_folder; // the folder of the file locked, held while it is
    QByteArray m_file;   // the file's name in it
    QString m_refusedLink;
    QString m_notOrdinary;
    int m_fd = -1;
    bool m_heldByAnother = false;
    bool m_diskFull = false;
};

// What reading a whole file gave.
enum class BoundedRead { Read, TooLarge, Failed };

// Reads what is left of an open file into `bytes`. The buffer grows with what
// the file holds (its size when it has one), never to `limit` up front; more
// than `limit` bytes gives TooLarge and `bytes` holds nothing of use. A read
// error gives Failed.
BoundedRead ReadAtMost(QIODevice& file, qint64 limit, QByteArray& bytes);

} // namespace platform
