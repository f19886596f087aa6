#include "platform/tab_stops.h"

#include <QFontMetricsF>

#include <cmath>

namespace platform {

double DeclaredAverageCharWidth(const QFontMetricsF& metrics)
{
    // How many of every thousand characters of text each one is.
    static constexpr int kWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20,
                                         56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    constexpr int kBlankWeight = 166;
    double sum = kBlankWeight * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int letter = 0; letter < 26; ++letter)
        sum += kWeights[letter] * metrics.horizontalAdvance(QLatin1Char(char('a' + letter)));
    return sum / 1000.0;
}

double TabStopDistance(const QFontMetricsF& metrics)
{
    return 8.0 * DeclaredAverageCharWidth(metrics);
}

double MinimumTabAdvance(const QFontMetricsF& metrics)
{
    return metrics.horizontalAdvance(QLatin1Char(' '));
}

double NextTabStop(double x, double stop, double minimum)
{
    if (stop <= 0)
        return x + minimum;
    // A text that ends on a stop but, by a hair of rounding (widths summed in
    // centimetres), seems short of it still goes on to the next stop.
    return (std::floor((x + minimum) / stop + 1e-9) + 1.0) * stop;
}

} // namespace platform
