#include "foods/core/selectedfood.h"

#include "core/numbers.h"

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
    return parseDotNumber(text.trimmed());
}

} // namespace zv::foods
