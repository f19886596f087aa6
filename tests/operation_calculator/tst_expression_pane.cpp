// The expression pane of the operation calculator: opening and closing,
// "Évaluer" with its steps, result and messages, the demonstration
// expressions, the help text, and what happens while an evaluation pauses.
#include "support/clipped_text.h"
#include "support/harness.h"

#include "operation_calculator/expression_pane.h"
#include "operation_calculator/operation_window.h"
#include "platform/twips.h"
#include "core/shared_state.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

// A Qt Test suite that drives the operation window's expression pane with simulated clicks, typed
// keys and focus events. It then checks the steps box, the result box, the answer and message
// labels, the window's height and where the widgets lie. Before each test, init resets the
// program, clears the manual clock's tally, turns off demonstration expressions and sets the pause
// length Intervalle to 0. Pauses are therefore counted on the manual clock instead of taking real
// time. Tests that must act inside a pause queue a functor on the application, and the event loop
// runs it while the evaluation waits.
static platform::ManualClock& manualClock() { return calvorin::test::clock(); }

namespace {

// A height in twips as the window reports it back (whole pixels).
int shown(int tw)
{
    // Sends a twip height through twips() and back through toTwips(), so the expected value gets
    // the same whole-pixel rounding as w.Height(). The constant in a call such as shown(5070) can
    // then be compared exactly.
    return toTwips(twips(tw));
}

QLineEdit* box(OperationWindow& w, int i)
{
    // The three boxes share one name with an index. The tests type the expression in 0 and the
    // pupil's answer in 1, and read the result from 2.
    return control<QLineEdit>(w, QStringLiteral("txtExpression(%1)").arg(i));
}

QString steps(OperationWindow& w)
{
    // The same box holds the evaluation steps and, after "?" is pressed, the help text, so this
    // helper reads either one.
    return control<QPlainTextEdit>(w, "txtOperationDisplay")->toPlainText();
}

QString heading(const QString& expression)
{
    // Every evaluation that gets as far as the steps box writes this line first, even refused or
    // failing ones. An empty expression leaves nothing between the colon-space and the newline.
    return QStringLiteral("Étapes d'évaluation de l'expression : ") + expression + QLatin1Char('\n');
}

// Runs `action` during the first pause of the next evaluation.
void duringFirstPause(std::function<void()> action)
{
    // Qt::QueuedConnection only posts the functor to qApp's event queue, so it runs the next time
    // events are processed and not at this call. The tests rely on the evaluation's pause being
    // that moment.
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

// Shows the window and clicks AniPushButton1, the toggle that opens the pane. The pane is then
// open, and the tests check this first in opensAndClosesThePane.
OperationWindow& openPane()
{
    OperationWindow& w = OperationWindow::instance();
    w.Show();
    QTest::mouseClick(control<QPushButton>(w, "AniPushButton1"), Qt::LeftButton);
    return w;
}

// Fills the boxes with setText, so no key events reach them, unlike the tests that type with
// keyClicks. The assertions after a call rely on the click returning only once the evaluation,
// pauses included, has finished.
void evaluate(OperationWindow& w, const QString& expression, const QString& answer)
{
    box(w, 0)->setText(expression);
    box(w, 1)->setText(answer);
    QTest::mouseClick(control<QPushButton>(w, "cmdCalculer"), Qt::LeftButton);
}

// Where a widget of the window lies, in the window's coordinates.
QRect placeIn(OperationWindow& w, QWidget* widget)
{
    // mapTo gives the widget's origin in the window, whatever panel lies between them. Rectangles
    // taken before and after an evaluation are therefore comparable even though the controls live
    // in the pane.
    return QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
}

} // namespace

// Each private slot is one test. Qt Test calls init before each of them, so no test depends on
// state left by another.
class tst_ExpressionPane : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        calvorin::test::freshProgram();
        manualClock().clearTally();
        // With this flag false, opening the pane leaves the expression box as it was. Tests that
        // want the demonstration list set it to true and then find "1+2" in box 0.
        SharedState::GenereExpression = false;
        // Tests that need pauses set their own length. evaluatesStepByStep shows that each pause
        // lasts Intervalle, e.g. two pauses of 2 total 4.0.
        SharedState::Intervalle = 0;
    }

    void paneHoldsItsControls_data();
    void paneHoldsItsControls();
    void opensAndClosesThePane();
    void evaluatesStepByStep();
    void decimalResultsAreExact_data();
    void decimalResultsAreExact();
    void resultIsATruthWordForLogicalExpressions_data();
    void resultIsATruthWordForLogicalExpressions();
    void emptyExpressionIsRefused();
    void emptyAnswerIsRefusedBeforeTheStepsShow();
    void arithmeticFailureShowsTheBox();
    void faultSelectsTheTokenAndReturningClearsTheSteps();
    void demonstrationExpressionsCycle();
    void reopeningShowsTheFirstButGoesOnFromTheLast();
    void enterEvaluatesAndSelectsTheExpression();
    void nothingElseStartsWhileAnEvaluationPauses();
    void closingTheWindowDuringAPauseStopsTheEvaluation();
    void deepNestingGivesTheSyntaxMessage();
    void helpTextShowsTheOperators();
    void helpFitsTheStepsBox();
    void handsNeverCoverTheControls_data();
    void handsNeverCoverTheControls();
    void paneKeepsItsPlaceBetweenEvaluations();
    void messageShowsWhole_data();
    void messageShowsWhole();
};

void tst_ExpressionPane::messageShowsWhole_data()
{
    // lines is the number of wrapped lines the message should take at the label's real width, and
    // the test checks it both from font metrics and from the painted pixels.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("lines");
    QTest::newRow("comma left over") << "1,5+1"
                                     << "Erreur de syntaxe à gauche ou à droite de ','. Vérifiez la validité de ce caractère."
                                     << 1;
    // Longer than the pane's row at its real width: read whole only when it wraps.
    QTest::newRow("number too long for one line")
        << "2 314159265358979323846264338327"
        << "Erreur de syntaxe à gauche ou à droite de '314159265358979323846264338327'. "
           "Vérifiez la validité de ce caractère."
        << 2;
    QTest::newRow("closing parenthesis missing") << "(2+3" << "Expression attendue ')', expression actuelle '3'" << 1;
    QTest::newRow("undefined function") << "racinecarre(16)" << "La fonction 'racinecarre' est indéfinie." << 1;
    QTest::newRow("long number left over")
        << "2 3.14159265358979323846264338327950288419716939937510"
        << "Erreur de syntaxe à gauche ou à droite de '3.14159265358979323846264338327950288419716939937510'. "
           "Vérifiez la validité de ce caractère."
        << 3;   // the number on a line of its own
}

// What the pupil reads of the message: every line of it painted inside the
// pane, under the boxes, which keep their place.
void tst_ExpressionPane::messageShowsWhole()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    QFETCH(int, lines);
    // The main window is shown first, as in the other tests that measure geometry or painting.
    MainWindow::instance().Show();
    OperationWindow& w = openPane();
    // Processes pending events so that layout is applied before the answer box's place is recorded
    // as the reference.
    QApplication::processEvents();
    auto* answerBox = box(w, 1);
    const QRect answerBefore = placeIn(w, answerBox);
    // Typed key by key, unlike evaluate(), so the text goes in as the pupil would enter it.
    QTest::keyClicks(box(w, 0), expression);
    // A non-empty answer is needed: with an empty one the pane refuses before evaluating and shows
    // another message (see emptyAnswerIsRefusedBeforeTheStepsShow).
    QTest::keyClicks(answerBox, QStringLiteral("1"));
    QTest::mouseClick(control<QPushButton>(w, "cmdCalculer"), Qt::LeftButton);
    QApplication::processEvents();
    auto* label = control<QLabel>(w, "lblMsg");
    QCOMPARE(label->text(), message);
    // The message appearing must not push the answer box away from where it stood before
    // "Évaluer".
    QCOMPARE(placeIn(w, answerBox), answerBefore);

    // The wrapped lines the text needs at the label's width fit its height.
    const QFontMetrics metrics = label->fontMetrics();
    // The rectangle is made 100000 high so that only the label's width limits the layout, and the
    // returned height is what the wrapped text needs.
    const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 100000),
                                              Qt::AlignLeft | Qt::TextWordWrap, message);
    QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
             qPrintable(QStringLiteral("needs %1 x %2, has %3 x %4")
                            .arg(needed.width()).arg(needed.height()).arg(label->width()).arg(label->height())));
    // Integer division of the needed height by the line spacing counts the lines, e.g. two lines
    // of spacing 16 need about 32 and give 2.
    QCOMPARE(needed.height() / metrics.lineSpacing(), lines);
    // A row of more lines holds a message wider than the row: on one line it
    // would run out of the pane.
    if (lines > 1)
        QVERIFY2(metrics.horizontalAdvance(message) > label->width(),
                 qPrintable(QStringLiteral("%1 wide in %2").arg(metrics.horizontalAdvance(message)).arg(label->width())));
    // The label must lie inside the window, inside the Frame3 group box, and clear of the steps
    // box.
    const QRect shownAt = placeIn(w, label);
    QVERIFY(w.rect().contains(shownAt));
    QVERIFY(placeIn(w, control<QGroupBox>(w, "Frame3")).contains(shownAt));
    QVERIFY(!placeIn(w, control<QPlainTextEdit>(w, "txtOperationDisplay")).intersects(shownAt));
    // findClippedText reports controls whose text is cut off; lblMsg must not be among them.
    for (const calvorin::test::ClippedText& found : calvorin::test::findClippedText(&w))
        QVERIFY2(found.control != QLatin1String("lblMsg"), qPrintable(found.toString()));

    // The grabbed window shows the message's red ink on each of its lines,
    // inside the label, and none of it on the label's last column (cut).
    const QImage shot = w.grab().toImage();
    // The grabbed image may have more pixels than the widget has logical pixels. On a display
    // scaled by 2, scale is 2 and each logical point is read at twice its coordinates.
    const qreal scale = shot.width() / qreal(w.width());
    // A pixel counts as ink only when it is clearly red: red above 120, green and blue both below
    // 80.
    auto inked = [&](int x, int y) {
        const QColor c = shot.pixelColor(int(x * scale), int(y * scale));
        return c.red() > 120 && c.green() < 80 && c.blue() < 80;
    };
    // Counts bands of inked rows: a band starts on an inked row that follows an uninked one. Rows
    // inked, inked, blank, inked give 2 bands, one per painted line of the message.
    int bands = 0;
    bool inBand = false;
    for (int y = shownAt.top(); y <= shownAt.bottom(); ++y) {
        bool row = false;
        // The scan stops before the right edge; the last column is checked on its own below, where
        // any ink there would mean the text runs up to the label's edge.
        for (int x = shownAt.left(); x < shownAt.right() && !row; ++x)
            row = inked(x, y);
        bands += row && !inBand;
        inBand = row;
    }
    QCOMPARE(bands, lines);
    for (int y = shownAt.top(); y <= shownAt.bottom(); ++y)
        QVERIFY(!inked(shownAt.right(), y));
}

void tst_ExpressionPane::paneHoldsItsControls_data()
{
    QTest::addColumn<QString>("name");
    // Each control name becomes its own data row, so a missing control fails under its name.
    for (const char* name : {"Frame3", "txtExpression(0)", "txtExpression(1)", "txtExpression(2)", "cmdCalculer",
                             "cmdHelp", "txtOperationDisplay", "lblMsg", "lblAnswer", "imgHand1", "imgHand2",
                             "imgHand3"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The pane is a panel of the window: its controls are its own, and the
// window still finds them by their names.
void tst_ExpressionPane::paneHoldsItsControls()
{
    QFETCH(QString, name);
    OperationWindow& w = OperationWindow::instance();
    ExpressionPane& pane = w.pane();
    // The pane is a direct child of the window, and the window's lookup by name must return the
    // very widget the pane owns.
    QCOMPARE(pane.parentWidget(), static_cast<QWidget*>(&w));
    auto* inPane = pane.findChild<QWidget*>(name);
    QVERIFY(inPane);
    QCOMPARE(control<QWidget>(w, name), inPane);
    QVERIFY(!pane.findChild<QWidget*>(QStringLiteral("Texte3")));   // the operation area stays the window's
}

void tst_ExpressionPane::opensAndClosesThePane()
{
    // Turned on so that opening the pane fills box 0 with the first demonstration expression.
    SharedState::GenereExpression = true;
    OperationWindow& w = OperationWindow::instance();
    w.Show();
    auto* toggle = control<QPushButton>(w, "AniPushButton1");
    // Before the first click the pane is closed: state 0, hidden, and the toggle reads "Plus!".
    QCOMPARE(toggle->text(), QStringLiteral("Plus!"));
    QCOMPARE(w.pane().PaneState, qint16(0));
    QVERIFY(w.pane().isHidden());

    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(control<QGroupBox>(w, "Frame3")->title(), QStringLiteral("Zirezadazad Urod!"));
    QVERIFY(!w.pane().isHidden());
    QCOMPARE(w.pane().PaneState, qint16(1));
    QCOMPARE(toggle->text(), QStringLiteral("Calculateur"));
    // The opened window has this height; emptyExpressionIsRefused expects the same height when
    // nothing gets evaluated.
    QCOMPARE(w.Height(), shown(5070));
    QCOMPARE(box(w, 0)->text(), QStringLiteral("1+2"));

    evaluate(w, "2+2", "4");
    // The timer is switched on by hand so that the test can see closing the pane switch it off.
    w.Timer1->setEnabled(true);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(w.pane().PaneState, qint16(0));
    QCOMPARE(toggle->text(), QStringLiteral("Plus!"));
    QCOMPARE(w.Height(), shown(3760));
    QVERIFY(w.pane().isHidden());
    QVERIFY(!w.Timer1->isEnabled());
    // Closing empties all three boxes, the expression included.
    for (int i = 0; i < 3; ++i)
        QVERIFY(box(w, i)->text().isEmpty());
    QVERIFY(!w.pane().imgHand3->isVisible());
    QCOMPARE(steps(w), heading("2+2") + "1.  2 + 2 = 4\n");   // the steps box keeps its text
}

void tst_ExpressionPane::evaluatesStepByStep()
{
    // With Intervalle 2 every step is followed by a pause of 2 on the manual clock.
    SharedState::Intervalle = 2;
    OperationWindow& w = openPane();
    const int pausesBefore = manualClock().pauseCount();
    evaluate(w, "2^3^2", "64");
    // Powers are taken from the left here: 2^3 = 8 first, then 8^2 = 64, one numbered line per
    // step.
    QCOMPARE(steps(w), heading("2^3^2") + "1.  2^3 = 8\n2.  8^2 = 64\n");
    QCOMPARE(manualClock().pauseCount() - pausesBefore, 2);   // one pause of Intervalle after each step
    // totalPaused counts from the tally cleared in init: two pauses of 2 give 4.0.
    QCOMPARE(manualClock().totalPaused(), 4.0);
    QCOMPARE(box(w, 2)->text(), QStringLiteral("64"));
    // The answer line joins the expression, " = " and the result, as decimalResultsAreExact also
    // expects.
    QCOMPARE(control<QLabel>(w, "lblAnswer")->text(), QStringLiteral("2^3^2 = 64"));
    QVERIFY(control<QLabel>(w, "lblMsg")->text().isEmpty());
    // After a successful evaluation the hand state is HAND3, the timer runs and the window grows
    // to its taller height.
    QCOMPARE(w.pane().HandState, QStringLiteral("HAND3"));
    QVERIFY(w.Timer1->isEnabled());
    QCOMPARE(w.Height(), shown(7080));
    QCOMPARE(box(w, 0)->text(), QStringLiteral("2^3^2"));   // no demonstration expressions
    QVERIFY(control<QPushButton>(w, "cmdCalculer")->isEnabled());

    // The answer is never compared: a wrong one still shows the result.
    evaluate(w, "1.5 + 1", "3");
    // The expression uses a decimal point, but the result and the steps show a decimal comma: 1.5
    // + 1 reads "1,5 + 1 = 2,5".
    QCOMPARE(box(w, 2)->text(), QStringLiteral("2,5"));
    QCOMPARE(steps(w), heading("1.5 + 1") + "1.  1,5 + 1 = 2,5\n");
}

void tst_ExpressionPane::decimalResultsAreExact_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("result");
    // Expected from the fractions: 10 - 99/10 = 1/10, 2536/100 - 2464/100 = 72/100,
    // 1/10 - 1/10 = 0, 1/10 + 2/10 = 3/10; 1/3 * 10^-20 has no exact decimal:
    // its 15 significant digits.
    QTest::newRow("10-9.9 is 0,1") << "10-9.9" << "1.  10 - 9,9 = 0,1\n" << "0,1";
    QTest::newRow("25.36-24.64 is 0,72") << "25.36-24.64" << "1.  25,36 - 24,64 = 0,72\n" << "0,72";
    QTest::newRow("10-9.9-0.1 is 0") << "10-9.9-0.1" << "1.  10 - 9,9 = 0,1\n2.  0,1 - 0,1 = 0\n" << "0";
    QTest::newRow("0.1+0.2=0.3 is true") << "0.1+0.2=0.3" << "1.  0,1 + 0,2 = 0,3\n2.  (0,3 = 0,3) = Vrai\n"
                                         << "Vrai";
    // Four numbers: 10 - 99/10 + 2/10 - 3/10 = 0; carried as doubles it
    // would end 5,55111512312578E-17.
    QTest::newRow("10-9.9+0.2-0.3 is 0")
        << "10-9.9+0.2-0.3" << "1.  10 - 9,9 = 0,1\n2.  0,1 + 0,2 = 0,3\n3.  0,3 - 0,3 = 0\n" << "0";
    // 1 - 9/10 + 2/10 - 3/10 + 4/10 = 4/10
    QTest::newRow("1-0.9+0.2-0.3+0.4 is 0,4")
        << "1-0.9+0.2-0.3+0.4"
        << "1.  1 - 0,9 = 0,1\n2.  0,1 + 0,2 = 0,3\n3.  0,3 - 0,3 = 0\n4.  0 + 0,4 = 0,4\n" << "0,4";
    // Comparisons of exact values are exact; where the fifteen digits are
    // alike the step shows the digits that tell the values apart.
    // 1234567890123456789/10^19 <> 123456789012345/10^15
    QTest::newRow("0.1234567890123456789=0.123456789012345 is false")
        << "0.1234567890123456789=0.123456789012345" << "1.  (0,1234567890123456 = 0,123456789012345) = Faux\n"
        << "Faux";
    // 1 - 1/10^16 = 9999999999999999/10^16
    QTest::newRow("1-0.0000000000000001=0.999999999999999 is false")
        << "1-0.0000000000000001=0.999999999999999"
        << "1.  1 - 1E-16 = 0,999999999999999\n2.  (0,9999999999999999 = 0,999999999999999) = Faux\n" << "Faux";
    // 10^14 + 1/100 > 10^14
    QTest::newRow("100000000000000.01>100000000000000 is true")
        << "100000000000000.01>100000000000000" << "1.  (100000000000000,01 > 100000000000000) = Vrai\n"
        << "Vrai";
    QTest::newRow("0.123456789012345<0.1234567890123456789 is true")
        << "0.123456789012345<0.1234567890123456789" << "1.  (0,123456789012345 < 0,1234567890123456) = Vrai\n"
        << "Vrai";
    QTest::newRow("0.1234567890123456789<=0.123456789012345 is false")
        << "0.1234567890123456789<=0.123456789012345"
        << "1.  (0,1234567890123456 <= 0,123456789012345) = Faux\n" << "Faux";
    // A trailing zero does not change the value, and the step shows both sides as 0,1.
    QTest::newRow("0.10=0.1 is true") << "0.10=0.1" << "1.  (0,1 = 0,1) = Vrai\n" << "Vrai";
    // 2/3 < 6666666666666667/10^16, though 2/3 shows 0,666666666666667.
    QTest::newRow("2/3<0.6666666666666667 is true")
        << "2/3<0.6666666666666667"
        << "1.  2 / 3 = 0,666666666666667\n2.  (0,6666666666666666 < 0,6666666666666667) = Vrai\n" << "Vrai";
    // A square root is a double of fifteen digits: compared as shown.
    QTest::newRow("sqr(4)=1.9999999999999999 is false")
        << "sqr(4)=1.9999999999999999" << "1.  sqr(4) = 2\n2.  (2 = 1,99999999999999) = Faux\n" << "Faux";
    // A result below the fifteen-digit range switches to E form. The test requires the whole
    // string "-3,33333333333333E-21" to show unclipped in the result box and the answer line.
    QTest::newRow("a result in E form shows whole")
        << "-1/3/100000000000000000000"
        << "1.  -1 / 3 = -0,333333333333333\n2.  -0,333333333333333 / 1E+20 = -3,33333333333333E-21\n"
        << "-3,33333333333333E-21";
    // Fifteen significant digits with a comma, which the test also checks are not clipped.
    QTest::newRow("a result of 15 digits and a comma shows whole")
        << "123456789012.3+0.005"
        << "1.  123456789012,3 + 0,005 = 123456789012,305\n" << "123456789012,305";
}

// The expression and the answer typed, "Évaluer" pressed: the steps, the
// result box and the answer line show the exact results, whole.
void tst_ExpressionPane::decimalResultsAreExact()
{
    QFETCH(QString, expression);
    QFETCH(QString, steps);
    QFETCH(QString, result);
    MainWindow::instance().Show();
    OperationWindow& w = openPane();
    QTest::keyClicks(box(w, 0), expression);
    QTest::keyClicks(box(w, 1), QStringLiteral("1"));
    // The typed text must arrive unchanged before evaluation, so that the expected heading and
    // answer line can be built from it.
    QCOMPARE(box(w, 0)->text(), expression);
    QTest::mouseClick(control<QPushButton>(w, "cmdCalculer"), Qt::LeftButton);
    // The :: is needed: the fetched QString named steps hides the helper function of the same
    // name.
    QCOMPARE(::steps(w), heading(expression) + steps);
    QCOMPARE(box(w, 2)->text(), result);
    QCOMPARE(control<QLabel>(w, "lblAnswer")->text(), expression + " = " + result);
    // Lets layout and painting catch up before looking for clipped or shown text.
    QApplication::processEvents();
    for (const calvorin::test::ClippedText& found : calvorin::test::findClippedText(&w))
        QVERIFY2(found.control != QLatin1String("txtExpression(2)") && found.control != QLatin1String("lblAnswer"),
                 qPrintable(found.toString()));
    bool resultRead = false;
    // findShownTexts lists the text each control shows; the result box must be among them with
    // exactly the expected result.
    for (const calvorin::test::ShownText& shownText : calvorin::test::findShownTexts(&w))
        resultRead = resultRead || (shownText.control == box(w, 2) && shownText.text == result);
    QVERIFY(resultRead);
}

void tst_ExpressionPane::resultIsATruthWordForLogicalExpressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    QTest::newRow("Et between comparisons") << "1<2 ET 2>1" << "Vrai";
    QTest::newRow("false comparison") << "3 = 4" << "Faux";
    // A comparison inside a sum still makes the whole result a truth word rather than a number.
    QTest::newRow("comparison in a sum") << "(1<2) + 2" << "Vrai";
    QTest::newRow("NOT in capitals is no logical word") << "NOT (1)" << "-2";
    QTest::newRow("not in lower case is") << "not (1)" << "Vrai";
    QTest::newRow("arithmetic") << "2*(2*(2*(2*(2))))" << "32";
}

void tst_ExpressionPane::resultIsATruthWordForLogicalExpressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    OperationWindow& w = openPane();
    // The answer "1" only has to be non-empty; it is not compared with the result.
    evaluate(w, expression, "1");
    QCOMPARE(box(w, 2)->text(), result);
    QCOMPARE(control<QLabel>(w, "lblAnswer")->text(), expression + " = " + result);
}

void tst_ExpressionPane::emptyExpressionIsRefused()
{
    OperationWindow& w = openPane();
    evaluate(w, "", "12");
    QCOMPARE(control<QLabel>(w, "lblMsg")->text(), QStringLiteral("Aucune expression n'est disponible."));
    // A refused expression sets the hand state to HAND1, and the timer still runs for the hand.
    QCOMPARE(w.pane().HandState, QStringLiteral("HAND1"));
    QVERIFY(w.Timer1->isEnabled());
    // The steps box holds the heading of the empty expression and nothing more, and the window
    // keeps its opened height.
    QCOMPARE(steps(w), heading(""));
    QCOMPARE(w.Height(), shown(5070));
}

void tst_ExpressionPane::emptyAnswerIsRefusedBeforeTheStepsShow()
{
    OperationWindow& w = openPane();
    // The answer is checked before any evaluation: even an expression that would fail leaves only
    // the heading.
    evaluate(w, "1/0", "");
    QCOMPARE(control<QLabel>(w, "lblMsg")->text(),
             QStringLiteral("Entrez votre réponse avant de cliquer sur 'Évaluer'."));
    QCOMPARE(w.pane().HandState, QStringLiteral("HAND1"));
    QCOMPARE(steps(w), heading("1/0"));
    QCOMPARE(w.Height(), shown(5070));   // not grown, nothing evaluated (no box for 1/0)
}

void tst_ExpressionPane::arithmeticFailureShowsTheBox()
{
    SharedState::GenereExpression = true;
    OperationWindow& w = openPane();
    // ScriptedDialogs lists the message boxes the test expects; allShown() then checks that each
    // of them appeared.
    ScriptedDialogs boxes;
    boxes.expect(MsgBox::Exclamation,
                 "L'expression en cours ne peut être évaluée, car un calcul demandé est impossible.");
    evaluate(w, "2+3*(1/0)", "1");
    QVERIFY(boxes.allShown());
    // The division by zero sits innermost and is the first calculation reached, so no step line is
    // written before the failure.
    QCOMPARE(steps(w), heading("2+3*(1/0)"));
    QVERIFY(box(w, 2)->text().isEmpty());
    QVERIFY(control<QLabel>(w, "lblAnswer")->text().isEmpty());
    // A failed calculation sets HAND2, not the HAND1 of syntax faults, and the demonstration index
    // stays at 0.
    QCOMPARE(w.pane().HandState, QStringLiteral("HAND2"));
    QVERIFY(w.Timer1->isEnabled());
    QCOMPARE(box(w, 0)->text(), QStringLiteral("2+3*(1/0)"));   // no new demonstration expression
    QCOMPARE(w.pane().DemoIndex, qint16(0));
    QVERIFY(control<QPushButton>(w, "cmdCalculer")->isEnabled());
    QVERIFY(control<QPushButton>(w, "AniPushButton1")->isEnabled());

    // The steps written before the failure stay.
    boxes.expect(MsgBox::Exclamation,
                 "L'expression en cours ne peut être évaluée, car un calcul demandé est impossible.");
    evaluate(w, "2*3 + sqr(-1)", "1");
    // 2*3 is worked out before sqr(-1) fails, so its step line survives the failure.
    QCOMPARE(steps(w), heading("2*3 + sqr(-1)") + "1.  2*3 = 6\n");
}

void tst_ExpressionPane::faultSelectsTheTokenAndReturningClearsTheSteps()
{
    OperationWindow& w = openPane();
    evaluate(w, "2*3 + x + 1", "7");
    QCOMPARE(control<QLabel>(w, "lblMsg")->text(), QStringLiteral("Expression attendue '(', expression actuelle '+'"));
    // The selection made last, from where the evaluation stopped, stays:
    // here the end of the expression.
    QCOMPARE(box(w, 0)->selectedText(), QStringLiteral("1"));
    // In "2*3 + x + 1" the characters run 2,*,3,space,+,space,x,space,+,space,1, so the final "1"
    // starts at index 10.
    QCOMPARE(box(w, 0)->selectionStart(), 10);
    QCOMPARE(w.pane().HandState, QStringLiteral("HAND1"));
    QVERIFY(box(w, 2)->text().isEmpty());
    QCOMPARE(steps(w), heading("2*3 + x + 1") + "1.  2*3 = 6\n");   // the steps stay in view
    // The window grows to the taller height even on a fault, because step lines were written.
    QCOMPARE(w.Height(), shown(7080));

    // The pupil clicks back into the expression: steps and result go.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box(w, 0), &focus);
    QVERIFY(steps(w).isEmpty());
    // The window shrinks to 5060, not to the 5070 it had just after opening.
    QCOMPARE(w.Height(), shown(5060));

    // After an evaluation without fault coming back changes nothing.
    evaluate(w, "2+2", "4");
    QApplication::sendEvent(box(w, 0), &focus);
    // After a successful evaluation the focus-in leaves the steps, the result and the height as
    // they were.
    QCOMPARE(steps(w), heading("2+2") + "1.  2 + 2 = 4\n");
    QCOMPARE(box(w, 2)->text(), QStringLiteral("4"));
    QCOMPARE(w.Height(), shown(7080));
}

void tst_ExpressionPane::demonstrationExpressionsCycle()
{
    SharedState::GenereExpression = true;
    OperationWindow& w = openPane();
    // The list has 104 entries, so valid indices run from 0 to 103.
    QCOMPARE(w.pane().DemoExpressions.size(), 104);
    QCOMPARE(box(w, 0)->text(), QStringLiteral("1+2"));
    box(w, 1)->setText("3");
    QTest::mouseClick(control<QPushButton>(w, "cmdCalculer"), Qt::LeftButton);
    QCOMPARE(box(w, 2)->text(), QStringLiteral("3"));
    // A successful evaluation of entry 0 loads the next entry into box 0 and selects the answer
    // text for replacing.
    QCOMPARE(box(w, 0)->text(), QStringLiteral("(1+2)^2"));
    QCOMPARE(box(w, 1)->selectedText(), QStringLiteral("3"));   // ready for the next answer

    // A faulty demonstration stays in the box.
    w.pane().DemoIndex = 3;
    evaluate(w, w.pane().DemoExpressions[4], "1");
    QVERIFY(!control<QLabel>(w, "lblMsg")->text().isEmpty());
    QCOMPARE(box(w, 0)->text(), w.pane().DemoExpressions[4]);
    QCOMPARE(w.pane().DemoIndex, qint16(3));

    // After the last comes the first again.
    w.pane().DemoIndex = 103;
    evaluate(w, w.pane().DemoExpressions[103], "1");
    QCOMPARE(w.pane().DemoIndex, qint16(0));
    QCOMPARE(box(w, 0)->text(), QStringLiteral("1+2"));
}

void tst_ExpressionPane::reopeningShowsTheFirstButGoesOnFromTheLast()
{
    SharedState::GenereExpression = true;
    OperationWindow& w = openPane();
    box(w, 1)->setText("3");
    QTest::mouseClick(control<QPushButton>(w, "cmdCalculer"), Qt::LeftButton);
    box(w, 1)->setText("9");
    QTest::mouseClick(control<QPushButton>(w, "cmdCalculer"), Qt::LeftButton);
    // Two successful evaluations from entry 0 leave the index at 2.
    QCOMPARE(w.pane().DemoIndex, qint16(2));

    auto* toggle = control<QPushButton>(w, "AniPushButton1");
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // Closing and reopening shows entry 0 again with an empty answer box, but the index was not
    // reset. The next success goes on to entry 3.
    QCOMPARE(box(w, 0)->text(), QStringLiteral("1+2"));
    QVERIFY(box(w, 1)->text().isEmpty());
    box(w, 1)->setText("3");
    QTest::mouseClick(control<QPushButton>(w, "cmdCalculer"), Qt::LeftButton);
    QCOMPARE(box(w, 0)->text(), QStringLiteral("2^5"));   // entry 3, after the last proposed
}

void tst_ExpressionPane::enterEvaluatesAndSelectsTheExpression()
{
    SharedState::GenereExpression = true;
    OperationWindow& w = openPane();
    box(w, 1)->setText("3");
    // Return in the answer box evaluates just as "Évaluer" does.
    QTest::keyClick(box(w, 1), Qt::Key_Return);
    QCOMPARE(box(w, 2)->text(), QStringLiteral("3"));
    QCOMPARE(box(w, 0)->text(), QStringLiteral("(1+2)^2"));
    QCOMPARE(box(w, 0)->selectedText(), QStringLiteral("(1+2)^2"));   // the whole next expression
    QCOMPARE(box(w, 1)->text(), QStringLiteral("3"));                  // the key itself was swallowed

    box(w, 1)->setText("9");
    // Keypad Enter in the expression box also evaluates. 9 is the result of entry 1, (1+2)^2, and
    // entry 2 is then selected whole.
    QTest::keyClick(box(w, 0), Qt::Key_Enter);
    QCOMPARE(box(w, 2)->text(), QStringLiteral("9"));
    QCOMPARE(box(w, 0)->selectedText(), QStringLiteral("2*(2*(2*(2*(2))))"));
}

void tst_ExpressionPane::nothingElseStartsWhileAnEvaluationPauses()
{
    // A non-zero Intervalle makes the evaluation pause, giving the queued functor its chance to
    // run.
    SharedState::Intervalle = 1;
    OperationWindow& w = openPane();
    bool checked = false;
    duringFirstPause([&] {
        checked = true;
        QVERIFY(!w.pane().cmdCalculer->isEnabled());
        QVERIFY(!w.pane().cmdHelp->isEnabled());
        QVERIFY(!w.AniPushButton1->isEnabled());
        QVERIFY(box(w, 0)->isReadOnly());
        // None of these start a second evaluation or close the pane.
        QTest::keyClick(box(w, 1), Qt::Key_Return);
        QTest::keyClick(box(w, 0), Qt::Key_Return);
        w.pane().cmdCalculer_Click();
        w.AniPushButton1_Click();
        w.pane().cmdHelp_Click();
    });
    evaluate(w, "1+2+3", "6");
    // checked proves the functor ran during the evaluation, so the assertions inside it were
    // really made.
    QVERIFY(checked);
    // Only one evaluation's two steps appear: the help text did not replace them and no second
    // evaluation added lines.
    QCOMPARE(steps(w), heading("1+2+3") + "1.  1 + 2 = 3\n2.  3 + 3 = 6\n");
    QCOMPARE(box(w, 2)->text(), QStringLiteral("6"));
    QCOMPARE(w.pane().PaneState, qint16(1));
    QVERIFY(w.pane().cmdCalculer->isEnabled());
    QVERIFY(w.AniPushButton1->isEnabled());
    QVERIFY(!box(w, 0)->isReadOnly());
    QVERIFY(!box(w, 1)->isReadOnly());
}

void tst_ExpressionPane::closingTheWindowDuringAPauseStopsTheEvaluation()
{
    // Intervalle 3 gives 1+2+3+4 three steps, each followed by a pause unless the evaluation stops
    // early.
    SharedState::Intervalle = 3;
    OperationWindow& w = openPane();
    const int pausesBefore = manualClock().pauseCount();
    // The window is unloaded as if closed from its control menu while the first pause is running.
    duringFirstPause([] { QVERIFY(OperationWindow::unload(FormBase::vbFormControlMenu)); });
    evaluate(w, "1+2+3+4", "10");   // no box: the evaluation just stops
    // Only one pause took place: the evaluation ended after the first step instead of pausing
    // three times.
    QCOMPARE(manualClock().pauseCount() - pausesBefore, 1);
    QVERIFY(!OperationWindow::isLoaded());
    // Runs pending deferred deletions now, so that openPane below works on a fresh instance.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Even when the window is destroyed during the pause the evaluation
    // unwinds without touching it.
    OperationWindow& again = openPane();
    box(again, 0)->setText("1+2+3");
    box(again, 1)->setText("6");
    // QPointer becomes null when the QObject it watches is destroyed, which tells whether the
    // window really went away inside the slot.
    QPointer<OperationWindow> gone(&again);
    duringFirstPause([] {
        QVERIFY(OperationWindow::unload(FormBase::vbFormControlMenu));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // The slot is called directly, and when it returns the pointer tells whether the window was
    // destroyed in the pause.
    again.pane().cmdCalculer_Click();
    QVERIFY(gone.isNull());

    // A new window starts afresh.
    OperationWindow& third = openPane();
    evaluate(third, "1+1", "2");
    QCOMPARE(box(third, 2)->text(), QStringLiteral("2"));
}

void tst_ExpressionPane::deepNestingGivesTheSyntaxMessage()
{
    OperationWindow& w = openPane();
    // 5000 opening parentheses, a 1 and 5000 closing ones make an expression 10001 characters
    // long.
    const QString deep = QString(5000, QLatin1Char('(')) + "1" + QString(5000, QLatin1Char(')'));
    evaluate(w, deep, "1");
    // This depth gives the ordinary syntax message naming '(', the error hand and no result.
    QCOMPARE(control<QLabel>(w, "lblMsg")->text(), QStringLiteral("Erreur de syntaxe à gauche ou à droite de '('"));
    QCOMPARE(w.pane().HandState, QStringLiteral("HAND1"));
    QVERIFY(box(w, 2)->text().isEmpty());
}

void tst_ExpressionPane::helpTextShowsTheOperators()
{
    OperationWindow& w = openPane();
    QTest::mouseClick(control<QPushButton>(w, "cmdHelp"), Qt::LeftButton);
    const QString help = steps(w);
    for (const char* word : {"Addition", "Soustraction", "Multiplication", "Division entière", "Modulo",
                             "Puissance", "Constantes, appel de fonction, parenthèses", "RacineCarree",
                             "FracEnt", "OuEx", "majuscules"})
        QVERIFY2(help.contains(QString::fromUtf8(word)), word);
    // The help text must contain no NUL character.
    QVERIFY(!help.contains(QChar(0)));
    // Showing the help grows the window to the same height as an evaluation with steps.
    QCOMPARE(w.Height(), shown(7080));
}

void tst_ExpressionPane::helpFitsTheStepsBox()
{
    MainWindow::instance().Show();
    OperationWindow& w = openPane();
    QTest::mouseClick(control<QPushButton>(w, "cmdHelp"), Qt::LeftButton);
    auto* display = control<QPlainTextEdit>(w, "txtOperationDisplay");
    QVERIFY(display->isVisible());
    QApplication::processEvents();
    // Every line of the help stands whole in the box, so that its tables
    // keep their columns and nothing lies beyond the right edge.
    const int room = display->viewport()->width() - 2 * int(display->document()->documentMargin());
    for (const QString& line : steps(w).split(QLatin1Char('\n')))
        QVERIFY2(display->fontMetrics().horizontalAdvance(line) <= room, qPrintable(line));
    // A maximum of 0 means the box has nothing to scroll sideways.
    QCOMPARE(display->horizontalScrollBar()->maximum(), 0);
}


void tst_ExpressionPane::handsNeverCoverTheControls_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("hand");
    QTest::newRow("pointing at the error") << "HAND1" << "imgHand1";
    QTest::newRow("following the evaluation") << "HAND2" << "imgHand2";
    QTest::newRow("pointing at the result") << "HAND3" << "imgHand3";
}

void tst_ExpressionPane::handsNeverCoverTheControls()
{
    QFETCH(QString, state);
    QFETCH(QString, hand);
    MainWindow::instance().Show();
    OperationWindow& w = openPane();
    evaluate(w, "2+3", "5");
    QCOMPARE(w.pane().HandState, QStringLiteral("HAND3"));
    // The state is overwritten after a real evaluation, so each data row drives the timer with one
    // particular hand.
    w.pane().HandState = state;
    auto* picture = control<QLabel>(w, hand);
    // Where the hand is during the tick's pause and at its end, twice (shown
    // and hidden in turn for the first two).
    QList<QRect> places;
    for (int tick = 0; tick < 2; ++tick) {
        QMetaObject::invokeMethod(
            qApp, [&] { places << placeIn(w, picture); }, Qt::QueuedConnection);
        w.Timer1->fire();
        places << placeIn(w, picture);
    }
    // Two ticks with two records each give four places.
    QCOMPARE(places.size(), 4);
    const QList<QWidget*> controls = {control<QPushButton>(w, "cmdHelp"), control<QPushButton>(w, "cmdCalculer"),
                                      box(w, 0), box(w, 1), box(w, 2),
                                      control<QPlainTextEdit>(w, "txtOperationDisplay")};
    for (const QRect& place : places) {
        // Every recorded place must have an area and touch none of the listed controls.
        QVERIFY(place.width() > 0 && place.height() > 0);
        for (QWidget* c : controls)
            QVERIFY2(!place.intersects(placeIn(w, c)), qPrintable(c->objectName()));
        QVERIFY(place.right() < w.width());   // whole inside the window
    }
    // "?" answers a click, whatever the hands do.
    auto* help = control<QPushButton>(w, "cmdHelp");
    // childAt at the button's centre must be the button itself, so no hand or other widget lies on
    // top of it.
    QCOMPARE(w.childAt(placeIn(w, help).center()), static_cast<QWidget*>(help));
    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(steps(w).contains(QStringLiteral("Puissance")));
}

void tst_ExpressionPane::paneKeepsItsPlaceBetweenEvaluations()
{
    MainWindow::instance().Show();
    OperationWindow& w = OperationWindow::instance();
    w.Show();
    // As narrow as the window may be, so that nothing has room to spare.
    w.frame()->resize(w.frame()->minimumSizeHint().width(), w.frame()->height());
    QApplication::processEvents();
    const int closedWidth = w.frame()->width();
    QTest::mouseClick(control<QPushButton>(w, "AniPushButton1"), Qt::LeftButton);
    // Opening the pane renames "Plus!" but leaves the window's width.
    QCOMPARE(control<QPushButton>(w, "AniPushButton1")->text(), QStringLiteral("Calculateur"));
    QCOMPARE(w.frame()->width(), closedWidth);
    auto* evaluer = control<QPushButton>(w, "cmdCalculer");
    auto* help = control<QPushButton>(w, "cmdHelp");
    const QRect evaluerPlace = placeIn(w, evaluer);
    const QRect helpPlace = placeIn(w, help);
    // Evaluations, a fault and the return to the expression while the error
    // hand is shrunk in its animation, and the help.
    evaluate(w, "2+3", "5");
    QCOMPARE(placeIn(w, evaluer), evaluerPlace);
    QCOMPARE(placeIn(w, help), helpPlace);
    // The missing parenthesis gives a syntax fault, and the hand state is HAND1.
    evaluate(w, "(1+2", "3");
    QCOMPARE(w.pane().HandState, QStringLiteral("HAND1"));
    QCOMPARE(placeIn(w, evaluer), evaluerPlace);
    QCOMPARE(placeIn(w, help), helpPlace);
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // The pupil clicks back into the faulty expression: the window shrinks.
            box(w, 1)->setFocus(Qt::MouseFocusReason);
            box(w, 0)->setFocus(Qt::MouseFocusReason);
        },
        Qt::QueuedConnection);
    // The tick's pause lets the queued focus change run while the error hand animates.
    w.Timer1->fire();
    QCOMPARE(w.Height(), shown(5060));
    QCOMPARE(placeIn(w, evaluer), evaluerPlace);
    QCOMPARE(placeIn(w, help), helpPlace);
    // The answer only has to be non-empty. The buttons must still be in place after this
    // evaluation and after the help, and the frame keeps the width recorded with the pane closed.
    evaluate(w, "1<2 ET 2>1", "Vrai");
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(placeIn(w, evaluer), evaluerPlace);
    QCOMPARE(placeIn(w, help), helpPlace);
    QCOMPARE(w.frame()->width(), closedWidth);
}

CALVORIN_TEST_MAIN(tst_ExpressionPane)
#include "tst_expression_pane.moc"
