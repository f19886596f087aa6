// The value rules the whole program relies on: how a number becomes text and
// text becomes a number, 1-based string helpers, integer division and modulo,
// and the error numbers with their French descriptions that handlers show.
#pragma once

#include <QString>
#include <QLocale>
#include <cstdint>
#include <stdexcept>

namespace vb {

// One failure of the program's arithmetic or conversions: a number and its
// French description ("Dépassement de capacité", "Division par zéro", ...).
class Error : public std::exception {
public:
    Error(int number, QString description = QString());
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override;
private:
    int m_number;
    QString m_description;
    mutable std::string m_what;
};

// The standard numbers the program raises.
enum ErrorNumber {
    ErrInvalidCall = 5,      // "Argument ou appel de procédure incorrect"
    ErrOverflow = 6,         // "Dépassement de capacité"
    ErrSubscript = 9,
    ErrDivisionByZero = 11,  // "Division par zéro"
    ErrTypeMismatch = 13,    // "Type incompatible"
    ErrFileNotFound = 53,
    ErrDeviceIO = 57,
    ErrDiskFull = 61,        // "Disque plein"
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrPrinter = 482,
};

// The French description of a standard error number ("" when unknown).
QString ErrorDescription(int number);

// The three-line report of an unexpected failure:
// sentence CR "Erreur n°. " number CR "Description: " description.
QString ErrorReport(const QString& sentence, const Error& e);

// The locale the program formats and reads numbers with (QLocale() by default).
QLocale NumberLocale();
// The decimal separator of that locale, "," or ".".
QString DecimalSeparator();

// A number as text without a format: at most 15 significant digits, the
// locale's separator, no grouping, no trailing zeros, "0" for -0, and the
// E form ("1,5E+20", "1E-05") when the decimal exponent is below -4 or at
// least 15. Infinities and NaN (which the program never shows on purpose)
// give "1,#INF", "-1,#INF" and "-1,#IND".
QString NumberText(double x);

// The text of the significant digits d1d2d3... (no leading zero, at most 15)
// of a value d1,d2d3... x 10^exponent by the rules of NumberText: trailing
// zeros dropped, the E form outside exponents -4 to 14.
//   DigitsText(false, "15", 0) -> "1,5"; DigitsText(true, "1", -5) -> "-1E-05"
QString DigitsText(bool negative, QString digits, int exponent);

// Reads a whole text as a number in the locale: blanks around it, an optional
// sign, digits with at most one locale separator, an optional exponent.
// False (and x untouched) when the text is not such a number.
bool TextToDouble(const QString& text, double& x);
// The same, raising Error 13 when the text is not a number.
double CDbl(const QString& text);

// Converts a number text to a 16-bit (32-bit) integer, rounding a fraction to
// the nearest integer and an exact half to the even one. A text that is not a
// number or lies outside the range leaves target unchanged and returns false.
bool TextToInt16(const QString& text, qint16& target);
bool TextToInt32(const QString& text, qint32& target);

// Rounds half to even into 16/32 bits; raises Error 6 outside the range.
qint16 CInt(double x);
qint32 CLng(double x);

// The leading number of a text, read with a point whatever the locale; blanks,
// tabs and line feeds are skipped anywhere; no number gives 0.
// Val("12abc") = 12, Val(" 1 2,5") = 12, Val("1.5E3") = 1500.
double Val(const QString& text);

// 1-based position of part in s from start, 0 when absent; InStr(1, "abc", "") = 1.
int InStr(int start, const QString& s, const QString& part);

// Integer division and modulo as the program computes them: both operands are
// first rounded half to even to 32-bit integers (5,5 \ 2 = 6 \ 2 = 3), the
// quotient is truncated toward zero and the remainder takes the dividend's
// sign (-7 mod 2 = -1). A zero divisor raises Error 11, operands beyond 32
// bits raise Error 6.
qint64 IntDiv(double a, double b);
qint64 Mod(double a, double b);

// The text of a truth value in the user's language, as written to the store.
QString BoolText(bool value);   // "Vrai" / "Faux"

} // namespace vb
