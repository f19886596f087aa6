// The characters of bytes that came from a file of unknown origin (a
// document, a sheet, the settings store): a byte-order mark says the file's
// encoding (UTF-8, UTF-16 little- or big-endian); without one, UTF-8 when the
// bytes are valid UTF-8, else Windows-1252, the code page such files were
// written in on Windows.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// UTF-16 after a UTF-16 byte-order mark (the mark dropped; a last character
// cut short dropped too); else UTF-8 (a leading byte-order mark dropped) when
// the bytes are valid UTF-8, else Windows-1252 (0x80 is "€", 0x92 is "’"; its
// five holes keep their Latin-1 control characters).
QString DecodeText(const QByteArray& bytes);

// The bytes start with a UTF-16 byte-order mark (FF FE or FE FF).
bool HasUtf16Mark(const QByteArray& bytes);

// The rule of every file the user opens (the editor's documents, the sheets):
// as DecodeText, except for bytes that are UTF-8 but for their last character
// cut short (a file cut in the middle of a character): they read as UTF-8
// without the broken tail, when what comes before holds characters beyond
// ASCII. "élève" followed by the first byte of "é" reads "élève"; "caf"
// followed by the byte 0xE9 stays the Windows-1252 "café".
QString DecodeTextCutShort(const QByteArray& bytes);

} // namespace platform
