#include "tables_rules/decimal_rules_window.h"

Feuille24::Feuille24() : Form<Feuille24>(QStringLiteral("Feuille24"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Règles Plus!"));
    resize(480, 320);
}

void Feuille24::Form_Load()
{
}
