#include "editor/text_document_file.h"

#include <QFile>
#include <QFileInfo>

#include "platform/file_rights.h"
#include "platform/plain_text.h"
#include "platform/save_file.h"
#include "platform/shared_files.h"
#include "platform/text_codec.h"
#include "core/vb.h"

QString DecodeTextFileBytes(const QByteArray& bytes)
{
    return platform::DecodeText(bytes);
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
    return (WithCrLf(text) + QStringLiteral("\r\n")).toUtf8();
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

int ReadTextDocumentFile(const QString& path, QString& text)
{
    // The one thing a save drops is a UTF-8 byte-order mark: no file larger
    // than the limit and a mark can be saved within it.
    constexpr qint64 kLargestOpened = kMaxTextFileBytes + 3;
    const QFileInfo info(path);
    if (!info.isFile())
        return vb::ErrFileNotFound;
    if (!platform::MayRead(path))
        return vb::ErrPermissionDenied;
    if (info.size() > kLargestOpened)
        return kTextFileTooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return vb::ErrPermissionDenied;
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
    // before the text is made.
    if (DocumentLineCount(bytes) > kMaxTextFileLines)
        return kTextFileTooLarge;
    QString opened = DocumentTextOfFile(DecodeTextFileBytes(bytes));
    // Measured as "Enregistrer" would write it, so that the document the
    // user opens is one that can be saved again, changed or not.
    if (!TextFitsTextFile(opened))
        return BytesFitTextFile(bytes) ? kTextFileTooLargeOnceSaved : kTextFileTooLarge;
    text = std::move(opened);
    return 0;
}

bool TextFitsTextFile(const QString& text)
{
    return BytesFitTextFile(TextDocumentFileBytes(text));
}

int WriteTextDocumentFile(const QString& path, const QString& text)
{
    const QByteArray bytes = TextDocumentFileBytes(text);
    // Nothing is written that the opening would refuse: the file on disk
    // stays as it was.
    if (!BytesFitTextFile(bytes))
        return kTextFileTooLarge;
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return vb::ErrPathNotFound;
    const platform::SaveResult result = platform::SaveFile(path, bytes);
    if (result.diskFull)
        return vb::ErrDiskFull;
    switch (result.outcome) {
    case platform::SaveOutcome::Saved:
        return 0;
    case platform::SaveOutcome::NotOpened:
        return vb::ErrPermissionDenied;
    case platform::SaveOutcome::NotWritten:
        break;
    }
    return vb::ErrDeviceIO;
}
