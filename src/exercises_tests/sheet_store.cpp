#include "exercises_tests/sheet_store.h"

#include "core/vb.h"
#include "exercises_tests/logic/sheet_files.h"
#include "platform/save_file.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>

namespace sheets {

SheetFileRead ReadSheetFile(const QString& path)
{
    SheetFileRead read;
    if (!QFileInfo(path).isFile()) {
        read.outcome = ReadOutcome::Missing;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.outcome = ReadOutcome::Failed;
        read.error = file.error() == QFileDevice::PermissionsError ? vb::ErrPermissionDenied : vb::ErrDeviceIO;
        return read;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.outcome = ReadOutcome::Failed;
        read.error = vb::ErrDeviceIO;
        return read;
    }
    read.items = SheetItems(platform::DecodeText(bytes));
    return read;
}

int WriteSheet(const QString& exercisePath, const QStringList& exercises, const QString& solutionPath,
               const QStringList& answers)
{
    const platform::SaveResult result =
        platform::SaveFiles({{exercisePath, SheetFileBytes(exercises)}, {solutionPath, SheetFileBytes(answers)}});
    if (result.saved())
        return 0;
    if (result.outcome == platform::SaveOutcome::NotOpened) {
        if (!QFileInfo(QFileInfo(exercisePath).absolutePath()).isDir()
            || !QFileInfo(QFileInfo(solutionPath).absolutePath()).isDir())
            return vb::ErrPathNotFound;
        return vb::ErrPermissionDenied;
    }
    return vb::ErrDeviceIO;
}

int RemoveSheetFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return vb::ErrFileNotFound;
    QFile file(path);
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!file.remove())
        return vb::ErrPermissionDenied;
    return 0;
}

} // namespace sheets
