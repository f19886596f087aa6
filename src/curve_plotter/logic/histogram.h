// The statistics list as a bar chart, without widgets: its own scale (bar k
// from x = k to k + 1, y over the plot window's range), blue-green axes,
// marks and optional grid, one filled bar per value in the sixteen-colour
// palette, and a green line at the mean with its legend. The calculator draws
// the list on picGraph or on paper.
#pragma once

#include "core/display_list.h"
#include "curve_plotter/logic/plot_axes.h"

#include <QString>
#include <QStringList>

#include <optional>

inline const DrawColour kHistogramAxisColour = DrawColour::Rgb(0, 100, 150);

// Colour number 1 to 15 of the classic sixteen-colour palette (0, black, is
// never used for a bar).
DrawColour PaletteColour(int number);
// The colour of bar k: palette colour (k mod 15) + 1.
DrawColour BarColour(int k);

// The scale of the chart: x from -m to A + m, y from YMin - m to YMax + m,
// m = A/25, without any printer reduction. With a measure of the labels on
// that scale, the right margin widens as far as the widest value written
// there needs (at 1000 units "-500" is wider than A/25), so that the values
// show whole on the target.
void ScaleForHistogram(DisplayList& list, const PlotWindow& window, const LabelMeasure& measure = {});

// The chart's axes on the list (scaled as ScaleForHistogram): the two axes,
// a tick at every bar position and every unit, longer ones every fifth with
// the bar numbers at the top and the values at the right, and with a grid a
// line through every fifth position, the axes included. With a measure of
// the target the numbers stand every LabelStride-th fifth position, so that
// each is read whole.
void DrawHistogramAxesOn(DisplayList& list, const PlotWindow& window, bool grid, const LabelMeasure& measure = {});

// The mean of the values as the mean key computes it (the texts read as
// numbers, summed, divided by their count) and as the display shows it (at
// most 15 significant digits). Nothing when a value is not a number, when
// there is none or when the sum leaves the range of doubles.
std::optional<double> HistogramMean(const QStringList& values);

// "Moyenne " followed by "___".
QString HistogramLegend();
QString HistogramEmptyMessage();
QString HistogramFailureMessage();

// Bars, mean line and legend on the list (drawn over the axes), the bars and
// the line cut off at the chart's frame (x from 0 to A, y from YMin to
// YMax), so that none runs over the scales' numbers or the legend. Returns false
// at the first value that is not a number, or when the mean cannot be taken:
// the bars before it stay on the list.
// With a measure of the target, the legend is kept on the drawing (its place
// for 50 units, XMax - 7, lies left of a chart of 10 units, and half a unit
// under the chart below its bottom).
bool DrawHistogramOn(DisplayList& list, const PlotWindow& window, const QStringList& values,
                     const LabelMeasure& measure = {});

// The whole chart of the values: the scale, the axes, then the bars.
struct Histogram {
    DisplayList drawing;
    bool complete = true;   // false: a value or the mean failed (the message is due)
};
Histogram BuildHistogram(const PlotWindow& window, const QStringList& values, bool grid,
                         const LabelMeasure& measure = {});
