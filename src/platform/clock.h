// Waiting while events keep running, and the program's timers. Tests swap in
// a manual clock: a pause returns at once after the posted events ran, and a
// test fires a timer's tick itself.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace platform {

// When a running Timer comes due: every interval from its start, until
// stopped. The real clock's come from a QTimer.
class TimerSchedule {
public:
    virtual ~TimerSchedule() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

class ClockHost {
public:
    virtual ~ClockHost() = default;
    // Waits `seconds` while processing events; returns false when `guard`
    // (if given) was destroyed during the wait.
    virtual bool pause(double seconds, const QObject* guard) = 0;
    // Whether timers run by themselves (false under the manual clock).
    virtual bool timersRun() const = 0;
    // Milliseconds since some fixed point, monotonic.
    virtual qint64 nowMs() const = 0;
    // The due times of a Timer that runs (asked only when timersRun()): a
    // QTimer's unless the clock keeps the time itself.
    virtual std::unique_ptr<TimerSchedule> newTimerSchedule(std::function<void()> due);
};

ClockHost* setClockHost(ClockHost* host);
ClockHost& clockHost();

// While a synchronous sound plays the program's Timers are held: none ticks,
// and one that came due meanwhile ticks once after the last hold is released.
void holdTimers();
void releaseTimers();
bool timersHeld();

// The manual clock of the tests: time moves only when a pause asks for it.
class ManualClock : public ClockHost {
public:
    bool pause(double seconds, const QObject* guard) override;
    bool timersRun() const override { return false; }
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }
    double totalPaused() const { return m_paused; }
    int pauseCount() const { return m_pauses; }
    // Forgets the pauses counted so far: a test counts its own.
    void clearTally()
    {
        m_paused = 0;
        m_pauses = 0;
    }
private:
    qint64 m_now = 0;
    double m_paused = 0;
    int m_pauses = 0;
};

} // namespace platform

// A window's timer (interval in ms, enabled, a tick handler). Under the manual
// clock it never fires by itself: tests call fire().
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 0);
    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    void onTick(std::function<void()> handler) { m_handler = std::move(handler); }
    // Runs the tick handler once, as the timer would.
    void fire();
    // After a hold: ticks once for every due time it missed; the next tick
    // comes a whole interval later. A due time of its own that comes before
    // (the program was busy) is folded into this tick.
    void catchUp();
private:
    void due();
    void restart();
    // Made by the clock that runs the Timer, again when the clock changed.
    std::unique_ptr<platform::TimerSchedule> m_schedule;
    platform::ClockHost* m_scheduleClock = nullptr;
    int m_interval = 0;
    bool m_enabled = false;
    // A due time came while timers were held and has not been ticked yet.
    bool m_owed = false;
    std::function<void()> m_handler;
};
