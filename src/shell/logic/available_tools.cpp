/*
 * Turns the shared tool switches, the user's role, the test lock and the held or given-back
 * entries into one ToolAvailability of menu entries, toolbar buttons and calculator buttons.
 * ActivityTable is the single static list of activities that both AvailableTools and
 * ActivityOfWindow walk, and each row's pointer-to-member picks the switch that governs it.
 * AvailableTools first sets every activity from its switch and the open map, then applies the test
 * lock and the pupil rules. It derives the calculator buttons last, because one of them copies the
 * finished toolbar state.
 */
#include "shell/logic/available_tools.h"
#include "core/shared_state.h"

#include <cstring>

ToolSwitches CurrentToolSwitches()
{
    using S = SharedState;
    // The braces fill ToolSwitches by field order (calculator, editor, visual, exercises, learn,
    // tables, rules), so these seven shared variables must stay in that order or the switches
    // silently swap.
    return {S::Use_Calculator, S::User_Editor, S::User_Visual, S::User_Exercises, S::User_Learn, S::User_Tables,
            S::User_Rules};
}

// A row with a null switch is never switched off; RulesPlus shares the rules switch with Rules.
// Button 0 means the activity has no toolbar button of its own.
const std::array<ActivityRow, ActivityCount>& ActivityTable()
{
    using A = Activity;
    using T = ToolSwitches;
    using O = OnClosing;
    // The editor's closing gives "&Editeur" back as its switch says: switched
    // off, no entry leads to it, even after writers loaded it to write.
    static const std::array<ActivityRow, ActivityCount> table = {{
        {A::Editor, "Feuille2", "mnuFenetreEditeur", 5, &T::editor, O::SwitchDecides},
        {A::OperationCalculator, "Feuille1", "mnuFenetreCalculateur", 3, nullptr, O::Nothing},
        {A::Viewer, "Feuille6", "mnuItemVisualisateur", 4, &T::visual, O::GivesBack},
        {A::ExerciseRunner, "Feuille9", "mnuItemExerciceur", 6, &T::exercises, O::GivesBack},
        {A::Learning, "frmApprendre", "mnuItemApprendre", 7, &T::learn, O::Nothing},
        {A::ScientificCalculator, "Calculator", "mnuItemCalculatrice", 8, &T::calculator, O::SwitchDecides},
        {A::Tables, "Feuille11", "mnuItemTable", 10, &T::tables, O::SwitchDecides},
        {A::Rules, "Feuille13", "mnuRegles", 13, &T::rules, O::Nothing},
        {A::RulesPlus, "Feuille24", "mnuReglePlus", 0, &T::rules, O::Nothing},
        {A::ScratchPad, "Feuille15", "mnuBrouillon", 12, nullptr, O::Nothing},
        {A::NormalTest, "Feuille19", "mnuItemTestNormal", 11, nullptr, O::Nothing},
        {A::AdvancedTest, "Feuille21", "mnuItemTestAvance", 0, nullptr, O::Nothing},
        {A::TeacherTest, "frmTestProf", "mnuTestProf", 0, nullptr, O::Nothing},
        {A::TestPreparation, "frmTestPrep", "mnuItemExamenPrepTest", 0, nullptr, O::Nothing},
        {A::Options, "Feuille17", "mnuItemOptions", 15, nullptr, O::Nothing},
    }};
    return table;
}

const ActivityRow* ActivityOfWindow(const char* window)
{
    // A linear strcmp scan, so `window` must be a non-null C string; the pointer returned points
    // into the static table and stays valid for the program's life.
    for (const ActivityRow& row : ActivityTable())
        if (std::strcmp(row.window, window) == 0)
            return &row;
    return nullptr;
}

ToolAvailability AvailableTools(const ToolSwitches& switches, bool pupil, TestLock test,
                                const OpenActivities& open)
{
    using A = Activity;
    using C = CalculatorTool;
    const bool locked = test == TestLock::Locked;

    ToolAvailability t;
    for (const ActivityRow& row : ActivityTable()) {
        // A null switch counts as on; otherwise the member pointer reads its field, e.g.
        // &T::tables reads switches.tables.
        const bool on = !row.toolSwitch || switches.*row.toolSwitch;
        const auto state = open.find(row.activity);
        // An activity missing from the open map follows its switch. One present in the map is
        // enabled only when GivenBack: Held disables it even with its switch on, and GivenBack
        // enables it even with its switch off.
        t.entry[int(row.activity)] = state == open.end() ? on : state->second == EntryState::GivenBack;
        // The button ignores the open map, so a held window's button can still show that window.
        t.button[int(row.activity)] = on;
    }
    // The lambda only ever clears a flag, never sets one; passing false leaves the button alone,
    // as for button 15 of the options.
    auto lock = [&](A a, bool button) {
        t.entry[int(a)] = t.entry[int(a)] && !locked;
        if (button)
            t.button[int(a)] = t.button[int(a)] && !locked;
    };
    lock(A::OperationCalculator, true);
    lock(A::Learning, true);
    lock(A::ScientificCalculator, true);
    lock(A::Options, false);
    // A pupil loses the scientific calculator whatever its switch. After the hand-back, the
    // Learning button is forced on over its switch.
    if (pupil) {
        t.entry[int(A::ScientificCalculator)] = false;
        t.button[int(A::ScientificCalculator)] = false;
        // The hand-back gives a pupil the "Apprendre" button whatever the switch.
        if (test == TestLock::HandedBack)
            t.button[int(A::Learning)] = true;
    }

    // This copies the final scientific calculator button, which already carries the switch, lock
    // and pupil rules, so it must stay after them. The other calculator buttons read the raw
    // switches and the lock only: an editor held open still gives Editer true.
    t.calculator[int(C::Calculatrice)] = t.toolbarButton(A::ScientificCalculator);
    t.calculator[int(C::Apprendre)] = switches.learn && !locked;
    t.calculator[int(C::Calculer)] = !locked;
    t.calculator[int(C::Test)] = !locked;
    t.calculator[int(C::Editer)] = switches.editor;
    t.calculator[int(C::Tables)] = switches.tables;
    t.calculator[int(C::Exercer)] = switches.exercises;
    t.calculator[int(C::Regles)] = switches.rules;
    t.calculator[int(C::Visualiser)] = switches.visual;
    return t;
}
