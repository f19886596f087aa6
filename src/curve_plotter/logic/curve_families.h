// The curves of the plotter as data: the menu's captions, each curve's
// parameters in the order they are asked, its template on the tape, its
// checks, its equation text and its drawing into a display list. A drawing
// never hands the painter an infinity or a NaN: an arithmetic failure is a
// fault with its number and description.
#pragma once

#include "core/display_list.h"
#include "curve_plotter/logic/plot_axes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The values entered so far, one slot per parameter name, shared by all
// curves; a slot never written counts as 0.
struct CurveParams {
    static const QStringList& Names(); // a b c d e f g h m n p q r x0 y0
    std::array<double, 15> values{};
    QString TypedFunctionText;

    double value(const QString& name) const;
    double value(const char* name) const { return value(QString::fromLatin1(name)); }
    void set(const QString& name, double x);
};

// An arithmetic failure that stopped a drawing.
struct PlotFault {
    int number = 0;
    QString description;

    // The fault of an error number, with the number's own description.
    static PlotFault Numbered(int number);
};

// A value refused by a check: the message and its box's style.
struct CurveCheck {
    QString message;
    int style = 0;
};

// The refusal of a power typed with a fraction, where a curve takes whole
// powers only.
inline const QString kWholePowerMessage = QStringLiteral("La puissance doit être un nombre entier.");

// What a curve asks and draws.
struct CurveFamily {
    QStringList parameters;  // in the order asked
    QString tapeTemplate;
    // The check run once the value of parameters[step] is stored.
    std::optional<CurveCheck> (*check)(int step, const CurveParams& params) = nullptr;
    QString (*equation)(const CurveParams& params) = nullptr;
    // Draws the curve (in kCurveColour) on a list scaled for the window.
    std::optional<PlotFault> (*draw)(DisplayList& list, const PlotWindow& window, const CurveParams& params,
                                     int precisionLevel, double lineWidth) = nullptr;
};

// The captions of the curve menu, index 0 to 24 (23 is the separator "-").
const QStringList& CurveMenuCaptions();

// The family of a curve index, or null for the separator and for the typed
// function, which has rules of its own.
const CurveFamily* FamilyOf(int shape);

// A parameter's label ("a =", "x0 ="), prompt ("a =?") and tape line
// ("a = 2,5").
QString ParameterLabel(const QString& name);
QString ParameterPrompt(const QString& name);
QString ParameterTapeLine(const QString& name, double value);

// The segment of the line ax + by = c across the window, clipped to it;
// nothing when the line misses the window. a = b = 0 is a division by zero.
std::optional<PlotFault> DrawStraightLine(DisplayList& list, const PlotWindow& window, double a, double b, double c,
                                          double lineWidth, DrawColour colour);

// The parabola y = a (x - x0)^2 + y0 (or, across, x = a (y - y0)^2 + x0)
// sampled from the low end of its axis by repeated addition of
// 0.01 / precisionLevel: one point per sample inside the window, never
// joined. A sample beyond the double range is skipped; only when none is a
// number is it an overflow.
std::optional<PlotFault> DrawParabola(DisplayList& list, const PlotWindow& window, double a, double vertexAlong,
                                      double vertexAcross, bool across, int precisionLevel, double lineWidth,
                                      DrawColour colour);

// y = q4 x^4 + q3 x^3 + q2 x^2 + q1 x + q0 sampled across the window like a
// parabola: one point per sample inside it, never joined.
std::optional<PlotFault> DrawPolynomial(DisplayList& list, const PlotWindow& window, double q4, double q3, double q2,
                                        double q1, double q0, int precisionLevel, double lineWidth, DrawColour colour);

// The hyperbola (x - x0)^2/a^2 - (y - y0)^2/b^2 = 1 (or, upright, the one of
// (y - y0)^2/b^2 - (x - x0)^2/a^2 = 1): first its two blue asymptotes
// through (x0, y0) clipped to the window, the slope +b/a first, then its two
// branches as dots sampled along y (along x when upright). a or b equal to 0
// is a division by zero before anything is drawn.
std::optional<PlotFault> DrawHyperbola(DisplayList& list, const PlotWindow& window, double x0, double y0, double a,
                                       double b, bool upright, int precisionLevel, double lineWidth,
                                       DrawColour colour);

// The circle of centre (x0, y0) and radius |r| with a blue radius towards
// x0 + r, or the ellipse of semi-axes |a| along x and |b| along y with its two
// blue semi-axes; then a yellow centre three dots wide. An ellipse with a or b
// equal to 0 is refused before anything is drawn.
std::optional<PlotFault> DrawCircle(DisplayList& list, double x0, double y0, double r, double lineWidth,
                                    DrawColour colour);
std::optional<PlotFault> DrawEllipse(DisplayList& list, double x0, double y0, double a, double b, double lineWidth,
                                     DrawColour colour);

// The outline of an axis-parallel ellipse as a closed polygon.
QList<QPointF> EllipseOutline(double x0, double y0, double semiX, double semiY);

// The step of a sweep: 0.01 / precisionLevel.
double SweepStep(int precisionLevel);

// Clips the segment p–q to the window; false when none of it lies inside.
bool ClipToWindow(QPointF& p, QPointF& q, const PlotWindow& window);
