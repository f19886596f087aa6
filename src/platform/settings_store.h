// What the options windows read from and write to the settings store: the
// values they show, read from the store when they open, and the values
// changed in them, written together at their OK.
#pragma once

#include "core/settings_table.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// Reads the named values from the store into their shared variables, as
// LoadSettings reads them (a missing or blank value takes its default), so
// that a window about to show them shows what the store holds now, with what
// another copy of the program stored meanwhile. A store failure is shown once.
void ReadSettings(const QStringList& names);

// Writes the values as one change of the store, under one lock: every value
// is stored, or none is. ERROR_SUCCESS, or the registry code of why nothing
// was stored; nothing is shown (the window says it with SettingsNotStoredText).
qint32 StoreSettings(const std::vector<StoredOption>& values);

// The one message of an OK that stored nothing: the store's reason, that no
// option was stored, and `advice` (what the user may do with the window,
// which stays as it was).
QString SettingsNotStoredText(qint32 code, const QString& advice);

} // namespace platform
