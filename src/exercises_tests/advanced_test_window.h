// The advanced test ("Test avancé"): fifty timed word problems. Closing it clears its running flag, closes the
// test help window and, when no other test runs, the tools come back (the activity controller hears the closing).
#pragma once

#include "platform/form.h"

class QPushButton;

// The system's window Feuille21.
class AdvancedTestWindow : public Form<AdvancedTestWindow> {
    Q_OBJECT
public:
    AdvancedTestWindow();

    QPushButton* cmdEditerResultats = nullptr; // the results into the editor

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};
