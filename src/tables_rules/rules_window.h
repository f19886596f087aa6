// The rules window ("Règles"): the rule of the operation whose button is
// pressed on the operation calculator's toolbar when the window loads.
#pragma once

#include "platform/form.h"

class Feuille13 : public Form<Feuille13> {
    Q_OBJECT
public:
    Feuille13();

    int RegleAffichee = 0; // the operation (1 to 8) whose rule is shown, 0 for none

protected:
    void Form_Load() override;
};
