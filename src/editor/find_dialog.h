// The find dialog ("Rechercher") of the editor: looks for an expression in
// the document from where the last search stopped, with case and whole-word
// options; its list keeps the expressions used while it stays open.
#pragma once

#include "platform/form.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// The "Options" frame the find and replace dialogs share: chkOptions(0) case,
// (1) whole word, (2) from the start, appended to chkOptions.
QGroupBox* MakeSearchOptions(QWidget* parent, std::vector<QCheckBox*>& chkOptions);

// Whether the combo box's list holds an entry equal to the text (exact, case counts).
bool FindListItem(QComboBox* control, const QString& text);

// Makes a search dialog belong to the editor (it stays in front of it) and
// places it below the editor's top-left corner.
void PlaceSearchDialog(FormBase& dialog);

// A search dialog never hides what it found: when the dialog, shown, covers
// the editor's selection (or its caret), it moves just below or just above
// it, the nearer that stays on the screen, or beside it when neither does.
void KeepClearOfFoundText(FormBase& dialog);

// One search of a find dialog in the editor's text, moving the editor's caret
// past rejected whole-word occurrences and keeping the editor's SearchStartPos:
// the 1-based position found, or 0. `fromStart` is ticked off once used.
int SearchInEditor(const QString& expr, QCheckBox* matchCase, QCheckBox* wholeWord, QCheckBox* fromStart);

// The system's window frmFind.
class FindDialog : public Form<FindDialog> {
    Q_OBJECT
public:
    FindDialog();

    QComboBox* cboSearchexp = nullptr;
    std::vector<QCheckBox*> chkOptions;    // 0 case, 1 whole word, 2 from the start
    std::vector<QPushButton*> cmdOkCancel; // 1 "&Suivant (F3)", 3 "&Fermer"; others unused

    void cmdOkCancel_Click(int index);
    void Form_KeyDown(int keyCode);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
