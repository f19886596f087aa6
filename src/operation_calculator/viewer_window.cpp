#include "operation_calculator/viewer_window.h"

Feuille6::Feuille6() : Form<Feuille6>(QStringLiteral("Feuille6"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Visualisateur"));
}

void Feuille6::Form_Load()
{
}
