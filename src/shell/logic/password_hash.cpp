#include "shell/logic/password_hash.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

#include <openssl/evp.h>

namespace {
const QString kMethod = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// "passe" lies in a folder its user may write: an entry is accepted only as
// the program writes it, so that no line can make a check slow. Counts
// between 100 000 and 1 000 000 (the count new entries get, when lower, too),
// a 32-byte key, a salt of 8 to 64 bytes.
constexpr int kMinIterations = 100000;
constexpr int kMaxIterations = 1'000'000;
constexpr int kMinSaltBytes = 8;
constexpr int kMaxSaltBytes = 64;
// No text longer than this can be an entry (its parts are checked after).
constexpr qsizetype kMaxEntryLength = 200;
int g_iterations = 100000;

struct ParsedEntry {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString& entry, ParsedEntry& out)
{
    const QString text = entry.trimmed();
    if (text.size() > kMaxEntryLength)
        return false;
    const QStringList parts = text.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kMethod)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < std::min(kMinIterations, g_iterations) || iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || (*salt).size() < kMinSaltBytes || (*salt).size() > kMaxSaltBytes
        || (*key).size() != kKeyBytes)
        return false;
    out.iterations = iterations;
    out.salt = *salt;
    out.key = *key;
    return true;
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    // libcrypto's PBKDF2 gives the same bytes as the definition, several
    // times faster than HMAC rounds made one by one.
    QByteArray derived(std::max(length, 0), Qt::Uninitialized);
    if (derived.isEmpty() || iterations < 1)
        return QByteArray();
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), length,
                                     reinterpret_cast<unsigned char*>(derived.data()));
    return ok == 1 ? derived : QByteArray();
}

int PasswordIterations()
{
    return g_iterations;
}

void setPasswordIterations(int iterations)
{
    g_iterations = std::clamp(iterations, 1, kMaxIterations);
}

QString HashPasswordWithSalt(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray key = Pbkdf2Sha256(password.toUtf8(), salt, iterations, kKeyBytes);
    return kMethod + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

QString HashPassword(const QString& password, int iterations)
{
    QByteArray salt(kSaltBytes, 0);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return HashPasswordWithSalt(password, salt, iterations);
}

bool VerifyPassword(const QString& password, const QString& entry)
{
    ParsedEntry parsed;
    if (!parse(entry, parsed))
        return false;
    const QByteArray key = Pbkdf2Sha256(password.toUtf8(), parsed.salt, parsed.iterations, int(parsed.key.size()));
    return sameBytes(key, parsed.key);
}

bool IsPasswordEntry(const QString& entry)
{
    ParsedEntry parsed;
    return parse(entry, parsed);
}

int PasswordEntryCost(const QString& entry)
{
    ParsedEntry parsed;
    return parse(entry, parsed) ? parsed.iterations : 0;
}
