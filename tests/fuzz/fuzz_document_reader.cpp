// The editor's file reader on any file: a file whose save is within the
// limits (4 MiB, 500 000 lines, counted as the save writes it, CR LF and
// UTF-8) opens, and its text saves to bytes that read back as the same text;
// a file whose save would pass a limit is refused, and only such a file.
// Whatever the encoding the file was read in (a byte-order mark's UTF-8 or
// UTF-16, UTF-8 cut short, Windows-1252), the save is UTF-8.
//
// The reader takes files of up to 4 MiB, but one of that size takes seconds
// here (each of its characters goes through the instrumented loops of the
// reading, then through this target's checks), and a fuzzer learns from many
// small files, not a few large ones: a file is made of at most the first
// 16 KiB of an input. An input that starts with NUL and "L" stands for a file
// past a limit (fuzz_support.h's standsForALimit), made so that the reader
// refuses it before it makes any character: past the lines by a file of as
// many line ends (counted in its bytes), else past the bytes by its size on
// disk. What lies between (a file within the limits that its save would take
// past them) needs megabytes: the editor's tests read such files.
#include "editor/text_document_file.h"
#include "fuzz_support.h"
#include "platform/text_codec.h"

#include <cstdlib>

namespace {

QString path;

// The most of an input a file is made of.
constexpr qsizetype kMostRead = 16 * 1024;
// A size the reader refuses before it reads the file: past the limit, and
// the byte-order mark its save may drop.
constexpr qint64 kRefusedBySize = kMaxTextFileBytes + 4;

// The lines of a file's bytes: one per line end, the end of the last line
// opening none.
qsizetype linesOf(const QByteArray& bytes)
{
    return calvorin::fuzz::lineEnds(bytes) - (bytes.endsWith('\n') || bytes.endsWith('\r') ? 1 : 0) + 1;
}

// Whether the editor's save of the file's document is within the limits.
bool savesWithinTheLimits(const calvorin::fuzz::LimitFile& file)
{
    if (file.size != file.bytes.size())
        return false; // zeros past the limit
    if (file.size > kMaxTextFileBytes + 3)
        return false;
    // A UTF-16 file's lines are its characters' (its bytes hold CR and LF
    // inside other characters).
    if (!platform::HasUtf16Mark(file.bytes) && linesOf(file.bytes) > kMaxTextFileLines)
        return false;
    const QByteArray saved = TextDocumentFileBytes(DocumentTextOfFile(DecodeTextFileBytes(file.bytes)));
    return saved.size() <= kMaxTextFileBytes && saved.count("\r\n") <= kMaxTextFileLines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    calvorin::fuzz::setUp();
    path = calvorin::fuzz::scratchFolder() + QStringLiteral("/document.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = calvorin::fuzz::bytes(data, qMin(size, size_t(kMostRead)));
    QByteArray unit;
    calvorin::fuzz::LimitFile file{input, input.size()};
    if (calvorin::fuzz::standsForALimit(input, unit)) {
        // Past the lines when the text holds line ends, else past the bytes.
        // A UTF-16 file's lines are counted in its characters, which would
        // be made first: it stands for a file past the bytes.
        const qsizetype ends = platform::HasUtf16Mark(unit) ? 0 : calvorin::fuzz::lineEnds(unit);
        file = calvorin::fuzz::repeated(unit, ends > 0 ? kMaxTextFileLines / ends + 2 : 0, kRefusedBySize);
    }
    if (!calvorin::fuzz::writeFile(path, file))
        std::abort();
    QString text;
    const int read = ReadTextDocumentFile(path, text);
    if (IsTextFileRefusal(read)) {
        if (savesWithinTheLimits(file))
            std::abort(); // refused though its save is within the limits
        if (read != kTextFileTooLarge && file.size > kMaxTextFileBytes)
            std::abort(); // past the limits on disk already
        if (read != kTextFileTooLarge && !platform::HasUtf16Mark(file.bytes) && linesOf(file.bytes) > kMaxTextFileLines)
            std::abort();
        return 0;
    }
    // Opened: the editor can save it again, by the lines the text box is given.
    if (read != 0 || !TextFitsTextFile(text) || text.count(QStringLiteral("\r\n")) + 1 > kMaxTextFileLines)
        std::abort();
    const QString again = DocumentTextOfFile(DecodeTextFileBytes(TextDocumentFileBytes(text)));
    if (again != text)
        std::abort(); // an open–save cycle must not change the document
    return 0;
}
