#include "curve_plotter/logic/histogram.h"

#include "core/vb.h"

#include <algorithm>
#include <cmath>

DrawColour PaletteColour(int number)
{
    static const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
                                   {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
                                   {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
                                   {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
    const int n = ((number % 16) + 16) % 16;
    return DrawColour::Rgb(rgb[n][0], rgb[n][1], rgb[n][2]);
}

DrawColour BarColour(int k)
{
    return PaletteColour(k % 15 + 1);
}

namespace {

// Where the values at the right of the chart start, beyond its frame.
constexpr double kValuesGap = 0.1;

// The right margin of the chart: m, or as much as the widest value needs.
// The measure is taken on the scale with margins m; on a wider scale a text
// takes a larger share of units, hence the division by what is left.
double RightMargin(const PlotWindow& w, const LabelMeasure& measure)
{
    const double right = float(2 * w.xMax);
    const double m = 2.0 * w.axisUnits / 50.0;
    if (!measure.width || w.axisUnits <= 0)
        return m;
    double widest = 0;
    for (int i = 0; i <= w.axisUnits; i += 5)
        widest = std::max(widest, measure.width(vb::NumberText(i - w.axisUnits / 2)));
    // The text's share of the width.
    const double share = widest / (right + 2 * m);
    if (!(share > 0) || share >= 0.5)
        return m;
    return std::max(m, (kValuesGap + share * (right + m)) / (1 - share));
}

} // namespace

void ScaleForHistogram(DisplayList& list, const PlotWindow& w, const LabelMeasure& measure)
{
    const double right = float(2 * w.xMax);
    const double m = 2.0 * w.axisUnits / 50.0;
    list.setScale(QPointF(-m, w.yMax + m), QPointF(right + RightMargin(w, measure), w.yMin - m));
}

void DrawHistogramAxesOn(DisplayList& list, const PlotWindow& w, bool grid, const LabelMeasure& measure)
{
    const DrawColour c = kHistogramAxisColour;
    const int a = w.axisUnits;
    const double right = float(2 * w.xMax);
    ScaleForHistogram(list, w, measure);
    // The measure was taken on the scale with margins m: on a wider one a
    // text takes more units across.
    LabelMeasure onThisScale = measure;
    if (measure.width) {
        const double m = 2.0 * a / 50.0;
        const double widen = (list.bottomRight.x() - list.topLeft.x()) / (right + 2 * m);
        onThisScale.width = [width = measure.width, widen](const QString& text) { return width(text) * widen; };
    }
    list.segment(QPointF(0, 0), QPointF(right, 0), 1, c);
    list.segment(QPointF(0, w.yMax), QPointF(0, w.yMin), 1, c);
    if (a <= 0)
        return;
    QStringList numbers;
    for (int i = 0; i <= a; i += 5)
        numbers << vb::NumberText(i) << vb::NumberText(i - a / 2);
    const int labelled = 5 * LabelStride(5 * right / a, numbers, onThisScale);
    // The values at the right stand half a unit above their height, but
    // never above the drawing's top (a chart of 10 units has less margin than
    // that) nor, measured, into the bar numbers over the chart's top right
    // corner.
    const double numbersTop = w.yMax + 1.5 * a / 50.0;
    const double highestValue = measure.width ? std::min(list.topLeft.y(), numbersTop - measure.height) : list.topLeft.y();
    for (int i = 0; i <= a; ++i) {
        const double x = i * right / a;
        const double y = w.yMax - i * (w.yMax - w.yMin) / a;
        if (i % 5 == 0) {
            const bool label = i % labelled == 0;
            if (grid) {
                list.segment(QPointF(x, w.yMax), QPointF(x, w.yMin), 1, c);
                list.segment(QPointF(0, y), QPointF(right, y), 1, c);
            }
            list.segment(QPointF(x, 0), QPointF(x, 0.05 * w.yMin), 1, c);
            if (label)
                list.label(QPointF(x - a / 50.0, numbersTop), vb::NumberText(i), kLabelColour, kAxisFontSize);
            list.segment(QPointF(-0.03 * w.yMin, y), QPointF(0, y), 1, c);
            if (label)
                list.label(QPointF(right + kValuesGap, std::min(-y + 0.5, highestValue)), vb::NumberText(i - a / 2),
                           kLabelColour, kAxisFontSize);
        } else {
            list.segment(QPointF(x, 0), QPointF(x, 0.02 * w.yMin), 1, c);
            list.segment(QPointF(0, y), QPointF(0.5, y), 1, c);
        }
    }
}

std::optional<double> HistogramMean(const QStringList& values)
{
    if (values.isEmpty())
        return std::nullopt;
    double sum = 0;
    for (const QString& text : values) {
        double x = 0;
        if (!vb::TextToDouble(text, x) || !std::isfinite(x))
            return std::nullopt;
        sum += x;
        if (!std::isfinite(sum))
            return std::nullopt;
    }
    // The mean goes through the display's text before it is read back.
    double shown = 0;
    if (!vb::TextToDouble(vb::NumberText(sum / double(values.size())), shown))
        return std::nullopt;
    return shown;
}

QString HistogramLegend()
{
    return QStringLiteral("Moyenne ") + QStringLiteral("___");
}

QString HistogramEmptyMessage()
{
    return QStringLiteral("Aucune donnée statistique n'est disponible.");
}

QString HistogramFailureMessage()
{
    return QStringLiteral("Une erreur a été rencontrée pendant le dessin de l'histogramme.") + QStringLiteral("\r")
           + QStringLiteral("Vérifiez que la liste des données n'est pas vide.");
}

bool DrawHistogramOn(DisplayList& list, const PlotWindow& w, const QStringList& values, const LabelMeasure& measure)
{
    const double right = float(2 * w.xMax);
    for (int k = 0; k < values.size(); ++k) {
        double value = 0;
        if (!vb::TextToDouble(values.at(k), value) || !std::isfinite(value))
            return false;
        // A bar is cut off at the chart's frame, the axes' ends: beyond it
        // lie the scales' numbers and the legend. A bar past the last
        // position has no room at all.
        if (k >= right)
            continue;
        const double top = std::clamp(value, w.yMin, double(w.yMax));
        list.box(QPointF(k, 0), QPointF(std::min(k + 1.0, right), top), BarColour(k));
    }
    const std::optional<double> mean = HistogramMean(values);
    if (!mean)
        return false;
    // A mean beyond the chart's frame has no line on it.
    if (*mean >= w.yMin && *mean <= w.yMax)
        list.segment(QPointF(0, *mean), QPointF(right, *mean), 1, kLabelColour);
    double legendX = (right - 14) / 2;
    double legendY = w.yMin - 0.5;
    if (measure.width) {
        const double m = 2.0 * w.axisUnits / 50.0;
        const double widen = (list.bottomRight.x() - list.topLeft.x()) / (right + 2 * m);
        // Its place, XMax - 7, is under the chart's middle for 50 units; on a
        // chart of fewer it would start left of the drawing.
        const double width = measure.width(HistogramLegend()) * widen;
        legendX = std::max(list.topLeft.x(), std::min(legendX, list.bottomRight.x() - width));
        // Half a unit below the chart is below the drawing's bottom on a
        // chart of few units: the legend is raised as far as its line needs.
        legendY = std::max(legendY, list.bottomRight.y() + measure.height);
    }
    list.label(QPointF(legendX, legendY), HistogramLegend(), kLabelColour, kAxisFontSize);
    return true;
}

Histogram BuildHistogram(const PlotWindow& window, const QStringList& values, bool grid, const LabelMeasure& measure)
{
    Histogram h;
    DrawHistogramAxesOn(h.drawing, window, grid, measure);
    h.complete = DrawHistogramOn(h.drawing, window, values, measure);
    return h;
}
