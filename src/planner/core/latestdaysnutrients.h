#pragma once

#include "store/diary.h"

#include <QDate>
#include <QMap>

namespace zv::planner {

// The sums of the newest days with foods up to today, kept day by day between views: a change of the diary reads
// again only the days it touched, so the first view after an add costs what a calendar click costs (the day the
// add went to is the day the view reads anyway). No widgets here.
class LatestDaysNutrients {
public:
    explicit LatestDaysNutrients(int count);

    // Everything is read again at the next totals(): the diary was opened anew.
    void forget();
    // The foods of the days `from` to `to` changed: those days are read again at the next totals(); a long range
    // (an import, a restore) reads everything again.
    void changed(const QDate& from, const QDate& to);

    // The sums over the newest `count` days with foods dated `today` or before (`days` says how many), as
    // Diary::latestDaysNutrients() gives them. `known` is the sums of `knownDay` the caller has read from the same
    // state of the diary (the day it shows), used instead of a read of that day; an invalid `knownDay` gives none.
    store::NutrientTotals totals(const store::Diary& diary, const QDate& today, const QDate& knownDay = QDate(),
                                 const store::NutrientTotals& known = {});

    // How many statements the last totals() ran, for the tests: 0 when nothing had changed.
    int readsLastTime() const { return m_reads; }

private:
    void readAll(const store::Diary& diary, const QDate& today);

    int m_count;
    QDate m_today;                             // the day the sums were read up to; invalid: not read
    QMap<QDate, store::NutrientTotals> m_days; // the newest days with foods, at most m_count
    // The diary may hold days with foods older than the oldest kept: it had m_count of them at the last whole read.
    bool m_mayHaveOlder = false;
    QMap<QDate, bool> m_changed; // days to read again, by date
    int m_reads = 0;
};

} // namespace zv::planner
