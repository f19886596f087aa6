/*
 * Shows a test's elapsed time: a one-second timer, running from construction, adds a second per
 * tick and writes the counters' text into the label.
 */
#include "exercises_tests/test_clock.h"

#include <QLabel>

// Giving the window as the QObject parent means the clock is deleted with the window.
TestClock::TestClock(QWidget* window, QLabel* lblTime) : QObject(window), m_label(lblTime)
{
    Timer1 = new Timer(window, 1000);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTick([this] { Timer1_Timer(); });
    Timer1->setEnabled(true);
}

void TestClock::InialiserTemps()
{
    Timer1->setEnabled(false);
    m_counters.reset();
}

void TestClock::Start()
{
    Timer1->setEnabled(true);
}

void TestClock::Timer1_Timer()
{
    m_counters.tick();
    m_label->setText(m_counters.text());
}
