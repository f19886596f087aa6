/*
 * Cleans number text that is typed or pasted into a box, and judges it against the form the box
 * allows. DigitGroupsJoined and NumberAsTyped clean the characters for the locale reader used by
 * ReadNumberText and NumberTextAsTyped. NumberFormBegun and NumberFormWhole check a text one
 * character at a time against a NumberForm. InsertIntoNumber combines both to decide whether an
 * edit is taken, refused or counted as full.
 */
#include "core/number_reading.h"

#include "core/shared_procedures.h"
#include "core/vb.h"

#include <algorithm>

namespace {

// Falls back to a comma when the locale gives an empty separator, so callers always get one
// character; only the first character of the separator is used.
QChar separator()
{
    const QString sep = vb::DecimalSeparator();
    return sep.isEmpty() ? QLatin1Char(',') : sep.at(0);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QChar MinusAsTyped(QChar c)
{
    switch (c.unicode()) {
    case 0x2212: // minus sign
    case 0x2010: // hyphen
    case 0x2011: // non-breaking hyphen
        return QLatin1Char('-');
    default:
        return c;
    }
}

QChar DecimalKeyTyped(QChar key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        return separator();
    return key;
}

// Works in two passes: the invisible characters go first, so a soft hyphen between a digit and a
// group blank cannot hide that digit from the neighbour test in the second pass.
QString DigitGroupsJoined(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        if (!ShowsNothing(c))
            shown += c;
    QString joined;
    joined.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        // A blank is dropped only when a digit stands on both sides, so "1 ,5" keeps its blank and
        // a blank at either end stays.
        if (IsDigitGroupBlank(c) && i > 0 && isDigit(shown.at(i - 1)) && i + 1 < shown.size()
            && isDigit(shown.at(i + 1)))
            continue;
        joined += MinusAsTyped(c);
    }
    return joined;
}

QString NumberAsTyped(const QString& text)
{
    QString typed = DigitGroupsJoined(text.trimmed());
    for (QChar& c : typed)
        c = DecimalKeyTyped(c);
    return typed;
}

bool ReadNumberText(const QString& text, double& x)
{
    return vb::TextToDouble(NumberAsTyped(text), x);
}

std::optional<QString> NumberTextAsTyped(const QString& text)
{
    const QString typed = NumberAsTyped(text);
    double x = 0;
    if (!vb::TextToDouble(typed, x))
        return std::nullopt;
    return typed;
}

bool NumberFormBegun(const QString& text, const NumberForm& form)
{
    // With anyNumber the locale reader is the only test, and an empty text counts as begun so the
    // box can be cleared.
    if (form.anyNumber) {
        double x = 0;
        return text.isEmpty() || vb::TextToDouble(text, x);
    }
    const QChar sep = separator();
    bool seenSeparator = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c) && (form.zero || c != QLatin1Char('0')))
            continue;
        if (c == QLatin1Char('-') && form.sign && i == 0)
            continue;
        if (c == sep && form.decimals && !seenSeparator) {
            seenSeparator = true;
            continue;
        }
        return false;
    }
    return true;
}

bool NumberFormWhole(const QString& text, const NumberForm& form)
{
    if (form.anyNumber) {
        double x = 0;
        return vb::TextToDouble(text, x);
    }
    return NumberFormBegun(text, form) && std::any_of(text.begin(), text.end(), isDigit);
}

NumberInsertion InsertIntoNumber(const QString& before, const QString& inserted, const QString& after,
                                 const NumberForm& form, NumberEntry entry)
{
    NumberInsertion result;
    // Only a single character entered by key counts as a key; a one-character paste is handled
    // like a key only in a charactersFree box, and otherwise follows the whole-paste rules.
    const bool key = entry == NumberEntry::Key && inserted.size() == 1;
    const bool oneCharacter = inserted.size() == 1 && (key || form.charactersFree);
    const QString typed = oneCharacter ? QString(DecimalKeyTyped(MinusAsTyped(inserted.at(0)))) : NumberAsTyped(inserted);
    const QString text = before + typed + after;
    // A box left holding something else (a text taken while it took any
    // text) is judged by what comes in alone, so it can still be mended.
    const bool heldNumber = NumberFormBegun(before + after, form);
    if (oneCharacter) {
        if (!form.keysFree && !form.charactersFree && !NumberFormBegun(heldNumber ? text : typed, form))
            return result;
        if (form.maxLength > 0 && text.size() > form.maxLength) {
            // A key past the limit is dropped as the limit always did; a
            // paste that does not fit is refused.
            if (key)
                result.outcome = NumberInsertion::Full;
            return result;
        }
    } else {
        // A paste must be a whole number by itself and, when the box held a number, the joined
        // text must be whole too: "-3" after "7" fails the second test.
        if (!NumberFormWhole(typed, form) || (heldNumber && !NumberFormWhole(text, form)))
            return result;
        if (form.maxLength > 0 && text.size() > form.maxLength)
            return result;
    }
    result.outcome = NumberInsertion::Taken;
    result.text = text;
    // The caret is counted in the cleaned text: pasting "1 250" after "9" leaves it at 1 + 4 = 5.
    result.caret = before.size() + typed.size();
    return result;
}
