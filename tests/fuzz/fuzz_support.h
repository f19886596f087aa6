// What every fuzz target shares: a Qt core application, a temporary
// CALVORIN_HOME and a dialog host that answers every box silently; a folder
// for files written at every input, and large files made from small inputs.
#pragma once

#include "fuzz_sanitizer_options.h"
#include "../support/dismissing_dialogs.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

namespace calvorin::fuzz {

using SilentDialogs = calvorin::test::DismissingDialogs;

// Call once from LLVMFuzzerInitialize.
inline void setUp()
{
    static int argc = 1;
    static char name[] = "calvorin_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir home;
    qputenv("CALVORIN_HOME", home.path().toLocal8Bit());
    platform::ResetPaths();
    static SilentDialogs dialogs;
    platform::setDialogHost(&dialogs);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

inline QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A folder for the files a target writes at every input: on the disk in
// memory (/dev/shm) when there is one, where the syncs of a save cost
// nothing and a target runs thousands of inputs a second.
inline QString scratchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/calvorin-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/calvorin-fuzz-XXXXXX"));
    return dir.path();
}

// The line ends of a file's bytes: LF, CR LF, or a CR alone.
inline qsizetype lineEnds(const QByteArray& bytes)
{
    return bytes.count('\n') + bytes.count('\r') - bytes.count("\r\n");
}

// A file made from an input, so that a seed of a few bytes reaches a reader's
// limits cheaply. An input that starts with a NUL byte and "L" stands for a
// file past a limit of the reader, made of what follows them (`unit`, a line
// end when nothing does): the target says how many times that text is
// repeated to pass a limit (more lines, exercises or characters than the
// reader takes). When it is repeated no time, or would take more than
// 600 KiB, the file is the text once, made `cap` bytes long by zeros the
// disk does not store (a sparse file). Either way the file costs its
// refusal, not the reading of megabytes. Any other input is the file's bytes.
struct LimitFile {
    QByteArray bytes; // what is written
    qint64 size = 0;  // the file's length, zeros after `bytes`
};
inline bool standsForALimit(const QByteArray& input, QByteArray& unit)
{
    if (!input.startsWith(QByteArrayView("\0L", 2)))
        return false;
    unit = input.size() > 2 ? input.mid(2) : QByteArray("\n");
    return true;
}
inline LimitFile repeated(const QByteArray& unit, qint64 times, qint64 cap)
{
    constexpr qint64 kMostWritten = 600 * 1024;
    const qint64 needed = qint64(unit.size()) * times;
    if (times <= 0 || needed >= qMin(cap, kMostWritten))
        return {unit, qMax<qint64>(cap, unit.size())};
    QByteArray out = unit;
    out.reserve(needed);
    while (out.size() < needed)
        out.append(out.constData(), qMin(out.size(), qsizetype(needed - out.size())));
    return {out, out.size()};
}

// Whether a number's text has more digits before its separator than a
// double holds (the largest is some 1.8E+308): the readings of number text
// call it no number, and the windows that read it say so.
inline bool pastADouble(const QString& text)
{
    qsizetype digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            break;
        if (c.isDigit() && (digits > 0 || c != QLatin1Char('0')))
            ++digits;
    }
    return digits > 308;
}

// Writes such a file.
inline bool writeFile(const QString& path, const LimitFile& file)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file.bytes) == file.bytes.size()
        && (file.size == file.bytes.size() || out.resize(file.size));
}

} // namespace calvorin::fuzz
