// Replacing a file on disk, all or nothing: every writer of the program (the
// editor's documents, "passe", the settings store, sheets and pages) saves
// through SaveFile. The old file stays whole unless every byte of the new one
// was written, flushed and committed; any failure is told to the caller, who
// reports it in its own words.
#pragma once

#include "platform/file_identity.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

class HeldFolder;

// How a save ended. NotOpened: the temporary file beside the target could not
// be made (no such folder, no permission), or the name is no ordinary file
// (`notOrdinaryFile`: a pipe or a device there at the start, or put there
// before the written file took the name); LinkNotFollowed: the path, or a
// folder on it, is another user's symbolic link, which no writer follows
// (platform/file_rights.h: FileWrittenFor), or such a link was put at the
// name after the look and refused the save there (NamedRefusalIn: by the
// access check, or by the system at the rename); NotWritten: a write, the flush or
// the final replacement failed (a full disk, an input/output error).
enum class SaveOutcome { Saved, NotOpened, LinkNotFollowed, NotWritten };

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    QString reason; // the system's own words for a failure, for logs
    // The disk (or the user's share of it) had no room left: the writers say
    // "Disque plein" rather than their other words for a failure.
    bool diskFull = false;
    // The link not followed (LinkNotFollowed), which the writers name.
    QString refusedLink;
    // What stands at the name and is no ordinary file (a pipe, a device:
    // platform/file_rights.h, IsNoOrdinaryFile), which the writers name
    // (NotOpened): it stays as it was.
    QString notOrdinaryFile;
    // The system's error number for a failure (ENOENT: a folder on the way is
    // missing; EISDIR: a folder in the file's place…), 0 when none was told:
    // the writers tell the cause from the save itself, never from a second
    // look at the path, which another user may have changed meanwhile.
    int error = 0;
    // The file the save wrote, as it stood once it took the name, told by
    // its own handle (never by a look at the name after, where another copy
    // may already have saved); not known when the device did not tell.
    FileIdentity written;
    bool saved() const { return outcome == SaveOutcome::Saved; }
};

// The file being written. The real one writes unbuffered into a hidden file
// beside the target (platform/partial_files.h: its name tells the process
// and machine writing it, and the writer holds its lock), syncs it to the
// disk at the flush, and gives it the target's name at the commit; a save
// killed part-way leaves only that hidden file, which the next save or print
// into the folder removes. Tests put in its place a device that fails after
// a number of bytes.
class SaveDevice {
public:
    virtual ~SaveDevice() = default;
    virtual bool open() = 0;
    // Bytes accepted, or -1.
    virtual qint64 write(const char* data, qint64 size) = 0;
    virtual bool flush() = 0;
    // Replaces the target with what was written.
    virtual bool commit() = 0;
    // Drops what was written; the target stays as it was.
    virtual void cancelWriting() = 0;
    virtual QString errorString() const = 0;
    // The last failure came from a disk with no room left.
    virtual bool diskFull() const { return false; }
    // open() or commit() refused the save: this link, another user's, is not
    // followed nor replaced.
    virtual QString refusedLink() const { return {}; }
    // open() or commit() refused the save: what stands at this path is no
    // ordinary file.
    virtual QString notOrdinaryFile() const { return {}; }
    // The system's error number of the last failure, 0 when unknown.
    virtual int systemError() const { return 0; }
    // After a commit: the file written, as it then took the name.
    virtual FileIdentity written() const { return {}; }
};

// Whether a system error number says the disk, or the user's share of it, is full.
bool IsDiskFullError(int error);

// The program's error number (core/vb.h) for what the system answered to a
// step of a save, as every writer tells it: 76 "Chemin d'accès introuvable"
// (ENOENT, ENOTDIR: a folder on the way is missing, or the folder is one of
// the system's where no name can be made, as a process's own folder under
// /proc), 70 "Permission refusée" (EACCES, EPERM, EROFS), 61 "Disque plein"
// (ENOSPC, EDQUOT), 57 "Erreur d'entrée/sortie de périphérique" (EIO), and
// 75 "Erreur d'accès au chemin/fichier" for any other.
int ErrorNumberOfSystemError(int error);
// The same for a save that failed, told from the save itself: the system's
// error number when it gave one; else 70 for a save refused by the program's
// own rule before the system was asked (a file its owner may not write,
// another user's link), 75 for what is no ordinary file, and 57 for a write
// that failed.
int SaveErrorNumber(const SaveResult& result);

// The real device for a path.
std::unique_ptr<SaveDevice> FileSaveDevice(const QString& path);

using SaveDeviceFactory = std::function<std::unique_ptr<SaveDevice>(const QString& path)>;
// Replaces how devices are made (an empty factory restores the real one);
// returns the previous factory.
SaveDeviceFactory setSaveDeviceFactory(SaveDeviceFactory factory);

// Writes the bytes in place of the file at `path` (the file a symbolic link
// leads to, the link staying, when the link may be followed; another user's
// link is refused and stays as it is, and so does what it leads to), keeping
// the old file's permissions. Each write
// and the flush are checked; on any failure the writing is cancelled before
// the commit (a device that buffers may still answer true at its commit after
// its flush failed, which would leave an empty or cut file).
// The path is gone through once, by handles (platform/path_walk.h), and the
// hidden file is made, written and renamed in the folder reached: a folder
// swapped for a link while the save runs changes nothing.
SaveResult SaveFile(const QString& path, const QByteArray& bytes);
// The same for a name in a folder the caller holds (a save of several files
// of one folder, all written where that folder was judged).
SaveResult SaveFileIn(const HeldFolder& folder, const QString& name, const QByteArray& bytes);

} // namespace platform
