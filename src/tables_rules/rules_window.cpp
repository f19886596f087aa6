#include "tables_rules/rules_window.h"
#include "shell/neighbour_links.h"

Feuille13::Feuille13() : Form<Feuille13>(QStringLiteral("Feuille13"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Règles"));
    resize(624, 450);
}

void Feuille13::Form_Load()
{
    RegleAffichee = PressedOperationButton();
}
