#include "platform/file_rights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Whether this user may do `what` (W_OK, X_OK…) to the path, as the system
// judges it for the user the program runs as.
bool SystemAllows(const QByteArray& path, int what)
{
    return ::faccessat(AT_FDCWD, path.constData(), what, AT_EACCESS) == 0;
}

// As many links as the system follows for one name: past them the name
// leads nowhere, and the save fails on its own.
constexpr int kMostLinksFollowed = 40;

// The folder above `path` (itself free of links); empty for the top folder.
QByteArray FolderAbove(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray() : path.left(slash);
}

} // namespace

FileToWrite FileWrittenFor(const QString& path)
{
    const QByteArray asked = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // The names still to go through, and the folder reached so far (free of
    // links; empty for the top folder). Each name is looked at as it is
    // met, as the system goes through a path.
    QList<QByteArray> names = asked.split('/');
    QByteArray reached;
    const uid_t user = ::geteuid();
    int followed = 0;
    while (!names.isEmpty()) {
        const QByteArray name = names.takeFirst();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            reached = FolderAbove(reached);
            continue;
        }
        const QByteArray next = reached + '/' + name;
        struct stat link {};
        // A name not there (what follows it is made there, or the save fails
        // on its own), or one that is no link.
        if (::lstat(next.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            reached = next;
            continue;
        }
        struct stat folder {};
        const bool folderSeen = ::stat(reached.isEmpty() ? "/" : reached.constData(), &folder) == 0;
        if (link.st_uid != user && link.st_uid != 0 && (!folderSeen || link.st_uid != folder.st_uid))
            return {QString(), QFile::decodeName(next)};
        char target[PATH_MAX];
        const ssize_t size = ::readlink(next.constData(), target, sizeof target);
        if (size <= 0 || size == ssize_t(sizeof target) || ++followed > kMostLinksFollowed)
            return {QFile::decodeName(asked), QString()};
        const QByteArray leadsTo(target, size);
        if (leadsTo.startsWith('/'))
            reached.clear();
        names = leadsTo.split('/') + names;
    }
    return {QFile::decodeName(reached.isEmpty() ? QByteArray("/") : reached), QString()};
}

QString LinkOfAnotherUserText(const QString& link)
{
    return QDir::toNativeSeparators(link) + QStringLiteral(" est un lien symbolique d'un autre utilisateur");
}

bool MayRead(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    return file.permissions() & QFileDevice::ReadOwner;
}

bool MayReplace(const QString& path)
{
    const FileToWrite written = FileWrittenFor(path);
    if (written.refused())
        return false;
    const QString& target = written.file;
    const QByteArray file = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    struct stat inFolder {};
    if (::stat(folder.constData(), &inFolder) != 0)
        return true;
    if (!(inFolder.st_mode & S_IWUSR) || !SystemAllows(folder, W_OK | X_OK))
        return false;
    struct stat old {};
    if (::stat(file.constData(), &old) != 0)
        return true;
    if (!(old.st_mode & S_IWUSR) || !SystemAllows(file, W_OK))
        return false;
    // A folder with the sticky bit lets a user rename over only his own
    // files (or any, when the folder is his); the administrator passes.
    const uid_t user = ::geteuid();
    if ((inFolder.st_mode & S_ISVTX) && user != 0 && old.st_uid != user && inFolder.st_uid != user)
        return false;
    return true;
}

void TakeRightsOf(const struct stat& old, int fd)
{
    // Owner and group first: a change of owner may clear bits the mode sets.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // not this user's to give: the new file stays his, in his group
    }
    ::fchmod(fd, old.st_mode & 0777);
}

void TakeRightsOf(const struct stat& old, const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    TakeRightsOf(old, fd);
    ::close(fd);
}

} // namespace platform
