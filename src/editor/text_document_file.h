// The editor's text files: how their bytes become the document's text and
// back. Lines end at CR LF, CR or LF (files made on Windows or on Linux); the
// document joins them with CR LF. Bytes that are valid UTF-8 are read as
// UTF-8, anything else as Windows-1252. Saving writes the text in UTF-8 with
// CR LF, then one CR LF to end the last line; reading drops that one final
// CR LF, so a saved file keeps its usual form and opening and saving it
// again never grows it.
#pragma once

#include <QByteArray>
#include <QString>

// The characters of a file's bytes: UTF-8 (a leading byte-order mark
// dropped) when the bytes are valid UTF-8, else Windows-1252.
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
// as CR LF, then CR LF ("a\r\nb" saves as "a\r\nb\r\n", "" as "\r\n").
QByteArray TextDocumentFileBytes(const QString& text);

// The largest file the editor opens, whatever its shape. The text box counts
// every line of a text it is given (some 4 µs a line) and lays a long line
// out whole (about 1 µs a character), so a file of more lines, or of more
// bytes, is refused before the box gets it: the largest file accepted opens
// in a few seconds, in 500 000 short lines as in lines as long as the box
// shows (kMaxShownLineLength, editor_text_box.h).
constexpr qint64 kMaxTextFileBytes = 4 * 1024 * 1024;
constexpr int kMaxTextFileLines = 500000;

// What ReadTextDocumentFile returns for a file refused as too large, and
// WriteTextDocumentFile for a text whose file the opening would refuse.
constexpr int kTextFileTooLarge = -1;
// What ReadTextDocumentFile returns for a file within the limits on disk
// whose document the editor could not save: written again with CR LF line
// ends (and in UTF-8) it would pass them.
constexpr int kTextFileTooLargeOnceSaved = -2;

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

// Reads a file as the document's text. Every document opened can be saved
// again: the file is measured as its save would write it, and refused
// (kTextFileTooLarge, or kTextFileTooLargeOnceSaved for a file that only its
// save would take past the limits) when that is past them. 0, one of these,
// or the number of the failure (53 not found, 70 refused, 57 input/output)
// whose French description vb::ErrorDescription gives. A file whose owner may
// not read it is refused (70), whoever runs the program.
int ReadTextDocumentFile(const QString& path, QString& text);

// Writes the document's text through platform::SaveFile: a failed save
// (a full disk included) leaves the old file whole, and a file its owner may
// not write is not replaced. A text the opening would refuse is not written
// (kTextFileTooLarge, the old file untouched). 0, kTextFileTooLarge, or the
// number of the failure (70 refused, 76 no such folder, 61 disk full, 57
// input/output).
int WriteTextDocumentFile(const QString& path, const QString& text);
