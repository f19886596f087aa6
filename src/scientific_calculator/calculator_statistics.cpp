// The calculator's statistics sub-mode: the switch, the removal of selected
// items and "CA" on the list lstData, which is the tape outside the sub-mode.
#include "scientific_calculator/calculator_window.h"

#include "core/shared_state.h"
#include "core/vb.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

void ScientificCalculatorWindow::setStatisticKeysEnabled(bool enabled)
{
    for (QPushButton* b : {cmdAvg, cmdData, cmdEcart, cmdSum, cmdSumCub, cmdSumSquare, cmdVar, cmdMax, cmdMIN,
                           AniPushButton2})
        b->setEnabled(enabled);
    Text1[1]->setEnabled(enabled);
    Text1[2]->setEnabled(enabled);
}

void ScientificCalculatorWindow::cmdStat_Click()
{
    CalculatorEngine& e = *m_engine;
    // Like every mode change, the switch starts a new calculation: an
    // operation left pending on one side never takes the next number typed
    // on the other.
    e.NewCalculation();
    emptyTape(true);
    if (cmdStat->text() == QLatin1String("&NStat")) {
        // A curve's entry ends here: the lines of its values would otherwise
        // come into the list among the values, and the display's keys would
        // go on typing a parameter.
        if (e.LastKeyKind == QLatin1String("GRAPH")) {
            AniPushButton1->setEnabled(false);
            m_curveEntry->restart();
            e.LastKeyKind = QStringLiteral("NONE");
        }
        // A prompt or a curve's equation left on the display is no value: it
        // goes, and the next digit starts the first value.
        double shown = 0;
        if (!e.AlphabetMode && !vb::TextToDouble(ReadOut->text(), shown)) {
            ReadOut->clear();
            e.LastKeyKind = QStringLiteral("NONE");
        }
        cmdStat->setText(QStringLiteral("&Stat"));
        e.StatisticsMode = true;
        showPrintEntries();
        setStatisticKeysEnabled(true);
        setCaption(QStringLiteral("Calculatrice [mode scientifique et statistique]"));
    } else {
        leaveStatistics(QStringLiteral("Calculatrice [mode scientifique]"));
    }
    FocusReadOut();
}

void ScientificCalculatorWindow::leaveStatistics(const QString& caption)
{
    cmdStat->setText(QStringLiteral("&NStat"));
    m_engine->StatisticsMode = false;
    // Every print entry of the current mode comes back, the graph's too.
    showPrintEntries();
    setStatisticKeysEnabled(false);
    setCaption(caption);
}

void ScientificCalculatorWindow::cmdEffacerDernier_Click()
{
    if (lstData->selectedItems().isEmpty()) {
        MsgBox(QStringLiteral("Sélectionnez d'abord l'élément à enlever dans la liste."), MsgBox::Exclamation);
        return;
    }
    for (int i = lstData->count() - 1; i >= 0; --i) {
        if (!lstData->item(i)->isSelected())
            continue;
        // Outside the sub-mode the list is the tape, and a curve's template
        // and parameter lines are no values either: the count goes down only
        // for a value taken away.
        double value = 0;
        const bool counted = m_engine->StatisticsMode && m_engine->StatCount > 0
                             && vb::TextToDouble(lstData->item(i)->text().trimmed(), value);
        delete lstData->takeItem(i);
        m_engine->itemRemoved(i, counted);
    }
    FocusReadOut();
}

void ScientificCalculatorWindow::cmdClearAll_Click()
{
    emptyTape(true);
    FocusReadOut();
}

void ScientificCalculatorWindow::emptyTape(bool resetCount)
{
    lstData->clear();
    m_engine->listEmptied(resetCount);
}
