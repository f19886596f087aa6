// The activity controller: opens the activity windows, hears every window
// load and unload, and sets every tool of the main window (menu entries,
// toolbar buttons) and the operation calculator's tool buttons from
// AvailableTools (shell/logic/available_tools.h) and the table of activities.
// The areas reach it through platform/activities.h.
#pragma once

#include "platform/activities.h"
#include "shell/logic/available_tools.h"

#include <QObject>
#include <optional>
#include <set>

class FormBase;

class ActivityController : public QObject, public ActivityHost {
    Q_OBJECT
public:
    static ActivityController& instance();
    // Hears the windows and answers the areas' requests (start-up).
    static void install();

    // ActivityHost
    void openActivity(Activity activity) override;
    void holdEntry(Activity activity) override;
    void giveEntryBack(Activity activity) override;
    void lockToolsForTest(Activity test) override;
    int mainWindowHeight() override;
    int mainToolbarHeight() override;
    void focusMainWindow() override;
    int pressedOperationButton() override;

    // A test starts: closes the scientific calculator and the learning window
    // and locks what a test takes away.
    void LockToolsForTest();
    // The last test window closed: the locked tools come back as the role and
    // the switches allow (the operation calculator's "Apprendre", "Calculer",
    // "Test" and, not for a pupil, "Calculatrice"; the main window's entries
    // and its toolbar buttons 3, 7 and 8).
    void RestoreMenusAfterTest();
    // The options' OK: the switches chosen apply at once to the main window
    // and the calculator, and the entries held by open windows come back.
    void ApplyToolSwitches(const ToolSwitches& chosen);
    // The pupil's reduced tool set.
    void WithdrawPupilTools();

private:
    void formLoaded(FormBase* form);
    void formUnloaded(FormBase* form);
    ToolAvailability tools(const ToolSwitches& switches) const;
    // Sets the entries and buttons of the loaded main window whose
    // availability changed, and those of the activities in `force`.
    void apply(const ToolSwitches& switches, const std::set<Activity>& force);

    OpenActivities m_open;
    std::optional<ToolAvailability> m_shown; // what the main window was last given
    TestLock m_test = TestLock::None;
};
