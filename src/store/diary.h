#pragma once

#include "store/database.h"

#include <QDate>

namespace zv::store {

// One eaten portion: a row of the diary table `data`.
struct DiaryEntry {
    qint64 volumeGr = 0; // volume_gr: the portion in grams
    QString foodTitle;   // food_title
    qint64 kcal = 0;     // the portion's energy, rounded
    QDate date;          // date_row, stored as YYYY-MM-DD
    qint64 ndbNo = 0;    // ndb_no of the food in the official list
};

// The diary of planner.db. Every function throws DatabaseError, which the caller shows.
class Diary {
public:
    explicit Diary(const Database& db) : m_db(db) {}

    // The day's rows for a QueryModel, in the order they were added: volume_gr, food_title, kcal, date_row, ndb_no.
    static SqlQuery dayRows(const QDate& date);
    // The sum of the day's kcal; 0 for a day without rows.
    qint64 dayTotal(const QDate& date) const;
    void insert(const DiaryEntry& entry) const;
    // Removes every row of the day; returns how many went.
    qint64 deleteDay(const QDate& date) const;
    // Removes exactly one row of the day with this food number and portion, even when several rows are equal;
    // false when there is none.
    bool deleteOne(const QDate& date, qint64 ndbNo, qint64 volumeGr) const;

private:
    const Database& m_db;
};

} // namespace zv::store
