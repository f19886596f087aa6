// The editor ("Editeur"): owns the program's one document, into which the
// other windows write their results.
#pragma once

#include "platform/form.h"

class QPlainTextEdit;

class Feuille2 : public Form<Feuille2> {
    Q_OBJECT
public:
    Feuille2();

    QPlainTextEdit* TxtFichier = nullptr; // the document

    // Shows or hides the editing menus and toolbar buttons 3 to 14 by whether
    // TxtFichier is enabled (the shared ShowEditorCommands).
    void ShowEditorCommandsNow();

protected:
    void Form_Load() override;
};
