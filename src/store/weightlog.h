#pragma once

#include "store/database.h"

#include <QDate>
#include <QList>

#include <optional>

namespace zv::store {

// What the log takes for a weighing: what the entry row lets a user type. A stored row outside these (a file
// edited by hand or made by another program) is no weighing and is left out, whatever it holds.
inline constexpr double kLowestKg = 20;
inline constexpr double kHighestKg = 400;
// The earliest day of a weighing, 1 January of this year; the latest is today.
inline constexpr int kFirstWeighingYear = 1900;

// One weighing: a row of the table `weight` of planner.db.
struct WeightRow {
    QDate date; // date_row, ISO 8601 text, the key: one weight a day
    double kg = 0;
    friend bool operator==(const WeightRow&, const WeightRow&) = default;
};

// The log as it is read: the weighings, and how many stored rows were not taken as one.
struct WeightLogContents {
    QList<WeightRow> rows; // oldest first, one a day
    qint64 leftOut = 0;
};

// The weight log of planner.db, beside the diary and under the same rules (store/diary.h): dates stored as ISO
// text, every change first checks that the file at the path is still the one open, and the log is emptied into
// the file after it. Every function throws DatabaseError with the engine's message and the file's name.
//
// A day is every row whose date_row the date reader (Statement::date) reads as that day, so a row written as
// "2026-11-02 08:00" belongs to 2 November like "2026-11-02". Of several rows of one day, the one in the form the
// program writes counts, else the first stored; the others are left out.
class WeightLog {
public:
    explicit WeightLog(const Database& db) : m_db(db) { }

    // A number the log takes for a weight: finite and from kLowestKg to kHighestKg.
    static bool isWeight(double kg);
    // A day the log takes a weighing for: from 1 January kFirstWeighingYear to `today`.
    static bool isWeighingDay(const QDate& date, const QDate& today);

    // The whole log, from one statement: the weighings of the days up to `today`, and how many rows were left out
    // (a date that is not a plain ISO date or not such a day, a value that is not a weight, a second row of a day).
    WeightLogContents entries(const QDate& today) const;
    // The newest weighing dated `notAfter` or earlier whose weight is a number the log takes; none when there is
    // none. Walks the key's index from the newest end, so it costs a few rows whatever the log's length.
    std::optional<WeightRow> newest(const QDate& notAfter) const;
    // The weight of `date` as entries() gives it, if any.
    std::optional<double> weightOn(const QDate& date) const;
    // Stores the weight of `row.date`, replacing every row the day had.
    void put(const WeightRow& row) const;
    // Removes every row of these days in one transaction; returns how many went.
    qint64 remove(const QList<QDate>& dates) const;

private:
    const Database& m_db;
};

} // namespace zv::store
