// The replace dialog ("Remplacement de texte") of the editor: finds the next
// occurrence, replaces the selection, or replaces every occurrence with the
// same case and whole-word options.
#pragma once

#include "platform/form.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

// The system's window Feuille5.
class ReplaceDialog : public Form<ReplaceDialog> {
    Q_OBJECT
public:
    ReplaceDialog();

    QComboBox* cboSearchexp = nullptr;    // the text to find, with its history
    QComboBox* cboExpToReplace = nullptr; // the replacement, with its history
    std::vector<QCheckBox*> chkOptions;   // 0 case, 1 whole word, 2 from the start
    std::vector<QPushButton*> cmdFindNext; // 0 "&Suivant (F3)", 1 "&Tout remplacer"
    QPushButton* cmdReplace = nullptr;     // "&Remplacer (F4)"
    QPushButton* cmdAnnulerRemplacer = nullptr; // "&Fermer"

    void cmdFindNext_Click(int index);
    void cmdReplace_Click();
    void cmdAnnulerRemplacer_Click();
    void Form_KeyDown(int keyCode);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
