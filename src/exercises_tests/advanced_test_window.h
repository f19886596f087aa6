// The advanced test ("Test avancé"): fifty timed word problems. Closing it clears its running flag, closes the
// test help window and, when no other test runs, the tools come back (the activity controller hears the closing).
#pragma once

#include "platform/form.h"

class QPushButton;

class Feuille21 : public Form<Feuille21> {
    Q_OBJECT
public:
    Feuille21();

    QPushButton* cmdEditerResultats = nullptr; // the results into the editor

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};
