// The shared procedures that act on windows: centring, text selection, pauses
// and sounds.
#pragma once

#include <QString>

class QObject;
class QWidget;
class FormBase;

// Centres the window on the screen (a child window in the main window's area).
void CenterForm(FormBase& form);

// Waits that many seconds while events keep being processed (a monotonic
// clock, so midnight needs no care). Returns false when `guard` was destroyed
// or unloaded during the wait: the caller then stops at once.
bool Pause(double seconds, const QObject* guard = nullptr);

// Selects the whole text of a line edit, text edit or combo box and gives it
// the focus; any other control, or a failure, is ignored.
void SelectAllText(QWidget* control);

// Which comings of the focus into a box select its whole text.
enum class Arrival {
    // Tab, Shift+Tab, an access key, the program giving it the focus. A click
    // places the caret where it is made; the box's window made active again
    // after another window or program finds it as it was left.
    ByKeyOrProgram,
    // Every coming, a click and a window made active again too: a cell of one
    // character, which cannot take a key beside the one it holds.
    Every,
};

// Selects the whole text of `box` each time the user comes to it as
// `arrival` says (SelectAllText, without moving the focus). A menu closing
// over the box gives it the focus back and is no arrival: the box's own
// "Coller" goes at the caret or over the user's own selection, its
// "Copier" takes that selection.
void SelectAllOnArrival(QWidget* box, Arrival arrival = Arrival::ByKeyOrProgram);

// Plays a sound file to its end; silent when it can't.
void PlayMediaFile(const QString& path);
