// Which tools the main window and the operation calculator offer, computed in
// one place from the tool switches, the user's role, the test lock and the
// activities whose window holds its menu entry.
#pragma once

#include "core/activity.h"

#include <array>
#include <map>

// The seven tool switches of the work options.
struct ToolSwitches {
    bool calculator = true; // Use_Calculator
    bool editor = true;     // User_Editor
    bool visual = true;     // User_Visual
    bool exercises = true;  // User_Exercises
    bool learn = true;      // User_Learn
    bool tables = true;     // User_Tables
    bool rules = true;      // User_Rules
};
// The switches as the shared variables hold them now.
ToolSwitches CurrentToolSwitches();

// What the closing of an activity's window does to its menu entry.
enum class OnClosing {
    Nothing,      // the entry stays as it is (the learning window; the
                  // operation calculator gives it back itself, on some closings)
    GivesBack,    // the entry is enabled, whatever its switch
    SwitchDecides // the entry is enabled as its switch says
};

// One activity of the main window: its window, its menu entry (or menu), its
// toolbar button (0: none of its own), the switch that withdraws it, and what
// the closing of its window does to the entry.
struct ActivityRow {
    Activity activity;
    const char* window;
    const char* entry;
    int button;
    bool ToolSwitches::*toolSwitch; // nullptr: no switch
    OnClosing onClosing;
};
// Every activity, in the order of Activity.
const std::array<ActivityRow, ActivityCount>& ActivityTable();
// The row of a window name, nullptr for a window that is no activity.
const ActivityRow* ActivityOfWindow(const char* window);

// Where the program stands with the tests. A test start locks the calculators,
// the learning window and the options; the last test window to close hands
// them back, and from then on a pupil keeps the "Apprendre" button whatever
// the learning switch says (the hand-back gives it unconditionally).
enum class TestLock {
    None,       // no test started since the main window opened
    Locked,     // a test runs
    HandedBack, // the last test closed
};

// The entries that do not simply follow their switch. The entry that opened a
// window is held (disabled) until that window closes, the options' OK applies
// the switches or the end of a test hands the tools back; a window that gives
// its entry back on closing enables it whatever the switch, until the switches
// are applied again.
enum class EntryState { Held, GivenBack };
using OpenActivities = std::map<Activity, EntryState>;

struct ToolAvailability {
    std::array<bool, ActivityCount> entry{};  // the activity's menu entry (or menu)
    std::array<bool, ActivityCount> button{}; // its toolbar button, where it has one
    std::array<bool, CalculatorToolCount> calculator{};
    bool menuEntry(Activity a) const { return entry[int(a)]; }
    bool toolbarButton(Activity a) const { return button[int(a)]; }
    bool calculatorButton(CalculatorTool t) const { return calculator[int(t)]; }
};

// The rules, tool by tool:
// - a switched-off tool is off everywhere (entry, button, calculator button);
// - a running test takes away "&Calculateur" and button 3, "&Apprendre" and
//   button 7, "Ca&lculatrice" and button 8, "&Options" (not button 15), and
//   the calculator's "Calculatrice", "Apprendre", "Calculer" and "Test";
// - a pupil never has the scientific calculator;
// - a held entry is disabled (its button still shows the window again); an
//   entry given back is enabled whatever its switch;
// - a started normal or advanced test keeps its entry disabled until the tools
//   are handed back; the teacher's test entry stays enabled.
ToolAvailability AvailableTools(const ToolSwitches& switches, bool pupil, TestLock test,
                                const OpenActivities& open);
