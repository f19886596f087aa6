// What the tests read in an answer or a solution as its writer means it,
// whatever the keyboard or the word processor it came from: the signs of a
// minus, and the square or cube of a unit of length written with a plain
// digit. The teacher's test and the advanced test read both the same way.
#pragma once

#include <QString>

// Whether the character is a minus as a pupil types it or a teacher pastes
// it from a word processor: "-", the minus sign "−" (U+2212), the en dash
// "–" (U+2013), the figure dash "‒" (U+2012), the small and the full-width
// hyphen-minus "﹣" and "－" (U+FE63, U+FF0D). The em dash "—" (U+2014) is
// punctuation ("12 — environ"), and so is the hyphen "‐" (U+2010).
bool IsMinusSign(QChar c);

// Whether the digit at `at` is the exponent of a unit of length: a "2" or a
// "3" right after one of the units m, cm, mm, dm, dam, hm or km, in any mix
// of small and capital letters ("m", "M", "Km", "KM"), standing as a word of
// its own (after a blank, a digit or the start of the text), with no digit
// or letter after it (a blank, a sign of punctuation or the end). So "12
// m2", "12m2.", "12 M2", "8 CM3" and "5 km3 " hold one, as "12 m²" holds
// "²"; "3 mm23", "12 m 2", "3M50", "XM2" and "xm2" do not.
bool IsUnitExponent(const QString& text, qsizetype at);
