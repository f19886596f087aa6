// The calculator shown in the main window's area, as the window tests of the
// calculator start from it.
#pragma once

#include "scientific_calculator/calculator_window.h"

#include <QAction>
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

// The print entries the calculator's menu shows: "1" for each shown, in the
// order graph, text, histogram.
inline QString shownPrints(ScientificCalculatorWindow& w)
{
    QString shown;
    for (QAction* a : w.mnuPrint)
        shown += a->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
    return shown;
}
