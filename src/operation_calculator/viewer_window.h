// The viewer: the last operation laid out as a written sum.
#pragma once

#include "platform/form.h"

class Feuille6 : public Form<Feuille6> {
    Q_OBJECT
public:
    Feuille6();

protected:
    void Form_Load() override;
};
