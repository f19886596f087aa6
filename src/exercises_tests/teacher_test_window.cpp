/*
 * Runs a teacher's test as an MDI child window: the user picks a sheet date, its exercise and
 * solution files are read, and the exercises are walked through one at a time while the answers
 * are typed and a clock runs. The loaded sheet lives in Exercises, Solutions and Answers, indexed
 * by the 1-based CurrentExercise, which is 0 while no sheet is taken. Every move between exercises
 * first stores the answer on screen through KeepAnswer, then sets the buttons and calls
 * ShowExercise. "Terminer" scores the answers and keeps a copy of that run in m_marked. "Éditer"
 * later writes the report from that copy into the editor's document.
 */
#include "exercises_tests/teacher_test_window.h"

#include "core/shared_state.h"
#include "exercises_tests/logic/sheet_files.h"
#include "exercises_tests/logic/teacher_marking.h"
#include "exercises_tests/logic/test_reports.h"
#include "editor/document.h"
#include "exercises_tests/sheet_store.h"
#include "exercises_tests/test_help_window.h"
#include "exercises_tests/test_window_controls.h"
#include "core/vb.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/presses.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Windows line break used to join the lines of every message box text in this window.
const QString kCrLf = QStringLiteral("\r\n");
// Added after each refusal of a sheet, telling the user to check with the teacher.
const QString kAskTeacher = QStringLiteral("Vérifiez avec votre professeur.");

// What a pupil, who may not open the Options, is told when the sheets
// folder itself is refused: who may choose another. A teacher knows.
QString sheetsFolderAdvice()
{
    // Only the "ELEVE" user type gets the advice; any other type gets an empty string, so
    // appending it changes nothing.
    if (SharedState::TypeUtilisateur != QLatin1String("ELEVE"))
        return QString();
    return kCrLf
         + QStringLiteral("Demandez à votre professeur de choisir un autre répertoire des fiches de tests dans les "
                          "Options.");
}

} // namespace

// Builds the widgets and layout only; nothing is read from disk until Form_Load and a pick in the
// list.
TeacherTestWindow::TeacherTestWindow() : Form<TeacherTestWindow>(QStringLiteral("frmTestProf"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Test du Prof."));
    resize(twips(7800), twips(5400));
    cboExFilesListe = new QComboBox(this);
    cboExFilesListe->setObjectName(QStringLiteral("cboExFilesListe"));
    cboExFilesListe->setEditable(false);
    lblExerciceNumero = MakeTestLabel(this, QStringLiteral("lblExerciceNumero"), QString());
    txtExercice = new QPlainTextEdit(this);
    txtExercice->setObjectName(QStringLiteral("txtExercice"));
    txtExercice->setReadOnly(true);
    txtExercice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblReponseNumero = MakeTestLabel(this, QStringLiteral("lblReponseNumero"), QString());
    txtReponse = new QLineEdit(this);
    txtReponse->setObjectName(QStringLiteral("txtReponse"));
    // Routes the answer box's key presses through eventFilter, so Enter can act as the "next"
    // button.
    txtReponse->installEventFilter(this);
    MakeMoveButtons(this, cmdPremierDernier, cmdPrecedent, cmdSuivant);
    // The four move buttons stay off until a sheet is loaded; cboExFilesListe_Click turns on the
    // ones that apply.
    for (QPushButton* b : {cmdPremierDernier[0], cmdPrecedent, cmdSuivant, cmdPremierDernier[1]})
        b->setEnabled(false);
    cmdTerminer = MakeTestButton(this, QStringLiteral("cmdTerminer"), QStringLiteral("Terminer"));
    cmdEditerResultats = MakeTestButton(this, QStringLiteral("cmdEditerResultats"), QStringLiteral("Éditer"));
    cmdAide = MakeTestButton(this, QStringLiteral("cmdAide"), QStringLiteral("Aide"));
    cmdFermer = MakeTestButton(this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"));
    Label1 = MakeTestLabel(this, QStringLiteral("Label1"), QStringLiteral("Note finale"));
    lblNote = MakeTestLabel(this, QStringLiteral("lblNote"), QString());
    QFont noteFont = lblNote->font();
    noteFont.setPointSizeF(12);
    noteFont.setBold(true);
    lblNote->setFont(noteFont);
    lblTime = MakeTestLabel(this, QStringLiteral("lblTime"), QString());
    lblTime->setFrameShape(QFrame::Box);
    lblTime->setAlignment(Qt::AlignCenter);
    Timer1 = new Timer(this, 1000);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTick([this] { Timer1_Timer(); });

    // Five columns: columns 0–3 hold the sheet's widgets, and column 4 holds the side column
    // spanning all seven rows. Row 3, the exercise text, gets the extra height.
    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeTestLabel(this, QStringLiteral("Label2"),
                                QStringLiteral("Sélectionnez dans cette liste la date de la fiche d'exercices: ")),
                      0, 0, 1, 4);
    layout->addWidget(cboExFilesListe, 1, 0, 1, 2);
    layout->addWidget(lblExerciceNumero, 2, 0, 1, 4);
    layout->addWidget(txtExercice, 3, 0, 1, 4);
    layout->addWidget(lblReponseNumero, 4, 0, 1, 4);
    layout->addWidget(txtReponse, 5, 0, 1, 4);
    layout->addWidget(cmdPremierDernier[0], 6, 0);
    layout->addWidget(cmdPrecedent, 6, 1);
    layout->addWidget(cmdSuivant, 6, 2);
    layout->addWidget(cmdPremierDernier[1], 6, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(Label1);
    side->addWidget(lblNote);
    side->addWidget(lblTime);
    side->addStretch();
    side->addWidget(cmdTerminer);
    side->addWidget(cmdEditerResultats);
    side->addWidget(cmdAide);
    side->addWidget(cmdFermer);
    layout->addLayout(side, 0, 4, 7, 1);
    layout->setRowStretch(3, 1);
    QFont big = txtReponse->font();
    big.setPointSizeF(13.5);
    txtExercice->setFont(big);
    txtReponse->setFont(big);
    QPalette blue = lblExerciceNumero->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblExerciceNumero->setPalette(blue);
    QPalette red = lblReponseNumero->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0)); // the tests' red: 5.6 : 1 on the grey, pure red 3.5 : 1
    lblReponseNumero->setPalette(red);

    // activated fires only on a user's choice, not on the setCurrentIndex calls made in code, so
    // resetting or restoring the list never reloads a sheet.
    connect(cboExFilesListe, &QComboBox::activated, this, [this] { cboExFilesListe_Click(); });
    ConnectTestButtons(this);
}

void TeacherTestWindow::Form_Load()
{
    Move(0, 0);
    cmdTerminer->setEnabled(false);
    cmdPrecedent->setEnabled(false);
    lblNote->setText(QStringLiteral("%"));
    lblExerciceNumero->setText(QStringLiteral("Exercice No. 1"));
    lblReponseNumero->setText(QStringLiteral("Réponse No. 1"));
    // 0 marks "no exercise shown"; KeepAnswer and the move handlers test for it.
    CurrentExercise = 0;
    Timer1->setEnabled(false); // the clock waits for a sheet
    // A pupil may not open the Options: he is told who may choose another
    // sheets folder, as for the work folder.
    if (!LoadExFilesList())
        MsgBox(m_listingFailure + sheetsFolderAdvice(), MsgBox::Exclamation);
    // No date shows until the pupil picks one: no sheet is loaded yet.
    cboExFilesListe->setCurrentIndex(-1);
}

// Resolves the sheets folder from the shared test directory and the program folder, then adds one
// list entry per dated sheet. It keeps the failure text for Form_Load and returns whether the
// listing succeeded; any dates found are added either way.
bool TeacherTestWindow::LoadExFilesList()
{
    SheetDirectory = sheets::SheetFolderInUse(SharedState::TestDirectory, platform::ProgramFolder());
    const sheets::SheetListing listing = sheets::ListSheets(SheetDirectory);
    for (const QDate& date : listing.dates)
        cboExFilesListe->addItem(sheets::SheetDateText(date));
    m_listingFailure = sheets::SheetListingFailureText(listing);
    return listing.ok;
}

// Puts the window back to its no-sheet state. The clock is not touched here, because its caller in
// cboExFilesListe_Click has already stopped it, so a refused sheet leaves the clock stopped.
void TeacherTestWindow::ForgetSheet()
{
    Exercises.clear();
    Solutions.clear();
    Answers.clear();
    // The list shows no date while no sheet is taken.
    m_loadedDate.clear();
    cboExFilesListe->setCurrentIndex(-1);
    ExerciseCount = 0;
    CurrentExercise = 0;
    txtExercice->clear();
    txtReponse->clear();
    lblExerciceNumero->setText(QStringLiteral("Exercice No. 1"));
    lblReponseNumero->setText(QStringLiteral("Réponse No. 1"));
    for (QPushButton* b : {cmdPremierDernier[0], cmdPrecedent, cmdSuivant, cmdPremierDernier[1], cmdTerminer})
        b->setEnabled(false);
}

void TeacherTestWindow::cboExFilesListe_Click()
{
    BusyCursor busy;
    // Kept only to restart the clock when a sheet is too long; every other refusal leaves it
    // stopped.
    const bool clockWasRunning = Timer1->isEnabled();
    Timer1->setEnabled(false);
    // A refusal also drops any sheet already being taken, since ForgetSheet clears all of it.
    const auto refuse = [this](const QString& message) {
        ForgetSheet();
        MsgBox(message, MsgBox::Exclamation);
    };
    // A list text that does not read as a date is refused like a missing sheet.
    const std::optional<QDate> date = sheets::ReadSheetDate(cboExFilesListe->currentText());
    if (!date) {
        refuse(QStringLiteral("Fiche d'exercices introuvable.") + kCrLf + kAskTeacher);
        return;
    }
    // Both files of one save, also while the teacher saves this sheet on
    // another machine; a save stopped part-way reads as its end made it.
    const sheets::SheetRead sheet =
        sheets::ReadSheet(sheets::SheetFilePath(SheetDirectory, sheets::ExerciseFileName(*date)),
                          sheets::SheetFilePath(SheetDirectory, sheets::SolutionFileName(*date)));
    bool tooLong = false;
    // Fills items and returns true only on success. Missing and Failed refuse at once, while
    // TooLong only raises the flag, so the caller can keep the current sheet.
    const auto read = [&refuse, &tooLong](const sheets::SheetFileRead& file, QStringList& items) {
        if (file.outcome == sheets::ReadOutcome::Missing) {
            refuse(QStringLiteral("Fiche d'exercices introuvable.") + kCrLf + kAskTeacher);
            return false;
        }
        if (file.outcome == sheets::ReadOutcome::Failed) {
            // Another user's link in a file's place is named: nothing of
            // what it leads to is read, nor shown.
            refuse(vb::ErrorReport(QStringLiteral("Impossible d'ouvrir la fiche d'exercices."),
                                   sheets::SheetError(file.error, file.refusedLink, file.othersFolder))
                   + (file.othersFolder.isEmpty() ? QString() : sheetsFolderAdvice()));
            return false;
        }
        if (file.outcome == sheets::ReadOutcome::TooLong) {
            tooLong = true;
            return false;
        }
        items = file.items;
        return true;
    };
    QStringList exercises;
    QStringList solutions;
    // The || stops at the first failure, so when the exercise file fails the solutions are not
    // looked at and only one message appears.
    if (!read(sheet.exercises, exercises) || !read(sheet.solutions, solutions)) {
        // When the flag is not raised, refuse has already shown its message and cleared the sheet.
        if (tooLong) {
            // The sheet being taken stays as it was, its date shown, its clock running on.
            cboExFilesListe->setCurrentIndex(cboExFilesListe->findText(m_loadedDate));
            Timer1->setEnabled(clockWasRunning);
            MsgBox(sheets::SheetTooLongText() + kCrLf + kAskTeacher, MsgBox::Exclamation);
        }
        return;
    }
    // Whitespace around each solution is removed before the solutions are stored and scored.
    for (QString& solution : solutions)
        solution = solution.trimmed();
    // A count mismatch is only a warning; loading goes on.
    if (exercises.size() != solutions.size())
        MsgBox(QStringLiteral("Attention! Le nombre d'exercices n'est pas égal au nombre de réponses !"),
               MsgBox::Exclamation);
    if (solutions.isEmpty() || exercises.isEmpty()) {
        refuse(QStringLiteral("Fiche d'exercices non valide.") + kCrLf + kAskTeacher);
        return;
    }
    Exercises = exercises;
    Solutions = solutions;
    // The number of solutions governs the test.
    ExerciseCount = qint16(Solutions.size());
    // One empty answer per solution, so index CurrentExercise-1 is valid whenever 1 <=
    // CurrentExercise <= ExerciseCount.
    Answers = QStringList(ExerciseCount, QString());
    cmdPrecedent->setEnabled(false);
    cmdPremierDernier[0]->setEnabled(false);
    cmdSuivant->setEnabled(ExerciseCount > 1);
    cmdPremierDernier[1]->setEnabled(ExerciseCount > 1);
    // A sheet of one exercise is at its last exercise already.
    cmdTerminer->setEnabled(ExerciseCount == 1);
    CurrentExercise = 1;
    txtExercice->setPlainText(Exercises.first());
    lblExerciceNumero->setText(QStringLiteral("Exercice N°. 1"));
    lblReponseNumero->setText(QStringLiteral("Réponse N°. 1"));
    txtReponse->clear();
    SelectAllText(txtReponse);
    // Recorded only after a full load, so a later too-long sheet can return to this date.
    m_loadedDate = cboExFilesListe->currentText();
    Timer1->setEnabled(true);
}

void TeacherTestWindow::KeepAnswer()
{
    // With no sheet taken, CurrentExercise is 0 and nothing is stored.
    if (CurrentExercise >= 1 && CurrentExercise <= Answers.size())
        Answers[CurrentExercise - 1] = txtReponse->text();
}

void TeacherTestWindow::ShowExercise()
{
    // Converts the 1-based number to a list index; the bound checks below cover exercises missing
    // from the file.
    const int i = CurrentExercise - 1;
    // A number beyond the exercises (more solutions than exercises) shows an empty box.
    txtExercice->setPlainText(i >= 0 && i < Exercises.size() ? Exercises.at(i) : QString());
    txtReponse->setText(i >= 0 && i < Answers.size() ? Answers.at(i) : QString());
    lblExerciceNumero->setText(QStringLiteral("Exercice N°. ") + QString::number(CurrentExercise));
    lblReponseNumero->setText(QStringLiteral("Réponse N°. ") + QString::number(CurrentExercise));
    SelectAllText(txtReponse);
}

void TeacherTestWindow::cmdPrecedent_Click()
{
    // Nothing to do before a sheet is loaded or at the first exercise.
    if (ExerciseCount <= 0 || CurrentExercise <= 1)
        return;
    KeepAnswer();
    --CurrentExercise;
    // Going from 3 to 2 enables Next, First and Last, and Previous stays on. Reaching 1 turns off
    // First, Previous and Terminer. Otherwise Terminer keeps its state.
    if (CurrentExercise >= 2) {
        for (QPushButton* b : {cmdSuivant, cmdPremierDernier[0], cmdPremierDernier[1]})
            b->setEnabled(true);
    } else {
        cmdSuivant->setEnabled(true);
        cmdPremierDernier[1]->setEnabled(true);
        for (QPushButton* b : {cmdPremierDernier[0], cmdPrecedent, cmdTerminer})
            b->setEnabled(false);
    }
    ShowExercise();
}

void TeacherTestWindow::cmdSuivant_Click()
{
    if (ExerciseCount <= 0 || CurrentExercise >= ExerciseCount)
        return;
    KeepAnswer();
    ++CurrentExercise;
    // With 3 exercises, going from 1 to 2 enables Previous, First and Last. Reaching 3 turns off
    // Next and Last and turns on Terminer, which is first enabled at the last exercise.
    if (CurrentExercise < ExerciseCount) {
        for (QPushButton* b : {cmdPrecedent, cmdPremierDernier[0], cmdPremierDernier[1]})
            b->setEnabled(true);
    } else {
        cmdSuivant->setEnabled(false);
        cmdPremierDernier[1]->setEnabled(false);
        for (QPushButton* b : {cmdPrecedent, cmdPremierDernier[0], cmdTerminer})
            b->setEnabled(true);
    }
    ShowExercise();
}

// Index 0 is First and index 1 is Last. Only Last turns Terminer on; First leaves it as it is.
void TeacherTestWindow::cmdPremierDernier_Click(int index)
{
    if (ExerciseCount <= 0 || CurrentExercise < 1)
        return;
    KeepAnswer();
    if (index == 0) {
        CurrentExercise = 1;
        cmdPremierDernier[0]->setEnabled(false);
        cmdPrecedent->setEnabled(false);
        cmdPremierDernier[1]->setEnabled(true);
        cmdSuivant->setEnabled(true);
    } else {
        CurrentExercise = ExerciseCount;
        for (QPushButton* b : {cmdPremierDernier[0], cmdPrecedent, cmdTerminer})
            b->setEnabled(true);
        cmdPremierDernier[1]->setEnabled(false);
        cmdSuivant->setEnabled(false);
    }
    ShowExercise();
}

bool TeacherTestWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtReponse && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both the main Return key and the keypad Enter key count. true is returned even when Next
        // is off, so the key never reaches the line edit.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on to the next exercise; on the last it does nothing.
            if (cmdSuivant->isEnabled())
                cmdSuivant->click();
            return true;
        }
    }
    // All other events go through the base form's filter.
    return Form<TeacherTestWindow>::eventFilter(watched, event);
}

void TeacherTestWindow::cmdTerminer_Click()
{
    BusyCursor busy;
    if (ExerciseCount < 1) {
        MsgBox(QStringLiteral("Aucun exercice n'est disponible."), MsgBox::Information);
        return;
    }
    // The answer on screen is otherwise stored only on moving away, so it is saved here before
    // scoring.
    KeepAnswer();
    // The points per exercise depend only on the count; SheetScore compares each trimmed solution
    // with its answer to get the percentage.
    ExercisePoints = sheets::ExercisePointsFor(ExerciseCount);
    const int score = sheets::SheetScore(Solutions, Answers, ExercisePoints);
    lblNote->setText(QString::number(score) + QStringLiteral("%"));
    cmdTerminer->setEnabled(false);
    cmdEditerResultats->setEnabled(true);
    InialiserTemps();
    // The report shows what each answer earned: its points when it scored, else 0.
    QList<double> earned;
    // Solutions.value and Answers.value return an empty string past their ends, so the loop is
    // bounded only by the points list.
    for (qsizetype i = 0; i < ExercisePoints.size(); ++i)
        earned << (sheets::AnswerScores(Solutions.value(i), Answers.value(i)) ? ExercisePoints.at(i) : 0);
    // A copy of this run, so picking another sheet before "Éditer" does not change the report.
    m_marked = {Exercises, Answers, earned, lblNote->text(), lblTime->text()};
}

void TeacherTestWindow::cmdEditerResultats_Click()
{
    // A double click is one press: the report, or the refusal while a file is
    // open, comes once. A report written disables the button until the next
    // "Terminer".
    const platform::Press press(cmdEditerResultats);
    if (!press.isNew())
        return;
    // The report tells the run "Terminer" marked, whatever was picked since.
    TeacherReportInput input;
    // The count comes from the marked points, matching the copy rather than the sheet now loaded.
    input.exerciseCount = int(m_marked.points.size());
    input.exercises = m_marked.exercises;
    input.answers = m_marked.answers;
    input.points = m_marked.points;
    input.note = m_marked.note;
    input.time = m_marked.time;
    const ReportSteps report = TeacherTestReport(input);
    // A report with no steps writes nothing, and the button stays enabled.
    if (report.steps.isEmpty())
        return;
    BusyCursor busy;
    const QString title = QStringLiteral("Test du Prof.");
    Document& doc = Document::instance();
    // The report would be added to the open document, so an open file is refused first.
    if (doc.isOpen()) {
        MsgBox(QStringLiteral("Fermez d'abord le fichier ouvert dans l'Éditeur avant d'éditer les résultats du test."),
               MsgBox::Information, title);
        return;
    }
    doc.offerCommands({.save = false, .close = false, .open = std::nullopt});
    // Each step is appended separately, so one refused step does not stop the rest.
    for (qsizetype i = 0; i < report.steps.size(); ++i) {
        try {
            doc.append(report.steps.at(i));
        } catch (const vb::Error&) {
            // The step the editor refused is told and skipped; the next ones still go in.
            MsgBox(QStringLiteral("Dépassement de la capacité de la mémoire. L'Éditeur est trop chargé. Quittez "
                                  "l'Éditeur immédiatement pour le décharger."),
                   MsgBox::Exclamation, title);
        }
        // showEditorAfter counts steps from 1: a value of 2 shows the editor right after the
        // second step. A value of 0 never matches.
        if (i + 1 == report.showEditorAfter)
            doc.window().Show();
    }
    doc.moveCaretToEnd();
    // Resets the note and disables the button; only the next "Terminer" enables it again.
    lblNote->setText(QStringLiteral("%"));
    cmdEditerResultats->setEnabled(false);
    FormBase& editor = doc.window();
    editor.Show();
    editor.SetFocus();
}

void TeacherTestWindow::cmdAide_Click()
{
    OpenTestHelp(QStringLiteral("TEST_PROF"));
}

void TeacherTestWindow::cmdFermer_Click()
{
    // Closing runs Form_Unload, which stops the clock and clears the running-test flag.
    Unload(vbFormCode);
}

// Stops the clock and zeroes it; the shown time stays until the next tick.
void TeacherTestWindow::InialiserTemps()
{
    Timer1->setEnabled(false);
    Clock.reset();
}

// Each tick advances the clock and refreshes the shown elapsed time.
void TeacherTestWindow::Timer1_Timer()
{
    Clock.tick();
    lblTime->setText(Clock.text());
}

// The cancel value is never set, so closing is never refused; the running-test flag is cleared and
// the test help window is closed with this window.
void TeacherTestWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    InialiserTemps();
    SharedState::TestProfEnCours = false;
    TestHelpWindow::unload();
}
