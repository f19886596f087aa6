// The go-to-line dialog ("Atteindre la ligne") of the editor: selects a whole
// line of the document by its number.
#pragma once

#include "platform/form.h"

class QLineEdit;
class QPushButton;

class frmGoToLine : public Form<frmGoToLine> {
    Q_OBJECT
public:
    frmGoToLine();

    QLineEdit* txtLineNum = nullptr;     // at most 4 characters, kept numeric
    QPushButton* cmdGoToLine = nullptr;  // "Atteindre"
    QPushButton* cmdClose = nullptr;     // "Fermer"

    void txtLineNum_Change();
    void cmdGoToLine_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;
};
