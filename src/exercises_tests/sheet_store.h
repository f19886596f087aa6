// The teacher's sheet files on disk: reading one file's items (UTF-8 when
// valid, a last character cut short dropped, else Windows-1252), writing a
// sheet's two files together (UTF-8, CR LF, both replaced or neither, also
// when the program is stopped part-way), making an empty sheet and deleting
// one. Failures come back as the
// program's error numbers for the windows' messages; the layout itself is
// sheet_files.h.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace sheets {

// How reading a sheet file ended. TooLong: the file is larger than a sheet
// ever is, holds more exercises than a sheet can count or an exercise longer
// than a window lays out at once; it is refused whole.
enum class ReadOutcome { Read, Missing, Failed, TooLong };

// The text of a sheet file, as the editor shows it too.
struct SheetFileText {
    ReadOutcome outcome = ReadOutcome::Read;
    QString text;
    int error = 0; // the error number of a failure
};
SheetFileText ReadSheetText(const QString& path);

// The items of a sheet file.
struct SheetFileRead {
    ReadOutcome outcome = ReadOutcome::Read;
    QStringList items;
    int error = 0; // the error number of a failure
};
SheetFileRead ReadSheetFile(const QString& path);

// What the windows say of a sheet refused as too long.
QString SheetTooLongText();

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

// Writes the exercises and the answers into their two files, both or
// neither; 0, or the error number of the failure (70 refused, 76 no
// folder, 57 input/output). Each new file is written in full beside its
// target ("….TXT.new"), then a mark ("FICHE….TXT.commit") says that both are
// whole, then both replace their targets and the mark goes. A save stopped
// anywhere is finished or undone by RecoverSheetSaves.
int WriteSheet(const QString& exercisePath, const QStringList& exercises, const QString& solutionPath,
               const QStringList& answers);

// Finishes the saves of the folder that were stopped after their mark (both
// new files replace their targets) and removes what a save stopped earlier
// left (the new files without a mark): the old sheet stays whole. Run before
// a folder's sheets are listed or opened.
void RecoverSheetSaves(const QString& folder);

// The steps of a save, for tests that stop it after one of them as a power
// cut would: the hook answers false to stop there, leaving the disk as it is.
enum class SaveStep { ExercisesWritten, SolutionsWritten, Marked, ExercisesReplaced, SolutionsReplaced, Unmarked };
using SaveStepHook = std::function<bool(SaveStep)>;
// Returns the previous hook; an empty hook lets every save run to its end.
SaveStepHook setSaveStepHook(SaveStepHook hook);

// Removes a file, its read-only attribute first; 0, or the error number
// (53 when it is not there, 70 when it can't be removed).
int RemoveSheetFile(const QString& path);

} // namespace sheets
