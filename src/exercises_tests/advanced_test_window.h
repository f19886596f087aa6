// The advanced test ("Test avancé"): fifty timed word problems. The pupil
// answers each problem, moves freely between them and "Terminer" marks all
// fifty at once (2 points each, every answer read as ReadAdvancedAnswer
// reads it: its digits, a decimal comma or point and a minus before it);
// "Éditer" writes the marked run into the document, by the same reading.
// Closing it clears its running flag, closes the test help window and, when
// no other test runs, the tools come back (the activity controller hears the
// closing).
#pragma once

#include "exercises_tests/logic/test_reports.h"
#include "platform/form.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TestClock;
class Timer;

// The system's window Feuille21.
class AdvancedTestWindow : public Form<AdvancedTestWindow> {
    Q_OBJECT
public:
    AdvancedTestWindow();

    // Where the problems' texts come from (k from 1 to 50; false: can't be
    // read). Tests put a failing source here; empty: the built-in texts.
    using ProblemSource = std::function<bool(int k, QString& text)>;
    static void setProblemSource(ProblemSource source);

    // Enables "<<" and ">>" away from the first and last problems.
    void Update_First_Last_Commands();
    // Stops and zeroes the clock; lblTime keeps the last time shown.
    void InialiserTemps();

    void cmdSuivant_Click();
    void cmdPrecedent_Click();
    void cmdPremierDernier_Click(int index);
    void cmdTerminer_Click();
    void cmdEditerResultats_Click();
    void cmdAide_Click();
    void cmdFermer_Click();
    // The problem loader: puts problem i + 1's text back into its box and
    // records its expected answer.
    void txtExercice_Change(int index);

    qint16 NumeroExercice = 0;
    std::array<QString, 50> ResultatsAttendus;
    std::array<std::optional<QString>, 50> ReponsesEleve;
    // The answers as KeepDigitsAndCommas keeps them ("-3", "0,4"): what the
    // note and the report both read.
    std::array<std::optional<QString>, 50> ReponsesFiltrees;

    std::vector<QPlainTextEdit*> txtExercice; // "txtExercice(i)"
    std::vector<QLineEdit*> txtReponse;       // "txtReponse(i)"
    QLabel* lblExerciceNumero = nullptr;
    QLabel* lblReponseNumero = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblNote = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblTime = nullptr;
    std::vector<QPushButton*> cmdPremierDernier; // "<<", ">>"
    QPushButton* cmdPrecedent = nullptr;
    QPushButton* cmdSuivant = nullptr;
    QPushButton* cmdAide = nullptr;
    QPushButton* cmdEditerResultats = nullptr; // the results into the editor
    QPushButton* cmdTerminer = nullptr;
    QPushButton* cmdFermer = nullptr;
    Timer* Timer1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void showProblem(int index);
    void setNumberLabels(int index);

    TestClock* m_clock = nullptr;
    bool m_loading = false; // the loader's own write is under way
    std::optional<AdvancedReportInput> m_marked;
};
