#include "scientific_calculator/calculator_window.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "shell/main_window.h"
#include "core/shared_state.h"

#include <QAction>

Calculator::Calculator() : Form<Calculator>(QStringLiteral("Calculator"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Calculatrice"));
}

void Calculator::Form_Load()
{
    Move(0, 0, 4020, 3450);
    CenterForm(*this);
}

void Calculator::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    (void)unloadMode;
    Feuille7::instance().mnuItemCalculatrice->setEnabled(SharedState::Use_Calculator);
}
