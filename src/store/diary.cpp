#include "store/diary.h"

namespace zv::store {

namespace {

// The one statement behind every total: the day view's and the month chart's alike. Served by the index on
// date_row as a range scan.
const QString kTotalsByDay = QStringLiteral("SELECT date_row, sum(kcal) AS sumkcal FROM data "
                                            "WHERE date_row BETWEEN ?1 AND ?2 GROUP BY date_row");

} // namespace

SqlQuery Diary::dayRows(const QDate& date)
{
    return {QStringLiteral("SELECT volume_gr, food_title, kcal, date_row, ndb_no, rowid FROM data "
                           "WHERE date_row = ?1 ORDER BY rowid"),
            {date}};
}

qint64 Diary::dayTotal(const QDate& date) const
{
    // No rows, no group: the day reads as 0.
    return m_db.query({kTotalsByDay, {date, date}}).integer(QStringLiteral("sumkcal"));
}

QList<qint64> Diary::monthTotals(const QDate& anyDayOfMonth) const
{
    if (!anyDayOfMonth.isValid())
        return {};
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    QList<qint64> totals(first.daysInMonth(), 0);
    for (Statement s = m_db.query({kTotalsByDay, {first, first.addDays(first.daysInMonth() - 1)}}); !s.atEnd();
         s.next()) {
        // A date_row that is not a plain ISO date of this month (written by hand, say) sorts inside the range
        // only by accident; it belongs to no day.
        const QDate day = QDate::fromString(s.text(0), Qt::ISODate);
        if (day.isValid() && day.year() == first.year() && day.month() == first.month())
            totals[day.day() - 1] += s.integer(1);
    }
    return totals;
}

QList<std::pair<QDate, qint64>> Diary::latestDayTotals(int count) const
{
    QList<std::pair<QDate, qint64>> totals;
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, sum(kcal) FROM data GROUP BY date_row "
                                                  "ORDER BY date_row DESC LIMIT ?1"),
                                   {count}});
         !s.atEnd(); s.next()) {
        const QDate day = QDate::fromString(s.text(0), Qt::ISODate);
        if (day.isValid())
            totals.append({day, s.integer(1)});
    }
    return totals;
}

qint64 Diary::insert(const DiaryEntry& entry) const
{
    m_db.requireSameFile();
    qint64 rowId = 0;
    {
        Transaction transaction(m_db);
        m_db.exec(QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5)"),
                  {entry.volumeGr, entry.foodTitle, entry.kcal, entry.date,
                   entry.ndbNo ? QVariant(*entry.ndbNo) : QVariant()});
        rowId = m_db.query({QStringLiteral("SELECT last_insert_rowid()"), {}}).integer(0);
        transaction.commit();
    }
    m_db.checkpoint();
    return rowId;
}

qint64 Diary::deleteDay(const QDate& date) const
{
    m_db.requireSameFile();
    m_db.exec(QStringLiteral("DELETE FROM data WHERE date_row = ?1"), {date});
    const qint64 removed = m_db.changes();
    m_db.checkpoint();
    return removed;
}

bool Diary::deleteRow(qint64 rowId) const
{
    m_db.requireSameFile();
    m_db.exec(QStringLiteral("DELETE FROM data WHERE rowid = ?1"), {rowId});
    const bool removed = m_db.changes() > 0;
    m_db.checkpoint();
    return removed;
}

} // namespace zv::store
