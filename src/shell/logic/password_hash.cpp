#include "shell/logic/password_hash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {
const QString kMethod = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kMaxIterations = 10'000'000; // refuses entries that would hang the check
int g_iterations = 100000;

struct ParsedEntry {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString& entry, ParsedEntry& out)
{
    const QStringList parts = entry.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kMethod)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || (*salt).isEmpty() || (*key).isEmpty())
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
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray derived;
    for (quint32 block = 1; derived.size() < length; ++block) {
        QByteArray index(4, 0);
        index[0] = char((block >> 24) & 0xff);
        index[1] = char((block >> 16) & 0xff);
        index[2] = char((block >> 8) & 0xff);
        index[3] = char(block & 0xff);
        mac.reset();
        mac.addData(salt);
        mac.addData(index);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        derived += t;
    }
    derived.truncate(length);
    return derived;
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
