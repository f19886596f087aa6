#include "core/shared_state.h"

void SharedState::reset()
{
    DefUserName.clear();
    DefCompanyName.clear();
    WorkDirectory.clear();
    TestDirectory.clear();
    Son.clear();
    GenereNombres = GenereEntier = GenerePositif = GenereEntierQlq = false;
    LongMaxNombres = NbreChiffresApVirg = NbreChiffresApVirg1 = 0;
    TypeAxes.clear();
    GenereExpression = false;
    Intervalle = 0;
    Use_Calculator = User_Editor = User_Tables = User_Exercises = User_Learn = User_Rules = User_Visual = false;
    TypeUtilisateur.clear();
    SeparateurDecimal.clear();
    FichierOuvert = FichierEnregistre = false;
    LongueurTexteEditeur = 0;
    NomFichierEditeur.clear();
    CouleurTexteEditeur = CouleurFondEditeur = QVariant();
    NbOperationsEffectuees = NbOperationsReussies = 0;
    NbCellulesParLigne = 0;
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
}
