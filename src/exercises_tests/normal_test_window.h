// The normal test ("Test normal"): twenty timed calculations at six levels. Closing it clears its running flag, closes the
// test help window and, when no other test runs, the tools come back (the activity controller hears the closing).
#pragma once

#include "platform/form.h"

class QPushButton;

// The system's window Feuille19.
class NormalTestWindow : public Form<NormalTestWindow> {
    Q_OBJECT
public:
    NormalTestWindow();

    QPushButton* cmdEditerResultats = nullptr; // the results into the editor

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};
