// What the options windows read from and write to the settings store: the
// values they show, read from the store when they open, and the values
// changed in them, written together at their OK with those an earlier OK
// could not store.
#pragma once

#include "core/settings_table.h"
#include "platform/registry.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// Reads the named values from the store into their shared variables, as
// LoadSettings reads them (a missing or blank value takes its default), so
// that a window about to show them shows what the store holds now, with what
// another copy of the program stored meanwhile. A store failure is shown once.
void ReadSettings(const QStringList& names);

// What storing the options of an OK came to.
struct SettingsStored {
    qint32 code = ERROR_SUCCESS; // the registry code of why nothing was stored
    StoreRefusal why = StoreRefusal::None;
    bool stored() const { return code == ERROR_SUCCESS; }
    // Another copy of the program held the store past the wait: an OK a
    // moment later may store them. Any other failure lasts (the store may
    // not be written, its disk is full).
    bool mayTryAgain() const { return why == StoreRefusal::HeldByAnotherCopy; }
};

// Writes the values as one change of the store, under one lock, with every
// value kept for this run that they do not name (as it was kept): every one
// is stored, or none is. So an OK after one the store could not keep stores
// the options of both, each as the user last chose it (a value changed again
// in the window is written as it is now), even when nothing changed since.
// Nothing is shown (the window says it with SettingsNotStoredText or
// SettingsNotKeptText). A value stored is no longer one of this run only.
SettingsStored StoreSettings(const std::vector<StoredOption>& values);

// The one message of an OK that stored nothing and may store them later: the
// store's reason, that no option was stored, and `advice` (what the user may
// do with the window, which stays as it was).
QString SettingsNotStoredText(qint32 code, const QString& advice);

// The options of an OK that the store cannot keep (it may not be written,
// its disk is full) apply until the program ends: the windows that read
// the store again (the options windows when they open) find them over what
// the store holds, and the next StoreSettings writes them.
void KeepForThisRun(const std::vector<StoredOption>& values);
// The text a setting has in this run: the one kept for this run, or `stored`.
QString TextForThisRun(const QString& name, const QString& stored);
// Whether a text of the setting is kept for this run (even a blank one).
bool IsKeptForThisRun(const QString& name);
// Forgets them (tests start each case as a new run).
void ForgetThisRunsSettings();

// The one message of an OK whose options apply for this run only: the
// store's reason and that they will not be kept after the program ends.
QString SettingsNotKeptText(const SettingsStored& result);

} // namespace platform
