// The calculator's opening commands: the activity windows it offers, the
// rules of the chosen operation and the start of a normal test.
#include "operation_calculator/operation_window.h"

#include "editor/scratch_pad.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/normal_test_window.h"
#include "learning/learning_window.h"
#include "platform/dialogs.h"
#include "scientific_calculator/calculator_window.h"
#include "shell/main_window.h"
#include "core/shared_state.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"

#include <QAction>

void Feuille1::Commande5_Click()
{
    BusyCursor busy;
    Calculator::instance().Show();
    Feuille7::instance().mnuItemCalculatrice->setEnabled(false);
}

void Feuille1::cmdApprendre_Click()
{
    BusyCursor busy;
    frmApprendre& learning = frmApprendre::instance();
    learning.Show();
    learning.SetFocus();
    Feuille7::instance().mnuItemApprendre->setEnabled(false);
}

void Feuille1::cmdBrouillon_Click()
{
    BusyCursor busy;
    Feuille15::instance().Show();
}

void Feuille1::cmdExercice_Click()
{
    BusyCursor busy;
    Feuille9::instance().Show();
    Feuille7::instance().mnuItemExerciceur->setEnabled(false);
}

void Feuille1::cmdTables_Click()
{
    BusyCursor busy;
    Feuille11& tables = Feuille11::instance();
    tables.Show();
    tables.SetFocus();
}

void Feuille1::cmdRegles_Click()
{
    if (SelectedOperation() == 0) {
        SharedState::MsgTexte = QStringLiteral("Choisissez d'abord une opération!");
        MsgBox(SharedState::MsgTexte, MsgBox::Exclamation);
        return;
    }
    if (SharedState::RessourcesPerdues) {
        MsgBox(QStringLiteral("Un fichier ressource nécessaire au Visualisateur est perdu.") + QChar(13)
                   + QStringLiteral("Assurez-vous que Calvorin est bien installé."),
               MsgBox::Exclamation);
        return;
    }
    BusyCursor busy;
    // The rules window shows the rule of the operation pressed when it loads.
    if (Feuille13::isLoaded() && Feuille13::loaded()->Visible())
        Feuille13::unload();
    Feuille13& rules = Feuille13::instance();
    rules.Show();
    rules.SetFocus();
}

// "Test": the normal test starts with the same tool locks as from the main
// window, so no tool the test takes away stays usable from here.
void Feuille1::cmdTest_Click()
{
    BusyCursor busy;
    SharedState::TestNormalEnCours = true;
    Commande5->setEnabled(false);
    cmdApprendre->setEnabled(false);
    Commande1->setEnabled(false);
    Feuille7& main = Feuille7::instance();
    main.LockToolsForTest();
    main.mnuItemTestNormal->setEnabled(false);
    cmdTest->setEnabled(false);
    Feuille19::instance().Show();
}
