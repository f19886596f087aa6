// What the graph window computes before it draws the data table: the rows
// read as numbers, the axis ranges, the extents A and B of the two axes,
// their sampling and grid divisions, and the rows put in increasing x.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace graph_plot {

// The rows of the table as the window reads them: x text, f(x) text.
using RowTexts = std::vector<std::pair<QString, QString>>;

// Row numbers are 16-bit: at most this many data rows are plotted.
constexpr int MaxRows = 32767;

struct Rows {
    std::vector<double> x, y;
    // The first row (1-based) whose x is empty or not a number, 0 when none;
    // the rows before it are read, the later ones are not.
    int refusedRow = 0;
    bool refusedEmpty = false;   // its x cell was empty (else: not a number)
};

// Reads the rows in order. An x cell is checked (empty, then not a number for
// the locale) and refuses its row; an f(x) cell is not checked: a text that is
// not a number raises vb::Error 13 there, so the rows after it are not read.
// Fewer than two rows read nothing. More rows than MaxRows raise vb::Error 6.
Rows ReadRows(const RowTexts& rows);

// The refusal of a row whose x is empty or not a number:
// "La valeur d'ordre : 3 est non déterminée." CR "Vous devez la supprimer.".
QString RefusedRowMessage(int row, bool empty);

// The axes of a plot. The ranges are those of the data, a range of one value
// widened by 0.1 (2..2 gives 2..2.1). A and B are the largest magnitudes on x
// and on y; nx = min(50, 2A) rounded half to even (ny likewise from B), the
// step of an axis is A / nx (0 when nx is 0, i.e. A <= 0.25); the grid has
// min(14, 2A) divisions along x and min(14, 2B) along y, not rounded.
// x from -10 to 10 with f(x) from 0 to 100: A 10, B 100, nx 20 (step 0.5),
// ny 50 (step 2), 14 divisions each way.
struct Frame {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double A = 0, B = 0;
    int nx = 0, ny = 0;
    double xStep = 0, yStep = 0;
    double xDivisions = 0, yDivisions = 0;
};
Frame FrameOf(const std::vector<double>& x, const std::vector<double>& y);

// The abscissas (ordinates) at which an axis of extent A is drawn: from -A by
// `step` while not beyond A, counted in single precision. An axis without a
// step (extent at most 0.25) is sampled in one step: -A then A, as they are. The count is
// bounded (2 divisions + 1 at most), so a sampling always ends, and a range
// beyond single precision is counted in double precision.
std::vector<double> AxisSamples(double extent, int divisions, double step);

// Puts x in increasing order and each y with its x; equal x keep their order.
// Lists of different lengths raise vb::Error 9, as do empty lists.
void Sort(std::vector<double>& x, std::vector<double>& y);

} // namespace graph_plot
