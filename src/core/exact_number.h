// The numbers the program computes with where a pupil reads or is marked
// against the result: numbers typed with decimals stay their exact value
// (10 - 9,9 is 0,1, not the binary double 0.0999999999999996447...), and a
// value with no exact form (a square root, a cosine, pi) is the double it
// always was. Their text follows vb::NumberText.
#pragma once

#include <QString>
#include <QStringView>
#include <gmpxx.h>

#include <utility>

namespace vb {

// A number that is either exact (a fraction: what numbers typed with
// decimals give through + - * / and whole powers) or a binary double (what a
// function of no exact value gives, and what touches it).
//   Number::fromText("10") - Number::fromText("9,9")  -> exact 1/10, text "0,1"
//   Number::fromText("1") / Number::fromText("3")     -> exact 1/3, text "0,333333333333333"
//   Number::fromDouble(std::sqrt(2.0))                -> the double, text "1,4142135623731"
// An exact value keeps within the doubles' normal range and a size far
// beyond any value a pupil builds (numerator and denominator of 4 096 bits
// each, some 1 200 digits); past either it becomes the nearest double, as
// every value was before: 1E-300 * 1E-300 is 0, 1E+300 * 1E+300 overflows.
class Number {
public:
    Number() = default;                     // exact 0
    static Number whole(qint64 n);          // exact
    static Number fromDouble(double x);     // the double, not exact
    // The exact value of a decimal text read by vb::TextToDouble's rules in
    // the locale (blanks around, a sign, digits with one separator, an
    // exponent); false and x untouched when that reading refuses it.
    static bool fromText(const QString& text, Number& x);
    // The same with the separator given, for readers that take "." or ","
    // whatever the locale.
    static bool fromText(QStringView text, QChar separator, Number& x);

    bool isExact() const { return m_exact; }
    // The nearest double (an infinity beyond the range; a NaN stays one).
    double toDouble() const { return m_double; }
    bool isZero() const;
    bool isWhole() const;
    int sign() const;  // -1, 0 or 1

    // The whole number at or below (floor) or toward zero (truncated):
    // exact for an exact value (-2,5 gives -3 and -2), the double's own for
    // a double.
    Number floor() const;
    Number truncated() const;

    Number operator-() const;
    friend Number operator+(const Number& a, const Number& b);
    friend Number operator-(const Number& a, const Number& b);
    friend Number operator*(const Number& a, const Number& b);
    // The caller refuses a zero divisor first: a zero gives the double's
    // infinity or NaN, as it always did.
    friend Number operator/(const Number& a, const Number& b);
    // a to the power b: exact for an exact base and a whole exponent whose
    // result stays in bounds (1,1 ^ 2 = 1,21; 2 ^ -2 = 0,25), else std::pow
    // of the doubles (2 ^ 0,5, and 0 ^ -1 = inf for the caller to refuse).
    static Number power(const Number& a, const Number& b);

    // Compares exactly when both are exact (0,1 + 0,2 = 0,3 is true),
    // else as doubles.
    friend bool operator==(const Number& a, const Number& b);
    friend bool operator<(const Number& a, const Number& b);
    friend bool operator!=(const Number& a, const Number& b) { return !(a == b); }
    friend bool operator>(const Number& a, const Number& b) { return b < a; }
    friend bool operator<=(const Number& a, const Number& b) { return !(b < a); }
    friend bool operator>=(const Number& a, const Number& b) { return !(a < b); }

    // The text by vb::NumberText's rules. An exact value with a decimal
    // form is written with its own digits, cut (not rounded) after the
    // fifteenth significant one, so that a cut to fewer decimals is the cut
    // of the true value: 1234,5678 * 8765,4321 = 10821520,22374638 gives
    // "10821520,2237463". In the E form of a very large or small value, and
    // for an exact value with no decimal form (1/3) and a double, the
    // fifteen significant digits are rounded, as always: 2^100 =
    // 1267650600228229401496703205376 gives "1,26765060022823E+30".
    QString text() const;

private:
    friend std::pair<QString, QString> TextsApart(const Number& a, const Number& b);
    static Number exact(mpq_class q);
    bool m_exact = true;
    mpq_class m_q;          // the value when exact
    double m_double = 0;    // always the nearest double
};

// A truth value as the program's arithmetic holds it: true is -1, false 0.
inline Number TruthNumber(bool holds)
{
    return Number::whole(holds ? -1 : 0);
}

// The text of a number: Number::text().
QString NumberText(const Number& x);

// The texts of two different exact values side by side, telling them apart in
// their order where their own texts would show them alike or the wrong way
// round: both cut (not rounded) after the same number of significant digits,
// the fewest from fifteen on at which they differ.
//   0,1234567890123456789 and 0,123456789012345 -> "0,1234567890123456" and "0,123456789012345"
//   1/3 and 0,333333333333333                   -> "0,3333333333333333" and "0,333333333333333"
//   2/3 and 0,6666666666666667 (own texts "0,666666666666667" both)
//                                               -> "0,6666666666666666" and "0,6666666666666667"
// Values of different signs or sizes differ by the fifteenth digit already:
// each is then its own fifteen digits, cut.
std::pair<QString, QString> TextsApart(const Number& a, const Number& b);

} // namespace vb
