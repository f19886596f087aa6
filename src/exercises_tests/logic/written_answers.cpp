#include "exercises_tests/logic/written_answers.h"

#include "core/shared_procedures.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The units of length whose square or cube a sheet or an answer writes with
// a plain "2" or "3" after them ("12 m2", "8 cm3").
constexpr QLatin1String kLengthUnits[] = {
    QLatin1String("m"), QLatin1String("cm"), QLatin1String("mm"), QLatin1String("dm"),
    QLatin1String("dam"), QLatin1String("hm"), QLatin1String("km"),
};

// The apostrophe as a keyboard and as a word processor write it: "'", "’",
// "‘" and "ʼ". The last is a letter to Unicode, but shows as the others do.
bool isApostrophe(QChar c)
{
    switch (c.unicode()) {
    case u'\'':
    case 0x2019: // right single quotation mark, a word processor's apostrophe
    case 0x2018: // left single quotation mark
    case 0x02BC: // modifier letter apostrophe
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsMinusSign(QChar c)
{
    switch (c.unicode()) {
    case u'-':
    case 0x2212: // minus sign
    case 0x2013: // en dash, a word processor's minus
    case 0x2012: // figure dash
    case 0xFE63: // small hyphen-minus
    case 0xFF0D: // full-width hyphen-minus
    case 0x2010: // hyphen, which shows as "-"
    case 0x2011: // non-breaking hyphen
        return true;
    default:
        return false;
    }
}

bool IsUnitExponent(const QString& text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return false;
    const QChar c = text.at(at);
    if (c != QLatin1Char('2') && c != QLatin1Char('3'))
        return false;
    if (at + 1 < text.size() && text.at(at + 1).isLetterOrNumber() && !isApostrophe(text.at(at + 1)))
        return false;
    const QStringView before = QStringView(text).first(at);
    for (const QLatin1String unit : kLengthUnits) {
        if (!before.endsWith(unit, Qt::CaseInsensitive))
            continue;
        const qsizetype start = at - unit.size();
        if (start == 0 || text.at(start - 1).isSpace() || isAsciiDigit(text.at(start - 1)))
            return true;
    }
    return false;
}

QString TextAsItLooks(const QString& text)
{
    // What shows nothing goes first: left between a letter and its
    // combining accent, it would keep them apart through the composition,
    // and the text read again would compose them.
    QString seen;
    seen.reserve(text.size());
    for (const QChar c : text) {
        if (!ShowsNothing(c))
            seen += c;
    }
    const QString composed = seen.normalized(QString::NormalizationForm_C);
    QString looks;
    looks.reserve(composed.size());
    bool blankBefore = false;
    for (const QChar c : composed) {
        if (c.isSpace()) {
            blankBefore = true;
            continue;
        }
        QChar shown = c;
        if (IsMinusSign(c))
            shown = QLatin1Char('-');
        else if (isApostrophe(c))
            shown = QLatin1Char('\'');
        if (blankBefore && !looks.isEmpty())
            looks += QLatin1Char(' ');
        blankBefore = false;
        looks += shown;
    }
    return looks;
}

namespace {

// Whether a digit after this character would go on the number it ends: a
// digit, or the decimal sign before more digits.
bool goesOnANumber(QChar c)
{
    return isAsciiDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

QString NumbersAsTheyLook(const QString& text)
{
    QString looks;
    looks.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (ShowsNothing(c))
            continue;
        if (c == QChar(0x2044)) { // fraction slash
            looks += QLatin1Char('/');
            continue;
        }
        if (c.decompositionTag() != QChar::Fraction) {
            looks += c;
            continue;
        }
        // A fraction character is its numerator, "/" and its denominator,
        // none of them joined to a number beside it: "3½" is 3, 1 and 2 as
        // "3 1/2" is, never 31 and 2.
        if (!looks.isEmpty() && goesOnANumber(looks.back()))
            looks += QLatin1Char('/');
        for (const QChar part : c.decomposition())
            looks += part == QChar(0x2044) ? QChar(QLatin1Char('/')) : part;
        qsizetype next = i + 1;
        while (next < text.size() && ShowsNothing(text.at(next)))
            ++next;
        if (next < text.size() && goesOnANumber(text.at(next)))
            looks += QLatin1Char('/');
    }
    return looks;
}
