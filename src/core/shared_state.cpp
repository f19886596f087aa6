/*
 * Puts every run-time member of SharedState back to the value it has when a run starts, so that
 * tests begin as a fresh run does. It resets the settings first through the settings table's
 * ResetSettings, then the document, session, test, message, blink and graph state.
 */
#include "core/shared_state.h"
#include "core/settings_table.h"

void SharedState::reset()
{
    ResetSettings();
    TypeUtilisateur.clear();
    SeparateurDecimal.clear();
    FichierOuvert = FichierEnregistre = false;
    LongueurTexteEditeur = 0;
    NomFichierEditeur.clear();
    CouleurTexteEditeur = CouleurFondEditeur = QVariant();
    NbOperationsEffectuees = NbOperationsReussies = 0;
    NbCellulesParLigne = 0;
    // The per-operation results are emptied along with the two counters above, so that indexes 1
    // to NbOperationsEffectuees still match a count of zero.
    ResultatsOperations.clear();
    CalculIndisponible = false;
    TypeDeTable.clear();
    RessourcesPerdues = false;
    TypeDeTest.clear();
    TestNormalEnCours = TestAvanceEnCours = TestProfEnCours = false;
    MsgTexte.clear();
    MsgTitre.clear();
    MsgStyle = MsgReponse = 0;
    ClignotementActif = false;
    ClignoterResultat = QVariant();
    ClignoterOperandes = QVariant();
    ClignoterExposant = false;
    GraphXTitle.clear();
    GraphYTitle.clear();
    GraphTitle.clear();
    GraphTitlesColor = GraphBackColor = GraphLinesColor = GraphDotsColor = GraphGridColor = GraphFrameColor = 0;
    GraphLineType = GraphDotsType = GraphStyle = 0;
    GraphLineWidth = 0;
    GraphIsSolid = GraphGridVisible = false;
}
