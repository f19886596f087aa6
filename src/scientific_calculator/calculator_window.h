// The scientific and statistics calculator ("Calculatrice"). Closing it sets
// the main window's "Ca&lculatrice" entry back by the tool switch.
#pragma once

#include "platform/form.h"

class Calculator : public Form<Calculator> {
    Q_OBJECT
public:
    Calculator();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};
