// Waiting on the real clock: a Pause sleeps until its time is up or its guard
// window goes, and the wait of a synchronous sound holds the program's input
// and Timers until the sound has ended. The ticks a Timer owes after a hold,
// on a clock the test moves. A button's press made again, on the manual clock.
#include "support/harness.h"
#include "platform/clock.h"
#include "platform/media.h"
#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

#include <QElapsedTimer>
#include <QThread>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

class TimedWindow : public Form<TimedWindow> {
public:
    TimedWindow() : Form<TimedWindow>(QStringLiteral("Fenetre"), Kind::TopLevel) {}
};

// The real clock for the lifetime of the object.
struct RealClock {
    RealClock() : manual(platform::setClockHost(nullptr)) {}
    ~RealClock() { platform::setClockHost(manual); }
    platform::ClockHost* manual;
};

// A clock the test moves. Timers come due when it reaches their times as Qt's
// timers do: each due time an interval after the last, or an interval after
// now when the program was busy past it; a busy program hands over nothing.
// When the program is free, its loop hands over the posted events (a tick owed
// after a hold) and the Timers that came due, in the order given.
class SteppedClock : public platform::ClockHost {
public:
    explicit SteppedClock(bool timersFirst) : m_timersFirst(timersFirst), m_previous(platform::setClockHost(this)) {}
    ~SteppedClock() override { platform::setClockHost(m_previous); }

    bool pause(double seconds, const QObject*) override
    {
        runUntil(m_now + qint64(seconds * 1000.0));
        return true;
    }
    bool timersRun() const override { return true; }
    qint64 nowMs() const override { return m_now; }
    std::unique_ptr<platform::TimerSchedule> newTimerSchedule(std::function<void()> due) override
    {
        return std::make_unique<Schedule>(*this, std::move(due));
    }

    // The program is busy until then: nothing is handed over.
    void busyUntil(qint64 ms) { m_now = std::max(m_now, ms); }

    // The program is free until then: everything comes when it is due.
    void runUntil(qint64 ms)
    {
        for (;;) {
            handOver();
            Schedule* next = nullptr;
            for (Schedule* s : m_schedules)
                if (s->running && s->dueAt <= ms && (!next || s->dueAt < next->dueAt))
                    next = s;
            if (!next)
                break;
            m_now = std::max(m_now, next->dueAt);
        }
        m_now = std::max(m_now, ms);
        handOver();
    }

private:
    struct Schedule : platform::TimerSchedule {
        Schedule(SteppedClock& c, std::function<void()> d) : clock(c), due(std::move(d)) { clock.m_schedules << this; }
        ~Schedule() override { clock.m_schedules.removeAll(this); }
        void start(int intervalMs) override
        {
            interval = intervalMs;
            dueAt = clock.m_now + intervalMs;
            running = true;
        }
        void stop() override { running = false; }
        SteppedClock& clock;
        std::function<void()> due;
        qint64 dueAt = 0;
        int interval = 0;
        bool running = false;
    };

    // What the program's loop does once free at the current time.
    void handOver()
    {
        if (!m_timersFirst)
            QCoreApplication::sendPostedEvents();
        for (Schedule* s : QList<Schedule*>(m_schedules)) {
            if (!m_schedules.contains(s) || !s->running || s->dueAt > m_now)
                continue;
            s->dueAt += s->interval;
            if (s->dueAt <= m_now)
                s->dueAt = m_now + s->interval;
            s->due();
        }
        QCoreApplication::sendPostedEvents();
    }

    bool m_timersFirst;
    qint64 m_now = 0;
    QList<Schedule*> m_schedules;
    platform::ClockHost* m_previous;
};

} // namespace

class tst_Clock : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void pauseWaitsItsTime()
    {
        RealClock real;
        TimedWindow& w = TimedWindow::instance();
        int ticks = 0;
        QTimer other; // the rest of the program goes on meanwhile
        QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
        other.start(5);
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(Pause(0.08, &w));
        QVERIFY(elapsed.elapsed() >= 80);
        QVERIFY(elapsed.elapsed() < 1000);
        QVERIFY(ticks >= 3);
    }

    void pauseEndsWhenItsGuardGoes_data()
    {
        QTest::addColumn<bool>("destroyed"); // else unloaded
        QTest::newRow("guard window unloaded") << false;
        QTest::newRow("guard object destroyed") << true;
    }
    void pauseEndsWhenItsGuardGoes()
    {
        QFETCH(bool, destroyed);
        RealClock real;
        QObject* object = new QObject;
        TimedWindow& w = TimedWindow::instance();
        const QObject* guard = destroyed ? object : static_cast<QObject*>(&w);
        QTimer::singleShot(5, [&] {
            if (destroyed)
                delete object;
            else
                w.Unload();
        });
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!Pause(10.0, guard));
        // Ended by the guard, not by the time.
        QVERIFY(elapsed.elapsed() < 2000);
        if (!destroyed)
            delete object;
        else
            QVERIFY(!TimedWindow::instance().isUnloaded());
    }

    void hiddenGuardDoesNotEndThePause()
    {
        RealClock real;
        TimedWindow& w = TimedWindow::instance();
        w.Show();
        QTimer::singleShot(5, [&] { w.hide(); });
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(Pause(0.06, &w));
        QVERIFY(elapsed.elapsed() >= 60);
    }

    void soundWaitHoldsInputAndTimers()
    {
        RealClock real;
        QLineEdit box;
        box.show();
        int ticks = 0;
        Timer timer(nullptr, 60); // due twice during the wait, next 50 ms after it
        timer.onTick([&] { ++ticks; });
        timer.setEnabled(true);
        // A key the user pressed as the sound started.
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        QElapsedTimer elapsed;
        elapsed.start();
        {
            platform::HeldWait wait;
            QTimer::singleShot(130, [&] {
                // The sound ends: nothing reached the program meanwhile.
                QCOMPARE(ticks, 0);
                QCOMPARE(box.text(), QString());
                wait.end();
            });
            wait.run(5000);
        }
        QVERIFY(elapsed.elapsed() >= 130);
        QCOMPARE(ticks, 0);
        QCOMPARE(box.text(), QString());
        // Afterwards the key arrives, and the Timer that came due ticks once.
        QCoreApplication::processEvents();
        QCOMPARE(box.text(), QStringLiteral("a"));
        QCOMPARE(ticks, 1);
        // Then it ticks on its own again.
        QTRY_VERIFY(ticks >= 3);
    }

    // The Timer's due times come from a clock the test moves: the holds of two
    // sounds, then the program free at once or busy past its own next due time.
    void timerDueDuringOneSoundWaitsOutTheNext_data()
    {
        QTest::addColumn<int>("busyAfterMs");
        QTest::addColumn<bool>("timersFirst"); // the order the program's loop hands them over
        QTest::newRow("free at once") << 0 << false;
        // The program is busy a moment after the sound: the Timer's own next
        // due time comes before the tick it owes, and the two make one tick.
        QTest::newRow("busy past the next due time") << 35 << false;
        QTest::newRow("busy past the next due time, its due time handled first") << 35 << true;
        QTest::newRow("busy past two due times") << 75 << false;
    }

    void timerDueDuringOneSoundWaitsOutTheNext()
    {
        QFETCH(int, busyAfterMs);
        QFETCH(bool, timersFirst);
        SteppedClock clock(timersFirst);
        QList<qint64> ticks; // when the Timer ticked
        Timer timer(nullptr, 40); // due at 40, 80, 120, ...
        timer.onTick([&] { ticks << clock.nowMs(); });
        timer.setEnabled(true);
        platform::holdTimers(); // a first sound, 0 to 50: due once, at 40
        clock.runUntil(50);
        platform::releaseTimers();
        platform::holdTimers(); // a second follows at once (a held "Calculer" handled first): due at 80
        clock.runUntil(90);
        platform::releaseTimers();
        QCOMPARE(ticks, QList<qint64>{});
        // The handler that played the sounds goes on for a while.
        clock.busyUntil(90 + busyAfterMs);
        clock.runUntil(90 + busyAfterMs);
        // Free again: the Timer ticks once for all it missed...
        QCOMPARE(ticks, QList<qint64>{90 + busyAfterMs});
        // ... and its next tick is a whole interval later.
        clock.runUntil(400);
        QVERIFY(ticks.size() >= 3);
        QCOMPARE(ticks[1] - ticks[0], 40);
        QCOMPARE(ticks[2] - ticks[1], 40);
    }

    void soundWaitEndsAtItsLimit()
    {
        RealClock real;
        QElapsedTimer elapsed;
        elapsed.start();
        platform::HeldWait wait;
        wait.run(40);
        QVERIFY(elapsed.elapsed() >= 40);
        QVERIFY(elapsed.elapsed() < 2000);
    }

    void timerDisabledDuringTheWaitDoesNotTickAfterIt()
    {
        RealClock real;
        int ticks = 0;
        Timer timer(nullptr, 10);
        timer.onTick([&] { ++ticks; });
        timer.setEnabled(true);
        {
            platform::HeldWait wait;
            QTimer::singleShot(40, [&] {
                timer.setEnabled(false);
                wait.end();
            });
            wait.run(5000);
        }
        // A Timer of the same interval started now: once it ticked three
        // times, the disabled one had three chances to tick as well.
        int witnessTicks = 0;
        Timer witness(nullptr, 10);
        witness.onTick([&] { ++witnessTicks; });
        witness.setEnabled(true);
        QTRY_VERIFY(witnessTicks >= 3);
        QCOMPARE(ticks, 0);
    }

    // A press of a button is the one before made again while that one is
    // handled and within the desktop's double-click time of its end; after
    // it, and for another button, it is a press of its own.
    void pressMadeAgain_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("during");
        QTest::addColumn<bool>("within");
        QTest::newRow("the first press") << "first" << false << false;
        QTest::newRow("at once after the last") << "0" << false << true;
        QTest::newRow("at the double-click time") << "time" << false << true;
        QTest::newRow("just after the double-click time") << "time+1" << false << false;
        QTest::newRow("while the last is handled") << "during" << true << false;
        QTest::newRow("a long handling, then at once") << "long" << false << true;
        QTest::newRow("at once, on another button") << "other" << false << false;
    }
    void pressMadeAgain()
    {
        QFETCH(QString, when);
        QFETCH(bool, during);
        QFETCH(bool, within);
        QVERIFY(platform::DoubleClickTime() > 0);
        QObject button;
        QObject other;
        auto& clock = calvorin::test::clock();
        auto check = [&](const platform::Press& press) {
            QCOMPARE(press.duringTheLast(), during);
            QCOMPARE(press.withinDoubleClickTime(), within);
            QCOMPARE(press.isNew(), !during && !within);
        };
        if (when == QLatin1String("first")) {
            check(platform::Press(&button));
            return;
        }
        if (when == QLatin1String("during")) {
            const platform::Press first(&button);
            clock.advance(10 * platform::DoubleClickTime());
            check(platform::Press(&button));
            return;
        }
        {
            const platform::Press first(&button);
            // The time runs from the end of the handling.
            if (when == QLatin1String("long"))
                clock.advance(10 * platform::DoubleClickTime());
        }
        if (when == QLatin1String("time"))
            clock.advance(platform::DoubleClickTime());
        else if (when == QLatin1String("time+1"))
            clock.advance(platform::DoubleClickTime() + 1);
        check(platform::Press(when == QLatin1String("other") ? &other : &button));
    }

    void realPlayerIsSilentAtOnceWithoutItsFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing sound") << "Snd199.mp3";
        QTest::newRow("missing WAV") << "Snd199.wav";
        QTest::newRow("not a sound") << "not_a_sound.wav";
    }
    void realPlayerIsSilentAtOnceWithoutItsFile()
    {
        QFETCH(QString, file);
        const QString path = calvorin::test::home() + QLatin1Char('/') + file;
        if (file.startsWith(QLatin1String("not_a_sound"))) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("RIFFxxxxWAVEjunk");
        }
        platform::MediaHost* recording = platform::setMediaHost(nullptr);
        // A sound that plays keeps the caller in its wait, where the event
        // loop turns: a call queued before it would run during it.
        bool loopTurned = false;
        QMetaObject::invokeMethod(qApp, [&loopTurned] { loopTurned = true; }, Qt::QueuedConnection);
        platform::mediaHost().play(path);
        platform::setMediaHost(recording);
        QVERIFY(!loopTurned);
        QVERIFY(!platform::timersHeld());
        QCoreApplication::processEvents();
        QVERIFY(loopTurned);
    }
};

CALVORIN_TEST_MAIN(tst_Clock)
#include "tst_clock.moc"
