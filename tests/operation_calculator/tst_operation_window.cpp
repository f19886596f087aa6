// The operation calculator driven through its controls: "Calculer" with its
// refusals, score, sounds and log lines, the document flow, the key filters,
// the operation choice, "Éditer", the work session and the animations.
#include "support/harness.h"

#include "editor/document.h"
#include "editor/editor_text_box.h"
#include "editor/editor_window.h"
#include "operation_calculator/operation_log.h"
#include "operation_calculator/expression_pane.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/logic/session_texts.h"
#include "operation_calculator/viewer_window.h"
#include "operation_calculator/work_session_dialog.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "core/vb.h"
#include "shell/main_window.h"
#include "core/shared_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

using calvorin::test::fileBytes;

using calvorin::test::media;

namespace {

// Puts the shared settings back to the ones every test starts from. init calls it after
// freshProgram, so a test that changes a setting, such as Son or GenereNombres, affects only
// itself.
void setUpSettings()
{
    // With "OFF" no verdict sound is recorded. Tests that check sounds set "ON" themselves, and
    // soundSeries shows that lower-case "on" counts as off too.
    SharedState::Son = QStringLiteral("OFF");
    // decimalResultsAreExact overrides this value with its row's decimals count, from 0 to 7.
    SharedState::NbreChiffresApVirg1 = 7;
    SharedState::LongMaxNombres = 7;
    SharedState::GenereNombres = false;
    // A chained assignment, so all three flags take the same true value; the two lines after it do
    // the same for the rest.
    SharedState::Use_Calculator = SharedState::User_Editor = SharedState::User_Tables = true;
    SharedState::User_Exercises = SharedState::User_Learn = SharedState::User_Rules = true;
    SharedState::User_Visual = true;
    // The comma is why operands such as "7,5" are written with a comma, and why the key filter
    // turns a typed point into a comma.
    SharedState::SeparateurDecimal = QStringLiteral(",");
}

// Types `text` over the whole of a box, as the pupil does over a selected
// answer; an empty text deletes it.
void typeOver(QLineEdit* box, const QString& text)
{
    // Selecting all and then pressing Backspace makes the deletion a real edit of the box, so an
    // empty `text` leaves the box empty after a keyed change.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // keyClicks sends one key per character, so each character passes through the box's key
    // filters; a refused character would be missing from the result.
    QTest::keyClicks(box, text);
}

// Chooses the operation, writes the operands, types the answer, presses "Calculer".
void calculate(OperationWindow& w, int op, const QString& a, const QString& b, const QString& answer)
{
    // The operation is chosen first. With proposals on, the choice may write new operands, and the
    // two setText calls that follow then replace them.
    w.OpButtons[op]->trigger();
    // setText fills the operand directly, without key events, so text the key filter would refuse
    // still reaches the box. The "not numbers" refusal row relies on this to get "a" in.
    w.Texte1->setText(a);
    w.Texte2->setText(b);
    // The answer is typed rather than set, so each call counts as a pupil's change. Two calls with
    // the same answer are then marked as two calculations.
    typeOver(w.Texte3, answer);
    // A real mouse press, so it goes through the same path as the pupil's click, double-click
    // handling included.
    QTest::mouseClick(w.Commande1, Qt::LeftButton);
}

QString document()
{
    // The editor's whole document text, which the tests compare with the expected log entries and
    // reports.
    return Document::instance().text();
}

// How many calculations the document logs.
int loggedCalculations()
{
    // Each log entry starts with this label, as the expected text in decimalResultsAreExact shows,
    // so the count equals the number of entries written.
    return int(document().count(QStringLiteral("  Opération:")));
}

// The calculation of a pupil: "+" chosen, 12 and 7 typed over the operands
// (proposed or not), 19 typed as the answer.
void answerTwelvePlusSeven(OperationWindow& w)
{
    // Operation 1 is the addition, the one selected at load with the "+" sign.
    w.OpButtons[1]->trigger();
    // Unlike calculate, every box is typed over, so any proposed operand is replaced through the
    // pupil's own edit. Calculer is not pressed here.
    typeOver(w.Texte1, QStringLiteral("12"));
    typeOver(w.Texte2, QStringLiteral("7"));
    typeOver(w.Texte3, QStringLiteral("19"));
}

// A verdict sound during which the pupil acts once: through the player's
// wait, which holds the input until the sound has ended (`held`), or
// straight into the command that is still running (as a later wait of the
// command would deliver it).
struct SoundWithInput : platform::MediaHost {
    // Records the sound's path, then runs the pending action at most once.
    void play(const QString& path) override
    {
        played << path;
        // std::exchange empties `act` before it runs, so a sound played by the action's own press
        // finds nothing to run.
        const std::function<void()> now = std::exchange(act, {});
        if (!now)
            return;
        // With `held` false the action runs right here, inside play, while the Calculer command
        // that asked for the sound is still on the stack.
        if (!held) {
            now();
            return;
        }
        // The action is queued with a zero timer, so it runs from the loop that wait.run turns,
        // and it ends the wait itself. The 2000 passed to run bounds the wait.
        platform::HeldWait wait;
        QTimer::singleShot(0, [&] {
            now();
            wait.end();
        });
        wait.run(2000);
    }
    // The single action to perform during the next sound; empty means the sound plays without
    // input.
    std::function<void()> act;
    // True by default; only the "new answer and click while the command runs" press of
    // pressMadeTwiceMarksOnce turns it off.
    bool held = true;
    // Every path passed to play, in order, compared with the expected sounds.
    QStringList played;
};

QString sound(const QString& name)
{
    // Builds the path the calculator is expected to play: the sounds folder, the name and ".mp3".
    // Native separators become "/" on the whole path so it compares equal to the recorded one.
    return QDir::fromNativeSeparators(platform::SoundsFolder() + QStringLiteral("/") + name + QStringLiteral(".mp3"));
}

} // namespace

// Drives the operation window through its controls and checks the shared counters, the editor's
// document, the message boxes, the sounds and the timers. Each slot with a matching _data slot
// runs once per row.
class tst_OperationWindow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Starts each test from a fresh program, then clears any append check and restores the
        // settings, in that order.
        calvorin::test::freshProgram();
        // An empty check means appending to the document cannot fail. The failure tests install a
        // check that throws.
        operation_log::setAppendCheck({});
        setUpSettings();
    }
    // Clears the check again, so a throwing check installed by one test cannot reach the next one.
    void cleanup() { operation_log::setAppendCheck({}); }

    void loadPreparesTheWindow();
    void loadLeavesTheOpenFileAlone();
    void pupilNeverSeesTheCalculatorButton();
    void operationChoice_data();
    void operationChoice();
    void choiceProposesOperandsWithTheirCheck();
    void answerHasTheFocus_data();
    void answerHasTheFocus();
    void refusals_data();
    void refusals();
    void failureEmptiesTheResultAndCountsNothing();
    void decimalResultsAreExact_data();
    void decimalResultsAreExact();
    void scoreCountersAndLogOverASequence();
    void soundSeries_data();
    void soundSeries();
    void windowClosedDuringTheVerdictSound_data();
    void windowClosedDuringTheVerdictSound();
    void documentFlow();
    void changedFileIsClosedBeforeLogging_data();
    void changedFileIsClosedBeforeLogging();
    void changedUntitledDocumentIsAppendedTo();
    void teachersLineStaysApartFromTheLog_data();
    void teachersLineStaysApartFromTheLog();
    void loggingFailureKeepsTheDocument_data();
    void loggingFailureKeepsTheDocument();
    void keyFilters();
    void enterInTheAnswerCalculates();
    void pressMadeTwiceMarksOnce_data();
    void pressMadeTwiceMarksOnce();
    void pupilsChangeMarksAgain_data();
    void pupilsChangeMarksAgain();
    void proposedNumbersWaitForTheirAnswer_data();
    void proposedNumbersWaitForTheirAnswer();
    void laterPressSaysWhy_data();
    void laterPressSaysWhy();
    void refusalOrFailureAnsweredAgain_data();
    void refusalOrFailureAnsweredAgain();
    void textSetFocus_data();
    void textSetFocus();
    void editorGoesBelowTheViewer();
    void editerWritesTheSessionReport();
    void workSessionHeaderAndCounters();
    void workSessionCancelWritesNothing();
    void sessionStartedWithAFileOpen_data();
    void sessionStartedWithAFileOpen();
    void editorSwitchedOffIsNotShownAfterCalculations();
    void workSessionFailureIsReported();
    void frameFlash();
    void handAnimation_data();
    void handAnimation();
    void deactivationStopsTheHand_data();
    void deactivationStopsTheHand();
    void textSetFocusOnALabelDoesNothing();
    void operandBoxesStayPut();
    void fermerClosesTheWindowAndTheViewer();
    void closingGivesBackTheMenuEntry_data();
    void closingGivesBackTheMenuEntry();
    void enterInAnOperandMovesOn();
    void editerFailureKeepsWhatWasWritten();
    void openingButtons_data();
    void openingButtons();
    void reglesNeedsAnOperationAndItsTexts();
    void testLocksLikeTheMainWindow();
};

void tst_OperationWindow::loadPreparesTheWindow()
{
    // Switched off before the window is first loaded, so the disabled cmdTables shows that loading
    // reads User_Tables.
    SharedState::User_Tables = false;
    auto& w = OperationWindow::instance();
    // The object name is what openingButtons and the loaded-form searches go by.
    QCOMPARE(w.objectName(), QStringLiteral("Feuille1"));
    QCOMPARE(w.Caption(), QStringLiteral("Calculateur"));
    // At load, operation 1 is selected and its sign is shown.
    QCOMPARE(w.SelectedOperation(), 1);
    QCOMPARE(w.lblOperator->text(), QStringLiteral("+"));
    QVERIFY(!w.cmdTables->isEnabled());
    QVERIFY(w.cmdRegles->isEnabled());
    QVERIFY(w.Texte1->text().isEmpty()); // no proposal when GenereNombres is false
    // The pane of the hands stays hidden until a hand is needed.
    QVERIFY(w.pane().isHidden());
    // Timer1 drives the hand animation, as handAnimation shows by firing it. It is off at load.
    QCOMPARE(w.Timer1->interval(), 600);
    QVERIFY(!w.Timer1->isEnabled());
    // Timer2 drives the frame flash, which frameFlash triggers by firing it.
    QCOMPARE(w.Timer2->interval(), 500);
    QVERIFY(w.Timer2->isEnabled()); // the frame flashes once after the window opens
    QVERIFY(!w.OpButtons[1]->icon().isNull());
}

void tst_OperationWindow::loadLeavesTheOpenFileAlone()
{
    // An open file set before the load must still be marked open once the window is created.
    SharedState::FichierOuvert = true;
    OperationWindow::instance();
    QVERIFY(SharedState::FichierOuvert);
}

void tst_OperationWindow::pupilNeverSeesTheCalculatorButton()
{
    // With the pupil user type, Show hides Commande5 and keeps Commande1. isVisibleTo judges each
    // button relative to the window.
    SharedState::TypeUtilisateur = QStringLiteral("ELEVE");
    auto& w = OperationWindow::instance();
    w.Show();
    QVERIFY(!w.Commande5->isVisibleTo(&w));
    QVERIFY(w.Commande1->isVisibleTo(&w));
}

void tst_OperationWindow::operationChoice_data()
{
    // Operations are numbered 1 to 8: +, -, x, ÷, \, MOD, ^ and &. The captions are those of the
    // two operand labels, Etiquette2 and Etiquette3.
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("caption1");
    QTest::addColumn<QString>("caption2");
    QTest::addColumn<QString>("sign");
    QTest::newRow("subtraction") << 2 << "Premier nombre :" << "Deuxième nombre :" << "-";
    QTest::newRow("multiplication") << 3 << "Premier nombre :" << "Deuxième nombre :" << "x";
    QTest::newRow("division") << 4 << "Dividende :" << "Diviseur :" << "÷";
    QTest::newRow("integer division") << 5 << "Dividende :" << "Diviseur :" << "\\";
    QTest::newRow("modulo") << 6 << "Dividende :" << "Diviseur :" << "MOD";
    QTest::newRow("power") << 7 << "Base :" << "Exposant :" << "^";
    QTest::newRow("concatenation shows one ampersand") << 8 << "Première chaîne :" << "Deuxième chaîne :" << "&";
}

void tst_OperationWindow::operationChoice()
{
    QFETCH(int, op);
    QFETCH(QString, caption1);
    QFETCH(QString, caption2);
    QFETCH(QString, sign);
    auto& w = OperationWindow::instance();
    // Timer2 is stopped first, so the final check shows that the choice alone does not start the
    // flash again.
    w.Timer2->setEnabled(false);
    // An answer typed beforehand must survive the choice when no numbers are proposed.
    w.Texte3->setText(QStringLiteral("12"));
    w.OpButtons[op]->trigger();
    QCOMPARE(w.SelectedOperation(), op);
    // The operation buttons act as one exclusive group: triggering another one unchecks the
    // addition.
    QVERIFY(!w.OpButtons[1]->isChecked());
    QCOMPARE(w.Etiquette2->text(), caption1);
    QCOMPARE(w.Etiquette3->text(), caption2);
    QCOMPARE(w.lblOperator->text(), sign);
    // Without proposals the choice changes nothing else.
    QCOMPARE(w.Texte3->text(), QStringLiteral("12"));
    QVERIFY(!w.Timer2->isEnabled());
}

void tst_OperationWindow::choiceProposesOperandsWithTheirCheck()
{
    auto& w = OperationWindow::instance();
    // Turned on after the window has loaded, so the load made no proposal and the trigger below
    // makes the first one.
    SharedState::GenereNombres = true;
    w.Timer2->setEnabled(false);
    // The first proposal of a run is "0" everywhere: the modulo's divisor
    // must still never be 0.
    w.OpButtons[6]->trigger();
    // The modulo sets ModeGeneration to 2 and the concatenation to 3. The test checks only these
    // values.
    QCOMPARE(w.ModeGeneration, qint16(2));
    QCOMPARE(w.Texte1->text(), QStringLiteral("0"));
    // Instead of the "0" proposed everywhere else, the divisor is proposed as "1".
    QCOMPARE(w.Texte2->text(), QStringLiteral("1"));
    // The two lblOperand labels repeat the proposed operands.
    QCOMPARE(w.lblOperand[0]->text(), QStringLiteral("0"));
    QCOMPARE(w.lblOperand[1]->text(), QStringLiteral("1"));
    // A proposal starts the frame flash again, which the choice without proposals in
    // operationChoice does not.
    QVERIFY(w.Timer2->isEnabled());
    w.OpButtons[8]->trigger();
    QCOMPARE(w.ModeGeneration, qint16(3));
}

void tst_OperationWindow::answerHasTheFocus_data()
{
    QTest::addColumn<bool>("proposals");
    QTest::addColumn<int>("op");            // chosen after the opening; 0: none
    QTest::addColumn<QString>("focus");     // the box with the focus at the end
    QTest::newRow("opening with proposals") << true << 0 << "Texte3";
    QTest::newRow("choosing the division") << true << 4 << "Texte3";
    QTest::newRow("choosing the concatenation") << true << 8 << "Texte3";
    QTest::newRow("without proposals the choice leaves the focus") << false << 4 << "Texte1";
}

void tst_OperationWindow::answerHasTheFocus()
{
    QFETCH(bool, proposals);
    QFETCH(int, op);
    QFETCH(QString, focus);
    // Set before the window is shown, so that with proposals the opening itself proposes numbers.
    SharedState::GenereNombres = proposals;
    // The main window is shown first, so the calculator's focus is checked with the main window on
    // screen.
    MainWindow::instance().Show();
    auto& w = OperationWindow::instance();
    w.Show();
    // The pupil's answer goes into the answer box, whatever the window
    // system did with the focus when the window came up.
    if (proposals)
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Texte3));
    // Row 0 only checks the focus at the opening.
    if (op == 0)
        return;
    // The answer gets text and the focus is moved to the first operand and waited for, so the
    // final focus shows what the choice did.
    w.Texte3->setText(QStringLiteral("12"));
    w.Texte1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Texte1));
    // Clicks the toolbar widget of the action, as the pupil does, rather than triggering the
    // action from code.
    QTest::mouseClick(w.OpToolBar->widgetForAction(w.OpButtons[op]), Qt::LeftButton);
    QCOMPARE(w.SelectedOperation(), op);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    // When the answer box gets the focus, its old text is selected for typing over. QTRY waits
    // because both focus and selection arrive through events.
    if (focus == QLatin1String("Texte3"))
        QTRY_COMPARE(w.Texte3->selectedText(), QStringLiteral("12"));
}

void tst_OperationWindow::refusals_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("unavailable");
    QTest::addColumn<bool>("resultKept");

    // Each row gives the expected box icon and text, the expected CalculIndisponible, and whether
    // the earlier result "5" stays on Etiquette9.
    QTest::newRow("empty operand") << 1 << "" << "2" << "2" << int(MsgBox::Exclamation)
                                   << "Entrez d'abord les deux variables (nombres ou chaînes de caractères) avant de "
                                      "cliquer sur Calculer!"
                                   << true << true;
    QTest::newRow("empty answer") << 1 << "1" << "2" << "" << int(MsgBox::Exclamation)
                                  << "Entrez d'abord votre réponse avant de cliquer sur Calculer!" << true << true;
    QTest::newRow("not numbers") << 1 << "a" << "2" << "2" << int(MsgBox::Information)
                                 << "Le premier nombre et le deuxième nombre doivent être des nombres." << false << true;
    QTest::newRow("division by zero") << 4 << "7" << "0" << "2" << int(MsgBox::Information)
                                      << "On ne peut pas diviser par zéro." << true << false;
    QTest::newRow("modulo of a decimal") << 6 << "7,5" << "2" << "1" << int(MsgBox::Information)
                                         << "Le dividende et le diviseur doivent être des entiers." << true << false;
}

void tst_OperationWindow::refusals()
{
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, answer);
    QFETCH(int, icon);
    QFETCH(QString, message);
    QFETCH(bool, unavailable);
    QFETCH(bool, resultKept);

    auto& w = OperationWindow::instance();
    // A first successful 2 + 3 = 5 gives the refused run something to keep: the result, the
    // counter of 1, the log and the operands.
    calculate(w, 1, "2", "3", "5");
    QCOMPARE(w.Etiquette9->text(), QStringLiteral("5"));
    const QString logged = document();
    // Scripts the message box: one box with this icon, text, OK answer and title is expected, and
    // allShown checks that it came.
    ScriptedDialogs boxes;
    boxes.expect(icon, message, MsgBox::OK, QStringLiteral("Calculateur"));
    calculate(w, op, a, b, answer);
    QVERIFY(boxes.allShown());
    // The last box's text, title and icon are also left in the shared Msg fields.
    QCOMPARE(SharedState::MsgTexte, message);
    QCOMPARE(SharedState::MsgTitre, QStringLiteral("Calculateur"));
    QCOMPARE(SharedState::MsgStyle, icon);
    QCOMPARE(SharedState::CalculIndisponible, unavailable);
    QCOMPARE(w.Etiquette9->text(), resultKept ? QStringLiteral("5") : QString());
    // Commande4, the button that opens the viewer, is disabled after a refusal.
    QVERIFY(!w.Commande4->isEnabled());
    // The refused press is not counted: the counter stays at the 1 of the first calculation.
    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
    QCOMPARE(document(), logged);
    QCOMPARE(w.Operande1, QStringLiteral("2")); // a refused run leaves the operands of the last calculation
}

void tst_OperationWindow::failureEmptiesTheResultAndCountsNothing()
{
    auto& w = OperationWindow::instance();
    calculate(w, 1, "2", "3", "5");
    ScriptedDialogs boxes;
    // The box text holds three parts separated by "\r", the last repeating the failure's own
    // description.
    boxes.expect(MsgBox::Exclamation,
                 "Dépassement de capacité.\rEssayez des nombres plus petits.\rDépassement de capacité", MsgBox::OK,
                 "Calculateur");
    // 10 to the power 400 is too large to calculate, which produces the overflow box.
    calculate(w, 7, "10", "400", "1");
    QVERIFY(boxes.allShown());
    QVERIFY(SharedState::CalculIndisponible);
    QVERIFY(w.Etiquette9->text().isEmpty());
    // The failed calculation is not counted and not logged; no "^" entry reaches the document.
    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
    QVERIFY(!document().contains("^"));
    // The rest of the command still runs: the operands are taken and the answer selected.
    QCOMPARE(w.Operande1, QStringLiteral("10"));
    QCOMPARE(w.Operande2, QStringLiteral("400"));
    QVERIFY(w.Commande4->isEnabled());
}

void tst_OperationWindow::decimalResultsAreExact_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");   // the result label, the cut of the exact value
    QTest::addColumn<bool>("right");
    // The viewer's result row (its visible cells), or for a division its
    // quotient and remainder cells "___3|___0"; "" when no figure shows.
    QTest::addColumn<QString>("figure");

    // Expected texts from the fractions: 10 - 99/10 = 1/10, 41/10 - 32/10 = 9/10,
    // 2749/100 - 2825/100 = -76/100, 6039/100 - 6857/100 = -818/100, ...
    QTest::newRow("10 - 9,9 answered 0,1 is right")
        << 2 << "10" << "9,9" << 7 << "0,1" << "0,1" << true << "_0,1";
    QTest::newRow("4,1 - 3,2 at 2 decimals is 0,9")
        << 2 << "4,1" << "3,2" << 2 << "0,9" << "0,9" << true << "_0,9";
    QTest::newRow("4,1 - 3,2 at 7 decimals is 0,9, laid out with its 0 and comma")
        << 2 << "4,1" << "3,2" << 7 << "0,9" << "0,9" << true << "_0,9";
    QTest::newRow("1 - 0,9 is 0,1, laid out with its 0 and comma")
        << 2 << "1" << "0,9" << 7 << "0,1" << "0,1" << true << "_0,1";
    QTest::newRow("0,5 - 0,49 is 0,01, laid out with its 0 and comma")
        << 2 << "0,5" << "0,49" << 7 << "0,01" << "0,01" << true << "0,01";
    QTest::newRow("1,24 - 2 is -0,76, laid out with its sign, 0 and comma")
        << 2 << "1,24" << "2" << 7 << "-0,76" << "-0,76" << true << "-0,76";
    QTest::newRow("100 - 99,99 is 0,01 without trailing zeros")
        << 2 << "100" << "99,99" << 7 << "0,01" << "0,01" << true << "";
    QTest::newRow("27,49 - 28,25 answered -0,76 is right")
        << 2 << "27,49" << "28,25" << 7 << "-0,76" << "-0,76" << true << "";
    QTest::newRow("60,39 - 68,57 at 2 decimals keeps its last cent")
        << 2 << "60,39" << "68,57" << 2 << "-8,18" << "-8,18" << true << "";
    QTest::newRow("7,2 - 8,2 at no decimal is -1")
        << 2 << "7,2" << "8,2" << 0 << "-1" << "-1" << true << "__-1";
    QTest::newRow("8,2 - 7,2 at no decimal is 1")
        << 2 << "8,2" << "7,2" << 0 << "1" << "1" << true << "___1";
    QTest::newRow("7,2 - 7,3 at no decimal is 0, without a sign")
        << 2 << "7,2" << "7,3" << 0 << "0" << "0" << true << "___0";
    QTest::newRow("1,1 x 1,1 is 1,21")
        << 3 << "1,1" << "1,1" << 7 << "1,21" << "1,21" << true << "1,21";
    QTest::newRow("0,3 / 0,1 is 3")
        << 4 << "0,3" << "0,1" << 7 << "3" << "3" << true << "___3|___0";
    QTest::newRow("1 / 3 has no exact decimal and stays 0,3333333")
        << 4 << "1" << "3" << 7 << "0,3333333" << "0,3333333" << true << "";
    QTest::newRow("52 / 23 at 3 decimals stays 2,260")
        << 4 << "52" << "23" << 3 << "2,260" << "2,260" << true << "";
    // Although 19,0 equals 19 in value, the row expects it to be marked wrong, with the label
    // showing "19".
    QTest::newRow("19 answered 19,0 is still wrong")
        << 1 << "12" << "7" << 7 << "19,0" << "19" << false << "__19";
}

// "Calculer" as the pupil uses it: the operation chosen on its toolbar, the
// numbers and the answer typed, the button pressed; then "Visualiser".
void tst_OperationWindow::decimalResultsAreExact()
{
    QFETCH(int, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, decimals);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    QFETCH(bool, right);
    QFETCH(QString, figure);
    // The decimals count for this row, from 0 to 7, is set before the window loads.
    SharedState::NbreChiffresApVirg1 = decimals;
    auto& w = OperationWindow::instance();
    w.Show();
    // Unchecked so Calculer does not show the viewer itself; the viewer is opened later with
    // Commande4.
    w.chkDisplayView->setChecked(false);
    w.OpButtons[op]->trigger();
    typeOver(w.Texte1, a);
    typeOver(w.Texte2, b);
    typeOver(w.Texte3, answer);
    // Checks that the typed text survived the key filters unchanged before pressing Calculer.
    QCOMPARE(w.Texte1->text(), a);
    QCOMPARE(w.Texte2->text(), b);
    QCOMPARE(w.Texte3->text(), answer);
    QTest::mouseClick(w.Commande1, Qt::LeftButton);

    QCOMPARE(w.Etiquette9->text(), result);
    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
    QCOMPARE(SharedState::NbOperationsReussies, right ? 1 : 0);
    QCOMPARE(w.Etiquette16->text(), right ? QStringLiteral("100%") : QStringLiteral("0%"));
    // The log writes "*" and "/" where the window's operator label shows "x" and "÷". value()
    // gives "" outside the list, which no row reaches.
    const QString sign = QStringList{"", " + ", " - ", " * ", " / "}.value(op);
    // The exact entry: the number of the calculation in brackets, the operation and its result, a
    // CRLF, then the pupil's answer, a tab, 29 spaces and "Correcte" or "Fausse", and a final
    // CRLF.
    QCOMPARE(document(), QStringLiteral("  Opération:     (1)   \t") + a + sign + b + " = " + result
                             + "\r\n  Votre réponse:      \t" + answer + "\t" + QString(29, ' ')
                             + (right ? "Correcte" : "Fausse") + "\r\n");

    QTest::mouseClick(w.Commande4, Qt::LeftButton);
    ViewerWindow& v = ViewerWindow::instance();
    QVERIFY(v.Visible());
    // In the viewer, Texte10 holds the result and Texte9 the pupil's answer.
    QCOMPARE(v.Texte10->text(), result);
    QCOMPARE(v.Texte9->text(), answer);
    // Builds a string from cells `last` down to `first`, skipping hidden cells and writing "_" for
    // a visible empty one. The first character of the string comes from the highest index.
    auto visible = [](const std::vector<QLabel*>& cells, int first, int last) {
        QString t;
        for (int e = last; e >= first; --e)
            if (!cells[e]->isHidden())
                t += cells[e]->text().isEmpty() ? QStringLiteral("_") : cells[e]->text();
        return t;
    };
    // Cells 8 to 14 of txtCellule make the result row.
    QString shown = visible(v.txtCellule, 8, 14);
    // A division whose quotient cells are visible is read as its quotient cells 0 to 3, a "|",
    // then its remainder cells 0 to 3.
    if (op == Division && !v.txtCellule3[0]->isHidden())
        shown = visible(v.txtCellule3, 0, 3) + '|' + visible(v.txtCellule4, 0, 3);
    QCOMPARE(shown, figure);
}

void tst_OperationWindow::scoreCountersAndLogOverASequence()
{
    // Sound on, so the harness's media host records one verdict sound per marked calculation.
    SharedState::Son = QStringLiteral("ON");
    auto& w = OperationWindow::instance();
    calculate(w, 1, "12", "7", "19");
    QCOMPARE(w.Etiquette16->text(), QStringLiteral("100%"));
    calculate(w, 5, "-7", "2", "-4");
    QCOMPARE(w.ResteDivision, qint64(-1));
    QCOMPARE(w.ReponseEleve, QStringLiteral("-4"));
    // 70000 MOD 35001 is 70000 - 35001 = 34999, answered right.
    calculate(w, 6, "70000", "35001", "34999");
    QCOMPARE(w.ResteDivision, qint64(34999));
    QCOMPARE(w.OperationCalculee, 6);
    QCOMPARE(w.Operande1, QStringLiteral("70000"));

    QCOMPARE(SharedState::NbOperationsEffectuees, 3);
    QCOMPARE(SharedState::NbOperationsReussies, 2);
    // The vector starts with a false entry, then one verdict per calculation in order: right,
    // wrong, right.
    QCOMPARE(SharedState::ResultatsOperations, (QVector<bool>{false, true, false, true}));
    // 2 right out of 3 is 66.67%, shown rounded to 67%.
    QCOMPARE(w.Etiquette16->text(), QStringLiteral("67%"));
    QVERIFY(!SharedState::CalculIndisponible);
    QVERIFY(w.Commande4->isEnabled());
    // Right and wrong answers keep separate sound series: the first right plays Snd10, the first
    // wrong Snd20, and the second right Snd11.
    QCOMPARE(media().played, (QStringList{sound("Snd10"), sound("Snd20"), sound("Snd11")}));
    // OperationLogEntry takes the operation, the two operands, the exact result, the pupil's
    // answer, the number of the calculation and the verdict, and returns the text the log holds.
    QCOMPARE(document(), OperationLogEntry(1, "12", "7", "19", "19", 1, true)
                             + OperationLogEntry(5, "-7", "2", "-3", "-4", 2, false)
                             + OperationLogEntry(6, "70000", "35001", "34999", "34999", 3, true));
    QVERIFY(document().startsWith("  Opération:     (1)   \t12 + 7 = 19\r\n  Votre réponse:      \t19\t"));
    // The answer is selected for the next try.
    QCOMPARE(w.Texte3->selectedText(), QStringLiteral("34999"));
    // A calculation leaves Timer1 running, so the hand animates after the verdict.
    QVERIFY(w.Timer1->isEnabled());
}

void tst_OperationWindow::soundSeries_data()
{
    QTest::addColumn<QString>("son");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");
    // By these rows, right answers play Snd10 up to Snd112 over 13 answers and start again at the
    // 14th; wrong answers play Snd20 up to Snd214 over 15 and start again at the 16th.
    QTest::newRow("fourteenth right answer starts again") << "ON" << true << 14 << "Snd10";
    QTest::newRow("thirteenth right answer") << "ON" << true << 13 << "Snd112";
    QTest::newRow("sixteenth wrong answer starts again") << "ON" << false << 16 << "Snd20";
    QTest::newRow("fifteenth wrong answer") << "ON" << false << 15 << "Snd214";
    QTest::newRow("sound off") << "OFF" << true << 3 << "";
    QTest::newRow("sound in lower case is off") << "on" << false << 3 << "";
}

void tst_OperationWindow::soundSeries()
{
    QFETCH(QString, son);
    QFETCH(bool, right);
    QFETCH(int, count);
    QFETCH(QString, last);
    SharedState::Son = son;
    auto& w = OperationWindow::instance();
    // The same 6 x 7 each time, answered 42 when right and 43 when wrong, so only the series
    // advances.
    for (int i = 0; i < count; ++i)
        calculate(w, 3, "6", "7", right ? "42" : "43");
    if (last.isEmpty()) {
        QVERIFY(media().played.isEmpty());
        // With sound off, the two series counters stay at 0 as well as nothing being played.
        QCOMPARE(w.Sound1Number, qint16(0));
        QCOMPARE(w.Sound2Number, qint16(0));
    } else {
        // One sound per calculation, the last one being the row's expected sound.
        QCOMPARE(media().played.size(), count);
        QCOMPARE(media().played.last(), sound(last));
    }
    QCOMPARE(SharedState::NbOperationsEffectuees, count);
}

void tst_OperationWindow::windowClosedDuringTheVerdictSound_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right answer") << true;
    QTest::newRow("wrong answer") << false;
}

void tst_OperationWindow::windowClosedDuringTheVerdictSound()
{
    QFETCH(bool, right);
    // A player whose sound lasts a moment, during which the window is closed
    // (by the main window, or its close button).
    struct ClosingMedia : platform::MediaHost {
        // Queues an unload of the window, if it is still loaded, and then turns a wait of 20 ms,
        // bounded at 2000, so the unload runs while Calculer is still inside play.
        void play(const QString& path) override
        {
            played << path;
            QTimer::singleShot(0, [] {
                if (OperationWindow::isLoaded())
                    OperationWindow::loaded()->Unload();
            });
            platform::HeldWait wait;
            QTimer::singleShot(20, [&wait] { wait.end(); });
            wait.run(2000);
        }
        QStringList played;
    } closing;
    SharedState::Son = QStringLiteral("ON");
    // QPointer becomes null once the window object is deleted, which is what the QTRY_VERIFY below
    // waits for.
    QPointer<OperationWindow> w(&OperationWindow::instance());
    // setMediaHost returns the host it replaces, which is put back right after the one
    // calculation.
    platform::MediaHost* previous = platform::setMediaHost(&closing);
    calculate(*w, 3, "6", "7", right ? "42" : "43");
    platform::setMediaHost(previous);
    QCOMPARE(closing.played, QStringList{sound(right ? "Snd10" : "Snd20")});
    // On a loaded machine the sound's end may come in the same round of
    // events as the closing, before the window's deferred release is run.
    QTRY_VERIFY(w.isNull());
    // The calculation was counted before its sound, but nothing was logged once the window was
    // closed during the sound.
    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
    QVERIFY(document().isEmpty());
}

void tst_OperationWindow::documentFlow()
{
    auto& w = OperationWindow::instance();
    EditorWindow& editor = EditorWindow::instance();
    // Just loaded, saved or opened: the earlier text gives way to a new document.
    editor.TxtFichier->setText(QStringLiteral("texte d'avant"));
    editor.TxtFichier->setDataChanged(false);
    SharedState::NomFichierEditeur = QStringLiteral("ancien.txt");
    calculate(w, 1, "1", "1", "2");
    QCOMPARE(document(), OperationLogEntry(1, "1", "1", "2", "2", 1, true));
    // The first entry replaces the old text and clears the file name and the open-file flag. The
    // document is then marked changed.
    QVERIFY(SharedState::NomFichierEditeur.isEmpty());
    QVERIFY(!SharedState::FichierOuvert);
    QVERIFY(editor.TxtFichier->DataChanged());
    // Later calculations append.
    calculate(w, 2, "5", "1", "4");
    // The entry numbers keep counting across documents: 1 and 2 here, 3 in the next document.
    QCOMPARE(document(), OperationLogEntry(1, "1", "1", "2", "2", 1, true)
                             + OperationLogEntry(2, "5", "1", "4", "4", 2, true));
    // After a save the next calculation starts a new document again.
    editor.TxtFichier->setDataChanged(false);
    calculate(w, 3, "2", "2", "4");
    QCOMPARE(document(), OperationLogEntry(3, "2", "2", "4", "4", 3, true));
}

void tst_OperationWindow::changedFileIsClosedBeforeLogging_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("not saved: closed, then the log") << int(MsgBox::No) << false;
    QTest::newRow("cancelled: the file stays and the log follows it") << int(MsgBox::Cancel) << true;
}

void tst_OperationWindow::changedFileIsClosedBeforeLogging()
{
    QFETCH(int, answer);
    QFETCH(bool, kept);
    auto& w = OperationWindow::instance();
    EditorWindow& editor = EditorWindow::instance();
    // Text set while FichierOuvert is true makes a changed open file, which the calculation must
    // ask about before logging.
    editor.TxtFichier->setText(QStringLiteral("mon fichier\r\n"));
    SharedState::FichierOuvert = true;
    ScriptedDialogs boxes;
    boxes.expect(-1, QStringLiteral("Voulez-vous enregistrer le nouveau fichier avant de le fermer ?"), answer);
    calculate(w, 1, "1", "1", "2");
    QVERIFY(boxes.allShown());
    const QString log = OperationLogEntry(1, "1", "1", "2", "2", 1, true);
    // Answered No, the file is closed and the document holds only the entry. Cancelled, the entry
    // follows the file's text.
    QCOMPARE(document(), kept ? QStringLiteral("mon fichier\r\n") + log : log);
    // What was written after the closing can be read and saved.
    QVERIFY(editor.TxtFichier->isEnabled());
    // After the closing, the new untitled log can be saved under a name.
    if (!kept)
        QVERIFY(editor.mnuItemEnregistrerSous->isEnabled());
}

void tst_OperationWindow::changedUntitledDocumentIsAppendedTo()
{
    auto& w = OperationWindow::instance();
    EditorWindow& editor = EditorWindow::instance();
    // No file is open, so the changed notes are an untitled document and the entry is appended
    // after them.
    SharedState::FichierOuvert = false;
    editor.TxtFichier->setText(QStringLiteral("notes\r\n"));
    calculate(w, 1, "1", "2", "3");
    QCOMPARE(document(), QStringLiteral("notes\r\n") + OperationLogEntry(1, "1", "2", "3", "3", 1, true));
}

void tst_OperationWindow::teachersLineStaysApartFromTheLog_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed"); // at the end of the text; "\n" is Enter
    QTest::addColumn<bool>("report");   // "Éditer" rather than "Calculer"
    QTest::addColumn<QString>("kept");  // the teacher's text as the editor then holds it
    const QString comment = QStringLiteral("Commentaire: bon travail");
    // The same file contents with and without a final CRLF; `lines` below is the text the editor
    // holds for either before anything is typed.
    const QByteArray ended("R\xC3\xA9sultats du CM1\r\nL\xC3\xA9" "a 15/20\r\n");
    const QByteArray notEnded("R\xC3\xA9sultats du CM1\r\nL\xC3\xA9" "a 15/20");
    const QString lines = QStringLiteral("Résultats du CM1\r\nLéa 15/20");
    // Each of the three typing cases runs once through Calculer and once through Éditer.
    for (const bool report : {false, true}) {
        const char* by = report ? "the session report" : "the log";
        // Return and then the comment: the file's line is ended, the comment's is not.
        QTest::addRow("file ended, a line typed without its end: %s on the next line", by)
            << ended << "\n" + comment << report << lines + "\r\n" + comment;
        // A space and the comment continue the file's unended last line.
        QTest::addRow("file not ended, words typed on its last line: %s on the next line", by)
            << notEnded << " " + comment << report << lines + " " + comment;
        // The comment is followed by Return, so the text already ends with CRLF and nothing needs
        // to be added before the block.
        QTest::addRow("file ended, a line typed with its end: %s right after it", by)
            << ended << "\n" + comment + "\n" << report << lines + "\r\n" + comment + "\r\n";
    }
}

// A teacher's file open in the editor, a comment typed at its end without a
// line end, then a calculation (the file kept with Annuler) or "Éditer": the
// block goes at the end of the teacher's text, on lines of its own, and so
// does the file saved with it.
void tst_OperationWindow::teachersLineStaysApartFromTheLog()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(bool, report);
    QFETCH(QString, kept);
    auto& w = OperationWindow::instance();
    // The file is written under the test's home folder, then opened through the editor's own Open
    // entry.
    const QString path = calvorin::test::home() + QStringLiteral("/resultats.txt");
    {
        // The inner scope closes the file before the editor opens it.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    EditorWindow& editor = EditorWindow::instance();
    {
        ScriptedDialogs boxes;
        // Scripts the open-file dialog to answer with `path`.
        boxes.expectOpenFile(path);
        editor.mnuItemOuvrir->trigger();
        QVERIFY(boxes.allShown());
    }
    editor.Show();
    editor.TxtFichier->setFocus();
    // Ctrl+End puts the caret at the end of the whole text, where the typing goes.
    QTest::keyClick(editor.TxtFichier, Qt::Key_End, Qt::ControlModifier);
    // Each "\n" in `typed` becomes a Return between the parts. A trailing "\n" gives a last empty
    // part, so it ends with Return.
    const QStringList parts = typed.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor.TxtFichier, Qt::Key_Return);
        QTest::keyClicks(editor.TxtFichier, parts.at(i));
    }
    // Text() gives each Return as CRLF, as `kept` expects.
    QCOMPARE(editor.TxtFichier->Text(), kept);
    const bool lineEnded = kept.endsWith(QStringLiteral("\r\n"));
    // What the block must follow: the teacher's text with exactly one CRLF at its end, added only
    // when it was missing.
    const QString apart = lineEnded ? kept : kept + QStringLiteral("\r\n");
    const QString question = QStringLiteral("Voulez-vous enregistrer les changements effectués dans le fichier: \r")
                             + path + QStringLiteral("\ravant de le fermer ?");
    const QString title = QStringLiteral("Éditeur: Fichier non enregistré");
    if (report) {
        w.Commande2->click(); // no question: the report goes at the end
        // With no calculation yet, the report holds only the two counts at 0, after two CRLF, and
        // ends with three CRLF.
        QCOMPARE(document(), apart
                                 + QStringLiteral("\r\n\r\n  Vous avez effectué: \t0  opération(s).\r\n"
                                                  "  Vous avez réussi: \t0  opération(s).\r\n\r\n\r\n"));
        return;
    }
    {
        ScriptedDialogs boxes;
        // Answered with Cancel, the file stays in the editor and the entry is appended after it on
        // a line of its own.
        boxes.expect(MsgBox::Question, question, MsgBox::Cancel, title);
        calculate(w, 1, "7", "0", "7");
        QVERIFY(boxes.allShown());
    }
    const QString log = OperationLogEntry(1, "7", "0", "7", "7", 1, true);
    QCOMPARE(document(), apart + log);
    // The next calculation asks again; Oui saves the file so, and the log
    // then starts a document of its own.
    {
        ScriptedDialogs boxes;
        // Answered Yes, the file is saved with the first entry in it, then the second entry starts
        // a document of its own, numbered 2.
        boxes.expect(MsgBox::Question, question, MsgBox::Yes, title);
        calculate(w, 1, "2", "2", "4");
        QVERIFY(boxes.allShown());
    }
    // The saved file ends with one more CRLF after the logged entry.
    QCOMPARE(fileBytes(path), (apart + log + QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(document(), OperationLogEntry(1, "2", "2", "4", "4", 2, true));
}

void tst_OperationWindow::loggingFailureKeepsTheDocument_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // Error 7 gives the memory message titled "Calculateur"; any other number, here 57, gives a
    // message with that number and its description, titled "CALVORIN".
    QTest::newRow("memory") << 7 << "Dépassement de la capacité de la mémoire.\rL'Éditeur est trop chargé."
                            << "Calculateur";
    QTest::newRow("other failure")
        << 57
        << "Impossible d'ajouter l'opération à l'Éditeur.\rErreur n°. 57\rDescription: Erreur d'entrée/sortie de "
           "périphérique"
        << "CALVORIN";
}

void tst_OperationWindow::loggingFailureKeepsTheDocument()
{
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QString, title);
    auto& w = OperationWindow::instance();
    // One logged calculation first, so the test can check that the failing append leaves it
    // untouched.
    calculate(w, 1, "1", "1", "2");
    const QString before = document();
    // From now on every append throws the row's error, so the next calculation's entry cannot be
    // written.
    operation_log::setAppendCheck([error](const QString&) { throw vb::Error(error); });
    ScriptedDialogs boxes;
    // No title is given here; the title of the box actually shown is checked just after.
    boxes.expect(MsgBox::Exclamation, message);
    // 2 + 2 answered 5 is wrong, so 1 right out of 2 gives the 50% checked below.
    calculate(w, 1, "2", "2", "5");
    QVERIFY(boxes.allShown());
    QCOMPARE(boxes.shown().first().title, title);
    QCOMPARE(document(), before); // never wiped, nothing half-appended
    QVERIFY(SharedState::CalculIndisponible);
    QVERIFY(w.Etiquette9->text().isEmpty());
    // The counters and the score of the marked answer stay.
    QCOMPARE(SharedState::NbOperationsEffectuees, 2);
    QCOMPARE(w.Etiquette16->text(), QStringLiteral("50%"));
}

void tst_OperationWindow::keyFilters()
{
    auto& w = OperationWindow::instance();
    w.Show();
    // The scripted dialogs here also count the beeps of refused keys.
    ScriptedDialogs boxes;
    // The point is typed as the comma of the settings' decimal separator.
    QTest::keyClicks(w.Texte3, "3.5");
    QCOMPARE(w.Texte3->text(), QStringLiteral("3,5"));
    // A second separator is refused.
    QTest::keyClicks(w.Texte3, ".");
    w.Texte3->selectAll(); // even over a selection that holds the separator
    QTest::keyClicks(w.Texte3, ",");
    QCOMPARE(w.Texte3->text(), QStringLiteral("3,5"));
    // By this test's counts, each refused key adds two beeps: 4 after the two refused keys here, 8
    // after two more below.
    QCOMPARE(boxes.beeps(), 4);
    // A point types the comma the check reads; a sign in the middle, which
    // would make no number, is refused at once.
    QTest::keyClicks(w.Texte1, "1a2.-");
    QCOMPARE(w.Texte1->text(), QStringLiteral("12,"));
    QCOMPARE(boxes.beeps(), 8);
    // Backspace removes the trailing comma; the sign is then accepted at the start of the number.
    QTest::keyClick(w.Texte1, Qt::Key_Backspace);
    QCOMPARE(w.Texte1->text(), QStringLiteral("12"));
    QTest::keyClick(w.Texte1, Qt::Key_Home);
    QTest::keyClicks(w.Texte1, "-");
    QCOMPARE(w.Texte1->text(), QStringLiteral("-12"));
    // With the concatenation chosen, letters, spaces and points all pass without a beep in the
    // operand and in the answer boxes.
    w.OpButtons[8]->trigger();
    QTest::keyClicks(w.Texte2, "ab c");
    QTest::keyClicks(w.Texte3, ".x");
    QCOMPARE(w.Texte2->text(), QStringLiteral("ab c"));
    QCOMPARE(w.Texte3->text(), QStringLiteral(".x"));
    QCOMPARE(boxes.beeps(), 8);
}

void tst_OperationWindow::enterInTheAnswerCalculates()
{
    auto& w = OperationWindow::instance();
    w.Show();
    // The boxes are filled with setText, so only the Return below is a key event.
    w.Texte1->setText("4");
    w.Texte2->setText("5");
    w.Texte3->setText("9");
    // Return in the answer box runs Calculer: it counts, shows the result and selects the answer.
    QTest::keyClick(w.Texte3, Qt::Key_Return);
    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
    QCOMPARE(w.Etiquette9->text(), QStringLiteral("9"));
    QCOMPARE(w.Texte3->selectedText(), QStringLiteral("9"));
    // Disabled "Calculer" is not pressed by Enter.
    w.Commande1->setEnabled(false);
    QTest::keyClick(w.Texte3, Qt::Key_Return);
    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
}

void tst_OperationWindow::pressMadeTwiceMarksOnce_data()
{
    QTest::addColumn<bool>("proposals");
    QTest::addColumn<QString>("press");
    // Five kinds of press with proposals on and off make ten rows.
    for (const bool proposals : {true, false})
        for (const char* press : {"double click", "double Enter", "Enter again at the double-click time",
                                  "click and Enter held by the verdict sound",
                                  "new answer and click while the command runs"})
            QTest::newRow(qPrintable(QStringLiteral("%1, proposed numbers %2")
                                         .arg(QLatin1String(press), QLatin1String(proposals ? "on" : "off"))))
                << proposals << QString::fromLatin1(press);
}

// A child's press made twice marks the answer once: never against the
// numbers proposed after it, never the one calculation twice.
void tst_OperationWindow::pressMadeTwiceMarksOnce()
{
    QFETCH(bool, proposals);
    QFETCH(QString, press);
    SharedState::Son = QStringLiteral("ON");
    SharedState::GenereNombres = proposals;
    // The player replaces the media host, so the sound can carry input; the previous host is
    // restored once the event loop has turned.
    SoundWithInput player;
    platform::MediaHost* previous = platform::setMediaHost(&player);
    auto& w = OperationWindow::instance();
    w.Show();
    answerTwelvePlusSeven(w);
    // Counts text changes of the first operand from here on, that is, proposals made after the
    // press.
    QSignalSpy proposed(w.Texte1, &QLineEdit::textChanged);

    if (press == QLatin1String("double click")) {
        // doubleClick, from the test harness, presses Calculer twice in a row.
        doubleClick(w.Commande1);
    } else if (press == QLatin1String("double Enter")) {
        // Return and then keypad Enter, both on the answer box.
        QTest::keyClick(w.Texte3, Qt::Key_Return);
        QTest::keyClick(w.Texte3, Qt::Key_Enter);
    } else if (press == QLatin1String("Enter again at the double-click time")) {
        QTest::keyClick(w.Texte3, Qt::Key_Return);
        // The test clock is advanced by exactly the double-click time before the second Return.
        calvorin::test::clock().advance(platform::DoubleClickTime());
        calvorin::test::waitForEventLoopTurns();
        QTest::keyClick(w.Texte3, Qt::Key_Return);
    } else if (press == QLatin1String("click and Enter held by the verdict sound")) {
        // Both inputs run while the verdict sound holds the wait.
        player.act = [&w] {
            QTest::mouseClick(w.Commande1, Qt::LeftButton);
            QTest::keyClick(w.Texte3, Qt::Key_Return);
        };
        QTest::mouseClick(w.Commande1, Qt::LeftButton);
    } else {
        // Not held: the new answer and the click run inside the command that is still running.
        player.held = false;
        player.act = [&w] {
            typeOver(w.Texte3, QStringLiteral("20"));
            QTest::mouseClick(w.Commande1, Qt::LeftButton);
        };
        QTest::mouseClick(w.Commande1, Qt::LeftButton);
    }
    // Lets any queued input run before the checks.
    calvorin::test::waitForEventLoopTurns();
    platform::setMediaHost(previous);

    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
    QCOMPARE(SharedState::NbOperationsReussies, qint16(1));
    // A single entry after the leading false: one calculation, marked right.
    QCOMPARE(SharedState::ResultatsOperations, (QVector<bool>{false, true}));
    QCOMPARE(w.Etiquette16->text(), QStringLiteral("100%"));
    QCOMPARE(document(), OperationLogEntry(1, "12", "7", "19", "19", 1, true));
    // A single sound shows that the second press was not marked.
    QCOMPARE(player.played, QStringList{sound("Snd10")});
    // One pair proposed after the marking, no other after it.
    QCOMPARE(proposed.count(), proposals ? 1 : 0);
    QCOMPARE(w.Texte3->hasSelectedText(), true);
    // Only the row that typed a new answer leaves "20" in the box; every other row leaves the
    // marked "19".
    QCOMPARE(w.Texte3->text(), press.startsWith(QLatin1String("new answer")) ? QStringLiteral("20")
                                                                               : QStringLiteral("19"));
}

void tst_OperationWindow::pupilsChangeMarksAgain_data()
{
    QTest::addColumn<bool>("proposals");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("counted");
    for (const bool proposals : {true, false}) {
        const QString numbers = QLatin1String(proposals ? ", proposed numbers on" : ", proposed numbers off");
        for (const char* change :
             {"the same digits typed", "another answer typed", "answer pasted", "answer pasted from its own menu",
              "answer cut and pasted back", "answer undone and redone", "first operand typed",
              "second operand pasted"})
            QTest::newRow(qPrintable(QLatin1String(change) + numbers)) << proposals << QString::fromLatin1(change) << 2;
        // Another operation on the pupil's own numbers is a new calculation;
        // the same one again leaves it as it was marked. With proposals,
        // either brings new numbers, which the answer in the box was not
        // given for (see proposedNumbersWaitForTheirAnswer).
        QTest::newRow(qPrintable(QStringLiteral("another operation chosen") + numbers))
            << proposals << QStringLiteral("another operation chosen") << (proposals ? 1 : 2);
        QTest::newRow(qPrintable(QStringLiteral("the same operation chosen again") + numbers))
            << proposals << QStringLiteral("the same operation chosen again") << 1;
    }
}

// What the pupil changes after a marking (the answer, an operand, the
// operation) is a new calculation, marked as the first was; a double click
// then marks it once.
void tst_OperationWindow::pupilsChangeMarksAgain()
{
    QFETCH(bool, proposals);
    QFETCH(QString, change);
    QFETCH(int, counted);
    SharedState::GenereNombres = proposals;
    auto& w = OperationWindow::instance();
    w.Show();
    answerTwelvePlusSeven(w);
    // The first marking, by Return, leaves the answer selected, so the typing below replaces it.
    QTest::keyClick(w.Texte3, Qt::Key_Return);
    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
    QCOMPARE(w.Texte3->selectedText(), QStringLiteral("19"));

    // A control key as the keyboard sends it: the key with the control
    // character it types.
    auto ctrl = [](QWidget* box, Qt::Key key, Qt::KeyboardModifiers more = {}) {
        // Qt's letter keys are consecutive, so the key minus Key_A plus 1 is the control
        // character: Key_V gives 22 and Key_X gives 24.
        QTest::sendKeyEvent(QTest::Click, box, key, QString(QChar(key - Qt::Key_A + 1)), Qt::ControlModifier | more);
    };
    if (change == QLatin1String("the same digits typed")) {
        // The same digits typed over the selection leave the text unchanged, yet the test counts
        // them as a change.
        QTest::keyClicks(w.Texte3, QStringLiteral("19"));
    } else if (change == QLatin1String("another answer typed")) {
        QTest::keyClicks(w.Texte3, QStringLiteral("20"));
    } else if (change == QLatin1String("answer pasted")) {
        QApplication::clipboard()->setText(QStringLiteral("19"));
        ctrl(w.Texte3, Qt::Key_V);
    } else if (change == QLatin1String("answer pasted from its own menu")) {
        QApplication::clipboard()->setText(QStringLiteral("19"));
        // Two matchers of the box menu's paste entry, one by its word and one by its shortcut;
        // chooseFromBoxMenu chooses the entry either one matches.
        const auto word = entryOfLineBoxWord("&Paste");
        const auto key = entryOfKey(QKeySequence::Paste);
        QVERIFY(chooseFromBoxMenu(w.Texte3, [&](const QAction* a) { return word(a) || key(a); }));
    } else if (change == QLatin1String("answer cut and pasted back")) {
        // Cut and then paste back, which ends with the same text.
        ctrl(w.Texte3, Qt::Key_X);
        ctrl(w.Texte3, Qt::Key_V);
    } else if (change == QLatin1String("answer undone and redone")) {
        // Undo and then redo with Ctrl+Shift+Z, back to the same text.
        ctrl(w.Texte3, Qt::Key_Z);
        ctrl(w.Texte3, Qt::Key_Z, Qt::ShiftModifier);
    } else if (change == QLatin1String("first operand typed")) {
        typeOver(w.Texte1, QStringLiteral("13"));
    } else if (change == QLatin1String("second operand pasted")) {
        QApplication::clipboard()->setText(QStringLiteral("8"));
        w.Texte2->selectAll();
        ctrl(w.Texte2, Qt::Key_V);
    } else if (change == QLatin1String("another operation chosen")) {
        w.OpButtons[3]->trigger();
    } else {
        w.OpButtons[1]->trigger();
    }
    // The answer box must not be empty, or the press would be refused for a missing answer instead
    // of marked.
    QVERIFY(!w.Texte3->text().isEmpty());
    if (change == QLatin1String("second operand pasted"))
        QCOMPARE(w.Texte2->text(), QStringLiteral("8"));
    // A double click after the change, which must count it once.
    doubleClick(w.Commande1);

    QCOMPARE(SharedState::NbOperationsEffectuees, counted);
    // Every counted calculation has its entry in the log.
    QCOMPARE(loggedCalculations(), counted);
}

void tst_OperationWindow::proposedNumbersWaitForTheirAnswer_data()
{
    QTest::addColumn<bool>("markedFirst");
    QTest::addColumn<int>("op");
    QTest::newRow("marked, then another operation") << true << 3;
    QTest::newRow("marked, then the same operation") << true << 1;
    QTest::newRow("typed, then another operation") << false << 3;
    QTest::newRow("typed, then the same operation") << false << 1;
}

// With proposed numbers, choosing an operation brings new numbers: the
// answer in the box was given for the ones before, and a press marks
// nothing until the pupil answers the new ones.
void tst_OperationWindow::proposedNumbersWaitForTheirAnswer()
{
    QFETCH(bool, markedFirst);
    QFETCH(int, op);
    SharedState::GenereNombres = true;
    auto& w = OperationWindow::instance();
    w.Show();
    answerTwelvePlusSeven(w);
    // Only the "marked" rows press Return before the operation is chosen.
    if (markedFirst)
        QTest::keyClick(w.Texte3, Qt::Key_Return);
    const int marked = markedFirst ? 1 : 0;
    QCOMPARE(SharedState::NbOperationsEffectuees, marked);

    // With proposals on, the choice writes new operands but keeps the answer typed before.
    w.OpButtons[op]->trigger();
    QCOMPARE(w.Texte3->text(), QStringLiteral("19"));
    // Pressed just after the marking, in silence; the pupil's first press on
    // the answer typed before the choice says why, once.
    ScriptedDialogs boxes;
    if (!markedFirst)
        boxes.expect(MsgBox::Exclamation,
                     QStringLiteral("Cette réponse a été donnée pour les nombres précédents.\rTapez votre réponse "
                                    "pour les nombres affichés avant de cliquer sur Calculer."),
                     MsgBox::OK, QStringLiteral("Calculateur"));
    // Three presses follow; with an unmarked answer, exactly one box is expected for all of them.
    doubleClick(w.Commande1);
    QTest::keyClick(w.Texte3, Qt::Key_Return);
    QVERIFY(boxes.allShown());
    QCOMPARE(SharedState::NbOperationsEffectuees, marked);
    QCOMPARE(loggedCalculations(), marked);

    bool ok1 = false;
    bool ok2 = false;
    // The proposed operands are read as integers; QVERIFY2 prints them if either does not parse.
    const qlonglong a = w.Texte1->text().toLongLong(&ok1);
    const qlonglong b = w.Texte2->text().toLongLong(&ok2);
    QVERIFY2(ok1 && ok2, qPrintable(w.Texte1->text() + QLatin1Char(' ') + w.Texte2->text()));
    // The right answer for the new numbers: the product for operation 3, the sum for operation 1.
    const QString right = QString::number(op == 3 ? a * b : a + b);
    typeOver(w.Texte3, right);
    // The new answer is marked once, even though the press is a double click.
    doubleClick(w.Commande1);
    QCOMPARE(SharedState::NbOperationsEffectuees, marked + 1);
    QCOMPARE(loggedCalculations(), marked + 1);
    QCOMPARE(SharedState::NbOperationsReussies, qint16(marked + 1));
    QCOMPARE(w.Etiquette16->text(), QStringLiteral("100%"));
}

void tst_OperationWindow::laterPressSaysWhy_data()
{
    QTest::addColumn<bool>("proposals");
    QTest::addColumn<QString>("before"); // what the pupil did before the later press
    QTest::addColumn<QString>("press");  // "double click" or "Enter"
    QTest::addColumn<int>("marked");     // calculations marked before it
    QTest::addColumn<QString>("message");
    // The three messages: already marked with no proposals, already marked with proposals, and an
    // answer typed before new numbers came.
    const QString markedSame = QStringLiteral("Cette réponse est déjà notée.\rTapez une autre réponse ou d'autres "
                                              "nombres avant de cliquer sur Calculer.");
    const QString markedNew = QStringLiteral("Cette réponse est déjà notée.\rTapez votre réponse pour les nombres "
                                             "affichés avant de cliquer sur Calculer.");
    const QString givenBefore = QStringLiteral("Cette réponse a été donnée pour les nombres précédents.\rTapez votre "
                                               "réponse pour les nombres affichés avant de cliquer sur Calculer.");
    QTest::newRow("marked, proposed numbers off, double click")
        << false << "marked" << "double click" << 1 << markedSame;
    QTest::newRow("marked, proposed numbers off, Enter") << false << "marked" << "Enter" << 1 << markedSame;
    QTest::newRow("marked, the same operation chosen again, proposed numbers off")
        << false << "marked, the same operation" << "double click" << 1 << markedSame;
    QTest::newRow("marked, proposed numbers on, double click")
        << true << "marked" << "double click" << 1 << markedNew;
    QTest::newRow("marked, proposed numbers on, Enter") << true << "marked" << "Enter" << 1 << markedNew;
    QTest::newRow("marked, another operation chosen, proposed numbers on")
        << true << "marked, another operation" << "Enter" << 1 << markedNew;
    QTest::newRow("typed, another operation chosen, proposed numbers on")
        << true << "typed, another operation" << "double click" << 0 << givenBefore;
    QTest::newRow("typed, the same operation chosen again, proposed numbers on")
        << true << "typed, the same operation" << "Enter" << 0 << givenBefore;
    QTest::newRow("overflow, proposed numbers on") << true << "overflow" << "double click" << 0 << givenBefore;
}

// An answer that has had its turn is not marked again. The second press of a
// double click passes in silence; a press after the double-click time says
// why and what to do, once, and the answer is selected for the pupil to type
// over: nothing is marked, logged, sounded or proposed.
void tst_OperationWindow::laterPressSaysWhy()
{
    QFETCH(bool, proposals);
    QFETCH(QString, before);
    QFETCH(QString, press);
    QFETCH(int, marked);
    QFETCH(QString, message);
    SharedState::Son = QStringLiteral("ON");
    SharedState::GenereNombres = proposals;
    MainWindow::instance().Show();
    auto& w = OperationWindow::instance();
    w.Show();
    // Tells whether a press came earlier. It stays true after the overflow, which was pressed with
    // Return.
    bool pressedBefore = true;
    if (before == QLatin1String("overflow")) {
        w.OpButtons[7]->trigger();
        typeOver(w.Texte1, QStringLiteral("10"));
        typeOver(w.Texte2, QStringLiteral("400"));
        typeOver(w.Texte3, QStringLiteral("1"));
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, QStringLiteral("Dépassement de capacité.\rEssayez des nombres plus "
                                                         "petits.\rDépassement de capacité"),
                     MsgBox::OK, QStringLiteral("Calculateur"));
        QTest::keyClick(w.Texte3, Qt::Key_Return);
        QVERIFY(boxes.allShown());
    } else {
        answerTwelvePlusSeven(w);
        // Rows starting with "typed" press nothing before the later press.
        pressedBefore = before.startsWith(QLatin1String("marked"));
        if (pressedBefore)
            QTest::keyClick(w.Texte3, Qt::Key_Return);
    }
    // Chooses the operation after the first step for the rows that ask for it.
    if (before.endsWith(QLatin1String("the same operation")))
        w.OpButtons[1]->trigger();
    else if (before.endsWith(QLatin1String("another operation")))
        w.OpButtons[3]->trigger();
    QCOMPARE(SharedState::NbOperationsEffectuees, marked);
    // Keeps everything a later press must leave as it was: the log, the score, the result, the
    // boxes and the sounds.
    const QString logged = document();
    const QString score = w.Etiquette16->text();
    const QString result = w.Etiquette9->text();
    const QString operand1 = w.Texte1->text();
    const QString operand2 = w.Texte2->text();
    const QString answer = w.Texte3->text();
    const QStringList sounds = calvorin::test::media().played;

    ScriptedDialogs boxes; // a box no row expects fails the test
    // Only when a press came earlier: a double click and a Return within its double-click time
    // must pass with no box.
    if (pressedBefore) {
        // Within the double-click time of the press before: in silence.
        doubleClick(w.Commande1);
        QTest::keyClick(w.Texte3, Qt::Key_Return);
        // Moves past the double-click time, so the next press counts as a later one.
        afterDoubleClickTime();
    }
    boxes.expect(MsgBox::Exclamation, message, MsgBox::OK, QStringLiteral("Calculateur"));
    w.Texte1->setFocus(); // the box goes back to the answer
    if (press == QLatin1String("Enter"))
        QTest::keyClick(w.Texte3, Qt::Key_Return);
    else
        doubleClick(w.Commande1);
    QVERIFY(boxes.allShown());
    QCOMPARE(SharedState::MsgTexte, message);

    QCOMPARE(SharedState::NbOperationsEffectuees, marked);
    QCOMPARE(document(), logged);
    QCOMPARE(w.Etiquette16->text(), score);
    QCOMPARE(w.Etiquette9->text(), result);
    QCOMPARE(w.Texte1->text(), operand1);
    QCOMPARE(w.Texte2->text(), operand2);
    QCOMPARE(calvorin::test::media().played, sounds);
    QCOMPARE(w.Texte3->text(), answer);
    // The answer is left selected for typing over, and the focus comes back to it.
    QCOMPARE(w.Texte3->selectedText(), answer);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Texte3));
}

void tst_OperationWindow::refusalOrFailureAnsweredAgain_data()
{
    QTest::addColumn<bool>("proposals");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("shown");
    const QString emptyAnswer = QStringLiteral("Entrez d'abord votre réponse avant de cliquer sur Calculer!");
    const QString overflow =
        QStringLiteral("Dépassement de capacité.\rEssayez des nombres plus petits.\rDépassement de capacité");
    // Shown 2: both Returns are answered with the box, since a refusal marks nothing.
    QTest::newRow("empty answer, proposed numbers on") << true << 1 << "" << emptyAnswer << 2;
    QTest::newRow("empty answer, proposed numbers off") << false << 1 << "" << emptyAnswer << 2;
    QTest::newRow("overflow, proposed numbers off") << false << 7 << "1" << overflow << 2;
    // The failure proposes new numbers: the answer was given for the ones before.
    QTest::newRow("overflow, proposed numbers on") << true << 7 << "1" << overflow << 1;
}

// A refusal or a failure marks nothing: the next press is answered again,
// unless new numbers came after it.
void tst_OperationWindow::refusalOrFailureAnsweredAgain()
{
    QFETCH(bool, proposals);
    QFETCH(int, op);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(int, shown);
    SharedState::GenereNombres = proposals;
    auto& w = OperationWindow::instance();
    w.Show();
    w.OpButtons[op]->trigger();
    // The power uses 10 and 400, which overflow; the other rows use 12 and 7.
    typeOver(w.Texte1, op == 7 ? QStringLiteral("10") : QStringLiteral("12"));
    typeOver(w.Texte2, op == 7 ? QStringLiteral("400") : QStringLiteral("7"));
    typeOver(w.Texte3, answer);
    ScriptedDialogs boxes;
    for (int i = 0; i < shown; ++i)
        boxes.expect(-1, message, MsgBox::OK, QStringLiteral("Calculateur"));
    QTest::keyClick(w.Texte3, Qt::Key_Return);
    QTest::keyClick(w.Texte3, Qt::Key_Return);
    QVERIFY(boxes.allShown());
    // Neither Return counted or logged anything.
    QCOMPARE(SharedState::NbOperationsEffectuees, 0);
    QVERIFY(document().isEmpty());
}

void tst_OperationWindow::textSetFocus_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<bool>("timer");
    // From position 1, "x" is found at index 4 of "2+3*x". An absent "y" selects `length`
    // characters from index 0. A start of 9, past the end, still finds the "3" at index 2. An
    // empty box selects nothing and leaves Timer1 off.
    QTest::newRow("token found from start") << "2+3*x" << 1 << "x" << 1 << 4 << true;
    QTest::newRow("token absent selects from the first") << "2+3" << 1 << "y" << 2 << 0 << true;
    QTest::newRow("start beyond the end searches the last") << "2+3" << 9 << "3" << 1 << 2 << true;
    QTest::newRow("empty box does nothing") << "" << 1 << "" << 0 << -1 << false;
}

void tst_OperationWindow::textSetFocus()
{
    QFETCH(QString, content);
    QFETCH(int, start);
    QFETCH(QString, token);
    QFETCH(int, length);
    QFETCH(int, selStart);
    QFETCH(bool, timer);
    auto& w = OperationWindow::instance();
    w.Texte2->setText(content);
    // Clearing the selection makes selectionStart -1, so a selection afterwards can only come from
    // TextSetFocus.
    w.Texte2->deselect();
    w.TextSetFocus(start, w.Texte2, token, length);
    QCOMPARE(w.Timer1->isEnabled(), timer);
    QCOMPARE(w.Texte2->selectionStart(), selStart);
    // The length is checked only when a selection was made.
    if (selStart >= 0)
        QCOMPARE(int(w.Texte2->selectedText().size()), length);
}

void tst_OperationWindow::textSetFocusOnALabelDoesNothing()
{
    MainWindow::instance().Show();
    auto& w = OperationWindow::instance();
    w.Show();
    // A label given to TextSetFocus must keep its text, gain no selection and take no focus.
    w.Etiquette9->setText(QStringLiteral("x+1"));
    w.Texte1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Texte1));
    // Stopped first, so the check below shows that TextSetFocus did not start it.
    w.Timer1->setEnabled(false);
    w.TextSetFocus(1, w.Etiquette9, "x", 1);
    QVERIFY(!w.Timer1->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Texte1));
    QVERIFY(!w.Etiquette9->hasSelectedText());
    QCOMPARE(w.Etiquette9->text(), QStringLiteral("x+1"));
}

void tst_OperationWindow::operandBoxesStayPut()
{
    // Proposals on, so each choice below also writes new operands, which must not move the boxes
    // either.
    SharedState::GenereNombres = true;
    MainWindow::instance().Show();
    auto& w = OperationWindow::instance();
    w.Show();
    // As narrow as the window may be: no room to spare hides a move.
    w.frame()->resize(w.frame()->minimumSizeHint());
    // Lets the layout apply the new size before the positions are taken.
    QApplication::processEvents();
    const QRect first = w.Texte1->geometry();
    const QRect second = w.Texte2->geometry();
    const QRect answer = w.Texte3->geometry();
    // Every operation is visited once, in a mixed order, each by a click on its toolbar widget.
    for (int op : {4, 7, 8, 2, 5, 1, 6, 3}) {
        QTest::mouseClick(w.OpToolBar->widgetForAction(w.OpButtons[op]), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(w.Texte1->geometry(), first);
        QCOMPARE(w.Texte2->geometry(), second);
        QCOMPARE(w.Texte3->geometry(), answer);
        // The captions are whole beside their boxes.
        QVERIFY(w.Etiquette2->sizeHint().width() <= w.Etiquette2->width());
        QVERIFY(w.Etiquette3->sizeHint().width() <= w.Etiquette3->width());
    }
}

void tst_OperationWindow::editorGoesBelowTheViewer()
{
    auto& w = OperationWindow::instance();
    // Sizes in twips: the main window is 9000 high and the viewer fills its top 3000.
    MainWindow::instance().setHeight(9000);
    ViewerWindow::instance().Move(0, 0, 6000, 3000);
    // Checked, so the calculation shows the editor.
    w.chkDisplayEditor->setChecked(true);
    calculate(w, 1, "1", "1", "2");
    EditorWindow& editor = EditorWindow::instance();
    QVERIFY(editor.Visible());
    QCOMPARE(editor.Left(), 0);
    QCOMPARE(editor.Top(), 3000);
    const int toolbar = toTwips(MainWindow::instance().MainToolBar->height());
    // The editor's height must match what remains of 9000 after the main toolbar, the viewer's
    // 3000 and 830 more, within 15 twips.
    QVERIFY(qAbs(editor.Height() - (9000 - toolbar - 3000 - 830)) < 15);
}

void tst_OperationWindow::editerWritesTheSessionReport()
{
    auto& w = OperationWindow::instance();
    // Three calculations: right, wrong (1 + 2 answered 4), right. This is why the report shows 67%
    // and lists calculation 2.
    calculate(w, 1, "1", "1", "2");
    calculate(w, 1, "1", "2", "4");
    calculate(w, 1, "2", "2", "4");
    const QString logged = document();
    // A caption and a saved flag as if a named file were in the editor, so the test can see the
    // report reset them.
    EditorWindow::instance().setCaption(QStringLiteral("Éditeur- [Fichier: notes.txt]"));
    SharedState::FichierEnregistre = true;
    // Commande2 is "Éditer": it appends the session report to the document.
    w.Commande2->click();
    // The report: two CRLF, the counts done and right, the score, and the numbers of the wrong
    // calculations, each followed by ", ".
    QCOMPARE(document(), logged
                             + QStringLiteral("\r\n\r\n  Vous avez effectué: \t3  opération(s).\r\n"
                                              "  Vous avez réussi: \t2  opération(s).\r\n"
                                              "  Votre note actuelle est: \t67%.\r\n"
                                              "  Vous vous êtes trompé dans l'(les) opération(s) suivante(s):\r\n"
                                              "  (2), \r\n\r\n"));
    QVERIFY(document().contains("  Votre note actuelle est: \t67%.\r\n"));
    QVERIFY(document().endsWith("  (2), \r\n\r\n"));
    EditorWindow& editor = EditorWindow::instance();
    // Writing the report leaves the editor untitled and no longer saved.
    QCOMPARE(editor.Caption(), QStringLiteral("Éditeur- [Sans Titre]"));
    QVERIFY(editor.Visible());
    QVERIFY(!SharedState::FichierEnregistre);
    // The report reads the session without changing it.
    QCOMPARE(SharedState::NbOperationsEffectuees, 3);

    // Pressed again within the double-click time: the same press, nothing
    // more is written.
    const QString reported = document();
    // The first report alone, to compare with a second one written below.
    const QString report = reported.mid(logged.size());
    // Shown so that mouse clicks reach the button.
    w.Show();
    // The test clock is advanced by exactly the double-click time, which still counts as the same
    // press.
    calvorin::test::clock().advance(platform::DoubleClickTime());
    QTest::mouseClick(w.Commande2, Qt::LeftButton);
    QCOMPARE(document(), reported);
    // Pressed again after it, with nothing calculated since: a second report,
    // the same, under the first.
    afterDoubleClickTime();
    QTest::mouseClick(w.Commande2, Qt::LeftButton);
    QCOMPARE(document(), reported + report);
    // After another calculation, a double click puts the new report under it once.
    calculate(w, 1, "3", "3", "6");
    const QString loggedAgain = document();
    afterDoubleClickTime();
    doubleClick(w.Commande2);
    QCOMPARE(document(), loggedAgain
                             + QStringLiteral("\r\n\r\n  Vous avez effectué: \t4  opération(s).\r\n"
                                              "  Vous avez réussi: \t3  opération(s).\r\n"
                                              "  Votre note actuelle est: \t75%.\r\n"
                                              "  Vous vous êtes trompé dans l'(les) opération(s) suivante(s):\r\n"
                                              "  (2), \r\n\r\n"));
}

void tst_OperationWindow::workSessionHeaderAndCounters()
{
    auto& w = OperationWindow::instance();
    calculate(w, 1, "1", "1", "2");
    const QString logged = document();
    // ModalScript runs this lambda on the dialog once it is shown modally; count() tells how many
    // times it ran.
    ModalScript script([](FormBase& form) {
        auto& dlg = static_cast<WorkSessionDialog&>(form);
        QCOMPARE(dlg.Caption(), QStringLiteral("Session de travail"));
        // The first kind of work is checked when the dialog opens.
        QVERIFY(dlg.optTravail[0]->isChecked());
        // A fixed date, so the header's date line is known.
        dlg.Today = [] { return QDate(2026, 12, 12); };
        // The fourth option writes "Examen" in the header, where the default first option writes
        // "Pratique".
        dlg.optTravail[3]->click();
        // Fields found by object name: index 0 fills the "Nom" line and index 3 the "Classe" line
        // of the header.
        control<QLineEdit>(dlg, "txtGrpCoordonnees(0)")->setText("Dupont");
        control<QLineEdit>(dlg, "txtGrpCoordonnees(3)")->setText("CM1");
        control<QPushButton>(dlg, "cmdOK")->click();
    });
    w.cmdSession->click();
    QCOMPARE(script.count(), 1);
    QVERIFY(!WorkSessionDialog::isLoaded());
    // The header is appended after the earlier log: the work, the date in French, a blank line,
    // five name lines, and a blank line.
    QCOMPARE(document(), logged
                             + QStringLiteral("  Travail: Examen\r\n  Date:  12 décembre, 2026\r\n\r\n  Nom:  Dupont\r\n"
                                              "  Prénom:  \r\n  École:  \r\n  Classe:  CM1\r\n  Professeur:  \r\n\r\n"));
    // Starting a session sets both counters back to 0 and the saved flag to false.
    QCOMPARE(SharedState::NbOperationsEffectuees, 0);
    QCOMPARE(SharedState::NbOperationsReussies, 0);
    QVERIFY(!SharedState::FichierEnregistre);
    QVERIFY(EditorWindow::instance().Visible());
    // The next calculation is the first of the new session and follows the header.
    calculate(w, 1, "2", "2", "4");
    // The first calculation of the session is numbered 1 again and follows the header.
    QVERIFY(document().endsWith(OperationLogEntry(1, "2", "2", "4", "4", 1, true)));
    QVERIFY(document().contains("Travail: Examen"));
}

void tst_OperationWindow::workSessionCancelWritesNothing()
{
    auto& w = OperationWindow::instance();
    calculate(w, 1, "1", "1", "2");
    const QString logged = document();
    SharedState::FichierEnregistre = true;
    ModalScript script([](FormBase& form) {
        // Escape closes the dialog without OK.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    w.cmdSession->click();
    // Cancelled, the session changes nothing: the log, the counter and the saved flag stay as they
    // were.
    QCOMPARE(document(), logged);
    QCOMPARE(SharedState::NbOperationsEffectuees, 1);
    QVERIFY(SharedState::FichierEnregistre);
    QVERIFY(!WorkSessionDialog::isLoaded());
}

void tst_OperationWindow::sessionStartedWithAFileOpen_data()
{
    QTest::addColumn<bool>("changed"); // the open file holds changes not saved
    QTest::addColumn<int>("answer");   // to the editor's question (0: none asked)
    QTest::newRow("file unchanged: no question, the session in a document of its own") << false << 0;
    QTest::newRow("file changed, Oui: the file saved, the session in a document of its own")
        << true << int(MsgBox::Yes);
    QTest::newRow("file changed, Non: the file as it was, the session in a document of its own")
        << true << int(MsgBox::No);
    QTest::newRow("file changed, Annuler: the file kept, the session not started, nothing written")
        << true << int(MsgBox::Cancel);
}

// The pupil's name heads the document the session's operations are logged
// in: saved, the session's report carries the name. The editor's question
// about the open file loses nothing, whatever the answer.
void tst_OperationWindow::sessionStartedWithAFileOpen()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    auto& w = OperationWindow::instance();
    const QString path = calvorin::test::home() + QStringLiteral("/classe.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The teacher's file holds a single line with its CRLF.
        file.write("CM1\r\n");
    }
    EditorWindow& editor = EditorWindow::instance();
    {
        ScriptedDialogs boxes;
        boxes.expectOpenFile(path);
        editor.mnuItemOuvrir->trigger();
        QVERIFY(boxes.allShown());
    }
    // Changed rows type at the end of the opened file, so closing it raises the editor's question.
    if (changed) {
        editor.TxtFichier->setFocus();
        QTest::keyClick(editor.TxtFichier, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor.TxtFichier, QStringLiteral(" 24 eleves"));
    }
    const QString fileText = editor.TxtFichier->Text();
    // Counters that are not zero, so the test can see the session reset them.
    SharedState::NbOperationsEffectuees = 3;
    SharedState::NbOperationsReussies = 2;

    ScriptedDialogs boxes;
    // The question is expected only for a changed file, answered with the row's button.
    if (answer)
        boxes.expect(MsgBox::Question,
                     QStringLiteral("Voulez-vous enregistrer les changements effectués dans le fichier: \r") + path
                         + QStringLiteral("\ravant de le fermer ?"),
                     answer, QStringLiteral("Éditeur: Fichier non enregistré"));
    // The dialog is filled with a surname and a first name at a fixed date, then OK is pressed.
    ModalScript script([](FormBase& form) {
        auto& dlg = static_cast<WorkSessionDialog&>(form);
        dlg.Today = [] { return QDate(2026, 12, 12); };
        dlg.txtGrpCoordonnees[0]->setText(QStringLiteral("Dupont"));
        dlg.txtGrpCoordonnees[1]->setText(QStringLiteral("Léa"));
        dlg.cmdOK->click();
    });
    w.cmdSession->click();
    QVERIFY(boxes.allShown());
    // With the default kind of work the header says "Pratique". École, Classe and Professeur stay
    // empty.
    const QString header = QStringLiteral("  Travail: Pratique\r\n  Date:  12 décembre, 2026\r\n\r\n  Nom:  Dupont\r\n"
                                          "  Prénom:  Léa\r\n  École:  \r\n  Classe:  \r\n  Professeur:  \r\n\r\n");
    if (answer == MsgBox::Cancel) {
        // Nothing happened: the file in the editor as it was, the session not
        // begun, the dialog still open with what was typed.
        QCOMPARE(document(), fileText);
        QCOMPARE(editor.Caption(), QStringLiteral("Fichier- ") + path);
        QVERIFY(editor.TxtFichier->DataChanged());
        QCOMPARE(SharedState::NbOperationsEffectuees, 3);
        QVERIFY(WorkSessionDialog::isLoaded());
        QCOMPARE(WorkSessionDialog::instance().txtGrpCoordonnees[0]->text(), QStringLiteral("Dupont"));
        // Annuler closes the dialog that was left open.
        WorkSessionDialog::instance().cmdAnnuler->click();
        QVERIFY(!WorkSessionDialog::isLoaded());
        // The file on disk still holds only its first line.
        QCOMPARE(fileBytes(path), QByteArray("CM1\r\n"));
        return;
    }
    QVERIFY(!WorkSessionDialog::isLoaded());
    // The file: saved with its own changes when asked, never with the header.
    QCOMPARE(fileBytes(path), answer == MsgBox::Yes ? (fileText + QStringLiteral("\r\n")).toUtf8()
                                                    : QByteArray("CM1\r\n"));
    // The file's text is gone from the document, which now starts with the header alone.
    QCOMPARE(document(), header);
    QCOMPARE(SharedState::NbOperationsEffectuees, 0);
    // The operations follow the header in the same document.
    calculate(w, 1, "2", "2", "4");
    // 3 x 4 answered 11 is wrong; the entry carries the exact 12.
    calculate(w, 3, "3", "4", "11");
    QCOMPARE(document(), header + OperationLogEntry(1, "2", "2", "4", "4", 1, true)
                             + OperationLogEntry(3, "3", "4", "12", "11", 2, false));
    // Saved, the session's report carries the pupil's name.
    const QString saved = calvorin::test::home() + QStringLiteral("/session.txt");
    // The document is untitled, so Enregistrer asks for a name, which the script answers with
    // `saved`.
    ScriptedDialogs save;
    save.expectSaveFile(saved);
    editor.mnuItemEnregistrer->trigger();
    QVERIFY(save.allShown());
    QVERIFY(fileBytes(saved).startsWith(header.toUtf8()));
    // The saved log writes the multiplication with "*".
    QVERIFY(fileBytes(saved).contains("\t3 * 4 = 12\r\n"));
    // Saving the session leaves the teacher's file as the closing left it.
    QCOMPARE(fileBytes(path), answer == MsgBox::Yes ? (fileText + QStringLiteral("\r\n")).toUtf8()
                                                    : QByteArray("CM1\r\n"));
}

// Switched off in the work options, the editor stays out of sight after a
// calculation whatever the box "Afficher automatiquement l'Éditeur" says,
// and the box is greyed with the "Éditer" button; so does the viewer's.
void tst_OperationWindow::editorSwitchedOffIsNotShownAfterCalculations()
{
    auto& w = OperationWindow::instance();
    // Both display boxes are checked before the tools are switched off, to show that the switch
    // wins over them.
    w.chkDisplayEditor->setChecked(true);
    w.chkDisplayView->setChecked(true);
    // Each tool is switched off with SetTool and with its User_ flag.
    w.SetTool(CalculatorTool::Editer, false);
    w.SetTool(CalculatorTool::Visualiser, false);
    SharedState::User_Editor = false;
    SharedState::User_Visual = false;
    // With the tools off, both display boxes are greyed.
    QVERIFY(!w.chkDisplayEditor->isEnabled());
    QVERIFY(!w.chkDisplayView->isEnabled());
    calculate(w, 1, "6", "3", "9");
    // The entry is still logged while the editor stays hidden.
    QVERIFY(document().contains("\t6 + 3 = 9\r\n"));
    QVERIFY(!EditorWindow::instance().Visible());
    // The viewer is either not loaded at all or loaded and hidden.
    QVERIFY(!ViewerWindow::isLoaded() || !ViewerWindow::instance().Visible());
    // Commande4 (viewer) and Commande2 ("Éditer") are disabled too.
    QVERIFY(!w.Commande4->isEnabled());
    QVERIFY(!w.Commande2->isEnabled());
    // Switched on again, the next calculation shows both, and the log so far.
    w.SetTool(CalculatorTool::Editer, true);
    w.SetTool(CalculatorTool::Visualiser, true);
    SharedState::User_Editor = true;
    SharedState::User_Visual = true;
    calculate(w, 1, "6", "4", "10");
    QVERIFY(EditorWindow::instance().Visible());
    QVERIFY(ViewerWindow::instance().Visible());
    // The entry logged while the editor was off is still there.
    QVERIFY(document().contains("\t6 + 3 = 9\r\n"));
}

void tst_OperationWindow::workSessionFailureIsReported()
{
    auto& w = OperationWindow::instance();
    calculate(w, 1, "1", "1", "2");
    const QString logged = document();
    // Every append throws error 7, which for a session gives a memory message of its own.
    operation_log::setAppendCheck([](const QString&) { throw vb::Error(7); });
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation,
                 "Dépassement de la capacité de la mémoire. L'Éditeur est trop chargé. Ne cliquez plus sur la "
                 "commande Calculer. Cliquez sur la commande Éditer et quittez l'Éditeur par la suite.",
                 MsgBox::OK, "Calculateur");
    // The dialog is confirmed at once with OK.
    ModalScript script([](FormBase& form) { control<QPushButton>(form, "cmdOK")->click(); });
    w.cmdSession->click();
    QVERIFY(boxes.allShown());
    QCOMPARE(document(), logged);
    QVERIFY(SharedState::CalculIndisponible);
    // The counters are reset even though the header could not be written.
    QCOMPARE(SharedState::NbOperationsEffectuees, 0);
    QVERIFY(EditorWindow::instance().Visible()); // the following steps still ran
}

void tst_OperationWindow::frameFlash()
{
    auto& w = OperationWindow::instance();
    // The test clock counts the pauses, so the flash's waits can be checked without real waiting.
    const int pauses = calvorin::test::clock().pauseCount();
    // A red palette that the flash must replace.
    w.frameOp->setPalette(QPalette(Qt::red));
    // One firing runs the whole flash: three pauses, the frame ending in the window's Button
    // colour, and Timer2 switched off.
    w.Timer2->fire();
    QCOMPARE(calvorin::test::clock().pauseCount() - pauses, 3);
    QCOMPARE(w.frameOp->palette().color(QPalette::Window), w.palette().color(QPalette::Button));
    QVERIFY(!w.Timer2->isEnabled());
}

void tst_OperationWindow::handAnimation_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("hand");           // 1 to 3: imgHand1 .. imgHand3
    QTest::addColumn<QSize>("duringPause");  // size during the tick's pause, in twips
    QTest::addColumn<int>("swing");          // left during the pause minus left at the end, twips
    QTest::addColumn<bool>("toggles");       // shown and hidden in turn, tick by tick
    QTest::newRow("error hand shrinks its width") << "HAND1" << 1 << QSize(550, 768) << 0 << true;
    QTest::newRow("evaluation hand shrinks its height") << "HAND2" << 2 << QSize(990, 480) << 0 << true;
    QTest::newRow("result hand swings toward the result") << "HAND3" << 3 << QSize(990, 768) << 360 << false;
}

void tst_OperationWindow::handAnimation()
{
    QFETCH(QString, state);
    QFETCH(int, hand);
    QFETCH(QSize, duringPause);
    QFETCH(int, swing);
    QFETCH(bool, toggles);
    auto& w = OperationWindow::instance();
    // Entry 0 is empty, so the hand number from the row indexes the array directly.
    QLabel* hands[] = {nullptr, w.pane().imgHand1, w.pane().imgHand2, w.pane().imgHand3};
    QLabel* h = hands[hand];
    const int pauses = calvorin::test::clock().pauseCount();
    w.Timer1->fire(); // no hand chosen: nothing moves, nothing waits
    for (int i = 1; i <= 3; ++i)
        QVERIFY(hands[i]->isHidden());
    QCOMPARE(calvorin::test::clock().pauseCount(), pauses);

    // HandState chooses which hand the next tick moves.
    w.pane().HandState = state;
    // The hand's designed size, 990 by 768 twips, to which each tick returns it.
    const QSize designed(twips(990), twips(768));
    for (int tick = 1; tick <= 3; ++tick) {
        QSize sizeInPause;
        int leftInPause = -1;
        // Queued, so it runs during the tick's pause, when the event loop turns, and records the
        // hand's size and position mid-tick.
        QMetaObject::invokeMethod(
            qApp, [&] { sizeInPause = h->size(); leftInPause = h->x(); }, Qt::QueuedConnection);
        w.Timer1->fire();
        QCOMPARE(calvorin::test::clock().pauseCount(), pauses + tick); // one pause of the tick
        QCOMPARE(sizeInPause, QSize(twips(duringPause.width()), twips(duringPause.height())));
        QCOMPARE(h->size(), designed);
        // For HAND3, the hand stands 360 twips further right during the pause than at the tick's
        // end; the other hands do not move.
        QCOMPARE(leftInPause - h->x(), twips(swing));
        // Toggling hands are shown after ticks 1 and 3 and hidden after tick 2; HAND3 stays shown.
        QCOMPARE(h->isHidden(), toggles && tick % 2 == 0);
        for (int i = 1; i <= 3; ++i)
            if (i != hand)
                QVERIFY(hands[i]->isHidden());
    }
    if (hand == 3) // at rest beside the pane, right of "?" and of the result box
        QCOMPARE(h->x(), w.pane().ResultHandLeft());
}

void tst_OperationWindow::deactivationStopsTheHand_data()
{
    QTest::addColumn<bool>("viewerShown");
    QTest::newRow("viewer shown: its cells stop too") << true;
    QTest::newRow("viewer hidden: its timer is left alone") << false;
}

void tst_OperationWindow::deactivationStopsTheHand()
{
    QFETCH(bool, viewerShown);
    MainWindow::instance().Show();
    ViewerWindow& viewer = ViewerWindow::instance();
    // Only the first row shows the viewer.
    if (viewerShown)
        viewer.Show();
    auto& w = OperationWindow::instance();
    w.Show();
    // All three timers are running before the activation moves away.
    w.Timer1->setEnabled(true);
    viewer.Minuterie3->setEnabled(true);
    viewer.Minuterie2->setEnabled(true);
    EditorWindow::instance().Show(); // another child window takes the activation
    QVERIFY(!w.Timer1->isEnabled());
    // The viewer's Minuterie3 is stopped only when the viewer was shown.
    QCOMPARE(viewer.Minuterie3->isEnabled(), !viewerShown);
    QVERIFY(viewer.Minuterie2->isEnabled()); // the face is the viewer's own business
}

void tst_OperationWindow::fermerClosesTheWindowAndTheViewer()
{
    auto& w = OperationWindow::instance();
    // Loading the viewer first lets the test check that Fermer closes it too.
    ViewerWindow::instance();
    // Commande3 is "Fermer".
    w.Commande3->click();
    QVERIFY(!OperationWindow::isLoaded());
    QVERIFY(!ViewerWindow::isLoaded());
}

namespace {
// The main window's entry "&Calculateur", disabled while the calculator is open.
QAction* calculatorEntry()
{
    MainWindow& main = MainWindow::instance();
    // Looked up by object name; when the main window has none, one is created on it so the test
    // has an entry to watch.
    QAction* entry = main.findChild<QAction*>(QStringLiteral("mnuFenetreCalculateur"));
    if (!entry) {
        entry = new QAction(QStringLiteral("&Calculateur"), &main);
        entry->setObjectName(QStringLiteral("mnuFenetreCalculateur"));
    }
    return entry;
}
} // namespace

void tst_OperationWindow::closingGivesBackTheMenuEntry_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    // Closed by the close box or by the end of the session, the window enables the menu entry
    // again. Closed from code or by the main window closing, it leaves the entry disabled.
    QTest::newRow("close box") << int(FormBase::vbFormControlMenu) << true;
    QTest::newRow("end of the session") << int(FormBase::vbAppWindows) << true;
    QTest::newRow("closed from code") << int(FormBase::vbFormCode) << false;
    QTest::newRow("main window closing") << int(FormBase::vbFormMDIForm) << false;
}

void tst_OperationWindow::closingGivesBackTheMenuEntry()
{
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    auto& w = OperationWindow::instance();
    QAction* entry = calculatorEntry();
    // Disabled first, so only the closing can enable it.
    entry->setEnabled(false);
    ViewerWindow::instance();
    // Unload with the row's mode must close the window and not be cancelled.
    QVERIFY(w.Unload(mode));
    QCOMPARE(entry->isEnabled(), enabled);
    QVERIFY(!ViewerWindow::isLoaded()); // every closing closes the viewer
}

void tst_OperationWindow::enterInAnOperandMovesOn()
{
    MainWindow::instance().Show();
    auto& w = OperationWindow::instance();
    w.Show();
    // The main window is made the active window before the key presses.
    QApplication::setActiveWindow(&MainWindow::instance());
    w.Texte1->setFocus();
    ScriptedDialogs boxes;
    // Return in an operand box moves the focus to the next box, with no beep and no calculation.
    QTest::keyClick(w.Texte1, Qt::Key_Return);
    QVERIFY(w.Texte2->hasFocus());
    QTest::keyClick(w.Texte2, Qt::Key_Return);
    QVERIFY(w.Texte3->hasFocus());
    QCOMPARE(boxes.beeps(), 0);
    QCOMPARE(SharedState::NbOperationsEffectuees, 0);
}

void tst_OperationWindow::editerFailureKeepsWhatWasWritten()
{
    auto& w = OperationWindow::instance();
    calculate(w, 1, "1", "1", "2");
    const QString logged = document();
    // Every append throws error 7, which for "Éditer" gives its own memory message.
    operation_log::setAppendCheck([](const QString&) { throw vb::Error(7); });
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, "Mémoire insuffisante.\rVidez l'Éditeur ou fermez-le.");
    w.Commande2->click();
    QVERIFY(boxes.allShown());
    QCOMPARE(document(), logged);
    QVERIFY(SharedState::CalculIndisponible);
    // The failure also sets CalculIndisponible and empties the result label.
    QVERIFY(w.Etiquette9->text().isEmpty());
}

void tst_OperationWindow::openingButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("entry"); // the main window's entry it disables, "" none
    // Each row: the button's object name, the object name of the window it opens, and the main
    // window's entry it disables, "" when it disables none.
    QTest::newRow("Apprendre") << "cmdApprendre" << "frmApprendre" << "mnuItemApprendre";
    QTest::newRow("s'Exercer") << "cmdExercice" << "Feuille9" << "mnuItemExerciceur";
    QTest::newRow("Calculatrice") << "Commande5" << "Calculator" << "mnuItemCalculatrice";
    QTest::newRow("Tables") << "cmdTables" << "Feuille11" << "";
    QTest::newRow("Brouillon") << "cmdBrouillon" << "Feuille15" << "";
    QTest::newRow("Règles") << "cmdRegles" << "Feuille13" << "";
}

void tst_OperationWindow::openingButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, entry);
    MainWindow& main = MainWindow::instance();
    auto& w = OperationWindow::instance();
    // The button is found by its object name and clicked.
    control<QPushButton>(w, button)->click();
    FormBase* opened = nullptr;
    // The opened window is searched among the loaded forms by its object name.
    for (FormBase* f : FormBase::loadedForms())
        if (f->objectName() == window)
            opened = f;
    QVERIFY(opened);
    QVERIFY(opened->Visible());
    // Only rows that name an entry check that the main window disabled it.
    if (!entry.isEmpty())
        QVERIFY(!action(main, entry)->isEnabled());
}

void tst_OperationWindow::reglesNeedsAnOperationAndItsTexts()
{
    auto& w = OperationWindow::instance();
    // Unchecking operation 1 leaves no operation checked.
    w.OpButtons[1]->setChecked(false);
    {
        ScriptedDialogs boxes;
        boxes.expect(MsgBox::Exclamation, "Choisissez d'abord une opération!");
        w.cmdRegles->click();
        QVERIFY(boxes.allShown());
        // This refusal is titled "CALVORIN", not "Calculateur".
        QCOMPARE(boxes.shown().first().title, QStringLiteral("CALVORIN"));
    }
    // With operation 3 chosen, the lost resources flag is the only thing left to refuse.
    w.OpButtons[3]->setChecked(true);
    SharedState::RessourcesPerdues = true;
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation, "Un fichier ressource nécessaire au Visualisateur est perdu.\r"
                                      "Assurez-vous que Calvorin est bien installé.");
    w.cmdRegles->click();
    QVERIFY(boxes.allShown());
    // Refused, the rules window Feuille13 is not loaded.
    for (FormBase* f : FormBase::loadedForms())
        QVERIFY(f->objectName() != QStringLiteral("Feuille13"));
}

void tst_OperationWindow::testLocksLikeTheMainWindow()
{
    MainWindow& main = MainWindow::instance();
    auto& w = OperationWindow::instance();
    w.Show();
    w.cmdApprendre->click(); // the learning window is open
    // Enabled again by hand, so the test can see that starting the test disables it.
    main.mnuItemApprendre->setEnabled(true);
    // cmdTest starts a normal test and sets TestNormalEnCours.
    w.cmdTest->click();
    QVERIFY(SharedState::TestNormalEnCours);
    // Calculer, the calculator button, Apprendre and the test button are all locked while the test
    // runs.
    for (QPushButton* b : {w.Commande1, w.Commande5, w.cmdApprendre, w.cmdTest})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    for (const char* name : {"mnuFenetreCalculateur", "mnuItemApprendre", "mnuItemCalculatrice", "mnuItemOptions",
                             "mnuItemTestNormal"})
        QVERIFY2(!action(main, name)->isEnabled(), name);
    // The toolbar's "Apprendre" and "Calculatrice" are locked too.
    for (int i : {3, 7, 8})
        QVERIFY(!main.Button(i)->isEnabled());
    // The learning window must have been closed, and the test window Feuille19 must be loaded and
    // visible.
    bool learning = false, test = false;
    for (FormBase* f : FormBase::loadedForms()) {
        learning = learning || f->objectName() == QStringLiteral("frmApprendre");
        test = test || (f->objectName() == QStringLiteral("Feuille19") && f->Visible());
    }
    QVERIFY(!learning);
    QVERIFY(test);
}

CALVORIN_TEST_MAIN(tst_OperationWindow)
#include "tst_operation_window.moc"
