// The rules window ("Règles"): the rule of the operation whose button is
// pressed on the operation calculator's toolbar when the window loads.
#pragma once

#include "platform/form.h"

// The system's window Feuille13.
class RulesWindow : public Form<RulesWindow> {
    Q_OBJECT
public:
    RulesWindow();

    int RegleAffichee = 0; // the operation (1 to 8) whose rule is shown, 0 for none

protected:
    void Form_Load() override;
};
