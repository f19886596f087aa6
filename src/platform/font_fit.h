// A control's type made smaller, step by step, until what it shows fits its
// room: the one loop behind every control of the program that takes a
// smaller face rather than cut its text (the calculator's keys and display,
// the graph window's buttons and list, the tables' grids).
#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

class QLineEdit;

namespace platform {

// The largest face, from `font` down by `step` points and not below
// `smallest`, for which `fits` holds; `smallest` when none does. A face
// given in pixels, or already at or below `smallest`, comes back unchanged.
QFont FitFont(QFont font, const std::function<bool(const QFont&)>& fits, double smallest = 6.0,
              double step = 0.25);

// The largest face in which every one of the texts is at most `room` pixels
// wide ("&" access marks count as they are given: remove them first).
QFont FitTextsToWidth(const QFont& font, const QStringList& texts, int room, double smallest = 6.0,
                      double step = 0.25);

// The largest face, from `face` down to `smallest`, in which the whole text
// of a line box stands within the box (less the 2 pixels each side of its
// text and one for its caret): a box shows back what was typed whole while
// it can, and scrolls as it is typed beyond that. `whole`, when given, tells
// whether the text stands whole in the face returned.
QFont FitLineBox(const QLineEdit* box, const QFont& face, double smallest = 6.0, bool* whole = nullptr);

} // namespace platform
