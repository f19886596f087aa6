// The teachers' passwords: the built-in default teacher password (a setting
// holding its salted hash) and the password file "passe" in the program
// folder, one salted hash per line, all with the file's one salt. A password
// is accepted only when one whole entry verifies; the file is rewritten as a
// whole and atomically, under a lock that other copies of the program wait for.
#pragma once

#include "shell/logic/password_hash.h"

#include <QString>

// Where the password file lives.
QString PasswordFilePath();

// The description of a failure on a file too large to be read whole (over
// 16 MB): nothing is checked in it and it is never rewritten.
QString PasswordFileTooLongText();
// Why a password is not added: the file would grow past what is read (16 MB).
QString PasswordFileFullText();
// Why the file is not changed: another copy of the program kept it locked
// longer than a change may wait.
QString PasswordFileBusyText();

// What a file operation came to. `found` is the answer of a check.
struct PasswordFileResult {
    // Stopped: the one who waited stopped the check of older entries; nothing
    // was found and nothing was changed. ChangedMeanwhile: the old password
    // of a change had an entry when its check began, and another copy had
    // changed it (removed every entry of it) by the time of the write;
    // nothing was changed. NotMade (a check): the file is not there and could
    // not be made; nothing was found, and `description` says why, naming the
    // file, for a caller that was to write it.
    enum Status { Ok, FileNotFound, Failed, Stopped, ChangedMeanwhile, NotMade };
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
// next rewrite). The password is hashed once for every entry of the file's
// salt; entries with a salt of their own (written before the salt was shared)
// cost a hash each, every one of them is checked before the answer is no
// (the windows are drawn meanwhile, the caller shows the hourglass), and
// those of this password take the file's salt when it opens (unless another
// copy is changing the file). Creates the file empty when it is missing; a
// file that still is not there (its folder missing, or one that may not be
// written) holds no entry: NotMade, with the cause naming the file. A folder
// on the way that can't be gone through (the system's refusal) is a failure
// naming the file: whether it holds the password is not known. An
// empty password or one of blanks alone, which no entry ever holds, gives
// found = false at once: the file is created when missing, but nothing of it
// is read.
// `wait` runs between two hashes of older entries and may stop the check
// (Stopped); without one the windows are drawn meanwhile and input waits.
PasswordFileResult PasswordExists(const QString& password, const OlderSaltsWait& wait = {});

// Appends a new entry for the password, with the file's salt. A missing file
// that can't be made is a failure naming it after the cause, before any lock
// is taken beside it. Another copy's
// change is waited for (a few seconds at most); a file that would grow past
// what is read is refused as full (PasswordFileFullText) and left as it was.
// The lock is held for the write alone: the entry is hashed before it.
PasswordFileResult AddPassword(const QString& password);

// Removes every entry of the old password and appends one for the new one;
// `found` says whether the old password had an entry, and with none the file
// is left as it was (an empty old password, or one of blanks alone, has
// none: nothing is read). A missing file is created empty first, as by a
// check, and so holds none; one that can't be made (or reached) is a
// failure naming the file and the cause, whatever the old password. `wait` as for PasswordExists: a check stopped
// leaves the file as it was. The check is made without the lock; the lock of
// AddPassword is taken for the write alone, on the file read again under it,
// so that what other copies wrote meanwhile is kept (and an entry of the old
// password they added is removed too).
PasswordFileResult ChangePassword(const QString& oldPassword, const QString& newPassword,
                                  const OlderSaltsWait& wait = {});
