/*
 * Turns the display's text into a function the calculator's parser reads, keeps one decimal
 * separator per typed number, and draws the function as strokes. DrawTypedFunction parses the text
 * once and sweeps x by SweepStep. It ends the current stroke at every sample without a drawable
 * value. It asks joinable, which probes midpoints with the same parsed expression, whether two
 * drawn neighbours may be linked. A stroke of one sample is drawn as a point, a longer one as an
 * open outline.
 */
#include "curve_plotter/logic/typed_function.h"

#include "curve_plotter/logic/curve_families.h"
#include "scientific_calculator/logic/calculator_evaluator.h"

#include <algorithm>
#include <cmath>

QString TypedFunctionFromDisplay(const QString& display)
{
    QString text = display.trimmed();
    // "y = 2x" gives "2x", while "y2" keeps its "y" because no "=" follows it; only a leading "="
    // is dropped from any other text.
    if (text.startsWith(QLatin1Char('y')) || text.startsWith(QLatin1Char('Y'))) {
        // Only as the "y =" before the function: "y" followed by blanks and "=".
        const QString rest = text.mid(1).trimmed();
        if (rest.startsWith(QLatin1Char('=')))
            text = rest.mid(1);
    } else if (text.startsWith(QLatin1Char('='))) {
        text = text.mid(1);
    }
    return text.trimmed();
}

bool TypedNumberHasSeparator(const QString& text, int selectionStart, int selectionLength)
{
    const auto inNumber = [](QChar c) { return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'); };
    const auto separator = [](QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('.'); };
    // Out-of-range selections are pinned to the text: start 10 on a 5-character text gives start 5
    // and end 5, so both walks below stay inside the text.
    const int start = std::clamp(selectionStart, 0, int(text.size()));
    const int end = std::clamp(start + std::max(selectionLength, 0), start, int(text.size()));
    // Walks left from the caret over digits and separators, stopping at any other character. In
    // "0,5*x+1" with the caret at the end it sees "1", stops at "+" and finds no separator.
    for (int i = start - 1; i >= 0 && inNumber(text.at(i)); --i)
        if (separator(text.at(i)))
            return true;
    for (int i = end; i < text.size() && inNumber(text.at(i)); ++i)
        if (separator(text.at(i)))
            return true;
    return false;
}

QString TypedFunctionForEvaluator(const QString& function)
{
    QString text = function;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString TypedFunctionSyntaxMessage(const QString& function)
{
    // "\r" breaks the message into its three shown lines.
    return QStringLiteral("Impossible de tracer la courbe de la fonction :") + QStringLiteral("\r")
           + QStringLiteral("y = ") + function + QStringLiteral("\r") + QStringLiteral("Vérifiez la syntaxe");
}

namespace {

struct TypedSample {
    double x = 0;
    double y = 0;
    bool drawn = false;   // defined, finite and inside the window
};

bool inWindow(const ParsedExpression& f, const PlotWindow& w, double x, double& y)
{
    return f.Evaluate(x, y) && std::isfinite(y) && y >= w.yMin && y <= w.yMax;
}

// Whether two neighbouring samples may be joined: no pole lies between them.
// The middle must have a value inside the window and near the two values;
// when it is not between them, the half with the larger jump is looked at
// again, until the jump is tiny (the function goes on) or a value leaves the
// window (a pole).
bool joinable(const ParsedExpression& f, const PlotWindow& w, double x1, double y1, double x2, double y2)
{
    double ym = 0;
    if (!inWindow(f, w, (x1 + x2) / 2, ym))
        return false;
    // With y1 = 1 and y2 = 3, dy is 2: a middle of 6 is refused as a pole, 2 joins at once, and 4
    // is bisected below.
    const double dy = std::abs(y2 - y1);
    if (ym < std::min(y1, y2) - dy || ym > std::max(y1, y2) + dy)
        return false;
    if (ym >= std::min(y1, y2) && ym <= std::max(y1, y2))
        return true;
    // The stopping jump scales with the window's height, one billionth of it, so the test means
    // the same at any zoom.
    const double tiny = (w.yMax - w.yMin) * 1e-9;
    for (int level = 0; level < 60; ++level) {
        const double xm = (x1 + x2) / 2;
        if (!inWindow(f, w, xm, ym))
            return false;
        // The half holding the larger change is kept, since any pole must lie where the values run
        // apart.
        if (std::abs(ym - y1) >= std::abs(y2 - ym)) {
            x2 = xm;
            y2 = ym;
        } else {
            x1 = xm;
            y1 = ym;
        }
        if (std::abs(y2 - y1) <= tiny)
            return true;
    }
    // After 60 halvings the interval is below double resolution, so the samples are joined.
    return true;
}

} // namespace

bool DrawTypedFunction(DisplayList& list, const PlotWindow& w, const QString& function, int precisionLevel,
                       double lineWidth, DrawColour colour)
{
    const ParsedExpression f(TypedFunctionForEvaluator(function));
    if (!f.IsWellFormed())
        return false;
    const double step = SweepStep(precisionLevel);
    QList<QPointF> stroke;
    auto endStroke = [&] {
        if (stroke.size() == 1)
            list.point(stroke.first(), lineWidth, colour);
        else if (stroke.size() > 1)
            list.outline(stroke, false, lineWidth, colour);
        stroke.clear();
    };
    TypedSample previous;
    const double end = w.xMax;
    // Repeated addition accumulates rounding, so the number of samples may differ by one from
    // (xMax - xMin) / step.
    for (double x = w.xMin; x <= end; x += step) {
        TypedSample s{x, 0, false};
        s.drawn = f.Evaluate(x, s.y) && std::isfinite(s.y) && s.y >= w.yMin && s.y <= w.yMax;
        if (!s.drawn) {
            endStroke();
            // An undrawn previous sample makes the next drawn one start a new stroke without a
            // join test.
            previous = s;
            continue;
        }
        if (previous.drawn && !joinable(f, w, previous.x, previous.y, x, s.y))
            endStroke();
        stroke << QPointF(x, s.y);
        previous = s;
    }
    // Flushes the stroke still open when the sweep leaves the window.
    endStroke();
    return true;
}
