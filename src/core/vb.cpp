/*
 * Implements the value rules declared in vb.h. An Error carries a number and a French text, looked
 * up from a fixed table when no text is given. NumberText writes a double through to_chars at 15
 * significant digits and hands the digits and exponent to DigitsText for layout. TextToDouble,
 * CDbl and TextToInt16/32 read back with the separator from DecimalSeparator, while Val reads only
 * a point. The integer helpers pass both operands through CLng first, so they round half to even
 * and may raise Error 6 before dividing.
 */
#include "core/vb.h"

#include <charconv>

#include <QHash>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vb {

// An empty description is filled from ErrorDescription, so Error(6) carries "Dépassement de
// capacité"; a number missing from the table leaves it empty.
Error::Error(int number, QString description)
    : m_number(number), m_description(description.isEmpty() ? ErrorDescription(number) : std::move(description))
{
}

// what() is const, so the "number: description" text is built once into the mutable m_what and
// then reused; the returned pointer lasts as long as this Error.
const char* Error::what() const noexcept
{
    if (m_what.empty())
        m_what = (QString::number(m_number) + QStringLiteral(": ") + m_description).toStdString();
    return m_what.c_str();
}

QString ErrorDescription(int number)
{
    // A function-local static, so the table is built once, on the first call.
    static const QHash<int, QString> texts = {
        {3, QStringLiteral("Return sans GoSub")},
        {5, QStringLiteral("Argument ou appel de procédure incorrect")},
        {6, QStringLiteral("Dépassement de capacité")},
        {7, QStringLiteral("Mémoire insuffisante")},
        {9, QStringLiteral("L'indice n'appartient pas à la sélection")},
        {11, QStringLiteral("Division par zéro")},
        {13, QStringLiteral("Type incompatible")},
        {28, QStringLiteral("Espace pile insuffisant")},
        {52, QStringLiteral("Nom ou numéro de fichier incorrect")},
        {53, QStringLiteral("Fichier introuvable")},
        {55, QStringLiteral("Fichier déjà ouvert")},
        {57, QStringLiteral("Erreur d'entrée/sortie de périphérique")},
        {61, QStringLiteral("Disque plein")},
        {62, QStringLiteral("L'entrée dépasse la fin de fichier")},
        {70, QStringLiteral("Permission refusée")},
        {71, QStringLiteral("Disque non prêt")},
        {75, QStringLiteral("Erreur d'accès au chemin/fichier")},
        {76, QStringLiteral("Chemin d'accès introuvable")},
        {91, QStringLiteral("Variable objet ou variable de bloc With non définie")},
        {380, QStringLiteral("Valeur de propriété non valide")},
        {482, QStringLiteral("Erreur d'imprimante")},
        {32755, QStringLiteral("La boîte de dialogue a été annulée")},
    };
    // QHash::value gives an empty QString for a number that is not in the table.
    return texts.value(number);
}

QString ErrorReport(const QString& sentence, const Error& e)
{
    // '\r' separates the three lines: the sentence "X" with Error 11 gives "X\rErreur n°.
    // 11\rDescription: Division par zéro".
    return sentence + QLatin1Char('\r') + QStringLiteral("Erreur n°. ") + QString::number(e.number())
         + QLatin1Char('\r') + QStringLiteral("Description: ") + e.description();
}

QLocale NumberLocale()
{
    return QLocale();
}

QString DecimalSeparator()
{
    return NumberLocale().decimalPoint();
}

QString DigitsText(bool negative, QString digits, int exponent)
{
    // At least one digit is kept: "150000000000000" becomes "15".
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    const QString sep = DecimalSeparator();
    QString out;
    // E form: digits "15" with exponent 20 give "1,5E+20"; the exponent is padded to two digits,
    // so -5 gives "E-05".
    if (exponent < -4 || exponent >= 15) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += sep + digits.mid(1);
        out += QLatin1Char('E');
        out += QLatin1Char(exponent < 0 ? '-' : '+');
        out += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else if (exponent < 0) {
        // For exponents -4 to -1, -exponent-1 zeros follow "0,": digits "12" with exponent -3 give
        // "0,0012".
        out = QStringLiteral("0") + sep + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else {
        // The first exponent+1 digits form the integer part: "15" with exponent 0 gives "1,5";
        // "12" with exponent 3 gives "1200".
        const int intDigits = exponent + 1;
        if (digits.size() <= intDigits) {
            out = digits + QString(intDigits - digits.size(), QLatin1Char('0'));
        } else {
            out = digits.left(intDigits) + sep + digits.mid(intDigits);
        }
    }
    return negative ? QLatin1Char('-') + out : out;
}

QString NumberText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("-1") + DecimalSeparator() + QStringLiteral("#IND");
    if (std::isinf(x))
        return (x < 0 ? QStringLiteral("-1") : QStringLiteral("1")) + DecimalSeparator() + QStringLiteral("#INF");
    // This test is true for both +0 and -0, so -0 is shown as "0" with no sign.
    if (x == 0)
        return QStringLiteral("0");
    // 15 significant digits, then the shortest form of those digits.
    // Written with the point whatever the C library's locale: under a French
    // one printf would write "1,5e+00" and the digits below would keep the comma.
    char buf[40];
    // Fourteen digits after the point make 15 significant digits. std::to_chars ignores the C
    // locale, and its longest output here (sign, 16 mantissa characters, "e+308") fits in the 40
    // bytes.
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const QString s = QString::fromLatin1(buf, written.ptr - buf); // "-d.dddddddddddddde+XX"
    // 1.5 arrives as "1.50000000000000e+00": the digits become "150000000000000" and the exponent
    // 0.
    const qsizetype ePos = s.indexOf(QLatin1Char('e'));
    const bool negative = s.startsWith(QLatin1Char('-'));
    QString digits = s.left(ePos);
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char('.'));
    const int exponent = s.mid(ePos + 1).toInt();
    // The largest doubles round up past the range at 15 digits
    // (DBL_MAX would read "1,79769313486232E+308", which no double is); they
    // keep the largest 15-digit text that still reads back.
    if (exponent == 308 && digits > QLatin1String("179769313486231"))
        digits = QStringLiteral("179769313486231");
    return DigitsText(negative, digits, exponent);
}

namespace {

// Parses sign, digits, one separator and an exponent, all of the given
// separator; blanks around are allowed.
bool parseNumber(const QString& text, const QChar sep, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    QString normal;
    normal.reserve(t.size());
    qsizetype i = 0;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        normal += t[i];
        ++i;
    }
    int digits = 0;
    bool seenSep = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts; only ASCII 0-9 are kept.
        if (c.isDigit() && c.unicode() < 128) {
            normal += c;
            ++digits;
        } else if (c == sep && !seenSep) {
            seenSep = true;
            normal += QLatin1Char('.');
        } else {
            break;
        }
    }
    // A sign or a separator on its own, such as "-" or ",", holds no digit and is refused.
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        normal += QLatin1Char('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            normal += t[i++];
        int expDigits = 0;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++expDigits)
            normal += t[i];
        // An exponent marker with no digits after it, as in "1,5E", makes the whole text fail.
        if (expDigits == 0)
            return false;
    }
    // Anything left after the number, such as "12abc", refuses the text; Val would read 12 from
    // it.
    if (i != t.size())
        return false;
    bool ok = false;
    const double v = normal.toDouble(&ok);
    // On a failed conversion or a value that is not finite, value is not written.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

bool TextToDouble(const QString& text, double& x)
{
    const QString sep = DecimalSeparator();
    // Only the separator's first character is used, and an empty separator falls back to the
    // point.
    return parseNumber(text, sep.isEmpty() ? QLatin1Char('.') : sep.at(0), x);
}

double CDbl(const QString& text)
{
    double x = 0;
    if (!TextToDouble(text, x))
        throw Error(ErrTypeMismatch);
    return x;
}

namespace {
template <typename T>
bool roundInto(double x, T& out)
{
    // The check runs on the rounded value. For qint16, 32767.4 rounds to 32767 and fits, while
    // 32767.5 rounds to the even 32768 and fails.
    const double r = std::nearbyint(x); // current rounding mode: to nearest, half to even
    // NaN and infinities are refused before the cast, since converting them to an integer type is
    // undefined.
    if (!std::isfinite(r) || r < double(std::numeric_limits<T>::min())
        || r > double(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(r);
    return true;
}
} // namespace

bool TextToInt16(const QString& text, qint16& target)
{
    double x = 0;
    // On failure target keeps its old value, because roundInto writes only on success.
    if (!TextToDouble(text, x))
        return false;
    return roundInto(x, target);
}

bool TextToInt32(const QString& text, qint32& target)
{
    double x = 0;
    if (!TextToDouble(text, x))
        return false;
    return roundInto(x, target);
}

qint16 CInt(double x)
{
    qint16 v = 0;
    if (!roundInto(x, v))
        throw Error(ErrOverflow);
    return v;
}

qint32 CLng(double x)
{
    qint32 v = 0;
    if (!roundInto(x, v))
        throw Error(ErrOverflow);
    return v;
}

namespace {

// The decimal exponent of the first significant digit of a number text made
// of an optional sign, digits with at most one point, and an optional
// "e" exponent: 2 for "123.4", -2 for "0.012", 309 for "1e309".
long long DecimalExponent(const std::string& number)
{
    const std::size_t e = number.find('e');
    const std::string mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        const std::string digits = number.substr(e + 1);
        // Beyond a thousand digits of exponent, the sign alone tells.
        exponent = digits.size() > 18 ? (digits[0] == '-' ? -(1LL << 60) : (1LL << 60)) : std::stoll(digits);
    }
    // With no point in the mantissa, the point position is taken as its length.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // position starts at -1 and gains one per digit before the point, so for "123.4" it ends at 2.
    long long position = -1; // of the digit being read: 0 for units, -1 for tenths
    for (std::size_t i = 0; i < point; ++i)
        position += mantissa[i] >= '0' && mantissa[i] <= '9';
    // Each leading zero lowers position by one. For "0.012": 0, then -1, then -2 at the first '1',
    // which is returned.
    for (const char c : mantissa) {
        if (c < '0' || c > '9')
            continue;
        if (c != '0')
            return position + exponent;
        --position;
    }
    // A mantissa with no non-zero digit gives the lowest value, which the caller's >= 0 test
    // treats as too small.
    return std::numeric_limits<long long>::min(); // zero
}

} // namespace

double Val(const QString& text)
{
    // Blanks are removed anywhere, so " 1 2,5" becomes "12,5", and the comma then ends the number
    // at 12.
    QString t;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            t += c;
    QString normal;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        normal += t[i++];
    int digits = 0;
    bool seenPoint = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            normal += c;
            ++digits;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            normal += c;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    // 'd' and 'D' are also accepted as exponent markers and written as 'e'. A marker with no
    // digits after it is dropped, not refused: "12e" reads 12.
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E') || t[i] == QLatin1Char('d')
                         || t[i] == QLatin1Char('D'))) {
        QString exp = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            exp += t[j++];
        int expDigits = 0;
        for (; j < t.size() && t[j].isDigit() && t[j].unicode() < 128; ++j, ++expDigits)
            exp += t[j];
        if (expDigits > 0)
            normal += exp;
    }
    // Beyond the double range the number overflows ("1e309", or 1 followed by
    // 309 zeros); a magnitude too small for a double is 0.
    std::string latin = normal.toStdString();
    // normal holds at least one digit here, so latin[0] exists.
    if (latin[0] == '+')
        latin.erase(0, 1); // from_chars takes no plus sign
    double v = 0;
    const auto [end, error] = std::from_chars(latin.data(), latin.data() + latin.size(), v);
    // An out-of-range result is told apart by where its first significant digit falls. "1e309"
    // (309) raises Error 6, while "1e-400" (-400) gives 0.
    if (error == std::errc::result_out_of_range) {
        if (DecimalExponent(latin) >= 0)
            throw Error(ErrOverflow);
        return 0;
    }
    if (error != std::errc() || !std::isfinite(v))
        throw Error(ErrOverflow);
    return v;
}

int InStr(int start, const QString& s, const QString& part)
{
    // A start below 1 raises Error 5. A start past the end gives 0, even for an empty part.
    // Otherwise an empty part returns start. InStr(2, "abc", "c") searches from index 1, finds 2
    // and returns 3.
    if (start < 1)
        throw Error(ErrInvalidCall);
    if (start > s.size())
        return 0;
    if (part.isEmpty())
        return start;
    const qsizetype at = s.indexOf(part, start - 1);
    return at < 0 ? 0 : int(at + 1);
}

qint64 IntDiv(double a, double b)
{
    // Both operands go through CLng first, so they are rounded half to even and can raise Error 6
    // here.
    const qint32 x = CLng(a);
    const qint32 y = CLng(b);
    if (y == 0)
        throw Error(ErrDivisionByZero);
    if (x == std::numeric_limits<qint32>::min() && y == -1)
        throw Error(ErrOverflow);
    return x / y;
}

qint64 Mod(double a, double b)
{
    const qint32 x = CLng(a);
    const qint32 y = CLng(b);
    if (y == 0)
        throw Error(ErrDivisionByZero);
    // Any x mod -1 is 0, and answering directly avoids INT_MIN % -1, which is undefined in C++.
    if (y == -1)
        return 0;
    // C++ % takes the dividend's sign: -7 % 2 = -1.
    return x % y;
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("Vrai") : QStringLiteral("Faux");
}

} // namespace vb
