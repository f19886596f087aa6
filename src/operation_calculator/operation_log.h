// How the operation calculator writes into the editor's document: the
// new-document and close rules before a calculation's log lines, and the
// appending itself. Lines passed here end with CR LF.
#pragma once

#include <QString>
#include <functional>

namespace operation_log {

// Before the log lines of a calculation: loads the editor (hidden) when it is
// not loaded; a document the editor has not seen changed since its load, save,
// open, close or new document is replaced by a new one (after the editor's own
// save question); a changed document that is a file is closed first.
void PrepareDocument();

// Appends text at the end of the editor's document. Raises vb::Error when the
// editor can't take it; the document is then left as it was.
void AppendToDocument(const QString& text);

// The editor's whole document, lines ended by CR LF.
QString DocumentText();

// Puts the editor's caret at the end of its text.
void MoveCaretToEnd();

// A check run before every append; it may raise vb::Error to refuse the text
// (tests use it to make the editor fail). Empty by default.
void setAppendCheck(std::function<void(const QString&)> check);

} // namespace operation_log
