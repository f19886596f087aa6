// The rules for decimal numbers and divisibility ("Règles Plus!").
#pragma once

#include "platform/form.h"

// The system's window Feuille24.
class DecimalRulesWindow : public Form<DecimalRulesWindow> {
    Q_OBJECT
public:
    DecimalRulesWindow();

protected:
    void Form_Load() override;
};
