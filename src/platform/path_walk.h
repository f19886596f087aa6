// A path gone through once, by handles: each name is opened in the folder
// held before it, without following a link (openat, O_NOFOLLOW), and a
// symbolic link met on the way is followed only by the rule of every writer
// (platform/file_rights.h). What is then made, written, renamed, locked,
// removed or read is made relative to the folder held at the end, so that
// the folder judged is the folder written: in a folder every user may write,
// another user may swap a sub-folder for a link (and back) while a save
// runs, and a save that went through the path twice (once to look, once to
// write) would land wherever the link leads.
#pragma once

#include "platform/file_identity.h"

#include <QString>

#include <sys/types.h>

namespace platform {

// A folder held open (O_PATH, so a folder this user may only go through is
// held too), with its path free of links to name it in messages and to tell
// two folders apart. Copies hold the same folder (the descriptor is duplicated).
class HeldFolder {
public:
    HeldFolder() = default;
    HeldFolder(int fd, QString path);
    HeldFolder(const HeldFolder& other);
    HeldFolder& operator=(const HeldFolder& other);
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    ~HeldFolder();

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // Its path free of links, as the walk went ("/" for the top folder).
    const QString& path() const { return m_path; }
    // The path of a name in it, for messages.
    QString filePath(const QString& name) const;
    // Whether two held folders are one folder on the disk.
    bool sameAs(const HeldFolder& other) const;
    // A descriptor of the folder open for reading its names or syncing it
    // (the caller closes it); -1 when the system refuses.
    int openForReading() const;

private:
    int m_fd = -1;
    QString m_path;
};

// Where a walk to a file ended. The folder that holds the file is held, and
// `name` is the file's name in it: the last name of the path, or, when that
// was a link the rule follows, the name it leads to (in the folder it leads
// to). The file itself may be missing (a save makes it there).
struct FileWalk {
    HeldFolder folder;
    QString name;
    // Another user's link met on the way (the file's own, or a folder's):
    // the walk stopped there, and nothing else is set.
    QString refusedLink;
    // Another user's folder where a kept folder was judged on the way
    // (platform/kept_folders.h, WalkToFileThroughKept): not gone into, and
    // nothing else is set. A plain walk never sets it.
    QString othersFolder;
    // The system's error where the way was cut (ENOENT: a folder on the way
    // is missing; ENOTDIR, ELOOP, EACCES…); 0 when the folder was reached.
    int error = 0;
    // With ENOTDIR: what stands on the way where a folder is needed and is
    // none (a file, a pipe, a socket, a device), by its path free of links,
    // which the readers and writers name ("… n'est pas un dossier").
    QString notFolder;
    // As for FolderWalk: the folder kept as another user's missing on the
    // way, and the words of a cause no other field names.
    bool keptMissing = false;
    QString cause;
    bool reached() const { return error == 0 && !refused() && folder.isOpen(); }
    bool refused() const { return !refusedLink.isEmpty() || !othersFolder.isEmpty(); }
    // The file's path free of links.
    QString path() const { return folder.filePath(name); }
    // The words of a refusal, as FolderWalk::refusalText.
    QString refusalText() const;
    // The words of why the walk stopped, as FolderWalk::causeText.
    QString causeText() const;
};
FileWalk WalkToFile(const QString& path);
// The same from a folder already held: `name` (a name, or a path relative to
// that folder) is gone through from there.
FileWalk WalkToFileIn(const HeldFolder& folder, const QString& name);

// Where a walk to a folder ended: the folder itself held, or why not.
// With `make`, every folder missing on the way is made (mode 0777 less the
// umask), each in the folder held before it, and then opened as any other:
// a link put in its place meanwhile is judged by the rule, never followed
// blindly, and a folder found made there by another user (MayTakeFolderMade)
// is not gone into: it is named in `othersFolder`, and nothing else is set.
// `made` tells whether the last folder was made by this walk.
struct FolderWalk {
    HeldFolder folder;
    QString refusedLink;
    QString othersFolder;
    int error = 0;
    QString notFolder; // as for FileWalk: the folder itself too
    bool made = false;
    // With `error`: the last folder was missing, and making it failed (the
    // system's cause in `error`).
    bool notMade = false;
    // With ENOENT: the folder is one kept as another user's (platform/
    // kept_folders.h), and it, or a folder on its road, is missing: only
    // he makes it again, and this walk made nothing.
    bool keptMissing = false;
    // The words of a cause no other field names, which the messages give
    // where they name why: the kept folder missing and who alone makes it
    // (KeptFolderMissingText), a loop of links (LinkLoopText), a folder
    // removed each time it was made (FolderRemovedWhileMadeText).
    QString cause;
    bool reached() const { return error == 0 && !refused() && folder.isOpen(); }
    bool refused() const { return !refusedLink.isEmpty() || !othersFolder.isEmpty(); }
    // The words of a refusal, which the writers put where they name its
    // cause: the link's (LinkOfAnotherUserText) or the folder's
    // (FolderOfAnotherUserText).
    QString refusalText() const;
    // The words of why the walk stopped short of its folder: a refusal's,
    // what is no folder on the way (NotFolderText), or `cause`; empty for an
    // error the system tells alone (a permission refused), which each
    // caller words as it always did.
    QString causeText() const;
};
enum class MissingFolders { Stop, Make };
FolderWalk WalkToFolder(const QString& path, MissingFolders missing = MissingFolders::Stop);
// The walk to a folder kept as `keeper`'s (platform/kept_folders.h: the work
// folder or the sheets folder the teacher chose, kept as his), for another
// user (a pupil): as WalkToFolder, and the keeper's own links on the whole
// road (above the path's last name, at it and after it: the teacher may
// keep his class folder in his own place and link it where the class
// works) are followed too, as the user's own would be. Once one of his
// links was followed, the road must end at a folder of the keeper's, judged
// by the owner of the folder opened, through its own handle (the folder then
// written). Each failure is told by what stopped the road: a colleague's
// folder it ends at in `othersFolder`, a colleague's link on it in
// `refusedLink`, what is no folder in `notFolder`, a folder missing
// (ENOENT), a loop of links (ELOOP, named in `cause`); the keeper's link
// leading to this user's own folder or root's is refused as his link, in
// `refusedLink`. Nothing is made on his road.
FolderWalk WalkToFolderKeptBy(uid_t keeper, const QString& path, MissingFolders missing = MissingFolders::Stop);
// The walk to `name` in the folder a walk judged and holds: gone through from
// that folder; where the walk held none, that walk's own cause (missing, no
// folder, another user's link or folder), never its path walked again: what
// stands at the path since the look (a colleague's folder) was never judged.
FileWalk WalkToFileIn(const FolderWalk& folder, const QString& name);
// The same from a folder already held: `name` (a name, or a path relative to
// that folder) is gone through from there, nothing made.
FolderWalk WalkToFolderIn(const HeldFolder& folder, const QString& name);

// A file of the program's own opened for reading by the same rule: a link
// that is another user's is not read through, and the file opened is the one
// the walk reached (O_NOFOLLOW). Nor is what is no ordinary file (a pipe, a
// device, a socket: platform/file_rights.h) opened, whoever may read it: a
// device may act on its opening, a socket cannot be opened at all, and a
// pipe of another user's may refuse this one; each would otherwise be told
// as the system's refusal ("Permission refusée") or as no file, where the
// readers name it for what it is. `fd` is -1 when it was not opened: then
// `refusedLink` names another user's link, or `notOrdinaryFile` what is no
// ordinary file at the name (also one put there as it was opened; `error`
// is then ENXIO), or `error` is the system's error (ENOENT for a missing file).
struct FileOpened {
    int fd = -1;
    QString path; // the file's path free of links
    QString refusedLink;
    QString notOrdinaryFile;
    int error = 0;
};
FileOpened OpenToRead(const QString& path);

// The same for a name in a held folder; a link there is judged and, when the
// rule follows it, followed.
FileOpened OpenToReadIn(const HeldFolder& folder, const QString& name);

// Whether a link owned by `linkOwner` may be followed by this user: it is
// his or root's, whoever owns the folder that holds it. The owner of a
// folder is not trusted with links in it: a colleague who made his own
// folder in a class folder every user may write would otherwise have every
// save the teacher makes there written wherever his links lead. (A folder
// kept as another user's is reached through his own link too, by its own
// walk: WalkToFolderKeptBy.)
bool MayFollowLink(uid_t linkOwner);

// Whether a folder the program was to make for itself, and found made in
// its place by `folderOwner`, may be taken for the one it made: it is this
// user's or root's. A folder that was there before the program looked (one
// the teacher chose in the options) is taken whoever owns it.
bool MayTakeFolderMade(uid_t folderOwner);

// The path the user gave, with "." and a doubled separator dropped and each
// ".." taken as the system takes it, for the editor to name its file: a
// ".." after a folder drops the folder's name; after a link (one the user
// went through) it goes up from where the link leads, so that the path then
// names the folder the link leads to, free of links, and not the folder
// that a textual cleaning would name beside the link. The names the user
// gave are kept everywhere else (a link of his own on the way stays named).
QString PathAsGone(const QString& path);

// What is at a path a writer is about to write, asked by the walk the write
// itself takes: whether a file is there is never asked through another
// user's link. Such a link on the way (the file's own, or a folder's) is
// named in `refusedLink`, and nothing else is known: the folder it leads to
// may or may not hold a file of that name, and neither tells what the save
// would do (it is refused). A link the rule follows is followed, as the save
// follows it. A folder missing on the way, or a name not there, is Missing.
struct FileFound {
    enum Kind { Missing, File, Folder, Other };
    Kind kind = Missing;
    QString refusedLink;
    qint64 size = 0; // a file's size in bytes
    // A file's identity as it stands at the name now (platform/file_identity.h).
    FileIdentity identity;
    // Looked at through a folder kept (platform/kept_folders.h,
    // FindFileThroughKept) that was refused, or is not there for a cause
    // that has words (another user's link or folder at its name, the folder
    // kept as another user's missing, a loop of links): nothing is known of
    // the file, and the writer's own walk tells why.
    bool keptFolderRefused = false;
    bool refused() const { return !refusedLink.isEmpty(); }
    bool isFile() const { return kind == File; }
};
FileFound FindFile(const QString& path);
// The same for a name in a folder already held.
FileFound FindFileIn(const HeldFolder& folder, const QString& name);

} // namespace platform
