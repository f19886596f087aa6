// What a Pause costs the processor while it waits: CPU milliseconds used by
// the process during a one-second Pause on the real clock, nothing else to do.
#include "support/harness.h"

#include "core/shared_procedures.h"
#include "platform/window_procedures.h"

#include <QElapsedTimer>
#include <sys/resource.h>

namespace {
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0 + usage.ru_stime.tv_sec * 1000.0
        + usage.ru_stime.tv_usec / 1000.0;
}
} // namespace

class bench_Pause : public QObject {
    Q_OBJECT
private slots:
    void cpuPerSecondOfPause()
    {
        platform::ClockHost* manual = platform::setClockHost(nullptr); // the real clock
        const double before = cpuMs();
        QElapsedTimer wall;
        wall.start();
        QVERIFY(Pause(1.0));
        const qint64 waited = wall.elapsed();
        const double used = cpuMs() - before;
        platform::setClockHost(manual);
        QVERIFY(waited >= 1000);
        qInfo("Pause(1.0) waited %lld ms and used %.1f ms of processor", waited, used);
        QTest::setBenchmarkResult(used * 1000.0 / double(waited), QTest::WalltimeMilliseconds);
    }
};

CALVORIN_TEST_MAIN(bench_Pause)
#include "bench_pause.moc"
