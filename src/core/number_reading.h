// The one reading of number text that every box taking numbers uses: what a
// pupil or teacher types or pastes is read in the forms the program itself
// writes ("4 800" with a no-break space, "1079,152", "−3", "1,5E+20"), and
// a typed or pasted point stands for the decimal comma.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The character a decimal key types into a box that takes numbers: "," and
// "." both give the locale's separator; every other key is itself.
QChar DecimalKeyTyped(QChar key);

// A text as the keys that type it would leave it: the blanks between two
// groups of digits (a space, a no-break or a narrow no-break space) dropped,
// "," and "." turned into the locale's separator, the minus sign "−" into
// "-", the blanks at both ends trimmed; any other character is kept.
// "4 800" -> "4800", "1.5" -> "1,5", " −3 " -> "-3", "12abc" -> "12abc",
// "1 0 0" -> "100", "1 ,5" -> "1 ,5" (a blank not between digits stays).
QString NumberAsTyped(const QString& text);

// The text with the blanks between two groups of digits dropped and the
// minus sign "−" turned into "-", everything else as it is: what a formula
// box makes of the numbers the program writes. "4 800*x" -> "4800*x",
// "x − 1" -> "x - 1", "2 x" -> "2 x".
QString DigitGroupsJoined(const QString& text);

// Reads a number in any of those forms, as the locale's number rules read
// NumberAsTyped(text): "1079.152", "1079,152", "1 079,152" (either blank)
// and "1.0" are numbers; "12abc", "1,2,3", "" are not (x untouched).
bool ReadNumberText(const QString& text, double& x);

// The typed form of a text that is a number ("4 800" -> "4800", "1.5" ->
// "1,5"); nothing when the text, so read, is no number ("12abc", "", "-").
std::optional<QString> NumberTextAsTyped(const QString& text);
