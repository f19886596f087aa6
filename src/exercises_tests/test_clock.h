// The elapsed-time clock every test window carries: a one-second timer
// `Timer1`, the counters Heures, Minutes, Secondes and the label `lblTime`
// that shows them as "hh:mm:ss" from the first tick on.
#pragma once

#include "exercises_tests/logic/test_marking.h"
#include "platform/clock.h"

class QLabel;

class TestClock : public QObject {
    Q_OBJECT
public:
    // The timer runs from the clock's creation (the window's).
    TestClock(QWidget* window, QLabel* lblTime);

    // Stops the timer and sets the counters to 0; the label keeps the last
    // time shown, the run's time for the report.
    void InialiserTemps();
    // Starts the timer again (from the counters as they are).
    void Start();
    // The tick: one second more, shown in the label.
    void Timer1_Timer();

    Timer* Timer1 = nullptr; // objectName "Timer1"

private:
    QLabel* m_label;
    ClockCounters m_counters;
};
