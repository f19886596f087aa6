#include "tables_rules/rules_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "platform/activities.h"

RulesWindow::RulesWindow() : Form<RulesWindow>(QStringLiteral("Feuille13"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Règles"));
}

void RulesWindow::Form_Load()
{
    Move(0, 0, 9360, 6750);
    CenterForm(*this);
    RegleAffichee = PressedOperationButton();
}
