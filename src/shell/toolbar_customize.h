// The main toolbar's customisation dialog ("Personnaliser la barre d'outils"):
// the user ticks the buttons to show and moves them up and down.
#pragma once

#include "platform/form.h"

class Feuille7;
class QListWidget;
class QPushButton;

class frmPersonnaliser : public Form<frmPersonnaliser> {
    Q_OBJECT
public:
    frmPersonnaliser();

    QListWidget* lstBoutons = nullptr; // the buttons in their order; ticked ones are shown
    QPushButton* cmdMonter = nullptr;
    QPushButton* cmdDescendre = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnuler = nullptr;

    // Opens the dialog on the main window's toolbar; "OK" applies the new layout.
    static void Customize(Feuille7& main);

    void cmdMonter_Click();
    void cmdDescendre_Click();
    void cmdOK_Click();
    void cmdAnnuler_Click();

private:
    Feuille7* m_main = nullptr;
};
