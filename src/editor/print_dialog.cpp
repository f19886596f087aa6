#include "editor/print_dialog.h"

Feuille8::Feuille8() : Form<Feuille8>(QStringLiteral("Feuille8"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Imprimer"));
}

void Feuille8::Form_Load()
{
}
