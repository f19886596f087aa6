// The tables window ("Tables"): tables of operations and lists of multiples.
// The main window presses one of its buttons to choose the table shown;
// closing it gives back the main window's tables entries.
#pragma once

#include "platform/form.h"

class QPushButton;

class Feuille11 : public Form<Feuille11> {
    Q_OBJECT
public:
    Feuille11();

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSoustraction = nullptr;
    QPushButton* cmdMultip = nullptr;
    QPushButton* cmdDivPar2 = nullptr;
    QPushButton* cmdDivPar3 = nullptr;
    QPushButton* cmdDivPar5 = nullptr;
    QPushButton* cmdDivPar7 = nullptr;
    QPushButton* cmdDivPar10 = nullptr;
    QPushButton* cmdDivPar11 = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};
