// Timing one keystroke in a field of a window on screen, to the values it changes drawn: the key pressed,
// whatever the field's handlers do, and the window's pending paint done at once, as the event loop would do it
// next: every widget the key changed (the field, the values that moved) is drawn, and nothing it left alone. Shared by a
// benchmark and its floor, so both are timed the same way. Each figure is given as the thread's CPU time (what
// the code costs) and the wall time (which on a shared machine also holds time other processes took).

#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <ctime>

namespace bench {

inline qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct KeystrokeTimes {
    QList<qint64> cpu;
    QList<qint64> wall;
};

inline double medianMs(QList<qint64> ns)
{
    if (ns.isEmpty())
        return -1;
    std::sort(ns.begin(), ns.end());
    return double(ns.at(ns.size() / 2)) / 1e6;
}

inline double worstMs(const QList<qint64>& ns)
{
    return ns.isEmpty() ? -1 : double(*std::max_element(ns.begin(), ns.end())) / 1e6;
}

// Presses `key` in `field` and draws what it changed in the window of `shown`, timing both.
inline void timeKeystroke(KeystrokeTimes& times, QWidget* field, Qt::Key key, QWidget* shown)
{
    QElapsedTimer wall;
    const qint64 cpuStart = threadCpuNs();
    wall.start();
    QTest::keyClick(field, key, Qt::NoModifier);
    QCoreApplication::sendPostedEvents(shown->window(), QEvent::UpdateRequest);
    times.wall.append(wall.nsecsElapsed());
    times.cpu.append(threadCpuNs() - cpuStart);
}

inline QString summary(const KeystrokeTimes& times)
{
    return QStringLiteral("%1 keystrokes: CPU median %2 ms, worst %3 ms; wall median %4 ms, worst %5 ms")
        .arg(times.cpu.size())
        .arg(medianMs(times.cpu), 0, 'f', 4)
        .arg(worstMs(times.cpu), 0, 'f', 4)
        .arg(medianMs(times.wall), 0, 'f', 4)
        .arg(worstMs(times.wall), 0, 'f', 4);
}

} // namespace bench
