#include "exercises_tests/logic/test_marking.h"
#include "core/shared_procedures.h"
#include "core/vb.h"
#include "exercises_tests/logic/written_answers.h"

#include <QRegularExpression>

QString RemoveBlanks(const QString& text)
{
    return WithoutDigitGroupBlanks(text);
}

namespace {

bool isAnswerDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAnswerDecimalSign(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Whether the digit at `i` is one of the answer's number: a unit's square
// or cube written "m2" is not ("256 cm2" is 256).
bool numberDigit(const QString& text, qsizetype i)
{
    return isAnswerDigit(text.at(i)) && !IsUnitExponent(text, i);
}

// Whether a minus stands just before the answer's number: looking back from
// its first digit (and the decimal sign right before it, as in "-,5") over
// blanks and signs only.
bool negativeAnswer(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && !numberDigit(text, first))
        ++first;
    if (first == text.size())
        return false;
    qsizetype back = first - 1;
    if (back >= 0 && isAnswerDecimalSign(text.at(back)))
        --back;
    for (; back >= 0; --back) {
        const QChar c = text.at(back);
        if (IsMinusSign(c))
            return true;
        if (!c.isSpace() && c != QLatin1Char('+'))
            return false;
    }
    return false;
}

// A number written with the comma as its decimal sign, whatever the locale.
bool ReadCommaNumber(const QString& text, double& value)
{
    QString local = text;
    if (vb::DecimalSeparator() != QLatin1String(","))
        local.replace(QLatin1Char(','), vb::DecimalSeparator());
    return vb::TextToDouble(local, value);
}

} // namespace

QString KeepDigitsAndCommas(const QString& typed)
{
    // A fraction character counts as the fraction typed with digits and a
    // "/" counts ("3½" as "3 1/2"), and what shows nothing is not there.
    const QString text = NumbersAsTheyLook(typed);
    // A point right after a word and before no digit ends an abbreviation
    // or a sentence ("env. 64", "64 cm."), and so does one left at the end
    // ("64."); any other point may be the number's.
    auto endsAWord = [&text](qsizetype i) {
        return i > 0 && text.at(i - 1).isLetter() && !(i + 1 < text.size() && isAnswerDigit(text.at(i + 1)));
    };
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (numberDigit(text, i) || c == QLatin1Char(',') || (c == QLatin1Char('.') && !endsAWord(i)))
            kept += c;
    }
    while (kept.endsWith(QLatin1Char('.')))
        kept.chop(1);
    // Points that set the thousands apart, as "2.366.000" or "1.900,8" write
    // them; a number beginning with the group 0 ("0.400") has none.
    static const QRegularExpression thousands(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+(,[^.]*)?$"));
    if (thousands.match(kept).hasMatch())
        kept.remove(QLatin1Char('.'));
    else
        kept.replace(QLatin1Char('.'), QLatin1Char(','));
    if (negativeAnswer(text))
        kept.prepend(QLatin1Char('-'));
    return kept;
}

std::optional<double> ReadAdvancedAnswer(const QString& text)
{
    const QString kept = KeepDigitsAndCommas(text);
    double value = 0;
    if (kept.isEmpty() || !ReadCommaNumber(kept, value))
        return std::nullopt;
    return value;
}

bool NormalAnswerRight(const std::optional<QString>& answer, std::optional<double> expected)
{
    if (!answer || answer->isEmpty() || !expected)
        return false;
    double value = 0;
    if (!vb::TextToDouble(*answer, value))
        return false;
    return value == *expected;
}

bool AdvancedAnswerRight(const std::optional<QString>& filtered, const QString& expected)
{
    if (!filtered || filtered->isEmpty())
        return false;
    const std::optional<double> answer = ReadAdvancedAnswer(*filtered);
    const std::optional<double> wanted = ReadAdvancedAnswer(expected);
    return answer && wanted && *answer == *wanted;
}

QString NoteCaption(int count, int total)
{
    return QString::number(total > 0 ? RoundedPercent(count, total) : 0) + QLatin1Char('%');
}

int NoteNumber(const QString& caption)
{
    QString number = caption;
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString ClockText(int hours, int minutes, int seconds)
{
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds);
}

void ClockCounters::tick()
{
    if (++Secondes == 60) {
        Secondes = 0;
        ++Minutes;
    }
    if (Minutes == 60) {
        Minutes = 0;
        ++Heures;
    }
}
