// Loads the 25 values of the settings store into the shared variables.
#pragma once

#include <QString>
#include <vector>

struct SettingRow {
    QString name;         // value name in the store
    const QString* key;   // SettingKey or OptionsKey
    QString defaultText;  // used when the value is missing or blank
};

// The rows in the order LoadSettings reads them.
std::vector<SettingRow> SettingRows();

// Reads every value, in order, into SharedState. A value that can't be read
// takes its row's default; a store failure is reported once, not for each value.
// Writes nothing.
void LoadSettings();

// Makes the work folder `WorkDirectory` (and the folders above it) when it is
// missing, so that the file dialogs open in it; true when it exists. When it
// can't be made and `tellFailure` is set, says so in an exclamation box (the
// start of the run does, once; later callers stay silent).
bool MakeWorkDirectory(bool tellFailure);

// The text a truth value is stored as ("Vrai"/"Faux"), and how one is read
// back: true only for exactly "True" or "Vrai".
QString StoredTruth(bool value);
bool IsStoredTrue(const QString& text);
