// The Planner's day view: the budget sentence, the progress bar's range, value and colour band, the day totals
// read for it, the row chosen for removal and the two remove questions, in English and in Serbian.

#include "core/translation.h"
#include "planner/core/dayview.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zv::planner;
using zv::store::Database;
using zv::store::Diary;

namespace {

// Fixed locales make the dates in the sentences independent of the system: 2024-03-15 reads
// "3/15/24" in English and "15.3.24." in Serbian.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kSerbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);

// The catalog in force for a row: "sr" is the program folder's Serbian catalog, anything else the English ids.
void useLanguage(const QString& language)
{
    // An empty language asks for en_US. ZV_TEST_APPDIR is the program folder the catalogs are read
    // from.
    QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR),
                                         language.isEmpty() ? QStringLiteral("en_US") : language));
    // English must report an empty language in force, and Serbian "sr". A failed check here
    // returns only from this helper, but the failure is still recorded against the running test.
    QCOMPARE(zv::translation::languageInForce(), language);
}

} // namespace

class TestPlannerDayView : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and puts English back, so a Serbian row cannot carry over into
    // the next test.
    void cleanup() { useLanguage(QString()); }

    void sentence_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QString>("sentence");

        const QString none;
        // 1798 − 523 = 1275 cals left.
        QTest::newRow("under the budget")
            << none << kEnglish << qint64(523) << qint64(1798)
            << "You have used up 523 cals out of your budget of\n 1798; 1275 cals left today (3/15/24)";
        QTest::newRow("empty day") << none << kEnglish << qint64(0) << qint64(1798)
                                   << "You have used up 0 cals out of your budget of\n 1798; 1798 cals left today "
                                      "(3/15/24)";
        QTest::newRow("one below the budget")
            << none << kEnglish << qint64(1797) << qint64(1798)
            << "You have used up 1797 cals out of your budget of\n 1798; 1 cals left today (3/15/24)";
        // A total equal to the budget takes the exceeded branch, with an excess of 1798 − 1798 =
        // 0.
        QTest::newRow("equal to the budget counts as exceeded")
            << none << kEnglish << qint64(1798) << qint64(1798)
            << "You have exceeded your budget for today by\n 0 cals.";
        QTest::newRow("over the budget") << none << kEnglish << qint64(2000) << qint64(1798)
                                         << "You have exceeded your budget for today by\n 202 cals.";
        // No budget yet (or a nonsensical negative one): no negative number appears.
        QTest::newRow("no budget, empty day")
            << none << kEnglish << qint64(0) << qint64(0) << "You have exceeded your budget for today by\n 0 cals.";
        // The budget counts as 0, so 300 eaten exceeds it by 300 and not by 312.
        QTest::newRow("negative budget") << none << kEnglish << qint64(300) << qint64(-12)
                                         << "You have exceeded your budget for today by\n 300 cals.";
        QTest::newRow("Serbian, under the budget")
            << QStringLiteral("sr") << kSerbian << qint64(523) << qint64(1798)
            << "Iskoristili ste 523 kal. od svog budžeta od\n 1798; 1275 kal. vam je ostalo za danas (15.3.24.)";
        QTest::newRow("Serbian, over the budget") << QStringLiteral("sr") << kSerbian << qint64(2000) << qint64(1798)
                                                  << "Danas ste premašili svoj budžet za\n 202 kal.";
    }
    void sentence()
    {
        QFETCH(QString, language);
        QFETCH(QLocale, locale);
        QFETCH(qint64, total);
        QFETCH(qint64, budget);
        QFETCH(QString, sentence);
        useLanguage(language);
        // The sentence alone and the whole day view must give the same text for the same input.
        QCOMPARE(budgetSentence(total, budget, QDate(2024, 3, 15), locale), sentence);

        const DayView view = dayView(total, budget, QDate(2024, 3, 15), locale);
        QCOMPARE(view.sentence, sentence);
        QCOMPARE(view.intakeText, QString::number(total));
        QVERIFY(!view.budgetText.startsWith(QLatin1Char('-')));
        // A negative budget shows as "0": −12 gives max(−12, 0) = 0.
        QCOMPARE(view.budgetText.toLongLong(), std::max<qint64>(budget, 0));
        QCOMPARE(view.bar, budgetBar(total, budget));
    }

    // A day with activities: their energy is added to what the day may eat, in the sentence and the bar.
    void sentenceWithActivities_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("burnt");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("barMaximum");
        QTest::addColumn<int>("barValue");

        const QString none;
        // The allowance is 1860 + 420 = 2280, which is also the bar's maximum, and 2280 − 1240 =
        // 1040 cals are left.
        QTest::newRow("1240 of 1860 + 420")
            << none << kEnglish << qint64(1240) << qint64(420)
            << "You have used up 1240 cals out of your budget of\n 1860 + 420 burnt; 1040 cals left today (3/15/24)"
            << 2280 << 1240;
        // Over the budget alone, under it with the activity: still cals left.
        QTest::newRow("over the budget, under the allowance")
            << none << kEnglish << qint64(2000) << qint64(420)
            << "You have used up 2000 cals out of your budget of\n 1860 + 420 burnt; 280 cals left today (3/15/24)"
            << 2280 << 2000;
        // 2400 − 2280 = 120 over, and the bar value is held at its 2280 maximum.
        QTest::newRow("over both") << none << kEnglish << qint64(2400) << qint64(420)
                                   << "You have exceeded your budget for today by\n 120 cals." << 2280 << 2280;
        // An activity of 0 kcal adds nothing: the day reads as one without activities.
        QTest::newRow("0 kcal burnt") << none << kEnglish << qint64(1240) << qint64(0)
                                      << "You have used up 1240 cals out of your budget of\n 1860; 620 cals left today "
                                         "(3/15/24)"
                                      << 1860 << 1240;
        QTest::newRow("Serbian") << QStringLiteral("sr") << kSerbian << qint64(1240) << qint64(420)
                                 << "Iskoristili ste 1240 kal. od svog budžeta od\n 1860 + 420 potrošeno; 1040 kal. "
                                    "vam je ostalo za danas (15.3.24.)"
                                 << 2280 << 1240;
    }
    void sentenceWithActivities()
    {
        QFETCH(QString, language);
        QFETCH(QLocale, locale);
        QFETCH(qint64, total);
        QFETCH(qint64, burnt);
        QFETCH(QString, sentence);
        QFETCH(int, barMaximum);
        QFETCH(int, barValue);
        useLanguage(language);
        // The budget is fixed at 1860 and the burnt energy is passed as the fifth argument.
        const DayView view = dayView(total, 1860, QDate(2024, 3, 15), locale, burnt);
        QCOMPARE(view.sentence, sentence);
        // The budget text shows the budget alone, without the burnt energy.
        QCOMPARE(view.budgetText, QStringLiteral("1860"));
        QCOMPARE(view.bar.maximum, barMaximum);
        QCOMPARE(view.bar.value, barValue);
    }

    // The bar's maximum is the budget and its value is the total held to the budget. The colour
    // depends on the share used: below 90 % green, from 90 % up to below 98 % orange, and from 98
    // % deep orange.
    void bar_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<uint>("rgb");

        QTest::newRow("empty day") << qint64(0) << qint64(1798) << 1798 << 0 << uint(kBudgetGreen);
        QTest::newRow("523 of 1798") << qint64(523) << qint64(1798) << 1798 << 523 << uint(kBudgetGreen);
        // 899 of 1000 is 89.9 %, still green.
        QTest::newRow("just below 90 %") << qint64(899) << qint64(1000) << 1000 << 899 << uint(kBudgetGreen);
        QTest::newRow("90 %") << qint64(900) << qint64(1000) << 1000 << 900 << uint(kBudgetOrange);
        QTest::newRow("just below 98 %") << qint64(979) << qint64(1000) << 1000 << 979 << uint(kBudgetOrange);
        QTest::newRow("98 %") << qint64(980) << qint64(1000) << 1000 << 980 << uint(kBudgetDeepOrange);
        QTest::newRow("budget reached") << qint64(1798) << qint64(1798) << 1798 << 1798 << uint(kBudgetDeepOrange);
        // A progress bar ignores a value beyond its maximum and would keep the previous day's.
        QTest::newRow("over the budget: held to it")
            << qint64(2000) << qint64(1798) << 1798 << 1798 << uint(kBudgetDeepOrange);
        // A 0-0 range would show a busy animation.
        QTest::newRow("no budget: empty bar") << qint64(0) << qint64(0) << 1 << 0 << uint(kBudgetGreen);
        QTest::newRow("no budget, food eaten: still empty") << qint64(500) << qint64(0) << 1 << 0 << uint(kBudgetGreen);
        QTest::newRow("negative budget: empty bar") << qint64(500) << qint64(-3) << 1 << 0 << uint(kBudgetGreen);
    }
    void bar()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, budget);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(uint, rgb);
        const BudgetBar bar = budgetBar(total, budget);
        QCOMPARE(bar.maximum, maximum);
        QCOMPARE(bar.value, value);
        QCOMPARE(uint(bar.rgb), rgb);
        // The colour name is "#" followed by the low 24 bits of the colour as six lower-case hex
        // digits, padded with zeros.
        QCOMPARE(bar.colorName, QStringLiteral("#%1").arg(rgb & 0xffffffu, 6, 16, QLatin1Char('0')));
    }

    void bandsAreThreeDistinctColours()
    {
        // The exact names of the three bands are fixed here, so a change to any of the colours
        // shows up in this test.
        QCOMPARE(budgetBar(0, 100).colorName, QStringLiteral("#3cb043"));
        QCOMPARE(budgetBar(90, 100).colorName, QStringLiteral("#ffa500"));
        QCOMPARE(budgetBar(98, 100).colorName, QStringLiteral("#ff6a00"));
    }

    void removeQuestions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("several");

        // An item reads "title (grams gr)", several items come one per line, and the remove-all
        // question uses the locale's short date.
        QTest::newRow("English") << QString()
                                 << "You are about to remove this item from planner:\n\nCheese, swiss (150 gr)"
                                 << "You are about to remove all items from planner for date:\n\n2/29/24"
                                 << "You are about to remove these items from planner:\n\nCheese, swiss (150 gr)\n"
                                    "Bread (45 gr)";
        QTest::newRow("Serbian")
            << QStringLiteral("sr") << "Upravo ćete ukloniti ovu stavku iz planera:\n\nCheese, swiss (150 gr)"
            << "Upravo ćete ukloniti sve stavke iz planera za datum:\n\n29.2.24."
            << "Upravo ćete ukloniti ove stavke iz planera:\n\nCheese, swiss (150 gr)\nBread (45 gr)";
    }
    void removeQuestions()
    {
        QFETCH(QString, language);
        QFETCH(QString, selected);
        QFETCH(QString, all);
        useLanguage(language);
        // The date in the remove-all question is formatted in the locale that matches the language
        // in force.
        const QLocale locale = language.isEmpty() ? kEnglish : kSerbian;
        QCOMPARE(removeSelectedQuestion(QStringLiteral("Cheese, swiss"), QStringLiteral("150")), selected);
        // A list holding a single entry must read exactly like the form taking a name and grams,
        // and a two-entry list switches to the plural question.
        QCOMPARE(removeSelectedQuestion({{QStringLiteral("Cheese, swiss"), QStringLiteral("150"), 1}}), selected);
        QFETCH(QString, several);
        QCOMPARE(removeSelectedQuestion({{QStringLiteral("Cheese, swiss"), QStringLiteral("150"), 1},
                                         {QStringLiteral("Bread"), QStringLiteral("45"), 2}}),
                 several);
        QCOMPARE(removeAllQuestion(QDate(2024, 2, 29), locale), all);
    }

    void emptyDayAsksWithEmptyNameAndGrams()
    {
        // Empty inputs still fill the template, so the item line reads " ( gr)".
        QCOMPARE(removeSelectedQuestion(QString(), QString()),
                 QStringLiteral("You are about to remove this item from planner:\n\n ( gr)"));
    }

    void selectionAndTotalsFromTheDiary()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Database db = Database::open({dir.filePath(QStringLiteral("planner.db")), QString(), false, true});
        // The diary table is created in a fresh database file inside the temporary folder.
        zv::store::createDiaryTable(db);
        const Diary diary(db);
        const QDate day(2024, 3, 15);
        // Two identical rows on the 15th: the day total sums the third field, 90 + 90 = 180.
        diary.insert({150, QStringLiteral("Yogurt"), 90, day, 1116});
        // The id of the second row is kept so the selection test below can expect it at row 1.
        const qint64 second = diary.insert({150, QStringLiteral("Yogurt"), 90, day, 1116});
        // The month list covers the day's month only: March 31 lands at index 30, and the April 1
        // row is left out.
        diary.insert({200, QStringLiteral("Rice"), 260, QDate(2024, 3, 31), 20045});
        diary.insert({200, QStringLiteral("Rice"), 260, QDate(2024, 4, 1), 20045});

        const DayTotals totals = readDayTotals(diary, day);
        QCOMPARE(totals.day, 180);
        QCOMPARE(totals.month.size(), 31);
        QCOMPARE(totals.month.at(14), 180);
        QCOMPARE(totals.month.at(30), 260);
        // A day with no rows totals 0.
        QCOMPARE(readDayTotals(diary, QDate(2024, 3, 14)).day, 0);
        QCOMPARE(totals.burnt, 0);
        // Activities on the 15th add up to 420 + 80 = 500 burnt, and the food total stays at 180.
        const qint64 cycling = diary.insertActivity({day, QStringLiteral("Cycling"), 45, 420});
        diary.insertActivity({day, QStringLiteral("Walking"), 20, 80});
        diary.insertActivity({QDate(2024, 3, 1), QStringLiteral("Walking"), 20, 80});
        const DayTotals withActivities = readDayTotals(diary, day);
        QCOMPARE(withActivities.day, 180);
        QCOMPARE(withActivities.burnt, 500);
        QCOMPARE(withActivities.monthBurnt.size(), 31);
        // Index 0 is March 1, which holds the one Walking entry of 80.
        QCOMPARE(withActivities.monthBurnt.at(0), 80);
        {
            zv::store::QueryModel activities;
            activities.setQuery(db, Diary::activityRows(day));
            const ActivitySelection picked = activitySelection(activities, 0);
            QCOMPARE(picked.title, QStringLiteral("Cycling"));
            // The minutes come back as text, as the model holds them.
            QCOMPARE(picked.minutes, QStringLiteral("45"));
            QCOMPARE(picked.rowId, std::optional<qint64>(cycling));
            // Only two activities exist on that day, so row 2 has no row id.
            QVERIFY(!activitySelection(activities, 2).rowId);
        }

        zv::store::QueryModel model;
        model.setQuery(db, Diary::dayRows(day));
        // Row 1 is the second Yogurt row, whose id was kept when it was inserted.
        const DiarySelection chosen = diarySelection(model, 1);
        QCOMPARE(chosen.foodTitle, QStringLiteral("Yogurt"));
        QCOMPARE(chosen.grams, QStringLiteral("150"));
        QCOMPARE(chosen.rowId, std::optional<qint64>(second));

        // No row chosen, or an empty day: nothing to remove.
        for (int row : {-1, 2}) {
            const DiarySelection none = diarySelection(model, row);
            QVERIFY(none.foodTitle.isEmpty() && none.grams.isEmpty());
            QVERIFY(!none.rowId);
        }
        model.setQuery(db, Diary::dayRows(QDate(2024, 3, 14)));
        // An empty day has no row 0, so there is nothing to remove.
        QVERIFY(!diarySelection(model, 0).rowId);
    }
};

QTEST_GUILESS_MAIN(TestPlannerDayView)
#include "tst_plannerdayview.moc"
