#include "editor/scratch_pad_options.h"

Feuille16::Feuille16() : Form<Feuille16>(QStringLiteral("Feuille16"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Options"));
}

void Feuille16::Form_Load()
{
}
