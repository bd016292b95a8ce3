// The Progress page driven as a user drives it, on the program folder's planner.db: weights added for several
// days, the log and its trend, the sentences, removal, the current weight following the newest entry, refusals,
// and the question before a day's weight is replaced.
#include "app/mainwindow.h"
#include "core/clock.h"
#include "core/inifile.h"
#include "core/translation.h"
#include "profile/statusbar.h"
#include "progress/progresscontroller.h"
#include "progress/progresspage.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/weightlog.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/maskededit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QValueAxis>
#include <QXYSeries>

#include <cmath>
#include <limits>

using namespace zvtest;
using zv::profile::StatusCell;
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
    zv::clock::FixedToday today{kToday};
    ProgramFolder folder;
    RunningProgram running;
    MainWindow* w = nullptr;
};

std::unique_ptr<Program> start(const QByteArray& ini = kProfile)
{
    auto p = std::make_unique<Program>();
    p->folder.writeIni(ini);
    p->running = startProgram(p->folder);
    p->w = p->running.window.get();
    openPage(p->w, "ProgressPage");
    return p;
}

// The program in English or in Serbian.
std::unique_ptr<Program> startIn(bool serbian)
{
    return start(serbian ? kProfile + "[Settings]\nLang=sr\nDB_Prefix=sr\n" : kProfile);
}

// One weight as a user adds it: the date picked, the kilograms typed, Add clicked.
void addWeight(MainWindow* w, const QDate& date, const QString& kg)
{
    child<QDateEdit>(w, "WeightDate")->setDate(date);
    typeInto(w, "WeightKg", kg);
    QTest::mouseClick(child<QPushButton>(w, "WeightAdd"), Qt::LeftButton);
}

QTableView* listOf(MainWindow* w) { return child<QTableView>(w, "WeightList"); }

// The list as "date|kg|lb|trend", top row first.
QStringList listRows(MainWindow* w)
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

QList<WeightRow> stored(MainWindow* w) { return WeightLog(*w->session().diary().database()).entries(kToday).rows; }

// Rows as a file edited by hand or written by another program may hold them, the values bound as they are (text
// stays text); then the page is shown again, which reads the log again.
void storeRaw(MainWindow* w, const QList<std::pair<QString, QVariant>>& rows)
{
    for (const auto& [date, kg] : rows)
        w->session().diary().database()->exec(QStringLiteral("INSERT INTO weight (date_row, kg) VALUES (?1, ?2)"),
                                              {date, kg});
    openPage(w, "AdvOfficePage3");
    openPage(w, "ProgressPage");
}

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

template <class Series> Series* seriesOf(MainWindow* w, const char* name)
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
        MainWindow* w = p->w;
        QCOMPARE(
            textOf(w, "ProgressTrendText"),
            QStringLiteral("Add your weight on at least two days to see your trend and when you reach your goal."));
        addWeight(w, kToday.addDays(-4), QStringLiteral("94"));
        QCOMPARE(textOf(w, "WeightLb"), QStringLiteral("207.2"));
        // One weight: no trend yet, no lines.
        QVERIFY(textOf(w, "ProgressTrendText").startsWith(QLatin1String("Add your weight")));
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressTrend")->count(), 0);
        QCOMPARE(seriesOf<QXYSeries>(w, "ProgressWeights")->count(), 1);
        // The kilogram labels are whole, each once: a span of two kilograms has no half-kilogram ticks.
        const auto* kgAxis = seriesOf<QValueAxis>(w, "ProgressAxisKg");
        QVERIFY(kgAxis);
        const double step = (kgAxis->max() - kgAxis->min()) / (kgAxis->tickCount() - 1);
        QVERIFY2(
            step >= 1 && step == std::floor(step),
            qPrintable(
                QStringLiteral("%1 to %2 in %3 ticks").arg(kgAxis->min()).arg(kgAxis->max()).arg(kgAxis->tickCount())));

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
        QCOMPARE(w->session().profile().currentWeight, 91.0);
        QVERIFY(p->folder.readIni().contains("tezina-trenutna=91"));
        QCOMPARE(textOf(w, "MaskEdit3"), QStringLiteral(" 91"));
        QCOMPARE(textOf(w, "MaskEdit9"), QStringLiteral("200.6"));
        QCOMPARE(textOf(w, "Edit_Vasa_Tezina"), QStringLiteral(" 91"));
        QVERIFY(panelText(w, "acHeaderPanel_BMI").contains(QLatin1String("31.49")));
    }

    void removingTheNewestMovesTheCurrentWeightBack()
    {
        const auto p = start();
        MainWindow* w = p->w;
        addWeight(w, kToday.addDays(-2), QStringLiteral("93"));
        addWeight(w, kToday.addDays(-1), QStringLiteral("92"));
        addWeight(w, kToday, QStringLiteral("90"));
        QCOMPARE(w->session().profile().currentWeight, 90.0);

        listOf(w)->selectRow(0);
        Dialogs::setNextAnswer(Dialogs::Result::No);
        QTest::mouseClick(child<QPushButton>(w, "WeightRemove"), Qt::LeftButton);
        QCOMPARE(stored(w).size(), 3);

        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        QTest::mouseClick(child<QPushButton>(w, "WeightRemove"), Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Remove the weight of %1?").arg(shortDate(kToday)));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday.addDays(-2), 93}, {kToday.addDays(-1), 92}}));
        QCOMPARE(w->session().profile().currentWeight, 92.0);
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
        QCOMPARE(w->session().profile().currentWeight, 92.0);
        QCOMPARE(balloonText(), QString());
        QCOMPARE(
            textOf(w, "ProgressTrendText"),
            QStringLiteral("Add your weight on at least two days to see your trend and when you reach your goal."));
        QCOMPARE(seriesOf<QLineSeries>(w, "ProgressTrend")->count(), 0);
    }

    // A diary restored or synced from elsewhere carries weighings that the settings file beside it does not know:
    // the log's newest is the current weight everywhere from the start on.
    void theLogsNewestIsTheCurrentWeightAtStart()
    {
        const zv::clock::FixedToday today(kToday);
        ProgramFolder folder;
        // Female, 170 cm, 30 years, lying in bed (factor 1): BMI and BMR tell 87.3 kg from 90 kg.
        folder.writeIni("[Morvin]\nime=Ana\nGender=1\ntezina-start=100\ntezina-cilj=80\ntezina-trenutna=90\n"
                        "Visina=170\nAge=30\nLifeStyle=0\n");
        {
            const auto db = zv::store::Database::open(
                {folder.file(QStringLiteral("planner.db")), QString(), false, false});
            const WeightLog log(db);
            for (int i = 0; i < 27; ++i)
                log.put({kToday.addDays(-30 + i), 95.0 - i * 0.25});
            log.put({kToday.addDays(-2), 87.3});
        }
        const RunningProgram running = startProgram(folder);
        MainWindow* w = running.window.get();
        QCOMPARE(statusBarOf(w)->cellText(StatusCell::Progress), QStringLiteral("Currently 87.3 kg"));
        // 87.3 / 1.7² and 9.5634 × 87.3 + 655.0955 + 1.8496 × 170 − 4.6756 × 30 (90 kg: 31.14 and 1690).
        QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmi), QStringLiteral("BMI: 30.21"));
        QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1664 kcal"));
        // The fields that hold whole kilograms show it rounded.
        QCOMPARE(textOf(w, "Edit_Vasa_Tezina"), QStringLiteral(" 87"));
        QCOMPARE(textOf(w, "MaskEdit3"), QStringLiteral(" 87"));
        // Starting changes no file.
        QVERIFY(folder.readIni().contains("tezina-trenutna=90"));
    }

    // One weighing typed on the page travels through the diary service and is announced once: the log, the
    // current weight, the profile and its metrics each change once, the settings file is written once, and the
    // list is read once.
    void aWeighingIsAnnouncedAndShownOnce()
    {
        const auto p = start();
        MainWindow* w = p->w;
        addWeight(w, kToday.addDays(-5), QStringLiteral("96"));
        zv::Session& session = w->session();
        QSignalSpy log(&session.diary(), &zv::DiaryService::weightsChanged);
        QSignalSpy current(&session.currentWeight(), &zv::CurrentWeight::changed);
        QSignalSpy profile(&session, &zv::Session::profileChanged);
        QSignalSpy metrics(&session, &zv::Session::metricsChanged);
        QSignalSpy list(listOf(w)->model(), &QAbstractItemModel::modelReset);
        const int writes = zv::IniFile::replaceCount();

        addWeight(w, kToday, QStringLiteral("93"));

        QCOMPARE(log.size(), 1);
        QCOMPARE(current.size(), 1);
        QCOMPARE(profile.size(), 1);
        QCOMPARE(metrics.size(), 1);
        QCOMPARE(list.size(), 1);
        QCOMPARE(zv::IniFile::replaceCount(), writes + 1);
        QCOMPARE(statusBarOf(w)->cellText(StatusCell::Progress), QStringLiteral("Currently 93 kg"));
        QCOMPARE(textOf(w, "MaskEdit3"), QStringLiteral(" 93"));
        QCOMPARE(textOf(w, "Edit_Vasa_Tezina"), QStringLiteral(" 93"));
        QVERIFY(p->folder.readIni().contains("tezina-trenutna=93"));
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
        QCOMPARE(p->w->session().profile().currentWeight, 95.0);
    }

    void poundsWithADecimalCommaAndEnter()
    {
        const auto p = start();
        MainWindow* w = p->w;
        child<QDateEdit>(w, "WeightDate")->setDate(kToday);
        // The edge of the range, typed in pounds with a comma and added with Enter in the field.
        typeInto(w, "WeightLb", QStringLiteral("44,1"), /*leave=*/false);
        QTest::keyClick(child<QWidget>(w, "WeightLb"), Qt::Key_Return);
        QCOMPARE(textOf(w, "WeightKg"), QStringLiteral(" 20.0"));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday, 20}}));
    }

    // Rows of a file written by hand or by another program that are no weighing: a second row of a day, values
    // that are no weight, days after today or before 1900. They are left out of the list, the trend, the chart and
    // its range, and the page says how many.
    void storedRowsThatAreNoWeighing()
    {
        const auto p = start();
        MainWindow* w = p->w;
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
        MainWindow* w = p->w;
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

    // My Data takes current weights the log does not (from 0 kg): with a diary, such a save is refused at the
    // field, and nothing is stored.
    void myDataSaveOfANonWeightIsRefused()
    {
        const auto p = start();
        MainWindow* w = p->w;
        addWeight(w, kToday.addDays(-3), QStringLiteral("96"));
        openPage(w, "AdvOfficePage3");
        typeInto(w, "MaskEdit3", QStringLiteral("10"));
        QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
        QCOMPARE(balloonText(), QStringLiteral("Enter a weight from 20 to 400 kg."));
        QCOMPARE(w->session().profile().currentWeight, 96.0);
        QCOMPARE(stored(w).size(), 1);
    }

    // The kilogram field takes tenths, with the interface language's decimal mark, and pounds convert to tenths:
    // no typed point is lost, so no weight becomes ten times itself.
    void kgFieldTakesTenths_data()
    {
        QTest::addColumn<bool>("serbian");
        QTest::addColumn<QChar>("mark");
        QTest::newRow("English") << false << QChar(u'.');
        QTest::newRow("Serbian") << true << QChar(u',');
    }
    void kgFieldTakesTenths()
    {
        QFETCH(bool, serbian);
        QFETCH(QChar, mark);
        const auto p = startIn(serbian);
        MainWindow* w = p->w;
        auto* kg = child<zv::ui::MaskedEdit>(w, "WeightKg");
        QCOMPARE(kg->decimalMark(), mark);
        QCOMPARE(child<zv::ui::MaskedEdit>(w, "WeightLb")->decimalMark(), mark);

        addWeight(w, kToday.addDays(-1), QStringLiteral("87") + mark + QStringLiteral("5"));
        QCOMPARE(textOf(w, "WeightKg"), QStringLiteral(" 87.5"));
        QCOMPARE(textOf(w, "WeightLb"), QStringLiteral("192.9"));
        QCOMPARE(balloonText(), QString());
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday.addDays(-1), 87.5}}));
        QCOMPARE(listRows(w).first().section(QLatin1Char('|'), 1, 1),
                 QStringLiteral("87") + mark + QStringLiteral("5"));

        // 190.5 lb is 86.41 kg: 86.4, not 86.
        child<QDateEdit>(w, "WeightDate")->setDate(kToday);
        typeInto(w, "WeightLb", QStringLiteral("190") + mark + QStringLiteral("5"));
        QCOMPARE(textOf(w, "WeightKg"), QStringLiteral(" 86.4"));
        QTest::mouseClick(child<QPushButton>(w, "WeightAdd"), Qt::LeftButton);
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday.addDays(-1), 87.5}, {kToday, 86.4}}));

        // "35.2" is 35.2 kg, not 352.
        addWeight(w, kToday.addDays(-2), QStringLiteral("35") + mark + QStringLiteral("2"));
        QCOMPARE(stored(w).first(), (WeightRow{kToday.addDays(-2), 35.2}));
    }

    void sameDateAsksBeforeReplacing()
    {
        const auto p = start();
        MainWindow* w = p->w;
        addWeight(w, kToday, QStringLiteral("90"));
        Dialogs::setNextAnswer(Dialogs::Result::No);
        addWeight(w, kToday, QStringLiteral("89"));
        QCOMPARE(Dialogs::lastShown()->text,
                 QStringLiteral("There is already a weight of 90.0 kg for %1. Replace it with 89.0 kg?")
                     .arg(QLocale().toString(kToday, QLocale::ShortFormat)));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday, 90}}));
        QCOMPARE(w->session().profile().currentWeight, 90.0);
        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        addWeight(w, kToday, QStringLiteral("89"));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday, 89}}));
        QCOMPARE(w->session().profile().currentWeight, 89.0);
        QCOMPARE(listRows(w).size(), 1);
    }

    void myDataSaveIsTodaysWeighing()
    {
        const auto p = start();
        MainWindow* w = p->w;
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
        MainWindow* w = p->w;
        const WeightLog log(*w->session().diary().database());
        for (int d = 13; d >= 0; --d)
            log.put({kToday.addDays(-d), 95.0 - 0.1 * (13 - d)});
        openPage(w, "AdvOfficePage3");
        openPage(w, "ProgressPage");
        QCOMPARE(textOf(w, "ProgressDiaryText"), QString()); // no diary yet

        // Written on another page while this one is hidden: the next showing reads it.
        openPage(w, "AdvOfficePage7");
        const zv::store::Diary diary(*w->session().diary().database());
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

    // The diary's balance is the Planner's (eaten against the budget plus what the day burnt), and meals planned
    // after today are no days with entries.
    void diarySentenceCountsBurntAndOnlyDaysUpToToday_data()
    {
        QTest::addColumn<bool>("serbian");
        QTest::addColumn<QString>("start"); // %1 the kcal a day
        QTest::newRow("English") << false
                                 << QStringLiteral("Your diary says you ate %1 kcal a day under your budget over the "
                                                   "last 14 days with entries; your weight trend says about ");
        QTest::newRow("Serbian") << true
                                 << QStringLiteral(u"Po vašem dnevniku, u poslednjih 14 dana sa unosima jeli ste %1 "
                                                   u"kcal dnevno manje od budžeta; trend vaše težine kaže oko ");
    }
    void diarySentenceCountsBurntAndOnlyDaysUpToToday()
    {
        QFETCH(bool, serbian);
        QFETCH(QString, start);
        const auto p = startIn(serbian);
        MainWindow* w = p->w;
        const WeightLog log(*w->session().diary().database());
        for (int d = 13; d >= 0; --d)
            log.put({kToday.addDays(-d), 95.0 - 0.1 * (13 - d)});
        const zv::store::Diary diary(*w->session().diary().database());
        const qint64 budget = w->session().metrics().budget;
        for (int d = 0; d < 14; ++d) {
            diary.insert({100, QStringLiteral("Bread"), budget - 679, kToday.addDays(-d), 18069});
            diary.insertActivity({kToday.addDays(-d), QStringLiteral("Cycling"), 60, 500});
        }
        // A week of meals planned ahead, far over the budget.
        for (int d = 1; d <= 7; ++d)
            diary.insert({100, QStringLiteral("Cake"), budget + 3000, kToday.addDays(d), 18069});
        openPage(w, "AdvOfficePage3");
        openPage(w, "ProgressPage");
        QVERIFY2(textOf(w, "ProgressDiaryText").startsWith(start.arg(zv::translation::uiLocale().toString(1179))),
                 qPrintable(textOf(w, "ProgressDiaryText")));
    }

    // The goal's day is written out as the interface language writes a date in a sentence.
    void goalDateInTheInterfaceLanguage_data()
    {
        QTest::addColumn<bool>("serbian");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("English") << false
                                 << QStringLiteral("^At this pace you reach your goal of 80 kg around "
                                                   "(\\d{1,2}) (January|February|March|April|May|June|July|August|"
                                                   "September|October|November|December) (\\d{4})\\.$");
        QTest::newRow("Serbian") << true
                                 << QStringLiteral(u"^Ovim tempom dostižete svoj cilj od 80 kg oko (\\d{1,2})\\. "
                                                   u"(januara|februara|marta|aprila|maja|juna|jula|avgusta|septembra|"
                                                   u"oktobra|novembra|decembra) (\\d{4})\\.$");
    }
    void goalDateInTheInterfaceLanguage()
    {
        QFETCH(bool, serbian);
        QFETCH(QString, pattern);
        const auto p = startIn(serbian);
        MainWindow* w = p->w;
        // Falling half a kilogram a week from 95 kg: the goal of 80 kg is months away.
        const WeightLog log(*w->session().diary().database());
        for (int d = 28; d >= 0; --d)
            log.put({kToday.addDays(-d), 95.0 - 0.5 / 7 * (28 - d)});
        openPage(w, "AdvOfficePage3");
        openPage(w, "ProgressPage");
        const QRegularExpressionMatch match = QRegularExpression(pattern).match(textOf(w, "ProgressGoalText"));
        QVERIFY2(match.hasMatch(), qPrintable(textOf(w, "ProgressGoalText")));
        QVERIFY(match.captured(3).toInt() >= kToday.year());
    }

    // The trend and the goal differ in lightness as well as in hue, and the goal is dashed, in every colour style.
    void trendAndGoalStandApartInEveryStyle()
    {
        const auto p = start();
        MainWindow* w = p->w;
        addWeight(w, kToday.addDays(-1), QStringLiteral("94"));
        addWeight(w, kToday, QStringLiteral("93"));
        auto* styles = child<QComboBox>(w, "ComboBox1");
        QVERIFY(styles->count() >= 3);
        QChart* chart = child<QChartView>(w, "ProgressChart")->chart();
        const QBrush background = chart->backgroundBrush();
        for (int style = 0; style < styles->count(); ++style) {
            styles->setCurrentIndex(style);
            emit styles->activated(style);
            openPage(w, "ProgressPage");
            const QPen trend = seriesOf<QLineSeries>(w, "ProgressTrend")->pen();
            const QPen goal = seriesOf<QLineSeries>(w, "ProgressGoal")->pen();
            const QPen projection = seriesOf<QLineSeries>(w, "ProgressProjection")->pen();
            const int lightness = std::abs(trend.color().lightness() - goal.color().lightness());
            QVERIFY2(lightness >= 60,
                     qPrintable(QStringLiteral("style %1: lightness apart by %2").arg(style).arg(lightness)));
            int hue = std::abs(trend.color().hslHue() - goal.color().hslHue());
            hue = std::min(hue, 360 - hue);
            QVERIFY2(hue >= 60, qPrintable(QStringLiteral("style %1: hue apart by %2").arg(style).arg(hue)));
            QVERIFY(goal.style() != Qt::SolidLine && goal.style() != Qt::NoPen);
            QCOMPARE(trend.style(), Qt::SolidLine);
            // The goal's dashes are not the projection's.
            QVERIFY(goal.dashPattern() != projection.dashPattern());
            // The chart keeps its own background, which the colours were chosen against.
            QCOMPARE(chart->backgroundBrush(), background);
        }
    }

    void serbian()
    {
        const auto p = start(kProfile + "[Settings]\nLang=sr\nDB_Prefix=sr\n");
        MainWindow* w = p->w;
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

    // The page alone turns keys into what the user asks for: Enter in the entry row adds, saying whether the
    // pounds being typed are to be carried over first; Delete in the list removes the selected rows' days.
    void keysBecomeIntents_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<bool>>("adds");
        QTest::addColumn<QList<QDate>>("removes");
        const QList<QDate> none;
        QTest::newRow("Enter in the date") << "WeightDate" << int(Qt::Key_Return) << QList<bool>{false} << none;
        QTest::newRow("Enter in kg") << "WeightKg" << int(Qt::Key_Enter) << QList<bool>{false} << none;
        QTest::newRow("Enter in lb") << "WeightLb" << int(Qt::Key_Return) << QList<bool>{true} << none;
        QTest::newRow("Delete in the list")
            << "WeightList" << int(Qt::Key_Delete) << QList<bool>{} << QList<QDate>{kToday, kToday.addDays(-7)};
        QTest::newRow("Delete in kg") << "WeightKg" << int(Qt::Key_Delete) << QList<bool>{} << none;
    }

    void keysBecomeIntents()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QList<bool>, adds);
        QFETCH(QList<QDate>, removes);
        zv::progress::ProgressPage page{QString()}; // no chart module: its note stands in
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.setRows({{kToday, 90, 90}, {kToday.addDays(-3), 91, 91}, {kToday.addDays(-7), 92, 92}});
        auto* list = child<QTableView>(&page, "WeightList");
        // The first and the third row: the days come from the rows picked, not from their neighbours.
        list->selectionModel()->select(list->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->selectionModel()->select(list->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(child<QPushButton>(&page, "WeightRemove")->isEnabled());
        QSignalSpy added(&page, &zv::progress::ProgressPage::addRequested);
        QSignalSpy removed(&page, &zv::progress::ProgressPage::removeRequested);
        auto* target = child<QWidget>(&page, qPrintable(control));
        page.activateWindow();
        target->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key(key));
        QList<bool> addsSeen;
        for (const QList<QVariant>& args : added)
            addsSeen.append(args.at(0).toBool());
        QCOMPARE(addsSeen, adds);
        QCOMPARE(removed.size(), removes.isEmpty() ? 0 : 1);
        if (!removes.isEmpty())
            QCOMPARE(removed.first().at(0).value<QList<QDate>>(), removes);
        // New rows leave nothing selected to remove.
        page.setRows({{kToday, 90, 90}});
        QVERIFY(!child<QPushButton>(&page, "WeightRemove")->isEnabled());
    }
};

QTEST_MAIN(TestProgressPage)
#include "tst_progresspage.moc"
