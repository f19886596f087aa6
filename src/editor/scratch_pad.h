// The scratch pad: a grid of one-character cells.
#pragma once

#include "platform/form.h"

class Feuille15 : public Form<Feuille15> {
    Q_OBJECT
public:
    Feuille15();

protected:
    void Form_Load() override;
};
