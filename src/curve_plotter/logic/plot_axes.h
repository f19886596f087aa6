// The curve plotter's frame without widgets: the plot window and its user
// scale, the axes with their unit marks, labels and optional grid, and the
// equation title (its tidying and where it is printed). Everything goes into
// a display list in world coordinates, y upwards.
#pragma once

#include "core/display_list.h"

#include <QString>
#include <QStringList>

#include <functional>

// The plot window: -AxisUnits/2 .. AxisUnits/2 on both axes, and the printer
// reduction R that shrinks the drawing about the origin.
struct PlotWindow {
    int axisUnits = 50;
    float xMin = -25, xMax = 25, yMax = 25;
    double yMin = -25;
    float reduction = 1.0f;

    // The window of a number of units, the four bounds set together.
    static PlotWindow OfUnits(int units, float reduction = 1.0f);
    bool contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

// The colours of the frame.
inline const DrawColour kAxisColour = DrawColour::Rgb(80, 80, 80);
inline const DrawColour kLabelColour = DrawColour::Rgb(0, 255, 0);
inline const DrawColour kPrintedTitleColour = DrawColour::Rgb(0, 0, 0);
inline const DrawColour kCurveColour = DrawColour::Rgb(255, 0, 0);
inline const DrawColour kAsymptoteColour = DrawColour::Rgb(0, 0, 255);
inline constexpr double kAxisFontSize = 6;

// A colour as it prints on white paper. The screen's labels stand out on its
// black picture; on paper a colour lighter than a contrast of 3:1 against
// white (the labels' green is 1.4:1) is hardly read, so it prints as a darker
// shade of itself with the 4.5:1 that small print needs: (0, 255, 0) prints
// (0, 138, 0). A colour dark enough (the curves' red, the grey axes) prints as
// it is; so does the target's own foreground.
DrawColour PrintedColour(DrawColour colour);
// Contrast of a colour against white, 1 (white) to 21 (black).
double ContrastOnWhite(DrawColour colour);
// The labels, lines and dots of a drawing in their printed colours. The bars
// of a chart (boxes) keep theirs; a bar too pale for white paper (yellow,
// light grey, white) is edged in its printed shade, so that it still shows.
void UsePrintedColours(DisplayList& list);

// The unit counts of "&Nombre d'unités", in the menu's order.
inline constexpr int kUnitChoices[] = {10, 20, 30, 50, 70, 100, 120, 150, 200, 250, 300, 350, 400, 450, 500, 650, 800, 1000};

// Every k-th unit counted from the left and bottom edges is marked: 1 up to
// 20 units, 5 up to 200, 10 above.
int MarkStep(int axisUnits);

// What a label takes on the target it is drawn on, in the drawing's units:
// the width of a text across and the height of a line up. Without a width
// nothing is measured.
struct LabelMeasure {
    std::function<double(const QString&)> width;
    double height = 0;
};

// How many marks apart the labels stand, so that none runs into the next:
// the first of 1, 2, 5, 10, 20, 50... for which `markSpacing` times it holds
// the widest of the labels with half a digit to spare, and a line's height
// with a tenth to spare. 1 without a measure. The marks of a scale of many
// units lie closer than their numbers are wide (1000 units on the screen:
// a mark every 3 pixels for numbers of 18), and numbers written over each
// other show none of them.
int LabelStride(double markSpacing, const QStringList& labels, const LabelMeasure& measure);

// The user scale of the window: a margin of AxisUnits/25 around R times the
// plot window.
void ScaleForWindow(DisplayList& list, const PlotWindow& window);

// Draws the axes on the list (scaled as ScaleForWindow): the two grey axes,
// a tick at every unit (marked ones longer on the y axis), green labels at
// the marked units but the origin, and with a grid a grey line through each
// marked unit but the axes. width123 is the width of the text "123" in user
// units: the x labels stand that high above the x axis. lineWidth is the
// surface's line width in dots. With a measure of the target, the labels
// stand every LabelStride-th marked unit, counted from the edges as the
// marks are, and a label that would lie over one written before it (an x
// label near the origin across the y labels' column) is left out, so that
// each is read whole.
void DrawAxesOn(DisplayList& list, const PlotWindow& window, bool grid, double width123, double lineWidth,
                const LabelMeasure& measure = {});

// The text with every blank removed.
QString RemoveSpaces(const QString& text);

// The equation as the title shows it: blanks removed, "+-" to "-", "--" and
// "++" to "+", a caret with exponent 1 dropped when no digit or separator
// follows the 1, and a coefficient 1 before x, y or "(" dropped when no digit
// or separator precedes it. Each pair is looked at once, left to right, over
// the text as it is being edited.
QString TidyEquation(const QString& text);

// The title printed with its top `rise` above the plot window (at
// AxisUnits/2 + rise): on paper in black from x = 0, on the screen in green
// from XMin; one wider than the drawing goes on over further lines below,
// broken between its terms. It is to leave the plot window uncovered.
void DrawTitleOn(DisplayList& list, const PlotWindow& window, const QString& title, bool onPaper, double rise);
// The same from x, in a colour.
void DrawTitleFrom(DisplayList& list, const PlotWindow& window, const QString& title, double x, double rise,
                   DrawColour colour);

// A title's text as the surface it is drawn on measures it: the width of a
// line, the height of a line and the width of "xyz", in dots, and the size
// of the surface in dots.
struct TitleMeasure {
    std::function<double(const QString&)> widthDots;
    double lineDots = 0;
    double xyzDots = 0;
    double surfaceWidth = 0;
    double surfaceHeight = 0;
};

// How far above the plot window a title starting at x stands, in the
// list's units: the width of "xyz", or where its lines (broken at the
// surface's right edge) need more, their height and a third of a line, so
// that the title lies whole between the plot window and the top of the
// surface. Where the list's scale leaves less room than that above the plot
// window, the scale is grown at its top (its bottom and its middle across
// kept, a unit as long across as before and as up): the whole drawing
// shrinks a little to make the room. A title never takes more than half
// the surface.
double MakeRoomForTitle(DisplayList& list, const PlotWindow& window, const QString& title, double x,
                        const TitleMeasure& measure);
