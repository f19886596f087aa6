// The password file "passe" with any contents: a check returns quickly, and
// an addition keeps only entries and opens the program afterwards. Every
// input is checked; one in 8, chosen by its bytes so that a finding
// reproduces, also takes a new password (a locked rewrite of the file). An
// input that begins with "BIG\n" is stretched past the size a file may have
// (a hole, so it costs nothing): it is refused whole and never rewritten.
#include "fuzz_support.h"
#include "shell/password_file.h"
#include "shell/logic/password_hash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
constexpr qint64 kLargerThanRead = 16 * 1024 * 1024 + 1;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    // Every input writes "passe": in memory where the system offers it, so
    // that a save's sync to disk does not cost more than the input itself.
    static QTemporaryDir home(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/calvorin_fuzz_XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/calvorin_fuzz_XXXXXX"));
    if (home.isValid()) {
        qputenv("CALVORIN_HOME", home.path().toLocal8Bit());
        platform::ResetPaths();
    }
    // The cheapest hashing: entries of any count from 1 are accepted, and a
    // check spends at most 100 iterations on entries with salts of their own.
    setPasswordIterations(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = PasswordFilePath();
    const QByteArray bytes = calvorin::fuzz::bytes(data, size);
    const bool big = bytes.startsWith("BIG\n") && bytes.size() < kLargerThanRead;
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            std::abort();
        out.write(bytes);
        if (big && !out.resize(kLargerThanRead))
            std::abort();
    }
    const PasswordFileResult check = PasswordExists(QStringLiteral("prof"));
    if (big) {
        if (check.status != PasswordFileResult::Failed || check.description != PasswordFileTooLongText()
            || AddPassword(QStringLiteral("prof")).status != PasswordFileResult::Failed
            || QFileInfo(path).size() != kLargerThanRead)
            std::abort();
        return 0;
    }
    if (check.status != PasswordFileResult::Ok)
        std::abort();
    if (qHash(bytes) % 8 == 0) {
        if (AddPassword(QStringLiteral("prof")).status != PasswordFileResult::Ok)
            std::abort();
        if (!PasswordExists(QStringLiteral("prof")).found)
            std::abort();
    }
    if (QFile::exists(path + QStringLiteral(".lock")))
        std::abort();
    return 0;
}
