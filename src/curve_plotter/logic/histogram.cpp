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

void ScaleForHistogram(DisplayList& list, const PlotWindow& w)
{
    const double right = float(2 * w.xMax);
    const double m = 2.0 * w.axisUnits / 50.0;
    list.setScale(QPointF(-m, w.yMax + m), QPointF(right + m, w.yMin - m));
}

void DrawHistogramAxesOn(DisplayList& list, const PlotWindow& w, bool grid)
{
    const DrawColour c = kHistogramAxisColour;
    const int a = w.axisUnits;
    const double right = float(2 * w.xMax);
    ScaleForHistogram(list, w);
    list.segment(QPointF(0, 0), QPointF(right, 0), 1, c);
    list.segment(QPointF(0, w.yMax), QPointF(0, w.yMin), 1, c);
    if (a <= 0)
        return;
    for (int i = 0; i <= a; ++i) {
        const double x = i * right / a;
        const double y = w.yMax - i * (w.yMax - w.yMin) / a;
        if (i % 5 == 0) {
            if (grid) {
                list.segment(QPointF(x, w.yMax), QPointF(x, w.yMin), 1, c);
                list.segment(QPointF(0, y), QPointF(right, y), 1, c);
            }
            list.segment(QPointF(x, 0), QPointF(x, 0.05 * w.yMin), 1, c);
            list.label(QPointF(x - a / 50.0, w.yMax + 1.5 * a / 50.0), QString::number(i), kLabelColour,
                       kAxisFontSize);
            list.segment(QPointF(-0.03 * w.yMin, y), QPointF(0, y), 1, c);
            list.label(QPointF(right + 0.1, -y + 0.5), QString::number(i - a / 2), kLabelColour, kAxisFontSize);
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

bool DrawHistogramOn(DisplayList& list, const PlotWindow& w, const QStringList& values)
{
    for (int k = 0; k < values.size(); ++k) {
        double value = 0;
        if (!vb::TextToDouble(values.at(k), value) || !std::isfinite(value))
            return false;
        // A bar beyond the window is cut off where the chart ends.
        const double top = std::clamp(value, w.yMin - 2.0 * w.axisUnits / 50.0, w.yMax + 2.0 * w.axisUnits / 50.0);
        list.box(QPointF(k, 0), QPointF(k + 1, top), BarColour(k));
    }
    const std::optional<double> mean = HistogramMean(values);
    if (!mean)
        return false;
    const double right = float(2 * w.xMax);
    const double m = 2.0 * w.axisUnits / 50.0;
    // A mean beyond the chart has no line on it.
    if (*mean >= w.yMin - m && *mean <= w.yMax + m)
        list.segment(QPointF(0, *mean), QPointF(right, *mean), 1, kLabelColour);
    list.label(QPointF((right - 14) / 2, w.yMin - 0.5), HistogramLegend(), kLabelColour, kAxisFontSize);
    return true;
}

Histogram BuildHistogram(const PlotWindow& window, const QStringList& values, bool grid)
{
    Histogram h;
    DrawHistogramAxesOn(h.drawing, window, grid);
    h.complete = DrawHistogramOn(h.drawing, window, values);
    return h;
}
