/*
 * Builds and drives the normal test window. Twenty exercise boxes and twenty answer boxes share
 * one place, and showCalculation makes only the current pair visible. Choosing a level sets
 * Niveau, writes calculation 1 and restarts the clock. Each move between calculations changes
 * NumeroExercice and calls txtExercice_Change, which fills that box from the bank and records its
 * expected value in ResultatsAttendus. "Terminer" reads every answer into ReponsesEleve, marks all
 * twenty, resets the boxes and keeps the run in m_marked; "Éditer les résultats" turns m_marked
 * into the report. The answer boxes pass their keys through eventFilter.
 */
#include "exercises_tests/normal_test_window.h"

#include "core/number_reading.h"
#include "core/shared_state.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/logic/normal_test_bank.h"
#include "exercises_tests/logic/test_marking.h"
#include "exercises_tests/test_clock.h"
#include "exercises_tests/test_help_window.h"
#include "exercises_tests/test_report_writer.h"
#include "exercises_tests/test_window_controls.h"
#include "platform/activities.h"
#include "platform/dialogs.h"
#include "platform/number_box.h"
#include "platform/pictures.h"
#include "platform/presses.h"
#include "platform/twips.h"
#include "platform/window_procedures.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The window's inside, as designed (twips).
constexpr int kDesignWidth = 6240;
constexpr int kDesignHeight = 3180;
// Where every exercise box and every answer box stands.
constexpr int kBoxLeft = 1710;
constexpr int kBoxWidth = 3090;

// Exercises and their number label are drawn in blue, answers and theirs in red.
const QColor kBlue(0, 0, 192);
const QColor kRed(192, 0, 0);

// The answer keys: digits, Backspace, ",", "-" and "."; no other character.
bool acceptedAnswerKey(QChar c)
{
    // Backspace comes with the character 8, so it must be accepted here or the filter would beep
    // and swallow it.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(8) || c == QLatin1Char(',')
           || c == QLatin1Char('-') || c == QLatin1Char('.');
}

} // namespace

NormalTestWindow::NormalTestWindow() : Form<NormalTestWindow>(QStringLiteral("Feuille19"), Kind::MdiChild)
{
    setCaption(QStringLiteral("Test normal"));
    setDesignedLayout();
    setFixedSize(twips(kDesignWidth), twips(kDesignHeight));
    // The captions are laid out for a small font, as the window was designed.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    // The six levels, one picture each, in a column on the left.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PlaceTwips(Frame1, 45, 0, 1605, kDesignHeight - 15);
    for (int k = 0; k < 6; ++k) {
        auto* b = MakeTestButton(Frame1, QStringLiteral("optGroupeExercices(%1)").arg(k), QString());
        b->setCheckable(true);
        b->setAutoExclusive(true);
        const QSize picture(98, 35);
        b->setIcon(platform::Picture(QStringLiteral("test_level_%1").arg(k + 1), picture));
        b->setIconSize(picture);
        // The buttons stack 520 twips apart: level 6 (k = 5) starts at 2630 and ends at 3155,
        // inside the frame's 3165-twip height.
        PlaceTwips(b, 45, 30 + k * 520, 1515, 525);
        // The index is only a fallback: optGroupeExercices_Click takes the level from whichever
        // button is checked.
        connect(b, &QPushButton::clicked, this, [this, k] { optGroupeExercices_Click(k); });
        optGroupeExercices.push_back(b);
    }

    lblExerciceNumero = MakeTestLabel(this, QStringLiteral("lblExerciceNumero"));
    SetInk(lblExerciceNumero, kBlue, QPalette::WindowText);
    PlaceTwips(lblExerciceNumero, kBoxLeft, 120, kBoxWidth, 255);
    lblReponseNumero = MakeTestLabel(this, QStringLiteral("lblReponseNumero"));
    SetInk(lblReponseNumero, kRed, QPalette::WindowText);
    PlaceTwips(lblReponseNumero, kBoxLeft, 1080, kBoxWidth, 255);
    // All twenty pairs sit at the same place; only pair 0 starts visible, and showCalculation
    // switches which one shows.
    for (int i = 0; i < 20; ++i) {
        txtExercice.push_back(makeExerciseBox(i));
        txtReponse.push_back(makeAnswerBox(i));
    }

    MakeMoveButtons(this, cmdPremierDernier, cmdPrecedent, cmdSuivant);
    PlaceTwips(cmdPremierDernier[0], kBoxLeft, 2040, 420, 390);
    PlaceTwips(cmdPrecedent, 2145, 2040, 1110, 390);
    PlaceTwips(cmdSuivant, 3270, 2040, 1110, 390);
    PlaceTwips(cmdPremierDernier[1], 4395, 2040, 405, 390);
    cmdTerminer = MakeTestButton(this, QStringLiteral("cmdTerminer"), QStringLiteral("Terminer"));
    cmdEditerResultats = MakeTestButton(this, QStringLiteral("cmdEditerResultats"), QStringLiteral("Éditer les résultats"));
    PlaceTwips(cmdTerminer, kBoxLeft, 2550, 1200, 450);
    PlaceTwips(cmdEditerResultats, 2940, 2550, 1860, 450);

    // This call sets lblTime, so it has to come before the TestClock below, which is given that
    // label.
    MakeNoteAndClock(this, QStringLiteral("Note finale"), QStringLiteral("Frame2"),
                     {.left = 4950, .width = 1200, .captionTop = 90, .noteTop = 360, .frameTop = 780,
                      .frameHeight = 570, .timeLeft = 60, .timeTop = 150, .timeWidth = 1080},
                     Label1, lblNote, Frame2, lblTime);
    cmdAvance = MakeTestButton(this, QStringLiteral("cmdAvance"), QStringLiteral("Avancé"));
    cmdAide = MakeTestButton(this, QStringLiteral("cmdAide"), QStringLiteral("Aide"));
    cmdFermer = MakeTestButton(this, QStringLiteral("cmdFermer"), QStringLiteral("Fermer"));
    PlaceTwips(cmdAvance, 4950, 1530, 1200, 405);
    PlaceTwips(cmdAide, 4950, 2040, 1200, 405);
    PlaceTwips(cmdFermer, 4950, 2550, 1200, 450);

    ConnectTestButtons(this);
    connect(cmdAvance, &QPushButton::clicked, this, [this] { cmdAvance_Click(); });

    // The clock runs from the window's creation.
    m_clock = new TestClock(this, lblTime);
    // Exposes the clock's own timer under the window's member name.
    Timer1 = m_clock->Timer1;
}

QLineEdit* NormalTestWindow::makeExerciseBox(int index)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtExercice(%1)").arg(index));
    box->setReadOnly(true);
    QFont f = box->font();
    f.setPointSizeF(13.5);
    box->setFont(f);
    SetInk(box, kBlue, QPalette::Text);
    PlaceTwips(box, kBoxLeft, 390, kBoxWidth, 525);
    box->setVisible(index == 0);
    SelectAllOnArrival(box); // txtExercice_GotFocus
    // Any write to an exercise box runs txtExercice_Change, so a write alone records that
    // calculation's expected value.
    connect(box, &QLineEdit::textChanged, this, [this, index] { txtExercice_Change(index); });
    return box;
}

QLineEdit* NormalTestWindow::makeAnswerBox(int index)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtReponse(%1)").arg(index));
    QFont f = box->font();
    f.setPointSize(18);
    box->setFont(f);
    SetInk(box, kRed, QPalette::Text);
    PlaceTwips(box, kBoxLeft, 1350, kBoxWidth, 555);
    box->setVisible(index == 0);
    // Routes this box's key presses through eventFilter, which restricts what can be typed.
    box->installEventFilter(this);
    SelectAllOnArrival(box); // txtReponse_GotFocus
    // A number pasted or dropped in goes in as its keys would type it, so the
    // box shows what "Terminer" marks; anything else is refused like a key.
    platform::ReadInsertionsAsTyped(box, BeepTwice);
    return box;
}

void NormalTestWindow::Form_Load()
{
    Move(0, 0);
    // Terminer waits until calculation 20 has been reached, and the report button waits for a
    // marked run.
    cmdTerminer->setEnabled(false);
    cmdPrecedent->setEnabled(false);
    cmdEditerResultats->setEnabled(false);
    lblNote->clear();
    // The window opens on level 1, chosen from code before it is shown.
    optGroupeExercices[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to load level 1 and
    // start the clock.
    optGroupeExercices_Click(0);
    setNumberLabels(0);
    lblNote->setText(QStringLiteral("%"));
    NumeroExercice = 0;
}

void NormalTestWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    // The activity controller hears the closing and, when no other test
    // runs, gives the tools back.
    TestHelpWindow::unload();
    SharedState::TestNormalEnCours = false;
}

void NormalTestWindow::txtExercice_Change(int index)
{
    const std::optional<BankRow> row = NormalTestRow(Niveau, index);
    // With no bank row, the box keeps its text and the recorded expected value stays as it was.
    if (!row)
        return;
    // Writing the row's text raises this handler once more for the box; that
    // run finds the text in place, and writing it again changes nothing.
    txtExercice[index]->setText(QString::fromUtf8(row->text));
    ResultatsAttendus[index] = row->expected;
}

void NormalTestWindow::setNumberLabels(int index)
{
    lblExerciceNumero->setText(QStringLiteral("Exercice No. %1").arg(index + 1));
    lblReponseNumero->setText(QStringLiteral("Réponse No. %1").arg(index + 1));
}

void NormalTestWindow::showCalculation(int index, bool select)
{
    for (int i = 0; i < 20; ++i) {
        txtExercice[i]->setVisible(i == index);
        txtReponse[i]->setVisible(i == index);
    }
    setNumberLabels(index);
    if (select)
        SelectAllText(txtReponse[index]);
}

void NormalTestWindow::Update_First_Last_Commands()
{
    cmdPremierDernier[0]->setEnabled(NumeroExercice != 0);
    cmdPremierDernier[1]->setEnabled(NumeroExercice != 19);
}

void NormalTestWindow::Mettre_A_Jour_Options()
{
    const std::optional<BankRow> known = NormalTestRow(Niveau, 0);
    // When the bank has no row for Niveau, every level button stays enabled.
    if (!known)
        return;
    // Niveau ends in the level digit: "NIVEAU3" gives 2, the index of the button left enabled.
    const int kept = Niveau.back().unicode() - '1';
    for (int k = 0; k < 6; ++k)
        if (k != kept)
            optGroupeExercices[k]->setEnabled(false);
}

void NormalTestWindow::InialiserTemps()
{
    m_clock->InialiserTemps();
}

void NormalTestWindow::optGroupeExercices_Click(int index)
{
    int chosen = index;
    for (int k = 0; k < 6; ++k)
        if (optGroupeExercices[k]->isChecked()) {
            chosen = k;
            break;
        }
    // The level written into Niveau follows the checked button, so the bank rows come from the
    // level shown as chosen.
    Niveau = QStringLiteral("NIVEAU%1").arg(chosen + 1);
    // The write alone records the expected value of calculation 1.
    if (const std::optional<BankRow> first = NormalTestRow(Niveau, 0))
        txtExercice[0]->setText(QString::fromUtf8(first->text));
    txtReponse[0]->clear();
    NumeroNiveau = qint16(index + 1);

    NumeroExercice = 0;
    showCalculation(0, false);
    cmdPrecedent->setEnabled(false);
    cmdSuivant->setEnabled(true);
    Update_First_Last_Commands();

    // Each level choice restarts timing from zero.
    InialiserTemps();
    m_clock->Start();
    // Form_Load runs this before the window is shown, and focus is only moved once it is visible.
    if (Visible())
        txtReponse[0]->setFocus();
}

void NormalTestWindow::cmdSuivant_Click()
{
    // The first Suivant of a run locks the level buttons; the flag keeps the lock from being
    // redone on every step.
    if (!OptionsVerrouillees) {
        OptionsVerrouillees = true;
        Mettre_A_Jour_Options();
    }
    // Keeps NumeroExercice within 0 to 19, the range of the twenty-slot arrays.
    if (NumeroExercice >= 19)
        return;
    ++NumeroExercice;
    // The box is filled before it is shown, so the pupil sees the calculation's text.
    txtExercice_Change(NumeroExercice);
    showCalculation(NumeroExercice, true);
    cmdPrecedent->setEnabled(true);
    if (NumeroExercice == 19) {
        cmdSuivant->setEnabled(false);
        cmdTerminer->setEnabled(true);
        // Clearing the flag here lets the next run's first Suivant lock the levels again after
        // Terminer has re-enabled them.
        OptionsVerrouillees = false;
    }
    Update_First_Last_Commands();
}

void NormalTestWindow::cmdPrecedent_Click()
{
    if (NumeroExercice <= 0)
        return;
    --NumeroExercice;
    txtExercice_Change(NumeroExercice);
    showCalculation(NumeroExercice, true);
    cmdSuivant->setEnabled(true);
    if (NumeroExercice == 0)
        cmdPrecedent->setEnabled(false);
    Update_First_Last_Commands();
}

void NormalTestWindow::cmdPremierDernier_Click(int index)
{
    // Index 0 is "<<" and index 1 is ">>"; both set the first/last buttons directly rather than
    // through Update_First_Last_Commands.
    if (index == 0) {
        NumeroExercice = 0;
        txtExercice_Change(0);
        showCalculation(0, true);
        cmdPremierDernier[0]->setEnabled(false);
        cmdPremierDernier[1]->setEnabled(true);
        cmdPrecedent->setEnabled(false);
        cmdSuivant->setEnabled(true);
    } else {
        NumeroExercice = 19;
        txtExercice_Change(19);
        showCalculation(19, true);
        cmdPremierDernier[0]->setEnabled(true);
        cmdPremierDernier[1]->setEnabled(false);
        cmdSuivant->setEnabled(false);
        cmdPrecedent->setEnabled(true);
        // Jumping to the last calculation makes the run markable, as reaching it with Suivant
        // does.
        cmdTerminer->setEnabled(true);
    }
}

void NormalTestWindow::cmdTerminer_Click()
{
    BusyCursor busy;
    for (int i = 0; i < 20; ++i) {
        const QString typed = txtReponse[i]->text();
        // An empty box counts as no answer; any other answer is kept with its blanks removed.
        ReponsesEleve[i] = typed.isEmpty() ? std::nullopt : std::optional<QString>(RemoveBlanks(typed));
    }
    int count = 0;
    for (int i = 0; i < 20; ++i) {
        // ResultatsAttendus is filled only for calculations that were written, so each row is
        // written again before it is marked.
        txtExercice_Change(i);
        if (NormalAnswerRight(ReponsesEleve[i], ResultatsAttendus[i]))
            ++count;
    }
    // The note is built from the number of right answers out of 20.
    lblNote->setText(NoteCaption(count, 20));

    for (int i = 0; i < 20; ++i)
        txtReponse[i]->clear();
    showCalculation(0, false);
    txtReponse[0]->setFocus();
    for (QPushButton* level : optGroupeExercices)
        level->setEnabled(true);
    cmdTerminer->setEnabled(false);
    cmdEditerResultats->setEnabled(true);
    cmdPrecedent->setEnabled(false);
    cmdSuivant->setEnabled(true);
    NumeroExercice = 0;
    Update_First_Last_Commands();
    // Zeroing the clock leaves lblTime showing the run's final time, which is read below for the
    // report.
    InialiserTemps();

    // The report tells this run as it was marked, whatever is chosen later.
    NormalReportInput marked;
    marked.level = NumeroNiveau;
    for (int i = 0; i < 20; ++i)
        marked.entries.push_back({txtExercice[i]->text(), ResultatsAttendus[i], ReponsesEleve[i]});
    marked.note = lblNote->text();
    marked.time = lblTime->text();
    m_marked = marked;
}

void NormalTestWindow::cmdEditerResultats_Click()
{
    // A double click is one press: the report, or the refusal while a file is
    // open, comes once. A report written disables the button until the next
    // "Terminer".
    const platform::Press press(cmdEditerResultats);
    if (!press.isNew())
        return;
    if (!m_marked)
        return;
    // If writing fails, the note and the enabled button stay, so the pupil can try again.
    if (!WriteTestReport(NormalTestReport(*m_marked), QStringLiteral("Test normal")))
        return;
    // After a report is written, the note caption goes back to its empty "%".
    lblNote->setText(QStringLiteral("%"));
    cmdEditerResultats->setEnabled(false);
}

void NormalTestWindow::cmdAvance_Click()
{
    BusyCursor busy;
    // The tools stay as this test locked them.
    HoldActivityEntry(Activity::AdvancedTest);
    SharedState::TestAvanceEnCours = true;
    AdvancedTestWindow& advanced = AdvancedTestWindow::instance();
    advanced.Show();
    // The advanced window opens with its report button disabled.
    advanced.cmdEditerResultats->setEnabled(false);
}

void NormalTestWindow::cmdAide_Click()
{
    OpenTestHelp(QStringLiteral("TEST_NORMAL"));
}

void NormalTestWindow::cmdFermer_Click()
{
    Unload(vbFormCode);
}

bool NormalTestWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The filter acts only on the answer boxes, which it tells apart by their object-name prefix.
    if (box && event->type() == QEvent::KeyPress && box->objectName().startsWith(QLatin1String("txtReponse"))) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without a character (arrows, Delete, Tab) move and edit as usual.
        if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
            || key->key() == Qt::Key_Delete)
            return Form<NormalTestWindow>::eventFilter(watched, event);
        // A key that yields several characters at once is refused as well, with the same double
        // beep.
        if (text.size() != 1 || !acceptedAnswerKey(text.at(0))) {
            Beep();
            Beep();
            return true;
        }
        // A point types the decimal comma: what the pupil sees is what is marked.
        const QChar typed = DecimalKeyTyped(text.at(0));
        // When the typed character is mapped to another one, the mapped character is inserted and
        // the original key is swallowed; otherwise the key goes through unchanged.
        if (typed != text.at(0)) {
            box->insert(QString(typed));
            return true;
        }
    }
    return Form<NormalTestWindow>::eventFilter(watched, event);
}
