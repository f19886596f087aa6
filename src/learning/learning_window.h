// The learning window: numeration, written operations and manipulation. It does
// not give back the main window's "&Apprendre" entry when it closes.
#pragma once

#include "platform/form.h"

class frmApprendre : public Form<frmApprendre> {
    Q_OBJECT
public:
    frmApprendre();

protected:
    void Form_Load() override;
};
