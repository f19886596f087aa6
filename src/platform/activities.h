// What a window asks of the program around it without naming the other
// windows: to open another activity, to hold or lock tools, where the main
// window is. The shell's activity controller answers; it is installed at
// start-up. Without it (a window tested alone) the requests do nothing.
#pragma once

#include "core/activity.h"

class ActivityHost {
public:
    virtual ~ActivityHost() = default;
    // Loads the activity's window, shows it and gives it the focus; an entry
    // that its window holds is disabled until the window closes.
    virtual void openActivity(Activity activity) = 0;
    // The activity's window was shown by its own means: its entry waits for
    // the window to close.
    virtual void holdEntry(Activity activity) = 0;
    // The window gives its entry back: enabled, whatever its tool switch.
    virtual void giveEntryBack(Activity activity) = 0;
    // A test starts: the tools a test takes away are locked and the test's
    // entry is held until the tools come back.
    virtual void lockToolsForTest(Activity test) = 0;
    // The main window's height and its toolbar's (0 when hidden), in twips.
    virtual int mainWindowHeight() = 0;
    virtual int mainToolbarHeight() = 0;
    virtual void focusMainWindow() = 0;
    // The operation button pressed in the operation calculator (1 to 8, 0 for
    // none); naming the calculator loads it, hidden, when it was closed.
    virtual int pressedOperationButton() = 0;
};

// Installs the host; returns the previous one.
ActivityHost* setActivityHost(ActivityHost* host);

void OpenActivity(Activity activity);
void HoldActivityEntry(Activity activity);
void GiveActivityEntryBack(Activity activity);
void LockToolsForTest(Activity test);
int MainWindowHeight();
int MainToolbarHeight();
void FocusMainWindow();
int PressedOperationButton();
