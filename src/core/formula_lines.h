// A formula the pupil typed (a function y=f(x), a curve's equation) laid on
// lines no wider than a box, so that it shows whole where one line would cut
// it: the data table's f(x) header, the graph titles, the printed headings.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The lines of `text`, each at most `room` wide by `width` (the width of a
// text in the face it is shown in). A line breaks between terms: before an
// operator that joins two terms or factors (+ - * / ^ = < >), or after a
// blank; never inside a number, a name or an exponent ("1,5E-07" stays
// whole, as do the signs of "-3" and "(-x)"), and inside brackets only for
// a bracket too wide for a line. Lines are filled as far as they go, so
// "x^3-2*x^2+5*x-7" in a room of nine characters gives "x^3-2*x^2" and
// "+5*x-7". A term wider than a line on its own is cut where the line is
// full, the next line going on with it. A blank at a
// break is dropped. An empty text gives no line; a text that fits gives
// itself.
QStringList FormulaLines(const QString& text, double room, const std::function<double(const QString&)>& width);
