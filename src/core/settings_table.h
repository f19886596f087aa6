// The settings table: every value of the settings store, the shared variable
// it loads into, its default, and where the work options window writes it.
// Loading, storing and resetting the settings all walk this one table, so a
// new setting is one row here plus its shared variable in shared_state.h.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <variant>
#include <vector>

// The shared variable a stored value loads into: a text, a truth value, a
// 16-bit integer, or none (a value read and dropped).
using SettingMember = std::variant<std::monostate, QString*, bool*, qint16*>;

struct SettingDescriptor {
    QString name;          // value name in the store
    QString key;           // SettingKey or OptionsKey
    QString defaultText;   // used when the value is missing or blank (a folder row: its sub-folder)
    SettingMember member;  // the shared variable; std::monostate when the value is dropped
    // A folder row's default is a folder of the program folder, "\" ended:
    // defaultText names the sub-folder ("" for the program folder itself).
    bool inProgramFolder = false;
    // Place among the values the options window stores on "OK" (1 first);
    // 0 for a value it does not store.
    int optionsOrder = 0;
};

// The 27 values in the order LoadSettings reads them.
const std::vector<SettingDescriptor>& SettingsTable();

// The row of a value name (the store's names are not case-sensitive), or
// nullptr.
const SettingDescriptor* FindSetting(const QString& name);

// The text a missing or blank value takes: the row's default, or for a folder
// row the program folder with a final separator ensured, followed by the
// sub-folder and again a final separator ("/prog" -> "/prog/Travaux/").
QString SettingDefaultText(const SettingDescriptor& row, const QString& programFolder);

// Puts a text read from the store into the row's shared variable: a text as
// read; a truth value true only for exactly "True" or "Vrai"; an integer
// converted as the locale reads it, the variable unchanged when the text is
// not a number or out of range; a dropped row changes nothing.
void ApplyStoredText(const SettingDescriptor& row, const QString& text);

// The text the row's shared variable is stored as: a text as it is, a truth
// value "Vrai"/"Faux", an integer in decimals; "" for a dropped row.
QString StoredText(const SettingDescriptor& row);

// Every shared variable of the table back to its start-of-run value
// (0, false, ""): the store's defaults apply only when the settings load.
void ResetSettings();

// The text a truth value is stored as ("Vrai"/"Faux"), and how one is read
// back: true only for exactly "True" or "Vrai".
QString StoredTruth(bool value);
bool IsStoredTrue(const QString& text);

// The 22 values the work options window writes to the store on "OK", in
// the order it writes them, taken from the shared variables.
struct StoredOption {
    QString key;  // SettingKey or OptionsKey
    QString name; // value name
    QString text; // text written
};
std::vector<StoredOption> OptionsToStore();

// The named values as the shared variables hold them now, in the order named
// (a name the table lacks is left out). An options window takes them when it
// shows the store and again at its OK: only the values whose text differs
// were changed in the window, and only those are stored, so that what another
// copy of the program stored meanwhile stays.
std::vector<StoredOption> SettingsAsStored(const QStringList& names);

// Puts values taken by SettingsAsStored back into their shared variables (an
// OK that stored nothing leaves the settings in force as they were).
void RestoreSettings(const std::vector<StoredOption>& values);

// The values of `now` whose text differs from the value of the same name in
// `shown` (or that `shown` lacks), in the order of `now`.
std::vector<StoredOption> ChangedSettings(const std::vector<StoredOption>& shown,
                                          const std::vector<StoredOption>& now);
