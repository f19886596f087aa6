#include "core/number_reading.h"

#include "core/shared_procedures.h"
#include "core/vb.h"

namespace {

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

QChar DecimalKeyTyped(QChar key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        return separator();
    return key;
}

QString DigitGroupsJoined(const QString& text)
{
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsDigitGroupBlank(c) && i > 0 && isDigit(text.at(i - 1)) && i + 1 < text.size()
            && isDigit(text.at(i + 1)))
            continue;
        joined += c == QChar(0x2212) ? QChar(QLatin1Char('-')) : c;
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
