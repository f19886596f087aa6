// Salted, slow hashes of the teachers' passwords: PBKDF2 with HMAC-SHA256.
// A password is never kept in clear nor in a reversible form; an entry holds
// the method, the iteration count, the salt and the derived key, so that the
// count can grow later without breaking older entries.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// PBKDF2-HMAC-SHA256 of the password bytes and salt, `length` bytes long.
// Pbkdf2Sha256("passwd", "salt", 1, 64) starts 55 ac 04 6e (the published vector).
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// The iteration count new entries are made with: 100000 unless changed (the
// tests make cheap entries; each entry keeps its own count). At most 1 000 000.
int PasswordIterations();
void setPasswordIterations(int iterations);

// A new entry for the password, with a fresh random salt:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>". The password is
// taken exactly as typed (case and blanks count), in UTF-8.
QString HashPassword(const QString& password, int iterations = PasswordIterations());
// The same with a given salt (tests, and nothing else).
QString HashPasswordWithSalt(const QString& password, const QByteArray& salt, int iterations);

// Whether the password matches the entry. A malformed entry matches nothing;
// the comparison of the keys takes the same time wherever they differ.
bool VerifyPassword(const QString& password, const QString& entry);

// Whether the text is an entry as the program writes them: 100 000 to
// 1 000 000 iterations (or the count new entries get, when lower), a salt of
// 8 to 64 bytes and a 32-byte key. Anything else (an entry of 10 000 000
// iterations, a 3 200-byte key) is no entry: it verifies nothing.
bool IsPasswordEntry(const QString& entry);

// The iteration count of an entry, 0 for a text that is no entry.
int PasswordEntryCost(const QString& entry);

// The salt a new entry of the file takes. The entries of one file share a
// salt, so that a check hashes the typed password once and compares the
// result with every entry: the salt shared by most entries of the count new
// entries get (the latest of equally shared ones). Empty when no entry has
// that count: the first entry then draws a fresh random salt.
QByteArray FileSalt(const QStringList& entries);

// A new entry for the password with the file's salt (a fresh one when it has
// none yet) and the count new entries get.
QString HashPasswordForFile(const QString& password, const QStringList& entries);

// Whether an entry made by HashPasswordForFile for some entries is still the
// one it would make for these: the count new entries get, and these entries'
// file salt (any salt when they have none yet). A file changed by another copy
// meanwhile may have another file salt, and the entry is then made again.
bool EntryFitsFile(const QString& entry, const QStringList& entries);

// What checking a password against the entries of a file found.
struct EntriesCheck {
    QList<bool> verifying;  // one per entry; an entry left untried counts as not verifying
    QString fileFormEntry;  // the password's entry with the file's salt, when that salt was tried
    bool stopped = false;   // the check was stopped before its answer: `verifying` says nothing
};

// Told after each hash of an older salt: how many of the older salts are
// hashed so far, out of how many. It returns false to stop the check there.
using OlderSaltsWait = std::function<bool(qsizetype hashed, qsizetype count)>;

// Whether a check stops at the first salt whose entries verify the password
// (a log-in) or looks for every entry of it (a change removes them all).
enum class EntriesSought { First, All };

// The keys of one typed password already derived, by count and salt. A file
// read again after another copy changed it is checked with them: only the
// salts not met before cost a hash (an entry another copy added with the
// file's salt costs none).
using DerivedKeys = QHash<std::pair<int, QByteArray>, QByteArray>;

// Checks the password against the entries, hashing it once per salt and
// count: the file's salt first, then the other salts (entries written before
// the salt was shared, each with its own) cheapest first, every one of them
// whatever their number, so that every entry of the file opens the program.
// `betweenHashes`, when given, runs after each hash of an older salt (a
// check of many of them lasts: the caller keeps its windows answering, and
// may stop it); it counts only the salts hashed here. `derived`, when given,
// holds the keys of this password met so far: they are used without a hash,
// and the keys hashed here are added to them.
EntriesCheck CheckEntries(const QString& password, const QStringList& entries,
                          EntriesSought sought = EntriesSought::First,
                          const OlderSaltsWait& betweenHashes = {}, DerivedKeys* derived = nullptr);

// How many hashes a check of the password against the entries would cost
// beyond the keys already derived (each salt and count not among them).
qsizetype SaltsToHash(const QStringList& entries, const DerivedKeys& derived);
