// The teacher's dated sheets without windows: the sheet folder, the names of a
// sheet's two files, the date of a sheet read from a name or a typed text, the
// dates among a folder's names, and the layout of a sheet file (items
// separated by a line "ZZ"). The folder and its files themselves are made,
// listed, read and written by sheet_store.h.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sheets {

// The sheet folder: the test folder of the settings when it names an existing
// folder (a final "\" or "/" accepted), else the program folder's "Fiches".
// Returned with "/" separators and no final separator.
QString SheetFolder(const QString& testDirectory, const QString& programFolder);

// A sheet's date as its lists and file names write it: "dd mm yyyy"
// (the 5th of March 2013 is "05 03 2013").
QString SheetDateText(const QDate& date);

// A typed date or the date part of a file name, always day, month, year,
// whatever the locale: one or two digits for the day and the month, two or
// four for the year (two mean 20yy), separated by blanks, "/", "-" or ".".
// "05 03 2013", "5/3/2013" and " 05  03 2013 " are the 5th of March 2013;
// "31 02 2013", "2013 03 05" and "abc" are no date.
std::optional<QDate> ReadSheetDate(const QString& text);

// "FICHE05 03 2013.TXT" and "SOL05 03 2013.TXT".
QString ExerciseFileName(const QDate& date);
QString SolutionFileName(const QDate& date);

// The date of an exercise file's name: its first five characters are "FICHE"
// in any case, it ends with ".TXT" in capitals and what lies between reads as
// a date. "fiche05 03 2013.TXT" gives the 5th of March 2013;
// "FICHE05 03 2013.txt", "SOL05 03 2013.TXT", "FICHE.TXT" and
// "FICHEabc.TXT" give nothing.
std::optional<QDate> DateOfExerciseFileName(const QString& name);

// Whether a file's name is a solution file's (it starts with "SOL" in any case).
bool IsSolutionFileName(const QString& name);

// The name under which the folder whose names are `names` holds a file
// named `name`: that name when it is there, else one that is the same in
// another case ("sol05 03 2013.txt" for "SOL05 03 2013.TXT"), else `name`
// itself (a file not made yet). The folder's names are read by the store.
QString NameInAnyCase(const QStringList& names, const QString& name);

// The dates of the sheets among a folder's file names: one entry per date,
// oldest first, from the exercise files' names; other names and solution
// files are passed over.
QList<QDate> SheetDatesOf(const QStringList& names);

// The most exercises a sheet holds (its counters are 16-bit) and the largest
// sheet file read (a real sheet stays far below it; a larger file is refused
// rather than read for seconds).
constexpr int kMaxSheetItems = 32767;
constexpr qint64 kMaxSheetFileBytes = 4 * 1024 * 1024;
// The longest exercise or answer, in characters: the test windows lay out
// the one shown at once, and a line of 20 000 characters without a blank
// already takes a tenth of a second, a million a minute and a half. Far above
// any exercise a teacher writes (three pages of text).
constexpr int kMaxSheetItemChars = 10000;

// Whether a line of a sheet file separates two items: without its blanks at
// both ends it is "ZZ" in any case.
bool IsSeparatorLine(const QString& line);

// The items of a sheet file's text. A separator is a line that, without its
// blanks at both ends, is "ZZ" in any case; it ends the current item (an empty
// one too). The lines of an item are kept as its lines (joined by "\n"),
// lines empty or of blanks alone are dropped, and a last item left empty at
// the end is no item. "a", "", "  ", "b", "ZZ", "c" gives "a\nb" and "c";
// "pizza" is an item's text like any other. A byte-order mark (U+FEFF, which
// shows nothing) is no character of a sheet, wherever it stands.
QStringList SheetItems(const QString& text);

// Whether items read from a sheet file are few and short enough for the test
// windows: at most kMaxSheetItems items of at most kMaxSheetItemChars each.
bool SheetItemsFit(const QStringList& items);

// The items of a sheet file's text as SheetItems reads them when they fit
// (SheetItemsFit); nothing otherwise, found out as soon as the reading passes
// a limit rather than after the whole text.
std::optional<QStringList> SheetItemsWithinLimits(const QString& text);

// The text of a sheet file: each item's lines, each ended by CR LF, and a
// line "ZZ" between two items; an empty last item is followed by one more
// "ZZ", so that it is read back. An item's empty lines (and lines of blanks
// alone) are left out, as reading drops them: a sheet saved, opened and
// saved again gives the same bytes. No item: empty.
QString SheetText(const QStringList& items);

// The file's bytes of that text: UTF-8, which keeps every character ("√").
QByteArray SheetFileBytes(const QStringList& items);

// The index of the first item with a line that reads as a separator ("zz"
// alone on its line): saved as it is, that item would come back as two.
// -1 when there is none.
qsizetype FirstItemWithSeparatorLine(const QStringList& items);

// That line of the item, without its blanks at both ends ("zz").
QString SeparatorLineOf(const QString& item);

} // namespace sheets
