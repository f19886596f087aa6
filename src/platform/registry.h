// The settings store in place of the Windows registry: keys and text values
// kept in one INI file ("registry.ini" in the settings folder). Errors carry
// the Windows codes (2 not found, 5 access denied when the file or its folder
// may not be written, 1013 when writing failed, 112 when the disk was full,
// 1920 when the file, a folder on its way, its lock or its backup is another
// user's symbolic link, which the store neither reads nor writes through, or
// when the file or its lock is no ordinary file, a pipe or a device, which
// the store neither reads nor replaces)
// and are shown by RegErrorText.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

enum class RootKey { HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER };
constexpr RootKey HKEY_LOCAL_MACHINE = RootKey::HKEY_LOCAL_MACHINE;
constexpr RootKey HKEY_CURRENT_USER = RootKey::HKEY_CURRENT_USER;

constexpr int REG_SZ = 1;

// Registry result codes used here.
constexpr qint32 ERROR_SUCCESS = 0;
constexpr qint32 ERROR_FILE_NOT_FOUND = 2;
constexpr qint32 ERROR_ACCESS_DENIED = 5;
constexpr qint32 ERROR_DISK_FULL = 112;  // the store's file found no room on its disk
constexpr qint32 ERROR_MORE_DATA = 234;
constexpr qint32 ERROR_BADDB = 1009;     // the store's file is not a store
constexpr qint32 ERROR_CANTWRITE = 1013; // the store's file could not be written
constexpr qint32 ERROR_CANT_ACCESS_FILE = 1920; // the store's file, or its lock, is another user's link
constexpr qint32 REG_NO_KEY = -1002;     // "Vous n'avez pas indiqué de clé de registre."
constexpr qint32 REG_NO_SUBKEY = -1003;  // "Vous n'avez pas indiqué de sous-clé."
// The store's file is not a store, and its backup could not be made: the
// file stays as it was, and the store is not written.
constexpr qint32 REG_BACKUP_NOT_MADE = -1004;

// Creates the key (or opens it when it exists); true when it exists now.
bool CreateRegKey(RootKey root, const QString& keyPath);
// Writes one text value, creating the key; false (and reported) when nothing was stored.
bool WriteRegValue(RootKey root, const QString& keyPath, const QString& valueName,
                   const QString& valueText, int& typeCode);
// CreateRegKey then WriteRegValue as REG_SZ.
bool SaveRegValue(RootKey root, const QString& keyPath, const QString& valueName, int typeCode,
                  const QString& valueText);
// Reads one value, trimmed; a missing or blank value gives the default (result
// false for a missing one). A missing key is created first; when that fails the
// result is false and `result` is left as it was.
bool GetRegValue(RootKey root, const QString& keyPath, const QString& valueName, QString& result,
                 const QString& defaultText);
// The French (or English) message of a registry error code, shown in an
// exclamation box; "" and nothing shown for an unlisted code.
QString RegErrorText(qint32 code);

namespace platform {

// While one of these lives, each error code is shown at most once (a store
// failure during LoadSettings is reported once, not for every value).
class RegErrorBatch {
public:
    RegErrorBatch();
    ~RegErrorBatch();
    RegErrorBatch(const RegErrorBatch&) = delete;
    RegErrorBatch& operator=(const RegErrorBatch&) = delete;
};

// One value of a change of several values (WriteRegValues).
struct RegValue {
    RootKey root;
    QString keyPath;
    QString valueName;
    QString valueText;
};

// Writes every value as one change of the store, creating their keys: one
// wait for another copy's lock, then either every value is stored or none is
// (the store stays as its file has it). ERROR_SUCCESS, or the code of why
// nothing was stored (REG_NO_KEY / REG_NO_SUBKEY for an empty path or name);
// nothing is shown, the caller says what was not stored in its own words.
// `why`, when given, tells a failure that may pass (another copy held the
// store's lock past the wait) from one that lasts (the store may not be
// written, its file or lock is another user's link or no ordinary file, its
// disk is full, its file could not be written).
enum class StoreRefusal {
    None,
    HeldByAnotherCopy,
    MayNotWrite,
    LinkNotFollowed,
    NotOrdinaryFile,
    NoRoom,
    NotWritten
};
qint32 WriteRegValues(const std::vector<RegValue>& values, StoreRefusal* why = nullptr);

// The message of a code without showing it.
QString RegistryErrorMessage(qint32 code);
// The store file's path.
QString RegistryFile();
// The link the last change refused to write through (LinkNotFollowed).
QString RegistryRefusedLink();
// What the last change found in the place of the store's file or of its lock
// that is no ordinary file, a pipe or a device (NotOrdinaryFile).
QString RegistryNotOrdinaryFile();
// Forgets what was read (tests replace the file between cases).
void ResetRegistry();
// Every value name of a key.
QStringList RegistryValueNames(RootKey root, const QString& keyPath);
bool RegistryKeyExists(RootKey root, const QString& keyPath);

} // namespace platform
