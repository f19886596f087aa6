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

// Plays a sound file to its end; silent when it can't.
void PlayMediaFile(const QString& path);
