// The Progress page driven as a user drives it, on the program folder's planner.db: weights added for several
// days, the log and its trend, the sentences, removal, the current weight following the newest entry, refusals,
// and the question before a day's weight is replaced.
#include "app/tform1.h"
#include "profile/statusbar.h"
#include "progress/progresscontroller.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/weightlog.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QXYSeries>

#include <limits>

using namespace zvtest;
using zv::store::WeightLog;
using zv::store::WeightRow;
using zv::ui::BalloonHint;
using zv::ui::Dialogs;

namespace {

// Female, 30 years, 170 cm; start 100, goal 80, current 95; the second lifestyle: a budget of 1990.
const QByteArray kProfile = "[Morvin]\nime=Ana\nGender=1\ntezina-start=100\ntezina-cilj=80\ntezina-trenutna=95\n"
                            "Visina=170\nAge=30\nLifeStyle=1\n";
const QDate kToday(2026, 3, 20);

struct Program {
    ProgramFolder folder;
    RunningProgram running;
    TForm1* w = nullptr;
};

std::unique_ptr<Program> start(const QByteArray& ini = kProfile)
{
    auto p = std::make_unique<Program>();
    p->folder.writeIni(ini);
    p->running = startProgram(p->folder);
    p->w = p->running.window.get();
    p->w->findChild<zv::progress::ProgressController*>()->setClock([] { return kToday; });
    openPage(p->w, "ProgressPage");
    return p;
}

// One weight as a user adds it: the date picked, the kilograms typed, Add clicked.
void addWeight(TForm1* w, const QDate& date, const QString& kg)
{
    child<QDateEdit>(w, "WeightDate")->setDate(date);
    typeInto(w, "WeightKg", kg);
    QTest::mouseClick(child<QPushButton>(w, "WeightAdd"), Qt::LeftButton);
}

QTableView* listOf(TForm1* w) { return child<QTableView>(w, "WeightList"); }

// The list as "date|kg|lb|trend", top row first.
QStringList listRows(TForm1* w)
{
    QStringList rows;
    const QAbstractItemModel* m = listOf(w)->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString shortDate(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }

QString balloonText()
{
    BalloonHint* b = BalloonHint::current();
    return b && b->isVisible() ? b->text() : QString();
}

QList<WeightRow> stored(TForm1* w) { return WeightLog(*w->session().planner).entries(kToday).rows; }

// Rows as a file edited by hand or written by another program may hold them, the values bound as they are (text
// stays text); then the page is shown again, which reads the log again.
void storeRaw(TForm1* w, const QList<std::pair<QString, QVariant>>& rows)
{
    for (const auto& [date, kg] : rows)
        w->session().planner->exec(QStringLiteral("INSERT INTO weight (date_row, kg) VALUES (?1, ?2)"), {date, kg});
    openPage(w, "AdvOfficePage3");
    openPage(w, "ProgressPage");
}

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

template <class Series> Series* seriesOf(TForm1* w, const char* name)
{
    return child<QChartView>(w, "ProgressChart")->chart()->findChild<Series*>(QString::fromLatin1(name));
}

} // namespace

class TestProgressPage : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Dialogs::reset();
        if (BalloonHint* b = BalloonHint::current())
            b->close();
    }

    void tabAfterMyData()
    {
        const auto p = start();
        QTabWidget* pager = p->w->pager();
        const int index = pager->indexOf(child<QWidget>(p->w, "ProgressPage"));
        QCOMPARE(pager->tabText(index), QStringLiteral("Progress"));
        QCOMPARE(pager->tabText(index - 1), QStringLiteral("My Data"));
    }

    void weightsOfSeveralDays()
    {
        const auto p = start();
        TForm1* w = p->w;
        QCOMPARE(
            textOf(w, "ProgressTrendText"),
            QStringLiteral("Add your weight on at least two days to see your trend and when you reach your goal."));
        addWeight(w, kToday.addDays(-4), QStringLiteral("94"));
        QCOMPARE(textOf(w, "WeightLb"), QStringLiteral("207.2"));
        // One weight: no trend yet, no lines.
        QVERIFY(textOf(w, "ProgressTrendText").startsWith(QLatin1String("Add your weight")));
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressTrend")->count(), 0);
        QCOMPARE(seriesOf<QXYSeries>(w, "ProgressWeights")->count(), 1);

        addWeight(w, kToday.addDays(-3), QStringLiteral("93"));
        addWeight(w, kToday.addDays(-2), QStringLiteral("93"));
        addWeight(w, kToday, QStringLiteral("91"));
        addWeight(w, kToday.addDays(-1), QStringLiteral("92")); // an older day added late
        // Newest first; the trend moves a tenth of the way each weighing: 94, 93.9, 93.81, 93.629, 93.3661.
        QCOMPARE(listRows(w),
                 (QStringList{shortDate(kToday) + QStringLiteral("|91.0|200.6|93.4"),
                              shortDate(kToday.addDays(-1)) + QStringLiteral("|92.0|202.8|93.6"),
                              shortDate(kToday.addDays(-2)) + QStringLiteral("|93.0|205.0|93.8"),
                              shortDate(kToday.addDays(-3)) + QStringLiteral("|93.0|205.0|93.9"),
                              shortDate(kToday.addDays(-4)) + QStringLiteral("|94.0|207.2|94.0")}));
        QVERIFY2(textOf(w, "ProgressTrendText").startsWith(QLatin1String("Your trend: 93.4 kg, falling ")),
                 qPrintable(textOf(w, "ProgressTrendText")));
        QVERIFY2(textOf(w, "ProgressGoalText")
                     .startsWith(QLatin1String("At this pace you reach your goal of 80 kg around ")),
                 qPrintable(textOf(w, "ProgressGoalText")));
        QCOMPARE(textOf(w, "ProgressDiaryText"), QString());
        // The chart: five points, the trend day by day, the goal line and the dashed way to it.
        QCOMPARE(seriesOf<QXYSeries>(w, "ProgressWeights")->count(), 5);
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressTrend")->count(), 5);
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressGoal")->at(0).y(), 80.0);
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressProjection")->count(), 2);
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressProjection")->pen().style(), Qt::DashLine);

        // The current weight followed the newest entry only: the late older day left it at 91.
        QCOMPARE(w->session().profile().currentWeight, 91);
        QVERIFY(p->folder.readIni().contains("tezina-trenutna=91"));
        QCOMPARE(textOf(w, "MaskEdit3"), QStringLiteral(" 91"));
        QCOMPARE(textOf(w, "MaskEdit9"), QStringLiteral("200.6"));
        QCOMPARE(textOf(w, "Edit_Vasa_Tezina"), QStringLiteral(" 91"));
        QVERIFY(panelText(w, "acHeaderPanel_BMI").contains(QLatin1String("31.49")));
    }

    void removingTheNewestMovesTheCurrentWeightBack()
    {
        const auto p = start();
        TForm1* w = p->w;
        addWeight(w, kToday.addDays(-2), QStringLiteral("93"));
        addWeight(w, kToday.addDays(-1), QStringLiteral("92"));
        addWeight(w, kToday, QStringLiteral("90"));
        QCOMPARE(w->session().profile().currentWeight, 90);

        listOf(w)->selectRow(0);
        Dialogs::setNextAnswer(Dialogs::Result::No);
        QTest::mouseClick(child<QPushButton>(w, "WeightRemove"), Qt::LeftButton);
        QCOMPARE(stored(w).size(), 3);

        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        QTest::mouseClick(child<QPushButton>(w, "WeightRemove"), Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Remove the weight of %1?").arg(shortDate(kToday)));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday.addDays(-2), 93}, {kToday.addDays(-1), 92}}));
        QCOMPARE(w->session().profile().currentWeight, 92);
        QVERIFY(p->folder.readIni().contains("tezina-trenutna=92"));
        QCOMPARE(balloonText(),
                 QStringLiteral("Your current weight is now 92.0 kg, the weight of %1.")
                     .arg(QLocale().toString(kToday.addDays(-1), QLocale::ShortFormat)));

        // The Delete key removes the selection; an older day leaves the current weight alone.
        BalloonHint::current()->close();
        listOf(w)->selectRow(1);
        listOf(w)->setFocus();
        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        QTest::keyClick(listOf(w), Qt::Key_Delete);
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday.addDays(-1), 92}}));
        QCOMPARE(w->session().profile().currentWeight, 92);
        QCOMPARE(balloonText(), QString());
        QCOMPARE(
            textOf(w, "ProgressTrendText"),
            QStringLiteral("Add your weight on at least two days to see your trend and when you reach your goal."));
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressTrend")->count(), 0);
    }

    void refused_data()
    {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<QString>("kg");
        QTest::addColumn<QString>("balloon");
        const QString range = QStringLiteral("Enter a weight from 20 to 400 kg.");
        QTest::newRow("tomorrow") << 1 << "80"
                                  << "A weight cannot be entered for a day in the future.";
        QTest::newRow("19 kg") << 0 << "19" << range;
        QTest::newRow("401 kg") << 0 << "401" << range;
        QTest::newRow("empty") << 0 << "" << range;
    }
    void refused()
    {
        QFETCH(int, daysFromToday);
        QFETCH(QString, kg);
        QFETCH(QString, balloon);
        const auto p = start();
        addWeight(p->w, kToday.addDays(daysFromToday), kg);
        QCOMPARE(balloonText(), balloon);
        QCOMPARE(stored(p->w), QList<WeightRow>());
        QCOMPARE(p->w->session().profile().currentWeight, 95);
    }

    void poundsWithADecimalCommaAndEnter()
    {
        const auto p = start();
        TForm1* w = p->w;
        child<QDateEdit>(w, "WeightDate")->setDate(kToday);
        // The edge of the range, typed in pounds with a comma and added with Enter in the field.
        typeInto(w, "WeightLb", QStringLiteral("44,1"), /*leave=*/false);
        QTest::keyClick(child<QWidget>(w, "WeightLb"), Qt::Key_Return);
        QCOMPARE(textOf(w, "WeightKg"), QStringLiteral(" 20"));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday, 20}}));
    }

    // Rows of a file written by hand or by another program that are no weighing: a second row of a day, values
    // that are no weight, days after today or before 1900. They are left out of the list, the trend, the chart and
    // its range, and the page says how many.
    void storedRowsThatAreNoWeighing()
    {
        const auto p = start();
        TForm1* w = p->w;
        const QDate first = kToday.addDays(-10);
        QList<std::pair<QString, QVariant>> rows{{iso(first), 95}, {iso(first) + QStringLiteral(" 08:00"), 60}};
        for (int d = 1; d <= 10; ++d)
            rows.append({iso(first.addDays(d)), 85});
        rows.append({QStringLiteral("9999-12-31"), 85});
        rows.append({QStringLiteral("1899-12-31"), 85});
        rows.append({iso(kToday.addDays(-11)), QStringLiteral("abc")});
        rows.append({iso(kToday.addDays(-12)), std::numeric_limits<double>::infinity()});
        rows.append({iso(kToday.addDays(-13)), 1e9});
        storeRaw(w, rows);

        QCOMPARE(listRows(w).size(), 11);
        QCOMPARE(listRows(w).last(), shortDate(first) + QStringLiteral("|95.0|209.4|95.0"));
        // 95, then ten days of 85: 85 + 10 x 0.9^10 = 88.49, where a stuck trend said "95.0 kg, steady".
        QVERIFY2(textOf(w, "ProgressTrendText").startsWith(QLatin1String("Your trend: 88.5 kg, falling ")),
                 qPrintable(textOf(w, "ProgressTrendText")));
        QVERIFY2(textOf(w, "ProgressGoalText").startsWith(QLatin1String("At this pace you reach your goal of 80 kg")),
                 qPrintable(textOf(w, "ProgressGoalText")));
        QVERIFY(child<QLabel>(w, "ProgressLeftOutText")->isVisible());
        QCOMPARE(textOf(w, "ProgressLeftOutText"),
                 QStringLiteral("Stored rows left out: 6 (not a weight from 20 to 400 kg of a day from 1900 to today, "
                                "or a day's second weight)."));

        // The whole log's range runs from the first weighing, and ends near today, not in the year 9999.
        child<QComboBox>(w, "ProgressRange")->setCurrentIndex(3);
        auto* days = child<QChartView>(w, "ProgressChart")
                         ->chart()
                         ->findChild<QDateTimeAxis*>(QStringLiteral("ProgressAxisDate"));
        QVERIFY(days);
        QCOMPARE(days->min().date(), first);
        QVERIFY2(days->max().date() < kToday.addMonths(1), qPrintable(days->max().toString()));
        QCOMPARE(seriesOf<QXYSeries>(w, "ProgressWeights")->count(), 11);
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressTrend")->count(), 11);
        // Reading the log changes no current weight.
        QCOMPARE(w->session().profile().currentWeight, 95);
    }

    // Removing the newest weight makes the newest weighing before it the current weight, never a row that is no
    // weight.
    void removingTheNewestSkipsNoWeights_data()
    {
        QTest::addColumn<QVariant>("before");
        QTest::newRow("text") << QVariant(QStringLiteral("abc"));
        QTest::newRow("negative") << QVariant(-70.0);
        QTest::newRow("a billion") << QVariant(1e9);
    }
    void removingTheNewestSkipsNoWeights()
    {
        QFETCH(QVariant, before);
        const auto p = start();
        TForm1* w = p->w;
        storeRaw(w, {{iso(kToday.addDays(-3)), 75}, {iso(kToday.addDays(-1)), before}});
        addWeight(w, kToday, QStringLiteral("90"));
        QCOMPARE(w->session().profile().currentWeight, 90);

        listOf(w)->selectRow(0);
        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        QTest::mouseClick(child<QPushButton>(w, "WeightRemove"), Qt::LeftButton);
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday.addDays(-3), 75}}));
        QCOMPARE(w->session().profile().currentWeight, 75);
        QVERIFY(p->folder.readIni().contains("tezina-trenutna=75"));
        QCOMPARE(
            balloonText(),
            QStringLiteral("Your current weight is now 75.0 kg, the weight of %1.").arg(shortDate(kToday.addDays(-3))));
        QVERIFY2(panelText(w, "acHeaderPanel_BMI").contains(QLatin1String("25.95")),
                 qPrintable(panelText(w, "acHeaderPanel_BMI")));
    }

    // My Data takes current weights the log does not (from 0 kg): such a save is no weighing of today.
    void myDataSaveOfANonWeightStaysOutOfTheLog()
    {
        const auto p = start();
        TForm1* w = p->w;
        addWeight(w, kToday.addDays(-3), QStringLiteral("96"));
        openPage(w, "AdvOfficePage3");
        typeInto(w, "MaskEdit3", QStringLiteral("10"));
        QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
        QCOMPARE(w->session().profile().currentWeight, 10);
        openPage(w, "ProgressPage");
        QCOMPARE(w->session().planner->query({QStringLiteral("SELECT count(*) FROM weight"), {}}).integer(0),
                 qint64(1));
        QVERIFY(!child<QLabel>(w, "ProgressLeftOutText")->isVisible());
    }

    void sameDateAsksBeforeReplacing()
    {
        const auto p = start();
        TForm1* w = p->w;
        addWeight(w, kToday, QStringLiteral("90"));
        Dialogs::setNextAnswer(Dialogs::Result::No);
        addWeight(w, kToday, QStringLiteral("89"));
        QCOMPARE(Dialogs::lastShown()->text,
                 QStringLiteral("There is already a weight of 90.0 kg for %1. Replace it with 89.0 kg?")
                     .arg(QLocale().toString(kToday, QLocale::ShortFormat)));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday, 90}}));
        QCOMPARE(w->session().profile().currentWeight, 90);
        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        addWeight(w, kToday, QStringLiteral("89"));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday, 89}}));
        QCOMPARE(w->session().profile().currentWeight, 89);
        QCOMPARE(listRows(w).size(), 1);
    }

    void myDataSaveIsTodaysWeighing()
    {
        const auto p = start();
        TForm1* w = p->w;
        addWeight(w, kToday.addDays(-3), QStringLiteral("96"));
        openPage(w, "AdvOfficePage3");
        typeInto(w, "MaskEdit3", QStringLiteral("88"));
        QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday.addDays(-3), 96}, {kToday, 88}}));
        // A Save that leaves the current weight as it is stores nothing.
        typeInto(w, "MaskEdit2", QStringLiteral("75"));
        QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
        QCOMPARE(stored(w).size(), 2);
        openPage(w, "ProgressPage");
        QCOMPARE(listRows(w).first().section(QLatin1Char('|'), 1, 1), QStringLiteral("88.0"));
        QVERIFY(textOf(w, "ProgressGoalText").contains(QLatin1String("75 kg")));
    }

    void diarySentenceFollowsTheDiary()
    {
        const auto p = start();
        TForm1* w = p->w;
        const WeightLog log(*w->session().planner);
        for (int d = 13; d >= 0; --d)
            log.put({kToday.addDays(-d), 95.0 - 0.1 * (13 - d)});
        openPage(w, "AdvOfficePage3");
        openPage(w, "ProgressPage");
        QCOMPARE(textOf(w, "ProgressDiaryText"), QString()); // no diary yet

        // Written on another page while this one is hidden: the next showing reads it.
        openPage(w, "AdvOfficePage7");
        const zv::store::Diary diary(*w->session().planner);
        const qint64 budget = w->session().metrics().budget;
        for (int d = 0; d < 10; ++d)
            diary.insert({100, QStringLiteral("Bread"), budget - 500, kToday.addDays(-d), 18069});
        openPage(w, "ProgressPage");
        QVERIFY2(textOf(w, "ProgressDiaryText")
                     .startsWith(QLatin1String("Your diary says you ate 500 kcal a day under your budget over the last "
                                               "10 days with entries; your weight trend says about ")),
                 qPrintable(textOf(w, "ProgressDiaryText")));

        // An own budget 300 kcal under the computed one is the budget the diary is measured against.
        openPage(w, "AdvOfficePage3");
        typeInto(w, "OwnBudget", QString::number(budget - 300));
        QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
        openPage(w, "ProgressPage");
        QVERIFY2(textOf(w, "ProgressDiaryText")
                     .startsWith(QLatin1String("Your diary says you ate 200 kcal a day under your budget over the last "
                                               "10 days with entries; ")),
                 qPrintable(textOf(w, "ProgressDiaryText")));
    }

    void serbian()
    {
        const auto p = start(kProfile + "[Settings]\nLang=sr\nDB_Prefix=sr\n");
        TForm1* w = p->w;
        QTabWidget* pager = w->pager();
        QCOMPARE(pager->tabText(pager->indexOf(child<QWidget>(w, "ProgressPage"))), QStringLiteral("Napredak"));
        addWeight(w, kToday.addDays(-1), QStringLiteral("94"));
        addWeight(w, kToday, QStringLiteral("93"));
        QVERIFY2(textOf(w, "ProgressTrendText").startsWith(QStringLiteral("Vaš trend: 93,9 kg")),
                 qPrintable(textOf(w, "ProgressTrendText")));
        // The list speaks the interface language too: its dates and decimal comma.
        const QLocale serbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
        QCOMPARE(listRows(w).first(),
                 serbian.toString(kToday, QLocale::ShortFormat) + QStringLiteral("|93,0|205,0|93,9"));
        // What was left out of the log, said in the interface language.
        storeRaw(w, {{iso(kToday.addDays(-2)), QStringLiteral("abc")}});
        QCOMPARE(textOf(w, "ProgressLeftOutText"),
                 QStringLiteral("Izostavljeni sačuvani redovi: 1 (nisu težina od 20 do 400 kg za dan od 1900. do "
                                "danas, ili su druga težina istog dana)."));
    }
};

QTEST_MAIN(TestProgressPage)
#include "tst_progresspage.moc"
