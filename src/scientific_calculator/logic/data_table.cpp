/*
 * Prepares the data table's series of x values. SeriesCount turns a start, end and step into a
 * step count, and SeriesCountLabel shows that count while the three texts are typed. CheckSeries
 * refuses a series with the first applicable message before handing the numbers back.
 * SeriesValueText writes one value for a cell, and SortPoints orders the table's points by x.
 */
#include "scientific_calculator/logic/data_table.h"

#include "core/vb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

bool SeriesCount(double start, double end, double step, qint32& n)
{
    // A step of 0 gives an infinite or undefined quotient, caught next; on any failure n is left
    // as it was.
    const double q = (end - start) / step;
    if (!std::isfinite(q))
        return false;
    // 0 to 1 by 0.4 gives 2.5, rounded to 2; by 0.3 gives 3.33, rounded to 3.
    const double r = std::nearbyint(q); // the default rounding: a half to the even neighbour
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        return false;
    n = qint32(r);
    return true;
}

QString SeriesCountLabel(const QString& startText, const QString& endText, const QString& stepText)
{
    double start = 0, end = 0, step = 0;
    if (startText.isEmpty() || endText.isEmpty() || stepText.isEmpty())
        return QString();
    if (!vb::TextToDouble(startText, start) || !vb::TextToDouble(endText, end) || !vb::TextToDouble(stepText, step))
        return QString();
    qint32 n = 0;
    // Unlike CheckSeries, an end equal to the start is accepted here and shows 0 valeurs.
    if (end - start < 0 || step <= 0 || !SeriesCount(start, end, step, n))
        return QString();
    return QString::number(n) + QStringLiteral(" valeurs");
}

QString CheckSeries(const QString& startText, const QString& endText, const QString& stepText, double& start,
                    double& end, double& step, qint32& n)
{
    // Checks run in this order and only the first failure is reported; the output parameters are
    // written only when all of them pass.
    if (startText.isEmpty() || endText.isEmpty() || stepText.isEmpty())
        return QStringLiteral("Vous devez saisir les trois valeurs.");
    double a = 0, b = 0, s = 0;
    if (!vb::TextToDouble(startText, a) || !vb::TextToDouble(endText, b) || !vb::TextToDouble(stepText, s))
        return QStringLiteral("Vous devez saisir seulement des nombres.");
    if (a >= b)
        return QStringLiteral("La valeur de départ doit être inférieure à la valeur finale.");
    // A step of 0 or below makes no series from a start below the end.
    if (s <= 0)
        return QStringLiteral("L'incrémentation doit être positive.");
    qint32 count = 0;
    // With a below b and s above 0, the count is never negative, so only the upper bound can fail.
    if (!SeriesCount(a, b, s, count) || count > kMaxSeriesSteps)
        return QStringLiteral("Le nombre de valeurs à générer ne doit pas dépasser 16000.");
    start = a;
    end = b;
    step = s;
    n = count;
    return QString();
}

QString SeriesValueText(double value)
{
    const QString sep = vb::DecimalSeparator();
    // Nine fixed decimals, then the trailing zeros are dropped: 2.5 gives 2.500000000, split into
    // 2 and 5.
    QString digits = QString::number(value, 'f', 9);
    bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    const int point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // A value that rounds to zero shows no sign.
    if (negative && fraction.isEmpty() && whole == QLatin1String("0"))
        negative = false;
    // The separator is always written, so 3 gives 3 followed by a bare separator, and
    // -0.0000000001, rounding to zero, gives 0 and the separator with no sign.
    return (negative ? QStringLiteral("-") : QString()) + whole + sep + fraction;
}

void SortPoints(std::vector<double>& x, std::vector<double>& y)
{
    const std::size_t count = std::min(x.size(), y.size());
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Stable, so points with equal x keep their original order; elements of the longer vector past
    // count are left in place.
    std::stable_sort(order.begin(), order.end(), [&x](std::size_t a, std::size_t b) { return x[a] < x[b]; });
    // The pairs are gathered into copies first, since writing them back in place would overwrite
    // values still to be read.
    std::vector<double> sx(count), sy(count);
    for (std::size_t i = 0; i < count; ++i) {
        sx[i] = x[order[i]];
        sy[i] = y[order[i]];
    }
    std::copy(sx.begin(), sx.end(), x.begin());
    std::copy(sy.begin(), sy.end(), y.begin());
}
