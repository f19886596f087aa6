#include "platform/file_rights.h"
#include "platform/partial_files.h"

#include <QFile>
#include <QFileInfo>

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

} // namespace

bool MayRead(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    return file.permissions() & QFileDevice::ReadOwner;
}

bool MayReplace(const QString& path)
{
    const QString target = FileReplacedBy(path);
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
