#include "exercises_tests/exercise_runner.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"


ExerciseRunnerWindow::ExerciseRunnerWindow() : Form<ExerciseRunnerWindow>(QStringLiteral("Feuille9"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Exerciseur"));
}

void ExerciseRunnerWindow::Form_Load()
{
    Move(0, 0, 9600, 7200);
    CenterForm(*this);
}
