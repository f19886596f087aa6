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
// tests make cheap entries; each entry keeps its own count).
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

// Whether the text has the form of an entry.
bool IsPasswordEntry(const QString& entry);
