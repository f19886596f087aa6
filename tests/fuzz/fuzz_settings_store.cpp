// The settings store read from any file: reading ends with values or the
// defaults, and a write never loses the file it could not read.
// Every input is read by LoadSettings from a store that may not be written
// (so reading costs no write); one input in 16, chosen by its bytes so that a
// finding reproduces, is then read from a store that may be written (the
// missing keys are made, a file that is not a store moves aside), a value is
// written and read back. An input that begins with "BIG\n" is stretched past
// the size a store may have (a hole, so it costs nothing): it is refused and,
// when written, kept beside the new store, whole.
#include "fuzz_support.h"
#include "shell/settings.h"
#include "core/shared_state.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdlib>
#include <sys/stat.h>

namespace {
constexpr qint64 kLargerThanRead = (1 << 20) + 1;

// What an input read is let go before the next one: an input that leaves
// memory behind is taken for a leak and run again to look for it.
void forgetInput()
{
    platform::ResetRegistry();
    SharedState::reset();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    // Every input rewrites the store: in memory where the system offers it,
    // so that a save's sync to disk does not cost more than the input itself.
    static QTemporaryDir home(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/calvorin_fuzz_XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/calvorin_fuzz_XXXXXX"));
    if (home.isValid()) {
        qputenv("CALVORIN_HOME", home.path().toLocal8Bit());
        platform::ResetPaths();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString file = platform::RegistryFile();
    static const QByteArray fileName = QFile::encodeName(file);
    const auto mayWrite = [](bool yes) { ::chmod(fileName.constData(), yes ? 0600 : 0400); };
    const QByteArray bytes = calvorin::fuzz::bytes(data, size);
    const bool big = bytes.startsWith("BIG\n") && bytes.size() < kLargerThanRead;
    {
        mayWrite(true);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            std::abort();
        out.write(bytes);
        if (big && !out.resize(kLargerThanRead))
            std::abort();
    }
    mayWrite(false);
    platform::ResetRegistry();
    LoadSettings();
    if (qHash(bytes) % 16 != 0) {
        forgetInput();
        return 0;
    }

    mayWrite(true);
    QFile::remove(file + QStringLiteral(".bak"));
    platform::ResetRegistry();
    LoadSettings();
    SaveRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), REG_SZ, QStringLiteral("OFF"));
    // The bytes are in the store or kept beside it.
    QFile bak(file + QStringLiteral(".bak"));
    if (bak.exists()) {
        // A stretched file is kept as it was made: its bytes, then the hole.
        if (!bak.open(QIODevice::ReadOnly) || bak.size() != (big ? kLargerThanRead : bytes.size())
            || bak.read(bytes.size()) != bytes)
            std::abort();
    } else if (big) {
        std::abort();
    }
    platform::ResetRegistry();
    QString son;
    GetRegValue(HKEY_LOCAL_MACHINE, OptionsKey, QStringLiteral("Son"), son, QStringLiteral("ON"));
    if (son != QStringLiteral("OFF"))
        std::abort();
    if (QFile::exists(file + QStringLiteral(".lock")))
        std::abort();
    forgetInput();
    return 0;
}
