// The Planner's nutrient panel tried as a new user tries it, in both languages: foods added on the Foods page show
// their protein and fibre for the day against the reference of the language, a local food without fibre makes the
// fibre a least amount, the reference chosen on My Data takes over as it is saved, and an add made while the
// Planner is shown is in its panel at once. The English interface numbers as the system does, the Serbian as
// Serbian.

#include "app/mainwindow.h"
#include "core/clock.h"
#include "core/translation.h"
#include "session/diaryentrymessage.h"
#include "session/session.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/maskededit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace zvtest;
using zv::ui::BalloonHint;

namespace {

// Female, 30 years, 170 cm, 70 kg, the second lifestyle: a budget of 1798 kcal.
const QByteArray kProfile = "[Morvin]\nime=Ana\nGender=1\ntezina-trenutna=70\nVisina=170\nAge=30\nLifeStyle=1\n";
const QByteArray kSerbian = "[Settings]\nLang=sr\nDB_Prefix=sr\n";
const QDate kToday(2024, 6, 15);

// What a Foods add hands the diary, for the English interface that has no local tree.
void addEntry(MainWindow* w, const zv::DiaryEntryMessage& entry)
{
    w->session().diary().addFood(entry, zv::AddDay::Today);
}

// A food of the official list by its number: clicked, its portion typed and calculated, added for today.
void addOfficialFood(MainWindow* w, qint64 ndbNo, const QString& grams)
{
    delete BalloonHint::current();
    openPage(w, "AdvOfficePage2");
    auto* grid = child<QTableView>(w, "DBAdvGrid1");
    const QAbstractItemModel* m = grid->model();
    int row = -1;
    for (int r = 0; m && r < m->rowCount() && row < 0; ++r)
        if (m->index(r, 2).data().toLongLong() == ndbNo)
            row = r;
    QVERIFY2(row >= 0, qPrintable(QString::number(ndbNo)));
    const QModelIndex index = m->index(row, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    typeInto(w, "Edit_Porcija", grams, false);
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    child<QAction>(w, "AddforToday1")->trigger();
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->header(), zv::_("Success"));
}

// A dish of the local tree (the Serbian interface's), likewise.
void addLocalFood(MainWindow* w, const QString& category, const QString& dish, const QString& grams)
{
    delete BalloonHint::current();
    openPage(w, "AdvOfficePage2");
    child<QTabWidget>(w, "AdvOfficePager2")->setCurrentWidget(child<QWidget>(w, "AdvOfficePage6"));
    QApplication::processEvents();
    auto* tree = child<QTreeWidget>(w, "TreeView2");
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !node; ++i)
        for (int j = 0; tree->topLevelItem(i)->text(0) == category && j < tree->topLevelItem(i)->childCount(); ++j)
            if (tree->topLevelItem(i)->child(j)->text(0) == dish)
                node = tree->topLevelItem(i)->child(j);
    QVERIFY2(node, qPrintable(dish));
    node->parent()->setExpanded(true);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    typeInto(w, "Edit_Porcija", grams, false);
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    child<QAction>(w, "AddforToday1")->trigger();
    QCOMPARE(BalloonHint::current()->header(), zv::_("Success"));
}

void showToday(MainWindow* w)
{
    openPage(w, "AdvOfficePage7");
    child<QCalendarWidget>(w, "MonthCalendar1")->setSelectedDate(kToday);
}

// A row of the panel as "amount | share | verdict".
QString rowText(MainWindow* w, const char* row)
{
    QWidget* r = child<QWidget>(child<QWidget>(w, "NutrientPanel"), row);
    return textOf(r, "amount") + QStringLiteral(" | ") + textOf(r, "share") + QStringLiteral(" | ")
        + child<QProgressBar>(r, "bar")->property("verdict").toString();
}

} // namespace

class TestNutrientPanel : public QObject {
    Q_OBJECT

private slots:
    void newUsersDay_data()
    {
        QTest::addColumn<bool>("serbian");
        QTest::addColumn<QString>("protein");
        QTest::addColumn<QString>("fiber");
        QTest::addColumn<QString>("reference");
        // The US and the EU both set protein at 50 g; the EU sets no fibre.
        QTest::newRow("English") << false << QStringLiteral("7.3 g | 15 % of 50.0 g | ")
                                 << QStringLiteral("3.6 g | 13 % of 28.0 g | ") << QStringLiteral("21 CFR 101.9");
        QTest::newRow("Serbian") << true << QStringLiteral("7,3 g | 15 % od 50,0 g | ")
                                 << QStringLiteral("3,6 g | bez referentne vrednosti | ")
                                 << QStringLiteral("Uredba (EU) br. 1169/2011");
    }

    // 150 g of apples and 200 g of yogurt: protein 0.39 + 6.94 = 7.33 g, 15 % of 50 g; fibre 3.6 g (the yogurt's
    // 0 g is a value). A local dish the same day knows no fibre: "at least", one food without a value.
    void newUsersDay()
    {
        QFETCH(bool, serbian);
        QFETCH(QString, protein);
        QFETCH(QString, fiber);
        QFETCH(QString, reference);
        ProgramFolder folder;
        folder.writeIni(kProfile + (serbian ? kSerbian : QByteArray()));
        const zv::clock::FixedToday today(kToday);
        RunningProgram p = startProgram(folder);
        MainWindow* w = p.window.get();
        addOfficialFood(w, 9003, QStringLiteral("150")); // Apples, raw, with skin
        addOfficialFood(w, 1116, QStringLiteral("200")); // Yogurt, plain, whole milk, 8 grams protein per 8 ounce
        showToday(w);
        QVERIFY(child<QWidget>(w, "NutrientPanel")->isVisible());
        QCOMPARE(rowText(w, "Nutrient_Protein"), protein);
        QCOMPARE(rowText(w, "Nutrient_Fiber"), fiber);
        const QString line = textOf(w, "NutrientReferenceLine");
        QVERIFY2(line.contains(reference), qPrintable(line));
        QCOMPARE(textOf(w, "NutrientTitle"), zv::_("Nutrients"));

        if (serbian) {
            addLocalFood(w, QStringLiteral("Roštilj"), QStringLiteral("Pljeskavica"), QStringLiteral("200"));
        } else {
            // The English interface has no local tree: the entry a local food's add sends.
            addEntry(w, zv::DiaryEntryMessage{200, QStringLiteral("Sarma"), 300, std::nullopt, zv::store::Nutrients{}});
        }
        showToday(w);
        const QString fiberNow = rowText(w, "Nutrient_Fiber");
        QVERIFY2(
            fiberNow.startsWith(zv::_("at least %1").arg(serbian ? QStringLiteral("3,6 g") : QStringLiteral("3.6 g"))
                                + QStringLiteral(" (") + zv::_("1 food without a value") + u')'),
            qPrintable(fiberNow));
        // The average of the one day with entries is the day.
        QCOMPARE(textOf(child<QWidget>(w, "NutrientAverage_Fiber"), "amount"),
                 textOf(child<QWidget>(w, "Nutrient_Fiber"), "amount"));
    }

    // A limit passed turns the bar to the warning colour; an amount to reach shows when it is reached; an add made
    // while the Planner is in view is in its panel at once.
    void limitsAndAmountsToReachFollowTheDiary()
    {
        ProgramFolder folder;
        folder.writeIni(kProfile);
        const zv::clock::FixedToday today(kToday);
        RunningProgram p = startProgram(folder);
        MainWindow* w = p.window.get();
        showToday(w);
        QCOMPARE(rowText(w, "Nutrient_Protein"), QStringLiteral("0.0 g | 0 % of 50.0 g | "));
        zv::store::Nutrients lots;
        lots[zv::store::Nutrient::Protein] = 60;
        lots[zv::store::Nutrient::Sodium] = 2500;
        addEntry(w, zv::DiaryEntryMessage{500, QStringLiteral("Cheese"), 1500, 1040, lots});
        QCOMPARE(rowText(w, "Nutrient_Protein"),
                 QStringLiteral("60.0 g | 120 % of 50.0 g, ") + zv::_("reached") + QStringLiteral(" | reached"));
        QCOMPARE(rowText(w, "Nutrient_Sodium"),
                 QStringLiteral("2,500 mg | 109 % of 2,300 mg, ") + zv::_("over the limit")
                     + QStringLiteral(" | over"));
    }

    // My Data's reference, scaled to the budget, and an own target: the Planner follows them as they are saved.
    void referenceChosenOnMyData()
    {
        ProgramFolder folder;
        folder.writeIni(kProfile);
        const zv::clock::FixedToday today(kToday);
        RunningProgram p = startProgram(folder);
        MainWindow* w = p.window.get();
        showToday(w);
        QCOMPARE(rowText(w, "Nutrient_Protein"), QStringLiteral("0.0 g | 0 % of 50.0 g | "));
        openPage(w, "AdvOfficePage3");
        auto* list = child<QComboBox>(w, "NutrientReference");
        QCOMPARE(list->currentIndex(), 0); // the US's in English
        list->setCurrentIndex(1);
        child<QCheckBox>(w, "NutrientReferenceScaled")->setChecked(true);
        typeInto(w, "OwnTarget_Fiber", QStringLiteral("30"));
        QTest::mouseClick(child<QPushButton>(w, "SaveNutrientTargets"), Qt::LeftButton);
        QCOMPARE(BalloonHint::current()->header(), zv::_("Success"));
        const QByteArray ini = folder.readIni();
        QVERIFY2(ini.contains("NutrientReference=EU") && ini.contains("NutrientReferenceScaled=1")
                     && ini.contains("OwnFiber=30"),
                 ini.constData());

        // The Planner's panel, out of view, has followed the save; its next showing shows the same.
        // 50 g x 1798 / 2000 = 44.95 g.
        for (bool shownAgain : {false, true}) {
            if (shownAgain)
                showToday(w);
            QCOMPARE(rowText(w, "Nutrient_Protein"), QStringLiteral("0.0 g | 0 % of 45.0 g | "));
            QCOMPARE(rowText(w, "Nutrient_Fiber"), QStringLiteral("0.0 g | 0 % of 30.0 g (own) | "));
            QVERIFY(textOf(w, "NutrientReferenceLine").contains(QStringLiteral("scaled to 1,798 kcal")));
        }

        // A target the field cannot mean is refused at the field and nothing is written.
        openPage(w, "AdvOfficePage3");
        typeInto(w, "OwnTarget_Protein", QStringLiteral("1200"));
        delete BalloonHint::current();
        QTest::mouseClick(child<QPushButton>(w, "SaveNutrientTargets"), Qt::LeftButton);
        QCOMPARE(BalloonHint::current()->header(), zv::_("Error"));
        QCOMPARE(BalloonHint::current()->anchor(), child<QWidget>(w, "OwnTarget_Protein"));
        QCOMPARE(folder.readIni(), ini);
    }
};

QTEST_MAIN(TestNutrientPanel)
#include "tst_nutrientpanel.moc"
