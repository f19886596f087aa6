// The one reading of number text that every box taking numbers uses: what a
// pupil or teacher types or pastes is read in the forms the program itself
// writes ("4 800" with a no-break space, "1079,152", "−3", "1,5E+20"), and
// as it looks when pasted from a word processor ("‑3" with its hyphen,
// "4 800" with a thin space, "2" and "7" with a soft hyphen between); a
// typed or pasted point stands for the decimal comma.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The character a decimal key types into a box that takes numbers: "," and
// "." both give the locale's separator; every other key is itself.
QChar DecimalKeyTyped(QChar key);

// The character a minus that shows as "-" stands for: the minus sign "−"
// (U+2212) and a word processor's hyphens "‐" and "‑" (U+2010, U+2011) are
// "-"; every other character is itself (the dashes "–" and "—", which show
// longer, too).
QChar MinusAsTyped(QChar c);

// A text as the keys that type it would leave it: the characters that show
// nothing (ShowsNothing) dropped, the blanks between two groups of digits
// (IsDigitGroupBlank) dropped, "," and "." turned into the locale's
// separator, the minus sign and the hyphens into "-" (MinusAsTyped), the
// blanks at both ends trimmed; any other character is kept.
// "4 800" -> "4800", "1.5" -> "1,5", " −3 " -> "-3", "‑7" -> "-7",
// "2\u00AD7" -> "27", "12abc" -> "12abc", "1 0 0" -> "100", "1 ,5" ->
// "1 ,5" (a blank not between digits stays), "3½" -> "3½" (no number).
QString NumberAsTyped(const QString& text);

// The text with the characters that show nothing and the blanks between two
// groups of digits dropped and the minus sign and the hyphens turned into
// "-", everything else as it is: what a formula box makes of the numbers the
// program writes or a word processor pastes. "4 800*x" -> "4800*x",
// "x − 1" -> "x - 1", "2 x" -> "2 x".
QString DigitGroupsJoined(const QString& text);

// Reads a number in any of those forms, as the locale's number rules read
// NumberAsTyped(text): "1079.152", "1079,152", "1 079,152" (either blank)
// and "1.0" are numbers; "12abc", "1,2,3", "" are not (x untouched).
bool ReadNumberText(const QString& text, double& x);

// The typed form of a text that is a number ("4 800" -> "4800", "1.5" ->
// "1,5"); nothing when the text, so read, is no number ("12abc", "", "-").
std::optional<QString> NumberTextAsTyped(const QString& text);

// The numbers a box takes, as its keys would type them: a "-" in front, one
// decimal separator, the digit 0, at most so many characters. A box that
// takes any number the locale's number test reads ("1E3" to go to a line)
// says so with `anyNumber`; one whose own filter judges its keys after they
// are in (the line number's) with `keysFree`; one that takes any one
// character, typed or pasted (a scratch pad cell), with `charactersFree`.
struct NumberForm {
    bool sign = true;
    bool decimals = true;
    bool zero = true;
    bool anyNumber = false;
    bool keysFree = false;
    bool charactersFree = false;
    qsizetype maxLength = 0; // 0: no limit
};

// Whether `text` is a number of that form or its beginning as keys type it:
// "", "-", "1," and "-,5" are; "1-", "1,2,", "12a" are not.
bool NumberFormBegun(const QString& text, const NumberForm& form);

// Whether `text` is a whole number of that form: begun, with a digit.
bool NumberFormWhole(const QString& text, const NumberForm& form);

// What a box of that form makes of `inserted` put between `before` and
// `after` (the box's text left and right of what the edit replaced).
// A key's character goes in as typed when the box's text is then a number
// begun (a box that leaves its keys to its own filter takes any key that
// fits). A paste is read by itself and whole, before any
// length limit: it goes in as typed when it is by itself a whole number of
// the form and the box's text is then a number of the form that fits; it is
// refused whole otherwise ("1 250" goes in as "1250"; "12 345" in four
// characters, "12abc", "-3" after "7", "0 ,79" are refused). In a box
// that holds no number of its form already (a text taken while it took
// any text), what comes in is judged alone.
struct NumberInsertion {
    enum Outcome { Taken, Refused, Full } outcome = Refused; // Full: a key past the length limit
    QString text;        // the box's text when taken
    qsizetype caret = 0; // the caret after the insertion when taken
};
enum class NumberEntry { Key, Paste };
NumberInsertion InsertIntoNumber(const QString& before, const QString& inserted, const QString& after,
                                 const NumberForm& form, NumberEntry entry);
