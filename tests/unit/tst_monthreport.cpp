// The printable month's page: the days with entries, each day's allowance with what it burnt, the sign of over and
// under, and the averages.
#include "planner/core/monthreport.h"

#include <QRegularExpression>
#include <QTest>

using zv::planner::ReportDay;

class TestMonthReport : public QObject {
    Q_OBJECT

private:
    static QStringList rows(const QString& html)
    {
        QStringList out;
        static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
        static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
        for (auto it = row.globalMatch(html); it.hasNext();) {
            QString r = it.next().captured(1);
            r.replace(QStringLiteral("</td>"), QStringLiteral("|"))
                .replace(QStringLiteral("</th>"), QStringLiteral("|"));
            out.append(r.remove(tag));
        }
        return out;
    }

private slots:
    void daysAndAverages()
    {
        const QList<ReportDay> days{
            {QDate(2026, 12, 1), 2100, 0}, {QDate(2026, 12, 2), 1500, 420}, {QDate(2026, 12, 5), 1860, 0}};
        const QString html = zv::planner::monthReportHtml(QDate(2026, 12, 17), days, 1860, QLocale::c(),
                                                          QStringLiteral("chart.png"));
        QVERIFY(html.contains(QStringLiteral("<h1>December 2026</h1>")));
        QVERIFY(html.contains(QStringLiteral("<img src=\"chart.png\"")));
        const QStringList r = rows(html);
        QCOMPARE(r.size(), 5);
        QCOMPARE(r[0], QStringLiteral("Date|Eaten (kcal)|Burnt (kcal)|Budget (kcal)|Over / under (kcal)|"));
        QCOMPARE(r[1], QStringLiteral("1 Dec 2026|2100|0|1860|+240|"));
        QCOMPARE(r[2], QStringLiteral("2 Dec 2026|1500|420|2280|-780|"));
        QCOMPARE(r[3], QStringLiteral("5 Dec 2026|1860|0|1860|0|"));
        // (240 - 780 + 0) / 3 = -180; eaten 5460 / 3 = 1820, burnt 420 / 3 = 140.
        QCOMPARE(r[4], QStringLiteral("Average of 3 days|1820|140|2000|-180|"));
    }

    // The nine nutrients of each day with foods in a table of their own: a sum that every food has a value for as
    // it is, one that some foods lack as a least amount, one that none has left empty; a day of activities alone
    // has no row there.
    void nutrientsOfTheDays()
    {
        using zv::store::Nutrient;
        using zv::store::Nutrients;
        ReportDay eaten{QDate(2026, 12, 1), 200, 0};
        eaten.nutrients.days = 1;
        eaten.nutrients.foods = 2;
        eaten.nutrients.missing.fill(2);
        eaten.nutrients.known[Nutrients::index(Nutrient::Protein)] = 7.33;
        eaten.nutrients.missing[Nutrients::index(Nutrient::Protein)] = 0;
        eaten.nutrients.known[Nutrients::index(Nutrient::Fiber)] = 3.6;
        eaten.nutrients.missing[Nutrients::index(Nutrient::Fiber)] = 1;
        eaten.nutrients.known[Nutrients::index(Nutrient::Calcium)] = 248.4;
        eaten.nutrients.missing[Nutrients::index(Nutrient::Calcium)] = 0;
        const ReportDay burntOnly{QDate(2026, 12, 2), 0, 300};
        const QStringList r = rows(
            zv::planner::monthReportHtml(QDate(2026, 12, 1), {eaten, burntOnly}, 1860, QLocale::c(), QString()));
        QCOMPARE(r.size(), 4 + 2);
        QCOMPARE(r[4],
                 QStringLiteral("Date|Fat (g)|Saturated fat (g)|Cholesterol (mg)|Protein (g)|Sodium (mg)|"
                                "Carbohydrate (g)|Fibre (g)|Sugars (g)|Calcium (mg)|"));
        QCOMPARE(r[5], QStringLiteral("1 Dec 2026||||7.3|||≥ 3.6||248|"));
    }

    void emptyMonthSaysSo()
    {
        const QString html = zv::planner::monthReportHtml(QDate(2027, 2, 1), {}, 1860, QLocale::c(), QString());
        QVERIFY(html.contains(QStringLiteral("February 2027")));
        QVERIFY(html.contains(QStringLiteral("The diary has no entries in this month.")));
        QVERIFY(!html.contains(QStringLiteral("<img")));
    }
};

QTEST_GUILESS_MAIN(TestMonthReport)
#include "tst_monthreport.moc"
