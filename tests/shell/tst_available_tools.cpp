// Which tools the main window and the operation calculator offer: one pure
// function of the tool switches, the role, the test lock and the activities
// whose window holds its entry.
#include "support/logic_harness.h"
#include "shell/logic/available_tools.h"

#include <cstring>

namespace {
using A = Activity;
using C = CalculatorTool;

ToolSwitches allOn() { return ToolSwitches{}; }
} // namespace

class tst_AvailableTools : public QObject {
    Q_OBJECT
private slots:
    // Qt calls init before each test function and before each of its data rows, so the shared
    // variables set in switchesFollowTheSharedVariables start afresh for every later test.
    void init() { calvorin::test::freshLogic(); }

    // The table must be indexed by activity, and each row must name a non-empty window and menu
    // entry. The lookup by window must give back that very row, and an unknown window name must
    // give nullptr.
    void tableNamesEveryActivityOnceInOrder()
    {
        const auto& table = ActivityTable();
        for (int i = 0; i < ActivityCount; ++i) {
            // Row i must hold activity i, so ActivityTable()[int(a)] finds a's row;
            // openWindowHoldsItsEntryNotItsButton_data counts on this for its row names.
            QCOMPARE(int(table[i].activity), i);
            QVERIFY(table[i].window && *table[i].window);
            QVERIFY(table[i].entry && *table[i].entry);
            // This compares pointers, so the lookup must return the row itself. If two rows had
            // the same window name, the later row would fail here, because the lookup would give
            // the first.
            QCOMPARE(ActivityOfWindow(table[i].window), &table[i]);
        }
        QCOMPARE(ActivityOfWindow("Feuille7"), nullptr);
        QCOMPARE(std::strcmp(ActivityOfWindow("Calculator")->entry, "mnuItemCalculatrice"), 0);
        QCOMPARE(ActivityOfWindow("Calculator")->button, 8);
        // The learning window keeps its entry disabled when it closes; the
        // scientific calculator's entry comes back by its switch.
        QCOMPARE(int(ActivityOfWindow("frmApprendre")->onClosing), int(OnClosing::Nothing));
        QCOMPARE(int(ActivityOfWindow("Feuille6")->onClosing), int(OnClosing::GivesBack));
        QCOMPARE(int(ActivityOfWindow("Calculator")->onClosing), int(OnClosing::SwitchDecides));
        // Closing the tables leaves their menu as the Tables switch says.
        QCOMPARE(int(ActivityOfWindow("Feuille11")->onClosing), int(OnClosing::SwitchDecides));
    }

    void switchesFollowTheSharedVariables()
    {
        SharedState::User_Learn = false;
        SharedState::Use_Calculator = true;
        SharedState::User_Rules = false;
        const ToolSwitches s = CurrentToolSwitches();
        QVERIFY(!s.learn);
        QVERIFY(s.calculator);
        QVERIFY(!s.rules);
    }

    void switchedOff_data()
    {
        // Each value picks a slot of the fields array in switchedOff. The order is calculator,
        // editor, visual, exercises, learn, tables, rules.
        QTest::addColumn<int>("which"); // index into the switches, in ToolSwitches order
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("calculatorButton");
        QTest::newRow("calculator") << 0 << int(A::ScientificCalculator) << int(C::Calculatrice);
        QTest::newRow("editor") << 1 << int(A::Editor) << int(C::Editer);
        QTest::newRow("viewer") << 2 << int(A::Viewer) << int(C::Visualiser);
        QTest::newRow("exercises") << 3 << int(A::ExerciseRunner) << int(C::Exercer);
        QTest::newRow("learning") << 4 << int(A::Learning) << int(C::Apprendre);
        QTest::newRow("tables") << 5 << int(A::Tables) << int(C::Tables);
        QTest::newRow("rules") << 6 << int(A::Rules) << int(C::Regles);
    }
    void switchedOff()
    {
        QFETCH(int, which);
        QFETCH(int, activity);
        QFETCH(int, calculatorButton);
        ToolSwitches s;
        // These pointers are in ToolSwitches order, so "which" picks a switch. For example, the
        // "viewer" row has which 2, which turns off s.visual.
        bool* fields[] = {&s.calculator, &s.editor, &s.visual, &s.exercises, &s.learn, &s.tables, &s.rules};
        *fields[which] = false;
        const ToolAvailability t = AvailableTools(s, false, TestLock::None, {});
        QVERIFY(!t.menuEntry(Activity(activity)));
        QVERIFY(!t.toolbarButton(Activity(activity)));
        QVERIFY(!t.calculatorButton(CalculatorTool(calculatorButton)));
        // Every other switched tool stays.
        const ToolAvailability all = AvailableTools(allOn(), false, TestLock::None, {});
        for (const ActivityRow& row : ActivityTable()) {
            QVERIFY(all.menuEntry(row.activity));
            QVERIFY(all.toolbarButton(row.activity));
            // This skips the switched activity itself. It also skips RulesPlus when Rules is off,
            // because the rules switch takes both entries (see rulesSwitchTakesBothRulesEntries).
            if (row.activity != Activity(activity) && !(row.activity == A::RulesPlus && activity == int(A::Rules)))
                QVERIFY2(t.menuEntry(row.activity), row.entry);
        }
    }

    void rulesSwitchTakesBothRulesEntries()
    {
        ToolSwitches s;
        s.rules = false;
        const ToolAvailability t = AvailableTools(s, false, TestLock::None, {});
        QVERIFY(!t.menuEntry(A::Rules));
        QVERIFY(!t.menuEntry(A::RulesPlus));
    }

    void aTestLocks()
    {
        // The lock is on and the normal test's window holds its entry, as while a test runs.
        const ToolAvailability t = AvailableTools(allOn(), false, TestLock::Locked, {{A::NormalTest, EntryState::Held}});
        // NormalTest loses its entry both to the lock and to its open window. Options loses only
        // its menu entry here; its toolbar button is checked to stay below.
        for (A a : {A::OperationCalculator, A::Learning, A::ScientificCalculator, A::Options, A::NormalTest})
            QVERIFY(!t.menuEntry(a));
        for (A a : {A::OperationCalculator, A::Learning, A::ScientificCalculator})
            QVERIFY(!t.toolbarButton(a));
        for (C c : {C::Calculatrice, C::Apprendre, C::Calculer, C::Test})
            QVERIFY(!t.calculatorButton(c));
        // What a test leaves as it was.
        QVERIFY(t.toolbarButton(A::Options));
        for (A a : {A::Editor, A::Tables, A::Rules, A::Viewer, A::ScratchPad, A::AdvancedTest, A::TeacherTest})
            QVERIFY(t.menuEntry(a));
        for (C c : {C::Editer, C::Tables, C::Exercer, C::Regles, C::Visualiser})
            QVERIFY(t.calculatorButton(c));
    }

    // The hand-back after the last test: what comes back by role and switches.
    void handBack_data()
    {
        QTest::addColumn<bool>("pupil");
        QTest::addColumn<bool>("calculatorSwitch");
        QTest::addColumn<bool>("learnSwitch");
        QTest::addColumn<bool>("calculatorBack"); // entry, button 8, Commande5
        QTest::addColumn<bool>("learnBack");      // entry, cmdApprendre
        QTest::addColumn<bool>("button7");
        // Each row reads: role, switches, then what comes back. For example, "teacher without
        // learning" turns learnSwitch off, so the learning entry, cmdApprendre and button 7 all
        // stay off. A pupil gets button 7 back even with learning off, but never gets the
        // calculator back.
        QTest::newRow("teacher, all tools") << false << true << true << true << true << true;
        QTest::newRow("teacher without the calculator") << false << false << true << false << true << true;
        QTest::newRow("teacher without learning") << false << true << false << true << false << false;
        QTest::newRow("pupil") << true << true << true << false << true << true;
        QTest::newRow("pupil without learning: button 7 still back") << true << true << false << false << false << true;
    }
    void handBack()
    {
        QFETCH(bool, pupil);
        QFETCH(bool, calculatorSwitch);
        QFETCH(bool, learnSwitch);
        QFETCH(bool, calculatorBack);
        QFETCH(bool, learnBack);
        QFETCH(bool, button7);
        ToolSwitches s;
        s.calculator = calculatorSwitch;
        s.learn = learnSwitch;
        // With the empty list no window is open, so only the role, the switches and the hand-back
        // decide.
        const ToolAvailability t = AvailableTools(s, pupil, TestLock::HandedBack, {});
        QCOMPARE(t.menuEntry(A::ScientificCalculator), calculatorBack);
        QCOMPARE(t.toolbarButton(A::ScientificCalculator), calculatorBack);
        QCOMPARE(t.calculatorButton(C::Calculatrice), calculatorBack);
        QCOMPARE(t.menuEntry(A::Learning), learnBack);
        QCOMPARE(t.calculatorButton(C::Apprendre), learnBack);
        QCOMPARE(t.toolbarButton(A::Learning), button7);
        // Calculer and Test come back whatever the role and the switches are.
        QVERIFY(t.calculatorButton(C::Calculer));
        QVERIFY(t.calculatorButton(C::Test));
        for (A a : {A::OperationCalculator, A::Options, A::NormalTest, A::AdvancedTest})
            QVERIFY(t.menuEntry(a));
        QVERIFY(t.toolbarButton(A::OperationCalculator));
    }

    void pupilBeforeAnyTestFollowsTheLearningSwitch()
    {
        ToolSwitches s;
        s.learn = false;
        // This is a pupil before any test, under no lock. The learning button follows its switch,
        // while the scientific calculator's button and Calculatrice stay off even with the
        // calculator switch on.
        const ToolAvailability t = AvailableTools(s, true, TestLock::None, {});
        QVERIFY(!t.toolbarButton(A::Learning));
        QVERIFY(!t.toolbarButton(A::ScientificCalculator));
        QVERIFY(!t.calculatorButton(C::Calculatrice));
    }

    void entryGivenBackIgnoresItsSwitchButNotTheLock()
    {
        ToolSwitches s;
        s.editor = false;
        // An entry given back returns even with its switch off, though its toolbar button does
        // not. Under Locked, though, an entry the lock takes, such as OperationCalculator's, stays
        // off even when given back.
        const ToolAvailability t = AvailableTools(
            s, false, TestLock::Locked,
            {{A::Editor, EntryState::GivenBack}, {A::OperationCalculator, EntryState::GivenBack}});
        QVERIFY(t.menuEntry(A::Editor));
        QVERIFY(!t.toolbarButton(A::Editor));
        QVERIFY(!t.menuEntry(A::OperationCalculator));
    }

    void openWindowHoldsItsEntryNotItsButton_data()
    {
        QTest::addColumn<int>("activity");
        for (A a : {A::Editor, A::OperationCalculator, A::Viewer, A::ExerciseRunner, A::Learning,
                    A::ScientificCalculator})
            QTest::newRow(ActivityTable()[int(a)].entry) << int(a);
    }
    void openWindowHoldsItsEntryNotItsButton()
    {
        QFETCH(int, activity);
        const A a = A(activity);
        // Only the open window's own entry goes; its toolbar button and every other entry stay.
        const ToolAvailability t = AvailableTools(allOn(), false, TestLock::None, {{a, EntryState::Held}});
        QVERIFY(!t.menuEntry(a));
        QVERIFY(t.toolbarButton(a));
        for (const ActivityRow& row : ActivityTable())
            if (row.activity != a)
                QVERIFY2(t.menuEntry(row.activity), row.entry);
    }
};

// The harness macro supplies main for this test class.
CALVORIN_LOGIC_TEST_MAIN(tst_AvailableTools)
#include "tst_available_tools.moc"
