#include "editor/text_document_file.h"

#include <QFile>

#include "platform/plain_text.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "platform/text_codec.h"
#include "core/vb.h"

#include <cerrno>
#include <fcntl.h>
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

QByteArray TextDocumentFileBytes(const QString& text)
{
    QByteArray bytes = (WithCrLf(text) + QStringLiteral("\r\n")).toUtf8();
    // The reading drops a leading byte-order mark: a text that starts with
    // that character keeps it behind a mark of its own.
    if (text.startsWith(QChar(0xFEFF)))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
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

// The one rule of what the editor opens, read or about to be written.
bool BytesFitTextFile(const QByteArray& bytes)
{
    return bytes.size() <= kMaxTextFileBytes && DocumentLineCount(bytes) <= kMaxTextFileLines;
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

int ReadTextDocumentFile(const QString& path, QString& text)
{
    // The one thing a save drops is a UTF-8 byte-order mark: no file larger
    // than the limit and a mark can be saved within it.
    constexpr qint64 kLargestOpened = kMaxTextFileBytes + 3;
    // The file the user picked in the dialog is read wherever it leads, but
    // every check is made on the file opened, never on its path again: the
    // path may lead elsewhere by then (a folder on the way swapped for a
    // link). Opened without waiting, so that a pipe in a file's place does
    // not hold the opening until something writes into it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        return error == ENOENT || error == ENOTDIR || error == ELOOP ? vb::ErrFileNotFound : vb::ErrPermissionDenied;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return vb::ErrPermissionDenied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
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
    const QByteArray saved = TextDocumentFileBytes(opened);
    if (!BytesFitTextFile(saved))
        return UnsavableTextRefusal(opened, contents, bytes.size());
    text = std::move(opened);
    return 0;
}

bool TextFitsTextFile(const QString& text)
{
    return BytesFitTextFile(TextDocumentFileBytes(text));
}

int WriteTextDocumentFile(const QString& path, const QString& text, QString* refusedLink)
{
    const QByteArray bytes = TextDocumentFileBytes(text);
    // Nothing is written that the opening would refuse: the file on disk
    // stays as it was.
    if (!BytesFitTextFile(bytes))
        return kTextFileTooLarge;
    const platform::SaveResult result = platform::SaveFile(path, bytes);
    if (result.diskFull)
        return vb::ErrDiskFull;
    switch (result.outcome) {
    case platform::SaveOutcome::Saved:
        return 0;
    case platform::SaveOutcome::NotOpened:
        // Told by the walk the save took: a folder missing on the way (or a
        // file in a folder's place) is no such folder; another user's link
        // there is named instead (below), wherever it leads.
        return result.error == ENOENT || result.error == ENOTDIR ? vb::ErrPathNotFound : vb::ErrPermissionDenied;
    case platform::SaveOutcome::LinkNotFollowed:
        if (refusedLink)
            *refusedLink = result.refusedLink;
        return vb::ErrPermissionDenied;
    case platform::SaveOutcome::NotWritten:
        break;
    }
    return vb::ErrDeviceIO;
}
