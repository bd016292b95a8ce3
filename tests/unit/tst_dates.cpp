// Dates as the interface language writes them: the long date of a sentence and the format of a date field.
#include "core/dates.h"

#include <QTest>

namespace {
// Serbian in Latin script as used in Serbia; every Serbian row below uses this locale.
const QLocale kSerbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
}

class TestDates : public QObject {
    Q_OBJECT

private slots:
    void longDate_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << QLocale::c() << QDate(2027, 4, 22) << QStringLiteral("22 April 2027");
        // Every month in the genitive, the day with its period.
        const char16_t* const months[] = {u"januara", u"februara", u"marta",     u"aprila",  u"maja",     u"juna",
                                          u"jula",    u"avgusta",  u"septembra", u"oktobra", u"novembra", u"decembra"};
        // Month m gets day m + 9, from 10 January to 21 December, a day that every month has; for
        // m = 4 the expected text is "13. aprila 2027.".
        for (int m = 1; m <= 12; ++m)
            QTest::addRow("Serbian %d", m)
                << kSerbian << QDate(2027, m, m + 9)
                << QStringLiteral("%1. %2 2027.").arg(m + 9).arg(QString::fromUtf16(months[m - 1]));
        QTest::newRow("Serbian, first of the month")
            << kSerbian << QDate(2026, 12, 1) << QStringLiteral("1. decembra 2026.");
        // An invalid date gives an empty string rather than any text.
        QTest::newRow("invalid") << kSerbian << QDate() << QString();
    }
    void longDate()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        // The locale is passed in explicitly, so the result does not depend on the machine's
        // locale.
        QCOMPARE(zv::longDate(date, locale), text);
    }

    void dateFieldFormat_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shown"); // 1 December 2026 in the field
        QTest::newRow("C") << QLocale::c() << QStringLiteral("1 Dec 2026");
        QTest::newRow("Serbian") << kSerbian << QStringLiteral("1.12.2026.");
        QTest::newRow("English, United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("12/1/2026");
    }
    void dateFieldFormat()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        // The format is checked by applying it to one date through QLocale::toString, so any
        // pattern that gives the same text passes.
        QCOMPARE(locale.toString(QDate(2026, 12, 1), zv::dateFieldFormat(locale)), shown);
    }

    void axisFormats_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("day");   // 1 December 2026 on a short span
        QTest::addColumn<QString>("month"); // on a long one
        QTest::newRow("C") << QLocale::c() << QStringLiteral("1 Dec") << QStringLiteral("Dec 2026");
        QTest::newRow("Serbian") << kSerbian << QStringLiteral("1. dec") << QStringLiteral("dec 2026.");
    }
    void axisFormats()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, day);
        QFETCH(QString, month);
        // Both formats are applied to the same day: the day pattern must keep the day and drop the
        // year, and the month pattern must keep the year.
        QCOMPARE(locale.toString(QDate(2026, 12, 1), zv::axisDayFormat(locale)), day);
        QCOMPARE(locale.toString(QDate(2026, 12, 1), zv::axisMonthFormat(locale)), month);
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
