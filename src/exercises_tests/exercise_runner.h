// The exercise runner ("Exerciseur"): the built-in exercise sheets. Its
// closing gives back the main window's "E&xerciseur" entry (the activity
// controller hears it).
#pragma once

#include "platform/form.h"

// The system's window Feuille9.
class ExerciseRunnerWindow : public Form<ExerciseRunnerWindow> {
    Q_OBJECT
public:
    ExerciseRunnerWindow();

protected:
    void Form_Load() override;
};
