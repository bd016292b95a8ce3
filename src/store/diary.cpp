#include "store/diary.h"

namespace zv::store {

SqlQuery Diary::dayRows(const QDate& date)
{
    return {QStringLiteral("SELECT volume_gr, food_title, kcal, date_row, ndb_no FROM data WHERE date_row = ?1 "
                           "ORDER BY rowid"),
            {date}};
}

qint64 Diary::dayTotal(const QDate& date) const
{
    // sum() over no rows is NULL, which reads as 0.
    return m_db.query({QStringLiteral("SELECT sum(kcal) AS sumkcal FROM data WHERE date_row = ?1"), {date}})
        .integer(QStringLiteral("sumkcal"));
}

void Diary::insert(const DiaryEntry& entry) const
{
    m_db.exec(QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) "
                             "VALUES (?1, ?2, ?3, ?4, ?5)"),
              {entry.volumeGr, entry.foodTitle, entry.kcal, entry.date, entry.ndbNo});
}

qint64 Diary::deleteDay(const QDate& date) const
{
    m_db.exec(QStringLiteral("DELETE FROM data WHERE date_row = ?1"), {date});
    return m_db.changes();
}

bool Diary::deleteOne(const QDate& date, qint64 ndbNo, qint64 volumeGr) const
{
    // The table has no key and equal rows are allowed: pick one of them by rowid.
    m_db.exec(QStringLiteral("DELETE FROM data WHERE rowid = (SELECT rowid FROM data "
                             "WHERE date_row = ?1 AND ndb_no = ?2 AND volume_gr = ?3 LIMIT 1)"),
              {date, ndbNo, volumeGr});
    return m_db.changes() > 0;
}

} // namespace zv::store
