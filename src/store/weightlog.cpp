#include "store/weightlog.h"

#include <algorithm>

namespace zv::store {

QList<WeightRow> WeightLog::entries() const
{
    // Read in the table's own order and sorted here: ORDER BY date_row walks the key's index and looks each row up
    // in the table, which costs more than the sort. Rows are mostly stored in date order already, so the sort is
    // usually only a check.
    QList<WeightRow> rows;
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, kg FROM weight"), {}}); !s.atEnd(); s.next()) {
        const QDate date = s.date(0);
        if (date.isValid())
            rows.append({date, s.real(1)});
    }
    const auto byDate = [](const WeightRow& a, const WeightRow& b) { return a.date < b.date; };
    if (!std::is_sorted(rows.cbegin(), rows.cend(), byDate))
        std::sort(rows.begin(), rows.end(), byDate);
    return rows;
}

std::optional<WeightRow> WeightLog::newest(const QDate& notAfter) const
{
    // A date with text after the day ("2026-11-02 08:00") sorts after the plain day, so the bound is the next day.
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, kg FROM weight WHERE date_row < ?1 AND "
                                                  "typeof(kg) IN ('real', 'integer') AND kg BETWEEN ?2 AND ?3 "
                                                  "ORDER BY date_row DESC"),
                                   {notAfter.addDays(1), kLowestKg, kHighestKg}});
         !s.atEnd(); s.next()) {
        const QDate date = s.date(0);
        if (date.isValid())
            return WeightRow{date, s.real(1)};
    }
    return std::nullopt;
}

std::optional<double> WeightLog::weightOn(const QDate& date) const
{
    Statement s = m_db.query({QStringLiteral("SELECT kg FROM weight WHERE date_row = ?1"), {date}});
    if (s.atEnd())
        return std::nullopt;
    return s.real(0);
}

void WeightLog::put(const WeightRow& row) const
{
    m_db.change([&] {
        m_db.exec(QStringLiteral("INSERT OR REPLACE INTO weight (date_row, kg) VALUES (?1, ?2)"), {row.date, row.kg});
    });
}

qint64 WeightLog::remove(const QList<QDate>& dates) const
{
    return m_db.change([&] {
        qint64 removed = 0;
        for (const QDate& date : dates) {
            m_db.exec(QStringLiteral("DELETE FROM weight WHERE date_row = ?1"), {date});
            removed += m_db.changes();
        }
        return removed;
    });
}

} // namespace zv::store
