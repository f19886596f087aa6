#include "exercises_tests/exercise_runner.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"


Feuille9::Feuille9() : Form<Feuille9>(QStringLiteral("Feuille9"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Exerciseur"));
}

void Feuille9::Form_Load()
{
    Move(0, 0, 9600, 7200);
    CenterForm(*this);
}
