// The calculator's opening commands: the activity windows it offers, the
// rules of the chosen operation and the start of a normal test.
#include "operation_calculator/operation_window.h"

#include "editor/scratch_pad.h"
#include "platform/dialogs.h"
#include "shell/shared_state.h"

#include <QAction>

void Feuille1::Commande5_Click()
{
    BusyCursor busy;
    enableMainMenu("mnuItemCalculatrice", false);
}

void Feuille1::cmdApprendre_Click()
{
    BusyCursor busy;
    enableMainMenu("mnuItemApprendre", false);
}

void Feuille1::cmdBrouillon_Click()
{
    BusyCursor busy;
    Feuille15::instance().Show();
}

void Feuille1::cmdExercice_Click()
{
    BusyCursor busy;
    enableMainMenu("mnuItemExerciceur", false);
}

void Feuille1::cmdTables_Click()
{
    BusyCursor busy;
}

void Feuille1::cmdRegles_Click()
{
    BusyCursor busy;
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
}

void Feuille1::cmdTest_Click()
{
    BusyCursor busy;
    SharedState::TestNormalEnCours = true;
}
