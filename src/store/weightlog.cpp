#include "store/weightlog.h"

namespace zv::store {

namespace {

// "yyyy-MM-dd", as the log writes its dates; text after them counts only when it does not go on with digits.
// Read by hand: through QString and QDate::fromString the dates of a long log cost more than the rest of its
// reading.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

QDate isoDate(const QByteArrayView text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || (text.size() > 10 && isDigit(text[10])))
        return {};
    const auto number = [&text](qsizetype at, qsizetype count) {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (!isDigit(text[i]))
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

} // namespace

QList<WeightRow> WeightLog::entries() const
{
    QList<WeightRow> rows;
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, kg FROM weight ORDER BY date_row"), {}});
         !s.atEnd(); s.next()) {
        const QDate date = isoDate(s.utf8(0));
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
