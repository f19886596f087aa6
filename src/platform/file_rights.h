// Who may read and replace a file, told by its permission bits as its owner
// has them, whoever runs the program: a file its owner may not read is not
// read, a file its owner may not write is not replaced, even by the system
// administrator (who could otherwise read and write anything). Every reader
// and writer of the program asks here before the system's own check.
#pragma once

#include <QString>

namespace platform {

// Whether the file may be read: it carries its owner's read permission.
// True for a path that is not there (its reader tells it missing).
bool MayRead(const QString& path);

// Whether the file may be replaced: it carries its owner's write permission,
// or it is not there yet and its folder carries its owner's write permission
// (a new file, or the temporary one a save writes first, is made there).
bool MayReplace(const QString& path);

} // namespace platform
