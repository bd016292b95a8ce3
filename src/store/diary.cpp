#include "store/diary.h"

namespace zv::store {

namespace {

// The one statement behind every total: the day view's and the month chart's alike. Served by the index on
// date_row as a range scan.
const QString kTotalsByDay = QStringLiteral("SELECT date_row, sum(kcal) AS sumkcal FROM data "
                                            "WHERE date_row BETWEEN ?1 AND ?2 GROUP BY date_row");

const QString kBurntByDay = QStringLiteral("SELECT date_row, sum(kcal) FROM activity "
                                           "WHERE date_row BETWEEN ?1 AND ?2 GROUP BY date_row");

// Both tables group their kcal by day the same way.
QList<qint64> groupedByDay(const Database& db, const QString& sql, const QDate& anyDayOfMonth)
{
    if (!anyDayOfMonth.isValid())
        return {};
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    QList<qint64> totals(first.daysInMonth(), 0);
    for (Statement s = db.query({sql, {first, first.addDays(first.daysInMonth() - 1)}}); !s.atEnd(); s.next()) {
        // A date_row that is not a plain ISO date of this month (written by hand, say) sorts inside the range
        // only by accident; it belongs to no day.
        const QDate day = QDate::fromString(s.text(0), Qt::ISODate);
        if (day.isValid() && day.year() == first.year() && day.month() == first.month())
            totals[day.day() - 1] += s.integer(1);
    }
    return totals;
}

} // namespace

std::pair<QList<qint64>, QList<qint64>> Diary::monthTotalsAndBurnt(const QDate& anyDayOfMonth) const
{
    if (!anyDayOfMonth.isValid())
        return {};
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    QList<qint64> eaten(first.daysInMonth(), 0);
    QList<qint64> burnt(first.daysInMonth(), 0);
    // One statement instead of two: its preparation is most of what a month's totals cost.
    static const QString sql = QStringLiteral(
        "SELECT date_row, sum(kcal), 0 FROM data WHERE date_row BETWEEN ?1 AND ?2 GROUP BY date_row "
        "UNION ALL SELECT date_row, sum(kcal), 1 FROM activity WHERE date_row BETWEEN ?1 AND ?2 GROUP BY date_row");
    for (Statement s = m_db.query({sql, {first, first.addDays(first.daysInMonth() - 1)}}); !s.atEnd(); s.next()) {
        const QDate day = QDate::fromString(s.text(0), Qt::ISODate);
        if (day.isValid() && day.year() == first.year() && day.month() == first.month())
            (s.integer(2) ? burnt : eaten)[day.day() - 1] += s.integer(1);
    }
    return {eaten, burnt};
}

SqlQuery Diary::activityRows(const QDate& date)
{
    return {QStringLiteral("SELECT title, minutes, kcal, rowid FROM activity WHERE date_row = ?1 ORDER BY rowid"),
            {date}};
}

QList<qint64> Diary::monthBurnt(const QDate& anyDayOfMonth) const
{
    return groupedByDay(m_db, kBurntByDay, anyDayOfMonth);
}

qint64 Diary::insertActivity(const ActivityEntry& entry) const
{
    return m_db.change([&] {
        m_db.exec(QStringLiteral("INSERT INTO activity (date_row, title, minutes, kcal) VALUES (?1, ?2, ?3, ?4)"),
                  {entry.date, entry.title, entry.minutes, entry.kcal});
        return m_db.query({QStringLiteral("SELECT last_insert_rowid()"), {}}).integer(0);
    });
}

bool Diary::deleteActivity(qint64 rowId) const
{
    return m_db.change([&] {
        m_db.exec(QStringLiteral("DELETE FROM activity WHERE rowid = ?1"), {rowId});
        return m_db.changes() > 0;
    });
}

QList<DiaryEntry> Diary::entriesBetween(const QDate& from, const QDate& to) const
{
    QList<DiaryEntry> rows;
    for (Statement s = m_db.query({QStringLiteral("SELECT volume_gr, food_title, kcal, date_row, ndb_no FROM data "
                                                  "WHERE date_row BETWEEN ?1 AND ?2 ORDER BY date_row, rowid"),
                                   {from, to}});
         !s.atEnd(); s.next())
        rows.append({s.integer(0), s.text(1), s.integer(2), QDate::fromString(s.text(3), Qt::ISODate), s.integer(4)});
    return rows;
}

QList<ActivityEntry> Diary::activitiesBetween(const QDate& from, const QDate& to) const
{
    QList<ActivityEntry> rows;
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, title, minutes, kcal FROM activity "
                                                  "WHERE date_row BETWEEN ?1 AND ?2 ORDER BY date_row, rowid"),
                                   {from, to}});
         !s.atEnd(); s.next())
        rows.append({QDate::fromString(s.text(0), Qt::ISODate), s.text(1), s.integer(2), s.integer(3)});
    return rows;
}

QList<std::pair<QDate, double>> Diary::weightsBetween(const QDate& from, const QDate& to) const
{
    QList<std::pair<QDate, double>> rows;
    // The weight log is a table of a later layout; a file without it has no weights to give.
    bool hasWeight = false;
    for (Statement s = m_db.query({QStringLiteral("PRAGMA table_info(weight)"), {}}); !s.atEnd(); s.next())
        hasWeight = hasWeight || s.text(QStringLiteral("name")) == QLatin1String("kg");
    if (!hasWeight)
        return rows;
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, kg FROM weight "
                                                  "WHERE date_row BETWEEN ?1 AND ?2 ORDER BY date_row, rowid"),
                                   {from, to}});
         !s.atEnd(); s.next())
        rows.append({QDate::fromString(s.text(0), Qt::ISODate), s.text(1).toDouble()});
    return rows;
}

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
    return groupedByDay(m_db, kTotalsByDay, anyDayOfMonth);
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

QList<RecentFood> Diary::recentFoods(const QDate& today, int days, int limit) const
{
    // A local food has no number and is told apart by its name; an official one by its number alone, so a renamed
    // description still counts as the same food. One key serves both, as an integer never equals a text in SQLite
    // (a local food named "9003" stays apart from food 9003); it groups a third faster than the pair of columns.
    // The bare columns beside max(rowid) come from that latest row, which SQLite guarantees for a lone max().
    static const QString sql = QStringLiteral("SELECT max(rowid) AS latest, volume_gr, food_title, ndb_no, "
                                              "sum(date_row BETWEEN ?1 AND ?2) FROM data "
                                              "GROUP BY coalesce(ndb_no, food_title) "
                                              "ORDER BY latest DESC LIMIT ?3");
    QList<RecentFood> foods;
    for (Statement s = m_db.query({sql, {today.addDays(1 - days), today, limit}}); !s.atEnd(); s.next())
        foods.append(
            {s.text(2), s.isNull(3) ? std::nullopt : std::optional<qint64>(s.integer(3)), s.integer(1), s.integer(4)});
    return foods;
}

qint64 Diary::insert(const DiaryEntry& entry) const
{
    return m_db.change([&] {
        m_db.exec(QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5)"),
                  {entry.volumeGr, entry.foodTitle, entry.kcal, entry.date,
                   entry.ndbNo ? QVariant(*entry.ndbNo) : QVariant()});
        return m_db.query({QStringLiteral("SELECT last_insert_rowid()"), {}}).integer(0);
    });
}

qint64 Diary::deleteDay(const QDate& date) const
{
    return m_db.change([&] {
        m_db.exec(QStringLiteral("DELETE FROM data WHERE date_row = ?1"), {date});
        return m_db.changes();
    });
}

bool Diary::deleteRow(qint64 rowId) const
{
    return m_db.change([&] {
        m_db.exec(QStringLiteral("DELETE FROM data WHERE rowid = ?1"), {rowId});
        return m_db.changes() > 0;
    });
}

} // namespace zv::store
