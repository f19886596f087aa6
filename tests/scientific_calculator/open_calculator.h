// The calculator shown in the main window's area, as the window tests of the
// calculator start from it.
#pragma once

#include "scientific_calculator/calculator_window.h"

#include <QTest>

inline ScientificCalculatorWindow& openCalculator()
{
    ScientificCalculatorWindow& w = ScientificCalculatorWindow::instance();
    w.Show();
    // The child window lives in the main window's area: show that too.
    w.frame()->window()->show();
    (void)QTest::qWaitForWindowExposed(w.frame()->window());
    return w;
}
