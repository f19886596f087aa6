// The program's activities, each with its window and, for most, a menu entry
// and a toolbar button of the main window that open it; and the operation
// calculator's command buttons that follow the same tool rules.
#pragma once

enum class Activity {
    Editor,               // Feuille2, "&Editeur"
    OperationCalculator,  // Feuille1, "&Calculateur"
    Viewer,               // Feuille6, "&Visualisateur"
    ExerciseRunner,       // Feuille9, "E&xerciseur"
    Learning,             // frmApprendre, "&Apprendre"
    ScientificCalculator, // Calculator, "Ca&lculatrice"
    Tables,               // Feuille11, the "&Tables" menu
    Rules,                // Feuille13, the "&Règles" submenu
    RulesPlus,            // Feuille24, "Règles &plus!"
    ScratchPad,           // Feuille15, "&Brouillon"
    NormalTest,           // Feuille19, "&Test normal"
    AdvancedTest,         // Feuille21, "Test &avancé"
    TeacherTest,          // frmTestProf, "Test du &Prof."
    TestPreparation,      // frmTestPrep, "Préparer un test"
    Options,              // Feuille17, "&Options"
};
constexpr int ActivityCount = int(Activity::Options) + 1;

// The operation calculator's buttons that the tool switches and the test
// locks enable and disable.
enum class CalculatorTool {
    Calculatrice, // Commande5
    Apprendre,    // cmdApprendre
    Calculer,     // Commande1
    Test,         // cmdTest
    Editer,       // Commande2
    Tables,       // cmdTables
    Exercer,      // cmdExercice
    Regles,       // cmdRegles
    Visualiser,   // Commande4
};
constexpr int CalculatorToolCount = int(CalculatorTool::Visualiser) + 1;
