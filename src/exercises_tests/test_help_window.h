// The test help window ("Aide (Test)"): the steps to follow in a test.
#pragma once

#include "platform/form.h"

// The system's window Feuille20.
class TestHelpWindow : public Form<TestHelpWindow> {
    Q_OBJECT
public:
    TestHelpWindow();

protected:
    void Form_Load() override;
};
