#include "shell/password_file.h"
#include "shell/logic/password_hash.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "core/vb.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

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

// A missing file is created empty (a first check on a new installation).
void createIfMissing(const QString& path)
{
    if (QFileInfo::exists(path))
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
    if (!file.open(QIODevice::ReadOnly)) {
        error = failure(QFileInfo::exists(path) ? PasswordFileResult::Failed : PasswordFileResult::FileNotFound,
                        QFileInfo::exists(path) ? vb::ErrPermissionDenied : vb::ErrFileNotFound);
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        if (IsPasswordEntry(entry))
            entries << entry;
    }
    return true;
}

bool writeEntries(const QString& path, const QStringList& entries, PasswordFileResult& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = failure(PasswordFileResult::Failed, vb::ErrPermissionDenied);
        return false;
    }
    QByteArray data;
    for (const QString& entry : entries)
        data += entry.toLatin1() + "\r\n";
    if (file.write(data) != data.size() || !file.commit()) {
        error = failure(PasswordFileResult::Failed, vb::ErrPathFileAccess);
        return false;
    }
    return true;
}

} // namespace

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
    for (const QString& entry : entries) {
        if (VerifyPassword(password, entry)) {
            result.found = true;
            break;
        }
    }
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
    QStringList kept;
    for (const QString& entry : entries)
        if (!VerifyPassword(oldPassword, entry))
            kept << entry;
    kept << HashPassword(newPassword);
    writeEntries(path, kept, result);
    return result;
}
