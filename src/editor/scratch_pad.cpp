#include "editor/scratch_pad.h"

Feuille15::Feuille15() : Form<Feuille15>(QStringLiteral("Feuille15"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Brouillon"));
}

void Feuille15::Form_Load()
{
}
