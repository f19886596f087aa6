#include "learning/learning_window.h"

frmApprendre::frmApprendre() : Form<frmApprendre>(QStringLiteral("frmApprendre"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Apprendre les chiffres, les nombres et les opérations mathématiques"));
    resize(480, 320);
}

void frmApprendre::Form_Load()
{
}
