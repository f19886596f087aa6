// The calculator's opening commands: the activity windows it offers, the
// rules of the chosen operation and the start of a normal test.
#include "operation_calculator/operation_window.h"

#include "platform/activities.h"
#include "platform/dialogs.h"
#include "core/shared_state.h"

void OperationWindow::Commande5_Click() { OpenActivity(Activity::ScientificCalculator); }

void OperationWindow::cmdApprendre_Click() { OpenActivity(Activity::Learning); }

void OperationWindow::cmdBrouillon_Click() { OpenActivity(Activity::ScratchPad); }

void OperationWindow::cmdExercice_Click() { OpenActivity(Activity::ExerciseRunner); }

void OperationWindow::cmdTables_Click() { OpenActivity(Activity::Tables); }

void OperationWindow::cmdRegles_Click()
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
    // The rules window shows the rule of the operation pressed when it loads.
    OpenActivity(Activity::Rules);
}

// "Test": the normal test starts with the same tool locks as from the main
// window, so no tool the test takes away stays usable from here.
void OperationWindow::cmdTest_Click()
{
    BusyCursor busy;
    SharedState::TestNormalEnCours = true;
    Commande5->setEnabled(false);
    cmdApprendre->setEnabled(false);
    Commande1->setEnabled(false);
    LockToolsForTest(Activity::NormalTest);
    cmdTest->setEnabled(false);
    OpenActivity(Activity::NormalTest);
}
