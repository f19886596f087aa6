#include "shell/password_file.h"
#include "shell/logic/password_hash.h"
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "core/vb.h"
#include "platform/file_rights.h"
#include "platform/path_walk.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A failure of the file itself: the system's cause, then the file, so that
// whoever looks after the machine knows which one ("Permission refusée :
// …/passe").
PasswordFileResult fileFailure(PasswordFileResult::Status status, int number, const QString& path)
{
    PasswordFileResult r = failure(status, number);
    r.description += QStringLiteral(" : ") + QDir::toNativeSeparators(path);
    return r;
}

// A file is read whole, or not at all: a rewrite from part of it would drop
// the entries past the part. The largest "passe" read (some 180 000 entries)
// is far beyond any school's, and small enough to hold in memory at once.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// The entries the program writes share the file's salt: a check hashes the
// typed password once for all of them, whatever their number. Entries
// written before the salt was shared carry one each and cost a hash each
// (some 30 ms at the count new entries get): every one of them is checked,
// so that each opens the program, and each takes the shared salt the first
// time its password opens it. Meanwhile the caller's wait keeps its window
// answering (and may stop the check); without one, the windows keep being
// drawn and what the user types or clicks waits for the answer.
EntriesCheck checkEveryEntry(const QString& password, const QStringList& entries,
                             EntriesSought sought, const OlderSaltsWait& wait, DerivedKeys* derived = nullptr)
{
    if (wait)
        return CheckEntries(password, entries, sought, wait, derived);
    return CheckEntries(password, entries, sought, [](qsizetype, qsizetype) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }, derived);
}

PasswordFileResult stoppedCheck()
{
    PasswordFileResult r;
    r.status = PasswordFileResult::Stopped;
    return r;
}

// Two copies of the program (or two machines sharing the program's folder)
// change the file one after the other: a change holds this lock from its
// last read of the file to its write, and nothing slow (no hash) is done
// meanwhile, so that another copy's change never waits for more than a
// write.
QString lockPath(const QString& path)
{
    return path + QStringLiteral(".lock");
}

bool takeLock(platform::SharedFileLock& lock, const QString& path, PasswordFileResult& error)
{
    if (lock.lock())
        return true;
    error = fileFailure(PasswordFileResult::Failed, lock.diskFull() ? vb::ErrDiskFull : vb::ErrPermissionDenied,
                        lockPath(path));
    if (!lock.refusedLink().isEmpty())
        error.description = platform::LinkOfAnotherUserText(lock.refusedLink());
    else if (!lock.notOrdinaryFile().isEmpty())
        error.description = platform::NotOrdinaryFileText(lock.notOrdinaryFile());
    else if (lock.heldByAnotherCopy())
        error.description = PasswordFileBusyText();
    return false;
}

// What became of "passe" when it was looked for, made when missing.
enum class FileLooked {
    There,      // there to be read (made now or before), or something in its
                // place that its reading refuses and names (another user's
                // link, a pipe, a folder)
    NotMade,    // not there, and it could not be made: no entry is in it
    OutOfReach, // a folder on the way could not be gone through: whether it
                // is there is not known
};

// A missing file is created empty (a first check on a new installation),
// where a link leads only when the rule of every writer follows it: another
// user's link, leading nowhere, would have it made wherever that user chose.
// It is made in the folder the path was gone through to, never by the path
// again (platform/path_walk.h). Where it is not there and can't be made, or
// can't be reached, `error` says why, naming the file after the system's
// cause ("Permission refusée : …/passe", "Chemin d'accès introuvable : …").
FileLooked makeIfMissing(const QString& path, PasswordFileResult& error)
{
    const platform::FileWalk walk = platform::WalkToFile(path);
    // Read, refused and named there.
    if (walk.refused())
        return FileLooked::There;
    const auto failed = [&](int systemError, FileLooked looked) {
        error = fileFailure(PasswordFileResult::Failed, platform::ErrorNumberOfSystemError(systemError), path);
        return looked;
    };
    if (!walk.reached()) {
        // A folder missing on the way (or a file in its place): no file there.
        const bool missing = walk.error == ENOENT || walk.error == ENOTDIR;
        return failed(walk.error, missing ? FileLooked::NotMade : FileLooked::OutOfReach);
    }
    const QByteArray name = QFile::encodeName(walk.name);
    struct stat st {};
    if (::fstatat(walk.folder.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return FileLooked::There;
    if (errno != ENOENT)
        return failed(errno, FileLooked::OutOfReach);
    // Another user's link or pipe put at the name since the look above is
    // there to be read: its reading refuses it and names it.
    const auto namedThere = [&] { return platform::NamedRefusalIn(walk.folder, walk.name).found(); };
    // A folder its owner may not write is refused by the rule of every
    // writer, whoever runs the program.
    if (!platform::MayReplaceIn(walk.folder, walk.name))
        return namedThere() ? FileLooked::There : failed(EACCES, FileLooked::NotMade);
    const int fd =
        ::openat(walk.folder.fd(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return FileLooked::There;
    }
    const int notMade = errno;
    // Made meanwhile by another copy: there.
    if (notMade == EEXIST || namedThere())
        return FileLooked::There;
    return failed(notMade, FileLooked::NotMade);
}

// Whether "passe" is there to be read, asked by the walk its reading takes:
// another user's link in its place, leading to a file or nowhere, is read
// (and so refused, and named) rather than taken for no file.
bool passwordFileThere(const QString& path)
{
    const platform::FileFound file = platform::FindFile(path);
    return file.kind != platform::FileFound::Missing || file.refused();
}

// Reads the lines of the file that may be entries, trimmed; blank lines and
// lines that cannot be entries are passed over. Each is looked at whole where
// it is used: a check passes over what is no entry, and a rewrite drops it.
// Another user's link in the file's place (or a folder's) is not read
// through: its entries would be checked and rewritten into "passe".
bool readEntries(const QString& path, QStringList& entries, PasswordFileResult& error)
{
    const platform::FileOpened opened = platform::OpenToRead(path);
    if (!opened.refusedLink.isEmpty()) {
        error.status = PasswordFileResult::Failed;
        error.description = platform::LinkOfAnotherUserText(opened.refusedLink);
        return false;
    }
    // A pipe, a device or a socket in its place is not opened: it is named.
    if (!opened.notOrdinaryFile.isEmpty()) {
        error = failure(PasswordFileResult::Failed, vb::ErrPermissionDenied);
        error.description = platform::NotOrdinaryFileText(opened.notOrdinaryFile);
        return false;
    }
    if (opened.fd < 0) {
        const bool missing = opened.error == ENOENT;
        error = fileFailure(missing ? PasswordFileResult::FileNotFound : PasswordFileResult::Failed,
                            missing ? vb::ErrFileNotFound : vb::ErrPermissionDenied, path);
        return false;
    }
    QFile file;
    file.open(opened.fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    // A file its owner may not read is refused, whoever runs the program, and
    // so is anything else than a file: a folder in its place, or a pipe or a
    // device, which is named (no entry is read from it, nor written to it).
    struct stat st {};
    const bool looked = ::fstat(opened.fd, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode) || !(st.st_mode & S_IRUSR)) {
        error = fileFailure(PasswordFileResult::Failed, vb::ErrPermissionDenied, path);
        if (looked && platform::IsNoOrdinaryFile(st.st_mode))
            error.description = platform::NotOrdinaryFileText(opened.path);
        return false;
    }
    QByteArray bytes;
    switch (platform::ReadAtMost(file, kMaxFileBytes, bytes)) {
    case platform::BoundedRead::Read:
        break;
    case platform::BoundedRead::TooLarge:
        error.status = PasswordFileResult::Failed;
        error.description = PasswordFileTooLongText();
        return false;
    case platform::BoundedRead::Failed:
        // Entries that could not be read are neither checked nor rewritten away.
        error = fileFailure(PasswordFileResult::Failed, vb::ErrDeviceIO, path);
        return false;
    }
    // No entry is longer than a couple of hundred characters: a longer line
    // is passed over before it is looked at.
    constexpr qsizetype kLongestLine = 512;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = QByteArrayView(bytes.constData() + start, end - start).trimmed();
        if (line.size() <= kLongestLine && line.startsWith("pbkdf2-"))
            entries << QString::fromLatin1(line);
        start = end + 1;
    }
    return true;
}

bool writeEntries(const QString& path, const QStringList& entries, PasswordFileResult& error)
{
    QByteArray data;
    for (const QString& entry : entries)
        if (IsPasswordEntry(entry))
            data += entry.toLatin1() + "\r\n";
    if (data.size() > kMaxFileBytes) {
        // A file the program would then refuse to read: nothing is written.
        error.status = PasswordFileResult::Failed;
        error.description = PasswordFileFullText();
        return false;
    }
    const platform::SaveResult saved = platform::SaveFile(path, data);
    if (saved.diskFull) {
        error = fileFailure(PasswordFileResult::Failed, vb::ErrDiskFull, path);
        return false;
    }
    switch (saved.outcome) {
    case platform::SaveOutcome::Saved:
        return true;
    case platform::SaveOutcome::NotOpened:
        error = fileFailure(PasswordFileResult::Failed, vb::ErrPermissionDenied, path);
        if (!saved.notOrdinaryFile.isEmpty())
            error.description = platform::NotOrdinaryFileText(saved.notOrdinaryFile);
        return false;
    case platform::SaveOutcome::LinkNotFollowed:
        error.status = PasswordFileResult::Failed;
        error.description = platform::LinkOfAnotherUserText(saved.refusedLink);
        return false;
    case platform::SaveOutcome::NotWritten:
        break;
    }
    error = fileFailure(PasswordFileResult::Failed, vb::ErrPathFileAccess, path);
    return false;
}

// The entries of the password just verified that still have a salt of their
// own take the file's salt, so that the next check of any password costs one
// hash fewer. Only entries of the count new entries get are rewritten (never
// made cheaper), and only when no other copy is changing the file: the
// password opened the program either way, and nothing is said.
void takeOverOlderEntries(const QString& path, const QStringList& entries, const EntriesCheck& check)
{
    if (check.fileFormEntry.isEmpty() || !platform::MayReplace(path))
        return;
    QSet<QString> older;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (check.verifying[i] && PasswordEntryCost(entries[i]) == PasswordIterations()
            && entries[i] != check.fileFormEntry)
            older.insert(entries[i]);
    if (older.isEmpty())
        return;
    platform::SharedFileLock lock(lockPath(path));
    if (!lock.lock(0))
        return;
    QStringList now;
    PasswordFileResult ignored;
    if (!readEntries(path, now, ignored))
        return;
    bool changed = false;
    for (QString& entry : now) {
        if (older.contains(entry)) {
            entry = check.fileFormEntry;
            changed = true;
        }
    }
    if (changed)
        writeEntries(path, now, ignored);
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

QString PasswordFileBusyText()
{
    return QStringLiteral("Le fichier des mots de passe est en cours de modification par une autre copie de "
                          "Calvorin. Réessayez dans un instant.");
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

PasswordFileResult PasswordExists(const QString& password, const OlderSaltsWait& wait)
{
    const QString path = PasswordFilePath();
    PasswordFileResult result;
    switch (makeIfMissing(path, result)) {
    case FileLooked::There:
        break;
    case FileLooked::NotMade:
        // No entry is in a file that is not there: nothing is found, and the
        // caller that would write it is told why it can't.
        result.status = PasswordFileResult::NotMade;
        return result;
    case FileLooked::OutOfReach:
        return result;
    }
    // No entry is ever made for an empty password, nor for one of blanks
    // alone (the dialogs refuse both): it is refused at once, without an
    // entry read or hashed (an older file's check lasts minutes).
    if (password.trimmed().isEmpty() || !passwordFileThere(path))
        return {};
    QStringList entries;
    if (!readEntries(path, entries, result))
        return result;
    const EntriesCheck check = checkEveryEntry(password, entries, EntriesSought::First, wait);
    if (check.stopped)
        return stoppedCheck();
    result.found = check.verifying.contains(true);
    if (result.found)
        takeOverOlderEntries(path, entries, check);
    return result;
}

PasswordFileResult AddPassword(const QString& password)
{
    const QString path = PasswordFilePath();
    PasswordFileResult result;
    // A file that is not there and can't be made takes no entry: the cause
    // names it, before any lock is asked for beside it.
    if (makeIfMissing(path, result) != FileLooked::There) {
        result.status = PasswordFileResult::Failed;
        return result;
    }
    QStringList entries;
    if (passwordFileThere(path) && !readEntries(path, entries, result))
        return result;
    // The hash is made before the lock, for the file as it is read here; made
    // again only when another copy's change meanwhile gave the file another salt.
    QString entry = HashPasswordForFile(password, entries);
    platform::SharedFileLock lock(lockPath(path));
    if (!takeLock(lock, path, result))
        return result;
    entries.clear();
    if (passwordFileThere(path) && !readEntries(path, entries, result))
        return result;
    if (!EntryFitsFile(entry, entries))
        entry = HashPasswordForFile(password, entries);
    entries << entry;
    writeEntries(path, entries, result);
    return result;
}

PasswordFileResult ChangePassword(const QString& oldPassword, const QString& newPassword,
                                  const OlderSaltsWait& wait)
{
    const QString path = PasswordFilePath();
    // The old password is checked as any check does: a missing file (a new
    // installation, no password ever created) is made empty first, and then
    // holds no entry of it. A file that can't be made (or reached) can't be
    // changed either: that is the failure, naming the file, whatever the old
    // password.
    PasswordFileResult result;
    if (makeIfMissing(path, result) != FileLooked::There) {
        result.status = PasswordFileResult::Failed;
        return result;
    }
    // An empty old password, or one of blanks alone, has no entry: nothing
    // is read, checked or written.
    if (oldPassword.trimmed().isEmpty() || !passwordFileThere(path))
        return result;
    QStringList entries;
    if (!readEntries(path, entries, result))
        return result;
    // The check of the old password (of an older file's entries, a hash
    // each: minutes) is made without the lock, so that other copies add and
    // change passwords meanwhile. The lock is then taken for the write alone:
    // the file is read again under it, and what another copy wrote meanwhile
    // is kept. An entry of a salt not met before (rare: another copy's entries
    // share the file's salt) is checked with the lock given back, and the
    // file read again after.
    DerivedKeys derived;
    QString newEntry;
    for (bool firstRead = true;; firstRead = false) {
        const EntriesCheck old = checkEveryEntry(oldPassword, entries, EntriesSought::All, wait, &derived);
        if (old.stopped)
            return stoppedCheck();
        if (!old.verifying.contains(true)) {
            // No entry at the first read: a wrong old password. None at a later
            // one: another copy changed it since the check began. Nothing is
            // written either way.
            if (!firstRead)
                result.status = PasswordFileResult::ChangedMeanwhile;
            return result;
        }
        QStringList kept;
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (!old.verifying[i])
                kept << entries[i];
        if (!EntryFitsFile(newEntry, kept))
            newEntry = HashPasswordForFile(newPassword, kept);

        platform::SharedFileLock lock(lockPath(path));
        if (!takeLock(lock, path, result))
            return result;
        QStringList now;
        if (!readEntries(path, now, result))
            return result;
        if (now != entries) {
            if (SaltsToHash(now, derived) > 0) {
                entries = now;
                continue;
            }
            // Every salt of the file is met: the check again costs no hash.
            const EntriesCheck again = CheckEntries(oldPassword, now, EntriesSought::All, {}, &derived);
            if (!again.verifying.contains(true)) {
                result.status = PasswordFileResult::ChangedMeanwhile;
                return result;
            }
            kept.clear();
            for (qsizetype i = 0; i < now.size(); ++i)
                if (!again.verifying[i])
                    kept << now[i];
            if (!EntryFitsFile(newEntry, kept)) {
                entries = now;
                continue;
            }
        }
        result.found = true;
        kept << newEntry;
        writeEntries(path, kept, result);
        return result;
    }
}
