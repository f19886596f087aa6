#include "editor/text_document_file.h"

#include <QFile>
#include <QFileInfo>

#include "platform/file_rights.h"
#include "platform/kept_folders.h"
#include "platform/plain_text.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "platform/text_codec.h"
#include "platform/work_directory.h"
#include "core/vb.h"

#include <bit>
#include <cerrno>
#include <fcntl.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

LongestLine LongestLineOf(QStringView text)
{
    LongestLine longest;
    int number = 1;
    qsizetype start = 0;
    for (qsizetype i = 0;; ++i) {
        const bool end = i == text.size();
        if (end || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            if (i - start > longest.length) {
                longest.length = int(i - start);
                longest.number = number;
            }
            if (end)
                break;
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
            ++number;
        }
    }
    return longest;
}

QString GroupedNumber(qint64 n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > (n < 0 ? 1 : 0); at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

QString LineTooLongText(const LongestLine& line)
{
    return QStringLiteral("Sa ligne ") + GroupedNumber(line.number) + QStringLiteral(" compte ")
         + GroupedNumber(line.length) + QStringLiteral(" caractères ; l'Éditeur n'affiche pas de ligne de plus de ")
         + GroupedNumber(kMaxShownLineLength) + QStringLiteral(" caractères.");
}

QString DecodeTextFileBytes(const QByteArray& bytes)
{
    // The rule of every file the user opens: the sheets are read the same way.
    return platform::DecodeTextCutShort(bytes);
}

QString WithCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out.append(QStringLiteral("\r\n"));
        } else if (c == QLatin1Char('\n')) {
            out.append(QStringLiteral("\r\n"));
        } else {
            out.append(c);
        }
    }
    return out;
}

QString DocumentTextOfFile(const QString& contents)
{
    QString text = WithCrLf(platform::WithBoxLineBreaks(contents));
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text;
}

namespace {

// Which characters end a line: CR LF (one break), CR or LF in the
// document's text; and also those the text box takes for a line break in
// its own characters.
enum class LineBreaks { OfText, OfBox };

// At least as many bytes as the file of a text takes, and about as many:
// a byte for each character, one more for each past ASCII and for each CR
// or LF, one more again for each past U+07FF (a line break the box holds
// takes two, a pair of surrogates four), then the mark and the last CR LF.
// The buffer is made no larger than the file needs, so that the memory of
// a large save is not three times the file's size.
qsizetype MostFileBytes(QStringView text)
{
    qsizetype bytes = text.size() + 5;
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
#ifdef __SSE2__
    // The bytes each character adds, counted in eight lanes at a time (a
    // comparison gives -1 where it holds) and summed every few thousand
    // characters, before a lane could pass 32 767.
    const __m128i zero = _mm_setzero_si128();
    while (end - c >= 8) {
        __m128i added = zero;
        for (int n = 0; n < 8192 && end - c >= 8; ++n, c += 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(chars, _mm_set1_epi16(short(0xFF80))), zero);
            const __m128i belowU0800 = _mm_cmpeq_epi16(_mm_and_si128(chars, _mm_set1_epi16(short(0xF800))), zero);
            const __m128i lineEnd = _mm_or_si128(_mm_cmpeq_epi16(chars, _mm_set1_epi16(0x0D)),
                                                 _mm_cmpeq_epi16(chars, _mm_set1_epi16(0x0A)));
            // 2 + ascii + belowU0800 - lineEnd: one past ASCII, one more
            // past U+07FF, one for CR or LF.
            added = _mm_sub_epi16(_mm_add_epi16(added, _mm_add_epi16(ascii, belowU0800)), lineEnd);
            added = _mm_add_epi16(added, _mm_set1_epi16(2));
        }
        const __m128i pairs = _mm_madd_epi16(added, _mm_set1_epi16(1));
        alignas(16) qint32 sums[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), pairs);
        bytes += qsizetype(sums[0]) + sums[1] + sums[2] + sums[3];
    }
#endif
    for (; c != end; ++c)
        bytes += (*c > 0x7F) + (*c > 0x7FF) + (*c == u'\r' || *c == u'\n');
    return bytes;
}

// The file saved for a text, in one conversion into one buffer (measured
// first, MostFileBytes): each character in UTF-8 as QString::toUtf8 gives
// it (a surrogate without its other half is '?'), each line break CR LF,
// then the CR LF that ends the last line.
template <LineBreaks breaks>
TextFileToSave FileOfCharacters(QStringView text)
{
    TextFileToSave file;
    QByteArray bytes(MostFileBytes(text), Qt::Uninitialized);
    uchar* const start = reinterpret_cast<uchar*>(bytes.data());
    uchar* out = start;
    // The reading drops a leading byte-order mark: a text that starts with
    // that character keeps it behind a mark of its own.
    if (text.startsWith(QChar(0xFEFF))) {
        *out++ = 0xEF;
        *out++ = 0xBB;
        *out++ = 0xBF;
    }
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    const char16_t* line = c;
    const auto endLine = [&](const char16_t* at) {
        if (at - line > file.longest.length) {
            file.longest.length = int(at - line);
            file.longest.number = int(file.lines);
        }
    };
    while (c != end) {
#ifdef __SSE2__
        // Most of a document is plain ASCII: eight characters at a time, as
        // long as none is a control character (a line break among them) or
        // beyond ASCII, each the byte of its own code.
        while (end - c >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
            const __m128i ascii =
                _mm_cmpeq_epi16(_mm_and_si128(chars, _mm_set1_epi16(short(0xFF80))), _mm_setzero_si128());
            // A signed comparison: a character past 0x7FFF, not ASCII, is
            // counted here too.
            const __m128i control = _mm_cmplt_epi16(chars, _mm_set1_epi16(0x20));
            const unsigned plain = unsigned(_mm_movemask_epi8(_mm_andnot_si128(control, ascii)));
            // The eight bytes are stored, but only those of the plain
            // characters before the first other one count: the buffer
            // holds at least a byte for each character left and two more.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chars, chars));
            if (plain != 0xFFFF) {
                const int taken = std::countr_one(plain) / 2;
                out += taken;
                c += taken;
                break;
            }
            out += 8;
            c += 8;
        }
        if (c == end)
            break;
#endif
        const char16_t u = *c;
        // The box's own line breaks are all past U+2027.
        const bool lineBreak = u < 0x80 ? u == u'\r' || u == u'\n'
                                        : breaks == LineBreaks::OfBox && u > 0x2027
                                              && platform::IsBoxLineBreak(QChar(u));
        if (lineBreak) {
            endLine(c);
            if (u == u'\r' && c + 1 != end && c[1] == u'\n')
                ++c;
            *out++ = '\r';
            *out++ = '\n';
            line = ++c;
            ++file.lines;
        } else if (u < 0x80) {
            *out++ = uchar(u);
            ++c;
        } else if (u < 0x800) {
            // A word of accented letters, as French has them, taken here at
            // once, up to the next control character or character past
            // U+07FF; back to eight at a time after eight plain ones.
            int plainRun = 0;
            do {
                const char16_t v = *c;
                if (v < 0x80) {
                    if (v < 0x20)
                        break;
                    *out++ = uchar(v);
                    ++plainRun;
                } else if (v < 0x800) {
                    *out++ = uchar(0xC0 | (v >> 6));
                    *out++ = uchar(0x80 | (v & 0x3F));
                    plainRun = 0;
                } else {
                    break;
                }
                ++c;
            } while (c != end && plainRun < 8);
        } else if (QChar::isHighSurrogate(u) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
            const char32_t code = QChar::surrogateToUcs4(u, c[1]);
            *out++ = uchar(0xF0 | (code >> 18));
            *out++ = uchar(0x80 | ((code >> 12) & 0x3F));
            *out++ = uchar(0x80 | ((code >> 6) & 0x3F));
            *out++ = uchar(0x80 | (code & 0x3F));
            c += 2;
        } else if (QChar::isSurrogate(u)) {
            *out++ = '?';
            ++c;
        } else {
            *out++ = uchar(0xE0 | (u >> 12));
            *out++ = uchar(0x80 | ((u >> 6) & 0x3F));
            *out++ = uchar(0x80 | (u & 0x3F));
            ++c;
        }
    }
    endLine(c);
    *out++ = '\r';
    *out++ = '\n';
    bytes.truncate(out - start);
    file.bytes = std::move(bytes);
    return file;
}

} // namespace

TextFileToSave TextFileOf(QStringView text)
{
    return FileOfCharacters<LineBreaks::OfText>(text);
}

TextFileToSave TextFileOfBoxCharacters(QStringView characters)
{
    return FileOfCharacters<LineBreaks::OfBox>(characters);
}

bool TextFileToSave::fits() const
{
    return bytes.size() <= kMaxTextFileBytes && lines <= kMaxTextFileLines;
}

QByteArray TextDocumentFileBytes(const QString& text)
{
    return TextFileOf(text).bytes;
}

namespace {

// The lines the text box shows for a file's bytes: one per line end (CR LF,
// CR or LF), the end of the last line not opening another. Counted by whole
// searches rather than byte by byte: a file past the limit is refused in a
// moment.
qint64 DocumentLineCount(const QByteArray& bytes)
{
    const qint64 ends = bytes.count('\n') + bytes.count('\r') - bytes.count("\r\n");
    const bool lastLineEnded = bytes.endsWith('\n') || bytes.endsWith('\r');
    return ends - (lastLineEnded ? 1 : 0) + 1;
}

// The same count of a file's characters (a UTF-16 file, whose bytes hold
// CR and LF inside other characters).
qint64 DocumentLineCount(const QString& contents)
{
    const QChar cr(QLatin1Char('\r'));
    const QChar lf(QLatin1Char('\n'));
    const qint64 ends = contents.count(lf) + contents.count(cr) - contents.count(QLatin1String("\r\n"));
    const bool lastLineEnded = contents.endsWith(lf) || contents.endsWith(cr);
    return ends - (lastLineEnded ? 1 : 0) + 1;
}

} // namespace

QString TextFileTooLargeText()
{
    return QStringLiteral("Le fichier dépasse 500\u00A0000 lignes ou 4\u00A0Mo.");
}

QString TextFileTooLargeOnceSavedText()
{
    return QStringLiteral("Enregistré par l'Éditeur (chaque fin de ligne en CR LF), le fichier dépasserait "
                          "500\u00A0000 lignes ou 4\u00A0Mo : il ne pourrait pas être enregistré.");
}

QString TextFileTooLargeOnceConvertedText()
{
    return QStringLiteral("Enregistré par l'Éditeur (converti en UTF-8), le fichier dépasserait 4\u00A0Mo : "
                          "il ne pourrait pas être enregistré.");
}

QString TextFileTooLargeOnceConvertedWithCrLfText()
{
    return QStringLiteral("Enregistré par l'Éditeur (converti en UTF-8, chaque fin de ligne en CR LF), le fichier "
                          "dépasserait 4\u00A0Mo : il ne pourrait pas être enregistré.");
}

QString TextFileRefusalText(int refusal)
{
    switch (refusal) {
    case kTextFileTooLargeOnceSaved:
        return TextFileTooLargeOnceSavedText();
    case kTextFileTooLargeOnceConverted:
        return TextFileTooLargeOnceConvertedText();
    case kTextFileTooLargeOnceConvertedWithCrLf:
        return TextFileTooLargeOnceConvertedWithCrLfText();
    default:
        return TextFileTooLargeText();
    }
}

bool IsTextFileRefusal(int code)
{
    return code == kTextFileTooLarge || code == kTextFileTooLargeOnceSaved || code == kTextFileTooLargeOnceConverted
        || code == kTextFileTooLargeOnceConvertedWithCrLf;
}

int UnsavableTextRefusal(const QString& text, const QString& contents, qint64 fileBytes)
{
    if (fileBytes > kMaxTextFileBytes)
        return kTextFileTooLarge;
    // Within the limits on disk: the refusal names what the save changes.
    const QByteArray saved = TextDocumentFileBytes(text);
    if (DocumentLineCount(saved) > kMaxTextFileLines || saved.size() <= kMaxTextFileBytes)
        return kTextFileTooLargeOnceSaved;
    const qsizetype inUtf8 = contents.toUtf8().size(); // the file's own line ends
    if (inUtf8 > kMaxTextFileBytes)
        return kTextFileTooLargeOnceConverted;
    // A byte-order mark counts in the file's bytes: a UTF-8 file is never
    // taken for one that its conversion grows.
    return inUtf8 > fileBytes ? kTextFileTooLargeOnceConvertedWithCrLf : kTextFileTooLargeOnceSaved;
}

int ReadTextDocumentFile(const QString& path, QString& text, QString* refusal, platform::FileIdentity* identity)
{
    // The one thing a save drops is a UTF-8 byte-order mark: no file larger
    // than the limit and a mark can be saved within it.
    constexpr qint64 kLargestOpened = kMaxTextFileBytes + 3;
    // The file the user picked in the dialog is read wherever it leads, but
    // every check is made on the file opened, never on its path again: the
    // path may lead elsewhere by then (a folder on the way swapped for a
    // link). Opened without waiting, so that a pipe in a file's place does
    // not hold the opening until something writes into it.
    // A pipe, a device or a socket is named for what it is, never taken for
    // a file missing or refused by the system (a socket cannot be opened at
    // all); it is looked at, not opened: a device may act on its opening.
    // A file in the work folder is read from the folder judged the work
    // folder (platform/kept_folders.h): a colleague's folder put at its name
    // since the dialog opened there is named, and nothing of his is read.
    const platform::PathInKept work = platform::KeptFolderOfPath(platform::KeptFolder::Work, path);
    if (work.inKept && !work.folder.reached()) {
        if (work.folder.refused()) {
            if (refusal)
                *refusal = work.folder.refusalText();
            return vb::ErrPermissionDenied;
        }
        // As the opening below tells the system's cause.
        const int error = work.folder.error;
        return error == 0 || error == ENOENT || error == ENOTDIR || error == ELOOP ? vb::ErrFileNotFound
                                                                                 : vb::ErrPermissionDenied;
    }
    const int from = work.inKept ? work.folder.folder.fd() : AT_FDCWD;
    const QByteArray name = QFile::encodeName(work.inKept ? work.rest : path);
    const auto noOrdinaryFile = [&name, from] {
        struct stat seen {};
        return ::fstatat(from, name.constData(), &seen, 0) == 0 && platform::IsNoOrdinaryFile(seen.st_mode);
    };
    const auto notOrdinary = [&path, refusal] {
        if (refusal) {
            const QString reached = QFileInfo(path).canonicalFilePath();
            *refusal = platform::NotOrdinaryFileText(reached.isEmpty() ? path : reached);
        }
        return vb::ErrPathFileAccess;
    };
    if (noOrdinaryFile())
        return notOrdinary();
    const int fd = ::openat(from, name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error != ENOENT && noOrdinaryFile()) // put there since the look
            return notOrdinary();
        return error == ENOENT || error == ENOTDIR || error == ELOOP ? vb::ErrFileNotFound : vb::ErrPermissionDenied;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return vb::ErrPermissionDenied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return vb::ErrFileNotFound;
    if (platform::IsNoOrdinaryFile(st.st_mode))
        return notOrdinary();
    if (!S_ISREG(st.st_mode))
        return vb::ErrFileNotFound;
    // A file whose owner may not read it is not read, whoever runs the program.
    if (!(st.st_mode & S_IRUSR))
        return vb::ErrPermissionDenied;
    if (st.st_size > kLargestOpened)
        return kTextFileTooLarge;
    // A file that grew since it was looked at is refused at the limit.
    QByteArray bytes;
    switch (platform::ReadAtMost(file, kLargestOpened, bytes)) {
    case platform::BoundedRead::Read:
        break;
    case platform::BoundedRead::TooLarge:
        return kTextFileTooLarge;
    case platform::BoundedRead::Failed:
        return vb::ErrDeviceIO;
    }
    // Saving never makes fewer lines than the file has: too many is refused
    // before the text is made. A UTF-16 file's lines are counted in its
    // characters, its bytes holding CR and LF inside other characters.
    const bool utf16 = platform::HasUtf16Mark(bytes);
    if (!utf16 && DocumentLineCount(bytes) > kMaxTextFileLines)
        return kTextFileTooLarge;
    const QString contents = DecodeTextFileBytes(bytes);
    if (utf16 && DocumentLineCount(contents) > kMaxTextFileLines)
        return kTextFileTooLarge;
    QString opened = DocumentTextOfFile(contents);
    // Measured as "Enregistrer" would write it, so that the document the
    // user opens is one that can be saved again, changed or not.
    if (!TextFileOf(opened).fits())
        return UnsavableTextRefusal(opened, contents, bytes.size());
    text = std::move(opened);
    // The file read, as it was opened: what a save looks at the name for.
    if (identity)
        *identity = platform::IdentityOf(st);
    return 0;
}

bool TextFitsTextFile(const QString& text)
{
    return TextFileOf(text).fits();
}

int WriteTextFile(const QString& path, const TextFileToSave& file, QString* refusal, QString* advice,
                  platform::FileIdentity* written)
{
    // Nothing is written that the opening would refuse: the file on disk
    // stays as it was.
    if (!file.fits())
        return kTextFileTooLarge;
    // A file in the work folder is written in the folder judged the work
    // folder (platform/kept_folders.h), never by its path again: a
    // colleague's folder put at its name since the dialog opened there is
    // refused by name, and a folder not reached is told by that walk's cause.
    const platform::PathInKept work = platform::KeptFolderOfPath(platform::KeptFolder::Work, path);
    if (work.inKept && !work.folder.reached()) {
        const platform::FolderWalk& refused = work.folder;
        const QString why = !refused.othersFolder.isEmpty() ? platform::FolderOfAnotherUserText(refused.othersFolder)
                          : refused.refused() ? platform::LinkOfAnotherUserCause(refused.refusedLink, path)
                                              : refused.causeText();
        if (refusal)
            *refusal = why;
        // The work folder itself refused: its way out is the work folder's.
        if (advice && !why.isEmpty())
            *advice = WorkDirectoryAdvice();
        return refused.refused() ? vb::ErrPermissionDenied : platform::ErrorNumberOfSystemError(refused.error);
    }
    const platform::SaveResult result = work.inKept ? platform::SaveFileIn(work.folder.folder, work.rest, file.bytes)
                                                    : platform::SaveFile(path, file.bytes);
    if (result.saved()) {
        if (written)
            *written = result.written;
        return 0;
    }
    // Told by the save itself, never by a second look at the path: another
    // user's link on the way, or a pipe or a device at the name (whoever
    // may write it), is named where it is not the file itself; a folder in
    // the file's place says so.
    if (refusal && !result.diskFull) {
        if (result.outcome == platform::SaveOutcome::LinkNotFollowed)
            *refusal = platform::LinkOfAnotherUserCause(result.refusedLink, path);
        else if (!result.notOrdinaryFile.isEmpty())
            *refusal = platform::NotOrdinaryFileCause(result.notOrdinaryFile, path);
        else if (result.outcome == platform::SaveOutcome::NotOpened && result.error == EISDIR)
            *refusal = QStringLiteral("c'est un répertoire");
    }
    return platform::SaveErrorNumber(result);
}
