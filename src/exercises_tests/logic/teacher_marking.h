// The marking of the teacher's test without windows: the one reader of the
// numbers in a solution or an answer, the points of each exercise and the
// score.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace sheets {

// The numbers written in a text, in order, each read the same way for the
// teacher's solution and the pupil's answer, as they look (NumbersAsTheyLook:
// what shows nothing dropped, "2\u00AD7" is 27 and "1\u20600000" is 10000;
// a fraction character is the fraction it shows, "3 ½" and "3½" are 3, 1 and
// 2 as "3 1/2" is, "¾" is 3 and 4, "3⁄4" with the fraction slash too): from
// a digit (with a "+" or a minus just before it, blanks allowed between:
// "-", "−", a word processor's dash "–" or its hyphens "‐" and "‑", as
// IsMinusSign tells), its digits, then one "," or "." and more digits. A
// blank (IsDigitGroupBlank: a space, a no-break, narrow no-break, figure or
// thin space) stays inside a number only as the blank between thousands: when
// exactly three digits follow it ("1 000", "12 345 678", "3 000,5"); any
// other blank ends the number, so "2 1/2" is 2, 1 and 2, "1 5" is 1 and 5,
// "1 0000" is 1 and 0. A "2" or "3" that is a unit's square or cube
// (IsUnitExponent: "12 m2", "12 KM2", "8 cm3."), as "²" and "³" are, is no
// number: "12", "12 m2", "12 M2" and "12 m²" are all 12; "3 mm23", "12 m 2"
// and "3m50" keep two numbers. Anything else (a unit, a "/", a second
// comma, the em dash "—") ends a number; the next begins at the next digit,
// its sign the one just before that digit, never the previous number's.
// "2,7" is 2.7, "12.5" and "12,5" are 12.5, "-4", "- 4" and "–4" are -4,
// "‑7" is -7, "1 000 m" is 1000, "x = 3 cm" is 3; "1 h 30" and "1h30" are
// 1 and 30, "2/3" and "2 / 3" are 2 and 3, "10-4", "10 – 4" and "10 - 4"
// are 10 and -4, "−4 5" is -4 and 5, "1,2,3" is 1.2 and 3, "—2" is 2;
// "", "abc", "m2" and "," have none. An amount of money as a French class
// writes it, a whole number, blanks or none, "€" or "euro" or "euros" in any
// case, blanks or none, then exactly two digits that would otherwise be a
// number of their own, is that amount with its cents: "3 € 50", "3€50",
// "3 euros 50" and "3,50 €" are all 3.5, "2 € 05" is 2.05, "3 € 50 et
// 2 € 10" is 3.5 and 2.1; "3 € 5", "3 € 500", "3 € 50 000" and "3 € 50,5"
// keep two numbers, as "1 m 20" and "3 $ 50" do, and "3 €" is 3. A number
// of hundreds of digits, which no double holds, is read as NaN, equal to no
// number.
QList<double> ReadNumbers(const QString& text);

// The most exercises whose points are whole numbers.
constexpr int kMaxWholePointsExercises = 100;

// The points of each of n exercises, adding up to 100, none worth 0. Up to
// 100 exercises, whole points: p = RoundToNearest(100 / n) to each and the
// rest, 100 - p × (n - 1), to the last, as long as that rest is worth between
// 1 and 2 × p (n = 3: 33, 33, 34; n = 6: 17 five times and 15; n = 8: 12
// seven times and 16). Where the rest would be 0, negative or out of
// proportion (n = 21: 0; n = 18: -2; n = 23: 12 against 4), every exercise
// gets 100 \ n and one more goes to each of the last 100 mod n (n = 18: 5
// eight times and 6 ten times; n = 21: 4 five times and 5 sixteen times).
// From 101 exercises on, whole points would leave some exercises at 0, so
// each weighs 100 / n. n < 1: none.
QList<double> ExercisePointsFor(int n);

// An exercise's points as the report writes them: whole points plainly
// ("34"), a weight of 100 / n with the decimals that show it (two
// significant digits, decimal comma): "0,99" for 101 exercises, "0,50" for
// 200, "0,0031" for 32 767.
QString PointsText(double points);

// Whether an answer scores against its solution: both non-empty, and the
// answer holds exactly the solution's numbers, in the same order and equal:
// none missing, none more. Words and what stands between the numbers (a
// "/", an "h", a blank) are not compared. So for "1 h 30", "1h30" and
// "1 h 30 min" score, "1 h 45", "90 min" and "1" do not; for "2/3",
// "2 / 3", "2 3" and "2/3 de la tarte" score, "2/5" does not; for "12 cm",
// "12" scores; for "3 ½", "3 1/2" scores and "3" does not; for "‑7",
// "-7" scores and "7" does not; for "17", "environ 17" scores and "17 ou
// 18" does not; for "10 h", "10 h 30" does not; for "-4", "4" does not; for
// "3,50 €", "3 € 50", "3€50" and "3 euros 50" score, "3 € 5" does not, and
// for "3 € 50", "3,50 €" scores. A
// solution without a number, or with one no double holds, is matched by the
// same words as they look (TextAsItLooks: a word processor's apostrophes,
// dashes and no-break spaces as a keyboard types them, runs of blanks as
// one, none at either end, a letter and its accent typed apart as the
// accented letter) and case aside: "paris" for "Paris", "l'hexagone" for "l’hexagone",
// "arc-en-ciel" for "arc–en–ciel"; not "hexagone" for "l’hexagone", nor
// "ete" for "été", nor "arc-en-ciel" for "arc—en—ciel". An answer that
// shows nothing never scores.
bool AnswerScores(const QString& solution, const QString& answer);

// The score: the points of every exercise whose answer scores. From 101
// exercises on, the sum of their weights, 100 × right / n, rounded to the
// nearest whole (an exact half down, as RoundToNearest does).
int SheetScore(const QStringList& solutions, const QStringList& answers, const QList<double>& points);

} // namespace sheets
