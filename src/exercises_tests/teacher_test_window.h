// The teacher's test ("Test du Prof."): a dated sheet prepared by the teacher. Closing it clears its running flag, closes the
// test help window and, when no other test runs, the tools come back (the activity controller hears the closing).
#pragma once

#include "platform/form.h"

class QPushButton;

// The system's window frmTestProf.
class TeacherTestWindow : public Form<TeacherTestWindow> {
    Q_OBJECT
public:
    TeacherTestWindow();

    QPushButton* cmdEditerResultats = nullptr; // the results into the editor

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};
