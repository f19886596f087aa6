#include "platform/text_codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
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

// The UTF-8 text of the bytes, or nothing when they are not valid UTF-8.
std::optional<QString> DecodeUtf8(const QByteArray& bytes)
{
    // Exactly one mark is dropped: a text that starts with the character
    // U+FEFF is saved behind a mark of its own.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// How many bytes at the end form the start of a UTF-8 character that the
// bytes cut short (a leading byte and fewer continuation bytes than it
// announces); 0 when the end is no such start.
qsizetype CutTailLength(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype tail = 1; tail <= 3 && tail <= size; ++tail) {
        const auto b = static_cast<unsigned char>(bytes.at(size - tail));
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: its leading byte lies further back
        const qsizetype announced = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        return announced > tail ? tail : 0;
    }
    return 0;
}

// The UTF-16 text after a UTF-16 byte-order mark (the mark dropped), or
// nothing when the bytes start with none. A last character cut short (an odd
// byte, the first half of a pair) is dropped; a half of a pair standing alone
// elsewhere reads as U+FFFD, as UTF-8 writes it: what is read is what a save
// writes back.
std::optional<QString> DecodeUtf16(const QByteArray& bytes)
{
    QStringDecoder::Encoding encoding;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringDecoder::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringDecoder::Utf16BE;
    else
        return std::nullopt;
    const qsizetype whole = (bytes.size() - 2) & ~qsizetype(1);
    QStringDecoder utf16(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf16.decode(QByteArrayView(bytes).sliced(2, whole));
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    QChar* c = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (c[i].isHighSurrogate() && i + 1 < text.size() && c[i + 1].isLowSurrogate())
            ++i;
        else if (c[i].isSurrogate())
            c[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace

QString DecodeText(const QByteArray& bytes)
{
    if (std::optional<QString> text = DecodeUtf16(bytes))
        return *text;
    if (std::optional<QString> text = DecodeUtf8(bytes))
        return *text;
    return DecodeWindows1252(bytes);
}

bool HasUtf16Mark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

QString DecodeTextCutShort(const QByteArray& bytes)
{
    if (std::optional<QString> text = DecodeUtf16(bytes))
        return *text;
    if (std::optional<QString> text = DecodeUtf8(bytes))
        return *text;
    if (const qsizetype tail = CutTailLength(bytes)) {
        const QByteArray whole = bytes.left(bytes.size() - tail);
        const bool beyondAscii = std::any_of(whole.begin(), whole.end(), [](char c) { return (c & 0x80) != 0; });
        if (beyondAscii) {
            if (std::optional<QString> text = DecodeUtf8(whole))
                return *text;
        }
    }
    return DecodeWindows1252(bytes);
}

} // namespace platform
