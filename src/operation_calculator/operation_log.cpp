/*
 * Passes the calculator's writes on to the single shared Document, choosing an append policy for
 * each kind of text, and resets the session counters whenever the editor closes its document.
 */
#include "operation_calculator/operation_log.h"

#include "core/shared_state.h"
#include "editor/document.h"

namespace operation_log {

void setAppendCheck(std::function<void(const QString&)> check)
{
    Document::setAppendCheck(std::move(check));
}

void AppendLogLines(const QString& text)
{
    Document::instance().append(text, AppendPolicy::NewDocumentAfterSave);
}

bool AppendSessionHeader(const QString& header)
{
    return Document::instance().append(header, AppendPolicy::NewDocumentUnlessKept);
}

void AppendToDocument(const QString& text)
{
    Document::instance().append(text);
}

void MoveCaretToEnd()
{
    Document::instance().moveCaretToEnd();
}

void ResetCountersWithTheDocument()
{
    // The flag keeps a later call from connecting the reset a second time, so each close runs it
    // once.
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    QObject::connect(&Document::instance(), &Document::closedByEditor, [] {
        SharedState::NbOperationsEffectuees = 0;
        SharedState::NbOperationsReussies = 0;
    });
}

} // namespace operation_log
