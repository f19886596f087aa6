// The exercise runner ("Exerciseur"): eight built-in sheets of calculations,
// one per operation, shown one at a time; "Éditer" copies the sheet shown to
// the clipboard and appends it to the document. Its closing gives back the
// main window's "E&xerciseur" entry (the activity controller hears it).
#pragma once

#include "platform/form.h"

#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The system's window Feuille9.
class ExerciseRunnerWindow : public Form<ExerciseRunnerWindow> {
    Q_OBJECT
public:
    ExerciseRunnerWindow();

    static constexpr int SheetCount = 8;

    QPushButton* cmdPrecedent = nullptr;             // "< Précédente"
    QPushButton* cmdSuivant = nullptr;               // "Suivante >"
    QPushButton* cmdOuvrirFichierExercice = nullptr; // "Éditer"
    QPushButton* cmdFermer = nullptr;                // "Fermer"
    QFrame* Frame1 = nullptr;
    QLabel* Etiquette1 = nullptr;                    // "Fiche d'exercices :"
    std::vector<QPlainTextEdit*> txtGrpExercice;     // one box per sheet, 0 to 7

    qint16 NumeroFiche = 0; // the sheet shown, 0 to 7

    // The text of sheet i (0 to 7) as built into the program, lines ended by
    // CR LF; false when it can't be read.
    static bool SheetText(int index, QString& text);

    void cmdSuivant_Click();
    void cmdPrecedent_Click();
    void cmdOuvrirFichierExercice_Click();
    void cmdFermer_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // Writes sheet i's own text into its box (typing into a box is undone at once).
    void txtGrpExercice_Change(int index);
    void ShowSheet(int index);
};

// Appends sheet n's text to the document, right after what it holds (an open
// file included), and lets the editor save it.
void AppendExerciseToEditor(qint16 n);
