#include "exercises_tests/exercise_runner.h"
#include "shell/main_window.h"

#include <QAction>

Feuille9::Feuille9() : Form<Feuille9>(QStringLiteral("Feuille9"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Exerciseur"));
    resize(480, 320);
}

void Feuille9::Form_Load()
{
}

void Feuille9::Form_Unload(int& cancel)
{
    (void)cancel;
    Feuille7::instance().mnuItemExerciceur->setEnabled(true);
}
