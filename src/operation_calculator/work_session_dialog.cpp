#include "operation_calculator/work_session_dialog.h"

Feuille12::Feuille12() : Form<Feuille12>(QStringLiteral("Feuille12"), Kind::TopLevel)
{
    setCaption(QStringLiteral("Session de travail"));
}

void Feuille12::Form_Load()
{
}
