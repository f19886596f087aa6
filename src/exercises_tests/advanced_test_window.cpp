/*
 * A fifty-problem test shown in an MDI child window, with fifty problem boxes and fifty answer
 * fields laid at the same places so that only the current pair is visible. Any change to a problem
 * box runs txtExercice_Change, which reads problem index + 1 from the installed source (or the
 * bank) and refreshes its expected result; m_loading stops its own rewrite from looping. The move
 * buttons step NumeroExercice through 0..49 and enable or disable each other. "Terminer" marks
 * every answer, resets the window and clock, and keeps a snapshot in m_marked, which "Éditer"
 * writes as the report.
 */
#include "exercises_tests/advanced_test_window.h"

#include "core/shared_state.h"
#include "exercises_tests/logic/advanced_test_bank.h"
#include "exercises_tests/logic/test_marking.h"
#include "exercises_tests/test_clock.h"
#include "exercises_tests/test_help_window.h"
#include "exercises_tests/test_report_writer.h"
#include "exercises_tests/test_window_controls.h"
#include "platform/dialogs.h"
#include "platform/plain_text.h"
#include "platform/presses.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The window's fixed size in twips, converted by twips() in the constructor.
constexpr int kAdvancedTestWidth = 6015;
constexpr int kAdvancedTestHeight = 2985;

const QColor kAdvancedTestBlue(0, 0, 192);
const QColor kAdvancedTestRed(192, 0, 0);

// A function-local static, so one source serves every window. An empty source makes
// txtExercice_Change fall back to ReadAdvancedTestProblem.
AdvancedTestWindow::ProblemSource& problemSource()
{
    static AdvancedTestWindow::ProblemSource source;
    return source;
}

} // namespace

// Replaces the source for all windows, including ones already open, from their next load.
void AdvancedTestWindow::setProblemSource(ProblemSource source)
{
    problemSource() = std::move(source);
}

AdvancedTestWindow::AdvancedTestWindow() : Form<AdvancedTestWindow>(QStringLiteral("Feuille21"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Test avancé"));
    setDesignedLayout();
    setFixedSize(twips(kAdvancedTestWidth), twips(kAdvancedTestHeight));
    // The captions are laid out for a small font, as the window was designed.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    // The fifty problem boxes share one rectangle (PlaceTwips below). Only box 0 starts visible,
    // and showProblem later shows exactly one.
    for (int i = 0; i < 50; ++i) {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QStringLiteral("txtExercice(%1)").arg(i));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QFont f = box->font();
        f.setPointSizeF(9.75);
        box->setFont(f);
        SetInk(box, kAdvancedTestBlue, QPalette::Text);
        PlaceTwips(box, 90, 45, 4575, 1950);
        box->setVisible(i == 0);
        // Whatever changes a problem's box, the loader puts its text back.
        connect(box, &QPlainTextEdit::textChanged, this, [this, i] { txtExercice_Change(i); });
        txtExercice.push_back(box);
    }

    MakeMoveButtons(this, cmdPremierDernier, cmdPrecedent, cmdSuivant);
    lblExerciceNumero = MakeTestLabel(this, QStringLiteral("lblExerciceNumero"));
    lblExerciceNumero->setAlignment(Qt::AlignCenter);
    SetInk(lblExerciceNumero, kAdvancedTestBlue, QPalette::WindowText);
    PlaceTwips(cmdPremierDernier[0], 90, 2040, 390, 345);
    PlaceTwips(cmdPrecedent, 495, 2040, 1200, 345);
    PlaceTwips(lblExerciceNumero, 1710, 2085, 1350, 255);
    PlaceTwips(cmdSuivant, 3075, 2040, 1110, 345);
    PlaceTwips(cmdPremierDernier[1], 4200, 2040, 465, 345);

    lblReponseNumero = MakeTestLabel(this, QStringLiteral("lblReponseNumero"));
    SetInk(lblReponseNumero, kAdvancedTestRed, QPalette::WindowText);
    PlaceTwips(lblReponseNumero, 90, 2550, 1500, 255);
    // The answer fields follow the same pattern as the problem boxes: one rectangle, only field 0
    // visible at first.
    for (int i = 0; i < 50; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtReponse(%1)").arg(i));
        QFont f = box->font();
        f.setPointSize(12);
        f.setBold(true);
        box->setFont(f);
        SetInk(box, kAdvancedTestRed, QPalette::Text);
        PlaceTwips(box, 1620, 2475, 3045, 420);
        box->setVisible(i == 0);
        txtReponse.push_back(box);
    }

    MakeNoteAndClock(this, QStringLiteral("Note finale"), QStringLiteral("Frame1"),
                     {.left = 4800, .width = 1140, .captionTop = 45, .noteTop = 300, .frameTop = 690,
                      .frameHeight = 540, .timeLeft = 45, .timeTop = 135, .timeWidth = 1050},
                     Label1, lblNote, Frame1, lblTime);
    cmdAide = MakeTestButton(this, QStringLiteral("cmdAide"), QStringLiteral("Aide"));
    cmdEditerResultats = MakeTestButton(this, QStringLiteral("cmdEditerResultats"), QStringLiteral("Éditer"));
    cmdTerminer = MakeTestButton(this, QStringLiteral("cmdTerminer"), QStringLiteral("Terminer"));
    cmdFermer = MakeTestButton(this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"));
    PlaceTwips(cmdAide, 4800, 1320, 1140, 360);
    PlaceTwips(cmdEditerResultats, 4800, 1740, 1140, 360);
    PlaceTwips(cmdTerminer, 4800, 2160, 1140, 360);
    PlaceTwips(cmdFermer, 4800, 2580, 1140, 360);

    ConnectTestButtons(this);

    // The clock runs from the window's creation.
    m_clock = new TestClock(this, lblTime);
    // Exposes the clock's timer under the window's own Timer1 member.
    Timer1 = m_clock->Timer1;
}

void AdvancedTestWindow::Form_Load()
{
    // The window starts on problem 1. The previous and finish buttons stay disabled until the user
    // moves forward.
    Move(0, 0);
    cmdTerminer->setEnabled(false);
    cmdPrecedent->setEnabled(false);
    lblNote->clear();
    setNumberLabels(0);
    lblNote->setText(QStringLiteral("%"));
    // Any change of the box loads problem 1 whole.
    txtExercice[0]->setPlainText(QStringLiteral("Un"));
    ResultatsAttendus[0] = QStringLiteral("3500");
    NumeroExercice = 0;
}

// `cancel` is never set, so the close always proceeds.
void AdvancedTestWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    // The activity controller hears the closing and, when no other test
    // runs, gives the tools back.
    InialiserTemps();
    SharedState::TestAvanceEnCours = false;
    TestHelpWindow::unload();
}

void AdvancedTestWindow::txtExercice_Change(int index)
{
    // An index outside 0..49 is ignored. So is any change made while this method is writing a box.
    if (index < 0 || index >= 50 || m_loading)
        return;
    QString text;
    const ProblemSource& source = problemSource();
    // The source and the bank number problems from 1, so box 0 asks for problem 1.
    const bool read = source ? source(index + 1, text) : ReadAdvancedTestProblem(index + 1, text);
    // On a failed read the box text and its expected result stay as they were, and only the
    // message is shown.
    if (!read) {
        MsgBox(QStringLiteral("Impossible de charger les ressources."), MsgBox::Exclamation);
        return;
    }
    // Writing the text changes the box once more; that change finds the text
    // in place and stops.
    if (platform::PlainTextOf(*txtExercice[index]->document()) != text) {
        m_loading = true;
        txtExercice[index]->setPlainText(text);
        m_loading = false;
    }
    // The expected result is refreshed on every call, even when the text was already in place.
    ResultatsAttendus[index] = AdvancedTestExpected(index + 1);
}

void AdvancedTestWindow::setNumberLabels(int index)
{
    // Labels count from 1: index 0 shows "Exercice No. 1" and "Réponse No. 1".
    lblExerciceNumero->setText(QStringLiteral("Exercice No. %1").arg(index + 1));
    lblReponseNumero->setText(QStringLiteral("Réponse No. %1").arg(index + 1));
}

void AdvancedTestWindow::showProblem(int index)
{
    // The problem is loaded before its box is shown, so the visible box never shows stale text.
    txtExercice_Change(index);
    for (int i = 0; i < 50; ++i) {
        txtExercice[i]->setVisible(i == index);
        txtReponse[i]->setVisible(i == index);
    }
    setNumberLabels(index);
    txtReponse[index]->setFocus();
}

void AdvancedTestWindow::Update_First_Last_Commands()
{
    // The method only enables the first and last buttons when the problem lies strictly between 0
    // and 49. At either end it leaves them as they were.
    if (NumeroExercice != 0 && NumeroExercice != 49) {
        cmdPremierDernier[0]->setEnabled(true);
        cmdPremierDernier[1]->setEnabled(true);
    }
}

void AdvancedTestWindow::InialiserTemps()
{
    m_clock->InialiserTemps();
}

void AdvancedTestWindow::cmdSuivant_Click()
{
    // At the last problem a click does nothing. Reaching problem 49 disables "Suivant" and enables
    // "Terminer".
    if (NumeroExercice >= 49)
        return;
    lblNote->setText(QStringLiteral("%"));
    ++NumeroExercice;
    showProblem(NumeroExercice);
    cmdPrecedent->setEnabled(true);
    if (NumeroExercice == 49) {
        cmdSuivant->setEnabled(false);
        cmdTerminer->setEnabled(true);
    }
    Update_First_Last_Commands();
}

void AdvancedTestWindow::cmdPrecedent_Click()
{
    // At the first problem a click does nothing. Returning to problem 0 disables "Précédent".
    if (NumeroExercice <= 0)
        return;
    lblNote->setText(QStringLiteral("%"));
    --NumeroExercice;
    showProblem(NumeroExercice);
    cmdSuivant->setEnabled(true);
    if (NumeroExercice == 0)
        cmdPrecedent->setEnabled(false);
    Update_First_Last_Commands();
}

void AdvancedTestWindow::cmdPremierDernier_Click(int index)
{
    // Index 0 is the "first" button; any other index is treated as "last".
    if (index == 0) {
        NumeroExercice = 0;
        showProblem(0);
        cmdPremierDernier[0]->setEnabled(false);
        cmdPremierDernier[1]->setEnabled(true);
        cmdPrecedent->setEnabled(false);
        cmdSuivant->setEnabled(true);
    } else {
        NumeroExercice = 49;
        showProblem(49);
        cmdPremierDernier[0]->setEnabled(true);
        cmdPremierDernier[1]->setEnabled(false);
        cmdSuivant->setEnabled(false);
        cmdPrecedent->setEnabled(true);
        cmdTerminer->setEnabled(true);
    }
}

void AdvancedTestWindow::cmdTerminer_Click()
{
    BusyCursor busy;
    for (int i = 0; i < 50; ++i) {
        const QString typed = txtReponse[i]->text();
        // An empty field is stored as no answer, not as an empty string, so the report can tell an
        // unanswered problem from a typed one.
        if (typed.isEmpty()) {
            ReponsesEleve[i].reset();
            ReponsesFiltrees[i].reset();
        } else {
            ReponsesEleve[i] = typed;
            // Marking compares the filtered answer, while the report keeps both the typed and the
            // filtered forms.
            ReponsesFiltrees[i] = KeepDigitsAndCommas(typed);
        }
    }
    int count = 0;
    for (int i = 0; i < 50; ++i) {
        // Each problem is reloaded first, so ResultatsAttendus holds an expected result even for
        // problems never shown.
        txtExercice_Change(i);
        if (AdvancedAnswerRight(ReponsesFiltrees[i], ResultatsAttendus[i]))
            ++count;
    }
    // The note is the count of right answers out of 50, for example 37 of 50, formatted by
    // NoteCaption.
    lblNote->setText(NoteCaption(count, 50));

    for (int i = 0; i < 50; ++i) {
        txtExercice[i]->clear(); // the loader puts the problem back at once
        txtReponse[i]->clear();
        txtExercice[i]->setVisible(i == 0);
        txtReponse[i]->setVisible(i == 0);
    }
    txtReponse[0]->setFocus();
    setNumberLabels(0);
    cmdTerminer->setEnabled(false);
    cmdPrecedent->setEnabled(false);
    // After marking, the window is back on problem 1 with a fresh clock. "Éditer" becomes
    // available for this run.
    cmdSuivant->setEnabled(true);
    cmdEditerResultats->setEnabled(true);
    NumeroExercice = 0;
    InialiserTemps();

    // The report tells this run as it was marked, whatever moves follow.
    AdvancedReportInput marked;
    for (int i = 0; i < 50; ++i)
        marked.entries.push_back(
            {platform::PlainTextOf(*txtExercice[i]->document()), ResultatsAttendus[i], ReponsesEleve[i],
             ReponsesFiltrees[i]});
    marked.note = lblNote->text();
    marked.time = lblTime->text();
    m_marked = marked;
}

void AdvancedTestWindow::cmdEditerResultats_Click()
{
    // A double click is one press: the report, or the refusal while a file is
    // open, comes once. A report written disables the button until the next
    // "Terminer".
    const platform::Press press(cmdEditerResultats);
    if (!press.isNew())
        return;
    // Before the first "Terminer" there is nothing to report.
    if (!m_marked)
        return;
    // If the report is not written, the button stays enabled and the note stays as it was, so the
    // user can try again.
    if (!WriteTestReport(AdvancedTestReport(*m_marked), QStringLiteral("Test avancé")))
        return;
    lblNote->setText(QStringLiteral("%"));
    cmdEditerResultats->setEnabled(false);
}

void AdvancedTestWindow::cmdAide_Click()
{
    OpenTestHelp(QStringLiteral("TEST_AVANCE"));
}

void AdvancedTestWindow::cmdFermer_Click()
{
    Unload(vbFormCode);
}
