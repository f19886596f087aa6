#include "tables_rules/decimal_rules_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

DecimalRulesWindow::DecimalRulesWindow() : Form<DecimalRulesWindow>(QStringLiteral("Feuille24"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Règles Plus!"));
}

void DecimalRulesWindow::Form_Load()
{
    Move(0, 0, 10275, 6465);
    CenterForm(*this);
}
