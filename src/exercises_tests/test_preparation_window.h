// The test preparation ("Préparer un test"): the teacher picks a date on the
// calendar, creates or opens the sheet of that date, types each exercise with
// its answer, moves among them, saves the sheet (both files together),
// deletes sheets and shows either file in the editor.
#pragma once

#include "platform/form.h"

#include <QStringList>

#include <vector>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The system's window frmTestPrep.
class TestPreparationWindow : public Form<TestPreparationWindow> {
    Q_OBJECT
public:
    TestPreparationWindow();

    QLineEdit* txtExFileDate = nullptr;          // the date of the sheet to create
    QCalendarWidget* cal = nullptr;              // shown over the date box while a date is chosen
    QPushButton* cmdNewExFile = nullptr;         // "Nouvelle fiche d'exercices"
    QPushButton* cmdSaveExFile = nullptr;        // "Enregistrer la fiche d'exercices"
    std::vector<QPushButton*> cmdEditExFile;     // (0) exercises, (1) solutions into the editor
    QComboBox* cboExFilesListe = nullptr;        // the sheet dates, "dd mm yyyy"
    QPushButton* cmdOpenFiche = nullptr;         // "Ouvrir la fiche d'exercices"
    QPushButton* cmdDelFiche = nullptr;          // "Supprimer la fiche d'exercices"
    QGroupBox* Frame1 = nullptr;                 // "FICHE datée de : " and the open sheet's date
    QPlainTextEdit* txtExercise = nullptr;
    QLineEdit* txtResponse = nullptr;
    QLabel* lblCurEx = nullptr;                  // current "/" count
    std::vector<QPushButton*> cmdMove;           // first, previous, next, last
    QPushButton* cmdAddEx = nullptr;             // "Ajouter un exercice"
    QPushButton* cmdDelEx = nullptr;             // "Supprimer un exercice"
    QPushButton* cmdClose = nullptr;             // "Fermer"

    // The sheet in memory.
    QString SheetDirectory;
    QStringList SheetExercises;
    QStringList SheetAnswers;
    qint16 SheetCount = 0;
    qint16 SheetCurrent = 0;  // from 1; 0 when none
    bool SheetSaved = true;   // no save question due
    QString OpenExercisePath; // the two files of the open sheet; empty before
    QString OpenSolutionPath;

    bool LoadExFilesList();

    void cmdNewExFile_Click();
    void cmdOpenFiche_Click();
    // True when the sheet was written (or refused nothing: see the messages).
    // An exercise typed in the boxes and not in the sheet is asked about first.
    bool cmdSaveExFile_Click();
    void cmdDelFiche_Click();
    void cmdEditExFile_Click(int index);
    void cmdAddEx_Click();
    void cmdDelEx_Click();
    void cmdMove_Click(int index);
    void cmdClose_Click();
    void cal_Click();

    // Quitting the program asks first about an exercise typed in the boxes
    // and not in the sheet, then, with a sheet not saved or whose files no
    // longer hold it, the question of "Fermer" with Annuler beside: Oui
    // saves, Non lets the sheet go, Annuler keeps the program running. False
    // when it must keep running (Annuler, or a save that failed).
    bool AskBeforeQuitting();

    // Whether the boxes hold text that is not the exercise shown as the
    // sheet holds it (or any text when no exercise is shown).
    bool HoldsTypedExercise() const;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetExFileData();
    void UpdateExNavigation();
    void OpenFileInEditor(const QString& path);
    void txtExFileDate_GotFocus();
    void HideCalendar();
    // Puts the calendar in the room kept for it.
    void PlaceCalendar();
    void CaptionWhileTyping();
    // Writes an exercise and its answer into the boxes: the window's own
    // writing, no change of the sheet.
    void ShowInBoxes(const QString& exercise, const QString& answer);
    // The question of "Fermer"; false when a save was wanted and failed.
    bool SaveIfWanted();
    // The question due before the sheet on screen gives way (`question`:
    // the window's words for it at that step), or empty when none is: when
    // the sheet changed since it was last written or read, the question
    // alone; when its files no longer hold it, the question after the lines
    // that say why (WhyNotOnDisk).
    QString SaveQuestionDue(const QString& question) const;
    // Why the files of the open sheet no longer hold what the window shows
    // (a colleague removed one or both, or their folder, or wrote over them):
    // one line per file, or the folder's line; empty when both read back as
    // the save would write the sheet, or when no sheet is open. They are read
    // as an opening reads them (ReadSheet).
    QString WhyNotOnDisk() const;
    // Asks what becomes of an exercise typed in the boxes that the sheet
    // does not hold: it replaces the exercise shown (the default), becomes
    // a new exercise, or is not kept (the boxes show the sheet's exercise
    // again). False when the teacher cancels, or the text can't go in as
    // asked: the caller then stops with everything as it was.
    bool KeepTypedExercise();
    // "Ajouter un exercice" on the boxes' text; false when refused.
    bool AddFromBoxes();
    // Whether a sheet was created or opened here (its two files named):
    // it stays open, whatever happens to its files, until another one is.
    bool SheetIsOpen() const;
    // Writes the open sheet as it is in memory, without asking about the boxes.
    bool WriteOpenSheet();
    // The lists as last written or read: a sheet brought back to them needs no save.
    void RememberSavedSheet();
    void AddDate(const QDate& date);
    // Says `failure` and why when another user's folder stands at the sheets
    // folder's name (sheet_store.h): true then, and the caller stops there.
    bool RefuseOthersFolder(const QString& failure);
    void ForgetOpenSheet();
    QStringList m_savedExercises;
    QStringList m_savedAnswers;
    bool m_closeConfirmed = false;
    bool m_writingBoxes = false;
    QString m_listingFailure; // what the last listing's failure says: why, where it names it
    QWidget* m_calendarSlot = nullptr; // the room the calendar opens in
};
