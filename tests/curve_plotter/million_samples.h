// Every curve of the plotter at 1000 units and level 10 (a million samples
// along the swept axis), each beside the typed y = f(x) that draws the same
// curve, and how a drawing's cost is measured: the best wall time of a few
// runs and the growth of the process's peak resident memory while it runs.
// The two curve benchmarks share these rows.
#pragma once

#include "core/display_list.h"
#include "curve_plotter/logic/curve_families.h"
#include "curve_plotter/logic/plot_axes.h"
#include "curve_plotter/logic/typed_function.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace calvorin::bench {

// A curve of the menu with its values ("a=0.5 x0=0 y0=-250"), and the typed
// functions that draw the same curve (both branches of a hyperbola; for the
// curves swept along y, their mirror image, which has as many samples).
struct MillionSampleRow {
    const char* name;
    int shape;
    const char* values;
    QStringList typed;
};

inline const QList<MillionSampleRow>& MillionSampleRows()
{
    static const QList<MillionSampleRow> rows = {
        {"0 line", 0, "a=1 b=1 c=0", {"-x"}},
        {"1 parabola 1", 1, "a=0.002 x0=0 y0=-250", {"0.002*x^2-250"}},
        {"2 parabola 2", 2, "a=0.002 y0=0 x0=-250", {"0.002*x^2-250"}},
        {"3 circle", 3, "x0=0 y0=0 r=200", {"sqr(40000-x^2)", "-sqr(40000-x^2)"}},
        {"4 ellipse", 4, "x0=0 y0=0 a=300 b=200", {"200*sqr(1-(x/300)^2)", "-200*sqr(1-(x/300)^2)"}},
        {"5 hyperbola 1", 5, "x0=0 y0=0 a=100 b=100", {"sqr(10000+x^2)", "-sqr(10000+x^2)"}},
        {"6 hyperbola 2", 6, "y0=0 x0=0 a=100 b=100", {"sqr(10000+x^2)", "-sqr(10000+x^2)"}},
        {"7 polynomial 2", 7, "a=0.002 b=0 c=-250", {"0.002*x^2-250"}},
        {"8 polynomial 3", 8, "a=0.000004 b=0 c=0 d=0", {"0.000004*x^3"}},
        {"9 polynomial 4", 9, "a=0.000000016 b=0 c=0 d=0 e=-500", {"0.000000016*x^4-500"}},
        {"10 rational 1", 10, "a=100 b=0 c=1 d=0.5", {"100*x/(x+0.5)"}},
        {"11 rational 2", 11, "a=100 b=0 c=0 d=1 e=0 f=1", {"100*x^2/(x^2+1)"}},
        {"12 rational 3", 12, "a=1 b=0 c=0 d=4 e=1", {"x^2/(4*x+1)"}},
        {"13 rational 4", 13, "a=10000 b=0 c=1 d=0 e=100", {"10000*x/(x^2+100)"}},
        {"14 trigonometric 1", 14, "a=0.5 b=0 c=1 d=0", {"0.5*x*cos(x)"}},
        {"15 trigonometric 2", 15, "a=0.5 b=0 c=1 d=0", {"0.5*x*sin(x)"}},
        {"16 trigonometric 3", 16, "a=0.5 b=0 c=1 d=0 e=0 f=100 g=0.1 h=0", {"0.5*x*cos(x)+100*sin(0.1*x)"}},
        {"17 trigonometric 4", 17, "a=0.04 b=0 c=1 d=0 m=2 n=3", {"(0.04*x)^2*cos(x)^3"}},
        {"18 trigonometric 5", 18, "a=0.04 b=0 c=1 d=0 m=2 n=3", {"(0.04*x)^2*sin(x)^3"}},
        {"19 trigonometric 6", 19, "a=0.015 b=0 c=1 d=0 e=0.1 f=0 g=0.5 h=1 m=3 n=2 p=1 q=3",
         {"(0.015*x)^3*cos(x)^2+0.1*x*sin(0.5*x+1)^3"}},
        {"20 logarithmic", 20, "a=1 b=1 c=1 d=0 m=-1 n=2 p=1", {"ln(x^2)/(x+1)"}},
        {"21 exponential", 21, "a=0.5 b=0 c=0.001 d=0 m=1 n=1", {"0.5*x*exp(0.001*x)"}},
        {"22 root", 22, "a=0 b=0.2 c=0 p=0.5 d=1 e=0 f=0 m=1 n=2", {"0.2*x+0.5*sqr(x^2)"}},
    };
    return rows;
}

inline CurveParams ParamsOf(const MillionSampleRow& row)
{
    CurveParams p;
    for (const QString& pair : QString::fromLatin1(row.values).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList nameValue = pair.split(QLatin1Char('='));
        p.set(nameValue[0], nameValue[1].toDouble());
    }
    return p;
}

// Draws the row's curve, or its typed twin, into a list scaled for the window.
inline void DrawFamily(DisplayList& list, const PlotWindow& w, const MillionSampleRow& row, int level)
{
    ScaleForWindow(list, w);
    QVERIFY(!FamilyOf(row.shape)->draw(list, w, ParamsOf(row), level, 1));
}

inline void DrawTyped(DisplayList& list, const PlotWindow& w, const MillionSampleRow& row, int level)
{
    ScaleForWindow(list, w);
    for (const QString& f : row.typed)
        QVERIFY(DrawTypedFunction(list, w, f, level, 1, kCurveColour));
}

// The dots and vertices a list holds.
inline qsizetype VerticesOf(const DisplayList& list)
{
    qsizetype n = 0;
    for (const DisplayItem& item : list.items)
        n += item.points.size();
    return n;
}

// Every large block gets its own mapping, whatever was freed before: glibc
// otherwise raises that threshold after each large free, and a run's peak
// would depend on the rows measured before it (a list growing inside the heap
// is copied, one growing in a mapping is moved).
inline void SteadyAllocator()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"), 0 when unknown.
inline long StatusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Puts the peak resident size back to the current one (Linux 4.0 and
// later); false where that is not possible.
inline bool ResetPeakMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);   // what earlier runs freed goes back, so it is not reused unseen
#endif
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

struct Cost {
    double ms = 0;         // best of the runs
    double peakMb = -1;    // largest growth of the resident memory, -1 unknown
};

// One run of a job (which makes and drops its own drawing) taken into the
// cost: its best time and its largest peak so far.
inline void MeasureOnce(const std::function<void()>& job, Cost& cost, bool first)
{
    const bool peakKnown = ResetPeakMemory();
    const long before = StatusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    job();
    const double ms = timer.nsecsElapsed() / 1e6;
    cost.ms = first ? ms : std::min(cost.ms, ms);
    if (peakKnown)
        cost.peakMb = std::max(cost.peakMb, (StatusKb("VmHWM") - before) / 1024.0);
}

// The costs of a curve and of its typed twin, run in turns so that a busy
// machine slows both alike.
inline void MeasureInTurns(const std::function<void()>& family, const std::function<void()>& typed,
                           Cost& familyCost, Cost& typedCost, int rounds = 3)
{
    for (int round = 0; round < rounds; ++round) {
        MeasureOnce(typed, typedCost, round == 0);
        MeasureOnce(family, familyCost, round == 0);
    }
}

// Prints the row's line and checks the family against its typed twin: within
// limit times its time and its peak memory. The memory compared is at least
// one megabyte, so that two small drawings do not compare their noise.
inline void ReportAgainstTyped(const char* what, const MillionSampleRow& row, qsizetype vertices, Cost family,
                               Cost typed, double limit)
{
    const double timeRatio = family.ms / std::max(typed.ms, 1e-3);
    const double memoryRatio = std::max(family.peakMb, 1.0) / std::max(typed.peakMb, 1.0);
    qInfo("%s %-20s %8lld vertices: %8.1f ms %7.1f MB | typed %8.1f ms %7.1f MB | x%.2f time x%.2f memory", what,
          row.name, static_cast<long long>(vertices), family.ms, family.peakMb, typed.ms, typed.peakMb, timeRatio,
          memoryRatio);
    QVERIFY2(timeRatio <= limit, qPrintable(QStringLiteral("%1: time x%2").arg(row.name).arg(timeRatio)));
    if (family.peakMb >= 0 && typed.peakMb >= 0)
        QVERIFY2(memoryRatio <= limit, qPrintable(QStringLiteral("%1: memory x%2").arg(row.name).arg(memoryRatio)));
}

} // namespace calvorin::bench
