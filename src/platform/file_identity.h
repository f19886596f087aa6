// What tells one state of a file on the disk from another: the file itself
// (its device and inode: a save made by writing a new file and renaming it
// over the name, as every copy of the program saves, makes a new one), its
// size and the time of its last change to the nanosecond (a file rewritten
// in place). The editor keeps it for its document's file as it opened or last
// saved it, and asks before replacing a file that is no longer that one.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

struct FileIdentity {
    bool known = false; // false: nothing was looked at (no file, or a save that did not tell)
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file the system described in `st` (fstat of a handle).
inline FileIdentity IdentityOf(const struct stat& st)
{
    return FileIdentity{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// The identity of the file open at the handle `fd`; not known when the
// system does not describe it.
inline FileIdentity IdentityOfHandle(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? IdentityOf(st) : FileIdentity();
}

} // namespace platform
