// The settings store read from any file: reading ends with values or the
// defaults, and a write never loses the file it could not read.
#include "fuzz_support.h"
#include "shell/settings.h"
#include "core/shared_state.h"

#include <QFile>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = platform::RegistryFile();
    QFile::remove(file + QStringLiteral(".bak"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            std::abort();
        out.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    platform::ResetRegistry();
    LoadSettings();
    SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF"));
    // The bytes are in the store or kept beside it.
    QFile bak(file + QStringLiteral(".bak"));
    if (bak.exists()) {
        if (!bak.open(QIODevice::ReadOnly) || bak.readAll() != calvorin::fuzz::bytes(data, size))
            std::abort();
    }
    platform::ResetRegistry();
    QString son;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QStringLiteral("ON"));
    if (son != QStringLiteral("OFF"))
        std::abort();
    return 0;
}
