#include "platform/registry.h"
#include "core/vb.h"
#include "platform/dialogs.h"
#include "platform/file_rights.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "platform/text_codec.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Value {
    QString name;
    QString text;
};
struct Key {
    QString path;
    QMap<QString, Value> values; // by lower-case name: names are not case-sensitive
};

// What identifies one state of the store's file: another copy's change
// replaces the file (a new inode) or rewrites it (a new size or time), and a
// change of its rights is a change too. It is taken at the end of the walk
// to the file (platform/path_walk.h): another user's link on the way (the
// file's own, or a folder's) is a state of its own, and nothing behind it is
// looked at.
struct FileState {
    bool exists = false;  // something is at the name the walk reached
    bool target = false;  // and it is no link (one put there since the walk went by)
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    mode_t mode = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    QString refusedLink; // another user's link met on the way
    int error = 0;       // the way was cut (a folder that may not be gone through…); not a missing folder

    bool operator==(const FileState&) const = default;

    // The same file holding the same bytes, whatever became of its rights
    // and names since (a file set aside and put back is the same file).
    bool sameBytes(const FileState& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size
            && modifiedNs == other.modifiedNs;
    }

    static FileState of(const platform::FileWalk& walk)
    {
        FileState s;
        if (walk.refused()) {
            s.refusedLink = walk.refusedLink;
            return s;
        }
        if (!walk.reached()) {
            // A folder missing on the way is a store not made yet.
            if (walk.error != ENOENT)
                s.error = walk.error;
            return s;
        }
        struct stat st {};
        if (::fstatat(walk.folder.fd(), QFile::encodeName(walk.name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                s.error = errno;
            return s;
        }
        s.exists = true;
        s.target = !S_ISLNK(st.st_mode);
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.mode = st.st_mode;
        s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        return s;
    }
};

// While a RegErrorBatch lives (a LoadSettings), its reads take the file as
// it was at the first of them: the values read together come from one state
// of the store, and the file is looked at once rather than 25 times.
int g_batchDepth = 0;
bool g_batchLooked = false;

// While GetRegValue makes a missing key, its failure is that of a read: a
// store that could not be read is told as such.
bool g_reading = false;
class ReadingScope {
public:
    ReadingScope() : m_was(g_reading) { g_reading = true; }
    ~ReadingScope() { g_reading = m_was; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    bool m_was;
};

// The program's words for a system error met while a file was being moved
// or written, as its other writers say them ("Permission refusée").
QString DescriptionOfError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return vb::ErrorDescription(vb::ErrDiskFull);
    case ENOENT:
    case ENOTDIR:
        return vb::ErrorDescription(vb::ErrPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
        return vb::ErrorDescription(vb::ErrPermissionDenied);
    case EIO:
        return vb::ErrorDescription(vb::ErrDeviceIO);
    default:
        return vb::ErrorDescription(vb::ErrPathFileAccess);
    }
}

// The program asks the store for the same few keys and names again and
// again: their lower-case forms (names are not case-sensitive) are made once.
QString lowered(const QString& text)
{
    static QHash<QString, QString> known;
    const auto it = known.constFind(text);
    if (it != known.constEnd())
        return *it;
    if (known.size() > 1024)
        known.clear();
    return *known.insert(text, text.toLower());
}

// The store as its file holds it. Another copy of the program may change the
// file at any time: a read takes the file again when it is no longer the one
// read last, and a change is made under the store's lock on the file as it
// is then, so that only the value changed is written and every value another
// copy wrote stays.
struct Store {
    bool loaded = false;
    FileState state; // of the file when it was read
    QMap<QString, Key> keys; // by lower-case "ROOT\path"

    static QString rootName(RootKey root)
    {
        return root == HKEY_CURRENT_USER ? QStringLiteral("HKEY_CURRENT_USER") : QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    static QString normalPath(RootKey root, const QString& keyPath)
    {
        static QHash<QString, QString> known[2];
        QHash<QString, QString>& forRoot = known[root == HKEY_CURRENT_USER ? 1 : 0];
        const auto it = forRoot.constFind(keyPath);
        if (it != forRoot.constEnd())
            return *it;
        QString p = keyPath;
        p.replace(QLatin1Char('/'), QLatin1Char('\\'));
        while (p.endsWith(QLatin1Char('\\')))
            p.chop(1);
        while (p.startsWith(QLatin1Char('\\')))
            p.remove(0, 1);
        if (forRoot.size() > 1024)
            forRoot.clear();
        return *forRoot.insert(keyPath, rootName(root) + QLatin1Char('\\') + p);
    }
    static QString escape(const QString& s)
    {
        QString out;
        for (const QChar c : s) {
            if (c == QLatin1Char('\\'))
                out += QStringLiteral("\\\\");
            else if (c == QLatin1Char('\n'))
                out += QStringLiteral("\\n");
            else if (c == QLatin1Char('\r'))
                out += QStringLiteral("\\r");
            else if (c == QLatin1Char('='))
                out += QStringLiteral("\\e");
            else
                out += c;
        }
        return out;
    }
    static QString unescape(const QString& s)
    {
        QString out;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
                const QChar n = s[++i];
                out += n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('r') ? QChar('\r')
                     : n == QLatin1Char('e') ? QChar('=') : n;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    // What reading the file found. An unreadable store is never written (it
    // would be wiped): it is "access denied" and the program runs on the
    // defaults. Another user's link in the file's place, or in a folder's on
    // its way, is not read through: the store is unreadable, and the link is
    // named wherever that is told. So is a pipe or a device in the file's
    // place: unreadable, named, and never replaced. A file that is not a
    // store is told once, when read, and is kept as "registry.ini.bak" when
    // the first write replaces it.
    bool unreadable = false;
    bool foreign = false;
    QString readRefusedLink; // the link the last read did not read through
    QString readNotOrdinary; // what the last read found in the file's place that is no ordinary file
    // The bytes of the file that is not a store, when the read took them
    // whole: a backup on another disk (the user's own link leads there) is
    // written from them.
    QByteArray foreignBytes;
    bool foreignWhole = false;
    // Why the last change stored nothing (None when it stored or had nothing to store).
    platform::StoreRefusal refusal = platform::StoreRefusal::None;
    // The link it did not write through (LinkNotFollowed).
    QString refusedLink;
    // What is no ordinary file in the place of the file or of its lock (NotOrdinaryFile).
    QString notOrdinaryFile;
    // The link refused was the backup's, or the backup could not be made
    // (REG_BACKUP_NOT_MADE): where it was to be, and the system's error.
    bool backupRefused = false;
    QString backupPath;
    int backupError = 0;
    // The file that is not a store is told once, whichever copy's operation
    // first read it, and after the store's lock is given back.
    bool foreignToTell = false;
    bool foreignTold = false;
    FileState foreignToldState;

    // A store of the program's 27 values is a few kilobytes.
    static constexpr qint64 kMaxStoreBytes = 1 << 20;
    // How often the backup's name is looked at again when something came
    // under it since the last look.
    static constexpr int kBackupLooks = 8;

    // The store's file, found (and its folder made) at the first operation.
    QString file;
    void locate()
    {
        if (!file.isEmpty())
            return;
        file = platform::RegistryFile();
    }
    QString lockPath() const { return file + QStringLiteral(".lock"); }
    QString readFrom; // the file `keys` were read from

    // Takes the file again when it is not the one read last.
    void refresh()
    {
        if (g_batchDepth > 0 && g_batchLooked && loaded && file == readFrom)
            return;
        g_batchLooked = g_batchDepth > 0;
        const platform::FileWalk walk = platform::WalkToFile(file);
        const FileState now = FileState::of(walk);
        if (!loaded || now != state || file != readFrom)
            read(now, walk);
    }

    // Reads the file as it is now, in the folder `walk` reached; `now` is its
    // state, taken before the read, so a change made during the read is seen
    // by the next refresh.
    void read(const FileState& now, const platform::FileWalk& walk)
    {
        loaded = true;
        state = now;
        readFrom = file;
        keys.clear();
        unreadable = false;
        foreign = false;
        readRefusedLink.clear();
        readNotOrdinary.clear();
        foreignBytes.clear();
        foreignWhole = false;
        if (!now.refusedLink.isEmpty()) {
            unreadable = true;
            readRefusedLink = now.refusedLink;
            return;
        }
        if (now.error != 0) {
            unreadable = true;
            return;
        }
        // No file, or a link that may be followed leads to none yet: an empty store.
        if (!now.exists || !walk.reached())
            return;
        // The name is opened where the walk went, and a link put there
        // meanwhile is judged as any other.
        const platform::FileOpened opened = platform::OpenToReadIn(walk.folder, walk.name);
        if (!opened.refusedLink.isEmpty()) {
            unreadable = true;
            readRefusedLink = opened.refusedLink;
            return;
        }
        // A pipe, a device or a socket is not opened, and is named.
        if (!opened.notOrdinaryFile.isEmpty()) {
            unreadable = true;
            readNotOrdinary = opened.notOrdinaryFile;
            return;
        }
        if (opened.fd < 0) {
            // Gone since it was looked at: the next look reads what replaced it.
            unreadable = opened.error != ENOENT;
            return;
        }
        // A file its owner may not read is not read, whoever runs the
        // program, and neither is anything else than a file (a folder, a pipe).
        struct stat st {};
        const bool looked = ::fstat(opened.fd, &st) == 0;
        if (!looked || !S_ISREG(st.st_mode) || !(st.st_mode & S_IRUSR)) {
            ::close(opened.fd);
            unreadable = true;
            if (looked && platform::IsNoOrdinaryFile(st.st_mode))
                readNotOrdinary = opened.path;
            return;
        }
        QFile stored;
        QByteArray bytes;
        platform::BoundedRead outcome = platform::BoundedRead::Failed;
        if (stored.open(opened.fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
            outcome = platform::ReadAtMost(stored, kMaxStoreBytes, bytes);
        else
            ::close(opened.fd);
        if (outcome == platform::BoundedRead::Failed) {
            unreadable = true; // every key is missing and may not be created: access denied, by each operation
            return;
        }
        if (outcome == platform::BoundedRead::TooLarge || !parse(platform::DecodeText(bytes))) {
            keys.clear();
            foreign = true;
            foreignWhole = outcome == platform::BoundedRead::Read;
            if (foreignWhole)
                foreignBytes = bytes;
            if (!foreignTold || !foreignToldState.sameBytes(now))
                foreignToTell = true;
        }
    }

    void tellForeign()
    {
        if (!foreignToTell)
            return;
        foreignToTell = false;
        foreignTold = true;
        foreignToldState = state;
        RegErrorText(ERROR_BADDB);
    }

    // Reads the store's text: "[key path]" lines, each followed by its
    // "name=value" lines; blank lines and ";" comments pass. False for any
    // other line: the file is not a store.
    bool parse(const QString& text)
    {
        Key* current = nullptr;
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() > 2) {
                const QString keyPath = line.mid(1, line.size() - 2).toString();
                Key& k = keys[keyPath.toLower()];
                k.path = keyPath;
                current = &k;
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (!current || eq <= 0)
                return false;
            const QString name = unescape(line.left(eq).toString());
            current->values[name.toLower()] = Value{name, unescape(line.mid(eq + 1).toString())};
        }
        return true;
    }

    // Whether the store may be written where `walk` went: it was read (or
    // does not exist yet), and the file (or, before it exists, its folder)
    // carries its owner's write permission and this user may write it
    // (platform/file_rights.h: another user's store in a folder every user
    // may write is not taken over, and another user's link in the store's
    // place, or on its way, is not followed: `refusedLink` then names it;
    // nor is a pipe or a device in the file's place replaced:
    // `notOrdinaryFile` names it).
    bool writable(const platform::FileWalk& walk)
    {
        refusedLink.clear();
        notOrdinaryFile.clear();
        backupRefused = false;
        if (walk.refused()) {
            refusedLink = walk.refusedLink;
            return false;
        }
        if (!readRefusedLink.isEmpty()) {
            refusedLink = readRefusedLink;
            return false;
        }
        if (!readNotOrdinary.isEmpty()) {
            notOrdinaryFile = readNotOrdinary;
            return false;
        }
        if (unreadable || !walk.reached())
            return false;
        const bool may = state.target ? (state.mode & S_IWUSR) && platform::MayReplaceIn(walk.folder, walk.name)
                                      // Not there yet, or a link that may be followed leads to no file yet: made there.
                                      : platform::MayReplaceIn(walk.folder, walk.name);
        // What came into the file's place since it was read (another user's
        // link, pipe or socket, in a shared settings folder) is judged as it
        // is now, and named as every writer names it; the store is not replaced.
        if (!may) {
            const platform::NamedRefusal found = platform::NamedRefusalIn(walk.folder, walk.name);
            refusedLink = found.refusedLink;
            notOrdinaryFile = found.notOrdinaryFile;
        }
        return may;
    }

    // Where the file that is not a store went, to be put back when the new
    // store could not be written: the old text is never lost.
    struct SetAside {
        platform::HeldFolder folder;
        QByteArray name;
        bool moved = false;
    };

    // Moves the file that is not a store, whole, to its backup
    // ("registry.ini.bak") in the folder the store's walk reached. The
    // backup's name is judged as every writer judges a name: another user's
    // link there is refused (1920, naming it) and stays as it is, with what
    // it leads to; the user's own link is followed; a file this user may not
    // replace there (a colleague's, in a shared folder) stays too
    // (REG_BACKUP_NOT_MADE). The move is one rename in the folders held,
    // never a copy that would follow a link; only when the user's own link
    // leads to another disk are the old bytes saved there instead. A name
    // found free is taken only while it still is: what another user puts
    // there after the look (a link of his, in a folder every user may
    // write) is looked at in its turn, never replaced unjudged.
    qint32 setAside(const platform::FileWalk& walk, SetAside& aside)
    {
        const QString backupName = walk.name + QStringLiteral(".bak");
        backupPath = walk.folder.filePath(backupName);
        backupError = 0;
        int error = EAGAIN;
        for (int looks = 0; looks < kBackupLooks && error == EAGAIN; ++looks) {
            const platform::FileWalk to = platform::WalkToFileIn(walk.folder, backupName);
            if (to.refused()) {
                refusedLink = to.refusedLink;
                backupRefused = true;
                return ERROR_CANT_ACCESS_FILE;
            }
            error = to.error;
            if (error != 0)
                break;
            const QByteArray name = QFile::encodeName(to.name);
            struct stat there {};
            const bool taken = ::fstatat(to.folder.fd(), name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0;
            if (taken && S_ISDIR(there.st_mode)) {
                error = EISDIR;
                break;
            }
            // A pipe or a device by that name is not replaced either, and
            // is named as every writer names it.
            if (taken && platform::IsNoOrdinaryFile(there.st_mode)) {
                notOrdinaryFile = to.folder.filePath(to.name);
                backupRefused = true;
                return ERROR_CANT_ACCESS_FILE;
            }
            // Another user's link or pipe put there since a look, which the
            // access check or the system refused: named all the same.
            const auto namedThere = [&] {
                const platform::NamedRefusal found = platform::NamedRefusalIn(to.folder, to.name);
                if (!found.found())
                    return false;
                refusedLink = found.refusedLink;
                notOrdinaryFile = found.notOrdinaryFile;
                backupRefused = true;
                return true;
            };
            if (!platform::MayReplaceIn(to.folder, to.name)) {
                if (namedThere())
                    return ERROR_CANT_ACCESS_FILE;
                error = EACCES;
                break;
            }
            platform::AtWalkStep(platform::WalkStep::Rename);
            // What came into the backup's place since the look above is
            // judged as there: a pipe put over the old backup is not
            // replaced, nor one the system refused to replace.
            const auto notOrdinaryThere = [&] {
                const QString other = platform::NoOrdinaryFileIn(to.folder, to.name);
                if (other.isEmpty())
                    return false;
                notOrdinaryFile = other;
                backupRefused = true;
                return true;
            };
            if (notOrdinaryThere())
                return ERROR_CANT_ACCESS_FILE;
            platform::AtWalkStep(platform::WalkStep::NameJudged);
            if (moveAside(walk, to.folder, name, taken)) {
                aside = SetAside{to.folder, name, true};
                return ERROR_SUCCESS;
            }
            error = errno == EEXIST && !taken ? EAGAIN : errno;
            if (error != EAGAIN && namedThere())
                return ERROR_CANT_ACCESS_FILE;
            if (error == EXDEV && foreignWhole) {
                const platform::SaveResult saved = platform::SaveFileIn(to.folder, to.name, foreignBytes);
                if (saved.saved())
                    return ERROR_SUCCESS; // the old file stays until the new store replaces it
                if (saved.outcome == platform::SaveOutcome::LinkNotFollowed) {
                    refusedLink = saved.refusedLink;
                    backupRefused = true;
                    return ERROR_CANT_ACCESS_FILE;
                }
                error = saved.diskFull ? ENOSPC : saved.outcome == platform::SaveOutcome::NotOpened ? EACCES : EIO;
            }
        }
        backupError = error;
        return REG_BACKUP_NOT_MADE;
    }

    // The file that is not a store takes the backup's name `name` in the
    // folder `to`, in one rename. A name found free must be free still (a
    // file system that cannot tell renames as before); a file of the
    // user's found there is replaced by the name: whatever stands under it
    // then goes itself, and nothing is written where a link would lead.
    static bool moveAside(const platform::FileWalk& walk, const platform::HeldFolder& to, const QByteArray& name,
                          bool taken)
    {
        const QByteArray from = QFile::encodeName(walk.name);
        if (!taken) {
            if (::renameat2(walk.folder.fd(), from.constData(), to.fd(), name.constData(), RENAME_NOREPLACE) == 0)
                return true;
            if (errno != EINVAL)
                return false;
        }
        return ::renameat(walk.folder.fd(), from.constData(), to.fd(), name.constData()) == 0;
    }

    // The file set aside goes back to its name (nothing was made there meanwhile: the lock is held).
    static void putBack(const platform::FileWalk& walk, const SetAside& aside)
    {
        if (!aside.moved)
            return;
        platform::AtWalkStep(platform::WalkStep::Rename);
        ::renameat2(aside.folder.fd(), aside.name.constData(), walk.folder.fd(), QFile::encodeName(walk.name).constData(),
                    RENAME_NOREPLACE);
    }

    // Writes `keys` in place of the file, in the folder `walk` reached: 0,
    // ERROR_CANTWRITE, ERROR_DISK_FULL when the disk had no room left for
    // it, or why the file that is not a store could not be set aside first
    // (ERROR_CANT_ACCESS_FILE, REG_BACKUP_NOT_MADE): the store is then not
    // replaced, and that file stays as it was.
    qint32 save(const platform::FileWalk& walk)
    {
        SetAside aside;
        if (foreign) {
            const qint32 code = setAside(walk, aside);
            if (code != ERROR_SUCCESS)
                return code;
        }
        QString text;
        for (const Key& k : keys) {
            text += QLatin1Char('[') + k.path + QStringLiteral("]\n");
            for (const Value& v : k.values)
                text += escape(v.name) + QLatin1Char('=') + escape(v.text) + QLatin1Char('\n');
            text += QLatin1Char('\n');
        }
        const platform::SaveResult saved = platform::SaveFileIn(walk.folder, walk.name, text.toUtf8());
        if (!saved.saved()) {
            putBack(walk, aside);
            if (saved.outcome == platform::SaveOutcome::LinkNotFollowed) {
                refusedLink = saved.refusedLink;
                return ERROR_CANT_ACCESS_FILE;
            }
            if (!saved.notOrdinaryFile.isEmpty()) {
                notOrdinaryFile = saved.notOrdinaryFile;
                return ERROR_CANT_ACCESS_FILE;
            }
            return saved.diskFull ? ERROR_DISK_FULL : ERROR_CANTWRITE;
        }
        foreign = false;
        foreignBytes.clear();
        return ERROR_SUCCESS;
    }

    // The store may not be written: `denied`, or 1920 for another user's
    // link or what is no ordinary file.
    qint32 refused(qint32 denied)
    {
        using platform::StoreRefusal;
        if (!refusedLink.isEmpty()) {
            refusal = StoreRefusal::LinkNotFollowed;
            return ERROR_CANT_ACCESS_FILE;
        }
        if (!notOrdinaryFile.isEmpty()) {
            refusal = StoreRefusal::NotOrdinaryFile;
            return ERROR_CANT_ACCESS_FILE;
        }
        refusal = StoreRefusal::MayNotWrite;
        return denied;
    }

    // One change of the store: under its lock, on the file as it is now.
    // `apply` changes `keys` and says whether there is anything to write.
    // Registry-style results: 0 success, `denied` when the store may not be
    // written (5 access denied to make a key, 1013 to write in one that
    // exists), 1920 when its file or lock is another user's link, 1013 not
    // written (also when another copy kept the store locked past the wait),
    // 112 not written for want of room on the disk.
    template <typename Apply>
    qint32 change(qint32 denied, Apply apply)
    {
        using platform::StoreRefusal;
        qint32 code = ERROR_SUCCESS;
        refusal = StoreRefusal::None;
        {
            if (!writable(platform::WalkToFile(file)))
                return refused(denied);
            platform::SharedFileLock lock(lockPath());
            if (!lock.lock()) {
                if (!lock.refusedLink().isEmpty()) {
                    refusedLink = lock.refusedLink();
                    refusal = StoreRefusal::LinkNotFollowed;
                    return ERROR_CANT_ACCESS_FILE;
                }
                if (!lock.notOrdinaryFile().isEmpty()) {
                    notOrdinaryFile = lock.notOrdinaryFile();
                    refusal = StoreRefusal::NotOrdinaryFile;
                    return ERROR_CANT_ACCESS_FILE;
                }
                // Another copy's lock passes; a lock that cannot be made at all does not.
                refusal = lock.diskFull()            ? StoreRefusal::NoRoom
                          : lock.heldByAnotherCopy() ? StoreRefusal::HeldByAnotherCopy
                                                     : StoreRefusal::MayNotWrite;
                return lock.diskFull() ? ERROR_DISK_FULL : ERROR_CANTWRITE;
            }
            // The path is gone through once more, under the lock: the file
            // is read, set aside and written in the folder reached, whatever
            // is put in the place of a folder on the way meanwhile. What
            // other copies wrote meanwhile: the file is read again unless it
            // is the one read last.
            const platform::FileWalk walk = platform::WalkToFile(file);
            const FileState now = FileState::of(walk);
            if (now != state || file != readFrom)
                read(now, walk);
            if (!writable(walk)) {
                code = refused(denied);
            } else if (apply()) {
                code = save(walk);
                if (code == ERROR_CANT_ACCESS_FILE)
                    refusal = notOrdinaryFile.isEmpty() ? StoreRefusal::LinkNotFollowed : StoreRefusal::NotOrdinaryFile;
                else if (code != ERROR_SUCCESS)
                    refusal = code == ERROR_DISK_FULL ? StoreRefusal::NoRoom : StoreRefusal::NotWritten;
                if (code == ERROR_SUCCESS) {
                    // No other copy writes while the lock is held: the file holds `keys`.
                    state = FileState::of(walk);
                } else {
                    read(FileState::of(walk), walk); // the store as the file has it
                }
            }
        }
        tellForeign();
        return code;
    }

    qint32 createKey(const QString& path)
    {
        locate();
        refresh();
        tellForeign();
        const QString id = lowered(path);
        if (keys.contains(id))
            return ERROR_SUCCESS;
        return change(ERROR_ACCESS_DENIED, [&] {
            if (keys.contains(id))
                return false;
            keys[id] = Key{path, {}};
            return true;
        });
    }

    qint32 setValue(const QString& path, const QString& name, const QString& text)
    {
        locate();
        refresh();
        tellForeign();
        // An unreadable store has no key to write in: it is access denied.
        const QString id = lowered(path);
        const qint32 denied = keys.contains(id) ? ERROR_CANTWRITE : ERROR_ACCESS_DENIED;
        return change(denied, [&] {
            Key& key = keys[id];
            if (key.path.isEmpty())
                key.path = path;
            const QString nameId = lowered(name);
            const auto it = key.values.constFind(nameId);
            if (it != key.values.constEnd() && it->name == name && it->text == text)
                return false; // the file holds it already
            key.values[nameId] = Value{name, text};
            return true;
        });
    }

    // Several values as one change: one lock, one write of the file, all or
    // nothing. `values` hold normalised key paths.
    qint32 setValues(const std::vector<platform::RegValue>& values)
    {
        locate();
        refresh();
        tellForeign();
        bool keysExist = true;
        for (const platform::RegValue& v : values)
            keysExist = keysExist && keys.contains(lowered(v.keyPath));
        const qint32 denied = keysExist ? ERROR_CANTWRITE : ERROR_ACCESS_DENIED;
        return change(denied, [&] {
            bool changed = false;
            for (const platform::RegValue& v : values) {
                Key& key = keys[lowered(v.keyPath)];
                if (key.path.isEmpty()) {
                    key.path = v.keyPath;
                    changed = true;
                }
                const QString nameId = lowered(v.valueName);
                const auto it = key.values.constFind(nameId);
                if (it != key.values.constEnd() && it->name == v.valueName && it->text == v.valueText)
                    continue; // the file holds it already
                key.values[nameId] = Value{v.valueName, v.valueText};
                changed = true;
            }
            return changed;
        });
    }

    Key* openKey(const QString& path)
    {
        locate();
        refresh();
        tellForeign();
        auto it = keys.find(lowered(path));
        return it == keys.end() ? nullptr : &it.value();
    }
};

Store& store()
{
    static Store s;
    return s;
}

QSet<qint32> g_shownInBatch;

} // namespace

namespace platform {

QString RegistryErrorMessage(qint32 code)
{
    static const QHash<qint32, QString> messages = {
        {-1003, QStringLiteral("Vous n'avez pas indiqué de sous-clé.")},
        {-1002, QStringLiteral("Vous n'avez pas indiqué de clé de registre.")},
        {87, QStringLiteral("Paramètres non valides pour accéder à la base de registre.")},
        {112, QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : disque plein.")
                  + QLatin1Char('\r') + QStringLiteral("Libérez de la place sur le disque, puis recommencez.")},
        {161, QStringLiteral("Le chemin indiqué n'est pas valide.")},
        {1009, QStringLiteral("La base de registre de la configuration est endommagée.")},
        {1010, QStringLiteral("La clé de registre de la configuration n'est pas valide.")},
        {1011, QStringLiteral("La clé de registre de la configuration n'a pas pu être ouverte.")},
        {1012, QStringLiteral("La clé de registre de la configuration n'a pas pu être lue.")},
        {1013, QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite.")},
        {1014, QStringLiteral("L'un des fichiers de la base de registre a dû être récupéré "
                              "à l'aide d'un journal ou d'une copie de secours. La récupération a réussi.")},
        {1015, QStringLiteral("La base de registre est endommagée. La structure de l'un des fichiers qui contiennent "
                              "les données de la base de registre est endommagée, ou l'image du fichier dans la mémoire du système "
                              "est endommagée, ou le fichier n'a pas pu être récupéré parce que la copie "
                              "de secours ou le journal était absent ou endommagé.")},
        {1016, QStringLiteral("Une opération d'entrée-sortie lancée par la base de registre a échoué sans reprise possible. "
                              "La base de registre n'a pas pu lire, écrire ou vider l'un des fichiers "
                              "qui contiennent l'image de la base de registre du système.")},
        {1017, QStringLiteral("Le système a tenté de charger ou de restaurer un fichier dans la base de registre, mais le "
                              "fichier indiqué n'est pas au format d'un fichier de la base de registre.")},
        {1018, QStringLiteral("Opération interdite sur une clé de la base de registre marquée pour suppression.")},
        {1019, QStringLiteral("Le système n'a pas pu réserver l'espace nécessaire dans un journal de la base de registre.")},
        {1020, QStringLiteral("Impossible de créer un lien symbolique dans une clé de la base de registre qui a déjà "
                              "des sous-clés ou des valeurs.")},
        {1021, QStringLiteral("Impossible de créer une sous-clé stable sous une clé parente volatile.")},
        {1369, QStringLiteral("L'état de transaction d'une sous-arborescence de la base de registre est incompatible avec "
                              "l'opération demandée.")},
    };
    const Store& s = store();
    const QString storeFile = QDir::toNativeSeparators(s.file.isEmpty() ? RegistryFile() : s.file);
    // A store that could not be read leaves every value at its default, and
    // the program goes on: the message says so, never that it cannot go on.
    const QString goesOn = g_reading ? QLatin1Char('\r') + QStringLiteral("Calvorin continue avec les options par défaut.")
                                     : QString();
    if (code == ERROR_ACCESS_DENIED)
        return QStringLiteral("Accès refusé à la base de registre ") + storeFile + QStringLiteral(". ")
             + QLatin1Char('\r') + QStringLiteral("Vérifiez avec votre administrateur.") + goesOn;
    // The file that is not a store stays as it was when its backup cannot be made.
    const QString damagedKept = QStringLiteral("La base de registre endommagée est gardée telle quelle. "
                                               "Vérifiez avec votre administrateur.");
    if (code == ERROR_CANT_ACCESS_FILE) {
        if (s.backupRefused)
            return QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ")
                 + (s.notOrdinaryFile.isEmpty() ? LinkOfAnotherUserText(s.refusedLink)
                                                : NotOrdinaryFileText(s.notOrdinaryFile))
                 + QLatin1Char('\r') + damagedKept;
        if (g_reading && (!s.readRefusedLink.isEmpty() || !s.readNotOrdinary.isEmpty()))
            return QStringLiteral("La base de registre de la configuration n'a pas pu être lue : ")
                 + (s.readRefusedLink.isEmpty() ? NotOrdinaryFileText(s.readNotOrdinary)
                                                : LinkOfAnotherUserText(s.readRefusedLink))
                 + QLatin1Char('\r') + QStringLiteral("Vérifiez avec votre administrateur.")
                 + goesOn;
        const QString why = !s.notOrdinaryFile.isEmpty()
                                ? NotOrdinaryFileText(s.notOrdinaryFile)
                                : LinkOfAnotherUserText(s.refusedLink.isEmpty() ? RegistryFile() : s.refusedLink);
        return QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : ") + why
             + QLatin1Char('\r') + QStringLiteral("Vérifiez avec votre administrateur.");
    }
    if (code == REG_BACKUP_NOT_MADE)
        return QStringLiteral("La clé de registre de la configuration n'a pas pu être écrite : la copie de secours ")
             + QDir::toNativeSeparators(s.backupPath) + QStringLiteral(" n'a pas pu être faite (")
             + DescriptionOfError(s.backupError) + QStringLiteral(").") + QLatin1Char('\r') + damagedKept;
    return messages.value(code);
}

RegErrorBatch::RegErrorBatch()
{
    if (g_batchDepth++ == 0) {
        g_shownInBatch.clear();
        g_batchLooked = false;
    }
}

RegErrorBatch::~RegErrorBatch()
{
    if (--g_batchDepth == 0) {
        g_shownInBatch.clear();
        g_batchLooked = false;
    }
}

QString RegistryFile()
{
    return SettingsFolder() + QStringLiteral("/registry.ini");
}

QString RegistryRefusedLink()
{
    return store().refusedLink;
}

QString RegistryNotOrdinaryFile()
{
    return store().notOrdinaryFile;
}

void ResetRegistry()
{
    store() = Store();
}

QStringList RegistryValueNames(RootKey root, const QString& keyPath)
{
    QStringList names;
    if (Key* k = store().openKey(Store::normalPath(root, keyPath)))
        for (const Value& v : k->values)
            names << v.name;
    return names;
}

bool RegistryKeyExists(RootKey root, const QString& keyPath)
{
    return store().openKey(Store::normalPath(root, keyPath)) != nullptr;
}

} // namespace platform

QString RegErrorText(qint32 code)
{
    const QString text = platform::RegistryErrorMessage(code);
    if (text.isEmpty())
        return text;
    if (g_batchDepth > 0) {
        if (g_shownInBatch.contains(code))
            return text;
        g_shownInBatch.insert(code);
    }
    MsgBox(text, MsgBox::Exclamation | MsgBox::OKOnly);
    return text;
}

bool CreateRegKey(RootKey root, const QString& keyPath)
{
    if (keyPath.isEmpty()) {
        RegErrorText(REG_NO_KEY);
        return false;
    }
    const qint32 code = store().createKey(Store::normalPath(root, keyPath));
    if (code != ERROR_SUCCESS) {
        RegErrorText(code);
        return false;
    }
    return true;
}

bool WriteRegValue(RootKey root, const QString& keyPath, const QString& valueName, const QString& valueText,
                   int& typeCode)
{
    if (keyPath.isEmpty()) {
        RegErrorText(REG_NO_KEY);
        return false;
    }
    if (valueName.isEmpty()) {
        RegErrorText(REG_NO_SUBKEY);
        return false;
    }
    typeCode = REG_SZ; // every value of the program is a text
    const qint32 code = store().setValue(Store::normalPath(root, keyPath), valueName, valueText);
    if (code != ERROR_SUCCESS) {
        // Nothing was stored: the store stays as the file has it, and says so.
        RegErrorText(code);
        return false;
    }
    return true;
}

bool SaveRegValue(RootKey root, const QString& keyPath, const QString& valueName, int /*typeCode*/,
                  const QString& valueText)
{
    if (!CreateRegKey(root, keyPath))
        return false;
    int type = REG_SZ;
    return WriteRegValue(root, keyPath, valueName, valueText, type);
}

namespace platform {

qint32 WriteRegValues(const std::vector<RegValue>& values, StoreRefusal* why)
{
    if (why)
        *why = StoreRefusal::None;
    std::vector<RegValue> normal;
    normal.reserve(values.size());
    for (const RegValue& v : values) {
        if (v.keyPath.isEmpty() || v.valueName.isEmpty()) {
            if (why)
                *why = StoreRefusal::NotWritten;
            return v.keyPath.isEmpty() ? REG_NO_KEY : REG_NO_SUBKEY;
        }
        normal.push_back(RegValue{v.root, Store::normalPath(v.root, v.keyPath), v.valueName, v.valueText});
    }
    if (normal.empty())
        return ERROR_SUCCESS;
    const qint32 code = store().setValues(normal);
    if (why && code != ERROR_SUCCESS)
        *why = store().refusal == StoreRefusal::None ? StoreRefusal::NotWritten : store().refusal;
    return code;
}

} // namespace platform

bool GetRegValue(RootKey root, const QString& keyPath, const QString& valueName, QString& result,
                 const QString& defaultText)
{
    if (keyPath.isEmpty()) {
        RegErrorText(REG_NO_KEY);
        return false;
    }
    const QString path = Store::normalPath(root, keyPath);
    Key* key = store().openKey(path);
    if (!key) {
        const ReadingScope reading;
        if (!CreateRegKey(root, keyPath))
            return false;
        key = store().openKey(path);
        if (!key) {
            result = defaultText;
            return true;
        }
    }
    const auto it = key->values.constFind(lowered(valueName));
    if (it != key->values.constEnd() && !it->text.isEmpty()) {
        const QString text = it->text.trimmed();
        result = text.isEmpty() ? defaultText : text;
        return true;
    }
    result = defaultText;
    RegErrorText(it == key->values.constEnd() ? ERROR_FILE_NOT_FOUND : ERROR_MORE_DATA);
    return false;
}
