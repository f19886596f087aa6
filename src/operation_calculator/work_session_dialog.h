// The work-session dialog: starts a new session and writes its header into the document.
#pragma once

#include "platform/form.h"

class Feuille12 : public Form<Feuille12> {
    Q_OBJECT
public:
    Feuille12();

protected:
    void Form_Load() override;
};
