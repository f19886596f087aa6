// Waiting on the real clock: a Pause sleeps until its time is up or its guard
// window goes, and the wait of a synchronous sound holds the program's input
// and Timers until the sound has ended.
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

class Fenetre : public Form<Fenetre> {
public:
    Fenetre() : Form<Fenetre>(QStringLiteral("Fenetre"), Kind::TopLevel) {}
};

// The real clock for the lifetime of the object.
struct RealClock {
    RealClock() : manual(platform::setClockHost(nullptr)) {}
    ~RealClock() { platform::setClockHost(manual); }
    platform::ClockHost* manual;
};

} // namespace

class tst_Clock : public QObject {
    Q_OBJECT
private slots:
    void init() { calvorin::test::freshProgram(); }

    void pauseWaitsItsTime()
    {
        RealClock real;
        Fenetre& w = Fenetre::instance();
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
        Fenetre& w = Fenetre::instance();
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
            QVERIFY(!Fenetre::instance().isUnloaded());
    }

    void hiddenGuardDoesNotEndThePause()
    {
        RealClock real;
        Fenetre& w = Fenetre::instance();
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

    void timerDueDuringOneSoundWaitsOutTheNext_data()
    {
        QTest::addColumn<int>("busyAfterMs");
        QTest::newRow("free at once") << 0;
        // The program is busy a moment after the sound: the Timer's own next
        // due time comes before the tick it owes, and the two make one tick.
        QTest::newRow("busy past the next due time") << 45;
    }

    void timerDueDuringOneSoundWaitsOutTheNext()
    {
        QFETCH(int, busyAfterMs);
        RealClock real;
        int ticks = 0;
        int ticksDuringSecondSound = -1;
        Timer timer(nullptr, 30); // due once during the first sound
        timer.onTick([&] { ++ticks; });
        timer.setEnabled(true);
        {
            platform::HeldWait first;
            first.run(50);
        }
        // A second sound follows at once (a held "Calculer" handled first).
        {
            platform::HeldWait second;
            QTimer::singleShot(40, [&] {
                ticksDuringSecondSound = ticks;
                second.end();
            });
            second.run(5000);
        }
        QCOMPARE(ticksDuringSecondSound, 0);
        QCOMPARE(ticks, 0);
        QThread::msleep(busyAfterMs);
        // Free again: the Timer ticks once for all it missed.
        QCoreApplication::processEvents();
        QCOMPARE(ticks, 1);
        // And its next tick is a whole interval later.
        QElapsedTimer sinceCatchUp;
        sinceCatchUp.start();
        QTRY_VERIFY(ticks >= 2);
        QVERIFY(sinceCatchUp.elapsed() >= 20);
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
        QCoreApplication::processEvents();
        QTest::qWait(30);
        QCOMPARE(ticks, 0);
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
        QElapsedTimer elapsed;
        elapsed.start();
        platform::mediaHost().play(path);
        platform::setMediaHost(recording);
        QVERIFY(elapsed.elapsed() < 500);
    }
};

CALVORIN_TEST_MAIN(tst_Clock)
#include "tst_clock.moc"
