/*
 * Writes a report's steps into the shared document. While a document is open, it shows an
 * information box and writes nothing. Otherwise it offers the editing commands and appends each
 * step at the end. It shows the editor window just before the step at showEditorAfter, or after
 * the last step. Finally it puts the caret at the end and gives the window the focus; a busy
 * cursor is held throughout and dropped before any message box.
 */
#include "exercises_tests/test_report_writer.h"

#include "core/vb.h"
#include "editor/document.h"
#include "platform/activities.h"
#include "platform/dialogs.h"
#include "platform/form.h"

#include <new>
#include <optional>

namespace {

const QString kRefusal =
    QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'éditer les résultats du test.");
const QString kFull = QStringLiteral("Dépassement de la capacité de la mémoire. L'Éditeur est trop chargé. "
                                     "Quittez l'Éditeur immédiatement pour le décharger.");

void showEditor(Document& doc)
{
    FormBase& editor = doc.window();
    editor.Show();
    HoldActivityEntry(Activity::Editor);
}

} // namespace

bool WriteTestReport(const ReportSteps& report, const QString& title)
{
    if (report.steps.isEmpty())
        return false;
    // The cursor is held in an optional so it can be released before a message box; the later
    // resets on an empty optional do nothing.
    std::optional<BusyCursor> busy(std::in_place);
    Document& doc = Document::instance();
    if (doc.isOpen()) {
        busy.reset();
        MsgBox(kRefusal, MsgBox::Information, title);
        return false;
    }
    // The text box, "Enregistrer sous" and the editing menus come up.
    doc.offerCommands({.save = false, .close = false, .open = std::nullopt});
    for (int i = 0; i < report.steps.size(); ++i) {
        if (i == report.showEditorAfter)
            showEditor(doc);
        try {
            doc.append(report.steps.at(i), AppendPolicy::AtEnd);
        } catch (const vb::Error&) {
            busy.reset();
            MsgBox(kFull, MsgBox::Exclamation, title);
        } catch (const std::bad_alloc&) {
            busy.reset();
            MsgBox(kFull, MsgBox::Exclamation, title);
        }
    }
    // The loop only reaches showEditorAfter when it is below the step count: with 3 steps and
    // showEditorAfter 3, the editor is shown here instead.
    if (report.showEditorAfter >= report.steps.size())
        showEditor(doc);
    doc.moveCaretToEnd();
    busy.reset();
    doc.window().SetFocus();
    return true;
}
