/*
 * Shared plot geometry and text: building a square PlotWindow, choosing mark and label spacing,
 * scaling a DisplayList and drawing axes with ticks, grid and labels, tidying equation text,
 * placing titles, and adapting colours to white paper. DrawAxesOn sets the list's scale itself
 * through ScaleForWindow. MakeRoomForTitle needs a list that is already scaled; it may widen that
 * scale and returns the rise, in plot units, that DrawTitleOn then uses. UsePrintedColours
 * rewrites a finished list in place.
 */
#include "curve_plotter/logic/plot_axes.h"

#include "core/formula_lines.h"

#include "core/vb.h"

#include <algorithm>
#include <cmath>
#include <QList>
#include <QRectF>
#include <utility>
#include <vector>

// The window is square and centred on the origin: 50 units give x and y from -25 to 25.
PlotWindow PlotWindow::OfUnits(int units, float reduction)
{
    PlotWindow w;
    w.axisUnits = units;
    w.yMin = -units / 2.0;
    w.yMax = float(units / 2.0);
    w.xMax = float(units / 2.0);
    w.xMin = float(-units / 2.0);
    w.reduction = reduction;
    return w;
}

// Example: up to 20 units every unit is marked, 21 to 200 every fifth, beyond that every tenth.
int MarkStep(int axisUnits)
{
    if (axisUnits <= 20)
        return 1;
    if (axisUnits <= 200)
        return 5;
    return 10;
}

// Returns 1 when nothing is measured. Otherwise it returns the smallest round multiple whose
// spacing fits the widest label plus half a digit, or 1.1 line heights when that is larger.
// Example: spacing 1, widest label 2.6, digit 0.6 gives a need of 2.9; 1 and 2 fall short, so 5 is
// returned.
int LabelStride(double markSpacing, const QStringList& labels, const LabelMeasure& measure)
{
    if (!measure.width || !(markSpacing > 0))
        return 1;
    double widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, measure.width(label));
    const double digit = measure.width(QStringLiteral("0"));
    const double need = std::max(widest + digit / 2, measure.height * 1.1);
    if (!std::isfinite(need))
        return 1;
    // 1, 2, 5, 10, 20, 50...: the labels keep round steps.
    for (int scale = 1; scale <= 1000000; scale *= 10)
        for (int s : {1, 2, 5})
            if (markSpacing * s * scale >= need)
                return s * scale;
    // No round step up to 5,000,000 gave enough room, so the largest step tried is used.
    return 1000000;
}

void ScaleForWindow(DisplayList& list, const PlotWindow& w)
{
    // The margin is units/25 on each side of the reduced window: 50 units at reduction 1 give x
    // from -27 to 27.
    const double m = 2.0 * w.axisUnits / 50.0;
    const double r = w.reduction;
    list.setScale(QPointF(r * w.xMin - m, r * w.yMax + m), QPointF(r * w.xMax + m, r * w.yMin - m));
}

void DrawAxesOn(DisplayList& list, const PlotWindow& w, bool grid, double width123, double lineWidth,
                const LabelMeasure& measure)
{
    ScaleForWindow(list, w);
    list.segment(QPointF(w.xMin, 0), QPointF(w.xMax, 0), lineWidth, kAxisColour);
    list.segment(QPointF(0, w.yMax), QPointF(0, w.yMin), lineWidth, kAxisColour);
    const int units = w.axisUnits;
    // With no units only the two axes are drawn.
    if (units <= 0)
        return;
    const int k = MarkStep(units);
    const int centre = units / 2;
    // y-axis labels stand just right of the axis, further out on larger charts.
    const double labelX = units > 20 ? 0.5 : 0.08;
    // The y positions below reuse v, which matches only because OfUnits gives both axes the same
    // range.
    const double unit = double(w.xMax - w.xMin) / units;
    // Written as the calculator writes numbers, a minus sign before a negative one.
    auto numberAt = [&](int i) { return vb::NumberText(qRound(w.xMin + i * unit)); };
    QStringList marked;
    for (int i = 0; i <= units; i += k)
        marked << numberAt(i);
    // The label step is a multiple of the mark step: k = 5 with a stride of 2 labels every tenth
    // unit.
    const int labelled = k * LabelStride(k * unit, marked, measure);
    // Near the origin an x label left of the y axis reaches across it, where
    // the y labels stand: measured, a label that would lie over one already
    // written is left out.
    QList<QRectF> written;
    // The label's anchor is taken as its top-left corner, with its glyphs extending one height
    // downward. Unmeasured, every label is drawn and nothing is recorded.
    auto room = [&](const QPointF& topLeft, const QString& text) {
        if (!measure.width)
            return true;
        const QRectF glyphs(QPointF(topLeft.x(), topLeft.y() - measure.height),
                            QSizeF(measure.width(text), measure.height));
        for (const QRectF& other : std::as_const(written))
            if (glyphs.intersects(other))
                return false;
        written << glyphs;
        return true;
    };
    for (int i = 0; i <= units; ++i) {
        const double v = w.xMin + i * unit;
        const QString number = numberAt(i);
        if (i % k == 0) {
            // The centre index is the origin, where the axes already stand, so it gets no label
            // and no grid line.
            const bool label = i != centre && i % labelled == 0;
            if (grid && i != centre) {
                list.segment(QPointF(v, w.yMax), QPointF(v, w.yMin), lineWidth, kAxisColour);
                list.segment(QPointF(w.xMax, v), QPointF(w.xMin, v), lineWidth, kAxisColour);
            }
            // The y label is tried before the x label at the same index, so in a clash the x label
            // is the one left out.
            if (label && room(QPointF(labelX, v), number))
                list.label(QPointF(labelX, v), number, kLabelColour, kAxisFontSize);
            list.segment(QPointF(v, 0), QPointF(v, 0.02 * w.yMin), lineWidth, kAxisColour);
            if (label && room(QPointF(v, width123), number))
                list.label(QPointF(v, width123), number, kLabelColour, kAxisFontSize);
            list.segment(QPointF(0.05 * w.yMin, v), QPointF(0, v), lineWidth, kAxisColour);
        } else {
            list.segment(QPointF(v, 0), QPointF(v, 0.02 * w.yMin), lineWidth, kAxisColour);
            list.segment(QPointF(0.01 * w.yMin, v), QPointF(0, v), lineWidth, kAxisColour);
        }
    }
}

QString RemoveSpaces(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

namespace {

bool isDigitOrSeparator(QChar c)
{
    return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

// Spaces are removed first, then the text is rewritten in place as i moves on; the size is checked
// again because removals shorten it. Examples: "(x)^1" becomes "(x)", "2x^12" keeps its exponent,
// "+-" becomes "-", and "--" becomes "+".
QString TidyEquation(const QString& text)
{
    QString s = RemoveSpaces(text);
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        if (i >= s.size())
            break;
        const QChar a = s.at(i);
        const QChar b = i + 1 < s.size() ? s.at(i + 1) : QChar();
        const QChar after = i + 2 < s.size() ? s.at(i + 2) : QChar();
        const QChar before = i > 0 ? s.at(i - 1) : QChar();
        if (a == QLatin1Char('^') && (b == QLatin1Char('0') || b == QLatin1Char('1'))) {
            // An exponent 0 stays (x^0 is 1, not x); a lone exponent 1 goes.
            if (b == QLatin1Char('1') && i >= 1 && !isDigitOrSeparator(after))
                s.remove(i, 2);
            continue;
        }
        if (a == QLatin1Char('+') && b == QLatin1Char('-')) {
            s.remove(i, 1);
            continue;
        }
        if (a == QLatin1Char('1') && (b == QLatin1Char('x') || b == QLatin1Char('(') || b == QLatin1Char('y'))) {
            // The 1 of an exponent -1 ("Cos^-1(x)") is not a coefficient.
            const bool negativeExponent = before == QLatin1Char('-') && i >= 2 && s.at(i - 2) == QLatin1Char('^');
            // A 1 after a digit belongs to a larger number, as in 21x, and stays.
            if (!isDigitOrSeparator(before) && !negativeExponent)
                s.remove(i, 1);
            continue;
        }
        if ((a == QLatin1Char('-') && b == QLatin1Char('-')) || (a == QLatin1Char('+') && b == QLatin1Char('+'))) {
            s.replace(i, 2, QStringLiteral("+"));
            continue;
        }
    }
    return s;
}

void DrawTitleFrom(DisplayList& list, const PlotWindow& w, const QString& title, double x, double rise,
                   DrawColour colour)
{
    // The title stands rise units above the plot window's top. items.back() is the item that title
    // just added, and it receives the window rectangle as clearOf.
    list.title(QPointF(x, w.axisUnits / 2.0 + rise), title, colour, kAxisFontSize);
    list.items.back().clearOf = {QPointF(w.xMin, w.yMax), QPointF(w.xMax, w.yMin)};
}

void DrawTitleOn(DisplayList& list, const PlotWindow& w, const QString& title, bool onPaper, double rise)
{
    // On paper the title starts at x = 0 in the printed colour; on screen it starts at the left
    // edge, xMin.
    if (onPaper)
        DrawTitleFrom(list, w, title, 0, rise, kPrintedTitleColour);
    else
        DrawTitleFrom(list, w, title, w.xMin, rise, kLabelColour);
}

double MakeRoomForTitle(DisplayList& list, const PlotWindow& w, const QString& title, double x,
                        const TitleMeasure& m)
{
    const double across = m.surfaceWidth, up = m.surfaceHeight;
    // Returns 0 when the surface has no size or the scale is not one with y running upward.
    if (across <= 0 || up <= 0 || list.topLeft.y() <= list.bottomRight.y() || list.bottomRight.x() <= list.topLeft.x())
        return 0;
    const double plotTop = w.axisUnits / 2.0;
    double riseDots = m.xyzDots;
    // Raising the top widens the scale, which moves the title's start in dots and can change its
    // line wrapping. The room is therefore recomputed, up to four times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QPointF tl = list.topLeft, br = list.bottomRight;
        const double spanX = br.x() - tl.x(), spanY = tl.y() - br.y();
        const double startDots = (x - tl.x()) / spanX * across;
        const qsizetype lines =
            std::max<qsizetype>(1, FormulaLines(title, std::max(0.0, across - startDots), m.widthDots).size());
        // The rise is at least m.xyzDots and at most half the surface height less one dot.
        riseDots = std::min(std::max(m.xyzDots, double(lines) * m.lineDots + m.lineDots / 3), up / 2 - 1);
        const double roomDots = (tl.y() - plotTop) / spanY * up;
        // A dot to spare above the title: its top stays inside the surface.
        const double needDots = riseDots + 1;
        if (needDots <= roomDots + 0.5)
            break;
        // The top that leaves needDots above the plot window, the bottom kept:
        // (top - plotTop) / (top - bottom) = needDots / up.
        const double top = (plotTop - needDots * br.y() / up) / (1 - needDots / up);
        // The width grows in proportion to the height, which keeps the aspect ratio, and the view
        // stays centred horizontally.
        const double half = (top - br.y()) * spanX / spanY / 2, middle = (tl.x() + br.x()) / 2;
        list.setScale(QPointF(middle - half, top), QPointF(middle + half, br.y()));
    }
    // The rise in dots is converted to plot units on the final scale.
    return riseDots * (list.topLeft.y() - list.bottomRight.y()) / up;
}

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    // Converts an sRGB channel to linear light, the first step of relative luminance.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double ContrastOnWhite(DrawColour colour)
{
    const double luminance =
        0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
    // Contrast ratio against white, whose luminance is 1: black gives 21 and white gives 1.
    return 1.05 / (luminance + 0.05);
}

DrawColour PrintedColour(DrawColour colour)
{
    // Foreground colours and colours with a contrast of at least 3 are kept as they are.
    if (colour.foreground || ContrastOnWhite(colour) >= 3.0)
        return colour;
    // The shade keeps the colour's hue: its three channels shrink together,
    // as little as the contrast allows.
    const auto shade = [&](double f) {
        return DrawColour::Rgb(int(colour.red * f), int(colour.green * f), int(colour.blue * f));
    };
    double dark = 0.0, light = 1.0;
    // Bisection for the largest factor that still reaches a contrast of 4.5. dark starts at black,
    // which always passes, so the returned shade meets the limit.
    for (int i = 0; i < 30; ++i) {
        const double f = (dark + light) / 2;
        (ContrastOnWhite(shade(f)) >= 4.5 ? dark : light) = f;
    }
    return shade(dark);
}

void UsePrintedColours(DisplayList& list)
{
    std::vector<DisplayItem> printed;
    printed.reserve(list.items.size());
    // Every item except a box is recoloured. A box keeps its fill and, when its printed colour
    // differs, gets a closed outline in that colour right after it, so the outline is drawn over
    // the fill.
    for (DisplayItem& item : list.items) {
        if (item.kind != DisplayItem::Kind::Box) {
            item.colour = PrintedColour(item.colour);
            printed.push_back(std::move(item));
            continue;
        }
        const DrawColour edge = PrintedColour(item.colour);
        // The corners are copied because the item is moved into printed on the next line.
        const QList<QPointF> corners = item.points;
        printed.push_back(std::move(item));
        // A white or pale bar would vanish on white paper: its edge shows it.
        if (!(edge == printed.back().colour) && corners.size() >= 2) {
            DisplayItem outline;
            outline.kind = DisplayItem::Kind::Outline;
            outline.points = {corners[0], QPointF(corners[1].x(), corners[0].y()), corners[1],
                              QPointF(corners[0].x(), corners[1].y())};
            outline.closed = true;
            outline.colour = edge;
            printed.push_back(std::move(outline));
        }
    }
    list.items = std::move(printed);
}
