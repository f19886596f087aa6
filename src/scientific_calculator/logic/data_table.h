// The data table's arithmetic without widgets: the series generator's count,
// refusals and value texts, and the sort of a series by x.
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The generator never enters more than this many steps (one more value).
inline constexpr qint32 kMaxSeriesSteps = 16000;

// n = (end - start) / step rounded to the nearest whole number, a half to
// the even one. False (n untouched) when the quotient is not a number or lies
// outside the 32-bit range.
bool SeriesCount(double start, double end, double step, qint32& n);

// What the generator shows under its three boxes while they are typed:
// n + " valeurs" when all three are numbers in the locale, end - start >= 0
// and step > 0; "" otherwise (also when n can't be formed).
QString SeriesCountLabel(const QString& start, const QString& end, const QString& step);

// The generator's checks at OK, in order; "" when the three texts make a
// series, else the exclamation message to show. start, end, step and n are
// set when it passes.
QString CheckSeries(const QString& startText, const QString& endText, const QString& stepText, double& start,
                    double& end, double& step, qint32& n);

// A generated value after the first, as "0.#########" writes it: at least one
// digit before the locale's separator, at most nine after it, rounded; a whole
// value ends with the separator alone ("1,"), 0.1 * 3 shows as "0,3".
QString SeriesValueText(double value);

// Sorts both lists by increasing x; equal x keep their order. The lists have
// the same length (the shorter one bounds the sort).
void SortPoints(std::vector<double>& x, std::vector<double>& y);
