// The Planner page, the entries the Foods page sends and the date dialog, driven as a user drives them, on the real
// program folder's diary.
#include "app/mainwindow.h"
#include "core/clock.h"
#include "core/translation.h"
#include "planner/core/energychart.h"
#include "planner/monthchart.h"
#include "planner/plannercontroller.h"
#include "planner/plannerpage.h"
#include "profile/statusbar.h"
#include "session/diaryentrymessage.h"
#include "session/session.h"
#include "store/diary.h"
#include "support/dishdialogdriver.h"
#include "support/mnemonics.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/moduleloader.h"
#include "ui/pickdatedialog.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsObject>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace zvtest;
using zv::planner::PlannerController;
using zv::store::Diary;
using zv::store::DiaryEntry;
using zv::ui::BalloonHint;
using zv::ui::Dialogs;

namespace {

// Female, 30 years, 170 cm, 70 kg, the second lifestyle: Bmr 1498.6975 x 1.2 = 1798.437, a budget of 1798.
const QByteArray kProfile1798 = "[Morvin]\nime=Ana\nGender=1\ntezina-trenutna=70\nVisina=170\nAge=30\nLifeStyle=1\n";

const QDate kDay(2024, 3, 15);

// What an Add command of the Foods page does with the portion its panel shows: the diary service stores it for the
// day, or for the day the date dialog gives; an error is shown in the standard box.
void addFood(MainWindow* w, const zv::DiaryEntryMessage& entry, zv::AddDay day)
{
    zv::ui::guarded(w, [&] {
        if (day == zv::AddDay::OtherDate)
            zv::ui::PickDateDialog::ask(w, [w, entry](const QDate& picked) {
                w->session().diary().addFood(entry, zv::AddDay::OtherDate, picked);
            });
        else
            w->session().diary().addFood(entry, day);
    });
}

Diary diaryOf(MainWindow* w) { return Diary(*w->session().diary().database()); }

DiaryEntry entry(qint64 grams, const QString& food, qint64 kcal, const QDate& date, qint64 ndbNo = 9003)
{
    return {grams, food, kcal, date, ndbNo};
}

const QByteArray kSerbianSettings = "[Settings]\nLang=sr\nDB_Prefix=sr\n";

// The profile's settings file with more of the profile's lines, in Serbian when asked.
QByteArray profileSettings(bool serbian, const QByteArray& moreProfile = {})
{
    return kProfile1798 + moreProfile + (serbian ? kSerbianSettings : QByteArray());
}

struct NoSettingsFile { };

// The program started on a folder of its own, with the given settings file or, as at a first start, none. The
// diary is written straight into its store, as an earlier session left it: the running program hears of none of it.
class StartedProgram {
public:
    explicit StartedProgram(const QByteArray& settings = kProfile1798)
    {
        m_folder.writeIni(settings);
        m_program = startProgram(m_folder);
    }
    explicit StartedProgram(NoSettingsFile) { m_program = startProgram(m_folder); }

    MainWindow* window() const { return m_program.window.get(); }
    const ProgramFolder& folder() const { return m_folder; }

    // The new row's identity.
    qint64 logFood(qint64 grams, const QString& food, qint64 kcal, const QDate& date) const
    {
        return diaryOf(window()).insert(entry(grams, food, kcal, date));
    }
    void logActivity(const QDate& date, const QString& title, qint64 minutes, qint64 kcal) const
    {
        diaryOf(window()).insertActivity({date, title, minutes, kcal});
    }

private:
    ProgramFolder m_folder;
    RunningProgram m_program;
};

// The diary rows of one day as "grams|food|kcal|ndb", in the order stored.
QStringList rowsOf(MainWindow* w, const QDate& date)
{
    QStringList rows;
    for (zv::store::Statement s = w->session().diary().database()->query(Diary::dayRows(date)); !s.atEnd(); s.next())
        rows << QStringLiteral("%1|%2|%3|%4").arg(s.text(0), s.text(1), s.text(2), s.text(4));
    return rows;
}

qint64 allRows(MainWindow* w)
{
    return w->session().diary().database()->query({QStringLiteral("SELECT count(*) FROM data"), {}}).integer(0);
}

// A control that may not be made yet: null then (child() fails the test on a missing control).
template <class T> T* maybeChild(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

QCalendarWidget* calendarOf(MainWindow* w) { return child<QCalendarWidget>(w, "MonthCalendar1"); }

void showPlanner(MainWindow* w) { openPage(w, "AdvOfficePage7"); }

// The calendar moved as a user moves it, on the open page (the view follows the selection).
void pickDay(MainWindow* w, const QDate& date)
{
    showPlanner(w);
    calendarOf(w)->setSelectedDate(date);
}

QString shortDate(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }

// The chart's parts are objects of its scene, not widgets.
template <class T> T* item(QObject* root, const char* name) { return root->findChild<T*>(QString::fromLatin1(name)); }

// The 3D faces are an item of the chart's scene.
QGraphicsObject* depthOf(QChart* chart)
{
    for (QGraphicsItem* i : chart->childItems())
        if (QGraphicsObject* o = i->toGraphicsObject(); o && o->objectName() == QLatin1String("Chart1_depth"))
            return o;
    return nullptr;
}

// The bars in the warning colour, by day (the set hands them out in no order).
QList<int> sortedSelection(QBarSet* bars)
{
    QList<int> selected = bars->selectedBars();
    std::sort(selected.begin(), selected.end());
    return selected;
}

QChart* chartOf(MainWindow* w) { return child<QChartView>(w, "Chart1")->chart(); }

QString currentBalloonHeader()
{
    BalloonHint* b = BalloonHint::current();
    return b && b->isVisible() ? b->header() : QString();
}

// An activity of the catalog picked in the Activities page's tree as a user does, 45 minutes calculated for the
// profile's 70 kg.
void calculateActivity(MainWindow* w, const QString& category, const QString& activity, const QString& minutes)
{
    w->pager()->setCurrentIndex(0);
    auto* t = child<QTreeWidget>(w, "TreeView1");
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < t->topLevelItemCount() && !found; ++i) {
        QTreeWidgetItem* c = t->topLevelItem(i);
        for (int j = 0; c->text(0) == category && j < c->childCount(); ++j)
            if (c->child(j)->text(0) == activity)
                found = c->child(j);
    }
    QVERIFY(found);
    t->expandItem(found->parent());
    t->scrollToItem(found);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(found).center());
    typeInto(w, "Edit_Trajanje_Aktivnosti", minutes, false);
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajAktivnost"), Qt::LeftButton);
}

qint64 activityRows(MainWindow* w)
{
    return w->session().diary().database()->query({QStringLiteral("SELECT count(*) FROM activity"), {}}).integer(0);
}

const QString kCycling = QStringLiteral("Cycling, 16-19 km/h"); // 6.8: 70 kg x 6.8 / 60 x 45 min = 357 kcal

// The month's PDF saved through its menu entry into the program folder; the file's path.
QString saveMonthPdf(const StartedProgram& p)
{
    const QString file = p.folder().file(QStringLiteral("month.pdf"));
    Dialogs::setNextFileName(file);
    child<QAction>(p.window(), "SaveMonthPdf")->trigger();
    return file;
}

// The printed month's days: 500 g of pasta and 45 minutes of cycling on kDay, more pasta (`nextDayKcal`) the day
// after, kDay shown.
void showPastaMonth(const StartedProgram& p, qint64 nextDayKcal)
{
    p.logFood(500, QStringLiteral("Pasta"), 1240, kDay);
    p.logFood(100, QStringLiteral("Pasta"), nextDayKcal, kDay.addDays(1));
    p.logActivity(kDay, kCycling, 45, 357);
    pickDay(p.window(), kDay);
}

} // namespace

class TestPlannerPage : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Dialogs::reset();
        if (BalloonHint* b = BalloonHint::current())
            b->close();
    }
    // First: the chart's module is loaded once per run, by the first Planner opened.
    void missingChartModuleLeavesTheRestWorking();
    void dayView_data();
    void dayView();
    void viewFollowsPageShowAndCalendarKeys();
    void pageAnnouncesEachChosenDayOnce();
    void adds_data();
    void adds();
    void dateDialogClosedWithoutOkStoresNothing();
    void removeSelected();
    void removeAll();
    void monthArrowsMoveTheDay_data();
    void monthArrowsMoveTheDay();
    void diaryColumnsFitTheGrid();
    void leapFebruaryChart();
    void chartAxisBudgetAndAverage();
    void valueLabelsStandAboveThe3DFaces();
    void burntBarsBesideTheEatenOnes();
    void serbianTitle();
    void threeDSwitch();
    void unusableDiary();
    void diaryDeletedWhileRunning();
    void activityAddedShowsInTheDayAndGoes();
    void ownBudgetFromMyData_data();
    void ownBudgetFromMyData();
    void onlyTheShownSuccessIsAdded();
    void activityForAnotherDate();
    void exportWritesTheRange();
    void exportToAReadOnlyFolderWritesNothing();
    void writeFailuresSayWhy_data();
    void writeFailuresSayWhy();
    void monthPdf_data();
    void monthPdf();
    void activitiesNoAddMakesLeaveTheMonthShown();
    void exportKeepsTheWindowAnsweringAndCancels_data();
    void exportKeepsTheWindowAnsweringAndCancels();
    void chartColourFollowsTheBudgetSentence_data();
    void chartColourFollowsTheBudgetSentence();
    void activityGridSpeaksTheInterfaceLanguage_data();
    void activityGridSpeaksTheInterfaceLanguage();
    void exportDatesInTheInterfaceLanguage_data();
    void exportDatesInTheInterfaceLanguage();
    void averageOfTheLoggedDaysAndALegend_data();
    void averageOfTheLoggedDaysAndALegend();
    void monthPdfDrawsTheChartAsVectors_data();
    void monthPdfDrawsTheChartAsVectors();
    void saveAsDishOffersTheChosenFoods_data();
    void saveAsDishOffersTheChosenFoods();
    void saveAsDishOnlyWhileFoodsAreChosen_data();
    void saveAsDishOnlyWhileFoodsAreChosen();
};

void TestPlannerPage::activityAddedShowsInTheDayAndGoes()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    const zv::clock::FixedToday today(kDay);
    p.logFood(500, QStringLiteral("Pasta"), 1240, kDay);

    calculateActivity(w, QStringLiteral("Cycling"), kCycling, QStringLiteral("45"));
    QVERIFY(panelText(w, "acHeaderPanel_UtrosiliSte").contains(QStringLiteral("[B]357 kcal[]")));
    child<QAction>(w, "AddActivityForToday")->trigger();
    QCOMPARE(currentBalloonHeader(), QStringLiteral("Success"));
    QCOMPARE(activityRows(w), 1);

    pickDay(w, kDay);
    auto* grid = child<QTableView>(w, "ActivityGrid");
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, Diary::ActivityTitleColumn).data().toString(), kCycling);
    QCOMPARE(grid->model()->index(0, Diary::ActivityMinutesColumn).data().toString(), QStringLiteral("45"));
    QCOMPARE(grid->model()->index(0, Diary::ActivityKcalColumn).data().toString(), QStringLiteral("357"));
    // The row's identity is not a column the grid (or a screen reader) sees.
    QCOMPARE(grid->model()->columnCount(), int(Diary::ActivityRowIdColumn));
    QCOMPARE(textOf(w, "Label8"),
             QStringLiteral("You have used up 1240 cals out of your budget of\n 1798 + 357 burnt; "
                            "915 cals left today (%1)")
                 .arg(shortDate(kDay)));
    auto* bar = child<QProgressBar>(w, "AdvProgressBar1");
    QCOMPARE(bar->maximum(), 1798 + 357);
    QCOMPARE(bar->value(), 1240);
    // The month chart shows the day's burnt energy beside what it ate.
    auto* burntBars = item<QBarSet>(chartOf(w), "Series1Burnt");
    QVERIFY(burntBars);
    if (burntBars)
        QCOMPARE(burntBars->at(kDay.day() - 1), 357.0);
    // The foods' list is the foods' only.
    QCOMPARE(child<QTableView>(w, "DBAdvGrid3")->model()->rowCount(), 1);

    // Cancel keeps it; OK removes it, and the day reads as one without activities at once.
    grid->selectRow(0);
    Dialogs::setNextAnswer(Dialogs::Result::Cancel);
    QTest::mouseClick(child<QPushButton>(w, "RemoveActivity"), Qt::LeftButton);
    QCOMPARE(activityRows(w), 1);
    grid->selectRow(0);
    QSignalSpy changed(&w->session().diary(), &zv::DiaryService::diaryChanged);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "RemoveActivity"), Qt::LeftButton);
    // Whoever shows the day's balance elsewhere hears of it.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first(), (QVariantList{kDay, kDay}));
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("You are about to remove this activity from planner:\n\n%1 (45 min)").arg(kCycling));
    QCOMPARE(activityRows(w), 0);
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(textOf(w, "Label8"),
             QStringLiteral("You have used up 1240 cals out of your budget of\n 1798; 558 cals "
                            "left today (%1)")
                 .arg(shortDate(kDay)));
    QCOMPARE(bar->maximum(), 1798);
    // Removed at once from the chart too: no day of the month burnt anything.
    QVERIFY(!item<QBarSet>(chartOf(w), "Series1Burnt")
            || item<QBarSet>(chartOf(w), "Series1Burnt")->at(kDay.day() - 1) == 0);
}

void TestPlannerPage::ownBudgetFromMyData_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<QString>("ownMark");
    QTest::newRow("English") << false << QStringLiteral("(own)");
    QTest::newRow("Serbian") << true << QStringLiteral(u"(lični)");
}

void TestPlannerPage::ownBudgetFromMyData()
{
    QFETCH(bool, serbian);
    QFETCH(QString, ownMark);
    const StartedProgram p(profileSettings(serbian));
    MainWindow* w = p.window();
    p.logFood(500, QStringLiteral("Pasta"), 1240, kDay);
    pickDay(w, kDay); // the Planner made with the computed budget
    auto* bar = child<QProgressBar>(w, "AdvProgressBar1");
    QCOMPARE(bar->maximum(), 1798);
    const auto statusBmr = [w] { return statusBarOf(w)->cellText(zv::profile::StatusCell::Bmr); };
    const auto lineHeights = [w] {
        QList<double> heights;
        for (const QPointF& point : item<QLineSeries>(chartOf(w), "Series2")->points())
            heights << point.y();
        return heights;
    };

    // A new user's own budget, typed and saved on My Data.
    openPage(w, "AdvOfficePage3");
    typeInto(w, "OwnBudget", QStringLiteral("2200"));
    QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
    QCOMPARE(statusBmr(), QStringLiteral("BMR: 2200 kcal ") + ownMark);
    // The cell shows the whole of it.
    const auto* bmrCell = statusBarOf(w)->findChild<QLabel*>(
        QStringLiteral("StatusCell%1").arg(int(zv::profile::StatusCell::Bmr)));
    QVERIFY(bmrCell);
    QVERIFY2(bmrCell->fontMetrics().horizontalAdvance(bmrCell->text()) <= bmrCell->contentsRect().width(),
             qPrintable(QString::number(bmrCell->contentsRect().width())));
    QVERIFY2(p.folder().readIni().contains("OwnBudget=2200\n"), p.folder().readIni().constData());

    pickDay(w, kDay);
    QCOMPARE(textOf(w, "Label_BMR"), QStringLiteral("2200"));
    QCOMPARE(bar->maximum(), 2200);
    QCOMPARE(bar->value(), 1240);
    if (!serbian)
        QCOMPARE(textOf(w, "Label8"),
                 QStringLiteral("You have used up 1240 cals out of your budget of\n 2200; 960 cals left today (%1)")
                     .arg(shortDate(kDay)));
    else
        QVERIFY2(textOf(w, "Label8").contains(QStringLiteral(" 2200; 960 ")), qPrintable(textOf(w, "Label8")));
    QCOMPARE(lineHeights(), QList<double>(kDay.daysInMonth(), 2200.0));

    // Emptied: the computed budget is back everywhere, and the file says there is no own budget.
    openPage(w, "AdvOfficePage3");
    typeInto(w, "OwnBudget", QString());
    QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
    QCOMPARE(statusBmr(), QStringLiteral("BMR: 1798 kcal"));
    QVERIFY2(p.folder().readIni().contains("OwnBudget=\n"), p.folder().readIni().constData());
    pickDay(w, kDay);
    QCOMPARE(textOf(w, "Label_BMR"), QStringLiteral("1798"));
    QCOMPARE(bar->maximum(), 1798);
    QVERIFY2(textOf(w, "Label8").contains(QStringLiteral(" 1798; 558 ")), qPrintable(textOf(w, "Label8")));
    QCOMPARE(lineHeights(), QList<double>(kDay.daysInMonth(), 1798.437));
}

void TestPlannerPage::onlyTheShownSuccessIsAdded()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    const zv::clock::FixedToday clock(kDay);
    auto* today = child<QAction>(w, "AddActivityForToday");

    // Nothing calculated yet.
    today->trigger();
    QCOMPARE(currentBalloonHeader(), QStringLiteral("Announcement"));
    QCOMPARE(activityRows(w), 0);

    calculateActivity(w, QStringLiteral("Cycling"), kCycling, QStringLiteral("45"));
    // A duration typed after the calculation: the panel no longer tells what it gives.
    typeInto(w, "Edit_Trajanje_Aktivnosti", QStringLiteral("90"), false);
    today->trigger();
    QCOMPARE(currentBalloonHeader(), QStringLiteral("Announcement"));
    QCOMPARE(activityRows(w), 0);
    // Back to the calculated value: the shown result stands again.
    typeInto(w, "Edit_Trajanje_Aktivnosti", QStringLiteral("45"), false);
    today->trigger();
    QCOMPARE(activityRows(w), 1);

    // A calculation that fails after the success leaves nothing to add, though the old result still shows.
    typeInto(w, "Edit_Trajanje_Aktivnosti", QString(), false);
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajAktivnost"), Qt::LeftButton);
    typeInto(w, "Edit_Trajanje_Aktivnosti", QStringLiteral("45"), false);
    if (BalloonHint* b = BalloonHint::current())
        b->close();
    today->trigger();
    QCOMPARE(currentBalloonHeader(), QStringLiteral("Announcement"));
    QCOMPARE(activityRows(w), 1);

    // 0 minutes burn 0 kcal: stored and shown.
    typeInto(w, "Edit_Trajanje_Aktivnosti", QStringLiteral("0"), false);
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajAktivnost"), Qt::LeftButton);
    today->trigger();
    QCOMPARE(activityRows(w), 2);
    pickDay(w, kDay);
    auto* grid = child<QTableView>(w, "ActivityGrid");
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->index(1, Diary::ActivityKcalColumn).data().toString(), QStringLiteral("0"));
}

void TestPlannerPage::activityForAnotherDate()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    const zv::clock::FixedToday today(kDay);
    calculateActivity(w, QStringLiteral("Cycling"), kCycling, QStringLiteral("45"));
    child<QAction>(w, "AddActivityForYesterday")->trigger();
    child<QAction>(w, "AddActivityForOtherDate")->trigger();
    auto* dialog = zv::ui::PickDateDialog::forWindow(w);
    QVERIFY(dialog->isVisible());
    child<QCalendarWidget>(dialog, "PlannerCalendar1")->setSelectedDate(kDay.addDays(3));
    QTest::mouseClick(child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    const auto dates = [w] {
        QStringList d;
        for (zv::store::Statement s = w->session().diary().database()->query(
                 {QStringLiteral("SELECT date_row, minutes, kcal FROM activity ORDER BY rowid"), {}});
             !s.atEnd(); s.next())
            d << s.text(0) + u'|' + s.text(1) + u'|' + s.text(2);
        return d;
    };
    QCOMPARE(dates(), (QStringList{QStringLiteral("2024-03-14|45|357"), QStringLiteral("2024-03-18|45|357")}));
    // The date dialog opened for a food afterwards adds the food, not the activity again.
    addFood(w, zv::DiaryEntryMessage{100, QStringLiteral("Apples, raw"), 52, 9003}, zv::AddDay::OtherDate);
    QTest::mouseClick(child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
    QCOMPARE(dates().size(), 2);
    QCOMPARE(rowsOf(w, kDay.addDays(3)), QStringList{QStringLiteral("100|Apples, raw|52|9003")});
}

void TestPlannerPage::exportWritesTheRange()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    p.logFood(150, QStringLiteral("Apples, raw"), 78, kDay);
    p.logFood(100, QStringLiteral("April"), 50, QDate(2024, 4, 1));
    p.logActivity(kDay, QStringLiteral("=Cycling, fast"), 45, 420);
    pickDay(w, kDay);

    child<QAction>(w, "ExportDiary")->trigger();
    QWidget* range = topLevel("ExportRangeDialog");
    QVERIFY(range && range->isVisible());
    // The month shown is offered.
    QCOMPARE(child<QDateEdit>(range, "ExportFrom")->date(), QDate(2024, 3, 1));
    QCOMPARE(child<QDateEdit>(range, "ExportTo")->date(), QDate(2024, 3, 31));
    const QString file = p.folder().file(QStringLiteral("march.csv"));
    Dialogs::setNextFileName(file);
    QTest::mouseClick(child<QPushButton>(range, "ExportOk"), Qt::LeftButton);
    QVERIFY(!range->isVisible());
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The nine nutrient columns after the seven, empty for an entry without them and for an activity.
    QCOMPARE(csv.readAll(),
             QByteArray("type,date,name,quantity,unit,kcal,ndb_no,fat_g,saturated_fat_g,cholesterol_mg,protein_g,"
                        "sodium_mg,carbohydrate_g,fiber_g,sugars_g,calcium_mg\r\n"
                        "food,2024-03-15,\"Apples, raw\",150,g,78,9003,,,,,,,,,\r\n"
                        "activity,2024-03-15,\"'=Cycling, fast\",45,min,420,,,,,,,,,,\r\n"));
    csv.close();

    // A range without entries: the header only, and the user is told.
    child<QAction>(w, "ExportDiary")->trigger();
    child<QDateEdit>(range, "ExportFrom")->setDate(QDate(2024, 5, 1));
    child<QDateEdit>(range, "ExportTo")->setDate(QDate(2024, 5, 31));
    const QString may = p.folder().file(QStringLiteral("may.csv"));
    Dialogs::setNextFileName(may);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(range, "ExportOk"), Qt::LeftButton);
    QVERIFY(Dialogs::lastShown());
    QVERIFY2(Dialogs::lastShown()->text.contains(QStringLiteral("only its header line")),
             qPrintable(Dialogs::lastShown()->text));
    csv.setFileName(may);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll(),
             QByteArray("type,date,name,quantity,unit,kcal,ndb_no,fat_g,saturated_fat_g,cholesterol_mg,"
                        "protein_g,sodium_mg,carbohydrate_g,fiber_g,sugars_g,calcium_mg\r\n"));
}

void TestPlannerPage::exportKeepsTheWindowAnsweringAndCancels_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("answering") << false;
    QTest::newRow("cancelled") << true;
}

// A long export lets the window's events run while it writes, under a box whose Cancel ends it with nothing
// written: the file that was there stays as it was, and no temporary file is left beside it.
void TestPlannerPage::exportKeepsTheWindowAnsweringAndCancels()
{
    QFETCH(bool, cancel);
    const StartedProgram p;
    MainWindow* w = p.window();
    {
        // Several of the export's reports: 12,000 foods over 120 days.
        zv::store::Transaction t(*w->session().diary().database());
        for (int i = 0; i < 12000; ++i)
            p.logFood(100, QStringLiteral("Apples, raw"), 52, kDay.addDays(i / 100));
        t.commit();
    }
    pickDay(w, kDay);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("diary.csv"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }

    child<QAction>(w, "ExportDiary")->trigger();
    QWidget* range = topLevel("ExportRangeDialog");
    child<QDateEdit>(range, "ExportFrom")->setDate(kDay);
    child<QDateEdit>(range, "ExportTo")->setDate(kDay.addDays(200));
    Dialogs::setNextFileName(file);
    Dialogs::setNextAnswer(Dialogs::Result::Yes); // replace the file that is there
    // Runs only when the window's events run, which is during the export or after it.
    bool exporting = false;
    bool progressShown = false;
    QTimer::singleShot(0, w, [&] {
        exporting = !QFileInfo(file).exists() || QFileInfo(file).size() == 12;
        auto* progress = qobject_cast<QProgressDialog*>(topLevel("ExportProgress"));
        progressShown = progress != nullptr;
        if (progress && cancel)
            progress->findChild<QPushButton*>()->click();
    });
    QTest::mouseClick(child<QPushButton>(range, "ExportOk"), Qt::LeftButton);
    QVERIFY(exporting);
    QVERIFY(progressShown);
    QVERIFY(!topLevel("ExportProgress") || !topLevel("ExportProgress")->isVisible());
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("diary.csv")});
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    if (cancel) {
        QCOMPARE(bytes, QByteArray("the old file"));
        QCOMPARE(currentBalloonHeader(), QString());
    } else {
        QCOMPARE(bytes.count("\r\n"), 12001);
        QCOMPARE(currentBalloonHeader(), zv::_("Success"));
    }
    // The one box was the question before replacing the file.
    QVERIFY(Dialogs::lastShown());
    QVERIFY2(Dialogs::lastShown()->text.contains(QLatin1String("already exists")),
             qPrintable(Dialogs::lastShown()->text));
}

void TestPlannerPage::exportToAReadOnlyFolderWritesNothing()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    p.logFood(150, QStringLiteral("Apples, raw"), 78, kDay);
    pickDay(w, kDay);
    QTemporaryDir locked;
    QVERIFY(QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner));
    QString file = locked.filePath(QStringLiteral("diary.csv"));
    // The superuser writes into any folder; a "folder" that is a file refuses even it.
    if (QFileInfo(locked.path()).isWritable())
        file = p.folder().iniPath() + QStringLiteral("/diary.csv");
    const QByteArray ini = p.folder().readIni();
    child<QAction>(w, "ExportDiary")->trigger();
    Dialogs::setNextFileName(file);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(topLevel("ExportRangeDialog"), "ExportOk"), Qt::LeftButton);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::lastShown()->text.contains(file));
    QVERIFY(QDir(locked.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    QCOMPARE(p.folder().readIni(), ini);
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestPlannerPage::writeFailuresSayWhy_data()
{
    QTest::addColumn<bool>("pdf"); // the month as PDF, else the diary's CSV export
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<QString>("told");

    const QString missing = QStringLiteral("missing/out");
    const QString underFile = QStringLiteral("zv.ini/out"); // the settings file stands where a folder would be
    QTest::newRow("export, folder missing")
        << false << missing << false << "cannot be written: the folder does not exist. Nothing was saved.";
    QTest::newRow("export, folder is a file")
        << false << underFile << false << "cannot be written: a part of the path is a file, not a folder.";
    QTest::newRow("PDF, folder missing") << true << missing << false
                                         << "cannot be written: the folder does not exist. Nothing was saved.";
    QTest::newRow("PDF, folder is a file")
        << true << underFile << false << "cannot be written: a part of the path is a file, not a folder.";
    QTest::newRow("export in Serbian, folder missing")
        << false << missing << true << "ne može da se upiše: fascikla ne postoji. Ništa nije sačuvano.";
}

void TestPlannerPage::writeFailuresSayWhy()
{
    QFETCH(bool, pdf);
    QFETCH(QString, place);
    QFETCH(bool, serbian);
    QFETCH(QString, told);
    const StartedProgram p(profileSettings(serbian));
    MainWindow* w = p.window();
    p.logFood(150, QStringLiteral("Apples, raw"), 78, kDay);
    pickDay(w, kDay);
    const QString file = p.folder().file(place) + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".csv"));
    const QByteArray ini = p.folder().readIni();

    Dialogs::setNextFileName(file);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    if (pdf) {
        child<QAction>(w, "SaveMonthPdf")->trigger();
    } else {
        child<QAction>(w, "ExportDiary")->trigger();
        QTest::mouseClick(child<QPushButton>(topLevel("ExportRangeDialog"), "ExportOk"), Qt::LeftButton);
    }
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    const QString text = Dialogs::lastShown()->text;
    QVERIFY2(text.contains(file), qPrintable(text));
    QVERIFY2(text.contains(told), qPrintable(text));
    QVERIFY(!QFileInfo::exists(p.folder().file(QStringLiteral("missing"))));
    QCOMPARE(p.folder().readIni(), ini);
}

void TestPlannerPage::monthPdf_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("header");
    QTest::newRow("English") << kProfile1798 << QStringLiteral("March 2024") << QStringLiteral("Eaten (kcal)");
    QTest::newRow("Serbian") << profileSettings(true) << QStringLiteral("mart 2024") << QStringLiteral("Uneto (kcal)");
}

void TestPlannerPage::monthPdf()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, title);
    QFETCH(QString, header);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext is needed (scripts/packages.txt lists poppler-utils)");

    const StartedProgram p(ini);
    showPastaMonth(p, 261);

    const QString file = saveMonthPdf(p);
    QCOMPARE(currentBalloonHeader(), zv::_("Success"));
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");

    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(out.contains(title, Qt::CaseInsensitive), qPrintable(out));
    QVERIFY2(out.contains(header), qPrintable(out));
    // 15 March: 1240 eaten, 357 burnt, 1798 + 357 allowed, 915 under.
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("1240\\s+357\\s+2155\\s+-915"))), qPrintable(out));
}

// Activities of a diary written by hand or by another program, with kcal no add makes (together past the engine's
// integers): the day, the month and its PDF show what the rest of the diary holds.
void TestPlannerPage::activitiesNoAddMakesLeaveTheMonthShown()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext is needed (scripts/packages.txt lists poppler-utils)");
    const StartedProgram p;
    MainWindow* w = p.window();
    p.logFood(500, QStringLiteral("Pasta"), 1240, kDay);
    p.logActivity(kDay, kCycling, 45, 357);
    const qint64 half = qint64(1) << 62;
    for (const QVariant& kcal : {QVariant(half), QVariant(half), QVariant(-900)})
        w->session().diary().database()->exec(
            QStringLiteral("INSERT INTO activity (date_row, title, minutes, kcal) VALUES (?1, 'Imported', 30, ?2)"),
            {kDay, kcal});

    // A box about the database would fail the test here.
    pickDay(w, kDay);
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("1240"));
    QCOMPARE(item<QBarSet>(chartOf(w), "Series1Bars")->at(kDay.day() - 1), 1240.0);
    QCOMPARE(item<QBarSet>(chartOf(w), "Series1Burnt")->at(kDay.day() - 1), 357.0);
    QCOMPARE(child<QTableView>(w, "ActivityGrid")->model()->rowCount(), 4);

    const QString file = saveMonthPdf(p);
    QCOMPARE(currentBalloonHeader(), zv::_("Success"));
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("1240\\s+357\\s+2155\\s+-915"))), qPrintable(out));
}

void TestPlannerPage::dayView_data()
{
    QTest::addColumn<QList<qint64>>("portions"); // kcal of the day's rows
    QTest::addColumn<QString>("sentence");       // with %1 for the date
    QTest::addColumn<int>("barValue");
    QTest::addColumn<QString>("barColour");

    QTest::newRow("empty day") << QList<qint64>{}
                               << "You have used up 0 cals out of your budget of\n 1798; 1798 cals left today (%1)" << 0
                               << "#3cb043";
    QTest::newRow("523") << QList<qint64>{300, 223}
                         << "You have used up 523 cals out of your budget of\n 1798; 1275 cals left today (%1)" << 523
                         << "#3cb043";
    QTest::newRow("90 %") << QList<qint64>{1619}
                          << "You have used up 1619 cals out of your budget of\n 1798; 179 cals left today (%1)" << 1619
                          << "#ffa500";
    QTest::newRow("equal") << QList<qint64>{1000, 798} << "You have exceeded your budget for today by\n 0 cals." << 1798
                           << "#ff6a00";
    QTest::newRow("2000") << QList<qint64>{2000} << "You have exceeded your budget for today by\n 202 cals." << 1798
                          << "#ff6a00";
}

void TestPlannerPage::dayView()
{
    QFETCH(QList<qint64>, portions);
    QFETCH(QString, sentence);
    QFETCH(int, barValue);
    QFETCH(QString, barColour);

    const StartedProgram p;
    MainWindow* w = p.window();
    qint64 total = 0;
    for (qint64 kcal : portions) {
        p.logFood(150, QStringLiteral("Apples, raw"), kcal, kDay);
        total += kcal;
    }
    p.logFood(100, QStringLiteral("Next day"), 999, kDay.addDays(1));
    showPlanner(w);
    pickDay(w, kDay);

    QCOMPARE(textOf(w, "Label8"), sentence.contains(QLatin1String("%1")) ? sentence.arg(shortDate(kDay)) : sentence);
    QCOMPARE(textOf(w, "Label_Intake"), QString::number(total));
    QCOMPARE(textOf(w, "Label_BMR"), QStringLiteral("1798"));
    auto* bar = child<QProgressBar>(w, "AdvProgressBar1");
    QCOMPARE(bar->maximum(), 1798);
    QCOMPARE(bar->value(), barValue);
    QVERIFY2(bar->styleSheet().contains(barColour), qPrintable(bar->styleSheet()));

    auto* grid = child<QTableView>(w, "DBAdvGrid3");
    QCOMPARE(grid->model()->rowCount(), portions.size());
    QCOMPARE(grid->model()->columnCount(), int(Diary::RowIdColumn));
    if (!portions.isEmpty()) {
        QCOMPARE(grid->model()->index(0, Diary::DateColumn).data().toString(), shortDate(kDay));
        QCOMPARE(grid->model()->index(0, Diary::FoodTitleColumn).data().toString(), QStringLiteral("Apples, raw"));
    }
    // The chart holds the day's total at its bar, the next day's beside it.
    auto* bars = item<QBarSet>(chartOf(w), "Series1Bars");
    QCOMPARE(bars->at(kDay.day() - 1), qreal(total));
    QCOMPARE(bars->at(kDay.day()), 999.0);
}

void TestPlannerPage::missingChartModuleLeavesTheRestWorking()
{
    // A chart module loaded earlier in the run, from another program folder, does not stand in for this one.
    {
        const StartedProgram first;
        showPlanner(first.window());
        QVERIFY(child<QChartView>(first.window(), "Chart1"));
    }
    ProgramFolder folder;
    folder.writeIni(kProfile1798);
    QVERIFY(QFile::remove(folder.file(zv::ui::moduleFile<zv::planner::MonthChartModule>())));
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    diaryOf(w).insert(entry(150, QStringLiteral("Apples, raw"), 78, QDate::currentDate()));
    showPlanner(w);
    QVERIFY(!maybeChild<QChartView>(w, "Chart1"));
    QVERIFY(textOf(w, "ChartMissing").startsWith(QStringLiteral("The month chart cannot be shown: ")));
    QVERIFY(textOf(w, "ChartMissing").size() > 34); // with the loader's reason
    QVERIFY(child<QCheckBox>(w, "HTMLCheckBox_3D")->isHidden());
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("78"));
}

void TestPlannerPage::viewFollowsPageShowAndCalendarKeys()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    const QDate today = QDate::currentDate();
    const QDate next = today.addDays(1);
    p.logFood(150, QStringLiteral("Apples, raw"), 78, today);
    p.logFood(200, QStringLiteral("Bread"), 530, next);

    // The page is made at its first showing, with the day's rows; a row added while it is hidden shows when it is
    // shown again.
    QVERIFY(!maybeChild<QLabel>(w, "Label_Intake"));
    showPlanner(w);
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("78"));
    w->pager()->setCurrentIndex(0);
    p.logFood(50, QStringLiteral("Plum"), 22, today);
    showPlanner(w);
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("100"));

    // The arrow keys move the day as a click does.
    QApplication::setActiveWindow(w);
    auto* view = calendarOf(w)->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(calendarOf(w)->selectedDate(), next);
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("530"));
    QCOMPARE(child<QTableView>(w, "DBAdvGrid3")->model()->rowCount(), 1);
}

void TestPlannerPage::pageAnnouncesEachChosenDayOnce()
{
    // The page alone, without a controller: what it announces is all its controller hears of the calendar.
    zv::planner::PlannerPage page(QStringLiteral(ZV_TEST_APPDIR));
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCalendarWidget* calendar = child<QCalendarWidget>(&page, "MonthCalendar1");
    calendar->setSelectedDate(kDay);
    QSignalSpy chosen(&page, &zv::planner::PlannerPage::dayChosen);
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view);
    const auto clickDay = [view](int day) {
        // Only one cell of March 2024's page shows 20: the neighbour months show 26-29 and 1-13.
        for (int r = 0; r < view->model()->rowCount(); ++r)
            for (int c = 0; c < view->model()->columnCount(); ++c)
                if (const QModelIndex i = view->model()->index(r, c); i.data().toInt() == day) {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
                    return;
                }
        QFAIL("no cell shows the day");
    };

    // A click on a new day changes the selection and is a click as well: one announcement.
    clickDay(20);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toDate(), QDate(2024, 3, 20));
    // A click on the chosen day again is announced too (the view is read again), once.
    QTest::qWait(1);
    clickDay(20);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toDate(), QDate(2024, 3, 20));
    // Paging to a month of fewer days chooses its last day, announced as a choice.
    calendar->setCurrentPage(2024, 2);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toDate(), QDate(2024, 2, 20));
    calendar->setSelectedDate(QDate(2024, 1, 31));
    chosen.clear();
    calendar->setCurrentPage(2024, 2);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toDate(), QDate(2024, 2, 29));
}

void TestPlannerPage::adds_data()
{
    QTest::addColumn<zv::AddDay>("day");
    QTest::addColumn<bool>("midnightPassed"); // the clock moved to the next day between calculation and add
    QTest::addColumn<QDate>("stored");

    QTest::newRow("today") << zv::AddDay::Today << false << kDay;
    QTest::newRow("today after midnight") << zv::AddDay::Today << true << kDay.addDays(1);
    QTest::newRow("yesterday") << zv::AddDay::Yesterday << false << kDay.addDays(-1);
    QTest::newRow("yesterday after midnight") << zv::AddDay::Yesterday << true << kDay;
    QTest::newRow("other date") << zv::AddDay::OtherDate << false << QDate(2023, 12, 31);
}

void TestPlannerPage::adds()
{
    QFETCH(zv::AddDay, day);
    QFETCH(bool, midnightPassed);
    QFETCH(QDate, stored);

    const StartedProgram p;
    MainWindow* w = p.window();
    QDate clock = kDay;
    const zv::clock::FixedToday today([&clock] { return clock; });
    const zv::DiaryEntryMessage cheese{250, QStringLiteral("Cheese, swiss"), 950, 1040};
    if (midnightPassed)
        clock = clock.addDays(1);
    const qint64 before = allRows(w);
    QSignalSpy changed(&w->session().diary(), &zv::DiaryService::diaryChanged);

    addFood(w, cheese, day);
    if (day == zv::AddDay::OtherDate) {
        auto* dialog = zv::ui::PickDateDialog::forWindow(w);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(allRows(w), before); // nothing until OK
        QCOMPARE(changed.count(), 0);
        // The Planner shows the picked day; OK refreshes its view.
        pickDay(w, stored);
        child<QCalendarWidget>(dialog, "PlannerCalendar1")->setSelectedDate(stored);
        QTest::mouseClick(child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("950"));
        // It keeps the day picked last for the next time.
        addFood(w, cheese, zv::AddDay::OtherDate);
        QCOMPARE(dialog->input(), stored);
        dialog->close();
    }
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first(), (QVariantList{stored, stored}));
    QCOMPARE(allRows(w), before + 1);
    QCOMPARE(rowsOf(w, stored), QStringList{QStringLiteral("250|Cheese, swiss|950|1040")});
}

void TestPlannerPage::dateDialogClosedWithoutOkStoresNothing()
{
    const StartedProgram p(NoSettingsFile{});
    MainWindow* w = p.window();
    const zv::DiaryEntryMessage bread{100, QStringLiteral("Bread"), 265, 18069};
    const qint64 before = allRows(w);
    auto* dialog = zv::ui::PickDateDialog::forWindow(w);

    addFood(w, bread, zv::AddDay::OtherDate);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    child<QCalendarWidget>(dialog, "PlannerCalendar1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());

    addFood(w, bread, zv::AddDay::OtherDate);
    QVERIFY(dialog->isVisible());
    dialog->close(); // the close box
    QVERIFY(!dialog->isVisible());
    QCOMPARE(allRows(w), before);
}

void TestPlannerPage::removeSelected()
{
    const StartedProgram p(NoSettingsFile{});
    MainWindow* w = p.window();
    const qint64 first = p.logFood(150, QStringLiteral("Apples, raw"), 78, kDay);
    p.logFood(150, QStringLiteral("Apples, raw"), 78, kDay);
    p.logFood(150, QStringLiteral("Apples, raw"), 78, kDay.addDays(-1));
    showPlanner(w);
    pickDay(w, kDay);
    auto* grid = child<QTableView>(w, "DBAdvGrid3");
    QCOMPARE(grid->model()->rowCount(), 2);
    auto* remove = child<QAction>(w, "Removeselected1");

    // Nothing selected: nothing asked, nothing removed (an unexpected box fails the test).
    grid->clearSelection();
    remove->trigger();
    QCOMPARE(rowsOf(w, kDay).size(), 2);

    // Cancel keeps the row.
    grid->selectRow(1);
    Dialogs::setNextAnswer(Dialogs::Result::Cancel);
    remove->trigger();
    QCOMPARE(rowsOf(w, kDay).size(), 2);

    QSignalSpy changed(&w->session().diary(), &zv::DiaryService::diaryChanged);
    grid->selectRow(1);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    remove->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first(), (QVariantList{kDay, kDay}));
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("You are about to remove this item from planner:\n\nApples, raw (150 gr)"));
    QCOMPARE(Dialogs::lastShown()->buttons, Dialogs::Buttons::OkCancel);
    // Exactly the selected one of the two equal rows went; the same row on the day before stays.
    QCOMPARE(w->session()
                 .diary()
                 .database()
                 ->query({QStringLiteral("SELECT rowid FROM data WHERE date_row = ?1"), {kDay}})
                 .integer(0),
             first);
    QCOMPARE(rowsOf(w, kDay).size(), 1);
    QCOMPARE(rowsOf(w, kDay.addDays(-1)).size(), 1);
    QCOMPARE(grid->model()->rowCount(), 1); // the view followed
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("78"));

    // Several rows chosen: the question names each, Cancel keeps them all, OK removes every one of them together.
    p.logFood(45, QStringLiteral("Bread, white"), 120, kDay);
    p.logFood(100, QStringLiteral("Yogurt, plain"), 61, kDay);
    pickDay(w, kDay.addDays(-1)); // the rows written behind the page's back are read with the day
    pickDay(w, kDay);
    QCOMPARE(grid->model()->rowCount(), 3);
    grid->selectRow(0);
    grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString both = QStringLiteral("You are about to remove these items from planner:\n\n"
                                        "Apples, raw (150 gr)\nYogurt, plain (100 gr)");
    Dialogs::setNextAnswer(Dialogs::Result::Cancel);
    remove->trigger();
    QCOMPARE(Dialogs::lastShown()->text, both);
    QCOMPARE(rowsOf(w, kDay).size(), 3);
    changed.clear();
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    remove->trigger();
    QCOMPARE(Dialogs::lastShown()->text, both);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("Bread, white"));
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("120"));
}

void TestPlannerPage::removeAll()
{
    const StartedProgram p(NoSettingsFile{});
    MainWindow* w = p.window();
    for (const QDate& d : {kDay.addDays(-1), kDay, kDay, kDay.addDays(1)})
        p.logFood(150, QStringLiteral("Apples, raw"), 78, d);
    // The day's activities are items of the day too.
    for (const QDate& d : {kDay, kDay.addDays(1)})
        p.logActivity(d, QStringLiteral("Cycling"), 45, 420);
    showPlanner(w);
    pickDay(w, kDay);
    auto* removeAll = child<QAction>(w, "Removeall1");
    auto* activities = child<QTableView>(w, "ActivityGrid");
    QCOMPARE(activities->model()->rowCount(), 1);

    QSignalSpy changed(&w->session().diary(), &zv::DiaryService::diaryChanged);
    Dialogs::setNextAnswer(Dialogs::Result::Cancel);
    removeAll->trigger();
    QCOMPARE(rowsOf(w, kDay).size(), 2);
    QCOMPARE(changed.count(), 0);

    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    removeAll->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first(), (QVariantList{kDay, kDay}));
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("You are about to remove all items from planner for date:\n\n") + shortDate(kDay));
    QCOMPARE(rowsOf(w, kDay), QStringList());
    QCOMPARE(rowsOf(w, kDay.addDays(-1)).size(), 1);
    QCOMPARE(rowsOf(w, kDay.addDays(1)).size(), 1);
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("0"));
    QCOMPARE(child<QTableView>(w, "DBAdvGrid3")->model()->rowCount(), 0);
    QCOMPARE(activities->model()->rowCount(), 0);
    QVERIFY(!textOf(w, "Label8").contains(QStringLiteral("burnt")));
    pickDay(w, kDay.addDays(1));
    QCOMPARE(activities->model()->rowCount(), 1);
}

void TestPlannerPage::monthArrowsMoveTheDay_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QDate>("to");
    QTest::newRow("back to November") << QDate(2026, 12, 8) << "qt_calendar_prevmonth" << QDate(2026, 11, 8);
    QTest::newRow("on to a shorter month") << QDate(2024, 1, 31) << "qt_calendar_nextmonth" << QDate(2024, 2, 29);
}

void TestPlannerPage::monthArrowsMoveTheDay()
{
    QFETCH(QDate, from);
    QFETCH(QString, arrow);
    QFETCH(QDate, to);
    const StartedProgram p;
    MainWindow* w = p.window();
    p.logFood(150, QStringLiteral("Apples, raw"), 78, from);
    p.logFood(200, QStringLiteral("Bread"), 530, to);
    p.logFood(100, QStringLiteral("Plum"), 22, to);
    pickDay(w, from);
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("78"));

    auto* button = calendarOf(w)->findChild<QToolButton*>(arrow);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(calendarOf(w)->selectedDate(), to);
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("552"));
    QVERIFY2(textOf(w, "Label8").contains(shortDate(to)), qPrintable(textOf(w, "Label8")));
    QCOMPARE(child<QTableView>(w, "DBAdvGrid3")->model()->rowCount(), 2);
    auto* bars = item<QBarSet>(chartOf(w), "Series1Bars");
    QCOMPARE(bars->count(), to.daysInMonth());
    QCOMPARE(bars->at(to.day() - 1), 552.0);
}

void TestPlannerPage::diaryColumnsFitTheGrid()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    const QString longName = QStringLiteral(
        "Apples, raw, with skin (Includes foods for USDA's Food Distribution Program)");
    p.logFood(150, longName, 78, kDay);
    w->resize(1200, 800);
    pickDay(w, kDay);
    QApplication::processEvents();

    auto* grid = child<QTableView>(w, "DBAdvGrid3");
    QHeaderView* header = grid->horizontalHeader();
    QCOMPARE(header->sectionResizeMode(Diary::FoodTitleColumn), QHeaderView::Stretch);
    int used = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        used += header->sectionSize(c);
        if (c == Diary::FoodTitleColumn)
            continue;
        QCOMPARE(header->sectionResizeMode(c), QHeaderView::ResizeToContents);
        // Each of the others is as wide as its contents, header included.
        QVERIFY(header->sectionSize(c)
                >= grid->fontMetrics().horizontalAdvance(grid->model()->headerData(c, Qt::Horizontal).toString()));
    }
    // No blank strip on the right: the columns fill the grid, and the food name has the room the rest leave.
    QCOMPARE(used, grid->viewport()->width());
    QVERIFY(header->sectionSize(Diary::FoodTitleColumn) > used / 2);
}

void TestPlannerPage::leapFebruaryChart()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    p.logFood(150, QStringLiteral("Apples, raw"), 78, QDate(2024, 2, 29));
    p.logFood(150, QStringLiteral("Apples, raw"), 500, QDate(2024, 3, 1));
    showPlanner(w);
    pickDay(w, QDate(2024, 2, 10));

    QChart* chart = chartOf(w);
    auto* bars = item<QBarSet>(chart, "Series1Bars");
    QCOMPARE(bars->count(), 29);
    QCOMPARE(bars->at(28), 78.0);
    QCOMPARE(bars->at(0), 0.0);
    QStringList labels;
    for (int d = 1; d <= 29; ++d)
        labels << QString::number(d);
    QCOMPARE(item<QBarCategoryAxis>(chart, "AxisBottom")->categories(), labels);
    const QList<QPointF> line = item<QLineSeries>(chart, "Series2")->points();
    QCOMPARE(line.size(), 29);
    QCOMPARE(line.first().x(), 0.0);
    QCOMPARE(line.last().x(), 28.0);
    for (const QPointF& point : line)
        QCOMPARE(point.y(), 1798.437);
    QCOMPARE(textOf(w, "Label_BMR"), QStringLiteral("1798"));
    QCOMPARE(w->findChild<zv::planner::PlannerPage*>()->chartTitle(),
             QStringLiteral("Your Energy Breakdown for the current month (February)"));
    QVERIFY(!chart->legend()->isVisible());
}

void TestPlannerPage::chartAxisBudgetAndAverage()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    // Six days of 700 at the end of February count in the first days' averages.
    for (int d = 24; d <= 29; ++d)
        p.logFood(100, QStringLiteral("Rice"), 700, QDate(2024, 2, d));
    p.logFood(300, QStringLiteral("Pasta"), 1875, QDate(2024, 3, 1));
    p.logFood(100, QStringLiteral("Plum"), 1798, QDate(2024, 3, 2));
    p.logFood(100, QStringLiteral("Plum"), 1000, QDate(2024, 3, 4));
    pickDay(w, kDay);
    QChart* chart = chartOf(w);

    // The day's total has its caption before it.
    auto* caption = child<QLabel>(w, "Label_IntakeCaption");
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Eaten:"));
    QVERIFY(caption->isVisible());
    QVERIFY(caption->geometry().right() < child<QLabel>(w, "Label_Intake")->geometry().left());

    // Ticks on round steps from 0: the highest bar 1875 gives 0, 500, ... 2500, not 0, 525, ... 2100.
    auto* axis = item<QValueAxis>(chart, "AxisLeft");
    QCOMPARE(axis->min(), 0.0);
    QCOMPARE(axis->max(), 2500.0);
    QCOMPARE(axis->tickCount(), 6);

    // The days that used up the budget of 1798 are in the warning colour, one equal to it too, as its sentence
    // says "exceeded by 0"; the one below it is not.
    auto* bars = item<QBarSet>(chart, "Series1Bars");
    QCOMPARE(sortedSelection(bars), (QList<int>{0, 1}));
    QVERIFY(bars->selectedColor() != bars->color());

    // The trailing 7-day average of the days with entries runs to the month's last day with a total.
    const QList<QPointF> average = item<QLineSeries>(chart, "Series3")->points();
    QCOMPARE(average.size(), 4);
    QCOMPARE(average[0], QPointF(0, (6 * 700 + 1875) / 7.0));
    QCOMPARE(average[1], QPointF(1, (5 * 700 + 1875 + 1798) / 7.0));
    // The 3rd has no entries: it is left out of the mean, not counted as 0 kcal.
    QCOMPARE(average[3], QPointF(3, (3 * 700 + 1875 + 1798 + 1000) / 6.0));
}

void TestPlannerPage::valueLabelsStandAboveThe3DFaces()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    p.logFood(100, QStringLiteral("Pasta"), 2400, QDate(2024, 3, 14));
    p.logFood(100, QStringLiteral("Plum"), 1542, kDay);
    pickDay(w, kDay);
    QChart* chart = chartOf(w);
    QVERIFY(child<QCheckBox>(w, "HTMLCheckBox_3D")->isChecked());

    // The series' own labels lie under the faces; the chart's label item is drawn above them.
    QGraphicsObject* depth = depthOf(chart);
    QVERIFY(depth && depth->isVisible());
    QGraphicsObject* values = nullptr;
    for (QGraphicsItem* i : chart->childItems())
        if (QGraphicsObject* o = i->toGraphicsObject(); o && o->objectName() == QLatin1String("Chart1_values"))
            values = o;
    QVERIFY(values);
    QVERIFY(values->isVisible());
    QVERIFY(values->zValue() > depth->zValue());
    QVERIFY(!item<QAbstractBarSeries>(chart, "Series1")->isLabelsVisible());
}

void TestPlannerPage::burntBarsBesideTheEatenOnes()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    showPlanner(w);
    auto* page = w->findChild<zv::planner::PlannerPage*>();
    QChart* chart = chartOf(w);
    auto* view = child<QChartView>(w, "Chart1");
    QList<qint64> totals(31, 0);
    totals[0] = 1500;
    totals[14] = 2100;
    const auto show = [&](const QList<qint64>& burnt) {
        page->showEnergyChart(zv::planner::energyChart(kDay, totals, 1498.6975, 1.2, QLocale::c(), {1798, {}, burnt}));
        QApplication::processEvents();
    };

    show({});
    const QImage plain = view->grab().toImage();
    auto* series = item<QAbstractBarSeries>(chart, "Series1");
    QCOMPARE(series->count(), 1);
    // All burnt values 0: the chart as without them.
    show(QList<qint64>(31, 0));
    QCOMPARE(series->count(), 1);
    QCOMPARE(view->grab().toImage(), plain);

    QList<qint64> burnt(31, 0);
    burnt[0] = 350;
    burnt[14] = 600;
    for (const bool threeD : {true, false}) {
        page->setChart3D(threeD);
        show(burnt);
        QCOMPARE(series->count(), 2);
        QBarSet* burntSet = series->barSets().at(1);
        QCOMPARE(burntSet->objectName(), QStringLiteral("Series1Burnt"));
        QCOMPARE(burntSet->count(), 31);
        QCOMPARE(burntSet->at(14), 600.0);
        QVERIFY(burntSet->color() != item<QBarSet>(chart, "Series1Bars")->color());
        QVERIFY(view->grab().toImage() != plain);
    }
    // Back to none: the second set leaves, the chart is drawn as before.
    page->setChart3D(true);
    show({});
    QCOMPARE(series->count(), 1);
    QCOMPARE(view->grab().toImage(), plain);
}

void TestPlannerPage::serbianTitle()
{
    const StartedProgram p(kSerbianSettings + kProfile1798);
    MainWindow* w = p.window();
    showPlanner(w);
    pickDay(w, kDay);
    QCOMPARE(w->findChild<zv::planner::PlannerPage*>()->chartTitle(),
             QStringLiteral("Vaš energetski bilans za tekući mesec (mart)"));
    // The dates follow the interface language, like the calendar's month names, whatever the system's.
    const QLocale serbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    const QString date = serbian.toString(kDay, QLocale::ShortFormat);
    QCOMPARE(textOf(w, "Label8"),
             QStringLiteral("Iskoristili ste 0 kal. od svog budžeta od\n 1798; 1798 kal. vam je ostalo za danas (%1)")
                 .arg(date));
    QCOMPARE(textOf(w, "Label_IntakeCaption"), QStringLiteral("Uneto:"));
    p.logFood(150, QStringLiteral("Jabuka"), 78, kDay);
    pickDay(w, kDay.addDays(1));
    pickDay(w, kDay);
    QCOMPARE(child<QTableView>(w, "DBAdvGrid3")->model()->index(0, Diary::DateColumn).data().toString(), date);
    Dialogs::setNextAnswer(Dialogs::Result::Cancel);
    child<QAction>(w, "Removeall1")->trigger();
    QVERIFY(Dialogs::lastShown()->text.endsWith(QStringLiteral("\n\n") + date));
}

void TestPlannerPage::threeDSwitch()
{
    ProgramFolder folder;
    folder.writeIni(kProfile1798);
    {
        RunningProgram p = startProgram(folder);
        MainWindow* w = p.window.get();
        for (int d = 1; d <= 31; d += 2)
            diaryOf(w).insert(entry(150, QStringLiteral("Apples, raw"), 900 + 20 * d, QDate(2024, 3, d)));
        showPlanner(w);
        pickDay(w, kDay);
        auto* box = child<QCheckBox>(w, "HTMLCheckBox_3D");
        auto* depth = depthOf(chartOf(w));
        QVERIFY(depth);
        QVERIFY(box->isChecked());
        QVERIFY(depth->isVisible());
        auto* view = child<QChartView>(w, "Chart1");
        const QImage deep = view->grab().toImage();

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QVERIFY(!depth->isVisible());
        QVERIFY(folder.readIni().contains("3DChart=0"));
        QVERIFY(view->grab().toImage() != deep); // drawn flat at once

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(depth->isVisible());
        QVERIFY(folder.readIni().contains("3DChart=1"));
        QCOMPARE(view->grab().toImage(), deep);
        QTest::mouseClick(box, Qt::LeftButton);
    }
    RunningProgram again = startProgram(folder);
    MainWindow* w = again.window.get();
    QVERIFY(!maybeChild<QChartView>(w, "Chart1")); // made when the page is first shown, flat from the start
    showPlanner(w);
    QVERIFY(!child<QCheckBox>(w, "HTMLCheckBox_3D")->isChecked());
    QVERIFY(!depthOf(chartOf(w))->isVisible());
}

void TestPlannerPage::unusableDiary()
{
    // A file that is no database fails for any user, root included, unlike file modes.
    ProgramFolder folder;
    folder.writeIni(kProfile1798);
    for (const char* name : {"planner.db", "planner.db-wal", "planner.db-shm"})
        QFile::remove(folder.file(QString::fromLatin1(name)));
    {
        QFile f(folder.file(QStringLiteral("planner.db")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    Dialogs::setNextAnswer(Dialogs::Result::Ok); // the start reports the diary
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    QVERIFY(Dialogs::lastShown());
    QVERIFY(Dialogs::lastShown()->text.contains(QStringLiteral("planner.db")));
    showPlanner(w); // an empty day, no crash
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("0"));

    const zv::DiaryEntryMessage bread{100, QStringLiteral("Bread"), 265, 18069};
    QSignalSpy stored(&w->session().diary(), &zv::DiaryService::diaryChanged);
    for (zv::AddDay day : {zv::AddDay::Today, zv::AddDay::Yesterday}) {
        Dialogs::clearLastShown();
        Dialogs::setNextAnswer(Dialogs::Result::Ok);
        addFood(w, bread, day);
        QVERIFY(Dialogs::lastShown());
        QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
        QVERIFY2(Dialogs::lastShown()->text.contains(QStringLiteral("planner.db"))
                     && Dialogs::lastShown()->text.contains(QStringLiteral("not a database")),
                 qPrintable(Dialogs::lastShown()->text));
        QCOMPARE(stored.count(), 0);
    }
}

void TestPlannerPage::diaryDeletedWhileRunning()
{
    const StartedProgram p;
    MainWindow* w = p.window();
    const zv::clock::FixedToday today(kDay);
    const zv::DiaryEntryMessage bread{100, QStringLiteral("Bread"), 265, 18069};
    QSignalSpy stored(&w->session().diary(), &zv::DiaryService::diaryChanged);
    addFood(w, bread, zv::AddDay::Today);
    QCOMPARE(stored.count(), 1);

    QVERIFY(QFile::remove(p.folder().file(QStringLiteral("planner.db"))));
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    addFood(w, bread, zv::AddDay::Today);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY2(Dialogs::lastShown()->text.contains(QStringLiteral("planner.db"))
                 && Dialogs::lastShown()->text.contains(QStringLiteral("deleted")),
             qPrintable(Dialogs::lastShown()->text));
    QCOMPARE(stored.count(), 1); // no success for the add that stored nothing

    // A new diary is at the path, and the next add and the day view use it.
    QVERIFY(QFile::exists(p.folder().file(QStringLiteral("planner.db"))));
    QCOMPARE(allRows(w), 0);
    addFood(w, bread, zv::AddDay::Today);
    QCOMPARE(stored.count(), 2);
    pickDay(w, kDay);
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("265"));
    QCOMPARE(child<QTableView>(w, "DBAdvGrid3")->model()->rowCount(), 1);
}

void TestPlannerPage::chartColourFollowsTheBudgetSentence_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<QString>("sentence"); // of 15 March, %1 the date
    const QString english = QStringLiteral(
        "You have used up 2040 cals out of your budget of\n 2000 + 500 burnt; 460 cals left today (%1)");
    const QString serbian = QStringLiteral(
        u"Iskoristili ste 2040 kal. od svog budžeta od\n 2000 + 500 potrošeno; 460 kal. vam je ostalo za danas (%1)");
    QTest::newRow("English, 3D") << false << true << english;
    QTest::newRow("English, flat") << false << false << english;
    QTest::newRow("Serbian, 3D") << true << true << serbian;
    QTest::newRow("Serbian, flat") << true << false << serbian;
}

void TestPlannerPage::chartColourFollowsTheBudgetSentence()
{
    QFETCH(bool, serbian);
    QFETCH(bool, threeD);
    QFETCH(QString, sentence);
    const StartedProgram p(profileSettings(serbian, "OwnBudget=2000\n"));
    MainWindow* w = p.window();
    // 13th: exactly the budget, which the sentence calls exceeded; 14th: over it with nothing burnt; 15th: over the
    // budget but within it with what the day burnt; 16th: over the budget and what it burnt.
    p.logFood(300, QStringLiteral("Pasta"), 2000, kDay.addDays(-2));
    p.logFood(300, QStringLiteral("Pasta"), 2040, kDay.addDays(-1));
    p.logFood(300, QStringLiteral("Pasta"), 2040, kDay);
    p.logActivity(kDay, kCycling, 60, 500);
    p.logFood(300, QStringLiteral("Pasta"), 2400, kDay.addDays(1));
    p.logActivity(kDay.addDays(1), kCycling, 40, 300);
    showPlanner(w);
    if (child<QCheckBox>(w, "HTMLCheckBox_3D")->isChecked() != threeD)
        QTest::mouseClick(child<QCheckBox>(w, "HTMLCheckBox_3D"), Qt::LeftButton);
    pickDay(w, kDay);

    const QString date = zv::translation::uiLocale().toString(kDay, QLocale::ShortFormat);
    QCOMPARE(textOf(w, "Label8"), sentence.arg(date));
    auto* bars = item<QBarSet>(chartOf(w), "Series1Bars");
    QVERIFY(bars);
    QCOMPARE(sortedSelection(bars), (QList<int>{12, 13, 15}));
    QGraphicsObject* depth = depthOf(chartOf(w));
    QVERIFY(depth);
    QCOMPARE(depth->isVisible(), threeD);
    // Each day's own sentence says the same as its bar.
    for (const int day : {13, 14, 16}) {
        pickDay(w, QDate(2024, 3, day));
        QVERIFY2(textOf(w, "Label8")
                     .startsWith(serbian ? QStringLiteral("Danas ste premašili") : QStringLiteral("You have exceeded")),
                 qPrintable(textOf(w, "Label8")));
    }
}

void TestPlannerPage::activityGridSpeaksTheInterfaceLanguage_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<QStringList>("activityHeaders");
    QTest::newRow("English") << false
                             << QStringList{QStringLiteral("Activity"), QStringLiteral("min"), QStringLiteral("kcal")};
    QTest::newRow("Serbian") << true
                             << QStringList{QStringLiteral("Aktivnost"), QStringLiteral("min"), QStringLiteral("kcal")};
}

// The activities' grid is the program's own and is translated; the food grid, bound to the catalog's columns,
// keeps its English names. Neither shows the row's identity.
void TestPlannerPage::activityGridSpeaksTheInterfaceLanguage()
{
    QFETCH(bool, serbian);
    QFETCH(QStringList, activityHeaders);
    const StartedProgram p(profileSettings(serbian));
    MainWindow* w = p.window();
    p.logFood(150, QStringLiteral("Apples, raw"), 78, kDay);
    p.logActivity(kDay, kCycling, 45, 357);
    pickDay(w, kDay);

    const auto shownHeaders = [](QTableView* grid) {
        QStringList headers;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        return headers;
    };
    QCOMPARE(shownHeaders(child<QTableView>(w, "ActivityGrid")), activityHeaders);
    QCOMPARE(shownHeaders(child<QTableView>(w, "DBAdvGrid3")),
             (QStringList{QStringLiteral("Portion (gr)"), QStringLiteral("Foods"), QStringLiteral("kcal"),
                          QStringLiteral("Date"), QStringLiteral("ID No.")}));
}

void TestPlannerPage::exportDatesInTheInterfaceLanguage_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<QString>("from");    // the field as it shows 1 March 2024
    QTest::addColumn<QString>("to");      // 31 March 2024
    QTest::addColumn<QString>("mayFrom"); // 1 May 2024 in the message of an empty range
    QTest::addColumn<QString>("mayTo");
    QTest::newRow("English") << false << QStringLiteral("1 Mar 2024") << QStringLiteral("31 Mar 2024")
                             << QStringLiteral("1 May 2024") << QStringLiteral("31 May 2024");
    QTest::newRow("Serbian") << true << QStringLiteral("1.3.2024.") << QStringLiteral("31.3.2024.")
                             << QStringLiteral("1.5.24.") << QStringLiteral("31.5.24.");
}

// The export's fields and its message write dates as the Planner does, in the interface language.
void TestPlannerPage::exportDatesInTheInterfaceLanguage()
{
    QFETCH(bool, serbian);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, mayFrom);
    QFETCH(QString, mayTo);
    const StartedProgram p(profileSettings(serbian));
    MainWindow* w = p.window();
    pickDay(w, kDay);
    child<QAction>(w, "ExportDiary")->trigger();
    QWidget* range = topLevel("ExportRangeDialog");
    QVERIFY(range && range->isVisible());
    QCOMPARE(child<QDateEdit>(range, "ExportFrom")->text(), from);
    QCOMPARE(child<QDateEdit>(range, "ExportTo")->text(), to);

    child<QDateEdit>(range, "ExportFrom")->setDate(QDate(2024, 5, 1));
    child<QDateEdit>(range, "ExportTo")->setDate(QDate(2024, 5, 31));
    Dialogs::setNextFileName(p.folder().file(QStringLiteral("may.csv")));
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(range, "ExportOk"), Qt::LeftButton);
    QVERIFY(Dialogs::lastShown());
    const QString message = Dialogs::lastShown()->text;
    QVERIFY2(message.contains(mayFrom) && message.contains(mayTo), qPrintable(message));
}

void TestPlannerPage::averageOfTheLoggedDaysAndALegend_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<QStringList>("legend");
    QTest::newRow("English") << false
                             << QStringList{QStringLiteral("Eaten"), QStringLiteral("Over budget"),
                                            QStringLiteral("Burnt"), QStringLiteral("Budget"),
                                            QStringLiteral("7-day average")};
    QTest::newRow("Serbian") << true
                             << QStringList{QStringLiteral("Uneto"), QStringLiteral(u"Preko budžeta"),
                                            QStringLiteral(u"Potrošeno"), QStringLiteral(u"Budžet"),
                                            QStringLiteral("Prosek za 7 dana")};
}

// On 1 December with four logged days in its week, the average line stands at their mean, and the chart says what
// each of its marks is.
void TestPlannerPage::averageOfTheLoggedDaysAndALegend()
{
    QFETCH(bool, serbian);
    QFETCH(QStringList, legend);
    const StartedProgram p(profileSettings(serbian));
    MainWindow* w = p.window();
    const QDate december(2026, 12, 1);
    p.logFood(300, QStringLiteral("Pasta"), 1800, december.addDays(-5));
    p.logFood(300, QStringLiteral("Pasta"), 2100, december.addDays(-3));
    p.logFood(300, QStringLiteral("Pasta"), 1960, december.addDays(-1));
    p.logFood(300, QStringLiteral("Pasta"), 2000, december);
    p.logActivity(december, kCycling, 45, 357);
    pickDay(w, december);

    QChart* chart = chartOf(w);
    const QList<QPointF> average = item<QLineSeries>(chart, "Series3")->points();
    QCOMPARE(average.size(), 1);
    QCOMPARE(average.first(), QPointF(0, 1965));

    QGraphicsObject* legendItem = nullptr;
    for (QGraphicsItem* i : chart->childItems())
        if (QGraphicsObject* o = i->toGraphicsObject(); o && o->objectName() == QLatin1String("Chart1_legend"))
            legendItem = o;
    QVERIFY(legendItem);
    QVERIFY(legendItem->isVisible());
    QStringList names;
    for (QGraphicsItem* i : legendItem->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(i))
            names << text->text();
    QCOMPARE(names, legend);
    // It stands whole between the title and the plot, within the chart.
    const QRectF legendRect = legendItem->mapRectToScene(legendItem->boundingRect());
    QVERIFY2(chart->mapRectToScene(chart->rect()).contains(legendRect), "the legend leaves the chart");
    QVERIFY(legendRect.bottom() <= chart->mapRectToScene(chart->plotArea()).top());
}

void TestPlannerPage::monthPdfDrawsTheChartAsVectors_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<QStringList>("chartTexts"); // the chart's own words, found as text on the page
    QTest::newRow("English") << false
                             << QStringList{QStringLiteral("Your Energy Breakdown for the current month (March)"),
                                            QStringLiteral("7-day average")};
    QTest::newRow("Serbian") << true
                             << QStringList{QStringLiteral(u"Vaš energetski bilans za tekući mesec (mart)"),
                                            QStringLiteral("Prosek za 7 dana")};
}

// The printed month's chart is drawn onto the page, as the table is: the PDF holds its words as text and no
// picture at all, where a screen capture would be one low-resolution image.
void TestPlannerPage::monthPdfDrawsTheChartAsVectors()
{
    QFETCH(bool, serbian);
    QFETCH(QStringList, chartTexts);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    QVERIFY2(!pdftotext.isEmpty() && !pdfimages.isEmpty(),
             "pdftotext and pdfimages are needed (scripts/packages.txt lists poppler-utils)");

    const StartedProgram p(profileSettings(serbian));
    showPastaMonth(p, 2261);

    const QString file = saveMonthPdf(p);
    QCOMPARE(currentBalloonHeader(), zv::_("Success"));

    QProcess images;
    images.start(pdfimages, {QStringLiteral("-list"), file});
    QVERIFY(images.waitForFinished(30000));
    QCOMPARE(images.exitCode(), 0);
    // The list's two heading lines and no image under them.
    const QStringList imageLines =
        QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(imageLines.size() == 2, qPrintable(imageLines.join(QLatin1Char('\n'))));

    QProcess text;
    text.start(pdftotext, {file, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const QString& words : chartTexts)
        QVERIFY2(out.contains(words), qPrintable(out));
}

namespace {

// A day of four foods (an official one, a local one recorded by its name alone, two more official ones) and an
// activity, with a food on the day before; the Planner shows the day.
void logDishDay(const StartedProgram& p)
{
    Diary diary = diaryOf(p.window());
    diary.insert(entry(200, QStringLiteral("Apples, raw, with skin"), 104, kDay, 9003));
    diary.insert({150, QStringLiteral("Sarma"), 225, kDay, std::nullopt});
    diary.insert(entry(45, QStringLiteral("Bread, white, commercially prepared"), 120, kDay, 18069));
    diary.insert(entry(100, QStringLiteral("Yogurt, plain, whole milk, 8 grams protein per 8 ounce"), 61, kDay, 1116));
    diary.insert(entry(300, QStringLiteral("Pasta"), 744, kDay.addDays(-1), 20121));
    p.logActivity(kDay, kCycling, 45, 357);
    pickDay(p.window(), kDay);
}

// Clicks a row of a grid, with the keys held that a user holds.
void clickRow(QTableView* grid, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(cell).center());
}

} // namespace

void TestPlannerPage::saveAsDishOffersTheChosenFoods_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<bool>("byKeys");     // the rows chosen with the keyboard, else by clicks
    QTest::addColumn<bool>("byMnemonic"); // the button pressed through its Alt+letter, else clicked
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("accessibleName");
    const QString english = QStringLiteral("&Save as a dish");
    const QString englishName = QStringLiteral("Save the chosen foods as a dish");
    const QString serbian = QStringLiteral(u"&Sačuvaj kao jelo");
    const QString serbianName = QStringLiteral(u"Sačuvaj izabrane namirnice kao jelo");
    QTest::newRow("English, clicks, button") << false << false << false << english << englishName;
    QTest::newRow("English, keys, Alt+letter") << false << true << true << english << englishName;
    QTest::newRow("Serbian, clicks, Alt+letter") << true << false << true << serbian << serbianName;
    QTest::newRow("Serbian, keys, button") << true << true << false << serbian << serbianName;
}

void TestPlannerPage::saveAsDishOffersTheChosenFoods()
{
    QFETCH(bool, serbian);
    QFETCH(bool, byKeys);
    QFETCH(bool, byMnemonic);
    QFETCH(QString, buttonText);
    QFETCH(QString, accessibleName);
    const StartedProgram p(profileSettings(serbian));
    MainWindow* w = p.window();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    logDishDay(p);
    const QStringList diaryBefore = rowsOf(w, kDay);
    auto* grid = child<QTableView>(w, "DBAdvGrid3");
    auto* button = child<QPushButton>(w, "SaveAsDishButton");
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(button->text(), buttonText);
    QCOMPARE(button->accessibleName(), accessibleName);
    QSignalSpy proposed(&w->session(), &zv::Session::dishProposed);

    // The apples, the local food and the yogurt; the bread between them left out.
    if (byKeys) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Space);
    } else {
        // Chosen out of the grid's order, which the dish keeps all the same.
        clickRow(grid, 3);
        clickRow(grid, 0, Qt::ControlModifier);
        clickRow(grid, 2, Qt::ShiftModifier);
        clickRow(grid, 2, Qt::ControlModifier);
    }
    QVERIFY(button->isEnabled());
    if (byMnemonic)
        QTest::keyClick(w, letterKey(mnemonicOf(button->text())), Qt::AltModifier);
    else
        QTest::mouseClick(button, Qt::LeftButton);

    // An Alt+letter presses the button as a click does, and lets it go a moment later.
    QTRY_COMPARE(proposed.count(), 1);
    const auto offered = proposed.first().first().value<zv::DishProposal>();
    const zv::DishProposal expected{
        {QStringLiteral("Apples, raw, with skin"), 9003, 200},
        {QStringLiteral("Sarma"), std::nullopt, 150},
        {QStringLiteral("Yogurt, plain, whole milk, 8 grams protein per 8 ounce"), 1116, 100},
    };
    QCOMPARE(offered.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(offered[i].foodTitle, expected[i].foodTitle);
        QCOMPARE(offered[i].ndbNo, expected[i].ndbNo);
        QCOMPARE(offered[i].grams, expected[i].grams);
    }
    // Offering changes nothing of the diary, and no box was shown.
    QCOMPARE(rowsOf(w, kDay), diaryBefore);
    QVERIFY(!Dialogs::lastShown());

    // The dish editor opens on them, unnamed: the local food is one only in the Serbian interface, and the English
    // editor says it was left out.
    QWidget* editor = topLevel("DishDialog");
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(child<QLineEdit>(editor, "DishName")->text(), QString());
    const QStringList kept = serbian ? QStringList{expected[0].foodTitle, expected[1].foodTitle, expected[2].foodTitle}
                                     : QStringList{expected[0].foodTitle, expected[2].foodTitle};
    QCOMPARE(gridColumn(editor, 0), kept);
    QCOMPARE(gridColumn(editor, 2), (serbian ? QStringList{"200", "150", "100"} : QStringList{"200", "100"}));
    QCOMPARE(textOf(editor, "DishNote").contains(QStringLiteral("Sarma")), !serbian);
    editor->close();
}

void TestPlannerPage::saveAsDishOnlyWhileFoodsAreChosen_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::newRow("English") << false;
    QTest::newRow("Serbian") << true;
}

void TestPlannerPage::saveAsDishOnlyWhileFoodsAreChosen()
{
    QFETCH(bool, serbian);
    const StartedProgram p(profileSettings(serbian));
    MainWindow* w = p.window();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    logDishDay(p);
    auto* grid = child<QTableView>(w, "DBAdvGrid3");
    auto* activities = child<QTableView>(w, "ActivityGrid");
    auto* button = child<QPushButton>(w, "SaveAsDishButton");
    QSignalSpy proposed(&w->session(), &zv::Session::dishProposed);
    // An Alt+letter that reaches the button holds it down at once; the click follows a moment later.
    const auto pressEveryWay = [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(w, letterKey(mnemonicOf(button->text())), Qt::AltModifier);
        QVERIFY(!button->isDown());
    };

    // A day shown, nothing chosen.
    QVERIFY(!button->isEnabled());
    pressEveryWay();
    // An activity chosen is no food of a dish.
    QCOMPARE(activities->model()->rowCount(), 1);
    clickRow(activities, 0);
    QCOMPARE(activities->selectionModel()->selectedRows().size(), 1);
    QVERIFY(!button->isEnabled());
    pressEveryWay();
    QCOMPARE(proposed.count(), 0);

    // A food chosen, then unchosen with Ctrl and a click.
    clickRow(grid, 1);
    QVERIFY(button->isEnabled());
    clickRow(grid, 1, Qt::ControlModifier);
    QVERIFY(!grid->selectionModel()->hasSelection());
    QVERIFY(!button->isEnabled());

    // Another day read into the grid takes the choice with it.
    clickRow(grid, 1);
    QVERIFY(button->isEnabled());
    pickDay(w, kDay.addDays(-1));
    QCOMPARE(grid->model()->rowCount(), 1);
    QVERIFY(!button->isEnabled());
    pressEveryWay();
    QCOMPARE(proposed.count(), 0);

    // The day's only food chosen and offered: one ingredient.
    clickRow(grid, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(proposed.count(), 1);
    const auto offered = proposed.first().first().value<zv::DishProposal>();
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.first().foodTitle, QStringLiteral("Pasta"));
    QCOMPARE(offered.first().ndbNo, std::optional<qint64>(20121));
    QCOMPARE(offered.first().grams, qint64(300));

    // A removal of the chosen row leaves nothing chosen.
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    child<QAction>(w, "Removeselected1")->trigger();
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(!button->isEnabled());
}

QTEST_MAIN(TestPlannerPage)
#include "tst_plannerpage.moc"
