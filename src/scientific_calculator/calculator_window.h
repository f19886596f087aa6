// The scientific and statistics calculator ("Calculatrice"). Its closing
// sets the main window's "Ca&lculatrice" entry back by the tool switch (the
// activity controller hears it).
#pragma once

#include "platform/form.h"

// The system's window Calculator.
class ScientificCalculatorWindow : public Form<ScientificCalculatorWindow> {
    Q_OBJECT
public:
    ScientificCalculatorWindow();

protected:
    void Form_Load() override;
};
