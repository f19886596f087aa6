// The drawing of the data table's series, without widgets: the rows' x and
// f(x) as points, joined or not by segments, over two axes crossing at the
// origin with unit marks and every fifth mark a grid line. The calculator's
// DrawDataGraph hands the list to a picture box or the printer and shows the
// message.
#pragma once

#include "core/display_list.h"

#include <QString>
#include <QStringList>

// The target the drawing is for: a picture box is cleared first, the printer
// is not.
enum class DataGraphTarget { PictureBox, Printer };

// One axis: the extent E (half the axis), the marks N on each half axis and
// the step S = E / N.
struct DataGraphAxis {
    double extent = 0;
    int marks = 0;
    double step = 0;
};

struct DataGraph {
    // False when the drawing stopped on a failure (the print entry then says
    // it could not print); true otherwise, also after a refused row.
    bool result = true;
    // Whether anything reaches the target; false after a refused row.
    bool drawn = false;
    // Whether the series had points to draw: with fewer than two rows of
    // data only the axes are drawn.
    bool hasData = false;
    DisplayList drawing;
    DataGraphAxis x;
    DataGraphAxis y;
    // The exclamation message to show (no title of its own); "" for none.
    QString message;
    // The mouse pointer goes back to the arrow (a refused row).
    bool restoreArrow = false;
    // Where the grid's current cell is left: the last cell read (column 1 of
    // the last row, or column 0 of a refused row); row 0 when none was read.
    int currentRow = 0;
    int currentColumn = 0;
};

// The series' colours and widths.
inline const DrawColour kDataGraphAxisColour = DrawColour::Rgb(80, 80, 80);
inline const DrawColour kDataGraphGridColour = DrawColour::Rgb(150, 0, 150);

// The width of the series' points, in dots of the target: 4 in style 0
// ("Points reliés par des segments"), else 1 (in style 1 the points are no
// wider than the segments through them). A dot of the printer is a 300 dpi
// dot, a third of a screen pixel: on paper a point is as wide as on the screen
// (300/96 printer dots a pixel) and never below 6 dots (0.5 mm), so that a
// point alone prints as a dot and not a speck: style 0 12.5, style 2 6,
// style 1 1.
double DataGraphPointWidth(int lCsssyf, DataGraphTarget target);

// Draws the rows (row i of the table is xTexts[i-1], fxTexts[i-1], texts in
// the locale's number format) in the style lCsssyf: 0 points of width 4 joined
// by segments, 1 points of width 1 joined by segments, 2 points of width 1
// alone (widths on paper: DataGraphPointWidth). The user scale reaches reduction (1.0 to 1.8) times the extents, so
// a reduction above 1 leaves a blank border around the axes.
//  - With two rows or more, an x cell empty or not a number stops everything
//    before any drawing, with "La valeur d'ordre : " i " est non déterminée."
//    or " est non numérique.", result true.
//  - With fewer than two rows the frame of extents 1.1 is drawn, then
//    "Aucune donnée n'est disponible !" and result false.
//  - An f(x) cell that is not a number, or an extent beyond 32 bits, gives
//    the general failure message with its number and description, result false.
DataGraph DrawDataGraph(const QStringList& xTexts, const QStringList& fxTexts, int lCsssyf, float reduction,
                        DataGraphTarget target);
