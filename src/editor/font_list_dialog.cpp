#include "editor/font_list_dialog.h"

Feuille3::Feuille3() : Form<Feuille3>(QStringLiteral("Feuille3"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Polices"));
}

void Feuille3::Form_Load()
{
}
