// Starting a test locks the calculators, the learning window and the
// options; the last test window to close gives them back.
#include "support/harness.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "core/shared_state.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_help_window.h"
#include "learning/learning_window.h"
#include "operation_calculator/operation_window.h"
#include "scientific_calculator/calculator_window.h"
#include "platform/registry.h"

#include <QPushButton>

namespace {
// Loads the settings, then shows the main window and the operation calculator. Each test therefore
// starts with OperationWindow loaded and visible, and its buttons can be checked for locks;
// lockWithTheCalculatorClosed is the one test that skips this.
MainWindow& mainWithCalculator()
{
    LoadSettings();
    MainWindow& main = MainWindow::instance();
    main.Show();
    OperationWindow::instance().Show();
    return main;
}
} // namespace

class tst_TestLocks : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function and before every data row, so each row of lock and
    // handBack starts from freshProgram's state rather than from the previous row's locks.
    void init() { calvorin::test::freshProgram(); }

    // Each row gives the object name of the action that starts the test and the objectName of the
    // form expected to appear. It also gives the menu entry to check and whether that entry is
    // enabled while the test runs. Only the teacher's test row leaves its own entry (mnuTestProf)
    // enabled.
    void lock_data()
    {
        QTest::addColumn<QString>("start"); // how the test is started
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("entryEnabledAfter");
        // The first three rows start the same normal test, Feuille19, from the menu, the toolbar
        // button and its drop-down, so all three must lock the same things.
        QTest::newRow("normal test, menu") << "mnuItemTestNormal" << "Feuille19" << "mnuItemTestNormal" << false;
        QTest::newRow("normal test, Examen button") << "MainToolBar(11)" << "Feuille19" << "mnuItemTestNormal" << false;
        QTest::newRow("normal test, drop-down") << "MainToolBar(11).ButtonMenus(1)" << "Feuille19" << "mnuItemTestNormal" << false;
        QTest::newRow("advanced test") << "MainToolBar(11).ButtonMenus(2)" << "Feuille21" << "mnuItemTestAvance" << false;
        QTest::newRow("teacher's test") << "mnuTestProf" << "frmTestProf" << "mnuTestProf" << true;
    }
    void lock()
    {
        QFETCH(QString, start);
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(bool, entryEnabledAfter);
        MainWindow& main = mainWithCalculator();
        // Loading the scientific calculator and the learning window first lets the test prove that
        // starting a test unloads them, not merely hides them.
        main.mnuItemCalculatrice->trigger();
        main.mnuItemApprendre->trigger();
        QVERIFY(ScientificCalculatorWindow::isLoaded() && LearningWindow::isLoaded());
        action(main, start)->trigger();
        // The test window runs with its results button off.
        FormBase* test = nullptr;
        // Finds the test form by objectName among the loaded forms; if none matches, test stays
        // null and the next check fails instead of dereferencing it.
        for (FormBase* f : FormBase::loadedForms())
            if (f->objectName() == window)
                test = f;
        QVERIFY(test && test->Visible());
        QVERIFY(!control<QPushButton>(*test, "cmdEditerResultats")->isEnabled());
        // Exactly one of the three running-test flags must be set: the one matching the row's
        // window.
        QCOMPARE(SharedState::TestNormalEnCours, window == "Feuille19");
        QCOMPARE(SharedState::TestAvanceEnCours, window == "Feuille21");
        QCOMPARE(SharedState::TestProfEnCours, window == "frmTestProf");
        QCOMPARE(action(main, entry)->isEnabled(), entryEnabledAfter);
        // The locks.
        QVERIFY(!ScientificCalculatorWindow::isLoaded());
        QVERIFY(!LearningWindow::isLoaded());
        for (QAction* a : {main.mnuFenetreCalculateur, main.mnuItemApprendre, main.mnuItemCalculatrice, main.mnuItemOptions})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // Buttons 3, 7 and 8 of the main window are locked, while button 15 (checked below) stays
        // enabled.
        for (int b : {3, 7, 8})
            QVERIFY(!main.Button(b)->isEnabled());
        OperationWindow& calc = OperationWindow::instance();
        for (QPushButton* b : {calc.Commande5, calc.cmdApprendre, calc.Commande1, calc.cmdTest})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // What stays as it was.
        QVERIFY(main.Button(15)->isEnabled());
        QVERIFY(main.mnuFenetreEditeur->isEnabled());
        QVERIFY(main.mnuItemTable->isEnabled());
        QVERIFY(calc.Commande2->isEnabled());
        // Closing the only test gives everything back.
        TestHelpWindow::instance().Show();
        test->close();
        QVERIFY(!TestHelpWindow::isLoaded());
        QVERIFY(!SharedState::TestNormalEnCours && !SharedState::TestAvanceEnCours && !SharedState::TestProfEnCours);
        // After the close, both test entries come back enabled, not only the row's entry, along
        // with the calculator, learning and options entries.
        for (QAction* a : {main.mnuFenetreCalculateur, main.mnuItemApprendre, main.mnuItemCalculatrice,
                           main.mnuItemOptions, main.mnuItemTestNormal, main.mnuItemTestAvance})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        for (int b : {3, 7, 8})
            QVERIFY(main.Button(b)->isEnabled());
        for (QPushButton* b : {calc.Commande5, calc.cmdApprendre, calc.Commande1, calc.cmdTest})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    }

    // Three tests run at once. Closing the normal and then the advanced test still leaves button 3
    // and the options locked; only the third close, the teacher's test, gives them back.
    void lastTestToCloseGivesTheToolsBack()
    {
        MainWindow& main = mainWithCalculator();
        main.mnuItemTestNormal->trigger();
        main.mnuItemTestAvance->trigger();
        main.mnuTestProf->trigger();
        NormalTestWindow::instance().close();
        QVERIFY(!main.Button(3)->isEnabled());
        AdvancedTestWindow::instance().close();
        QVERIFY(!main.Button(3)->isEnabled());
        QVERIFY(!main.mnuItemOptions->isEnabled());
        TeacherTestWindow::instance().close();
        QVERIFY(main.Button(3)->isEnabled());
        QVERIFY(main.mnuItemOptions->isEnabled());
    }

    // The two registry switches and the user type decide what the hand-back restores. For example,
    // the row "teacher without learning" gets the calculator back, but button 7 stays off. A pupil
    // with learning switched off gets no calculator or learning entry, yet button 7 returns.
    void handBack_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("calculatorSwitch");
        QTest::addColumn<bool>("learnSwitch");
        QTest::addColumn<bool>("calculatorBack");  // entry, button 8, Commande5
        QTest::addColumn<bool>("learnBack");       // entry, button 7, cmdApprendre
        QTest::addColumn<bool>("button7");
        QTest::newRow("teacher, all tools") << "NONE" << true << true << true << true << true;
        QTest::newRow("teacher without the calculator") << "NONE" << false << true << false << true << true;
        QTest::newRow("teacher without learning") << "NONE" << true << false << true << false << false;
        QTest::newRow("pupil") << "ELEVE" << true << true << false << true << true;
        QTest::newRow("pupil without learning: button 7 still back") << "ELEVE" << true << false << false << false << true;
    }
    void handBack()
    {
        QFETCH(QString, user);
        QFETCH(bool, calculatorSwitch);
        QFETCH(bool, learnSwitch);
        QFETCH(bool, calculatorBack);
        QFETCH(bool, learnBack);
        QFETCH(bool, button7);
        // Both switches are written before mainWithCalculator calls LoadSettings, so the settings
        // it loads already hold this row's values.
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Use_Calculator"), REG_SZ, StoredTruth(calculatorSwitch));
        SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("User_Learn"), REG_SZ, StoredTruth(learnSwitch));
        MainWindow& main = mainWithCalculator();
        // The user type is set after the main window is up and before the test starts, so it is
        // the type in force when the test closes.
        SharedState::TypeUtilisateur = user;
        main.mnuItemTestNormal->trigger();
        NormalTestWindow::instance().close();
        OperationWindow& calc = OperationWindow::instance();
        QCOMPARE(main.mnuItemCalculatrice->isEnabled(), calculatorBack);
        QCOMPARE(main.Button(8)->isEnabled(), calculatorBack);
        QCOMPARE(calc.Commande5->isEnabled(), calculatorBack);
        QCOMPARE(main.mnuItemApprendre->isEnabled(), learnBack);
        QCOMPARE(calc.cmdApprendre->isEnabled(), learnBack);
        QCOMPARE(main.Button(7)->isEnabled(), button7);
        // Commande1 and cmdTest return in every row, whatever the switches and the user.
        QVERIFY(calc.Commande1->isEnabled());
        QVERIFY(calc.cmdTest->isEnabled());
    }

    void lockWithTheCalculatorClosed()
    {
        LoadSettings();
        MainWindow& main = MainWindow::instance();
        main.Show();
        main.mnuItemTestNormal->trigger();
        // Asking whether it is shown loaded it, hidden; its buttons stay as its load left them.
        QVERIFY(OperationWindow::isLoaded());
        QVERIFY(!OperationWindow::instance().Visible());
        QVERIFY(OperationWindow::instance().Commande1->isEnabled());
        NormalTestWindow::instance().close();
        // Closing the test leaves Commande1 enabled on the hidden calculator as well.
        QVERIFY(OperationWindow::instance().Commande1->isEnabled());
    }

    // The calculator is unloaded while the test runs. Closing the test must not load it again, yet
    // the main window's locked tools must still be restored.
    void handBackNeverCreatesTheCalculator()
    {
        MainWindow& main = mainWithCalculator();
        main.mnuItemTestNormal->trigger();
        OperationWindow::unload();
        QVERIFY(!OperationWindow::isLoaded());
        NormalTestWindow::instance().close();
        QVERIFY(!OperationWindow::isLoaded());
        // The main window's tools are back all the same.
        QVERIFY(main.Button(3)->isEnabled());
        QVERIFY(main.mnuFenetreCalculateur->isEnabled());
    }
};

CALVORIN_TEST_MAIN(tst_TestLocks)
#include "tst_test_locks.moc"
