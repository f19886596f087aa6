#include "editor/text_document_file.h"

#include <QFile>
#include <QFileInfo>

#include "platform/save_file.h"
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
    QString text = WithCrLf(contents);
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text;
}

QByteArray TextDocumentFileBytes(const QString& text)
{
    return (WithCrLf(text) + QStringLiteral("\r\n")).toUtf8();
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
    switch (platform::SaveFile(path, TextDocumentFileBytes(text)).outcome) {
    case platform::SaveOutcome::Saved:
        return 0;
    case platform::SaveOutcome::NotOpened:
        return vb::ErrPermissionDenied;
    case platform::SaveOutcome::NotWritten:
        break;
    }
    return vb::ErrDeviceIO;
}
