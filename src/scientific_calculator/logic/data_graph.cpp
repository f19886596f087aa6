/*
 * Turns the data table's text rows into a DisplayList. DrawDataGraph reads each row's x and f(x),
 * sizes each axis with axisFor from the largest magnitude and sets a user scale in which y grows
 * upward. It then draws both axes and their marks through drawMarks, and finally the points in
 * increasing x. Its bookkeeping fields (currentRow, currentColumn, drawn, message, result) are set
 * as it goes, so a caller sees where the reading stopped. Any vb::Error raised inside the try
 * block is caught and turned into the message text by graphFailureMessage, with result false and
 * whatever was drawn so far kept.
 */
#include "scientific_calculator/logic/data_graph.h"

#include "core/vb.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

QString graphFailureMessage(const vb::Error& e)
{
    // The parts of the message are separated by carriage returns; when the error carries no
    // description of its own, the generic description for its number is used instead.
    return QStringLiteral("Une erreur a été rencontrée pendant le traçage du graphe.\rErreur n°. ")
        + QString::number(e.number()) + QStringLiteral("\rDescription : ")
        + (e.description().isEmpty() ? vb::ErrorDescription(e.number()) : e.description());
}

// Half an axis with a margin of about a tenth, at least 1: 25 gives 27,
// 14.5 gives 15.5, 0.1 gives 1.1. An extent beyond 32 bits cannot be rounded
// and raises an overflow.
DataGraphAxis axisFor(double smallest, double largest)
{
    DataGraphAxis axis;
    double e = std::max(std::fabs(smallest), std::fabs(largest));
    // Since the margin is at least 1, e is at least 1, so 2e below always gives at least 2 marks
    // and the step never divides by zero.
    e += std::max<double>(1, static_cast<double>(vb::IntDiv(e, 10)));
    axis.extent = e;
    // Twice the extent, capped at 50 and rounded to a whole count: an extent of 1.1 gives 2 marks
    // of step 0.55, and an extent of 27 gives 50 marks of step 0.54.
    axis.marks = vb::CLng(std::min(50.0, 2 * e));
    axis.step = e / axis.marks;
    return axis;
}

// The marks along one axis, counted from its negative end in single
// precision: every fifth a grid line across the drawing, the others ticks
// half a step of the other axis long on each side.
void drawMarks(DisplayList& d, bool alongX, const DataGraphAxis& axis, const DataGraphAxis& other)
{
    const float end = static_cast<float>(axis.extent);
    const float step = static_cast<float>(axis.step);
    const float half = static_cast<float>(other.step) / 2;
    int k = 0;
    // k counts from the negative end, so grid lines fall at -E and then every fifth step; the
    // origin's mark is a grid line only when N is a multiple of 5.
    for (float t = -end; t <= end; t += step, ++k) {
        const bool grid = k % 5 == 0;
        const double reach = grid ? other.extent : half;
        const DrawColour colour = grid ? kDataGraphGridColour : kDataGraphAxisColour;
        if (alongX)
            d.segment(QPointF(t, -reach), QPointF(t, reach), 1, colour);
        else
            d.segment(QPointF(-reach, t), QPointF(reach, t), 1, colour);
    }
}

} // namespace

double DataGraphPointWidth(int lCsssyf, DataGraphTarget target)
{
    const double onScreen = lCsssyf == 0 ? 4 : 1;
    if (target != DataGraphTarget::Printer || lCsssyf == 1)
        return onScreen;
    constexpr double kPrinterDotsPerPixel = 300.0 / 96.0;
    constexpr double kLeastPrintedPoint = 6;   // 0.51 mm
    return std::max(kLeastPrintedPoint, onScreen * kPrinterDotsPerPixel);
}

DataGraph DrawDataGraph(const QStringList& xTexts, const QStringList& fxTexts, int lCsssyf, float reduction,
                        DataGraphTarget target)
{
    DataGraph g;
    // Rows beyond the shorter list are ignored, and a single row counts as no data.
    const int n = static_cast<int>(std::min(xTexts.size(), fxTexts.size()));
    std::vector<double> xs;
    std::vector<double> ys;
    try {
        if (n >= 2) {
            for (int i = 1; i <= n; ++i) {
                // The cell position is recorded before each read, so when CDbl below raises, the
                // caught failure leaves the grid's current cell on the f(x) cell that failed.
                g.currentRow = i;
                g.currentColumn = 0;
                const QString& cell = xTexts.at(i - 1);
                double x = 0;
                QString refusal;
                if (cell.isEmpty())
                    refusal = QStringLiteral(" est non déterminée.");
                else if (!vb::TextToDouble(cell, x))
                    refusal = QStringLiteral(" est non numérique.");
                // Returns before drawn is set, so nothing reaches the target and result stays
                // true.
                if (!refusal.isEmpty()) {
                    g.message = QStringLiteral("La valeur d'ordre : ") + QString::number(i) + refusal;
                    g.restoreArrow = true;
                    return g;
                }
                g.currentColumn = 1;
                // CDbl raises a vb::Error on a text that is not a number; the catch below handles
                // it.
                const double y = vb::CDbl(fxTexts.at(i - 1));
                xs.push_back(x);
                ys.push_back(y);
            }
        }
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        if (!xs.empty()) {
            const auto [xLow, xHigh] = std::minmax_element(xs.begin(), xs.end());
            const auto [yLow, yHigh] = std::minmax_element(ys.begin(), ys.end());
            xMin = *xLow;
            xMax = *xHigh;
            yMin = *yLow;
            yMax = *yHigh;
        }

        // Set before the axes are sized, so drawn stays true even when axisFor then raises an
        // overflow.
        g.drawn = true;
        g.drawing.clearFirst = target == DataGraphTarget::PictureBox;
        // A flat range is widened by 0.1 so that both axes get a size: all x equal to 3 gives
        // axisFor(3, 3.1), extent 4.1, 8 marks of step 0.5125.
        if (yMin == yMax)
            yMax = yMin + 0.1;
        if (xMin == xMax)
            xMax = xMin + 0.1;
        g.x = axisFor(xMin, xMax);
        g.y = axisFor(yMin, yMax);

        const double r = reduction;
        // The top-left corner is (-rEx, rEy) and the bottom-right (rEx, -rEy), so y grows upward;
        // with reduction 1.2 and Ex 27 the x scale spans -32.4 to 32.4.
        g.drawing.setScale(QPointF(-r * g.x.extent, r * g.y.extent), QPointF(r * g.x.extent, -r * g.y.extent));
        g.drawing.segment(QPointF(-g.x.extent, 0), QPointF(g.x.extent, 0), 1, kDataGraphAxisColour);
        g.drawing.segment(QPointF(0, -g.y.extent), QPointF(0, g.y.extent), 1, kDataGraphAxisColour);
        drawMarks(g.drawing, true, g.x, g.y);
        drawMarks(g.drawing, false, g.y, g.x);

        g.hasData = !xs.empty();
        if (xs.empty()) {
            g.message = QStringLiteral("Aucune donnée n'est disponible !");
            g.result = false;
            return g;
        }

        // In order of increasing x; points with the same x keep their row order.
        std::vector<std::size_t> order(xs.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
        const double pointWidth = DataGraphPointWidth(lCsssyf, target);
        // Styles 0 and 1 join consecutive points; any other style, such as 2, draws them alone.
        const bool joined = lCsssyf == 0 || lCsssyf == 1;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const QPointF p(xs[order[k]], ys[order[k]]);
            g.drawing.point(p, pointWidth, DrawColour::Foreground());
            // Each segment runs from the previous point in x order to this one, so the line
            // follows increasing x, not the row order.
            if (joined && k > 0)
                g.drawing.segment(QPointF(xs[order[k - 1]], ys[order[k - 1]]), p, 1, DrawColour::Foreground());
        }
    } catch (const vb::Error& e) {
        // Anything already added to the drawing stays, and drawn keeps whatever value it had
        // reached.
        g.message = graphFailureMessage(e);
        g.result = false;
    }
    return g;
}
