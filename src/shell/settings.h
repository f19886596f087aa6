// Loads the 27 values of the settings store into the shared variables,
// through the settings table.
#pragma once

#include "core/settings_table.h"

// Reads every value of SettingsTable(), in order, into SharedState. A value
// that can't be read takes its row's default; a store failure is reported
// once, not for each value. Writes nothing. Announces settingsChanged after.
void LoadSettings();
