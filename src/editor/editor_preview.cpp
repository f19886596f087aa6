/*
 * Connects the editor window to the printing module for the print preview and the page count. The
 * preview is looked up among the window's direct children by object name, or else made from the
 * window's scroll bar, layout and picture view. It lays out the pages from the text box's text and
 * font. Opening hides the text box, sets the page total and the scroll range, and turns off the
 * toolbar and the view menu; closing undoes these steps. InstallEditorPrinting makes the window's
 * seams call these functions.
 */
#include "editor/editor_preview.h"

#include "editor/editor_text_box.h"
#include "editor/print_preview.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

namespace {
// Panel 1 of the status bar carries the messages; with fewer panels or a null panel, nothing is
// shown.
void setStatus(EditorWindow& editor, const QString& text)
{
    if (editor.stBarPanels.size() > 1 && editor.stBarPanels[1])
        editor.stBarPanels[1]->setText(text);
}
// Fits a count into the 16-bit fields of PageCountInfo: 40000 gives 32767, and -1 gives 0.
qint16 clamp16(int n)
{
    return static_cast<qint16>(std::clamp(n, 0, 32767));
}
} // namespace

PrintPreview& EditorPreview(EditorWindow& editor)
{
    if (auto* existing = editor.findChild<PrintPreview*>(QStringLiteral("PrintPreview"), Qt::FindDirectChildrenOnly))
        return *existing;
    auto* preview = new PrintPreview(editor.VScroll1, editor.DocumentLayout, editor.picView, &editor);
    EditorWindow* target = &editor;
    // Lets the preview write its own messages to the editor's status panel.
    preview->showStatus = [target](const QString& text) { setStatus(*target, text); };
    return *preview;
}

void OpenEditorPreview(EditorWindow& editor)
{
    // An empty text opens no preview.
    if (editor.TxtFichier->TextLength() == 0)
        return;
    BusyCursor busy;
    editor.HideShowMenu();
    setStatus(editor, QStringLiteral("Veuillez patienter SVP..."));
    // Lets the waiting message paint before the pages are built, without taking user input in the
    // meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PrintPreview& preview = EditorPreview(editor);
    const DocumentPageCount count = preview.BuildPreviewPages(editor.TxtFichier->Text(), editor.TextFont());
    editor.TxtFichier->hide();
    editor.NbPages = count.pages;
    setStatus(editor, QStringLiteral("Page: 1/%1").arg(count.pages));
    // Scroll position n stands for page n+1: 5 pages give 0..4, and no pages give 0.
    editor.VScroll1->setMaximum(std::max(0, count.pages - 1));
    editor.EnableToolbarButtons(false);
    // While the preview is shown its entry and button are out of reach, so
    // the pages are built once per preview.
    if (editor.mnuView)
        editor.mnuView->setEnabled(false);
    if (editor.Toolbar1Buttons.size() > 5 && editor.Toolbar1Buttons[5])
        editor.Toolbar1Buttons[5]->setEnabled(false);
    // Lays the window out again now that the text box is hidden.
    editor.DocumentLayout->activate();
}

void CloseEditorPreview(EditorWindow& editor)
{
    PrintPreview& preview = EditorPreview(editor);
    editor.HideShowMenu();
    preview.EndPreview();
    editor.TxtFichier->show();
    editor.EnableToolbarButtons(true);
    if (editor.mnuView)
        editor.mnuView->setEnabled(true);
    // Clears the page message.
    setStatus(editor, QString());
    editor.TxtFichier->setFocus();
}

PageCountInfo CountEditorPages(EditorWindow& editor)
{
    const DocumentPageCount count = CountDocumentPages(editor.TxtFichier->Text(), editor.TextFont());
    return PageCountInfo{clamp16(count.pages), clamp16(count.lines)};
}

void InstallEditorPrinting()
{
    EditorWindow::PageCounter = [](EditorWindow& editor) { return CountEditorPages(editor); };
    EditorWindow::PreviewOpener = [](EditorWindow& editor) { OpenEditorPreview(editor); };
    EditorWindow::PreviewCloser = [](EditorWindow& editor) { CloseEditorPreview(editor); };
}
