// The test preparation ("Préparer un Test"): the teacher writes the dated sheets.
#pragma once

#include "platform/form.h"

class frmTestPrep : public Form<frmTestPrep> {
    Q_OBJECT
public:
    frmTestPrep();

protected:
    void Form_Load() override;
};
