// The main toolbar's customisation dialog ("Personnaliser la barre d'outils"):
// the user ticks the buttons to show and moves them up and down.
#pragma once

#include "platform/form.h"

class MainWindow;
class QListWidget;
class QPushButton;

// The system's window frmPersonnaliser.
class ToolbarCustomizeDialog : public Form<ToolbarCustomizeDialog> {
    Q_OBJECT
public:
    ToolbarCustomizeDialog();

    QListWidget* lstBoutons = nullptr; // the buttons in their order; ticked ones are shown
    QPushButton* cmdMonter = nullptr;
    QPushButton* cmdDescendre = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

    // Opens the dialog on the main window's toolbar; "OK" applies the new layout.
    static void Customize(MainWindow& main);

    void cmdMonter_Click();
    void cmdDescendre_Click();
    void cmdOK_Click();
    void cmdAnnuler_Click();

private:
    MainWindow* m_main = nullptr;
};
