// The password file "passe" with any contents: a check returns quickly and
// a rewrite keeps only entries.
#include "fuzz_support.h"
#include "shell/password_file.h"
#include "shell/logic/password_hash.h"

#include <QFile>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    setPasswordIterations(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile out(PasswordFilePath());
        if (!out.open(QIODevice::WriteOnly))
            std::abort();
        out.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const PasswordFileResult check = PasswordExists(QStringLiteral("prof"));
    if (check.status != PasswordFileResult::Ok)
        std::abort();
    if (size < 512) {
        AddPassword(QStringLiteral("prof"));
        if (!PasswordExists(QStringLiteral("prof")).found)
            std::abort();
    }
    return 0;
}
