// The test help window ("Aide (Test)"): the steps to follow in a test.
#pragma once

#include "platform/form.h"

class Feuille20 : public Form<Feuille20> {
    Q_OBJECT
public:
    Feuille20();

protected:
    void Form_Load() override;
};
