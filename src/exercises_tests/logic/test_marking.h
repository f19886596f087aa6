// How the tests read and mark an answer: the blanks the normal test removes,
// the filter of the advanced test, the note caption and the clock's text.
// Pure functions over texts and doubles.
#pragma once

#include <QString>
#include <optional>

// The text without its blanks, the no-break ones included (the blanks a
// number may hold between its groups of digits): "1 532" -> "1532".
QString RemoveBlanks(const QString& text);

// The advanced test's reading of an answer: the number it holds, or none.
// "Terminer"'s note and the report's points both read every answer so, so
// they never disagree.
// - Only the digits, "," and "." count, wherever they stand: blanks,
//   letters, unit signs and the signs after the first digit are dropped
//   ("1 900,8" is 1900,8; "64 cm" and "x = 64" are 64; "12+3", "12-3",
//   "12–3" and "12 et 3" are 123). The answer is read as it looks
//   (NumbersAsTheyLook): a fraction character counts as its digits do when
//   typed ("3½" is 312, as "3 1/2" is, never 3), and a character that
//   shows nothing splits no number ("2\u00AD7" is 27). A unit's square or
//   cube written with a plain digit is no digit of the number, as the
//   teacher's test reads it (IsUnitExponent): "256 cm2", "256 CM2",
//   "256cm2" and "256 cm²" are 256; "256 cm 2" is 2562.
// - A minus just before the number makes it negative (IsMinusSign: "-",
//   "−", a word processor's dash "–" or hyphen "‑"): between it and the
//   first digit stand only blanks, other signs and at most the decimal sign
//   ("-3", "- 3", "−3", "–3", "‑3", "x = -3", "+-3" and "-,5" are
//   negative; the em dash of "—3" is punctuation). A "+" there changes nothing ("+3" is 3).
// - The comma is the decimal comma, and so is a point ("8.8", "0.4",
//   "1900.8", ".4" is 0,4, "6.4" is 6,4), unless the points set the
//   thousands apart: one to three digits not beginning with 0, then each
//   point followed by exactly three digits, then the end or a comma with no
//   point after it ("2.366.000", "3.500" and "2.605" are whole numbers,
//   "1.900,8" is 1900,8). So "0.400" is 0,4 and "12345.678" is 12345,678.
// - A point right after a letter and before no digit, or one that ends
//   what is kept, closes an abbreviation or a sentence and is dropped:
//   "env. 64", "64 cm." and "64." are 64, "3.500 litres." is 3500. Any
//   other point counts: "6 . 4" is 6,4.
// - What is left must be digits with one decimal sign at most: "", ",",
//   "+", "abc", "1,2,3", "1.2.3", "1,900.8" and "1.234,5.6" are no number.
std::optional<double> ReadAdvancedAnswer(const QString& text);

// The advanced test's filter: what that reading keeps of an answer, as
// "Terminer" keeps it for the marking and the report: an optional "-",
// then digits and commas only, the decimal points turned into commas and
// the points that set the thousands apart dropped. "1 900,8" -> "1900,8",
// "0.4" -> "0,4", "- 3 m" -> "-3", "–3" -> "-3", "2.366.000" -> "2366000",
// "+12" -> "12", "12-3" -> "123", "256 cm2" -> "256", "1.2.3" -> "1,2,3",
// "abc" -> "". Read again, the kept text gives the same number as the answer.
QString KeepDigitsAndCommas(const QString& text);

// The normal test's rule: a non-empty answer that reads as a number by the
// locale's rules and equals the expected value exactly, as doubles. An empty
// or missing answer, or a text the reading refuses, is wrong; so is any
// answer to a calculation without an expected value.
bool NormalAnswerRight(const std::optional<QString>& answer, std::optional<double> expected);

// The advanced test's rule on the filtered answer: not empty, a number by
// ReadAdvancedAnswer, equal as a double to the expected answer ("0,4",
// "1900,8") read the same way. What is left of "1,2,3", "," or "+" is no
// number and is wrong.
bool AdvancedAnswerRight(const std::optional<QString>& filtered, const QString& expected);

// The note: count right answers of total in per cent, RoundedPercent, followed
// by "%": 17 of 20 -> "85%", 37 of 50 -> "74%".
QString NoteCaption(int count, int total);

// The number a note caption holds before its final "%"; 0 for "%" alone or
// a caption that holds no whole number.
int NoteNumber(const QString& caption);

// The elapsed time as the test clock writes it: hours, minutes and seconds,
// each with at least two digits: 0, 1, 0 -> "00:01:00"; 100, 0, 0 -> "100:00:00".
QString ClockText(int hours, int minutes, int seconds);

// The test clock's counters and its one-second tick: seconds run to 59, then
// a minute; minutes to 59, then an hour; hours without limit.
struct ClockCounters {
    qint16 Secondes = 0;
    qint16 Minutes = 0;
    qint16 Heures = 0;
    void tick();
    void reset() { Secondes = Minutes = Heures = 0; }
    QString text() const { return ClockText(Heures, Minutes, Secondes); }
};
