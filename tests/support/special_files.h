// What another user may put where the program reads or writes a file, and
// which is no file: a pipe, or a socket (a program's listening place, made
// by bind() on a local socket). Opening a socket fails with "No such device
// or address", whoever may read it, where a pipe opens. And what may stand
// where the program needs a folder: one of those, or an ordinary file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace calvorin::test {

// Makes a socket at `path` (a name not there yet), as a program that listens
// there would leave it. A socket's address holds at most 107 bytes, fewer
// than a test's folders may take: it is bound by the name of its folder's
// descriptor ("/proc/self/fd/N/name"), which the system goes through as the
// folder. False, with errno, when it could not be made.
inline bool makeSocket(const QString& path)
{
    const QFileInfo info(path);
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const QByteArray address = "/proc/self/fd/" + QByteArray::number(folder) + '/' + QFile::encodeName(info.fileName());
    sockaddr_un where {};
    where.sun_family = AF_UNIX;
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool made = false;
    int error = ENAMETOOLONG;
    if (listening >= 0 && size_t(address.size()) < sizeof where.sun_path) {
        std::memcpy(where.sun_path, address.constData(), size_t(address.size()));
        made = ::bind(listening, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
        error = made ? 0 : errno;
    } else if (listening < 0) {
        error = errno;
    }
    if (listening >= 0)
        ::close(listening); // the socket stays in its folder, as one of a program gone
    ::close(folder);
    errno = error;
    return made;
}

// What may stand in a file's place: a pipe (made by mkfifo) or a socket.
enum class NoFile { Pipe, Socket };

inline const char* nameOf(NoFile kind)
{
    return kind == NoFile::Pipe ? "pipe" : "socket";
}

// Makes one at `path` with the mode `mode` (less nothing: the umask is not
// applied); false, with errno, when it could not be made.
inline bool makeNoFile(NoFile kind, const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    const bool made = kind == NoFile::Pipe ? ::mkfifo(name.constData(), mode) == 0 : makeSocket(path);
    return made && ::chmod(name.constData(), mode) == 0;
}

// Whether what stands at `path` (the name itself) is of that kind.
inline bool isNoFile(NoFile kind, const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return kind == NoFile::Pipe ? S_ISFIFO(st.st_mode) : S_ISSOCK(st.st_mode);
}

// What may stand at a folder's name and is no folder: an ordinary file, a
// pipe or a socket.
enum class NoFolder { File, Pipe, Socket };

inline const char* nameOf(NoFolder kind)
{
    return kind == NoFolder::File ? "file" : kind == NoFolder::Pipe ? "pipe" : "socket";
}

// The ordinary file such a row puts there holds these bytes.
inline QByteArray noFolderBytes()
{
    return "pas un dossier\r\n";
}

// Makes one at `path` (a name not there), for everyone to read and write;
// false, with errno, when it could not be made.
inline bool makeNoFolder(NoFolder kind, const QString& path)
{
    if (kind != NoFolder::File)
        return makeNoFile(kind == NoFolder::Pipe ? NoFile::Pipe : NoFile::Socket, path, 0666);
    QFile file(path);
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly) || file.write(noFolderBytes()) != noFolderBytes().size()) {
        errno = EEXIST;
        return false;
    }
    return true;
}

// Whether what stands at `path` (the name itself) is the one `makeNoFolder`
// made there, untouched.
inline bool isNoFolder(NoFolder kind, const QString& path)
{
    if (kind != NoFolder::File)
        return isNoFile(kind == NoFolder::Pipe ? NoFile::Pipe : NoFile::Socket, path);
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == noFolderBytes();
}

} // namespace calvorin::test

Q_DECLARE_METATYPE(calvorin::test::NoFolder)
