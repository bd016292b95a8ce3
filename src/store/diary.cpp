#include "store/diary.h"

#include "store/weightlog.h"

namespace zv::store {

namespace {

// The one statement behind every total: the day view's and the month chart's alike. Served by the index on
// date_row as a range scan.
const QString kTotalsByDay = QStringLiteral("SELECT date_row, sum(kcal) AS sumkcal FROM data "
                                            "WHERE date_row BETWEEN ?1 AND ?2 GROUP BY date_row");

// Only rows an add could have made count (kMostActivityKcal); a text, a null or a real beyond the range is none.
const QString kBurntRows = QStringLiteral("kcal BETWEEN 0 AND %1").arg(kMostActivityKcal);

const QString kBurntByDay = QStringLiteral("SELECT date_row, sum(kcal) FROM activity "
                                           "WHERE date_row BETWEEN ?1 AND ?2 AND %1 GROUP BY date_row")
                                .arg(kBurntRows);

// A day's place in a range: a date_row that is not a plain ISO date of the range (written by hand, say) sorts
// inside it only by accident and belongs to no day.
qsizetype dayIndex(const QDate& day, const QDate& from, qsizetype days)
{
    const qint64 index = day.isValid() ? from.daysTo(day) : -1;
    return index >= 0 && index < days ? qsizetype(index) : -1;
}

// Both tables group their kcal by day the same way.
QList<qint64> groupedByDay(const Database& db, const QString& sql, const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return {};
    const qsizetype days = from.daysTo(to) + 1;
    QList<qint64> totals(days, 0);
    for (Statement s = db.query({sql, {from, to}}); !s.atEnd(); s.next())
        if (const qsizetype i = dayIndex(s.date(0), from, days); i >= 0)
            totals[i] += s.integer(1);
    return totals;
}

std::pair<QDate, QDate> monthOf(const QDate& anyDayOfMonth)
{
    if (!anyDayOfMonth.isValid())
        return {};
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

// The nine columns as a list for a statement, each behind `prefix` (a table's alias and a dot, or nothing).
QString nutrientColumnList(const QString& prefix = QString())
{
    QStringList columns;
    for (const char* column : kDiaryNutrientColumns)
        columns.append(prefix + QLatin1String(column));
    return columns.join(QStringLiteral(", "));
}

// Per nutrient the sum of the known amounts and how many rows have one: sum() and count() pass over NULL.
QString nutrientAggregates()
{
    QString sql;
    for (const char* column : kDiaryNutrientColumns)
        sql += QStringLiteral(", total(%1), count(%1)").arg(QLatin1String(column));
    return sql;
}

// Adds a row of the statement made with nutrientAggregates() after `first` columns to `totals`.
void addNutrientAggregates(const Statement& s, int first, NutrientTotals& totals)
{
    const qint64 foods = s.integer(first - 1);
    totals.foods += int(foods);
    for (std::size_t i = 0; i < totals.known.size(); ++i) {
        const int column = first + 2 * int(i);
        totals.known[i] += s.real(column);
        totals.missing[i] += int(foods - s.integer(column + 1));
    }
}

} // namespace

Nutrients Nutrients::of(const NutrientValues& values)
{
    Nutrients nine;
    for (const Nutrient n : kDiaryNutrients)
        nine[n] = values[n];
    return nine;
}

Nutrients Nutrients::scaledTo(double grams) const
{
    Nutrients portion;
    for (std::size_t i = 0; i < amounts.size(); ++i)
        if (amounts[i])
            portion.amounts[i] = *amounts[i] * grams / 100;
    return portion;
}

NutrientTotals Diary::dayNutrients(const QDate& date) const
{
    // A day holds a few foods: their columns summed here cost less than the engine's eighteen aggregates, which it
    // runs as function calls per row.
    static const QString sql = QStringLiteral("SELECT %1 FROM data WHERE date_row = ?1").arg(nutrientColumnList());
    NutrientTotals totals;
    totals.days = 1;
    for (Statement s = m_db.query({sql, {date}}); !s.atEnd(); s.next()) {
        ++totals.foods;
        for (int i = 0; i < kDiaryNutrientCount; ++i) {
            if (s.isNull(i))
                ++totals.missing[std::size_t(i)];
            else
                totals.known[std::size_t(i)] += s.real(i);
        }
    }
    return totals;
}

NutrientTotals Diary::latestDaysNutrients(const QDate& last, int count) const
{
    NutrientTotals totals;
    for (const auto& [day, dayTotals] : latestDailyNutrients(last, count)) {
        Q_UNUSED(day);
        for (std::size_t i = 0; i < totals.known.size(); ++i) {
            totals.known[i] += dayTotals.known[i];
            totals.missing[i] += dayTotals.missing[i];
        }
        totals.foods += dayTotals.foods;
        ++totals.days;
    }
    return totals;
}

QList<std::pair<QDate, NutrientTotals>> Diary::latestDailyNutrients(const QDate& last, int count) const
{
    // The days are found through the date index alone, newest first; their rows are then one range of it, in date
    // order, summed here as dayNutrients() sums one day.
    static const QString sql =
        QStringLiteral("SELECT date_row, %1 FROM data WHERE date_row BETWEEN "
                       "(SELECT min(date_row) FROM (SELECT DISTINCT date_row FROM data WHERE date_row <= ?1 "
                       "ORDER BY date_row DESC LIMIT ?2)) AND ?1 ORDER BY date_row")
            .arg(nutrientColumnList());
    QList<std::pair<QDate, NutrientTotals>> days;
    QString dayText;
    for (Statement s = m_db.query({sql, {last, count}}); !s.atEnd(); s.next()) {
        const QString rowDay = s.text(0);
        if (days.isEmpty() || rowDay != dayText) {
            dayText = rowDay;
            NutrientTotals totals;
            totals.days = 1;
            days.append({QDate::fromString(rowDay, Qt::ISODate), totals});
        }
        NutrientTotals& totals = days.last().second;
        ++totals.foods;
        for (int i = 0; i < kDiaryNutrientCount; ++i) {
            if (s.isNull(1 + i))
                ++totals.missing[std::size_t(i)];
            else
                totals.known[std::size_t(i)] += s.real(1 + i);
        }
    }
    return days;
}

QList<std::pair<QDate, NutrientTotals>> Diary::dailyNutrientsBetween(const QDate& from, const QDate& to) const
{
    QList<std::pair<QDate, NutrientTotals>> days;
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, count(*)%1 FROM data WHERE date_row BETWEEN ?1 "
                                                  "AND ?2 GROUP BY date_row ORDER BY date_row")
                                       .arg(nutrientAggregates()),
                                   {from, to}});
         !s.atEnd(); s.next()) {
        const QDate day = s.date(0);
        if (!day.isValid())
            continue;
        NutrientTotals totals;
        addNutrientAggregates(s, 2, totals);
        totals.days = 1;
        days.append({day, totals});
    }
    return days;
}

std::pair<QList<qint64>, QList<qint64>> Diary::eatenAndBurntBetween(const QDate& from, const QDate& to) const
{
    if (!from.isValid() || !to.isValid() || to < from)
        return {};
    const qsizetype days = from.daysTo(to) + 1;
    QList<qint64> eaten(days, 0);
    QList<qint64> burnt(days, 0);
    // One statement instead of two: starting one costs about as much as a month of rows.
    static const QString sql =
        QStringLiteral("SELECT date_row, sum(kcal), 0 FROM data WHERE date_row BETWEEN ?1 AND ?2 GROUP BY date_row "
                       "UNION ALL SELECT date_row, sum(kcal), 1 FROM activity WHERE date_row BETWEEN ?1 AND ?2 AND %1 "
                       "GROUP BY date_row")
            .arg(kBurntRows);
    for (Statement s = m_db.query({sql, {from, to}}); !s.atEnd(); s.next())
        if (const qsizetype i = dayIndex(s.date(0), from, days); i >= 0)
            (s.integer(2) ? burnt : eaten)[i] += s.integer(1);
    return {eaten, burnt};
}

QList<qint64> Diary::eatenBetween(const QDate& from, const QDate& to) const
{
    return groupedByDay(m_db, kTotalsByDay, from, to);
}

SqlQuery Diary::activityRows(const QDate& date)
{
    return {QStringLiteral("SELECT title, minutes, kcal, rowid FROM activity WHERE date_row = ?1 ORDER BY rowid"),
            {date}};
}

QList<qint64> Diary::monthBurnt(const QDate& anyDayOfMonth) const
{
    const auto [first, last] = monthOf(anyDayOfMonth);
    return groupedByDay(m_db, kBurntByDay, first, last);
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

qint64 Diary::forEachBetween(const QDate& from, const QDate& to, const std::function<void(const DiaryRowView&)>& visit,
                             const std::function<bool()>& stop) const
{
    const auto stopped = [&stop] { return stop && stop(); };
    // The weight log is a table of a later layout; a file without it has no weights to give.
    bool hasWeight = false;
    for (Statement s = m_db.query({QStringLiteral("PRAGMA table_info(weight)"), {}}); !s.atEnd(); s.next())
        hasWeight = hasWeight || s.text(QStringLiteral("name")) == QLatin1String("kg");

    // Three cursors by date, merged here: each is a range scan of its date index, where one statement that
    // sorted their union would sort the whole range again.
    const QVariantList range{from, to};
    Statement foods = m_db.query({QStringLiteral("SELECT date_row, food_title, volume_gr, kcal, ndb_no, %1 FROM data "
                                                 "WHERE date_row BETWEEN ?1 AND ?2 ORDER BY date_row, rowid")
                                      .arg(nutrientColumnList()),
                                  range});
    Statement activities = m_db.query({QStringLiteral("SELECT date_row, title, minutes, kcal FROM activity "
                                                      "WHERE date_row BETWEEN ?1 AND ?2 ORDER BY date_row, rowid"),
                                       range});
    std::optional<Statement> weights;
    if (hasWeight)
        // Only what the log takes for a weight: a text or a number out of its range would be written as a weight
        // it is not (a text as 0).
        weights = m_db.query({QStringLiteral("SELECT date_row, kg FROM weight WHERE date_row BETWEEN ?1 AND ?2 "
                                             "AND typeof(kg) IN ('real', 'integer') AND kg BETWEEN ?3 AND ?4 "
                                             "ORDER BY date_row, rowid"),
                              range + QVariantList{kLowestKg, kHighestKg}});

    // ISO dates sort as text in date order: the earliest head is the smallest text.
    const auto head = [](const Statement& s) { return s.atEnd() ? std::optional<QByteArrayView>() : s.utf8(0); };
    qint64 count = 0;
    DiaryRowView row;
    for (;;) {
        std::optional<QByteArrayView> next;
        for (const Statement* s : {&foods, &activities, weights ? &*weights : nullptr}) {
            const auto date = s ? head(*s) : std::nullopt;
            if (date && (!next || *date < *next))
                next = date;
        }
        if (!next)
            return count;
        // The heads' bytes move with their cursors: the day is kept apart while the three go through it.
        const QByteArray day = next->toByteArray();
        for (; !foods.atEnd() && foods.utf8(0) == day; foods.next(), ++count) {
            const qint64 ndbNo = foods.integer(4);
            row = {DiaryRowView::Kind::Food,
                   day,
                   foods.utf8(1),
                   double(foods.integer(2)),
                   foods.integer(3),
                   ndbNo ? std::optional<qint64>(ndbNo) : std::nullopt,
                   {}};
            for (std::size_t i = 0; i < row.nutrients.amounts.size(); ++i) {
                const int column = 5 + int(i);
                if (!foods.isNull(column))
                    row.nutrients.amounts[i] = foods.real(column);
            }
            visit(row);
            if (stopped())
                return count + 1;
        }
        for (; !activities.atEnd() && activities.utf8(0) == day; activities.next(), ++count) {
            row = {DiaryRowView::Kind::Activity,
                   day,
                   activities.utf8(1),
                   double(activities.integer(2)),
                   activities.integer(3),
                   std::nullopt,
                   {}};
            visit(row);
            if (stopped())
                return count + 1;
        }
        for (; weights && !weights->atEnd() && weights->utf8(0) == day; weights->next(), ++count) {
            row = {DiaryRowView::Kind::Weight, day, {}, weights->real(1), std::nullopt, std::nullopt, {}};
            visit(row);
            if (stopped())
                return count + 1;
        }
    }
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
    const auto [first, last] = monthOf(anyDayOfMonth);
    return eatenBetween(first, last);
}

QList<DayEnergy> Diary::latestDayTotals(int count, const QDate& until) const
{
    QList<DayEnergy> days;
    if (!until.isValid())
        return days;
    for (Statement s = m_db.query(
             {QStringLiteral("SELECT e.date_row, e.eaten, (SELECT coalesce(sum(a.kcal), 0) FROM activity a "
                             "WHERE a.date_row = e.date_row) "
                             "FROM (SELECT date_row, sum(kcal) AS eaten FROM data WHERE date_row <= ?2 "
                             "GROUP BY date_row ORDER BY date_row DESC LIMIT ?1) e ORDER BY e.date_row DESC"),
              {count, until}});
         !s.atEnd(); s.next()) {
        const QDate day = s.date(0);
        if (day.isValid())
            days.append({day, s.integer(1), s.integer(2)});
    }
    return days;
}

QList<RecentFood> Diary::recentFoods(const QDate& today, int days, int limit) const
{
    // A local food has no number (none, or 0 in rows of older versions) and is told apart by its name; an official
    // one by its number alone, so a renamed description still counts as the same food. The kinds are marked apart,
    // so a local food named "9003" stays apart from food 9003 (in SQLite too an integer never equals a text).
    const auto key = [](const Statement& s, int ndbColumn, int titleColumn) {
        const qint64 ndbNo = s.integer(ndbColumn);
        return ndbNo ? u'#' + QString::number(ndbNo) : u'"' + s.text(titleColumn);
    };
    // The newest adds first, back only as far as `limit` foods go: a few dozen rows, however long the diary.
    QList<RecentFood> foods;
    QStringList keys;
    for (Statement s =
             m_db.query({QStringLiteral("SELECT volume_gr, food_title, ndb_no FROM data ORDER BY rowid DESC"), {}});
         !s.atEnd() && foods.size() < limit; s.next()) {
        const QString food = key(s, 2, 1);
        if (keys.contains(food))
            continue;
        keys.append(food);
        const qint64 ndbNo = s.integer(2);
        foods.append({s.text(1), ndbNo ? std::optional<qint64>(ndbNo) : std::nullopt, s.integer(0), 0});
    }
    // How often each was added lately: the window's rows, through the date index.
    for (Statement s = m_db.query({QStringLiteral("SELECT food_title, ndb_no, count(*) FROM data "
                                                  "WHERE date_row BETWEEN ?1 AND ?2 "
                                                  "GROUP BY coalesce(nullif(ndb_no, 0), food_title)"),
                                   {today.addDays(1 - days), today}});
         !s.atEnd(); s.next())
        if (const qsizetype i = keys.indexOf(key(s, 1, 0)); i >= 0)
            foods[i].timesLately = s.integer(2);
    return foods;
}

qint64 Diary::insert(const DiaryEntry& entry) const
{
    static const QString sql = QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no, %1) "
                                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)")
                                   .arg(nutrientColumnList());
    QVariantList values{entry.volumeGr, entry.foodTitle, entry.kcal, entry.date,
                        entry.ndbNo ? QVariant(*entry.ndbNo) : QVariant()};
    for (const std::optional<double>& amount : entry.nutrients.amounts)
        values.append(amount ? QVariant(*amount) : QVariant());
    return m_db.change([&] {
        m_db.exec(sql, values);
        return m_db.query({QStringLiteral("SELECT last_insert_rowid()"), {}}).integer(0);
    });
}

qint64 Diary::deleteDay(const QDate& date) const
{
    return m_db.change([&] {
        m_db.exec(QStringLiteral("DELETE FROM data WHERE date_row = ?1"), {date});
        const qint64 foods = m_db.changes();
        m_db.exec(QStringLiteral("DELETE FROM activity WHERE date_row = ?1"), {date});
        return foods + m_db.changes();
    });
}

bool Diary::deleteRow(qint64 rowId) const { return deleteRows({rowId}) > 0; }

qint64 Diary::deleteRows(const QList<qint64>& rowIds) const
{
    return m_db.change([&] {
        qint64 removed = 0;
        for (const qint64 rowId : rowIds) {
            m_db.exec(QStringLiteral("DELETE FROM data WHERE rowid = ?1"), {rowId});
            removed += m_db.changes();
        }
        return removed;
    });
}

} // namespace zv::store
