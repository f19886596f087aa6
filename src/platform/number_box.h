// What a box that takes numbers does with text that is pasted or dropped
// into it, or typed past its key filter: each insertion is read as the keys
// that type it would leave it (core/number_reading.h), and one that is no
// part of a number is refused whole with the box's own refusal.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QLineEdit;

namespace platform {

// Makes `box` read every insertion (a paste by any means, a drop, a key
// that reached it) as typed keys: "4 800" goes in as "4800", "1.5" as "1,5"
// (the locale's separator), " −3" as "-3". An insertion that holds any
// character but digits, the separator and "-" ("12abc", a lone blank, an
// E form that no key types), or that would leave the box with two decimal
// separators, is refused whole: `refuse` runs
// (the box's refused-key sound) and the box keeps its text and caret.
// While `applies` says no (a box that takes any text for the moment), the
// box takes what comes as it is. Deleting is never refused.
void ReadInsertionsAsTyped(QLineEdit* box, std::function<void()> refuse,
                           std::function<bool()> applies = {});

// Pops up the box's own edit menu at `globalPos`, its "Coller" entry calling
// `paste` instead of the box's plain paste, so the menu pastes as Ctrl+V
// does in that box.
void PopUpBoxMenuPastingThrough(QLineEdit* box, const QPoint& globalPos, std::function<void()> paste);

} // namespace platform
