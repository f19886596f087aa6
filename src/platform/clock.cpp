#include "platform/clock.h"
#include "platform/form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

namespace {

bool guardGone(const QPointer<const QObject>& guard, bool hadGuard)
{
    if (!hadGuard)
        return false;
    if (!guard)
        return true;
    if (auto form = qobject_cast<const FormBase*>(guard.data()))
        return form->isUnloaded();
    return false;
}

class RealClock : public ClockHost {
public:
    RealClock() { m_start.start(); }
    bool pause(double seconds, const QObject* guard) override
    {
        const QPointer<const QObject> watched(guard);
        const bool hadGuard = guard != nullptr;
        if (guardGone(watched, hadGuard))
            return false;
        // The wait sleeps in a local event loop: handlers and timers of every
        // window run meanwhile, and the loop ends when the time is up or when
        // the guard window is unloaded.
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (guard) {
            QObject::connect(guard, &QObject::destroyed, &loop, &QEventLoop::quit);
            if (auto form = qobject_cast<const FormBase*>(guard))
                QObject::connect(form, &FormBase::hiddenOrUnloaded, &loop, [&loop, form] {
                    if (form->isUnloaded())
                        loop.quit();
                });
        }
        timer.start(int(std::clamp(seconds * 1000.0, 0.0, double(std::numeric_limits<int>::max()))));
        loop.exec();
        QCoreApplication::processEvents();
        return !guardGone(watched, hadGuard);
    }
    bool timersRun() const override { return true; }
    qint64 nowMs() const override { return m_start.elapsed(); }
private:
    QElapsedTimer m_start;
};

class QTimerSchedule : public TimerSchedule {
public:
    explicit QTimerSchedule(std::function<void()> due)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(due));
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
private:
    QTimer m_timer;
};

RealClock& realClock()
{
    static RealClock clock;
    return clock;
}

ClockHost* g_clock = nullptr;

int g_timerHolds = 0;

QList<QPointer<Timer>>& dueTimers()
{
    static QList<QPointer<Timer>> due;
    return due;
}

// The timer ticks once when the last hold is released.
void tickAfterHold(Timer* timer)
{
    if (!dueTimers().contains(timer))
        dueTimers() << timer;
}

} // namespace

void holdTimers()
{
    ++g_timerHolds;
}

void releaseTimers()
{
    if (g_timerHolds == 0 || --g_timerHolds > 0)
        return;
    // Each Timer that came due while held ticks once, when the program is
    // free again: after the handler that held them has returned.
    const QList<QPointer<Timer>> due = std::exchange(dueTimers(), {});
    for (const QPointer<Timer>& timer : due)
        if (timer)
            QMetaObject::invokeMethod(
                timer.data(),
                [t = timer] {
                    if (t)
                        t->catchUp();
                },
                Qt::QueuedConnection);
}

bool timersHeld()
{
    return g_timerHolds > 0;
}

std::unique_ptr<TimerSchedule> ClockHost::newTimerSchedule(std::function<void()> due)
{
    return std::make_unique<QTimerSchedule>(std::move(due));
}

ClockHost* setClockHost(ClockHost* host)
{
    ClockHost* previous = g_clock;
    g_clock = host;
    return previous;
}

ClockHost& clockHost()
{
    return g_clock ? *g_clock : realClock();
}

bool ManualClock::pause(double seconds, const QObject* guard)
{
    const QPointer<const QObject> watched(guard);
    const bool hadGuard = guard != nullptr;
    ++m_pauses;
    m_paused += seconds;
    m_now += qint64(seconds * 1000.0);
    QCoreApplication::processEvents();
    return !guardGone(watched, hadGuard);
}

} // namespace platform

Timer::Timer(QObject* parent, int intervalMs) : QObject(parent), m_interval(intervalMs) {}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    restart();
}

void Timer::setEnabled(bool on)
{
    m_enabled = on;
    restart();
}

void Timer::fire()
{
    if (m_handler)
        m_handler();
}

void Timer::due()
{
    if (platform::timersHeld()) {
        m_owed = true;
        platform::tickAfterHold(this);
        return;
    }
    // A tick is owed from a hold and comes through catchUp, whichever the
    // program handles first: the two never come one after the other.
    if (m_owed)
        return;
    fire();
}

void Timer::catchUp()
{
    if (!m_owed || !m_enabled)
        return;
    // Another sound may have begun before this tick came: it waits for that
    // one too.
    if (platform::timersHeld()) {
        platform::tickAfterHold(this);
        return;
    }
    m_owed = false;
    restart();
    fire();
}

void Timer::restart()
{
    if (m_schedule)
        m_schedule->stop();
    if (!m_enabled)
        m_owed = false;
    // An interval of 0 keeps the timer still, as the system's timers do.
    platform::ClockHost& clock = platform::clockHost();
    if (!m_enabled || m_interval <= 0 || !clock.timersRun())
        return;
    if (!m_schedule || m_scheduleClock != &clock) {
        m_schedule = clock.newTimerSchedule([this] { due(); });
        m_scheduleClock = &clock;
    }
    m_schedule->start(m_interval);
}
