// The rules for decimal numbers and divisibility ("Règles Plus!").
#pragma once

#include "platform/form.h"

class Feuille24 : public Form<Feuille24> {
    Q_OBJECT
public:
    Feuille24();

protected:
    void Form_Load() override;
};
