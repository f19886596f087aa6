/*
 * Turns the graph window's table texts into numbers and derives what the drawing needs from them.
 * Rows read by ReadRows feed FrameOf, which takes the ranges, the extents A and B, the sample
 * counts, steps and grid divisions. AxisSamples lists positions along one axis from an extent, a
 * division count and a step. Sort checks the two lists before ordering them with SortPoints.
 */
#include "scientific_calculator/logic/graph_plot.h"
#include "scientific_calculator/logic/data_table.h"

#include "core/vb.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace graph_plot {

Rows ReadRows(const RowTexts& rows)
{
    Rows read;
    // One row or none returns an empty read with refusedRow 0.
    if (rows.size() < 2)
        return read;
    // The row count is checked before any cell is read.
    if (rows.size() > size_t(MaxRows))
        throw vb::Error(vb::ErrOverflow);
    read.x.reserve(rows.size());
    read.y.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString& xText = rows[i].first;
        double x = 0;
        // Emptiness is tested first so refusedEmpty tells the two refusals apart. The third row
        // refused gives refusedRow 3.
        if (xText.isEmpty() || !vb::TextToDouble(xText, x)) {
            read.refusedRow = int(i) + 1;
            read.refusedEmpty = xText.isEmpty();
            return read;
        }
        // An f(x) text that is not a number throws from here, and the rows already read are not
        // returned.
        const double y = vb::CDbl(rows[i].second);
        read.x.push_back(x);
        read.y.push_back(y);
    }
    return read;
}

QString RefusedRowMessage(int row, bool empty)
{
    return QStringLiteral("La valeur d'ordre : ") + QString::number(row)
           + (empty ? QStringLiteral(" est non déterminée.") : QStringLiteral(" est non numérique."))
           + QStringLiteral("\rVous devez la supprimer.");
}

namespace {

// min(50, 2 extent) rounded to the nearest whole number, a half to the even one.
int SampleCount(double extent)
{
    // Extent 10 gives 20, extent 30 gives 50, and extent 0.25 gives 0.5, rounded to 0.
    return int(std::nearbyint(std::min(50.0, 2.0 * extent)));
}

} // namespace

Frame FrameOf(const std::vector<double>& x, const std::vector<double>& y)
{
    Frame f;
    if (!x.empty()) {
        const auto [xlo, xhi] = std::minmax_element(x.begin(), x.end());
        f.xmin = *xlo;
        f.xmax = *xhi;
    }
    if (!y.empty()) {
        const auto [ylo, yhi] = std::minmax_element(y.begin(), y.end());
        f.ymin = *ylo;
        f.ymax = *yhi;
    }
    if (f.ymin == f.ymax)
        f.ymax = f.ymin + 0.1;
    if (f.xmin == f.xmax)
        f.xmax = f.xmin + 0.1;
    f.A = std::max(std::abs(f.xmin), std::abs(f.xmax));
    f.B = std::max(std::abs(f.ymin), std::abs(f.ymax));
    f.nx = SampleCount(f.A);
    f.ny = SampleCount(f.B);
    // nx of 0 leaves the axis without a step, which AxisSamples treats as two ends.
    f.xStep = f.nx >= 1 ? f.A / f.nx : 0.0;
    f.yStep = f.ny >= 1 ? f.B / f.ny : 0.0;
    f.xDivisions = std::min(14.0, 2.0 * f.A);
    f.yDivisions = std::min(14.0, 2.0 * f.B);
    return f;
}

std::vector<double> AxisSamples(double extent, int divisions, double step)
{
    std::vector<double> samples;
    if (!std::isfinite(extent) || extent < 0)
        return samples;
    if (divisions < 1 || !(step > 0) || !std::isfinite(step)) {
        // Too short an axis to be divided: its two ends.
        samples.push_back(-extent);
        samples.push_back(extent);
        return samples;
    }
    // 2 divisions + 1 positions at most: extent 1, 2 divisions and step 0.5 give -1, -0.5, 0, 0.5,
    // 1.
    const size_t most = size_t(2 * divisions + 1);
    samples.reserve(most);
    if (extent <= double(FLT_MAX) / 2) {
        // Each position is summed in double and stored in float.
        for (float t = float(-extent); double(t) <= extent && samples.size() < most;
             t = float(double(t) + step))
            samples.push_back(double(t));
    } else {
        // Beyond single precision: counted from the middle so no sum overflows.
        for (int k = -divisions; k <= divisions; ++k)
            samples.push_back(k * step);
    }
    return samples;
}

void Sort(std::vector<double>& x, std::vector<double>& y)
{
    if (x.empty() || x.size() != y.size())
        throw vb::Error(vb::ErrSubscript);
    SortPoints(x, y);
}

} // namespace graph_plot
