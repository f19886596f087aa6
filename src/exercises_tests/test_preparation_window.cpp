#include "exercises_tests/test_preparation_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

TestPreparationWindow::TestPreparationWindow() : Form<TestPreparationWindow>(QStringLiteral("frmTestPrep"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Préparer un Test"));
}

void TestPreparationWindow::Form_Load()
{
    Move(0, 0, 9600, 7200);
    CenterForm(*this);
}
