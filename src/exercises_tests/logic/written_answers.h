// What the tests read in an answer or a solution as its writer means it,
// whatever the keyboard or the word processor it came from: the signs of a
// minus, the square or cube of a unit of length written with a plain digit,
// and a text as it looks. The teacher's test and the advanced test read the
// first two the same way; the teacher's test compares a solution without a
// number with its answer as they look.
#pragma once

#include <QString>

// Whether the character is a minus as a pupil types it or a teacher pastes
// it from a word processor: "-", the minus sign "−" (U+2212), the en dash
// "–" (U+2013), the figure dash "‒" (U+2012), the small and the full-width
// hyphen-minus "﹣" and "－" (U+FE63, U+FF0D), and the hyphens "‐" and "‑"
// (U+2010, U+2011), which show as "-" does: "‑7" is -7. The em dash "—"
// (U+2014) is punctuation ("12 — environ").
bool IsMinusSign(QChar c);

// Whether the digit at `at` is the exponent of a unit of length: a "2" or a
// "3" right after one of the units m, cm, mm, dm, dam, hm or km, in any mix
// of small and capital letters ("m", "M", "Km", "KM"), standing as a word of
// its own (after a blank, a digit or the start of the text), with no digit
// or letter after it (a blank, a sign of punctuation, an apostrophe in any of
// its forms, "ʼ" too, or the end). So "12 m2", "12m2.", "12 M2", "8 CM3",
// "5 km3 " and "12 m2ʼ" hold one, as "12 m²" holds "²"; "3 mm23", "12 m 2",
// "3M50", "XM2" and "xm2" do not.
bool IsUnitExponent(const QString& text, qsizetype at);

// A text as it looks, so that a solution pasted from a word processor and the
// answer a pupil types on a keyboard compare as the pupil sees them: the
// typographic apostrophes "’", "‘" and "ʼ" (U+2019, U+2018, U+02BC) are "'";
// every minus of IsMinusSign, the hyphens "‐" and "‑" (U+2010, U+2011)
// among them, is "-"; every blank (the space, a tab, the no-break spaces
// U+00A0 and U+202F, the figure and thin spaces U+2007 and U+2009, any space
// QChar::isSpace knows) is a space, a run of them one space, and none stays
// at either end; the characters that show nothing (ShowsNothing: the soft
// hyphen U+00AD, the zero-width space U+200B, the word joiner U+2060, the
// byte-order mark U+FEFF) are dropped; a letter written as its base and a
// combining accent is the accented letter (NFC), also where one of those
// stood between them ("e\u00AD\u0301" is "é"), so that a text as it looks,
// read so again, stays as it is. Everything else stays itself: the em dash "—",
// letters, accents ("é" is not "e") and case. So "l’hexagone" is
// "l'hexagone", "arc–en–ciel" "arc-en-ciel", "vingt‑deux" "vingt-deux",
// " à\u00A0 demain " "à demain"; "arc—en—ciel" stays as written.
QString TextAsItLooks(const QString& text);

// The numbers of a text as they look, for a reading that knows the digits,
// "/" and the signs alone: the characters that show nothing (ShowsNothing)
// dropped, so that "2\u00AD7" is "27"; the fraction slash "⁄" (U+2044) a
// "/"; and each fraction character (½ ⅓ ⅔ ¼ ¾ ⅕ ⅖ ⅗ ⅘ ⅙ ⅚ ⅐ ⅛ ⅜ ⅝ ⅞ ⅑ ⅒ ↉)
// the fraction it shows, its numerator, "/" and denominator, set apart by a
// "/" from a digit or a decimal sign just before or after it so that it
// joins no number beside it: "¾" -> "3/4", "3 ½" -> "3 1/2", "3½" ->
// "3/1/2", "-½" -> "-1/2", "½5" -> "1/2/5". Everything else stays as it is.
QString NumbersAsTheyLook(const QString& text);
