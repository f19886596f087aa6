// The editor's edit, font and colour menus, the matching toolbar buttons and
// its about box. The font commands change the font of the whole text box.
#include "editor/editor_window.h"

#include "editor/editor_colours.h"
#include "editor/editor_text_box.h"
#include "editor/font_list_dialog.h"
#include "editor/go_to_line_dialog.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "core/shared_state.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>

namespace {

// The text box the edit commands act on: the window's active control, which
// is the document's box until another control of the window takes the focus.
QPlainTextEdit* activeTextBox(EditorWindow& editor)
{
    QWidget* active = editor.focusWidget();
    if (!active)
        active = editor.TxtFichier;
    auto* box = qobject_cast<QPlainTextEdit*>(active);
    // A focused control that is not a QPlainTextEdit, or a disabled one, gives null: EditPerform
    // then only beeps and EditMenuToggle disables every edit item.
    return box && box->isEnabled() ? box : nullptr;
}

bool clipboardHoldsText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // mimeData() is checked for null before hasText(); an empty or non-text clipboard disables
    // Coller and toolbar button 8.
    return data && data->hasText();
}

} // namespace

void EditorWindow::CollerExercice()
{
    // The box is disabled while no file is open, so the paste is refused with a message instead of
    // writing into it.
    if (!TxtFichier->isEnabled()) {
        SharedState::MsgTexte = QStringLiteral("Aucun fichier n'est ouvert pour coller du texte!");
        MsgBox(SharedState::MsgTexte, MsgBox::Exclamation);
        return;
    }
    const QString text = QApplication::clipboard()->text();
    // The whole text is replaced: only the clipboard's own lines are measured.
    if (LongestLineOf(WithCrLf(text)).length > kMaxShownLineLength) {
        EditorTextBox::RefuseLongLine(LongLineEdit::Paste);
        return;
    }
    TxtFichier->setText(text);
}

void EditorWindow::EditPerform(int message)
{
    QPlainTextEdit* box = activeTextBox(*this);
    if (!box) {
        Beep();
        return;
    }
    // The document's box cuts and clears only what leaves its lines short
    // enough to show.
    auto* document = qobject_cast<EditorTextBox*>(box);
    switch (message) {
    case WM_CUT:
        // qobject_cast gives null for any other text edit, which cuts and clears with the plain
        // QPlainTextEdit calls.
        if (document)
            document->CutSelection();
        else
            box->cut();
        break;
    case WM_COPY: box->copy(); break;
    case WM_PASTE: box->paste(); break;
    case WM_CLEAR:
        if (document)
            document->DeleteSelection();
        else
            box->textCursor().removeSelectedText();
        break;
    // Undo uses the focused box's own history; for the document's box that also takes back what
    // windows wrote, since EditorDocument records those as undoable.
    case WM_UNDO: box->undo(); break;
    default: break;
    }
}

void EditorWindow::EditMenuToggle()
{
    QPlainTextEdit* box = activeTextBox(*this);
    if (!box) {
        for (QAction* a : {mnuItemAnnuler, mnuItemCouper, mnuItemCopier, mnuItemColler, mnuItemEffacer})
            a->setEnabled(false);
        return;
    }
    // Annuler follows the focused box's undo history; cut, copy, clear and toolbar buttons 7 and 9
    // follow only whether it has a selection.
    mnuItemAnnuler->setEnabled(box->document()->isUndoAvailable());
    const bool selection = box->textCursor().hasSelection();
    for (QAction* a : {mnuItemCouper, mnuItemCopier, mnuItemEffacer, Toolbar1Buttons[7], Toolbar1Buttons[9]})
        a->setEnabled(selection);
    const bool text = clipboardHoldsText();
    mnuItemColler->setEnabled(text);
    Toolbar1Buttons[8]->setEnabled(text);
}

void EditorWindow::ChangeCase(bool upper)
{
    if (TxtFichier->TextLength() == 0)
        return;
    // Start and length are read before the replacement moves the caret, so the same start and
    // length are selected again afterwards.
    const int start = TxtFichier->SelStart();
    const int length = TxtFichier->SelLength();
    if (length > 0) {
        const QString selected = TxtFichier->SelText();
        // A letter's other case may be longer ("ß" gives "SS").
        const QString changed = upper ? selected.toUpper() : selected.toLower();
        // When MayReplaceSelection refuses, the function returns before the text, the selection or
        // the focus is touched.
        if (!TxtFichier->MayReplaceSelection(changed, LongLineEdit::CaseChange))
            return;
        TxtFichier->setSelText(changed);
    }
    // With no selection (length 0) only the caret is put back at start and the box focused.
    TxtFichier->Select(start, length);
    TxtFichier->setFocus();
}

void EditorWindow::mnuItemMajuscule_Click()
{
    ChangeCase(true);
}

void EditorWindow::mnuItemMiniscule_Click()
{
    ChangeCase(false);
}

void EditorWindow::mnuItemSelectionner_Click()
{
    TxtFichier->Select(0, TxtFichier->TextLength());
}

void EditorWindow::mnuItemGoToLine_Click()
{
    GoToLineDialog::instance().Show();
}

void EditorWindow::mnuApparenceText_Click(int index)
{
    switch (index) {
    case 0:
        // Normal clears all three styles, unchecks toolbar buttons 12 to 14 and menu items 1 to 3,
        // and returns before the check logic below.
        TxtFichier->setFontBold(false);
        TxtFichier->setFontItalic(false);
        TxtFichier->setFontUnderline(false);
        for (int i = 12; i <= 14; ++i)
            Toolbar1Buttons[i]->setChecked(false);
        mnuApparenceText[0]->setChecked(true);
        for (int i = 1; i <= 3; ++i)
            mnuApparenceText[i]->setChecked(false);
        return;
    case 1: TxtFichier->setFontBold(!TxtFichier->FontBold()); break;
    case 2: TxtFichier->setFontItalic(!TxtFichier->FontItalic()); break;
    case 3: TxtFichier->setFontUnderline(!TxtFichier->FontUnderline()); break;
    default: return;
    }
    // The item's check flips and Normal is unchecked; Normal comes back only when none of items 1
    // to 3 stays checked. E.g. bold on then off: item 1 checked, then unchecked, so item 0 checked
    // again.
    mnuApparenceText[index]->setChecked(!mnuApparenceText[index]->isChecked());
    mnuApparenceText[0]->setChecked(false);
    if (!mnuApparenceText[1]->isChecked() && !mnuApparenceText[2]->isChecked() && !mnuApparenceText[3]->isChecked())
        mnuApparenceText[0]->setChecked(true);
}

void EditorWindow::mnuItemArial_Click()
{
    TxtFichier->setFontName(QStringLiteral("Arial"));
    mnuItemArial->setChecked(true);
    mnuItemTimes->setChecked(false);
}

void EditorWindow::mnuItemTimes_Click()
{
    TxtFichier->setFontName(QStringLiteral("Times New Roman"));
    mnuItemTimes->setChecked(true);
    mnuItemArial->setChecked(false);
}

void EditorWindow::mnuItemChoisirUnePolice_Click()
{
    {
        // instance() is first called inside this block, so any time building the dialog takes
        // shows a busy cursor; the cursor is restored before Show().
        BusyCursor busy;
        FontListDialog::instance();
    }
    FontListDialog::instance().Show();
}

void EditorWindow::mnuTaille_Click(int index)
{
    if (index < 0 || index >= int(mnuTaille.size()))
        return;
    // The size is the menu item's text read as a number: "12" gives 12.0; a text that is not a
    // number gives 0. Only the chosen item stays checked.
    TxtFichier->setFontSize(mnuTaille[index]->text().toDouble());
    for (int i = 0; i < int(mnuTaille.size()); ++i)
        mnuTaille[i]->setChecked(i == index);
}

void EditorWindow::ChooseColour(bool text)
{
    // The text colour dialog starts from the current colour; the background one does not.
    const QColor initial = text ? TxtFichier->ForeColor() : QColor(Qt::white);
    QColor chosen;
    // A cancelled dialog leaves the box, the shared colour and the setting untouched.
    if (!ChooseColor(initial, chosen))
        return;
    // The settings form of editor_colours.h, red + 256 × green + 65536 × blue: pure red gives 255,
    // pure blue 16711680, read back by ColourOfSettingText.
    const qint64 number = ColourNumber(chosen);
    if (text) {
        TxtFichier->setForeColor(chosen);
        SharedState::CouleurTexteEditeur = number;
    } else {
        TxtFichier->setBackColor(chosen);
        SharedState::CouleurFondEditeur = number;
    }
    SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, text ? QStringLiteral("TextColor") : QStringLiteral("BackColor"),
                 REG_SZ, QString::number(number));
}

void EditorWindow::mnuItemCoulTexte_Click()
{
    ChooseColour(true);
}

void EditorWindow::mnuItemCoulDeFond_Click()
{
    ChooseColour(false);
}

void EditorWindow::mnuApropos_Click()
{
    SharedState::MsgTexte = QStringLiteral("Éditeur") + QLatin1Char('\r')
                          + QStringLiteral("Le traitement de texte de CALVORIN : écrivez, ouvrez, enregistrez, "
                                           "recherchez et imprimez vos documents.");
    MsgBox(SharedState::MsgTexte, MsgBox::OKOnly, QStringLiteral("Éditeur"));
}
