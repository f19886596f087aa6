// The function y = f(x) the pupil types: read from the display, sampled across
// the window by the calculator's parsed form, drawn as strokes that break
// wherever the function has no value, leaves the window or jumps across a
// pole between two samples.
#pragma once

#include "core/display_list.h"
#include "curve_plotter/logic/plot_axes.h"

#include <QString>

// The function behind the display's "y =": a leading "y", the blanks and one
// "=" are dropped when present, nothing else; the rest is trimmed.
QString TypedFunctionFromDisplay(const QString& display);

// Whether the number being typed at the caret of a typed function (the run of
// digits and decimal separators that a character typed in place of the
// selection [start, start + length) would join) has a "," or "." already: a
// second separator is refused in one number, not in the whole function
// ("0,5*x+1,5" takes both).
bool TypedNumberHasSeparator(const QString& text, int selectionStart, int selectionLength);

// The text as the evaluator reads it: the pupil's decimal commas as points.
QString TypedFunctionForEvaluator(const QString& function);

// The three lines shown when the text cannot be read.
QString TypedFunctionSyntaxMessage(const QString& function);

// Samples the function from XMin by repeated addition of 0.01 / level and
// draws it in the colour; false (nothing drawn) when the text cannot be read.
bool DrawTypedFunction(DisplayList& list, const PlotWindow& window, const QString& function, int precisionLevel,
                       double lineWidth, DrawColour colour);
