/*
 * Collects small helpers for comma-decimal number text, rounding, truth values and paths.
 * RoundToNearest and BooleanText throw vb::Error when a value cannot be represented or read.
 * GetDecimalSeparator stores the locale's separator in SharedState before returning it.
 */
#include "core/shared_procedures.h"
#include "core/shared_state.h"
#include "core/vb.h"

#include <QDir>
#include <cmath>
#include <limits>

QString TruncateDecimals(const QString& s, int count)
{
    // The comma must stand before the last character to count.
    const qsizetype comma = s.left(std::max<qsizetype>(s.size() - 1, 0)).indexOf(QLatin1Char(','));
    if (comma < 0)
        return s;
    const int commaPos = int(comma) + 1; // counted from 1
    qsizetype e = s.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    QString exponent;
    int mantissaLength = 0;
    if (e >= 0) {
        exponent = s.mid(e);
        mantissaLength = int(e);
    }
    int kept = std::max(count, 0);
    // The clamp applies only when an exponent follows more than two mantissa characters:
    // "1,23E+05" with 5 decimals keeps min(5, 4 - 2) = 2 decimals and stays "1,23E+05".
    if (mantissaLength > 2)
        kept = std::min(kept, mantissaLength - commaPos); // never more decimals than the mantissa has
    // No decimal kept: the comma goes too ("12,5", 0 -> "12").
    QString cut = s.left(kept > 0 ? commaPos + kept : commaPos - 1);
    // A cut that leaves nothing but zeros is zero, which has no sign:
    // "-0,5", 0 -> "0", not "-0".
    if (cut.startsWith(QLatin1Char('-')) && exponent.isEmpty()) {
        // The sign is removed only when there is no exponent: "-0,05" cut to 1 decimal gives
        // "-0,0", which is all zeros after the sign, so it becomes "0,0".
        bool zeros = true;
        for (qsizetype i = 1; i < cut.size() && zeros; ++i)
            zeros = cut[i] == QLatin1Char('0') || cut[i] == QLatin1Char(',');
        if (zeros)
            cut.remove(0, 1);
    }
    return cut + exponent;
}

qint32 RoundToNearest(double x)
{
    const double whole = std::floor(x);
    // An exact half rounds down: 2.5 gives 2, 2.51 gives 3, and -2.5 gives -3 because floor(-2.5)
    // is -3 with a fraction of 0.5.
    const double result = (x - whole) <= 0.5 ? whole : whole + 1;
    // NaN, infinity and any result outside qint32 throw the overflow error rather than being
    // converted.
    if (!std::isfinite(result) || result < double(std::numeric_limits<qint32>::min())
        || result > double(std::numeric_limits<qint32>::max()))
        throw vb::Error(vb::ErrOverflow);
    return static_cast<qint32>(result);
}

qint64 RoundedPercent(qint64 part, qint64 whole)
{
    const qint64 hundredfold = part * 100;
    qint64 quotient = hundredfold / whole;
    qint64 rest = hundredfold % whole;
    if (rest < 0) { // toward minus infinity, as a floor
        --quotient;
        rest += whole;
    }
    // After the floor step the remainder lies in [0, whole) for a positive whole, and an exact
    // half goes down: 1 of 8 is 12.5 and gives 12, while -1 of 8 gives -13.
    return 2 * rest > whole ? quotient + 1 : quotient;
}

bool IsNumberText(const QString& s)
{
    if (s.isEmpty())
        return false;
    // Digits may sit on either side of a single comma, so ",5" and "5," pass, while "-" or ","
    // alone fail because no digit is counted.
    int digits = 0;
    int commas = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if (c == QLatin1Char(',')) {
            if (++commas > 1)
                return false;
        } else if (i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            continue;
        } else {
            return false;
        }
    }
    return digits > 0;
}

bool IsWhole(double x)
{
    // The test runs after narrowing to float, so a double that rounds to an integer in float
    // counts as whole: 2.0000000001 does.
    const float f = static_cast<float>(x);
    return std::floor(f) == f;
}

double MaxOf(double a, double b)
{
    return a >= b ? a : b;
}

QVariant BooleanText(const QVariant& value)
{
    const QString vrai = QStringLiteral("Vrai");
    const QString faux = QStringLiteral("Faux");
    if (!value.isValid() || value.isNull())
        return faux;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? vrai : faux;
    case QMetaType::QString: {
        const QString t = value.toString();
        if (t.isEmpty())
            return faux;
        double x = 0;
        // A text that reads as a number is judged by its value, so "0" gives "Faux" and "2" gives
        // "Vrai".
        if (vb::TextToDouble(t, x))
            return x != 0 ? vrai : faux;
        if (t.compare(QStringLiteral("Vrai"), Qt::CaseInsensitive) == 0
            || t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return vrai;
        if (t.compare(QStringLiteral("Faux"), Qt::CaseInsensitive) == 0
            || t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return value;
        throw vb::Error(vb::ErrTypeMismatch);
    }
    default: {
        bool ok = false;
        const double x = value.toDouble(&ok);
        if (!ok)
            throw vb::Error(vb::ErrTypeMismatch);
        return x != 0 ? vrai : faux;
    }
    }
}

QString AddBackslash(const QString& path)
{
    // A path already ending in either separator is returned unchanged; otherwise the platform
    // separator is appended.
    if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QDir::separator();
}

QString GetDecimalSeparator()
{
    // The separator comes from how the number locale writes 1.1; if neither a comma nor a point
    // appears, the previous SharedState value is kept and returned.
    const QString text = vb::NumberLocale().toString(1.1f);
    if (text.contains(QLatin1Char(',')))
        SharedState::SeparateurDecimal = QStringLiteral(",");
    else if (text.contains(QLatin1Char('.')))
        SharedState::SeparateurDecimal = QStringLiteral(".");
    return SharedState::SeparateurDecimal;
}

bool IsDigitGroupBlank(QChar c)
{
    // The figure space (U+2007) is the blank a word processor puts between
    // digit groups in a table, the thin space (U+2009) the one its
    // typography puts between thousands: "1 000" pasted with either is a
    // thousand.
    return c == QLatin1Char(' ') || c == QChar(NoBreakSpace) || c == QChar(0x202F) || c == QChar(0x2007)
        || c == QChar(0x2009);
}

bool ShowsNothing(QChar c)
{
    switch (c.unicode()) {
    case 0x00AD: // soft hyphen
    case 0x200B: // zero-width space
    case 0x2060: // word joiner
    case 0xFEFF: // byte-order mark, a zero-width no-break space inside a text
        return true;
    default:
        return false;
    }
}

// Unlike DigitGroupsJoined, every group blank is removed wherever it stands: "1 ,5" gives "1,5".
QString WithoutDigitGroupBlanks(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!IsDigitGroupBlank(c))
            kept += c;
    return kept;
}
