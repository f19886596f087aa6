// The font list dialog of the editor.
#pragma once

#include "platform/form.h"

class Feuille3 : public Form<Feuille3> {
    Q_OBJECT
public:
    Feuille3();

protected:
    void Form_Load() override;
};
