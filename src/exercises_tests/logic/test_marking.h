// How the tests read and mark an answer: the blanks the normal test removes,
// the filter of the advanced test, the note caption and the clock's text.
// Pure functions over texts and doubles.
#pragma once

#include <QString>
#include <optional>

// The text without its blanks, the no-break ones included (the blanks a
// number may hold between its groups of digits): "1 532" -> "1532".
QString RemoveBlanks(const QString& text);

// Keeps the digits and commas in order, and a "+" only as the very first
// character: "1 900,8" -> "1900,8", "0.4" -> "04", "-5" -> "5", "+12" -> "+12",
// "12+3" -> "123", "abc" -> "".
QString KeepDigitsAndCommas(const QString& text);

// The normal test's rule: a non-empty answer that reads as a number by the
// locale's rules and equals the expected value exactly, as doubles. An empty
// or missing answer, or a text the reading refuses, is wrong; so is any
// answer to a calculation without an expected value.
bool NormalAnswerRight(const std::optional<QString>& answer, std::optional<double> expected);

// The advanced test's rule on the filtered answer: not empty, a number with
// the comma as its decimal sign (the filter keeps only digits, commas and a
// leading "+"), equal to the expected answer ("0,4", "1900,8") read the same
// way. What is left of "1,2,3", "," or "+" is no number and is wrong.
bool AdvancedAnswerRight(const std::optional<QString>& filtered, const QString& expected);

// The note: count right answers of total, as RoundToNearest(count / total *
// 100) followed by "%": 17 of 20 -> "85%", 37 of 50 -> "74%".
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
