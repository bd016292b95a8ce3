#include "foods/core/selectedfood.h"

#include <QLocale>

#include <cmath>

namespace zv::foods {

qint64 PendingEntry::grams() const
{
    // The calculator accepted the text as a whole number, so this cannot fail for an entry it made.
    return volumeGr.trimmed().toLongLong();
}

store::DiaryEntry PendingEntry::diaryEntry(const QDate& date) const
{
    store::DiaryEntry entry;
    entry.volumeGr = grams();
    entry.foodTitle = foodTitle;
    entry.kcal = kcal;
    entry.date = date;
    entry.ndbNo = ndbNo;
    return entry;
}

std::optional<double> readDotNumber(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto isDigit = [&](qsizetype at) { return at < n && t.at(at) >= u'0' && t.at(at) <= u'9'; };
    if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && t.at(i) == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ++i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
            ++i;
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ++i;
    }
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace zv::foods
