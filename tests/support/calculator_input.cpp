/*
 * Drives the scientific calculator window from tests as a user would, by clicking its buttons and
 * typing into its cell editor. Generating a series goes through a modal script that fills in and
 * confirms the series dialog.
 */
#include "support/calculator_input.h"

#include "support/harness.h"

#include "scientific_calculator/calculator_window.h"
#include "scientific_calculator/series_generator_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace calvorin::test {

void programFunction(ScientificCalculatorWindow& w, const QString& function)
{
    QTest::mouseClick(w.cmdProgramFunction, Qt::LeftButton);
    // Selecting all first makes the typed function replace the cell's text rather than add to it.
    w.txtCellEdit->selectAll();
    QTest::keyClicks(w.txtCellEdit, function);
    QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
}

void typeRows(ScientificCalculatorWindow& w, const QStringList& xs)
{
    for (int i = 0; i < xs.size(); ++i) {
        // Every value but the first gets a new row first, so three values cost two clicks.
        if (i > 0)
            QTest::mouseClick(w.cmdAddData, Qt::LeftButton);
        w.txtCellEdit->selectAll();
        QTest::keyClicks(w.txtCellEdit, xs.at(i));
    }
    // A single Return after the last value ends the typing.
    QTest::keyClick(w.txtCellEdit, Qt::Key_Return);
}

int generateSeries(ScientificCalculatorWindow& w, const QString& from, const QString& to, const QString& step)
{
    // The script is set up before the click, so it is in place when the dialog opens.
    ModalScript script([&](FormBase& dialog) {
        auto& g = static_cast<SeriesGeneratorWindow&>(dialog);
        QTest::keyClicks(g.txtVal[0], from);
        QTest::keyClicks(g.txtVal[1], to);
        QTest::keyClicks(g.txtVal[2], step);
        QTest::mouseClick(g.cmdOkCancel[0], Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdGenerateSeries, Qt::LeftButton);
    return script.count();
}

} // namespace calvorin::test
