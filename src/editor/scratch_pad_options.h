// The scratch pad's options: colours and cells per row.
#pragma once

#include "platform/form.h"

class Feuille16 : public Form<Feuille16> {
    Q_OBJECT
public:
    Feuille16();

protected:
    void Form_Load() override;
};
