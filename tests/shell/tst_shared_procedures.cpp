// The shared procedures every window calls.
#include "support/harness.h"
#include "core/vb.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"
#include "core/shared_state.h"
#include "editor/scratch_pad.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "operation_calculator/operation_window.h"
#include "shell/main_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace calvorin::test;

namespace {

// The boxes that select their whole text when the user comes to them, and
// the advanced and teacher's tests' and the expression pane's, which take their text as
// it comes: the box, its window open and active, the box given the focus by
// the program.
QWidget* openBox(const QString& name)
{
    // The main window is shown and activated first so that the menu actions below can open their
    // child windows and the focus given to the box can take effect.
    MainWindow& main = MainWindow::instance();
    main.Show();
    main.activateWindow();
    QWidget* box = nullptr;
    if (name.startsWith(QLatin1String("normal test"))) {
        action(main, QStringLiteral("mnuItemTestNormal"))->trigger(); // Examen › Test normal
        NormalTestWindow& w = NormalTestWindow::instance();
        // The static_cast gives both branches of the conditional one type, because the exercise
        // and answer box arrays hold different widget types.
        box = name.endsWith(QLatin1String("exercise")) ? static_cast<QWidget*>(w.txtExercice[0]) : w.txtReponse[0];
    } else if (name == QLatin1String("advanced test, answer")) {
        action(main, QStringLiteral("mnuItemTestAvance"))->trigger(); // Examen › Test avancé
        box = AdvancedTestWindow::instance().txtReponse[0];
    } else if (name == QLatin1String("teacher's test, answer")) {
        // Both files are written before the teacher's test window opens, so its combo box can list
        // the sheet that findText looks up just after.
        writeSheetFile(QStringLiteral("FICHE05 03 2013.TXT"), "1 + 1 =\r\n");
        writeSheetFile(QStringLiteral("SOL05 03 2013.TXT"), "2\r\n");
        action(main, QStringLiteral("mnuTestProf"))->trigger(); // Examen › Test du Prof.
        TeacherTestWindow& w = TeacherTestWindow::instance();
        // setCurrentIndex alone does not emit activated, which fires only on a user's choice, so
        // the signal is emitted by hand to load the chosen sheet as a pupil's pick would.
        const int sheet = w.cboExFilesListe->findText(QStringLiteral("05 03 2013"));
        w.cboExFilesListe->setCurrentIndex(sheet);
        emit w.cboExFilesListe->activated(sheet);
        box = w.txtReponse;
    } else if (name.startsWith(QLatin1String("operation"))) {
        SharedState::GenereExpression = false; // the pane's boxes open empty
        OperationWindow& w = OperationWindow::instance();
        w.Show();
        // Texte3 is the box chosen for the plain operation names; it is replaced below only for
        // the two pane names.
        box = w.Texte3;
        if (name.startsWith(QLatin1String("operation, pane"))) {
            // The click on AniPushButton1 makes the pane whose two expression boxes are looked up
            // by name next.
            QTest::mouseClick(control<QPushButton>(w, "AniPushButton1"), Qt::LeftButton);
            box = control<QLineEdit>(w, name.endsWith(QLatin1String("expression")) ? "txtExpression(0)"
                                                                                      : "txtExpression(1)");
        }
    } else if (name.startsWith(QLatin1String("preparation"))) {
        TestPreparationWindow& w = TestPreparationWindow::instance();
        w.Show();
        box = name.endsWith(QLatin1String("exercise")) ? static_cast<QWidget*>(w.txtExercise) : w.txtResponse;
    } else if (name == QLatin1String("scratch pad cell")) {
        ScratchPadWindow& pad = ScratchPadWindow::instance();
        pad.Show();
        pad.HScroll1->setValue(4); // five cells
        box = pad.txtCellule[0];
    }
    if (box) {
        // Only editable line edits are cleared: a read-only exercise box keeps its text (the copy
        // test relies on the normal test's "1 + 0"), and plain text edits are left as they are.
        if (auto* line = qobject_cast<QLineEdit*>(box); line && !line->isReadOnly())
            line->clear();
        // OtherFocusReason is the same reason a program-set focus gets, so this first arrival is
        // the program giving the focus rather than a Tab or a click.
        box->setFocus(Qt::OtherFocusReason);
    }
    return box;
}

QString textOf(const QWidget* box)
{
    // Every box openBox returns is either a QPlainTextEdit or a QLineEdit, so anything that is not
    // the first is read as the second.
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    return static_cast<const QLineEdit*>(box)->text();
}

QString selectionOf(const QWidget* box)
{
    // The selection of a plain text edit comes from its cursor, since the widget itself offers no
    // selectedText.
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->textCursor().selectedText();
    return static_cast<const QLineEdit*>(box)->selectedText();
}

// Another control of the box's own window that takes Tab.
QWidget* neighbourOf(QWidget* box, bool before)
{
    // The focus chain is walked in the chosen direction until it comes back round to the box, so
    // each other widget is looked at once at most.
    for (QWidget* w = before ? box->previousInFocusChain() : box->nextInFocusChain(); w && w != box;
         w = before ? w->previousInFocusChain() : w->nextInFocusChain()) {
        // Only visible, enabled widgets that take Tab and lie under the box's top-level window
        // qualify; plain text edits are skipped because they take Tab as a character, and MDI
        // subwindow frames are skipped too.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && box->window()->isAncestorOf(w)
            && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QMdiSubWindow*>(w))
            return w;
    }
    // nullptr tells the caller that no control qualified.
    return nullptr;
}

// The pupil comes to the box with Tab from the control before it (or with
// Shift+Tab from the one after it, when the one before takes Tab as a
// character).
void arriveByTab(QWidget* box)
{
    // Tab from the control before is used only when that control's next in the chain is the box
    // itself, so a single Tab lands exactly on it.
    if (QWidget* before = neighbourOf(box, true); before && before->nextInFocusChain() == box) {
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    } else if (QWidget* after = neighbourOf(box, false)) {
        after->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
    }
}

// A window of the program other than the box's own, to go to and come back from.
FormBase& otherChildWindow(QWidget* box)
{
    // isLoaded is tested before instance(), so a scratch pad that is not loaded is never asked
    // about ancestry; a box in the pad gets the operation window as its other window, and any
    // other box gets the pad.
    if (ScratchPadWindow::isLoaded() && ScratchPadWindow::instance().isAncestorOf(box))
        return OperationWindow::instance();
    return ScratchPadWindow::instance();
}

} // namespace

// Each private slot is a Qt Test function, and each *_data slot supplies the rows its namesake
// reads with QFETCH.
class tst_SharedProcedures : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so each one starts from a fresh program and
    // not from windows or state left by the one before.
    void init() { calvorin::test::freshProgram(); }
    void truncateDecimals_data();
    void truncateDecimals();
    void roundToNearest_data();
    void roundToNearest();
    void roundToNearestOverflowRaises();
    void isNumberText_data();
    void isNumberText();
    void isWhole_data();
    void isWhole();
    void maxOfTieReturnsFirst();
    void digitGroupBlanks_data();
    void digitGroupBlanks();
    void booleanText_data();
    void booleanText();
    void booleanTextRaisesForWords();
    void addBackslash_data();
    void addBackslash();
    void decimalSeparatorFollowsLocale();
    void pauseKeepsEventsRunning();
    void pauseTellsWhenItsWindowWasUnloaded();
    void selectAllTextSelectsWholeText();
    void boxMenuPastesAtTheCaret_data();
    void boxMenuPastesAtTheCaret();
    void boxMenuCopiesTheUsersSelection_data();
    void boxMenuCopiesTheUsersSelection();
    void arrivalSelectsTheWholeText_data();
    void arrivalSelectsTheWholeText();
    void playMediaFileHandsThePathOver();
};

// Only the comma counts as the decimal mark, and any exponent part after the kept digits is
// carried over unchanged.
void tst_SharedProcedures::truncateDecimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cut to two") << "3,14159" << 2 << "3,14";
    QTest::newRow("fewer decimals than count") << "-0,5" << 7 << "-0,5";
    QTest::newRow("exponent kept") << "1,23456789E+20" << 3 << "1,234E+20";
    QTest::newRow("small exponent untouched") << "1,2E-05" << 7 << "1,2E-05";
    QTest::newRow("no comma") << "42" << 2 << "42";
    // Zero decimals drops the comma too: "12,5" with 0 gives "12", and "1,5E+20" gives "1E+20".
    QTest::newRow("zero decimals leaves no comma") << "12,5" << 0 << "12";
    QTest::newRow("zero decimals of a negative") << "-3,75" << 0 << "-3";
    QTest::newRow("zero decimals keeps the exponent") << "1,5E+20" << 0 << "1E+20";
    QTest::newRow("one decimal keeps the comma") << "12,5" << 1 << "12,5";
    QTest::newRow("point is not recognised") << "3.14159" << 2 << "3.14159";
    QTest::newRow("final comma does not count") << "12," << 2 << "12,";
    // The digits are cut, never rounded: "0,999" with 2 gives "0,99" and not "1,00".
    QTest::newRow("no rounding") << "0,999" << 2 << "0,99";
}

void tst_SharedProcedures::truncateDecimals()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(TruncateDecimals(text, count), expected);
}

void tst_SharedProcedures::roundToNearest_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    // Ties go down toward minus infinity: 2.5 gives 2, 1.5 gives 1 and -2.5 gives -3, while
    // anything just above half, such as 2.51, goes up.
    QTest::newRow("half goes down") << 2.5 << 2;
    QTest::newRow("just above half goes up") << 2.51 << 3;
    QTest::newRow("negative half goes down") << -2.5 << -3;
    QTest::newRow("negative below half") << -2.4 << -2;
    QTest::newRow("zero point five") << 0.5 << 0;
    QTest::newRow("one point five") << 1.5 << 1;
    QTest::newRow("minus zero point five") << -0.5 << -1;
    QTest::newRow("a mark") << 16.67 << 17;
    QTest::newRow("twelve and a half") << 12.5 << 12;
}

void tst_SharedProcedures::roundToNearest()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(RoundToNearest(x), expected);
}

void tst_SharedProcedures::roundToNearestOverflowRaises()
{
    try {
        // 3e9 lies above the largest 32-bit int (about 2.1e9), so the result cannot be held and
        // the call must raise rather than return.
        RoundToNearest(3e9);
        QFAIL("no overflow raised");
    } catch (const vb::Error& e) {
        // The raised vb::Error carries number 6, the number this test expects for the overflow.
        QCOMPARE(e.number(), 6);
    }
}

void tst_SharedProcedures::isNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    // A number text is an optional sign, then digits with at most one comma, and it needs at least
    // one digit: ",5" and "5," pass, and leading zeros are allowed.
    for (const char* yes : {"12", "-12", "+3,5", ",5", "5,", "007"})
        QTest::newRow(yes) << QString::fromLatin1(yes) << true;
    // A lone sign or comma, a second comma or sign, a letter, a point, or any blank makes the text
    // fail, including a leading blank or one after the sign.
    for (const char* no : {"", "-", "+", ",", "1,2,3", "1-2", "12a", "1.5", "- 5", " 5"})
        QTest::newRow(qPrintable(QStringLiteral("not «%1»").arg(QString::fromLatin1(no)))) << QString::fromLatin1(no)
                                                                                           << false;
}

void tst_SharedProcedures::isNumberText()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsNumberText(text), expected);
}

void tst_SharedProcedures::isWhole_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("expected");
    QTest::newRow("three") << 3.0 << true;
    QTest::newRow("negative half") << -2.5 << false;
    QTest::newRow("negative whole") << -4.0 << true;
    // 1.000000001 counts as whole, because the check is made in single precision, where that value
    // becomes 1.
    QTest::newRow("single precision rounds 1+1e-9 to 1") << 1.000000001 << true;
}

void tst_SharedProcedures::isWhole()
{
    QFETCH(double, x);
    QFETCH(bool, expected);
    QCOMPARE(IsWhole(x), expected);
}

void tst_SharedProcedures::digitGroupBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    // A plain space, a no-break space, a narrow no-break space and a thin space between digit
    // groups are all taken out of the text.
    QTest::newRow("a space between the thousands") << "1 250" << "1250";
    QTest::newRow("the no-break space the sheets write") << QStringLiteral("1\u00A0250") << "1250";
    QTest::newRow("a narrow no-break space") << QStringLiteral("1\u202F250") << "1250";
    QTest::newRow("a thin space") << QStringLiteral("1\u2009250\u2009000") << "1250000";
    // A tab is not a digit-group blank, so it stays in the text.
    QTest::newRow("a tab is no blank of a number") << "1\t250" << "1\t250";
    QTest::newRow("nothing else changes") << "-12,5" << "-12,5";
}

void tst_SharedProcedures::digitGroupBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(WithoutDigitGroupBlanks(text), kept);
    // The same sets are checked character by character: the no-break space is a group blank, and
    // the tab is not.
    QVERIFY(IsDigitGroupBlank(QChar(NoBreakSpace)));
    QVERIFY(!IsDigitGroupBlank(QLatin1Char('\t')));
    // What shows nothing is no blank: it parts nothing.
    QVERIFY(!IsDigitGroupBlank(QChar(0x00AD)));
    QVERIFY(!IsDigitGroupBlank(QChar(0x200B)));
    // Soft hyphen, zero-width space, word joiner and U+FEFF show nothing; a space, a thin space
    // and a hyphen-minus each show something.
    QVERIFY(ShowsNothing(QChar(0x00AD)) && ShowsNothing(QChar(0x200B)) && ShowsNothing(QChar(0x2060))
            && ShowsNothing(QChar(0xFEFF)));
    QVERIFY(!ShowsNothing(QLatin1Char(' ')) && !ShowsNothing(QChar(0x2009)) && !ShowsNothing(QLatin1Char('-')));
}

void tst_SharedProcedures::maxOfTieReturnsFirst()
{
    // MaxOf returns a double even when it is given ints, so the results are compared with 3.0 and
    // -1.0.
    QCOMPARE(MaxOf(2, 3), 3.0);
    QCOMPARE(MaxOf(-1, -5), -1.0);
    // -0.0 == 0.0: the first argument wins the tie.
    QVERIFY(std::signbit(MaxOf(-0.0, 0.0)));
}

void tst_SharedProcedures::booleanText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    // Any nonzero number gives "Vrai" and zero gives "Faux"; an empty QVariant counts as zero.
    QTest::newRow("minus one") << QVariant(-1) << QVariant(QStringLiteral("Vrai"));
    QTest::newRow("zero") << QVariant(0) << QVariant(QStringLiteral("Faux"));
    QTest::newRow("three and a half") << QVariant(3.5) << QVariant(QStringLiteral("Vrai"));
    QTest::newRow("empty") << QVariant() << QVariant(QStringLiteral("Faux"));
    QTest::newRow("true") << QVariant(true) << QVariant(QStringLiteral("Vrai"));
    // Text is taken as a number when it reads as one ("2,5" with the comma) or as the word "Vrai"
    // itself.
    QTest::newRow("number text") << QVariant(QStringLiteral("2,5")) << QVariant(QStringLiteral("Vrai"));
    QTest::newRow("word Vrai") << QVariant(QStringLiteral("Vrai")) << QVariant(QStringLiteral("Vrai"));
}

void tst_SharedProcedures::booleanText()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QCOMPARE(BooleanText(value), expected);
}

void tst_SharedProcedures::booleanTextRaisesForWords()
{
    // Text that is neither a number nor a truth word raises vb::Error instead of giving "Faux".
    QVERIFY_THROWS_EXCEPTION(vb::Error, BooleanText(QVariant(QStringLiteral("bonjour"))));
}

void tst_SharedProcedures::addBackslash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // A path that already ends in either a backslash or a slash is returned unchanged; any other
    // path gets "/" appended, so an empty path gives "/".
    QTest::newRow("already ends with backslash") << "C:\\" << "C:\\";
    QTest::newRow("already ends with slash") << "/home/eleve/" << "/home/eleve/";
    QTest::newRow("folder gets a separator") << "/home/eleve" << "/home/eleve/";
    QTest::newRow("empty gives the separator") << "" << "/";
}

void tst_SharedProcedures::addBackslash()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(AddBackslash(path), expected);
}

void tst_SharedProcedures::decimalSeparatorFollowsLocale()
{
    // The separator is read from QLocale's default at the moment of the call, so changing the
    // default changes the next result.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString english = GetDecimalSeparator();
    // French is set back before the first QCOMPARE, because a failed compare returns at once and
    // would otherwise leave English as the default for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(english, QStringLiteral("."));
    QCOMPARE(GetDecimalSeparator(), QStringLiteral(","));
    // GetDecimalSeparator also stores what it returns in SharedState::SeparateurDecimal, here the
    // French comma from the last call.
    QCOMPARE(SharedState::SeparateurDecimal, QStringLiteral(","));
}

void tst_SharedProcedures::pauseKeepsEventsRunning()
{
    bool ran = false;
    // The lambda is queued, so it can run only if Pause processes events while it waits.
    QMetaObject::invokeMethod(qApp, [&] { ran = true; }, Qt::QueuedConnection);
    const double before = calvorin::test::clock().totalPaused();
    QVERIFY(Pause(2.0));
    QVERIFY(ran);
    // The harness clock measures the pause: totalPaused must grow by exactly the 2.0 seconds asked
    // for.
    QCOMPARE(calvorin::test::clock().totalPaused() - before, 2.0);
}

namespace {
// A top-level form with no controls, used only to give Pause a window that can be unloaded while
// it waits.
class PausingWindow : public Form<PausingWindow> {
public:
    PausingWindow() : Form<PausingWindow>(QStringLiteral("PausingWindow"), Kind::TopLevel) {}
};
} // namespace

void tst_SharedProcedures::pauseTellsWhenItsWindowWasUnloaded()
{
    PausingWindow& w = PausingWindow::instance();
    // While the window stays loaded, Pause returns true.
    QVERIFY(Pause(1.0, &w));
    // The window closes while the caller waits: the caller is told to stop.
    QMetaObject::invokeMethod(qApp, [] { PausingWindow::unload(); }, Qt::QueuedConnection);
    // The queued unload runs during this second pause, so Pause returns false and the window is no
    // longer loaded afterwards.
    QVERIFY(!Pause(1.0, &w));
    QVERIFY(!PausingWindow::isLoaded());
}

void tst_SharedProcedures::selectAllTextSelectsWholeText()
{
    QLineEdit box;
    box.setText(QStringLiteral("12,5"));
    // SelectAllText selects the whole text of the box, and a null pointer is accepted without
    // effect.
    SelectAllText(&box);
    QCOMPARE(box.selectedText(), QStringLiteral("12,5"));
    SelectAllText(nullptr); // ignored
}

// A box's own menu never changes its selection: "Coller" goes at the caret
// or over the pupil's own selection, and is read as every paste in that box.
void tst_SharedProcedures::boxMenuPastesAtTheCaret_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("place"); // where the pupil leaves the caret
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // U+2212 is the typographic minus sign, pasted here before the digit 3.
    const QString minus = QStringLiteral("\u22123");
    for (const char* box : {"normal test, answer", "operation, answer", "preparation, exercise",
                            "preparation, answer", "operation, pane expression", "operation, pane answer",
                            "advanced test, answer", "teacher's test, answer"}) {
        // With "12" typed: End puts the caret after "2", so "3" gives "123"; one Left puts it
        // between the digits, giving "132"; Shift+Left selects "2", and the paste replaces it,
        // giving "13".
        QTest::addRow("%s: at the end", box) << box << "12" << "end" << "3" << "123" << 0;
        QTest::addRow("%s: in the middle", box) << box << "12" << "middle" << "3" << "132" << 0;
        QTest::addRow("%s: over the pupil's selection", box) << box << "12" << "selection" << "3" << "13" << 0;
    }
    for (const char* box : {"normal test, answer", "operation, answer"}) {
        // In these two boxes a sign pasted after a digit is refused: the text stays "7" and two
        // beeps are heard; pasted over the selected "7", the sign becomes "-" and the text reads
        // "-3".
        QTest::addRow("%s: a sign after a digit, refused", box) << box << "7" << "end" << minus << "7" << 2;
        QTest::addRow("%s: a sign over the pupil's selection", box) << box << "7" << "selection" << minus << "-3" << 0;
    }
}

void tst_SharedProcedures::boxMenuPastesAtTheCaret()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, place);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    QWidget* edit = openBox(box);
    QVERIFY(edit);
    // QTRY_VERIFY waits until the focus set in openBox has really arrived before any key is sent.
    QTRY_VERIFY(edit->hasFocus());
    // boxes gathers the beeps and the dialogs shown from here on; both are checked after the
    // paste.
    ScriptedDialogs boxes;
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_End);
    if (place == QLatin1String("middle"))
        QTest::keyClick(edit, Qt::Key_Left);
    else if (place == QLatin1String("selection"))
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    // The clipboard is filled only just before the menu is used, so the typed keys cannot be
    // affected by what it held.
    QApplication::clipboard()->setText(pasted);
    // The paste goes through the box's own context menu, found by its entry word, and not through
    // a key shortcut.
    QVERIFY(chooseFromBoxMenu(edit, entryOfBoxWord("&Paste")));
    QCOMPARE(textOf(edit), shown);
    // Beyond the beep count, the box must keep the focus after the menu closes.
    QCOMPARE(boxes.beeps(), beeps);
    QVERIFY(edit->hasFocus());
    // Nothing selects the box afterwards: the pupil's next key goes on from the paste.
    QCoreApplication::processEvents();
    QCOMPARE(selectionOf(edit), QString());
    // No dialog may be shown by a paste, whether accepted or refused.
    QVERIFY(boxes.shown().isEmpty());
}

// "Copier" takes what the pupil selected, and the selection stays.
void tst_SharedProcedures::boxMenuCopiesTheUsersSelection_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("copied");
    // The exercise box is read-only and shows "1 + 0", so nothing is typed, and Shift+Left from
    // the end selects the final "0".
    QTest::newRow("normal test, exercise") << "normal test, exercise" << "" << "0"; // "1 + 0"
    for (const char* box : {"normal test, answer", "operation, answer", "preparation, exercise",
                            "preparation, answer", "operation, pane expression", "operation, pane answer",
                            "advanced test, answer", "teacher's test, answer"})
        QTest::newRow(box) << box << "12" << "2";
}

void tst_SharedProcedures::boxMenuCopiesTheUsersSelection()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, copied);
    QWidget* edit = openBox(box);
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_End);
    // End then Shift+Left selects only the last character typed, "2" in the other rows.
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    // The clipboard first holds different text, so a copy that did nothing would leave "rien" and
    // fail the compare.
    QApplication::clipboard()->setText(QStringLiteral("rien"));
    QVERIFY(chooseFromBoxMenu(edit, entryOfBoxWord("&Copy")));
    // The clipboard must hold the selected character, and after events are processed the same
    // character must still be selected.
    QCOMPARE(QApplication::clipboard()->text(), copied);
    QCoreApplication::processEvents();
    QCOMPARE(selectionOf(edit), copied);
}

// The whole text is selected when the pupil comes to the box by Tab or the
// program gives it the focus; a click places the caret; the box's window
// made active again finds the box as the pupil left it. A one-character
// cell of the scratch pad is selected at every coming, ready to be
// overwritten. The pupil then types "3".
void tst_SharedProcedures::arrivalSelectsTheWholeText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("shown");
    for (const char* box : {"normal test, answer", "operation, answer", "preparation, exercise",
                            "preparation, answer"}) {
        // "12" typed, the caret between its digits.
        QTest::addRow("%s: by Tab", box) << box << "Tab" << "3";
        // With "12" typed and the caret between the digits, arriving by Tab or by the program
        // selects the whole text, so "3" replaces it; a click at the end places the caret there,
        // giving "123"; coming back from another window keeps the caret between the digits, giving
        // "132".
        QTest::addRow("%s: by the program", box) << box << "program" << "3";
        QTest::addRow("%s: by a click at the end", box) << box << "click" << "123";
        QTest::addRow("%s: back from another child window", box) << box << "child window" << "132";
        QTest::addRow("%s: back from another program", box) << box << "program window" << "132";
    }
    // "5" typed, the cell come back to by the Left key.
    for (const char* way : {"Tab", "program", "click", "child window", "program window"})
        QTest::addRow("scratch pad cell: %s", way) << "scratch pad cell" << way << "3";
}

void tst_SharedProcedures::arrivalSelectsTheWholeText()
{
    QFETCH(QString, box);
    QFETCH(QString, way);
    QFETCH(QString, shown);
    QWidget* edit = openBox(box);
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    ScriptedDialogs boxes;
    // A scratch pad cell is handled apart, because typing one character in it moves the focus on
    // to the next cell.
    const bool cell = box == QLatin1String("scratch pad cell");
    if (cell) {
        QTest::keyClicks(edit, QStringLiteral("5"));
        // After "5", the focus leaves the cell on its own, and Left from the next cell brings it
        // back, ready for the ways below.
        QTRY_VERIFY(!edit->hasFocus()); // on to the next cell
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTRY_VERIFY(edit->hasFocus());
    } else {
        QTest::keyClicks(edit, QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Left);
        // The caret now sits between "1" and "2" with nothing selected, so any selection found
        // later must come from the arrival itself.
        QVERIFY(selectionOf(edit).isEmpty());
    }
    MainWindow& main = MainWindow::instance();
    if (way == QLatin1String("child window")) {
        // The box must be inside the active subwindow, so that making it active again returns to
        // the box's own window.
        QMdiSubWindow* own = main.mdiArea()->activeSubWindow();
        QVERIFY(own && own->isAncestorOf(edit));
        FormBase& other = otherChildWindow(edit);
        other.Show();
        // Activating another subwindow takes the focus from the box; making its own subwindow
        // active again must give the focus back.
        main.mdiArea()->setActiveSubWindow(other.subWindow());
        QTRY_VERIFY(!edit->hasFocus());
        main.mdiArea()->setActiveSubWindow(own);
    } else if (way == QLatin1String("program window")) {
        // Another top-level window is shown and activated, so the main window loses activation and
        // the box loses its focus; the main window is then activated again.
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!edit->hasFocus());
        other.hide();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    } else {
        // The pupil goes to another control of the window, then comes back.
        QWidget* away = neighbourOf(edit, false);
        // A qualifying neighbour must exist, because the box has to lose focus before it can be
        // arrived at again.
        QVERIFY(away);
        away->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!edit->hasFocus());
        if (way == QLatin1String("Tab")) {
            arriveByTab(edit);
        } else if (way == QLatin1String("program")) {
            // setFocus with no argument uses OtherFocusReason, the same reason openBox gives.
            edit->setFocus();
        } else {
            // A scroll area, such as a plain text edit, takes mouse input on its viewport, so the
            // click goes there, 4 pixels inside the right edge and halfway down, past the end of
            // the short text.
            QWidget* surface = edit;
            if (auto* area = qobject_cast<QAbstractScrollArea*>(edit))
                surface = area->viewport();
            QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(surface->width() - 4, surface->height() / 2));
        }
    }
    QTRY_VERIFY(edit->hasFocus());
    QCoreApplication::processEvents(); // what waits for the click to be over
    // The text after this "3" shows whether the arrival selected the whole text or only placed the
    // caret.
    QTest::keyClicks(edit, QStringLiteral("3"));
    QCOMPARE(textOf(edit), shown);
    // No row beeps: a digit typed over a selection or at the caret is always accepted.
    QCOMPARE(boxes.beeps(), 0);
}

void tst_SharedProcedures::playMediaFileHandsThePathOver()
{
    // Backslashes in the path are turned into slashes before the path reaches the media player, so
    // the recorded path has only slashes.
    PlayMediaFile(QStringLiteral("/tmp/sons\\Snd10.mp3"));
    QCOMPARE(calvorin::test::media().played, QStringList{QStringLiteral("/tmp/sons/Snd10.mp3")});
}

CALVORIN_TEST_MAIN(tst_SharedProcedures)
#include "tst_shared_procedures.moc"
