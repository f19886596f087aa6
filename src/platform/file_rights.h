// Who may read and replace a file. Its permission bits as its owner has them
// hold whoever runs the program: a file its owner may not read is not read,
// a file its owner may not write is not replaced, even by the system
// administrator (who could otherwise read and write anything). And a file is
// replaced only by a user the system lets write it: in a folder every user
// may write (a class's shared "Travaux" or "Fiches"), the rename by which a
// save replaces a file would otherwise take over a colleague's read-only
// file. Every reader and writer of the program asks here before the system's
// own check.
#pragma once

#include <QString>

#include <sys/types.h>

struct stat;

namespace platform {

// Whether the file may be read: it carries its owner's read permission.
// True for a path that is not there (its reader tells it missing).
bool MayRead(const QString& path);

// Whether the file may be replaced by a save (a hidden file written beside
// it, then renamed over it). The file replaced is the one a symbolic link
// leads to. It carries its owner's write permission and this user may write
// it (the system's own check: owner, group, others, access lists, a file
// system mounted read-only); in a folder that keeps its files to their
// owners (the sticky bit, as a shared folder often has), it is this user's
// or the folder is. Its folder carries its owner's write permission and this
// user may make files in it. A file not there yet needs only its folder's
// rights; a folder not there leaves the save to fail on its own.
bool MayReplace(const QString& path);

// Gives the file open as `fd`, made to take the place of the file `old`
// describes (a save's or a print's hidden file), that file's owner and group
// where the system lets this user give them, then its permission bits: the
// administrator saving a pupil's file leaves it the pupil's, a colleague
// saving a file his group may write leaves it to that group.
void TakeRightsOf(const struct stat& old, int fd);
// The same for a file named by its path (the file itself, never a link).
void TakeRightsOf(const struct stat& old, const QString& path);

} // namespace platform
