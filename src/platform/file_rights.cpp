#include "platform/file_rights.h"

#include <QFileInfo>

namespace platform {

bool MayRead(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    return file.permissions() & QFileDevice::ReadOwner;
}

bool MayReplace(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
        return false;
    const QFileInfo folder(file.absolutePath());
    return !folder.exists() || (folder.permissions() & QFileDevice::WriteOwner);
}

} // namespace platform
