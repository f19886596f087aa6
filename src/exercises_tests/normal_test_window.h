// The normal test ("Test normal"): twenty timed calculations at six levels.
// The pupil chooses a level, answers each calculation, moves freely between
// them and "Terminer" marks all twenty at once (5 points each); "Editer les
// résultats" writes the marked run into the document. Closing it clears its
// running flag, closes the test help window and, when no other test runs,
// the tools come back (the activity controller hears the closing).
#pragma once

#include "exercises_tests/logic/test_reports.h"
#include "platform/form.h"

#include <array>
#include <optional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TestClock;
class Timer;

// The system's window Feuille19.
class NormalTestWindow : public Form<NormalTestWindow> {
    Q_OBJECT
public:
    NormalTestWindow();

    // The first/last rule: "<<" off on calculation 1, ">>" off on 20.
    void Update_First_Last_Commands();
    // The level lock: every level button but the current level's disabled.
    void Mettre_A_Jour_Options();
    // Stops and zeroes the clock; lblTime keeps the last time shown.
    void InialiserTemps();

    // Handlers (pressing a button from code calls the same).
    void optGroupeExercices_Click(int index);
    void cmdSuivant_Click();
    void cmdPrecedent_Click();
    void cmdPremierDernier_Click(int index);
    void cmdTerminer_Click();
    void cmdEditerResultats_Click();
    void cmdAvance_Click();
    void cmdAide_Click();
    void cmdFermer_Click();
    // The bank: writes calculation i of the current level into its box and
    // records its expected value.
    void txtExercice_Change(int index);

    QString Niveau;            // "NIVEAU1" to "NIVEAU6"
    qint16 NumeroNiveau = 0;   // 1 to 6
    qint16 NumeroExercice = 0; // 0 to 19
    std::array<std::optional<double>, 20> ResultatsAttendus;
    std::array<std::optional<QString>, 20> ReponsesEleve;
    bool OptionsVerrouillees = false;

    std::vector<QPushButton*> optGroupeExercices; // "optGroupeExercices(k)"
    std::vector<QLineEdit*> txtExercice;          // "txtExercice(i)"
    std::vector<QLineEdit*> txtReponse;           // "txtReponse(i)"
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* lblExerciceNumero = nullptr;
    QLabel* lblReponseNumero = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* lblTime = nullptr;
    std::vector<QPushButton*> cmdPremierDernier; // "<<", ">>"
    QPushButton* cmdPrecedent = nullptr;
    QPushButton* cmdSuivant = nullptr;
    QPushButton* cmdTerminer = nullptr;
    QPushButton* cmdEditerResultats = nullptr; // the results into the editor
    QPushButton* cmdAvance = nullptr;
    QPushButton* cmdAide = nullptr;
    QPushButton* cmdFermer = nullptr;
    Timer* Timer1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCalculation(int index, bool select);
    void setNumberLabels(int index);
    QLineEdit* makeExerciseBox(int index);
    QLineEdit* makeAnswerBox(int index);

    TestClock* m_clock = nullptr;
    // What "Terminer" marked, for the report.
    std::optional<NormalReportInput> m_marked;
};
