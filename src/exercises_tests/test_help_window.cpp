#include "exercises_tests/test_help_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

TestHelpWindow::TestHelpWindow() : Form<TestHelpWindow>(QStringLiteral("Feuille20"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Aide (Test)"));
}

void TestHelpWindow::Form_Load()
{
    Move(0, 0, 7485, 3345);
    CenterForm(*this);
}
