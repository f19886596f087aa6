#include "exercises_tests/logic/test_marking.h"
#include "core/shared_procedures.h"
#include "core/vb.h"

QString RemoveBlanks(const QString& text)
{
    return WithoutDigitGroupBlanks(text);
}

QString KeepDigitsAndCommas(const QString& text)
{
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','))
            kept += c;
        else if (c == QLatin1Char('+') && i == 0)
            kept += c;
    }
    return kept;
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

namespace {

// A number written with the comma as its decimal sign, whatever the locale.
bool ReadCommaNumber(const QString& text, double& value)
{
    QString local = text;
    if (vb::DecimalSeparator() != QLatin1String(","))
        local.replace(QLatin1Char(','), vb::DecimalSeparator());
    return vb::TextToDouble(local, value);
}

} // namespace

bool AdvancedAnswerRight(const std::optional<QString>& filtered, const QString& expected)
{
    if (!filtered || filtered->isEmpty())
        return false;
    double answer = 0;
    double wanted = 0;
    if (!ReadCommaNumber(*filtered, answer) || !ReadCommaNumber(expected, wanted))
        return false;
    return answer == wanted;
}

QString NoteCaption(int count, int total)
{
    const double percent = total > 0 ? double(count) / double(total) * 100.0 : 0.0;
    return QString::number(RoundToNearest(percent)) + QLatin1Char('%');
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
