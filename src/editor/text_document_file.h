// The editor's text files: how their bytes become the document's text and
// back. Lines end at CR LF, CR or LF (files made on Windows or on Linux); the
// document joins them with CR LF. Bytes that are valid UTF-8 are read as
// UTF-8, anything else as Windows-1252. Saving writes UTF-8 with CR LF,
// exactly the text, so opening and saving again never grows the file.
#pragma once

#include <QByteArray>
#include <QString>

// The characters of a file's bytes: UTF-8 (a leading byte-order mark
// dropped) when the bytes are valid UTF-8, else Windows-1252.
QString DecodeTextFileBytes(const QByteArray& bytes);

// The document's text of a file's characters: every line followed by CR LF,
// a line ending at CR LF, CR or LF. A last line without line end gets one, so
// the text of a non-empty file ends with CR LF; an empty file gives "".
QString DocumentTextOfFile(const QString& contents);

// Every line break of a text (CR LF, CR or LF) made CR LF.
QString WithCrLf(const QString& text);

// The bytes saved for a document's text: its characters in UTF-8, line breaks
// as CR LF, nothing added.
QByteArray TextDocumentFileBytes(const QString& text);

// Reads a file as the document's text. 0, or the number of the failure
// (53 not found, 70 refused, 57 input/output) whose French description
// vb::ErrorDescription gives.
int ReadTextDocumentFile(const QString& path, QString& text);

// Writes the document's text through platform::SaveFile: a failed save
// (a full disk included) leaves the old file whole. 0, or the number of the failure (70 refused, 76 no such folder,
// 57 input/output).
int WriteTextDocumentFile(const QString& path, const QString& text);
