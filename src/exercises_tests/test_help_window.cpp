#include "exercises_tests/test_help_window.h"

Feuille20::Feuille20() : Form<Feuille20>(QStringLiteral("Feuille20"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Aide (Test)"));
    resize(480, 320);
}

void Feuille20::Form_Load()
{
}
