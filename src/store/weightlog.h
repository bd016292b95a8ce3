#pragma once

#include "store/database.h"

#include <QDate>
#include <QList>

#include <optional>

namespace zv::store {

// The weights the log takes: what the entry field allows. A stored row outside them (a hand edit, an import) is
// no weighing and never becomes the current weight.
inline constexpr double kLowestKg = 20;
inline constexpr double kHighestKg = 400;

// One weighing: a row of the table `weight` of planner.db.
struct WeightRow {
    QDate date; // date_row, ISO 8601 text, the key: one weight a day
    double kg = 0;
    friend bool operator==(const WeightRow&, const WeightRow&) = default;
};

// The weight log of planner.db, beside the diary and under the same rules (store/diary.h): dates stored as ISO
// text, every change first checks that the file at the path is still the one open, and the log is emptied into
// the file after it. Every function throws DatabaseError with the engine's message and the file's name.
class WeightLog {
public:
    explicit WeightLog(const Database& db) : m_db(db) { }

    // The whole log, oldest first, from one statement; rows whose date is not a plain ISO date are left out.
    QList<WeightRow> entries() const;
    // The newest weighing dated `notAfter` or earlier whose weight is a number the log takes; none when there is
    // none. Walks the key's index from the newest end, so it costs a few rows whatever the log's length.
    std::optional<WeightRow> newest(const QDate& notAfter) const;
    // The weight stored for `date`, if any.
    std::optional<double> weightOn(const QDate& date) const;
    // Stores the weight of `row.date`, replacing the one the day had.
    void put(const WeightRow& row) const;
    // Removes the weights of these days in one transaction; returns how many went.
    qint64 remove(const QList<QDate>& dates) const;

private:
    const Database& m_db;
};

} // namespace zv::store
