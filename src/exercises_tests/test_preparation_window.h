// The test preparation ("Préparer un Test"): the teacher writes the dated sheets.
#pragma once

#include "platform/form.h"

// The system's window frmTestPrep.
class TestPreparationWindow : public Form<TestPreparationWindow> {
    Q_OBJECT
public:
    TestPreparationWindow();

protected:
    void Form_Load() override;
};
