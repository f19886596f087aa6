#include "exercises_tests/sheet_store.h"

#include "core/vb.h"
#include "exercises_tests/logic/sheet_files.h"
#include "platform/save_file.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>

namespace sheets {

SheetFileText ReadSheetText(const QString& path)
{
    SheetFileText read;
    const QFileInfo info(path);
    if (!info.isFile()) {
        read.outcome = ReadOutcome::Missing;
        return read;
    }
    const auto fail = [&read](int error) {
        read.outcome = ReadOutcome::Failed;
        read.error = error;
        return read;
    };
    // As the settings store does: a file whose owner may not read it is
    // refused by its permissions, whoever runs the program.
    if (!(info.permissions() & QFileDevice::ReadOwner))
        return fail(vb::ErrPermissionDenied);
    if (info.size() > kMaxSheetFileBytes) {
        read.outcome = ReadOutcome::TooLong;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool refused = file.error() == QFileDevice::PermissionsError || !info.isReadable();
        return fail(refused ? vb::ErrPermissionDenied : vb::ErrDeviceIO);
    }
    // A file that grew since it was looked at is cut at the limit and refused.
    const QByteArray bytes = file.read(kMaxSheetFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(vb::ErrDeviceIO);
    if (bytes.size() > kMaxSheetFileBytes) {
        read.outcome = ReadOutcome::TooLong;
        return read;
    }
    read.text = platform::DecodeTextCutShort(bytes);
    return read;
}

SheetFileRead ReadSheetFile(const QString& path)
{
    const SheetFileText file = ReadSheetText(path);
    SheetFileRead read;
    read.outcome = file.outcome;
    read.error = file.error;
    if (file.outcome != ReadOutcome::Read)
        return read;
    read.items = SheetItems(file.text);
    if (read.items.size() > kMaxSheetItems) {
        read.outcome = ReadOutcome::TooLong;
        read.items.clear();
    }
    return read;
}

QString SheetTooLongText()
{
    return QStringLiteral("La fiche d'exercices dépasse 32 767 exercices ou 4 Mo.");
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
