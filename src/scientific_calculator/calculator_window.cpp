#include "scientific_calculator/calculator_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"

ScientificCalculatorWindow::ScientificCalculatorWindow() : Form<ScientificCalculatorWindow>(QStringLiteral("Calculator"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Calculatrice"));
}

void ScientificCalculatorWindow::Form_Load()
{
    Move(0, 0, 4020, 3450);
    CenterForm(*this);
}

