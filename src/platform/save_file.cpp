#include "platform/save_file.h"
#include "core/vb.h"
#include "platform/file_rights.h"
#include "platform/partial_files.h"
#include "platform/path_walk.h"
#include "platform/walk_steps.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Written in chunks so that a device that fails part-way is caught where it fails.
constexpr qint64 kChunk = 64 * 1024;

class FileDevice : public SaveDevice {
public:
    explicit FileDevice(const QString& path) : m_path(path) {}
    FileDevice(const HeldFolder& folder, const QString& name) : m_path(folder.filePath(name)), m_from(folder), m_name(name) {}
    // A save that was not committed leaves nothing beside its target.
    ~FileDevice() override { cancelWriting(); }

    // The path is gone through once, by handles (platform/path_walk.h): a
    // link on the way is followed only by the rule of every writer, and
    // everything after (the checks, the hidden file, its rename) is done in
    // the folder reached, whatever is put in the place of a folder on the
    // way meanwhile. Another user's link is not followed: nothing is
    // written, not even the hidden file. A read-only file stays as it is,
    // whoever runs the program, and so does a file this user may not write,
    // in a folder he may (a colleague's, in a shared folder): the rename
    // would replace it. Nor is what is no ordinary file (a pipe, a device)
    // replaced: the save is refused, naming it. What saves and prints killed
    // part-way left in the folder goes first.
    bool open() override
    {
        const FileWalk walk = m_from.isOpen() ? WalkToFileIn(m_from, m_name) : WalkToFile(m_path);
        if (walk.refused()) {
            m_refusedLink = walk.refusedLink;
            return false;
        }
        if (!walk.reached())
            return noted(false, walk.error);
        m_folder = walk.folder;
        m_target = QFile::encodeName(walk.name);
        struct stat old {};
        const bool exists = ::fstatat(m_folder.fd(), m_target.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
        if (exists && S_ISDIR(old.st_mode))
            return noted(false, EISDIR);
        if (exists && IsNoOrdinaryFile(old.st_mode)) {
            m_notOrdinary = walk.path();
            return false;
        }
        if (!MayReplaceIn(m_folder, walk.name)) {
            // Another user's link or pipe put there since the look above:
            // named all the same.
            if (namedAt(walk.name))
                return false;
            // A new file refused by the system as well is refused in the
            // system's own words, the cause it gives to making it there.
            if (const int error = exists ? 0 : WhyNoFileMadeIn(m_folder))
                return noted(false, error);
            m_refused = QStringLiteral("Permission refusée");
            return false;
        }
        RemoveLeftPartialFiles(m_folder);
        // Nobody else may read it before it takes the old file's permissions.
        const PartialFile partial = MakePartialFile(m_folder, walk.name, exists ? 0600 : 0666);
        if (!partial.made())
            return noted(false, partial.error);
        m_fd = partial.fd;
        m_partial = QFile::encodeName(partial.name);
        if (exists)
            TakeRightsOf(old, m_fd);
        return true;
    }
    qint64 write(const char* data, qint64 size) override
    {
        if (m_fd < 0)
            return noted(false, EBADF), -1;
        m_synced = false;
        for (qint64 done = 0; done < size;) {
            AtWalkStep(WalkStep::Write);
            const ssize_t written = ::write(m_fd, data + done, size_t(size - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return noted(false, written < 0 ? errno : ENOSPC), -1;
            done += written;
        }
        return size;
    }
    // Every byte on the disk itself (a disk that takes the bytes and finds
    // no room for them later says so here), before any file of a set is replaced.
    bool flush() override
    {
        if (m_fd < 0)
            return noted(false, EBADF);
        if (!m_synced && ::fsync(m_fd) != 0)
            return noted(false, errno);
        m_synced = true;
        return true;
    }
    // The hidden file takes the target's name in one step: the old file or
    // the new one, whole, never anything between. Both names are in the
    // folder the save went to.
    bool commit() override
    {
        if (!flush()) {
            cancelWriting();
            return false;
        }
        AtWalkStep(WalkStep::Rename);
        // What came into the file's place while it was written is judged as
        // at the start: a pipe or a device there is not replaced either.
        if (const QString other = NoOrdinaryFileIn(m_folder, QFile::decodeName(m_target)); !other.isEmpty()) {
            m_notOrdinary = other;
            cancelWriting();
            return false;
        }
        AtWalkStep(WalkStep::NameJudged);
        if (::renameat(m_folder.fd(), m_partial.constData(), m_folder.fd(), m_target.constData()) != 0) {
            noted(false, errno);
            // A link or a pipe put there since the look, which the system
            // would not let this user replace (another user's, in a folder
            // that keeps its files to their owners), is named as at the look.
            namedAt(QFile::decodeName(m_target));
            cancelWriting();
            return false;
        }
        // The file this save wrote, through its own handle: a copy that
        // saves at this name right after is not taken for this save.
        m_written = IdentityOfHandle(m_fd);
        ::close(m_fd); // its lock goes with it
        m_fd = -1;
        return true;
    }
    void cancelWriting() override
    {
        if (m_fd < 0)
            return;
        AtWalkStep(WalkStep::Remove);
        ::unlinkat(m_folder.fd(), m_partial.constData(), 0);
        ::close(m_fd);
        m_fd = -1;
    }
    QString errorString() const override
    {
        if (!m_refusedLink.isEmpty())
            return LinkOfAnotherUserText(m_refusedLink);
        if (!m_notOrdinary.isEmpty())
            return NotOrdinaryFileText(m_notOrdinary);
        if (!m_refused.isEmpty())
            return m_refused;
        return m_error ? qt_error_string(m_error) : QString();
    }
    bool diskFull() const override { return m_diskFull; }
    QString refusedLink() const override { return m_refusedLink; }
    QString notOrdinaryFile() const override { return m_notOrdinary; }
    int systemError() const override { return m_error; }
    FileIdentity written() const override { return m_written; }

private:
    // Whether what stands at the name in the folder the save went to is
    // another user's link or no ordinary file (platform/file_rights.h,
    // NamedRefusalIn): then kept, for the save's words to name it.
    bool namedAt(const QString& name)
    {
        const NamedRefusal found = NamedRefusalIn(m_folder, name);
        m_refusedLink = found.refusedLink;
        m_notOrdinary = found.notOrdinaryFile;
        return found.found();
    }
    // The system's reason for a failure is its error number, read at once,
    // before anything else may change it.
    bool noted(bool done, int error)
    {
        if (!done) {
            m_error = error;
            if (IsDiskFullError(error))
                m_diskFull = true;
        }
        return done;
    }

    QString m_path;
    HeldFolder m_from; // where `m_name` is, when the caller holds the folder
    QString m_name;
    HeldFolder m_folder; // the folder the save went to
    QByteArray m_target; // the file's name in it
    QByteArray m_partial;
    int m_fd = -1;
    bool m_synced = false;
    QString m_refused;
    QString m_refusedLink;
    QString m_notOrdinary;
    int m_error = 0;
    bool m_diskFull = false;
    FileIdentity m_written;
};

SaveDeviceFactory& factory()
{
    static SaveDeviceFactory f;
    return f;
}

SaveResult failed(SaveOutcome outcome, const SaveDevice& device)
{
    return SaveResult{outcome, device.errorString(), device.diskFull(), QString(), QString(), device.systemError(), {}};
}

// A device that could not be opened: another user's link, no ordinary file
// at the name, or no hidden file made.
SaveResult notOpened(const SaveDevice& device)
{
    const QString link = device.refusedLink();
    if (link.isEmpty()) {
        SaveResult result = failed(SaveOutcome::NotOpened, device);
        result.notOrdinaryFile = device.notOrdinaryFile();
        return result;
    }
    return SaveResult{SaveOutcome::LinkNotFollowed, device.errorString(), false, link, {}, 0, {}};
}

// Cancels the writing, keeping the device's words for what went wrong.
SaveResult cancelled(SaveDevice& device)
{
    SaveResult result = failed(SaveOutcome::NotWritten, device);
    device.cancelWriting();
    return result;
}

// Writes the bytes through the device, all or nothing.
SaveResult saveThrough(const std::unique_ptr<SaveDevice>& device, const QByteArray& bytes)
{
    if (!device->open())
        return notOpened(*device);
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 chunk = std::min(kChunk, bytes.size() - done);
        const qint64 written = device->write(bytes.constData() + done, chunk);
        if (written <= 0)
            return cancelled(*device);
        done += written;
    }
    if (!device->flush())
        return cancelled(*device);
    if (!device->commit()) { // refused at the last moment, as at the opening, or not written
        const bool named = !device->notOrdinaryFile().isEmpty() || !device->refusedLink().isEmpty();
        return named ? notOpened(*device) : failed(SaveOutcome::NotWritten, *device);
    }
    SaveResult saved;
    saved.written = device->written();
    return saved;
}

} // namespace

bool IsDiskFullError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

int ErrorNumberOfSystemError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return vb::ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return vb::ErrPermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return vb::ErrDiskFull;
    case EIO:
        return vb::ErrDeviceIO;
    default:
        return vb::ErrPathFileAccess;
    }
}

int SaveErrorNumber(const SaveResult& result)
{
    if (result.diskFull)
        return vb::ErrDiskFull;
    switch (result.outcome) {
    case SaveOutcome::Saved:
        return 0;
    case SaveOutcome::LinkNotFollowed:
        return vb::ErrPermissionDenied;
    case SaveOutcome::NotOpened:
        if (!result.notOrdinaryFile.isEmpty())
            return vb::ErrPathFileAccess;
        return result.error ? ErrorNumberOfSystemError(result.error) : vb::ErrPermissionDenied;
    case SaveOutcome::NotWritten:
        break;
    }
    return result.error ? ErrorNumberOfSystemError(result.error) : vb::ErrDeviceIO;
}

std::unique_ptr<SaveDevice> FileSaveDevice(const QString& path)
{
    return std::make_unique<FileDevice>(path);
}

SaveDeviceFactory setSaveDeviceFactory(SaveDeviceFactory f)
{
    SaveDeviceFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}

SaveResult SaveFile(const QString& path, const QByteArray& bytes)
{
    return saveThrough(factory() ? factory()(path) : FileSaveDevice(path), bytes);
}

SaveResult SaveFileIn(const HeldFolder& folder, const QString& name, const QByteArray& bytes)
{
    return saveThrough(factory() ? factory()(folder.filePath(name)) : std::make_unique<FileDevice>(folder, name),
                       bytes);
}

} // namespace platform
