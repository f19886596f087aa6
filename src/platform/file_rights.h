// Who may read and replace a file. Its permission bits as its owner has them
// hold whoever runs the program: a file its owner may not read is not read,
// a file its owner may not write is not replaced, even by the system
// administrator (who could otherwise read and write anything). And a file is
// replaced only by a user the system lets write it: in a folder every user
// may write (a class's shared "Travaux" or "Fiches"), the rename by which a
// save replaces a file would otherwise take over a colleague's read-only
// file. Every reader and writer of the program asks here before the system's
// own check. A symbolic link is followed by a writer only when it is the
// user's own or the administrator's (FileWrittenFor).
#pragma once

#include <QString>

#include <sys/types.h>

struct stat;

namespace platform {

class HeldFolder;

// What a writer writes when it is given a path. A symbolic link on the way
// (the file's own, or one of its folders') is followed only when it belongs
// to the user who saves or to the administrator (root), whoever owns the
// folder that holds it: in a folder every user may write, anyone may put a
// link in place of a file the user is about to save, or make a folder of his
// own and put his links in it, and the save would then write wherever the
// link leads (a file of the saver's own, outside that folder).
// Any other link, whether it leads to a file or nowhere, is followed by no
// writer: the save is refused, and neither the link nor what it leads to
// changes. This tells only where a path leads now: a writer goes through
// the path once by handles (platform/path_walk.h, WalkToFile) and writes
// relative to the folder it holds, never by this path again.
struct FileToWrite {
    QString file;        // the path with every link followed; empty when refused
    QString refusedLink; // the link not followed
    bool refused() const { return !refusedLink.isEmpty(); }
};
FileToWrite FileWrittenFor(const QString& path);

// The words of that refusal, which every writer puts where it names the cause
// of a failure: "/classe/devoir.txt est un lien symbolique d'un autre utilisateur".
QString LinkOfAnotherUserText(const QString& link);

// The words of the refusal of a folder the program was to make for itself
// and found made by another user (platform/path_walk.h, MayTakeFolderMade):
// "/classe/Fiches est un dossier d'un autre utilisateur".
QString FolderOfAnotherUserText(const QString& folder);

// The words of a folder kept as another user's (platform/kept_folders.h)
// that is missing, which only he makes again, naming him by his login (or
// his number when the system knows no login for it): "/classe/Travaux
// n'existe pas, et seul l'utilisateur « prof » peut le créer".
QString KeptFolderMissingText(const QString& folder, uid_t keeper);

// The words of a loop of links on a path, as the system names it, after the
// link where the walk gave up: "/classe/Fiches : Trop de niveaux de liens
// symboliques".
QString LinkLoopText(const QString& link);

// The words of a folder the program made, or found made, and found gone
// each time it opened it (another user removing it as it is made, in a
// folder every user may write): "/classe/Fiches a été supprimé pendant sa
// création".
QString FolderRemovedWhileMadeText(const QString& folder);

// Whether a file of that mode is something no save or print takes the place
// of: neither an ordinary file nor a folder nor a link (a pipe, a device, a
// socket). Replacing it would take its name from whatever reads or writes
// through it, the administrator's save as anyone's; a writer refuses it,
// leaves it as it is and says so in the words below. A folder keeps its own
// words, and a link is judged by the rule of links.
bool IsNoOrdinaryFile(mode_t mode);
// The path of what stands at the name in the folder when it is such a thing
// (the name itself, never what a link there leads to); empty otherwise.
QString NoOrdinaryFileIn(const HeldFolder& folder, const QString& name);
// The words of that refusal, which every writer puts where it names the cause
// of a failure: "/classe/devoir.txt n'est pas un fichier ordinaire".
QString NotOrdinaryFileText(const QString& path);

// What stands at the name in the folder (the name itself, never what a link
// there leads to) that a writer names for what it is rather than tell a bare
// "Permission refusée": another user's link, which no writer follows nor
// replaces (MayFollowLink), or what is no ordinary file. In a folder every
// user may write, another user may put either at a name in the instant after
// the writer looked at it: the access check (MayReplaceIn) then refuses the
// name, or the system refuses the file's making, opening or rename there (in
// a folder that keeps its files to their owners, his link or his pipe is not
// this user's to replace). Every writer refused at a name it judged a moment
// before looks again here, and names what it finds as it would have named
// it at the look (LinkOfAnotherUserText, NotOrdinaryFileText); neither
// found, the refusal is the system's.
struct NamedRefusal {
    QString refusedLink;     // another user's link at the name
    QString notOrdinaryFile; // what is no ordinary file at the name
    bool found() const { return !refusedLink.isEmpty() || !notOrdinaryFile.isEmpty(); }
};
NamedRefusal NamedRefusalIn(const HeldFolder& folder, const QString& name);

// The words for what stands where a folder is needed and is none (a file,
// a pipe, a socket, a device: platform/path_walk.h, `notFolder`), which the
// sheets' readers and writers put where they name the cause of a failure:
// "/classe/Fiches n'est pas un dossier".
QString NotFolderText(const QString& path);

// The same refusals said of the file a message names already ("Impossible
// d'enregistrer le fichier /classe/devoir.txt."), so that it is named once:
// what stands at that very path "est un lien symbolique d'un autre
// utilisateur" or "n'est pas un fichier ordinaire" as "c'est…" and "ce
// n'est…"; another path (a folder's link on the way, the pipe the user's own
// link leads to) is named as above.
QString LinkOfAnotherUserCause(const QString& link, const QString& named);
QString NotOrdinaryFileCause(const QString& path, const QString& named);

// Whether the file may be replaced by a save (a hidden file written beside
// it, then renamed over it). The file replaced is the one FileWrittenFor
// gives; a link it does not follow is not replaced. It carries its owner's write permission and this user may write
// it (the system's own check: owner, group, others, access lists, a file
// system mounted read-only); in a folder that keeps its files to their
// owners (the sticky bit, as a shared folder often has), it is this user's
// or the folder is. Its folder carries its owner's write permission and this
// user may make files in it. A file not there yet needs only its folder's
// rights; a folder not there leaves the save to fail on its own. What is no
// ordinary file (IsNoOrdinaryFile) is not replaced, whoever may write it,
// nor is a link: a writer refused here asks NamedRefusalIn, and names what
// it finds (another user's link, what is no ordinary file) rather than tell
// a permission refused (another user may have put it there since the writer
// last looked).
bool MayReplace(const QString& path);
// The same for a name in a folder held open (platform/path_walk.h): the
// checks are made on that very folder, whatever its path leads to meanwhile.
// A link in the name's place is not replaced.
bool MayReplaceIn(const HeldFolder& folder, const QString& name);

// Why the system refuses to make a new file in the folder, asked only where
// its own access check refuses the folder to this user: its error number
// (EACCES; EPERM in a folder of the system's where no file can be made, as
// a process's own folder under /proc). 0 where the system would make it (the
// administrator in a folder whose owner may not write it): the program's
// rule alone refuses it there. The system is asked by making a file with no
// name (O_TMPFILE), which goes with its handle: no name is made, so none
// that another user gave to a file of his meanwhile is ever removed. Where
// the file system makes no such file, the access check's own cause is given.
int WhyNoFileMadeIn(const HeldFolder& folder);

// For tests: the system's access check (the folder's and the file's, above)
// answers `error` to every question, as a file system whose check refuses
// more than it does; 0 asks the system again.
void RefuseFolderAccessForTest(int error);

// Gives the file open as `fd`, made to take the place of the file `old`
// describes (a save's or a print's hidden file), that file's owner and group
// where the system lets this user give them, then its permission bits: the
// administrator saving a pupil's file leaves it the pupil's, a colleague
// saving a file his group may write leaves it to that group.
void TakeRightsOf(const struct stat& old, int fd);

} // namespace platform
