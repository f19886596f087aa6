#include "platform/file_rights.h"
#include "platform/path_walk.h"
#include "platform/walk_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The error every access check answers, where a test forces it (0: none).
int& accessRefusedForTest()
{
    static int error = 0;
    return error;
}

// Whether this user may do `what` (W_OK, X_OK…) to the name in the folder,
// as the system judges it for the user the program runs as.
bool SystemAllows(int folder, const char* name, int what)
{
    if (const int forced = accessRefusedForTest()) {
        errno = forced;
        return false;
    }
    return ::faccessat(folder, name, what, AT_EACCESS) == 0;
}

// Whether two paths name one place, as a message shows them.
bool SamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

FileToWrite FileWrittenFor(const QString& path)
{
    const FileWalk walk = WalkToFile(path);
    if (walk.refused())
        return {QString(), walk.refusedLink};
    if (!walk.reached()) // a folder on the way is missing: the save fails on its own
        return {QFileInfo(path).absoluteFilePath(), QString()};
    return {walk.path(), QString()};
}

QString LinkOfAnotherUserText(const QString& link)
{
    return QDir::toNativeSeparators(link) + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
}

QString FolderOfAnotherUserText(const QString& folder)
{
    return QDir::toNativeSeparators(folder) + QStringLiteral(" est un dossier d'un autre utilisateur");
}

QString KeptFolderMissingText(const QString& folder, uid_t keeper)
{
    // The login, read without the shared buffer of getpwuid.
    QString who = QStringLiteral("n° ") + QString::number(keeper);
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(keeper, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name
        && *found->pw_name)
        who = QStringLiteral("« ") + QString::fromLocal8Bit(found->pw_name) + QStringLiteral(" »");
    return QDir::toNativeSeparators(folder) + QStringLiteral(" n'existe pas, et seul l'utilisateur ") + who
         + QStringLiteral(" peut le créer");
}

QString LinkLoopText(const QString& link)
{
    return QDir::toNativeSeparators(link) + QStringLiteral(" : Trop de niveaux de liens symboliques");
}

QString FolderRemovedWhileMadeText(const QString& folder)
{
    return QDir::toNativeSeparators(folder) + QStringLiteral(" a été supprimé pendant sa création");
}

QString LinkOfAnotherUserCause(const QString& link, const QString& named)
{
    return SamePath(link, named) ? QStringLiteral("c'est un lien symbolique d'un autre utilisateur")
                                 : LinkOfAnotherUserText(link);
}

QString NotOrdinaryFileCause(const QString& path, const QString& named)
{
    return SamePath(path, named) ? QStringLiteral("ce n'est pas un fichier ordinaire") : NotOrdinaryFileText(path);
}

bool IsNoOrdinaryFile(mode_t mode)
{
    return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode);
}

QString NoOrdinaryFileIn(const HeldFolder& folder, const QString& name)
{
    struct stat st {};
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
        || !IsNoOrdinaryFile(st.st_mode))
        return {};
    return folder.filePath(name);
}

NamedRefusal NamedRefusalIn(const HeldFolder& folder, const QString& name)
{
    NamedRefusal found;
    struct stat st {};
    if (::fstatat(folder.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return found;
    if (S_ISLNK(st.st_mode) && !MayFollowLink(st.st_uid))
        found.refusedLink = folder.filePath(name);
    else if (IsNoOrdinaryFile(st.st_mode))
        found.notOrdinaryFile = folder.filePath(name);
    return found;
}

QString NotOrdinaryFileText(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" n'est pas un fichier ordinaire");
}

QString NotFolderText(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" n'est pas un dossier");
}

bool MayReplace(const QString& path)
{
    const FileWalk walk = WalkToFile(path);
    if (walk.refused())
        return false;
    if (!walk.reached())
        return true; // a folder not there leaves the save to fail on its own
    return MayReplaceIn(walk.folder, walk.name);
}

bool MayReplaceIn(const HeldFolder& folder, const QString& name)
{
    struct stat inFolder {};
    if (::fstat(folder.fd(), &inFolder) != 0)
        return true;
    if (!(inFolder.st_mode & S_IWUSR) || !SystemAllows(folder.fd(), ".", W_OK | X_OK))
        return false;
    const QByteArray file = QFile::encodeName(name);
    AtWalkStep(WalkStep::Judge);
    struct stat old {};
    if (::fstatat(folder.fd(), file.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0)
        return true;
    // A link put there since the way was gone through is not replaced.
    if (S_ISLNK(old.st_mode) || IsNoOrdinaryFile(old.st_mode))
        return false;
    if (!(old.st_mode & S_IWUSR) || !SystemAllows(folder.fd(), file.constData(), W_OK))
        return false;
    // A folder with the sticky bit lets a user rename over only his own
    // files (or any, when the folder is his); the administrator passes.
    const uid_t user = ::geteuid();
    if ((inFolder.st_mode & S_ISVTX) && user != 0 && old.st_uid != user && inFolder.st_uid != user)
        return false;
    return true;
}

int WhyNoFileMadeIn(const HeldFolder& folder)
{
    if (SystemAllows(folder.fd(), ".", W_OK | X_OK))
        return 0;
    const int refused = errno;
    // The system is asked to make a file that has no name (O_TMPFILE): it
    // gives the cause it gives to making any file there, and what it makes
    // goes with its handle. A file made by a name would have to be removed
    // by that name, which another user of the folder may have given to a
    // file of his meanwhile.
    AtWalkStep(WalkStep::FileToMake);
    const int fd = ::openat(folder.fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd); // made all the same: a system that lets more than its access check says
        return 0;
    }
    // A file system that makes no file without a name: the access check's cause.
    if (errno == EOPNOTSUPP || errno == EISDIR)
        return refused;
    return errno;
}

void RefuseFolderAccessForTest(int error)
{
    accessRefusedForTest() = error;
}

void TakeRightsOf(const struct stat& old, int fd)
{
    // Owner and group first: a change of owner may clear bits the mode sets.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // not this user's to give: the new file stays his, in his group
    }
    ::fchmod(fd, old.st_mode & 0777);
}

} // namespace platform
