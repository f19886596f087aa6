// The go-to-line dialog ("Atteindre la ligne") of the editor: selects a whole
// line of the document by its number.
#pragma once

#include "platform/form.h"

class QLineEdit;
class QPushButton;

// The system's window frmGoToLine.
class GoToLineDialog : public Form<GoToLineDialog> {
    Q_OBJECT
public:
    GoToLineDialog();

    QLineEdit* txtLineNum = nullptr;     // at most 4 characters, kept numeric
    QPushButton* cmdGoToLine = nullptr;  // "Atteindre"
    QPushButton* cmdClose = nullptr;     // "Fermer"

    void txtLineNum_Change();
    void cmdGoToLine_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;
};
