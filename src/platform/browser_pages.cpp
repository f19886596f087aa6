#include "platform/browser_pages.h"
#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

// This user's or the administrator's: what no other user may give away.
bool ours(uid_t owner)
{
    return owner == ::geteuid() || owner == 0;
}

// Whether no other user may change what stands at a name in `folder` whose
// owner, when it is there, is `owner`.
bool keepsItsNames(const struct stat& folder, uid_t owner)
{
    if (!ours(folder.st_uid))
        return false;
    if (!(folder.st_mode & kOthersWrite))
        return true;
    return (folder.st_mode & S_ISVTX) && ours(owner);
}

// A descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

enum class PageFound {
    Own,     // the bytes, in an ordinary file of this user's or root's that no other user may write
    Missing, // nothing there, or an ordinary file that is not so: to be written
    Refused, // a link, a folder, a pipe, a device: neither written through nor replaced
};

PageFound pageIn(const HeldFolder& folder, const QString& name, const QByteArray& bytes)
{
    const QByteArray encoded = QFile::encodeName(name);
    struct stat st {};
    if (::fstatat(folder.fd(), encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? PageFound::Missing : PageFound::Refused;
    if (!S_ISREG(st.st_mode))
        return PageFound::Refused;
    if (!ours(st.st_uid) || (st.st_mode & kOthersWrite) || st.st_size != bytes.size())
        return PageFound::Missing;
    // Read through its own handle: the file read is the file judged.
    const Fd page(::openat(folder.fd(), encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (page.get() < 0 || ::fstat(page.get(), &opened) != 0 || !S_ISREG(opened.st_mode)
        || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
        return PageFound::Missing;
    QFile file;
    if (!file.open(page.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return PageFound::Missing;
    const QByteArray there = file.read(bytes.size() + 1);
    return there == bytes ? PageFound::Own : PageFound::Missing;
}

// The folder at `path`, made where it is missing (with those above it), but
// only in a folder no other user may change: the user's own cache folder
// may lie in a folder of the class's, where nothing of his is to be made.
FolderWalk ownFolderAt(const QString& path)
{
    FolderWalk walk = WalkToFolder(path);
    if (walk.reached())
        return TrustOf(walk.folder) == FolderTrust::Own ? walk : FolderWalk{};
    if (walk.error != ENOENT || walk.refused())
        return {};
    const QString above = QFileInfo(path).path();
    if (above == path || !ownFolderAt(above).reached())
        return {};
    walk = WalkToFolder(path, MissingFolders::Make);
    return walk.reached() && TrustOf(walk.folder) == FolderTrust::Own ? walk : FolderWalk{};
}

QString& runPagesFolder()
{
    static QString folder;
    return folder;
}

} // namespace

FolderTrust TrustOf(const HeldFolder& folder)
{
    if (!folder.isOpen())
        return FolderTrust::Others;
    Fd at(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat here {};
    if (at.get() < 0 || ::fstat(at.get(), &here) != 0)
        return FolderTrust::Others;
    for (const QByteArray& name : QFile::encodeName(folder.path()).split('/')) {
        if (name.isEmpty())
            continue;
        if (name == "." || name == "..")
            return FolderTrust::Others;
        // A link on the way is no folder: the path judged is free of links.
        at.reset(::openat(at.get(), name.constData(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
        struct stat below {};
        if (at.get() < 0 || ::fstat(at.get(), &below) != 0 || !keepsItsNames(here, below.st_uid))
            return FolderTrust::Others;
        here = below;
    }
    struct stat held {};
    if (::fstat(folder.fd(), &held) != 0 || held.st_dev != here.st_dev || held.st_ino != here.st_ino
        || !ours(here.st_uid))
        return FolderTrust::Others;
    if (!(here.st_mode & kOthersWrite))
        return FolderTrust::Own;
    return (here.st_mode & S_ISVTX) ? FolderTrust::OwnNames : FolderTrust::Others;
}

bool ProvideOwnPages(const HeldFolder& folder, const OwnPages& pages)
{
    for (const auto& [name, bytes] : pages) {
        if (pageIn(folder, name, bytes) == PageFound::Refused)
            return false;
    }
    for (const auto& [name, bytes] : pages) {
        if (pageIn(folder, name, bytes) == PageFound::Own)
            continue;
        if (!SaveFileIn(folder, name, bytes).saved())
            return false;
        // A page written over one that others could write keeps its rights:
        // they are taken back. The folder lets no one else put anything at
        // the name meanwhile.
        const QByteArray encoded = QFile::encodeName(name);
        struct stat st {};
        if (::fstatat(folder.fd(), encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::geteuid() && (st.st_mode & kOthersWrite))
            ::fchmodat(folder.fd(), encoded.constData(), st.st_mode & 07777 & ~kOthersWrite, 0);
        if (pageIn(folder, name, bytes) != PageFound::Own)
            return false;
    }
    return true;
}

FolderWalk OwnPagesFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (QDir::isAbsolutePath(cache)) {
        const FolderWalk own = ownFolderAt(QDir::cleanPath(cache) + QStringLiteral("/calvorin"));
        if (own.reached())
            return own;
    }
    QString& made = runPagesFolder();
    if (!made.isEmpty()) {
        const FolderWalk again = WalkToFolder(made);
        if (again.reached() && TrustOf(again.folder) == FolderTrust::Own)
            return again;
    }
    // Made afresh (mkdtemp: a new name, this user's, 0700), so never a
    // folder someone else put there first. (Qt names no temporary folder
    // when the one set is missing.)
    const QString temporary = QDir::tempPath();
    if (!QDir::isAbsolutePath(temporary))
        return {};
    QByteArray name = QFile::encodeName(QDir::cleanPath(temporary) + QStringLiteral("/calvorin-XXXXXX"));
    if (!::mkdtemp(name.data()))
        return {};
    made = QFile::decodeName(name);
    const FolderWalk walk = WalkToFolder(made);
    return walk.reached() && TrustOf(walk.folder) == FolderTrust::Own ? walk : FolderWalk{};
}

void ForgetOwnPagesFolder()
{
    runPagesFolder().clear();
}

QString PageToHand(const QString& path, const QString& name, const QByteArray& bytes)
{
    const FolderWalk where = WalkToFolder(QFileInfo(path).absolutePath());
    const QString written = QFileInfo(path).fileName();
    if (where.reached() && TrustOf(where.folder) != FolderTrust::Others
        && ProvideOwnPages(where.folder, {{written, bytes}}))
        return where.folder.filePath(written);
    const FolderWalk own = OwnPagesFolder();
    if (own.reached() && ProvideOwnPages(own.folder, {{name, bytes}}))
        return own.folder.filePath(name);
    return {};
}

} // namespace platform
