#include "shell/logic/password_hash.h"

#include <QHash>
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

// Decodes one base64 part of an entry; false for a text that is not base64.
bool decodePart(QStringView part, QByteArray& out)
{
    char latin[kMaxEntryLength];
    if (part.size() > qsizetype(sizeof latin))
        return false;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t c = part[i].unicode();
        if (c > 0x7f)
            return false;
        latin[i] = char(c);
    }
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(latin, part.size()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    out = *decoded;
    out.detach(); // not a view of the buffer above
    return true;
}

// A file may hold many thousands of entries: each is read in place, parts
// found by their "$", nothing copied but the salt and the key.
bool parse(QStringView entry, ParsedEntry& out)
{
    const QStringView text = entry.trimmed();
    if (text.size() > kMaxEntryLength || !text.startsWith(kMethod) || text.size() <= kMethod.size()
        || text[kMethod.size()] != QLatin1Char('$'))
        return false;
    const qsizetype countStart = kMethod.size() + 1;
    const qsizetype saltStart = text.indexOf(QLatin1Char('$'), countStart) + 1;
    if (saltStart <= 0)
        return false;
    const qsizetype keyStart = text.indexOf(QLatin1Char('$'), saltStart) + 1;
    if (keyStart <= 0 || text.indexOf(QLatin1Char('$'), keyStart) >= 0)
        return false;
    bool ok = false;
    const int iterations = text.sliced(countStart, saltStart - 1 - countStart).toInt(&ok);
    if (!ok || iterations < std::min(kMinIterations, g_iterations) || iterations > kMaxIterations)
        return false;
    if (!decodePart(text.sliced(saltStart, keyStart - 1 - saltStart), out.salt)
        || !decodePart(text.sliced(keyStart), out.key) || out.salt.size() < kMinSaltBytes
        || out.salt.size() > kMaxSaltBytes || out.key.size() != kKeyBytes)
        return false;
    out.iterations = iterations;
    return true;
}

QString entryText(int iterations, const QByteArray& salt, const QByteArray& key)
{
    return kMethod + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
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
    return entryText(iterations, salt, Pbkdf2Sha256(password.toUtf8(), salt, iterations, kKeyBytes));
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

namespace {

// The entries of a file that share one salt and count: one hash checks them all.
struct SaltGroup {
    int iterations = 0;
    QByteArray salt;
    QList<int> entries;   // their positions in the file
    QList<QByteArray> keys;
    int last = -1;        // the position of the latest of them
};

QList<SaltGroup> groupBySalt(const QStringList& entries)
{
    QList<SaltGroup> groups;
    QHash<std::pair<int, QByteArray>, qsizetype> index; // by count and salt
    for (int i = 0; i < entries.size(); ++i) {
        ParsedEntry parsed;
        if (!parse(entries[i], parsed))
            continue;
        const std::pair<int, QByteArray> id(parsed.iterations, parsed.salt);
        auto it = index.constFind(id);
        if (it == index.constEnd()) {
            it = index.insert(id, groups.size());
            groups.append(SaltGroup{parsed.iterations, parsed.salt, {}, {}, -1});
        }
        SaltGroup& group = groups[*it];
        group.entries << i;
        group.keys << parsed.key;
        group.last = i;
    }
    return groups;
}

// The group whose salt new entries take, -1 when none has their count.
qsizetype fileGroup(const QList<SaltGroup>& groups)
{
    qsizetype best = -1;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (groups[g].iterations != g_iterations)
            continue;
        if (best < 0 || groups[g].entries.size() > groups[best].entries.size()
            || (groups[g].entries.size() == groups[best].entries.size() && groups[g].last > groups[best].last))
            best = g;
    }
    return best;
}

} // namespace

QByteArray FileSalt(const QStringList& entries)
{
    const QList<SaltGroup> groups = groupBySalt(entries);
    const qsizetype g = fileGroup(groups);
    return g < 0 ? QByteArray() : groups[g].salt;
}

QString HashPasswordForFile(const QString& password, const QStringList& entries)
{
    const QByteArray salt = FileSalt(entries);
    return salt.isEmpty() ? HashPassword(password) : HashPasswordWithSalt(password, salt, g_iterations);
}

bool EntryFitsFile(const QString& entry, const QStringList& entries)
{
    ParsedEntry parsed;
    if (!parse(entry, parsed) || parsed.iterations != g_iterations)
        return false;
    const QByteArray salt = FileSalt(entries);
    return salt.isEmpty() || salt == parsed.salt;
}

qsizetype SaltsToHash(const QStringList& entries, const DerivedKeys& derived)
{
    qsizetype count = 0;
    for (const SaltGroup& group : groupBySalt(entries))
        if (!derived.contains({group.iterations, group.salt}))
            ++count;
    return count;
}

EntriesCheck CheckEntries(const QString& password, const QStringList& entries, EntriesSought sought,
                          const OlderSaltsWait& betweenHashes, DerivedKeys* derived)
{
    EntriesCheck check;
    check.verifying = QList<bool>(entries.size(), false);
    const QList<SaltGroup> groups = groupBySalt(entries);
    const qsizetype shared = fileGroup(groups);
    QList<qsizetype> order;
    if (shared >= 0)
        order << shared;
    QList<qsizetype> others;
    for (qsizetype g = 0; g < groups.size(); ++g)
        if (g != shared)
            others << g;
    std::stable_sort(others.begin(), others.end(),
                     [&](qsizetype a, qsizetype b) { return groups[a].iterations < groups[b].iterations; });
    order << others;
    const QByteArray typed = password.toUtf8();
    const auto known = [&](const SaltGroup& group) {
        return derived && derived->contains({group.iterations, group.salt});
    };
    qsizetype olderSalts = 0;
    for (const qsizetype g : others)
        if (!known(groups[g]))
            ++olderSalts;
    qsizetype hashed = 0;
    for (const qsizetype g : order) {
        const SaltGroup& group = groups[g];
        const bool met = known(group);
        const QByteArray key = met ? derived->value({group.iterations, group.salt})
                                   : Pbkdf2Sha256(typed, group.salt, group.iterations, kKeyBytes);
        if (!met && derived)
            derived->insert({group.iterations, group.salt}, key);
        if (!met && g != shared && betweenHashes && !betweenHashes(++hashed, olderSalts)) {
            // Stopped by the one who waits: no answer, and nothing found counts.
            check.verifying.fill(false);
            check.fileFormEntry.clear();
            check.stopped = true;
            return check;
        }
        if (g == shared)
            check.fileFormEntry = entryText(group.iterations, group.salt, key);
        bool found = false;
        for (qsizetype i = 0; i < group.entries.size(); ++i) {
            if (sameBytes(key, group.keys[i])) {
                check.verifying[group.entries[i]] = true;
                found = true;
            }
        }
        if (found && sought == EntriesSought::First)
            break;
    }
    return check;
}
