// The teachers' passwords: the built-in default teacher password (a setting
// holding its salted hash) and the password file "passe" in the program
// folder, one salted hash per line. A password is accepted only when one
// whole entry verifies; the file is rewritten as a whole and atomically.
#pragma once

#include <QString>

// Where the password file lives.
QString PasswordFilePath();

// The description of a failure on a file too large to be read whole (over
// 16 MB): nothing is checked in it and it is never rewritten.
QString PasswordFileTooLongText();
// Why a password is not added: a check would never reach it (the file holds
// as many entries as one check may try).
QString PasswordFileFullText();

// What a file operation came to. `found` is the answer of a check.
struct PasswordFileResult {
    enum Status { Ok, FileNotFound, Failed };
    Status status = Ok;
    bool found = false;
    QString description; // the French description of a failure
};

// Whether the typed text is the default teacher password. Its upper-case form
// is compared, so the default password may be typed in any letter case. The
// store value "DefaultPassword" (key SettingKey) holds the hash; without it the
// built-in one applies.
bool IsDefaultPassword(const QString& typed);

// Whether one entry of the file verifies the password exactly (case and
// blanks count). Lines that are no entry are passed over (and dropped at the
// next rewrite); entries are tried cheapest first, and one check tries no
// more than 20 entries' worth of the count new entries get, whatever the file
// holds. Creates the file empty when it is missing; a file that still
// can't be found gives found = false without a failure.
PasswordFileResult PasswordExists(const QString& password);

// Appends a new entry for the password. A file that a check would not read
// as far as the new entry is refused as full (PasswordFileFullText) and left
// as it was.
PasswordFileResult AddPassword(const QString& password);

// Removes every entry of the old password and appends one for the new one,
// refused as AddPassword is when the new one could not be checked.
PasswordFileResult ChangePassword(const QString& oldPassword, const QString& newPassword);
