// The computing procedures every area calls directly: number texts, rounding,
// truth texts, folder paths, the locale's decimal separator.
#pragma once

#include <QString>
#include <QVariant>

// Cuts the decimals after the first comma to `count`, keeping an exponent part;
// a text with a point (or no comma before its last character) is returned
// unchanged. «3,14159», 2 -> «3,14»; «1,23456789E+20», 3 -> «1,234E+20»;
// «12,5», 0 -> «12» (no decimal, no comma). A negative count keeps no decimal.
// A cut that leaves nothing but zeros drops its minus sign: «-0,5», 0 -> «0»;
// «-0,001», 2 -> «0,00».
QString TruncateDecimals(const QString& text, int count);

// Nearest integer; an exact half goes down: 2.5 -> 2, 2.51 -> 3, -2.5 -> -3,
// -0.5 -> -1. Outside 32 bits raises vb::Error 6 (overflow) to the caller.
qint32 RoundToNearest(double x);

// part out of whole (whole > 0) in per cent, to the nearest whole number, an
// exact half going down as in RoundToNearest, worked out in whole numbers:
// 11 of 40 is 27,5 exactly and gives 27 (the double 11 / 40 * 100 is
// 27.500000000000004), 1 of 8 gives 12, 17 of 20 gives 85, -1 of 8 gives -13.
qint64 RoundedPercent(qint64 part, qint64 whole);

// Digits with at most one comma and an optional leading sign, and at least one
// digit: «12», «-12», «+3,5», «,5», «5,» yes; «», «-», «,», «1,2,3», «1.5», «- 5» no.
bool IsNumberText(const QString& text);

// Whether the value (single precision) has no fractional part: 3.0 yes, -2.5 no.
bool IsWhole(double x);

// The larger of the two; a tie returns a.
double MaxOf(double a, double b);

// "Vrai" for a value that is true (non-zero, or a true text), "Faux" for 0 or
// empty, the value itself otherwise; raises vb::Error 13 for a text that is
// neither a number nor a truth word.
QVariant BooleanText(const QVariant& value);

// The folder with a final separator ("\" or "/"); "" gives the separator alone.
QString AddBackslash(const QString& path);

// The locale's decimal separator; stores it in SeparateurDecimal.
QString GetDecimalSeparator();

// The no-break space (U+00A0) that every text of the program writes between
// the thousands of a number ("4 800") and between the terms of an equation
// ("2 ^ 1 = 2"), so that no line breaks there. Every encoding the program
// writes holds it (UTF-8, and Windows-1252 as 0xA0), and its fonts show it
// as wide as a space.
inline constexpr char16_t NoBreakSpace = 0x00A0;

// A blank that may stand between the groups of digits of a number as the
// user types or pastes it: the space, the no-break space, the narrow
// no-break space (U+202F), the figure space (U+2007) and the thin space
// (U+2009).
bool IsDigitGroupBlank(QChar c);

// The text without those blanks: "1 250", with any of them, is "1250".
QString WithoutDigitGroupBlanks(const QString& text);

// Whether the character shows nothing where it stands, so that a text pasted
// from a word processor holds it unseen: the soft hyphen (U+00AD), the
// zero-width space (U+200B), the word joiner (U+2060) and the byte-order
// mark (U+FEFF, a zero-width no-break space inside a text). "2\u00AD7"
// shows 27.
bool ShowsNothing(QChar c);
