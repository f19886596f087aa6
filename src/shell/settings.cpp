#include "shell/settings.h"
#include "core/settings_notifier.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings_store.h"

void LoadSettings()
{
    const QString program = platform::ProgramFolder();
    {
        // One failure of the store (access denied) is shown once for the whole load.
        platform::RegErrorBatch batch;
        for (const SettingDescriptor& row : SettingsTable()) {
            // A value that can't be read takes its own default, never the previous row's.
            const QString defaultText = SettingDefaultText(row, program);
            QString text = defaultText;
            GetRegValue(HKEY_LOCAL_MACHINE, row.key, row.name, text, defaultText);
            // An option the store could not keep holds until the program ends.
            ApplyStoredText(row, platform::TextForThisRun(row.name, text));
        }
    }
    SettingsNotifier::instance().announce();
}
