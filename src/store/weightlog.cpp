#include "store/weightlog.h"

#include <algorithm>
#include <cmath>

namespace zv::store {

namespace {

// The rows the date reader reads as `date`: those that start with its ISO text and go on with no digit. The text
// bounds let the key's index find them: a text starting with "2026-11-02" sorts from "2026-11-02" up to, not
// including, "2026-11-03" (the last character raised by one, so "2026-11-09" ends before "2026-11-0:").
const QString kDayRows = QStringLiteral(
    "date_row >= ?1 AND date_row < ?2 AND substr(date_row, 11, 1) NOT GLOB '[0-9]'");

QVariantList dayBounds(const QDate& date)
{
    const QString first = date.toString(Qt::ISODate);
    QString beyond = first;
    beyond.back() = QChar(beyond.back().unicode() + 1);
    return {first, beyond};
}

// A weighing as read, with whether its date was written as the program writes it.
struct ReadRow {
    WeightRow row;
    bool plainDate = false;
};

// Which of a day's rows counts comes first: the plain date, then the order stored.
bool before(const ReadRow& a, const ReadRow& b)
{
    return a.row.date != b.row.date ? a.row.date < b.row.date : a.plainDate && !b.plainDate;
}

} // namespace

bool WeightLog::isWeight(double kg) { return std::isfinite(kg) && kg >= kLowestKg && kg <= kHighestKg; }

bool WeightLog::isWeighingDay(const QDate& date, const QDate& today)
{
    return date.isValid() && date >= QDate(kFirstWeighingYear, 1, 1) && date <= today;
}

WeightLogContents WeightLog::entries(const QDate& today) const
{
    // Read in the table's own order and sorted here: ORDER BY date_row walks the key's index and looks each row up
    // in the table, which costs more than the sort. Rows are mostly stored in date order already, so the sort is
    // usually only a check.
    QList<ReadRow> read;
    qint64 stored = 0;
    for (Statement s = m_db.query({QStringLiteral("SELECT date_row, kg FROM weight"), {}}); !s.atEnd(); s.next()) {
        ++stored;
        const QDate date = s.date(0);
        const std::optional<double> kg = s.number(1);
        if (isWeighingDay(date, today) && kg && isWeight(*kg))
            read.append({{date, *kg}, s.utf8(0).size() == 10});
    }
    if (!std::is_sorted(read.cbegin(), read.cend(), before))
        std::stable_sort(read.begin(), read.end(), before);
    WeightLogContents log;
    log.rows.reserve(read.size());
    for (const ReadRow& r : read)
        if (log.rows.isEmpty() || log.rows.last().date != r.row.date)
            log.rows.append(r.row);
    log.leftOut = stored - log.rows.size();
    return log;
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
        const std::optional<double> kg = s.number(1);
        // The day's weight as entries() takes it, when a day has several rows.
        if (isWeighingDay(date, notAfter) && kg && isWeight(*kg))
            return WeightRow{date, weightOn(date).value_or(*kg)};
    }
    return std::nullopt;
}

std::optional<double> WeightLog::weightOn(const QDate& date) const
{
    std::optional<ReadRow> found;
    // In the order stored, as entries() reads them.
    const QString sql = QStringLiteral("SELECT date_row, kg FROM weight WHERE ") + kDayRows
        + QStringLiteral(" ORDER BY rowid");
    for (Statement s = m_db.query({sql, dayBounds(date)}); !s.atEnd(); s.next()) {
        const std::optional<double> kg = s.number(1);
        if (!kg || !isWeight(*kg))
            continue;
        const ReadRow r{{date, *kg}, s.utf8(0).size() == 10};
        if (!found || before(r, *found))
            found = r;
    }
    return found ? std::optional<double>(found->row.kg) : std::nullopt;
}

void WeightLog::put(const WeightRow& row) const
{
    m_db.change([&] {
        m_db.exec(QStringLiteral("DELETE FROM weight WHERE ") + kDayRows, dayBounds(row.date));
        m_db.exec(QStringLiteral("INSERT INTO weight (date_row, kg) VALUES (?1, ?2)"), {row.date, row.kg});
    });
}

qint64 WeightLog::remove(const QList<QDate>& dates) const
{
    return m_db.change([&] {
        qint64 removed = 0;
        for (const QDate& date : dates) {
            m_db.exec(QStringLiteral("DELETE FROM weight WHERE ") + kDayRows, dayBounds(date));
            removed += m_db.changes();
        }
        return removed;
    });
}

} // namespace zv::store
