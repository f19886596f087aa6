// The teacher's sheet files on disk: the sheets folder made and its dates
// listed, reading one file's items (UTF-8 when valid, a last character cut
// short dropped, else Windows-1252), reading a sheet's two files as one,
// writing them together (UTF-8, CR LF, both replaced or neither, also when
// the program is stopped part-way or another copy of the program, here or on
// a machine sharing the folder, works on the same sheets), making an empty
// sheet and deleting one. Failures come back as the program's error numbers
// for the windows' messages; the layout itself is sheet_files.h.
//
// The program opens these files by itself, in a folder a class may share:
// each operation goes through its path once, by handles (platform/
// path_walk.h), and reads, writes, locks, sweeps, renames and removes by
// name in the folder it reached. A symbolic link is followed only by the
// rule of every writer (platform/file_rights.h): another user's link, in a
// file's place or on the way, is neither read nor written through, and is
// named in the refusal; the link and what it leads to stay as they are.
#pragma once

#include "core/vb.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
struct FolderWalk;
struct FileFound;
}

namespace sheets {

// The sheets folder stays the one the teacher chose, or the one the program
// made (platform/kept_folders.h): the folder found at the sheets folder's
// name (`TestDirectory`, or the program's own "Fiches" while none is set)
// is gone into only when it is this user's, root's, or the one whose it was
// when the teacher chose it or the program made it (`TestDirectoryOwner`).
// Another user's folder there is refused by every reading and writing
// below, as "<folder> est un dossier d'un autre utilisateur", and nothing
// is read or written in it: the pupils would be marked against the answers
// he put there.
//
// The folder whose sheets the windows list: the test folder of the settings
// when it is a folder, else, where it is simply missing, the program
// folder's "Fiches" (SheetFolder). Where it is not there for another cause,
// the test folder all the same, so that the listing names that cause rather
// than show another folder's sheets: the folder kept as another user's
// missing (which only his run makes again), another user's link there, a
// loop of links.
QString SheetFolderInUse(const QString& testDirectory, const QString& programFolder);

// The sheets folder gone into by that rule, without being made: the folder
// held, or why not (another user's folder in `othersFolder`, another user's
// link in `refusedLink`, what is no folder in `notFolder`, or the error).
platform::FolderWalk WalkToSheetsFolder(const QString& folder);

// What stands at a file of a sheet (`path`), asked through the same one look
// at its folder (platform/path_walk.h, FindFile): another user's folder at
// the folder's name is named in `othersFolder`, and nothing is found; a
// folder the look did not reach holds no file.
platform::FileFound FindSheetFile(const QString& path, QString* othersFolder);

// How reading a sheet file ended. TooLong: the file is larger than a sheet
// ever is, holds more exercises than a sheet can count or an exercise longer
// than a window lays out at once; it is refused whole.
enum class ReadOutcome { Read, Missing, Failed, TooLong };

// The text of a sheet file, as the editor shows it too. A file that is
// another user's link (or lies through one) is not read: Failed, error 70,
// and the link in `refusedLink`. Nor is a pipe, a device or a socket in the
// file's place: Failed, error 75, and its path in `refusedLink`. A file, a
// pipe or a socket where its folder should be (the sheets folder's name
// taken): Failed, error 76, and that path in `refusedLink` (the three are
// told apart by the error, as SheetError does). In another user's folder
// put at the sheets folder's name: Failed, error 70, and the folder in
// `othersFolder`.
struct SheetFileText {
    ReadOutcome outcome = ReadOutcome::Read;
    QString text;
    int error = 0; // the error number of a failure
    QString refusedLink;
    QString othersFolder;
    qint64 size = 0; // the bytes read
};
SheetFileText ReadSheetText(const QString& path);

// The items of a sheet file.
struct SheetFileRead {
    ReadOutcome outcome = ReadOutcome::Read;
    QStringList items;
    int error = 0; // the error number of a failure
    QString refusedLink; // another user's link, or (error 75) what is no ordinary file, not read, or
                         // (error 76) what is no folder on its way
    QString othersFolder; // another user's folder at the sheets folder's name (error 70)
};

// What the windows say of a sheet refused as too long.
QString SheetTooLongText();

// The dates of the sheets found in a folder, made (one level) when missing:
// one entry per date, oldest first, from the exercise files' names; other
// names, solution files, folders and hidden files are passed over. What
// saves stopped part-way left there is settled first (RecoverSheetSaves).
// A name that is another user's link is listed for its name alone (what it
// leads to is not looked at): opening it is refused with words that name
// it. A folder that is another user's link, or lies through one, is not
// listed, and nothing is made where it leads: `refusedLink` names it. Nor
// is a folder made when missing and found made by another user meanwhile
// (platform/path_walk.h, MayTakeFolderMade), nor another user's folder put
// at the sheets folder's name (above): `othersFolder` names it. A
// file, a pipe, a socket or a device at the folder's name (or at a folder's
// above it) is not listed either, nor taken for a folder to make:
// `notFolder` names it.
struct SheetListing {
    bool ok = true; // false: the folder could not be made or read
    QList<QDate> dates;
    QString refusedLink;
    QString othersFolder;
    QString notFolder;
    // The words of a cause none of the above names (platform/path_walk.h,
    // FolderWalk::cause): the folder kept as another user's missing, which
    // only his run makes again; a loop of links; a folder removed each time
    // it was made.
    QString cause;
};
SheetListing ListSheets(const QString& folder);

// What the windows say when the listing failed: "Impossible de charger la
// liste des fiches d'exercices.", and for another user's link or folder, a
// second line naming it; the same for a listing, whose second line may also
// name what is no folder ("/classe/Fiches n'est pas un dossier"). That line
// ends without a stop, as the refusal does in every other message and in an
// error's description.
QString SheetListingFailureText(const QString& refusedLink, const QString& othersFolder = QString());
QString SheetListingFailureText(const SheetListing& listing);

// The path of a file named `name` in `folder`: an entry whose name is the same
// in another case when there is one (the exact name first), else the name as
// given. The folder's names are read where its path leads by the rule of
// every reader; it is never made the current directory.
QString SheetFilePath(const QString& folder, const QString& name);

// A sheet's two files read as one: both from the same save, never the
// exercises of one save beside the answers of another. A sheet whose save
// was stopped part-way reads as that save's end made it (the new sheet when
// both its files were whole, else the old one). Files that cannot be told
// in step (a save stopped with one new file installed and the other not
// whole) read as Failed with error 75 and stay on disk as they are.
//
// The reading takes the sheets folder's lock for a moment (waiting up to a
// second for a save of another copy to end) and, when this sheet's save was
// stopped, finishes or undoes the folder's stopped saves under it first.
// Without the lock (a folder the user may only read, a lock held longer) it
// reads without touching the folder, and reads again if a save of another
// copy changed the files meanwhile.
struct SheetRead {
    SheetFileRead exercises;
    SheetFileRead solutions;
};
SheetRead ReadSheet(const QString& exercisePath, const QString& solutionPath);

// What WriteSheet and RemoveSheetFile return when another copy of the
// program keeps the sheets folder's lock past kSharedLockWaitMs: nothing
// was written or removed.
constexpr int kSheetFolderBusy = -1;

// What the windows say then, after their own sentence.
QString SheetFolderBusyText();

// Whether the opening would take back what a save writes. TooLong: a file
// would pass a limit of the reading (a sheet opened from LF lines grows with
// its CR LF); SeparatorLine: an exercise (or its answer) has a line that
// reads as the line between two exercises. `item` counts from 1.
struct SaveCheck {
    enum Refusal { None, TooLong, SeparatorLine } refusal = None;
    int item = 0;
    bool inAnswer = false;
    QString line; // the line that reads as a separator, without its blanks
};
SaveCheck CheckSheetForSave(const QStringList& exercises, const QStringList& answers);

// What a save refused, named in the windows' messages in place of the
// error's own description: another user's link, what is no ordinary file,
// what is no folder where the sheets folder should be, the sheets folder
// that could not be made again or not be reached, a folder this user may
// not write in, a file he may not replace; or, Worded, a cause told in its
// own words (in `path`): the sheets folder kept as another user's missing,
// a loop of links, the folder removed each time it was made.
struct SheetRefusal {
    enum Cause { None, LinkOfAnotherUser, FolderOfAnotherUser, NotOrdinaryFile, NotAFolder, FolderNotMade,
                 FolderOutOfReach, FolderNotWritable, FileNotWritable, Worded };
    Cause cause = None;
    QString path;
};

// Writes the exercises and the answers into their two files, both or
// neither; 0, or the error number of the failure (70 refused, 76 no
// folder, 61 disk full, 57 input/output, kSheetFolderBusy). The whole save holds the
// sheets folder's lock (".lock" in the folder), so that the saves of two
// copies land one after the other. Each new file is written in full and
// synced beside its target ("….TXT.new"), then a mark ("FICHE….TXT.commit")
// says that both are whole, then both replace their targets and the mark
// goes; a save that returns 0 is on disk. A save stopped anywhere is
// finished or undone by the next one that takes the lock. A file of the
// sheet (or its folder, or the folder's lock) that is another user's
// symbolic link is refused (70) and named in `refused`: no writer follows
// such a link (platform/file_rights.h), and nothing is written. So is a pipe
// or a device in the place of a file of the sheet or of its lock (75),
// whoever may write it, also one put there while the save runs, up to the
// replacement of that very file: no writer replaces what is no ordinary
// file. A file, a pipe or a socket at the sheets folder's name is named as
// no folder (76), and another user's folder put at its name (above) as
// his (70, FolderOfAnotherUser). A folder this user may not write in, or a
// file of the sheet he may not replace, is named there too (70). Any other failure is
// the system's cause, read as every save reads it (platform/save_file.h).
// With ReadOnlySheet::Replaced (a new sheet made in place of an old one), a
// file of the old sheet loses its read-only mark, under the lock and in the
// folder reached, before it is replaced; the mark comes back when the save
// fails.
// With MissingFolder::Made (the save of a sheet open in the window, whose
// folder another user renamed or removed meanwhile), a sheets folder that is
// not there is made again, one level, as the listing makes it (the folder
// above it must be there); the two files are then written there at their
// names. A folder that can't be made is named in `refused` (76 when the
// folder above is missing, 70 when it may not be written), and so is one
// found made by another user when it was made (70, FolderOfAnotherUser):
// nothing is written in it. Without it, a missing folder is 76.
enum class ReadOnlySheet { Refused, Replaced };
enum class MissingFolder { Refused, Made };
int WriteSheet(const QString& exercisePath, const QStringList& exercises, const QString& solutionPath,
               const QStringList& answers, SheetRefusal* refused = nullptr,
               ReadOnlySheet readOnly = ReadOnlySheet::Refused, MissingFolder missingFolder = MissingFolder::Refused);

// The failure a window reports for a reading or removal that returned
// `error`: its number, and the words that name the path it refused
// (`refused`): another user's link (70), what is no ordinary file (75), or
// what is no folder where the sheets folder should be (76); or, when
// `othersFolder` is given, another user's folder at the sheets folder's name.
vb::Error SheetError(int error, const QString& refused, const QString& othersFolder = QString());
// The same for a save, with the words of its refusal: "<link> est un lien
// symbolique d'un autre utilisateur", "<folder> est un dossier d'un autre
// utilisateur", "<path> n'est pas un fichier ordinaire", "<path> n'est pas
// un dossier", "Permission refusée : le répertoire <folder> n'est pas
// accessible en écriture", "Permission refusée : le fichier <file> n'est pas
// accessible en écriture", "<cause> : le répertoire <folder> n'a pas pu être
// créé", "<cause> : le répertoire <folder> est inaccessible".
vb::Error SheetError(int error, const SheetRefusal& refused);

// Under the sheets folder's lock, where what a save left can only be a
// stopped save's, since every save holds the lock to its end: a save stopped
// after its mark is finished when its two new files read back whole with
// equal counts, else the old sheet stays and the new files are kept aside
// ("….TXT.unfinished"); new files without a mark (a save stopped before it,
// never reported done) go. Nothing is done when the lock is not free within
// a second: the copy that holds it is saving. Run before a folder's sheets
// are listed.
void RecoverSheetSaves(const QString& folder);

// The steps of a save, for tests that stop it after one of them as a power
// cut would: the hook answers false to stop there, leaving the disk as it is.
enum class SaveStep { ExercisesWritten, SolutionsWritten, Marked, ExercisesReplaced, SolutionsReplaced, Unmarked };
using SaveStepHook = std::function<bool(SaveStep)>;
// Returns the previous hook; an empty hook lets every save run to its end.
SaveStepHook setSaveStepHook(SaveStepHook hook);

// Removes a file, its read-only attribute first, under the sheets folder's
// lock; 0, or the error number (53 when it is not there, 70 when it can't be
// removed or is a file this user may not write, 76 when a file, a pipe or a
// socket stands at its folder's name, named in `refusedLink`, kSheetFolderBusy). Another
// user's link is not removed, nor is what it leads to made writable: 70,
// and the link in `refusedLink`; nor is a file of another user's folder at
// the sheets folder's name: 70, and the folder in `othersFolder`; a pipe, a device or a socket in the file's
// place (or where the user's own link there leads) or in the lock's is 75,
// named there too, and stays. A link of the user's own in the file's
// place is removed itself; what it leads to stays.
int RemoveSheetFile(const QString& path, QString* refusedLink = nullptr, QString* othersFolder = nullptr);

} // namespace sheets
