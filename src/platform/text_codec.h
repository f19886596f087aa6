// The characters of bytes that came from a file of unknown origin (a
// document, the settings store): UTF-8 when the bytes are valid UTF-8, else
// Windows-1252, the code page such files were written in on Windows.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// UTF-8 (a leading byte-order mark dropped) when the bytes are valid UTF-8,
// else Windows-1252 (0x80 is "€", 0x92 is "’"; its five holes keep their
// Latin-1 control characters).
QString DecodeText(const QByteArray& bytes);

} // namespace platform
