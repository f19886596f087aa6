// The scientific and statistics calculator ("Calculatrice"). Its closing
// sets the main window's "Ca&lculatrice" entry back by the tool switch (the
// activity controller hears it).
#pragma once

#include "platform/form.h"

class Calculator : public Form<Calculator> {
    Q_OBJECT
public:
    Calculator();

protected:
    void Form_Load() override;
};
