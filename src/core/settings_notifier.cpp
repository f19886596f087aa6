/*
 * One shared object per run; announce emits settingsChanged to listeners.
 */
#include "core/settings_notifier.h"

SettingsNotifier& SettingsNotifier::instance()
{
    static SettingsNotifier notifier;
    return notifier;
}

void SettingsNotifier::announce()
{
    emit settingsChanged();
}
