// The learning window: numeration, written operations and manipulation. It does
// not give back the main window's "&Apprendre" entry when it closes.
#pragma once

#include "platform/form.h"

// The system's window frmApprendre.
class LearningWindow : public Form<LearningWindow> {
    Q_OBJECT
public:
    LearningWindow();

protected:
    void Form_Load() override;
};
