/*
 * Forwards each window request to the single ActivityHost held in a file-scope pointer. With no
 * host installed, the requests do nothing and the queries answer 0. setActivityHost swaps the
 * pointer and returns the old one, so a caller can put it back.
 */
#include "platform/activities.h"

namespace {
ActivityHost* g_host = nullptr;
} // namespace

ActivityHost* setActivityHost(ActivityHost* host)
{
    ActivityHost* previous = g_host;
    g_host = host;
    return previous;
}

void OpenActivity(Activity activity)
{
    if (g_host)
        g_host->openActivity(activity);
}

void HoldActivityEntry(Activity activity)
{
    if (g_host)
        g_host->holdEntry(activity);
}

void GiveActivityEntryBack(Activity activity)
{
    if (g_host)
        g_host->giveEntryBack(activity);
}

void LockToolsForTest(Activity test)
{
    if (g_host)
        g_host->lockToolsForTest(test);
}

// Without a host, 0 reads the same as a hidden toolbar or no pressed button.
int MainWindowHeight() { return g_host ? g_host->mainWindowHeight() : 0; }
int MainToolbarHeight() { return g_host ? g_host->mainToolbarHeight() : 0; }

void FocusMainWindow()
{
    if (g_host)
        g_host->focusMainWindow();
}

int PressedOperationButton() { return g_host ? g_host->pressedOperationButton() : 0; }
