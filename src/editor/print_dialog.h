// The print dialog: page range, copies and font, then the paginated print.
#pragma once

#include "platform/form.h"

class Feuille8 : public Form<Feuille8> {
    Q_OBJECT
public:
    Feuille8();

protected:
    void Form_Load() override;
};
