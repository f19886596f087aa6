#include "platform/path_walk.h"
#include "platform/file_rights.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <climits>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// As many links as the system follows for one path: past them the path
// leads nowhere (ELOOP), as it would for the system.
constexpr int kMostLinksFollowed = 40;
// How often a name that changed between two looks at it (a file swapped for
// a link, a folder made by another copy) is looked at again.
constexpr int kMostLooks = 8;

int openTop()
{
    return ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The folder above `text` (itself free of links); empty for the top folder.
QByteArray folderAbove(const QByteArray& text)
{
    const qsizetype slash = text.lastIndexOf('/');
    return slash <= 0 ? QByteArray() : text.left(slash);
}

QList<QByteArray> namesOf(const QByteArray& path)
{
    QList<QByteArray> names;
    for (const QByteArray& name : path.split('/')) {
        if (!name.isEmpty() && name != ".")
            names << name;
    }
    return names;
}

// The path as the system would go through it from the current folder: made
// absolute without being cleaned, so that ".." after a link goes up from
// where the link led, as it does for the system.
QByteArray absoluteOf(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.startsWith('/'))
        return encoded;
    return QFile::encodeName(QDir::currentPath()) + '/' + encoded;
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

QString decoded(const QByteArray& text)
{
    return QFile::decodeName(text.isEmpty() ? QByteArray("/") : text);
}

// What one walk gives: the folder held and, walking to a file, the file's name.
struct Walked {
    int fd = -1;
    QByteArray text; // the folder's path free of links; empty for the top folder
    QByteArray name;
    QByteArray refused; // the link not followed
    QByteArray othersFolder; // a folder the walk made, found another user's
    int error = 0;
    QByteArray notFolder; // what stands where a folder is needed, with ENOTDIR
    QString cause; // the words of a cause no other field names
    bool made = false;
};

enum class Goal { File, Folder };

// Goes through `names` from the folder open as `start` (whose path is
// `text`), one name at a time. Every name but a file's last one must be a
// folder, or a link the rule follows, whose path is then gone through in
// its place. The descriptor `start` becomes the walk's. With a `keeper`
// (a folder kept as his: WalkToFolderKeptBy), his links on the whole road
// are followed too; once one was, the road must end at a folder of his,
// judged on the handle opened. Each failure on his road is told by what
// stopped it, never laid on his link.
Walked walk(int start, QByteArray text, QList<QByteArray> names, Goal goal, MissingFolders missing,
            std::optional<uid_t> keeper = std::nullopt)
{
    Walked w;
    w.fd = start;
    w.text = std::move(text);
    if (w.fd < 0) {
        w.error = errno ? errno : EBADF;
        return w;
    }
    int followed = 0;
    // The keeper's first link followed: what the walk names when his road
    // ends at this user's own folder or root's.
    QByteArray keepersLink;
    const auto fail = [&w](int error) {
        closeFd(w.fd);
        w.error = error;
        return w;
    };
    while (!names.isEmpty()) {
        const QByteArray name = names.takeFirst();
        const bool last = names.isEmpty();
        if (name == "..") {
            const int above = ::openat(w.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (above < 0)
                return fail(errno);
            closeFd(w.fd);
            w.fd = above;
            w.text = folderAbove(w.text);
            w.made = false;
            if (last && goal == Goal::File)
                return fail(EISDIR);
            continue;
        }
        bool madeHere = false;
        bool toMake = false;
        int looks = 0;
        for (;;) {
            if (++looks > kMostLooks) {
                // Made, then gone each time it was opened: another user
                // removes it as it is made.
                w.cause = FolderRemovedWhileMadeText(decoded(w.text + '/' + name));
                return fail(EAGAIN);
            }
            // The name itself, a link included, opened where the walk is.
            const int opened = ::openat(w.fd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            if (opened < 0) {
                const int error = errno;
                if (error != ENOENT)
                    return fail(error);
                if (last && goal == Goal::File) {
                    w.name = name; // not there yet: made there
                    return w;
                }
                // Nothing is made on the keeper's road: what this user made
                // there would be his own, not the folder kept as the keeper's.
                if (missing != MissingFolders::Make || keeper)
                    return fail(ENOENT);
                AtWalkStep(WalkStep::FolderToMake);
                toMake = true;
                if (::mkdirat(w.fd, name.constData(), 0777) == 0)
                    madeHere = true;
                else if (errno != EEXIST)
                    return fail(errno);
                AtWalkStep(WalkStep::FolderMade);
                continue; // opened as any other name: what is there now is judged
            }
            struct stat st {};
            if (::fstat(opened, &st) != 0) {
                const int error = errno;
                ::close(opened);
                return fail(error);
            }
            if (S_ISLNK(st.st_mode)) {
                // The keeper's link anywhere on the road to the folder he
                // keeps, judged by its owner as opened here.
                const bool keepers = keeper && goal == Goal::Folder && st.st_uid == *keeper;
                if (!MayFollowLink(st.st_uid) && !keepers) {
                    // Named for itself, on the keeper's road as anywhere: a
                    // colleague's link there is his, not the keeper's.
                    ::close(opened);
                    closeFd(w.fd);
                    w.refused = w.text + '/' + name;
                    return w;
                }
                if (keepers && keepersLink.isEmpty() && !MayFollowLink(st.st_uid))
                    keepersLink = w.text + '/' + name;
                // The link read is the one judged: it is read through its own descriptor.
                AtWalkStep(WalkStep::LinkToRead);
                char target[PATH_MAX];
                const ssize_t size = ::readlinkat(opened, "", target, sizeof target);
                ::close(opened);
                if (size <= 0 || size == ssize_t(sizeof target))
                    return fail(size <= 0 ? errno : ENAMETOOLONG);
                if (++followed > kMostLinksFollowed) {
                    w.cause = LinkLoopText(decoded(w.text + '/' + name));
                    return fail(ELOOP);
                }
                const QByteArray leadsTo(target, size);
                if (leadsTo.startsWith('/')) {
                    closeFd(w.fd);
                    w.fd = openTop();
                    if (w.fd < 0)
                        return fail(errno);
                    w.text.clear();
                }
                QList<QByteArray> through = namesOf(leadsTo);
                if (through.isEmpty() && last && goal == Goal::File)
                    return fail(EISDIR); // a link to "/" or ".": the path ends in a folder
                names = through + names;
                w.made = false;
                break;
            }
            if (last && goal == Goal::File) {
                ::close(opened);
                w.name = name;
                return w;
            }
            if (!S_ISDIR(st.st_mode)) {
                ::close(opened);
                w.notFolder = w.text + '/' + name;
                return fail(ENOTDIR);
            }
            // A folder this walk was to make, and found made by another user
            // between its look and its opening (in a folder every user may
            // write, he may make his own there first, or put his in the place
            // of the one made): it is his, and what the program would keep in
            // it he could change. Judged by the owner of the folder opened,
            // through its own handle.
            if (toMake && !MayTakeFolderMade(st.st_uid)) {
                ::close(opened);
                closeFd(w.fd);
                w.othersFolder = w.text + '/' + name;
                return w;
            }
            closeFd(w.fd);
            w.fd = opened;
            w.text += '/' + name;
            w.made = madeHere;
            break;
        }
    }
    if (goal == Goal::File)
        return fail(EISDIR); // the path ends in a folder
    // The keeper's road ends at a folder of his, judged on the handle the
    // walk holds, which is the folder then written: a colleague's folder
    // there (his link leading to it, or a ".." into it) is named as the
    // colleague's; this user's own or root's, where his link led, is his
    // link refused.
    if (!keepersLink.isEmpty()) {
        struct stat st {};
        if (::fstat(w.fd, &st) != 0)
            return fail(errno);
        if (st.st_uid != *keeper) {
            closeFd(w.fd);
            if (MayTakeFolderMade(st.st_uid))
                w.refused = keepersLink;
            else
                w.othersFolder = w.text.isEmpty() ? QByteArray("/") : w.text;
            return w;
        }
    }
    return w;
}

Walked walkPath(const QString& path, Goal goal, MissingFolders missing, std::optional<uid_t> keeper = std::nullopt)
{
    if (path.isEmpty()) {
        Walked w;
        w.error = ENOENT;
        return w;
    }
    errno = 0;
    return walk(openTop(), QByteArray(), namesOf(absoluteOf(path)), goal, missing, keeper);
}

// What a walk tells its caller: the folder held (the walk's descriptor goes
// to it), the link refused, or the error.
template <typename Walk>
Walk told(const Walked& w)
{
    Walk walk;
    walk.error = w.error;
    walk.cause = w.cause;
    if (!w.notFolder.isEmpty())
        walk.notFolder = QFile::decodeName(w.notFolder);
    if (!w.refused.isEmpty())
        walk.refusedLink = QFile::decodeName(w.refused);
    else if (w.error == 0 && w.othersFolder.isEmpty())
        walk.folder = HeldFolder(w.fd, decoded(w.text));
    return walk;
}

FileWalk fileWalkOf(const Walked& w)
{
    FileWalk walk = told<FileWalk>(w);
    if (walk.reached())
        walk.name = QFile::decodeName(w.name);
    return walk;
}

// Opens for reading the file a walk reached. A name swapped for a link since
// the walk looked at it is not followed (O_NOFOLLOW: ELOOP), and the walk
// is made again, which judges that link.
FileOpened openWalked(const std::function<FileWalk()>& walkAgain)
{
    FileOpened file;
    for (int looks = 0; looks < kMostLooks; ++looks) {
        const FileWalk walk = walkAgain();
        if (walk.refused()) {
            file.refusedLink = walk.refusedLink;
            return file;
        }
        if (!walk.reached()) {
            file.error = walk.error;
            return file;
        }
        file.path = walk.path();
        const QByteArray name = QFile::encodeName(walk.name);
        // What is no ordinary file is looked at, never opened; one put there
        // after this look fails to open (a socket), or is opened and seen
        // below: either way it is named, not taken for the system's refusal.
        const auto noOrdinaryFile = [&] {
            struct stat st {};
            return ::fstatat(walk.folder.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
                && IsNoOrdinaryFile(st.st_mode);
        };
        const auto notOrdinary = [&file] {
            file.notOrdinaryFile = file.path;
            file.error = ENXIO;
            return file;
        };
        if (noOrdinaryFile())
            return notOrdinary();
        AtWalkStep(WalkStep::FileToRead);
        const int fd = ::openat(walk.folder.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            file.error = errno;
            if (file.error == ELOOP)
                continue;
            if (file.error != ENOENT && noOrdinaryFile())
                return notOrdinary();
            return file;
        }
        if (struct stat st {}; ::fstat(fd, &st) == 0 && IsNoOrdinaryFile(st.st_mode)) {
            ::close(fd);
            return notOrdinary();
        }
        // Non-blocking only to open it: a pipe put in a file's place would
        // otherwise hold the opening until something writes into it.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        file.fd = fd;
        file.error = 0;
        return file;
    }
    return file;
}

} // namespace

HeldFolder::HeldFolder(int fd, QString path)
    : m_fd(fd)
    , m_path(std::move(path))
{
}

HeldFolder::HeldFolder(const HeldFolder& other)
    : m_fd(other.m_fd >= 0 ? ::fcntl(other.m_fd, F_DUPFD_CLOEXEC, 0) : -1)
    , m_path(other.m_path)
{
}

HeldFolder& HeldFolder::operator=(const HeldFolder& other)
{
    if (this != &other) {
        HeldFolder copy(other);
        *this = std::move(copy);
    }
    return *this;
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : m_fd(other.m_fd)
    , m_path(std::move(other.m_path))
{
    other.m_fd = -1;
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other) {
        closeFd(m_fd);
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

HeldFolder::~HeldFolder()
{
    closeFd(m_fd);
}

QString HeldFolder::filePath(const QString& name) const
{
    return m_path == QStringLiteral("/") ? QLatin1Char('/') + name : m_path + QLatin1Char('/') + name;
}

bool HeldFolder::sameAs(const HeldFolder& other) const
{
    struct stat mine {};
    struct stat theirs {};
    return m_fd >= 0 && other.m_fd >= 0 && ::fstat(m_fd, &mine) == 0 && ::fstat(other.m_fd, &theirs) == 0
        && mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

int HeldFolder::openForReading() const
{
    if (m_fd < 0)
        return -1;
    return ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool MayFollowLink(uid_t linkOwner)
{
    return linkOwner == ::geteuid() || linkOwner == 0;
}

bool MayTakeFolderMade(uid_t folderOwner)
{
    return folderOwner == ::geteuid() || folderOwner == 0;
}

QString FolderWalk::refusalText() const
{
    return othersFolder.isEmpty() ? LinkOfAnotherUserText(refusedLink) : FolderOfAnotherUserText(othersFolder);
}

QString FileWalk::refusalText() const
{
    return othersFolder.isEmpty() ? LinkOfAnotherUserText(refusedLink) : FolderOfAnotherUserText(othersFolder);
}

namespace {

template <typename Walk>
QString causeOf(const Walk& walk)
{
    if (walk.refused())
        return walk.refusalText();
    if (!walk.notFolder.isEmpty())
        return NotFolderText(walk.notFolder);
    return walk.cause;
}

} // namespace

QString FolderWalk::causeText() const
{
    return causeOf(*this);
}

QString FileWalk::causeText() const
{
    return causeOf(*this);
}

FileWalk WalkToFile(const QString& path)
{
    return fileWalkOf(walkPath(path, Goal::File, MissingFolders::Stop));
}

FolderWalk WalkToFolder(const QString& path, MissingFolders missing)
{
    const Walked w = walkPath(path, Goal::Folder, missing);
    FolderWalk walk = told<FolderWalk>(w);
    walk.othersFolder = QFile::decodeName(w.othersFolder);
    walk.made = walk.reached() && w.made;
    return walk;
}

FolderWalk WalkToFolderKeptBy(uid_t keeper, const QString& path, MissingFolders missing)
{
    const Walked w = walkPath(path, Goal::Folder, missing, keeper);
    FolderWalk walk = told<FolderWalk>(w);
    walk.othersFolder = QFile::decodeName(w.othersFolder);
    walk.made = walk.reached() && w.made;
    return walk;
}

FileOpened OpenToRead(const QString& path)
{
    return openWalked([&path] { return WalkToFile(path); });
}

FileWalk WalkToFileIn(const HeldFolder& folder, const QString& name)
{
    const QList<QByteArray> names = namesOf(QFile::encodeName(name));
    if (!folder.isOpen() || names.isEmpty()) {
        FileWalk none;
        none.error = folder.isOpen() ? EISDIR : EBADF;
        return none;
    }
    const int start = ::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0);
    const QByteArray text = folder.path() == QStringLiteral("/") ? QByteArray() : QFile::encodeName(folder.path());
    return fileWalkOf(walk(start, text, names, Goal::File, MissingFolders::Stop));
}

FileWalk WalkToFileIn(const FolderWalk& folder, const QString& name)
{
    if (folder.reached())
        return WalkToFileIn(folder.folder, name);
    FileWalk stopped;
    stopped.refusedLink = folder.refusedLink;
    stopped.othersFolder = folder.othersFolder;
    stopped.notFolder = folder.notFolder;
    stopped.keptMissing = folder.keptMissing;
    stopped.cause = folder.cause;
    stopped.error = folder.error != 0 ? folder.error : folder.refused() ? EACCES : ENOENT;
    return stopped;
}

FolderWalk WalkToFolderIn(const HeldFolder& folder, const QString& name)
{
    if (!folder.isOpen()) {
        FolderWalk none;
        none.error = EBADF;
        return none;
    }
    const int start = ::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0);
    const QByteArray text = folder.path() == QStringLiteral("/") ? QByteArray() : QFile::encodeName(folder.path());
    const Walked w = walk(start, text, namesOf(QFile::encodeName(name)), Goal::Folder, MissingFolders::Stop);
    FolderWalk reached = told<FolderWalk>(w);
    reached.othersFolder = QFile::decodeName(w.othersFolder);
    return reached;
}

FileOpened OpenToReadIn(const HeldFolder& folder, const QString& name)
{
    return openWalked([&folder, &name] { return WalkToFileIn(folder, name); });
}

namespace {

// What the walk `walkToFile` reaches holds at the file's name.
FileFound findWalked(const std::function<FileWalk()>& walkToFile)
{
    FileFound found;
    for (int looks = 0; looks < kMostLooks; ++looks) {
        const FileWalk walk = walkToFile();
        if (walk.refused()) {
            found.refusedLink = walk.refusedLink;
            return found;
        }
        if (!walk.reached()) {
            found.kind = walk.error == EISDIR ? FileFound::Folder : FileFound::Missing;
            return found;
        }
        // Looked at in the folder reached, the name itself and not where it
        // may lead: a link put there since the walk went by is judged by the
        // walk made again.
        struct stat st {};
        if (::fstatat(walk.folder.fd(), QFile::encodeName(walk.name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return found;
        if (S_ISLNK(st.st_mode))
            continue;
        found.kind = S_ISREG(st.st_mode) ? FileFound::File : S_ISDIR(st.st_mode) ? FileFound::Folder : FileFound::Other;
        found.size = st.st_size;
        if (found.kind == FileFound::File)
            found.identity = IdentityOf(st);
        return found;
    }
    return found;
}

} // namespace

QString PathAsGone(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QString whole = QDir::fromNativeSeparators(path);
    // A name relative to the current folder stays so, as the system takes it.
    bool absolute = whole.startsWith(QLatin1Char('/'));
    QStringList gone;
    const auto joined = [&gone, &absolute] {
        const QString names = gone.join(QLatin1Char('/'));
        return absolute ? QLatin1Char('/') + names : names.isEmpty() ? QStringLiteral(".") : names;
    };
    for (const QString& name : whole.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("."))
            continue;
        if (name != QLatin1String("..") || (!absolute && (gone.isEmpty() || gone.last() == name))) {
            gone << name; // a relative name's ".." above its start stays
            continue;
        }
        if (gone.isEmpty())
            continue; // above the top folder is the top folder
        struct stat st {};
        if (::lstat(QFile::encodeName(joined()).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            // Up from where the link leads: that folder named free of links.
            const QString leadsTo = QFileInfo(joined()).canonicalFilePath();
            if (leadsTo.isEmpty())
                return QDir::cleanPath(whole); // leading nowhere: no file was reached there
            gone = leadsTo.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            absolute = true;
        }
        if (!gone.isEmpty())
            gone.removeLast();
    }
    return joined();
}

FileFound FindFile(const QString& path)
{
    return findWalked([&path] { return WalkToFile(path); });
}

FileFound FindFileIn(const HeldFolder& folder, const QString& name)
{
    return findWalked([&folder, &name] { return WalkToFileIn(folder, name); });
}

} // namespace platform
