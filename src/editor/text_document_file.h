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
// ("a\nb\n" and "a\r\nb" give "a\r\nb"; an empty file gives "").
QString DocumentTextOfFile(const QString& contents);

// Every line break of a text (CR LF, CR or LF) made CR LF.
QString WithCrLf(const QString& text);

// The bytes saved for a document's text: its characters in UTF-8, line breaks
// as CR LF, then CR LF ("a\r\nb" saves as "a\r\nb\r\n", "" as "\r\n").
QByteArray TextDocumentFileBytes(const QString& text);

// Reads a file as the document's text. 0, or the number of the failure
// (53 not found, 70 refused, 57 input/output) whose French description
// vb::ErrorDescription gives.
int ReadTextDocumentFile(const QString& path, QString& text);

// Writes the document's text through platform::SaveFile: a failed save
// (a full disk included) leaves the old file whole. 0, or the number of the failure (70 refused, 76 no such folder,
// 57 input/output).
int WriteTextDocumentFile(const QString& path, const QString& text);
