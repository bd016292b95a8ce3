/*
 * Formats dates for display. Serbian locales get hand-written forms, with genitive month names and
 * periods after the day and year, and other locales get Qt's own formats. A date field's format
 * always carries a four-digit year.
 */
#include "core/dates.h"

namespace zv {

namespace {

bool isSerbian(const QLocale& locale) { return locale.language() == QLocale::Serbian; }

// The months in the genitive, as a date names them; Latin script, as the program's Serbian texts.
const char16_t* const kSerbianGenitiveMonths[12] = {u"januara",   u"februara", u"marta",    u"aprila",
                                                    u"maja",      u"juna",     u"jula",     u"avgusta",
                                                    u"septembra", u"oktobra",  u"novembra", u"decembra"};

} // namespace

QString longDate(const QDate& date, const QLocale& locale)
{
    if (!date.isValid())
        return {};
    // month() is 1 to 12 for a valid date, hence the index month-1; an invalid date has already
    // returned empty above.
    if (isSerbian(locale))
        return QStringLiteral("%1. %2 %3.")
            .arg(date.day())
            .arg(QString::fromUtf16(kSerbianGenitiveMonths[date.month() - 1]))
            .arg(date.year());
    return locale.toString(date, QStringLiteral("d MMMM yyyy"));
}

QString dateFieldFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit year pattern is widened, e.g. "d.M.yy" becomes "d.M.yyyy"; a format already
    // holding yyyy is skipped, or each of its "yy" pairs would double.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

namespace {
bool writesOrdinalPeriods(const QLocale& locale) { return locale.language() == QLocale::Serbian; }
} // namespace

QString axisDayFormat(const QLocale& locale)
{
    return writesOrdinalPeriods(locale) ? QStringLiteral("d. MMM") : QStringLiteral("d MMM");
}

QString axisMonthFormat(const QLocale& locale)
{
    return writesOrdinalPeriods(locale) ? QStringLiteral("MMM yyyy.") : QStringLiteral("MMM yyyy");
}

} // namespace zv
