// The teacher's sheet files on disk: reading one file's items (UTF-8 when
// valid, a last character cut short dropped, else Windows-1252), writing a
// sheet's two files together (UTF-8, CR LF, both committed or neither),
// making an empty sheet and deleting one. Failures come back as the
// program's error numbers for the windows' messages; the layout itself is
// sheet_files.h.
#pragma once

#include <QString>
#include <QStringList>

namespace sheets {

// How reading a sheet file ended. TooLong: the file is larger than a sheet
// ever is, or holds more exercises than a sheet can count; it is refused
// whole.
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

// Writes the exercises and the answers into their two files, both or
// neither; 0, or the error number of the failure (70 refused, 76 no
// folder, 57 input/output).
int WriteSheet(const QString& exercisePath, const QStringList& exercises, const QString& solutionPath,
               const QStringList& answers);

// Removes a file, its read-only attribute first; 0, or the error number
// (53 when it is not there, 70 when it can't be removed).
int RemoveSheetFile(const QString& path);

} // namespace sheets
