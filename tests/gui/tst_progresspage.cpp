// The Progress page driven as a user drives it, on the program folder's planner.db: weights added for several
// days, the log and its trend, the sentences, removal, the current weight following the newest entry, refusals,
// and the question before a day's weight is replaced.
#include "app/tform1.h"
#include "core/translation.h"
#include "profile/statusbar.h"
#include "progress/progresscontroller.h"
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
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QXYSeries>

#include <cmath>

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

// The program in English or in Serbian.
std::unique_ptr<Program> startIn(bool serbian)
{
    return start(serbian ? kProfile + "[Settings]\nLang=sr\nDB_Prefix=sr\n" : kProfile);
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

QList<WeightRow> stored(TForm1* w) { return WeightLog(*w->session().planner).entries(); }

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
        QCOMPARE(textOf(w, "WeightKg"), QStringLiteral(" 20.0"));
        QCOMPARE(stored(w), (QList<WeightRow>{{kToday, 20}}));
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
        TForm1* w = p->w;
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
        TForm1* w = p->w;
        const WeightLog log(*w->session().planner);
        for (int d = 13; d >= 0; --d)
            log.put({kToday.addDays(-d), 95.0 - 0.1 * (13 - d)});
        const zv::store::Diary diary(*w->session().planner);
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
        TForm1* w = p->w;
        // Falling half a kilogram a week from 95 kg: the goal of 80 kg is months away.
        const WeightLog log(*w->session().planner);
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
        TForm1* w = p->w;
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
    }
};

QTEST_MAIN(TestProgressPage)
#include "tst_progresspage.moc"
