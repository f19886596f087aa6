#include "learning/learning_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

LearningWindow::LearningWindow() : Form<LearningWindow>(QStringLiteral("frmApprendre"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Apprendre les chiffres, les nombres et les opérations mathématiques"));
}

void LearningWindow::Form_Load()
{
    Move(0, 0, 12000, 8400);
    CenterForm(*this);
}
