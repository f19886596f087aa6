// The editor's text files: how their bytes become the document's text and
// back. Lines end at CR LF, CR or LF (files made on Windows or on Linux); the
// document joins them with CR LF. A byte-order mark says the encoding (UTF-8,
// UTF-16); without one, bytes that are UTF-8 (the last character perhaps cut
// short) are read as UTF-8, anything else as Windows-1252, by the rule the
// sheets are read with (platform/text_codec.h). Saving writes the text in UTF-8 with
// CR LF, then one CR LF to end the last line; reading drops that one final
// CR LF, so a saved file keeps its usual form and opening and saving it
// again never grows it.
#pragma once

#include "platform/file_identity.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// The characters of a file's bytes (platform::DecodeTextCutShort): UTF-16
// or UTF-8 after its byte-order mark, UTF-8 when the bytes are UTF-8 (a last
// character cut short dropped), else Windows-1252.
QString DecodeTextFileBytes(const QByteArray& bytes);

// The document's text of a file's characters: the lines joined by CR LF, a
// line ending at CR LF, CR or LF, without the end of the last line
// ("a\nb\n" and "a\r\nb" give "a\r\nb"; an empty file gives ""). A line or
// paragraph separator (U+2028, U+2029) ends a line too: the text box takes it
// for one, and gives it back as CR LF.
QString DocumentTextOfFile(const QString& contents);

// Every line break of a text (CR LF, CR or LF) made CR LF.
QString WithCrLf(const QString& text);

// The bytes saved for a document's text: its characters in UTF-8, line breaks
// as CR LF, then CR LF ("a\r\nb" saves as "a\r\nb\r\n", "" as "\r\n"); a
// half of a surrogate pair alone is saved as "?". A text that starts with
// the character U+FEFF is saved behind a UTF-8 byte-order mark, which the
// reading drops: it opens again as it was.
QByteArray TextDocumentFileBytes(const QString& text);

// The longest line the editor shows, in characters. Its text box lays a line
// out whole, and again at each change to it: a line of this length takes some
// 15 ms a key typed, and a file of such lines up to the editor's 4 Mo opens
// in about two seconds; a line of 3.9 million took more than a second a key
// and kept the program busy drawing it. A file holding a longer line is
// refused at the opening; no edit (a key, a join of two lines, a paste, a
// drop, a replacement), no window writing into the document and no save
// makes one, so a file the editor saved always opens in it again.
constexpr int kMaxShownLineLength = 100000;

// The longest line of a text whose lines end at CR LF, CR or LF: its length
// in characters and its number counted from 1 ("ab\r\nabc" gives 3 and 2;
// an empty text gives 0 and 1).
struct LongestLine {
    int length = 0;
    int number = 1;
};
LongestLine LongestLineOf(QStringView text);

// A number with its digit groups apart ("100 000" with no-break spaces), as
// the editor's messages write their limits.
QString GroupedNumber(qint64 n);

// What the editor says of a text holding a line longer than it shows: "Sa
// ligne 2 compte 100 001 caractères ; l'Éditeur n'affiche pas de ligne de plus
// de 100 000 caractères."
QString LineTooLongText(const LongestLine& line);

// The largest file the editor opens, whatever its shape. The text box counts
// every line of a text it is given (some 4 µs a line) and lays a long line
// out whole (about 1 µs a character), so a file of more lines, or of more
// bytes, is refused before the box gets it: the largest file accepted opens
// in a few seconds, in 500 000 short lines as in lines as long as the box
// shows (kMaxShownLineLength, above).
constexpr qint64 kMaxTextFileBytes = 4 * 1024 * 1024;
constexpr int kMaxTextFileLines = 500000;

// What ReadTextDocumentFile returns for a file refused as too large, and
// WriteTextFile for a text whose file the opening would refuse.
constexpr int kTextFileTooLarge = -1;
// What ReadTextDocumentFile returns for a file within the limits on disk
// whose document the editor could not save: written again with CR LF line
// ends it would pass them.
constexpr int kTextFileTooLargeOnceSaved = -2;
// The same for a file (Windows-1252, UTF-16) whose conversion to UTF-8 alone
// takes it past 4 MiB.
constexpr int kTextFileTooLargeOnceConverted = -3;
// The same for a file that both its conversion to UTF-8 and its CR LF line
// ends take past 4 MiB.
constexpr int kTextFileTooLargeOnceConvertedWithCrLf = -4;
// One of the four refusals above.
bool IsTextFileRefusal(int code);

// Whether the file saved for a text is one the editor opens again: its bytes
// (line breaks as CR LF, the last line ended) and its lines within the
// limits above. A file opened with LF line ends and saved with CR LF grows
// by a byte a line, so a text that came in may not go out.
bool TextFitsTextFile(const QString& text);

// What the editor says of a file refused as too large.
QString TextFileTooLargeText();
// What it says of a file refused because its save would be (a file of LF
// line ends just under the limit grows by a byte a line once saved).
QString TextFileTooLargeOnceSavedText();
// ... because its save in UTF-8 would be (a Windows-1252 accent takes one
// byte on disk, two in UTF-8).
QString TextFileTooLargeOnceConvertedText();
// ... because both the conversion and the CR LF line ends would take it past.
QString TextFileTooLargeOnceConvertedWithCrLfText();
// The refusal for a document's `text` that the editor could not save
// (TextFitsTextFile false), made of a file's characters `contents` (their own
// line ends) read from `fileBytes` bytes: kTextFileTooLarge for a file past
// 4 MiB on disk, else the one that names what the save changes.
int UnsavableTextRefusal(const QString& text, const QString& contents, qint64 fileBytes);
// What the editor says of each refusal of ReadTextDocumentFile.
QString TextFileRefusalText(int refusal);

// A document's file as its save writes it, with what the limits look at:
// its lines (as the text box shows them) and its longest line. Made in one
// conversion of the characters, so that a large document is not copied
// again for each step of it.
struct TextFileToSave {
    QByteArray bytes; // TextDocumentFileBytes of the text
    qint64 lines = 1;
    LongestLine longest;
    // Whether the opening takes the file again: kMaxTextFileBytes and
    // kMaxTextFileLines (TextFitsTextFile).
    bool fits() const;
};
// The file of the document's text (line breaks CR LF, CR or LF).
TextFileToSave TextFileOf(QStringView text);
// The file of the text box's own characters (QTextDocument::toRawText),
// whose line breaks are the characters the box takes for them
// (platform::IsBoxLineBreak): the same file as that of the document's text
// the box gives back, without building that text first.
TextFileToSave TextFileOfBoxCharacters(QStringView characters);

// Reads a file as the document's text. Every document opened can be saved
// again: the file is measured as its save would write it, and refused
// (kTextFileTooLarge, or for a file that only its save would take past the
// limits the refusal that names what the save changes: its line ends, its
// conversion to UTF-8, or both) when that is past them. 0, one of these,
// or the number of the failure (53 not found, 70 refused, 57 input/output)
// whose French description vb::ErrorDescription gives. A file whose owner may
// not read it is refused (70), whoever runs the program. A pipe, a device or
// a socket at the path (or where its links lead) is no document: it is not
// even opened, and is refused (75) with `refusal` naming it
// (platform::NotOrdinaryFileText). A file read gives in `identity` the file
// as it was opened, through the handle read (platform/file_identity.h).
int ReadTextDocumentFile(const QString& path, QString& text, QString* refusal = nullptr,
                         platform::FileIdentity* identity = nullptr);

// Writes a document's file, made by TextFileOf or TextFileOfBoxCharacters,
// through platform::SaveFile: a failed save (a full disk included) leaves the
// old file whole, and a file its owner may not write is not replaced. A text
// the opening would refuse is not written (kTextFileTooLarge, the old file
// untouched). 0, kTextFileTooLarge, or the number of the failure, the
// system's own cause where it gave one (platform::SaveErrorNumber: 70
// refused, 76 no such folder, 61 disk full, 57 input/output). A name refused
// for what it is gives in `refusal` the words that say it of `path`, which
// the message names (platform/file_rights.h): another user's symbolic link,
// which no save follows (70), something that is no ordinary file, a pipe or
// a device, which no save replaces (75), or a folder (75). A file in the
// work folder whose folder was refused (another user's link or folder
// there, the folder kept as another user's missing, what is no folder
// there, a loop of links) is told by the words of that refusal, and
// `advice` (when given) holds the work folder's advice to the reader
// (WorkDirectoryAdvice: a pupil asks his teacher, a teacher chooses another).
// A file saved gives in `written` the file this save wrote, told by the
// save itself.
int WriteTextFile(const QString& path, const TextFileToSave& file, QString* refusal = nullptr,
                  QString* advice = nullptr, platform::FileIdentity* written = nullptr);
