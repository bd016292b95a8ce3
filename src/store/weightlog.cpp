#include "store/weightlog.h"

namespace zv::store {

QList<WeightRow> WeightLog::entries() const
{
    QList<WeightRow> rows;
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, kg FROM weight ORDER BY date_row"), {}});
         !s.atEnd(); s.next()) {
        const QDate date = s.date(0);
        if (date.isValid())
            rows.append({date, s.real(1)});
    }
    return rows;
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
