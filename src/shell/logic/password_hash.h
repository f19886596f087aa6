// Salted, slow hashes of the teachers' passwords: PBKDF2 with HMAC-SHA256.
// A password is never kept in clear nor in a reversible form; an entry holds
// the method, the iteration count, the salt and the derived key, so that the
// count can grow later without breaking older entries.
#pragma once

#include <QByteArray>
#include <QString>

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
