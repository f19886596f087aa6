// How the operation calculator writes into the one document (editor/document.h):
// a calculation's log lines under the new-document policy, the session's
// texts at the end. Lines passed here end with CR LF.
#pragma once

#include <QString>
#include <functional>

namespace operation_log {

// Appends a calculation's log lines: a document nobody changed since the
// editor's load, save, open, close or new document is replaced by a new one
// (after the editor's own save question); a changed file is closed first.
// Raises vb::Error when the editor can't take them; the document is then left
// as it was.
void AppendLogLines(const QString& text);

// Writes a work session's header where the session's operations will be
// logged: under the rule of AppendLogLines, so the first calculation after
// it writes into the same document. A changed file open in the editor is
// closed with the editor's question first; when the user keeps it (Cancel,
// or a save that did not happen) nothing is written and the answer is false.
// Raises vb::Error as AppendLogLines.
bool AppendSessionHeader(const QString& header);

// Appends text at the end of the document, whatever it holds. Raises vb::Error
// as AppendLogLines.
void AppendToDocument(const QString& text);

// Puts the editor's caret at the end of its text.
void MoveCaretToEnd();

// A check run before every append; it may raise vb::Error to refuse the text
// (tests use it to make the editor fail). Empty by default.
void setAppendCheck(std::function<void(const QString&)> check);

// The session's counters start again whenever the editor closes its document.
// Called once at start-up.
void ResetCountersWithTheDocument();

} // namespace operation_log
