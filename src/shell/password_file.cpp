#include "shell/password_file.h"
#include "shell/logic/password_hash.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "core/vb.h"
#include "platform/file_rights.h"
#include "platform/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

// The salted hash of the default teacher password, as shipped.
const QString kDefaultPasswordHash =
    QStringLiteral("pbkdf2-sha256$100000$y6URL7A/mWFLXFM5W0hbxA==$8NJJZgfrHtJnVRFDwM2CASq5O4VDktgzwp2S9A7YEYk=");

PasswordFileResult failure(PasswordFileResult::Status status, int number)
{
    PasswordFileResult r;
    r.status = status;
    r.description = vb::ErrorDescription(number);
    return r;
}

// A file is read whole, or not at all: a rewrite from part of it would drop
// the entries past the part. The largest "passe" read (some 180 000 entries)
// is far beyond any school's, and small enough to hold in memory at once.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// What one check may cost, in entries of the count new entries get: the
// entries are tried cheapest first until this is spent, so a file full of
// dear entries costs no more than a few of them.
constexpr int kCheckBudgetEntries = 20;

// Which entries one check tries, cheapest first, within its budget.
QList<bool> triedEntries(const QStringList& entries)
{
    QList<int> order(entries.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    QList<int> cost(entries.size());
    for (int i = 0; i < entries.size(); ++i)
        cost[i] = PasswordEntryCost(entries[i]);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cost[a] < cost[b]; });
    qint64 budget = qint64(kCheckBudgetEntries) * PasswordIterations();
    QList<bool> tried(entries.size(), false);
    for (const int i : order) {
        if (cost[i] > budget)
            break;
        budget -= cost[i];
        tried[i] = true;
    }
    return tried;
}

// Which entries verify the password, within the budget of one check. An
// entry left untried counts as not verifying.
QList<bool> verifying(const QString& password, const QStringList& entries)
{
    const QList<bool> tried = triedEntries(entries);
    QList<bool> result(entries.size(), false);
    for (int i = 0; i < entries.size(); ++i)
        result[i] = tried[i] && VerifyPassword(password, entries[i]);
    return result;
}

// A new entry that no check would try could never open the program: the file
// is refused as full rather than told it holds a password it cannot verify.
bool newEntryWouldBeTried(const QStringList& entries, PasswordFileResult& error)
{
    if (triedEntries(entries).constLast())
        return true;
    error.status = PasswordFileResult::Failed;
    error.description = PasswordFileFullText();
    return false;
}

// A missing file is created empty (a first check on a new installation).
void createIfMissing(const QString& path)
{
    if (QFileInfo::exists(path) || !platform::MayReplace(path))
        return;
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.close();
}

// Reads every entry of the file; blank lines and lines that are not entries
// are passed over.
bool readEntries(const QString& path, QStringList& entries, PasswordFileResult& error)
{
    QFile file(path);
    // A file its owner may not read is refused, whoever runs the program.
    if (!platform::MayRead(path) || !file.open(QIODevice::ReadOnly)) {
        error = failure(QFileInfo::exists(path) ? PasswordFileResult::Failed : PasswordFileResult::FileNotFound,
                        QFileInfo::exists(path) ? vb::ErrPermissionDenied : vb::ErrFileNotFound);
        return false;
    }
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        // Entries that could not be read are neither checked nor rewritten away.
        error = failure(PasswordFileResult::Failed, vb::ErrDeviceIO);
        return false;
    }
    if (bytes.size() > kMaxFileBytes) {
        error.status = PasswordFileResult::Failed;
        error.description = PasswordFileTooLongText();
        return false;
    }
    const QString text = QString::fromUtf8(bytes);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        if (IsPasswordEntry(entry))
            entries << entry;
    }
    return true;
}

bool writeEntries(const QString& path, const QStringList& entries, PasswordFileResult& error)
{
    QByteArray data;
    for (const QString& entry : entries)
        data += entry.toLatin1() + "\r\n";
    switch (platform::SaveFile(path, data).outcome) {
    case platform::SaveOutcome::Saved:
        return true;
    case platform::SaveOutcome::NotOpened:
        error = failure(PasswordFileResult::Failed, vb::ErrPermissionDenied);
        return false;
    case platform::SaveOutcome::NotWritten:
        break;
    }
    error = failure(PasswordFileResult::Failed, vb::ErrPathFileAccess);
    return false;
}

} // namespace

QString PasswordFileTooLongText()
{
    return QStringLiteral("Le fichier des mots de passe dépasse 16\u00A0Mo.");
}

QString PasswordFileFullText()
{
    return QStringLiteral("Le fichier des mots de passe est plein : aucun mot de passe ne peut y être ajouté.");
}

QString PasswordFilePath()
{
    return AddBackslash(platform::ProgramFolder()) + QStringLiteral("passe");
}

bool IsDefaultPassword(const QString& typed)
{
    QString stored;
    GetRegValue(HKEY_LOCAL_MACHINE, SettingKey, QStringLiteral("DefaultPassword"), stored, kDefaultPasswordHash);
    if (!IsPasswordEntry(stored))
        stored = kDefaultPasswordHash;
    return VerifyPassword(typed.toUpper(), stored);
}

PasswordFileResult PasswordExists(const QString& password)
{
    const QString path = PasswordFilePath();
    createIfMissing(path);
    if (!QFileInfo::exists(path))
        return {};
    QStringList entries;
    PasswordFileResult result;
    if (!readEntries(path, entries, result))
        return result;
    result.found = verifying(password, entries).contains(true);
    return result;
}

PasswordFileResult AddPassword(const QString& password)
{
    const QString path = PasswordFilePath();
    createIfMissing(path);
    QStringList entries;
    PasswordFileResult result;
    if (QFileInfo::exists(path) && !readEntries(path, entries, result))
        return result;
    entries << HashPassword(password);
    if (newEntryWouldBeTried(entries, result))
        writeEntries(path, entries, result);
    return result;
}

PasswordFileResult ChangePassword(const QString& oldPassword, const QString& newPassword)
{
    const QString path = PasswordFilePath();
    QStringList entries;
    PasswordFileResult result;
    if (!readEntries(path, entries, result))
        return result;
    const QList<bool> old = verifying(oldPassword, entries);
    QStringList kept;
    for (int i = 0; i < entries.size(); ++i)
        if (!old[i])
            kept << entries[i];
    kept << HashPassword(newPassword);
    if (newEntryWouldBeTried(kept, result))
        writeEntries(path, kept, result);
    return result;
}
