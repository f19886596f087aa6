/*
 * Opens each activity's window and keeps the main window's menu entries and toolbar buttons, and
 * the operation calculator's tool buttons, in step with which windows are open and whether a test
 * runs. A single controller hears every form load and unload and answers the areas as their
 * activity host. Its state is m_open (entries held or given back by windows), m_test (the test
 * lock) and m_shown (what the main window was last given). Every change goes through tools(),
 * which asks AvailableTools, and then apply(), which sets only what changed or what the event
 * forces. Loading the main window clears all three and sets every tool.
 */
#include "shell/activity_controller.h"
#include "core/shared_state.h"
#include "editor/editor_window.h"
#include "editor/scratch_pad.h"
#include "exercises_tests/advanced_test_window.h"
#include "exercises_tests/exercise_runner.h"
#include "exercises_tests/normal_test_window.h"
#include "exercises_tests/teacher_test_window.h"
#include "exercises_tests/test_preparation_window.h"
#include "learning/learning_window.h"
#include "operation_calculator/operation_window.h"
#include "operation_calculator/viewer_window.h"
#include "scientific_calculator/calculator_window.h"
#include "shell/main_window.h"
#include "shell/options_window.h"
#include "tables_rules/decimal_rules_window.h"
#include "tables_rules/rules_window.h"
#include "tables_rules/tables_window.h"
#include "platform/twips.h"

#include <QAction>
#include <QToolBar>

namespace {

// The role is read from the shared state at each call, so the next tools() follows a change of
// user.
bool isPupil() { return SharedState::TypeUtilisateur == QLatin1String("ELEVE"); }

bool testRunning()
{
    using S = SharedState;
    // Any one of the three flags counts as a running test; formUnloaded hands the tools back only
    // when all three are false.
    return S::TestNormalEnCours || S::TestAvanceEnCours || S::TestProfEnCours;
}

template <class W>
W& showAndFocus()
{
    // Every caller in this file ignores the returned window; instance() may create the window
    // before it is shown.
    W& w = W::instance();
    w.Show();
    w.SetFocus();
    return w;
}

} // namespace

ActivityController& ActivityController::instance()
{
    // The controller is allocated once and never deleted, so the reference and the connections
    // made in install() stay valid for the whole run.
    static ActivityController* controller = new ActivityController;
    return *controller;
}

void ActivityController::install()
{
    ActivityController& c = instance();
    // install() may run again in the same process. The flag stops the signals from being connected
    // twice, which would call formLoaded and formUnloaded twice per event. The host is still set
    // again at each call.
    static bool connected = false;
    if (!connected) {
        connect(&FormBase::events(), &FormEvents::formLoaded, &c, &ActivityController::formLoaded);
        connect(&FormBase::events(), &FormEvents::formUnloaded, &c, &ActivityController::formUnloaded);
        connected = true;
    }
    setActivityHost(&c);
}

// The editor, the operation calculator, the viewer, the exercise runner, the learning window and
// the scientific calculator hold their entry while open. The tables, rules, scratch pad, test and
// options windows are only shown.
void ActivityController::openActivity(Activity activity)
{
    using A = Activity;
    switch (activity) {
    case A::Editor: {
        // Switched off, the editor opens from nowhere (the shut-down's
        // question included): what writers put in it waits, hidden.
        if (!CurrentToolSwitches().editor)
            break;
        BusyCursor busy;
        showAndFocus<EditorWindow>();
        holdEntry(activity);
        break;
    }
    case A::OperationCalculator: {
        BusyCursor busy;
        OperationWindow& calc = OperationWindow::instance();
        calc.Show();
        holdEntry(activity);
        calc.SetFocus();
        break;
    }
    case A::Viewer: {
        BusyCursor busy;
        ViewerWindow& viewer = ViewerWindow::instance();
        // The viewer opens empty; the operation calculator fills it after a calculation.
        viewer.HideResultElements();
        holdEntry(activity);
        viewer.Show();
        viewer.SetFocus();
        break;
    }
    case A::ExerciseRunner: {
        BusyCursor busy;
        showAndFocus<ExerciseRunnerWindow>();
        holdEntry(activity);
        break;
    }
    case A::Learning: {
        BusyCursor busy;
        showAndFocus<LearningWindow>();
        holdEntry(activity);
        break;
    }
    case A::ScientificCalculator: {
        BusyCursor busy;
        showAndFocus<ScientificCalculatorWindow>();
        holdEntry(activity);
        break;
    }
    case A::Tables: {
        BusyCursor busy;
        showAndFocus<TablesWindow>();
        break;
    }
    case A::Rules: {
        BusyCursor busy;
        // A shown rules window is loaded anew: its load reads the pressed operation.
        if (RulesWindow::isLoaded() && RulesWindow::loaded()->Visible())
            RulesWindow::unload();
        showAndFocus<RulesWindow>();
        break;
    }
    case A::RulesPlus: {
        BusyCursor busy;
        showAndFocus<DecimalRulesWindow>();
        break;
    }
    case A::ScratchPad: {
        BusyCursor busy;
        showAndFocus<ScratchPadWindow>();
        break;
    }
    // The test windows open without a busy cursor; their tools are locked by the separate
    // lockToolsForTest call.
    case A::NormalTest:
        showAndFocus<NormalTestWindow>();
        break;
    case A::AdvancedTest:
        showAndFocus<AdvancedTestWindow>();
        break;
    case A::TeacherTest:
        showAndFocus<TeacherTestWindow>();
        break;
    case A::TestPreparation:
        showAndFocus<TestPreparationWindow>();
        break;
    case A::Options:
        // The window reads the settings anew at each opening.
        OptionsWindow::unload();
        // The unload just before makes instance() build a fresh window, which is then shown
        // modally.
        OptionsWindow::instance().Show(FormBase::vbModal);
        break;
    }
}

// The activity is forced in apply, so its entry is set even when its computed availability matches
// m_shown.
void ActivityController::holdEntry(Activity activity)
{
    m_open[activity] = EntryState::Held;
    apply(CurrentToolSwitches(), {activity});
}

void ActivityController::giveEntryBack(Activity activity)
{
    m_open[activity] = EntryState::GivenBack;
    apply(CurrentToolSwitches(), {activity});
}

// The lock is taken before holdEntry, so the apply inside holdEntry already computes with m_test
// Locked.
void ActivityController::lockToolsForTest(Activity test)
{
    LockToolsForTest();
    holdEntry(test);
}

int ActivityController::mainWindowHeight() { return MainWindow::instance().Height(); }

int ActivityController::mainToolbarHeight()
{
    MainWindow& main = MainWindow::instance();
    // The toolbar's pixel height is converted to twips; a hidden toolbar counts as 0.
    return !main.MainToolBar->isHidden() ? toTwips(main.MainToolBar->height()) : 0;
}

void ActivityController::focusMainWindow()
{
    if (MainWindow::isLoaded())
        MainWindow::loaded()->SetFocus();
}

int ActivityController::pressedOperationButton() { return OperationWindow::instance().SelectedOperation(); }

void ActivityController::LockToolsForTest()
{
    using C = CalculatorTool;
    // m_test changes before any tools() call below, so both the calculator's buttons and apply see
    // the lock.
    m_test = TestLock::Locked;
    // Asking whether the calculator is shown loads it, hidden, when it was
    // closed; its buttons then stay as its load left them.
    OperationWindow& calc = OperationWindow::instance();
    if (calc.Visible()) {
        const ToolAvailability t = tools(CurrentToolSwitches());
        for (C c : {C::Calculatrice, C::Apprendre, C::Calculer, C::Test})
            calc.SetTool(c, t.calculatorButton(c));
    }
    // These windows are unloaded, not just hidden; their unload goes through formUnloaded like any
    // other closing.
    ScientificCalculatorWindow::unload();
    LearningWindow::unload();
    using A = Activity;
    apply(CurrentToolSwitches(), {A::OperationCalculator, A::Learning, A::ScientificCalculator, A::Options});
}

void ActivityController::RestoreMenusAfterTest()
{
    using A = Activity;
    using C = CalculatorTool;
    m_test = TestLock::HandedBack;
    // Erasing these entries lets the role and the switches alone decide them again; erasing an
    // activity that holds nothing does nothing.
    for (A a : {A::OperationCalculator, A::Learning, A::ScientificCalculator, A::NormalTest, A::AdvancedTest})
        m_open.erase(a);
    const ToolAvailability t = tools(CurrentToolSwitches());
    // The operation calculator is set only when it is loaded: the hand-back
    // never creates it.
    if (OperationWindow* calc = OperationWindow::loaded()) {
        if (calc->Visible()) {
            for (C c : {C::Apprendre, C::Calculer, C::Test, C::Calculatrice})
                calc->SetTool(c, t.calculatorButton(c));
        } else if (t.calculatorButton(C::Calculatrice)) {
            calc->SetTool(C::Calculatrice, true);
        }
    }
    // The returned window is discarded. The call makes sure a main window exists before apply,
    // which returns at once when none is loaded.
    MainWindow::instance();
    apply(CurrentToolSwitches(), {A::OperationCalculator, A::Learning, A::ScientificCalculator, A::Options,
                                  A::NormalTest, A::AdvancedTest});
}

void ActivityController::ApplyToolSwitches(const ToolSwitches& chosen)
{
    using A = Activity;
    using C = CalculatorTool;
    // These entries are forgotten, so the windows that held them no longer grey their entries
    // under the new switches.
    for (A a : {A::Editor, A::Viewer, A::ExerciseRunner, A::Learning, A::ScientificCalculator, A::Tables})
        m_open.erase(a);
    const ToolAvailability t = tools(chosen);
    // Unlike RestoreMenusAfterTest, this uses instance(), so the calculator's buttons are set even
    // when it was not loaded.
    OperationWindow& calc = OperationWindow::instance();
    for (C c : {C::Calculatrice, C::Editer, C::Tables, C::Exercer, C::Apprendre, C::Regles, C::Visualiser})
        calc.SetTool(c, t.calculatorButton(c));
    MainWindow::instance();
    apply(chosen, {A::ScientificCalculator, A::Editor, A::Tables, A::ExerciseRunner, A::Learning, A::Rules,
                   A::RulesPlus, A::Viewer});
}

void ActivityController::WithdrawPupilTools()
{
    // Only the calculator's "Calculatrice" button is switched off; the main window withdraws its
    // own entries, and the scientific calculator's entry is forced so it follows.
    OperationWindow::instance().SetTool(CalculatorTool::Calculatrice, false);
    MainWindow::instance().WithdrawPupilEntries();
    apply(CurrentToolSwitches(), {Activity::ScientificCalculator});
}

void ActivityController::formLoaded(FormBase* form)
{
    // A new main window starts with no entry held and no test lock.
    if (form->objectName() == QLatin1String("Feuille7")) {
        m_open.clear();
        m_test = TestLock::None;
        // With m_shown empty, apply treats every activity as forced, so the empty set below still
        // sets every entry and button.
        m_shown.reset();
        apply(CurrentToolSwitches(), {});
    }
}

void ActivityController::formUnloaded(FormBase* form)
{
    const QByteArray name = form->objectName().toLatin1();
    // A window that is not in the activity table changes nothing.
    const ActivityRow* row = ActivityOfWindow(name.constData());
    if (!row)
        return;
    // GivesBack marks the entry given back; SwitchDecides forgets it so the switches decide;
    // Nothing leaves m_open as it was.
    bool changed = true;
    switch (row->onClosing) {
    case OnClosing::GivesBack:
        m_open[row->activity] = EntryState::GivenBack;
        break;
    case OnClosing::SwitchDecides:
        m_open.erase(row->activity);
        break;
    case OnClosing::Nothing:
        changed = false;
        break;
    }
    using A = Activity;
    // When a test window closes while another test flag is still set, the first branch is skipped
    // and only this window's activity is reapplied, if its state changed.
    const bool testWindow =
        row->activity == A::NormalTest || row->activity == A::AdvancedTest || row->activity == A::TeacherTest;
    // The last test window to close gives the tools back.
    if (testWindow && !testRunning())
        RestoreMenusAfterTest();
    else if (changed)
        apply(CurrentToolSwitches(), {row->activity});
}

ToolAvailability ActivityController::tools(const ToolSwitches& switches) const
{
    // The availability depends only on the switches, the role, the test lock and m_open; it does
    // not depend on which windows are visible.
    return AvailableTools(switches, isPupil(), m_test, m_open);
}

void ActivityController::apply(const ToolSwitches& switches, const std::set<Activity>& force)
{
    // Without a main window nothing is set and m_shown keeps its old value; formLoaded resets it
    // when the main window loads.
    MainWindow* main = MainWindow::loaded();
    if (!main)
        return;
    // A tool is set when its availability changed or the event is about it;
    // the first time after the main window loads, every tool is set.
    const ToolAvailability t = tools(switches);
    for (const ActivityRow& row : ActivityTable()) {
        const int i = int(row.activity);
        // For example, when an entry was last given true and is still computed true, and its
        // activity is not in `force`, the entry is left untouched.
        const bool forced = !m_shown || force.count(row.activity) > 0;
        if (QAction* entry = main->ActivityEntry(row.activity))
            if (forced || m_shown->entry[i] != t.entry[i])
                entry->setEnabled(t.entry[i]);
        // A row whose button is zero has no toolbar button, so only its menu entry is set.
        if (row.button && (forced || m_shown->button[i] != t.button[i]))
            main->Button(row.button)->setEnabled(t.button[i]);
    }
    // The whole availability is stored, including tools not set this time, so the next call
    // compares against what was computed.
    m_shown = t;
}
