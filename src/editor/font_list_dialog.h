// The font list dialog ("Liste des polices") of the editor: picks the font
// name and size of the whole document from two lists, with a preview.
#pragma once

#include "platform/form.h"

#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The system's window Feuille3.
class FontListDialog : public Form<FontListDialog> {
    Q_OBJECT
public:
    FontListDialog();

    QListWidget* lstDesFontes = nullptr; // the screen fonts, in the system's order
    QListWidget* lstFontSize = nullptr;  // 28 fixed sizes
    QPlainTextEdit* Texte1 = nullptr;    // the preview
    std::vector<QPushButton*> cmdOK;     // 0 "OK", 1 "&Appliquer"
    QPushButton* cmdAnnuler = nullptr;   // "Fermer"

    void lstDesFontes_Click();
    void lstFontSize_Click();
    void cmdOK_Click(int index);
    void cmdAnnuler_Click();

protected:
    void Form_Load() override;
};
