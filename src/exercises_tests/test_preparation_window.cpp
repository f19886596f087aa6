#include "exercises_tests/test_preparation_window.h"

frmTestPrep::frmTestPrep() : Form<frmTestPrep>(QStringLiteral("frmTestPrep"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Préparer un Test"));
    resize(480, 320);
}

void frmTestPrep::Form_Load()
{
}
