#include "platform/save_file.h"
#include "platform/file_rights.h"

#include <QSaveFile>

#include <vector>

#include <cerrno>

namespace platform {

namespace {

// Written in chunks so that a device that fails part-way is caught where it fails.
constexpr qint64 kChunk = 64 * 1024;

class QtSaveDevice : public SaveDevice {
public:
    explicit QtSaveDevice(const QString& path) : m_file(path) {}
    // Unbuffered: every write reaches the system at once and its failure is
    // seen by that write, not later at a flush that commit() may overlook.
    // A read-only file stays as it is, whoever runs the program.
    bool open() override
    {
        if (!MayReplace(m_file.fileName())) {
            m_refused = QStringLiteral("Permission refusée");
            return false;
        }
        errno = 0;
        return noted(m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    }
    qint64 write(const char* data, qint64 size) override
    {
        errno = 0;
        const qint64 written = m_file.write(data, size);
        noted(written == size);
        return written;
    }
    bool flush() override
    {
        errno = 0;
        return noted(m_file.flush() && m_file.error() == QFileDevice::NoError);
    }
    bool commit() override
    {
        errno = 0;
        return noted(m_file.commit());
    }
    void cancelWriting() override { m_file.cancelWriting(); }
    QString errorString() const override { return m_refused.isEmpty() ? m_file.errorString() : m_refused; }
    bool diskFull() const override { return m_diskFull; }

private:
    // The system's reason for a failure is its error number, read at once,
    // before anything else may change it.
    bool noted(bool done)
    {
        if (!done && IsDiskFullError(errno))
            m_diskFull = true;
        return done;
    }

    QSaveFile m_file;
    QString m_refused;
    bool m_diskFull = false;
};

SaveDeviceFactory& factory()
{
    static SaveDeviceFactory f;
    return f;
}

SaveResult failed(SaveOutcome outcome, const SaveDevice& device)
{
    return SaveResult{outcome, device.errorString(), device.diskFull()};
}

// Cancels the writing, keeping the device's words for what went wrong.
SaveResult cancelled(SaveDevice& device)
{
    SaveResult result = failed(SaveOutcome::NotWritten, device);
    device.cancelWriting();
    return result;
}

} // namespace

bool IsDiskFullError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

std::unique_ptr<SaveDevice> FileSaveDevice(const QString& path)
{
    return std::make_unique<QtSaveDevice>(path);
}

SaveDeviceFactory setSaveDeviceFactory(SaveDeviceFactory f)
{
    SaveDeviceFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}

SaveResult SaveFile(const QString& path, const QByteArray& bytes)
{
    const std::unique_ptr<SaveDevice> device = factory() ? factory()(path) : FileSaveDevice(path);
    if (!device->open())
        return failed(SaveOutcome::NotOpened, *device);
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 chunk = std::min(kChunk, bytes.size() - done);
        const qint64 written = device->write(bytes.constData() + done, chunk);
        if (written <= 0)
            return cancelled(*device);
        done += written;
    }
    if (!device->flush())
        return cancelled(*device);
    if (!device->commit())
        return failed(SaveOutcome::NotWritten, *device);
    return {};
}

SaveResult SaveFiles(const QList<FileToSave>& files)
{
    std::vector<std::unique_ptr<SaveDevice>> devices;
    const auto cancelAll = [&devices](SaveResult result) {
        for (const auto& device : devices)
            device->cancelWriting();
        return result;
    };
    for (const FileToSave& file : files) {
        devices.push_back(factory() ? factory()(file.path) : FileSaveDevice(file.path));
        SaveDevice& device = *devices.back();
        if (!device.open()) {
            const SaveResult result = failed(SaveOutcome::NotOpened, device);
            devices.pop_back();
            return cancelAll(result);
        }
        for (qint64 done = 0; done < file.bytes.size();) {
            const qint64 chunk = std::min(kChunk, file.bytes.size() - done);
            const qint64 written = device.write(file.bytes.constData() + done, chunk);
            if (written <= 0)
                return cancelAll(failed(SaveOutcome::NotWritten, device));
            done += written;
        }
        if (!device.flush())
            return cancelAll(failed(SaveOutcome::NotWritten, device));
    }
    for (const auto& device : devices) {
        if (!device->commit())
            return failed(SaveOutcome::NotWritten, *device);
    }
    return {};
}

} // namespace platform
