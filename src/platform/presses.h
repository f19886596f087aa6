// A press of a button made again by the same gesture: the second click of a
// double click, Enter struck twice, a click delivered while the press before
// is still being handled (its boxes, sounds and windows wait with events
// running). Such a press is the same press; one that comes after the
// desktop's double-click time is a press of its own. Every button that writes
// into the document asks here, so all of them follow one rule.
#pragma once

#include <QPointer>

namespace platform {

// The desktop's double-click time in milliseconds (its style hints).
int DoubleClickTime();

// One press of a button (or of anything else pressed: a menu entry), kept
// while its handler runs. Each button keeps the time of its last press; the
// time is the clock's (clockHost().nowMs()), so tests move it themselves.
class Press {
public:
    explicit Press(QObject* button);
    ~Press();
    Press(const Press&) = delete;
    Press& operator=(const Press&) = delete;

    // The press came while the one before was still being handled.
    bool duringTheLast() const { return m_during; }
    // The press came within the double-click time of the last one (of its
    // end, when that one was handled): 0 ms to DoubleClickTime() inclusive.
    bool withinDoubleClickTime() const { return m_within; }
    // Neither: the user pressed again.
    bool isNew() const { return !m_during && !m_within; }

private:
    QPointer<QObject> m_record;
    bool m_during = false;
    bool m_within = false;
};

} // namespace platform
