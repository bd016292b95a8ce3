// Timing the opening of something in a window that is already on screen, as a page opens in the running
// program: made, shown and drawn. Shared by a benchmark and its floor, so both are timed the same way.
//
// show() and repaint() alone draw nothing here: the layout and the painting come from the event loop, which is
// run until the surface named has been painted. Taking the thing down again, and the host's repaint after it,
// are left out: the program closes a page only when it quits.

#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace bench {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// What an opening made: the widget whose painting ends the timing, and how to take it all down again.
struct Opened {
    QWidget* surface = nullptr;
    std::function<void()> close;
};

// Opens `runs` times with `open`, which makes and shows its widgets in an exposed window without running events,
// and returns the median milliseconds until the surface was painted; -1 when one was not painted within 5 s.
inline double medianOpeningMs(int runs, const std::function<Opened()>& open)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const Opened opened = open();
        PaintCounter counter;
        if (opened.surface)
            opened.surface->installEventFilter(&counter);
        for (QDeadlineTimer deadline(5000); counter.paints == 0 && !deadline.hasExpired();)
            QCoreApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (opened.surface)
            opened.surface->removeEventFilter(&counter);
        opened.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (counter.paints == 0)
            return -1;
        times.append(ms);
    }
    std::sort(times.begin(), times.end());
    if (times.isEmpty())
        return -1;
    // Qt Test rounds a result to whole milliseconds.
    qInfo("median of %d openings: %.2f ms (%.2f to %.2f)", runs, times.at(times.size() / 2), times.first(),
          times.last());
    return times.at(times.size() / 2);
}

} // namespace bench
