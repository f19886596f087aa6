// The teacher's test ("Test du Prof."): the pupil picks a dated sheet prepared
// by the teacher, answers each exercise, moves between them and "Terminer"
// gives the note. The teacher's solutions are never shown. Closing it clears
// its running flag, closes the test help window and, when no other test runs,
// the tools come back (the activity controller hears the closing).
#pragma once

#include "exercises_tests/logic/test_marking.h"
#include "platform/form.h"

#include <QList>
#include <QStringList>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Timer;

// The system's window frmTestProf.
class TeacherTestWindow : public Form<TeacherTestWindow> {
    Q_OBJECT
public:
    TeacherTestWindow();

    QComboBox* cboExFilesListe = nullptr;           // the sheet dates, "dd mm yyyy"
    QLabel* lblExerciceNumero = nullptr;
    QPlainTextEdit* txtExercice = nullptr;
    QLabel* lblReponseNumero = nullptr;
    QLineEdit* txtReponse = nullptr;
    std::vector<QPushButton*> cmdPremierDernier;    // (0) "<<", (1) ">>"
    QPushButton* cmdPrecedent = nullptr;            // "< Précédent"
    QPushButton* cmdSuivant = nullptr;              // "Suivant >"
    QPushButton* cmdTerminer = nullptr;             // "Terminer"
    QPushButton* cmdEditerResultats = nullptr;      // the results into the editor
    QPushButton* cmdAide = nullptr;                 // "Aide"
    QPushButton* cmdFermer = nullptr;               // "Fermer"
    QLabel* Label1 = nullptr;                       // "Note finale"
    QLabel* lblNote = nullptr;
    QLabel* lblTime = nullptr;
    Timer* Timer1 = nullptr;                        // the clock, one tick a second

    // The sheet in the window.
    QString SheetDirectory;
    qint16 CurrentExercise = 0; // from 1; 0 before a sheet is loaded
    qint16 ExerciseCount = 0;   // the number of solutions of the loaded sheet
    QStringList Exercises;
    QStringList Solutions;      // blanks trimmed at both ends
    QStringList Answers;        // as typed
    QList<double> ExercisePoints; // given by "Terminer"
    ClockCounters Clock; // Heures, Minutes and Secondes of the run

    // What "Terminer" marked, as the report reads it.
    struct MarkedRun {
        QStringList exercises;
        QStringList answers;
        QList<double> points; // earned: an exercise's points when its answer scored, else 0
        QString note;
        QString time;
    };
    const MarkedRun& markedRun() const { return m_marked; }

    // Lists the dates of the sheets in the sheet folder; false when the
    // folder can't be made or read.
    bool LoadExFilesList();
    // Stops the clock and sets it to 0; the label keeps the time shown.
    void InialiserTemps();

    void cboExFilesListe_Click();
    void cmdPremierDernier_Click(int index);
    void cmdPrecedent_Click();
    void cmdSuivant_Click();
    void cmdTerminer_Click();
    void cmdEditerResultats_Click();
    void cmdAide_Click();
    void cmdFermer_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeepAnswer();
    void ShowExercise();
    // No sheet: the lists empty, nothing to move to or mark.
    void ForgetSheet();
    MarkedRun m_marked;
    QString m_loadedDate; // the date of the sheet being taken; empty when none
    QString m_listingFailure; // what the last listing's failure says: why, where it names it
};
