#include "editor/text_document_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "core/vb.h"

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five holes of the
// code page keep their Latin-1 control characters.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b <= 0x9F ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

} // namespace

QString DecodeTextFileBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return DecodeWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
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
    QString text = WithCrLf(contents);
    if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n")))
        text.append(QStringLiteral("\r\n"));
    return text;
}

QByteArray TextDocumentFileBytes(const QString& text)
{
    return WithCrLf(text).toUtf8();
}

int ReadTextDocumentFile(const QString& path, QString& text)
{
    if (!QFileInfo(path).isFile())
        return vb::ErrFileNotFound;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return vb::ErrPermissionDenied;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return vb::ErrDeviceIO;
    text = DocumentTextOfFile(DecodeTextFileBytes(bytes));
    return 0;
}

int WriteTextDocumentFile(const QString& path, const QString& text)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return vb::ErrPathNotFound;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return vb::ErrPermissionDenied;
    const QByteArray bytes = TextDocumentFileBytes(text);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return vb::ErrDeviceIO;
    return 0;
}
