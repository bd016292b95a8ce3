// The Foods page driven as a user drives it: the official list with its category, find box and search bar, a
// click and the arrow keys showing a food, the portion calculator and what it hands to the Planner, the local
// tree, the user's own foods and the foods added last.
#include "core/clock.h"
#include "core/translation.h"
#include "exchange/exchangefile.h"
#include "foods/addfooddialog.h"
#include "foods/core/officialfood.h"
#include "foods/foodscontroller.h"
#include "planner/plannercontroller.h"
#include "session/diaryentrymessage.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/dishes.h"
#include "support/mnemonics.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace zvtest;
using zv::foods::FoodsController;
using zv::ui::BalloonHint;
using zv::ui::Dialogs;
using zv::ui::MaskedEdit;

namespace {

const QByteArray kSerbianIni = "[Settings]\nLang=sr\nDB_Prefix=sr\n[Morvin]\nime=Ana\n";

FoodsController* controllerOf(MainWindow* w) { return w->findChild<FoodsController*>(); }

QTableView* gridOf(QWidget* w) { return child<QTableView>(w, "DBAdvGrid1"); }

void showFoodsPage(MainWindow* w)
{
    delete BalloonHint::current(); // a greeting of the start
    openPage(w, "AdvOfficePage2");
}

// The grid row of a food number; -1 when the list does not show it.
int rowOfFood(QTableView* grid, qint64 ndbNo)
{
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 2).data().toLongLong() == ndbNo)
            return r;
    return -1;
}

qint64 currentFood(QTableView* grid) { return grid->model()->index(grid->currentIndex().row(), 2).data().toLongLong(); }

void clickFood(QTableView* grid, qint64 ndbNo)
{
    const int row = rowOfFood(grid, ndbNo);
    QVERIFY2(row >= 0, qPrintable(QString::number(ndbNo)));
    const QModelIndex index = grid->model()->index(row, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

QStringList nutrientLabels(QWidget* w)
{
    QStringList texts;
    for (const auto& row : zv::foods::kNutrientRows)
        texts << textOf(w, row.valueLabel);
    return texts;
}

void typePortion(QWidget* w, const QString& grams)
{
    auto* field = child<MaskedEdit>(w, "Edit_Porcija");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, grams);
}

// The local food tree as the catalog holds it: categories with their foods below them. Building the trees is
// the catalog's own work; the tests only need the nodes to click.
void fillLocalTree(MainWindow* w)
{
    auto* tree = child<QTreeWidget>(w, "TreeView2");
    tree->clear();
    const zv::store::Catalog catalog(*w->session().catalog(), w->session().tablePrefix());
    for (const zv::store::FoodCategory& category : catalog.foodCategories()) {
        auto* node = new QTreeWidgetItem(tree, {category.name});
        for (const zv::store::Food& food : catalog.foods(category.name))
            new QTreeWidgetItem(node, {food.name});
    }
}

QTreeWidgetItem* treeNode(QWidget* w, const QString& category, const QString& food = QString())
{
    auto* tree = child<QTreeWidget>(w, "TreeView2");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree->topLevelItem(i);
        if (node->text(0) != category)
            continue;
        if (food.isEmpty())
            return node;
        for (int j = 0; j < node->childCount(); ++j)
            if (node->child(j)->text(0) == food)
                return node->child(j);
    }
    return nullptr;
}

void clickNode(QWidget* w, QTreeWidgetItem* node)
{
    auto* tree = child<QTreeWidget>(w, "TreeView2");
    if (node->parent())
        node->parent()->setExpanded(true);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

void showLocalPage(QWidget* w)
{
    auto* pager = child<QTabWidget>(w, "AdvOfficePager2");
    pager->setCurrentWidget(child<QWidget>(w, "AdvOfficePage6"));
    QApplication::processEvents();
}

void saveShot(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// The add-food dialog's fields filled as typed.
void fillAddDialog(QWidget* d, const QString& name, const QString& kcal, const QString& protein, const QString& carbs,
                   const QString& fat)
{
    const std::pair<const char*, QString> fields[] = {
        {"imenamirnice", name}, {"kcal", kcal}, {"proetini", protein}, {"uhidrati", carbs}, {"masti", fat}};
    for (const auto& [field, text] : fields) {
        auto* edit = child<QLineEdit>(d, field);
        edit->setFocus();
        if (!text.isEmpty())
            QTest::keyClicks(edit, text);
    }
}

} // namespace

class TestFoodsPage : public QObject {
    Q_OBJECT

private slots:
    void init() { Dialogs::reset(); }
    void categoryAndFindBox();
    void clickAndArrowKeysShowAFood();
    void searchBarWrapsAndSelects();
    void portionOnTheOfficialList();
    void localCalculationOnTheLocalTree();
    void addStoresWhatTheResultShows();
    void refusedClickSaysWhyEveryTime();
    void unreadableOwnFoodCanBeRemoved();
    void missingNutrientShowsNoValue();
    void addFoodRefusals_data();
    void addFoodRefusals();
    void escapeAndTwoAdds();
    void removeLeavesTheBuiltInFood();
    void recentFoodLoggedAgain_data();
    void recentFoodLoggedAgain();
    void recentLocalAndVanishedOwnFood();
    void recentRowPickedAndAdded_data();
    void recentRowPickedAndAdded();
    void recentListReadOncePerDiaryChange();
    void dishesLeaveWithTheOwnFoods();
    void mnemonics_data();
    void mnemonics();
};

void TestFoodsPage::categoryAndFindBox()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    QTableView* grid = gridOf(w);
    QCOMPARE(grid->model()->rowCount(), 7413);
    QCOMPARE(grid->columnWidth(0), 410);
    QCOMPARE(textOf(w, "Label12"), QStringLiteral("7413 groceries"));

    auto* category = child<QComboBox>(w, "AdvComboBox1");
    grid->setColumnWidth(0, 300);  // the user's width outlives the new statement
    category->setCurrentIndex(12); // "Fruits and Fruit Juices", chosen by position
    QCOMPARE(grid->model()->rowCount(), 321);
    QCOMPARE(textOf(w, "Label12"), QStringLiteral("321 groceries"));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("Fruits and Fruit Juices"));
    QCOMPARE(grid->model()->index(320, 1).data().toString(), QStringLiteral("Fruits and Fruit Juices"));
    QCOMPARE(grid->columnWidth(0), 300);

    // The find box narrows after a pause, anywhere in the description and in any case; typing leaves the count.
    auto* find = child<QLineEdit>(w, "JvDBFindEdit1");
    find->setFocus();
    QTest::keyClicks(find, QStringLiteral("app"));
    QTRY_VERIFY(grid->model()->rowCount() < 321);
    QVERIFY(rowOfFood(grid, 9003) >= 0);
    QCOMPARE(textOf(w, "Label12"), QStringLiteral("321 groceries"));
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        QVERIFY(grid->model()->index(r, 0).data().toString().contains(QLatin1String("app"), Qt::CaseInsensitive));
    const int fruitMatches = grid->model()->rowCount();

    // It stays in force when the category changes.
    category->setCurrentIndex(0);
    const int allMatches = grid->model()->rowCount();
    QVERIFY(allMatches > fruitMatches);
    QVERIFY(allMatches < 7413);
    QCOMPARE(textOf(w, "Label12"), QStringLiteral("%1 groceries").arg(allMatches));
    QVERIFY(!BalloonHint::current());

    // A category that leaves at most one food under the find box's text shows the note; "Filter" finding nothing
    // hides the count as well.
    find->setText(QStringLiteral("Apples, raw, with skin"));
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton9"), Qt::LeftButton);
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(textOf(w, "Label12"), QStringLiteral("1 grocerie"));
    category->setCurrentIndex(12);
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->text(), zv::foods::filterNoteText());
    QCOMPARE(BalloonHint::current()->header(), QStringLiteral("Note"));
    QCOMPARE(BalloonHint::current()->anchor(), find);
    delete BalloonHint::current();

    find->setText(QStringLiteral("no such food at all"));
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton9"), Qt::LeftButton);
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(child<QLabel>(w, "Label12")->isHidden());
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->text(), zv::foods::filterNoteText());

    // Emptying the box brings the category's foods back.
    find->clear();
    QTRY_COMPARE(grid->model()->rowCount(), 321);
}

void TestFoodsPage::clickAndArrowKeysShowAFood()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    QTableView* grid = gridOf(w);
    auto* calculator = child<zv::ui::HeaderPanel>(w, "acHeaderPanel_KalkulatorObroka");
    QCOMPARE(textOf(w, "Label_FatHiLow"), QStringLiteral("- Fat -"));

    clickFood(grid, 1001);
    QCOMPARE(nutrientLabels(w),
             (QStringList{"717", "81.11", "51.37", "215", "0.85", "576", "0.06", "0", "0.06", "24"}));
    QCOMPARE(textOf(w, "Label_FatHiLow"), QStringLiteral("Hi Fat"));
    QCOMPARE(child<QLabel>(w, "Label_FatHiLow")->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(!child<QLabel>(w, "Image_Fat")->pixmap().isNull());
    QCOMPARE(calculator->rightCaption(), QStringLiteral("Butter, salted"));
    QCOMPARE(controllerOf(w)->selectedFood().KcalPerGram, 7.17);

    // The arrow key moves to the food above and shows it; its 34-character name is cut to 33 in the title.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(currentFood(grid), 4602);
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("499"));
    QCOMPARE(textOf(w, "Label_Fat"), QStringLiteral("55.1"));
    QCOMPARE(calculator->rightCaption(), QStringLiteral("Butter, light, stick, without sal..."));

    // The fat level comes from My Data once its Settings are saved; the same row clicked again is judged anew.
    child<MaskedEdit>(w, "MaskEdit4")->setValue(QStringLiteral("90"));
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "Button_MojePostavkeZapamti"), Qt::LeftButton);
    QCOMPARE(w->session().fatLevel().grams, std::optional<int>(90));
    clickFood(grid, 4602);
    QCOMPARE(textOf(w, "Label_FatHiLow"), QStringLiteral("Low Fat"));
    QCOMPARE(child<QLabel>(w, "Label_FatHiLow")->palette().color(QPalette::WindowText), QColor(Qt::green));
}

void TestFoodsPage::searchBarWrapsAndSelects()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    QTableView* grid = gridOf(w);
    child<QLineEdit>(w, "FindEdit")->setText(QStringLiteral("APPLES, raw, without skin"));
    auto* next = child<QPushButton>(w, "FindNext");
    auto* previous = child<QPushButton>(w, "FindPrevious");

    const struct {
        QPushButton* button;
        qint64 food;
    } steps[] = {{next, 9004}, {next, 9005}, {next, 9006}, {next, 9004}, {previous, 9006}, {previous, 9005}};
    for (const auto& step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        QCOMPARE(currentFood(grid), step.food);
        const QModelIndexList selected = grid->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), grid->currentIndex().row());
        QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
    }
    // The found row is shown like a picked one.
    QCOMPARE(child<zv::ui::HeaderPanel>(w, "acHeaderPanel_KalkulatorObroka")->rightCaption(),
             QStringLiteral("Apples, raw, without skin, cooked..."));
}

void TestFoodsPage::portionOnTheOfficialList()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    FoodsController* foods = controllerOf(w);
    QSignalSpy planner(&w->session().diary(), &zv::DiaryService::diaryChanged);

    // Before any calculation the Add commands say that there is nothing to record, and ask for no date.
    for (const char* action : {"AddforToday1", "AddforYesterday1", "Addforotherdate1"}) {
        delete BalloonHint::current();
        child<QAction>(w, action)->trigger();
        QVERIFY(BalloonHint::current());
        QCOMPARE(BalloonHint::current()->header(), QStringLiteral("Announcement"));
        QCOMPARE(BalloonHint::current()->text(),
                 QStringLiteral("To add meal into planner, first define how much you ate."));
        QCOMPARE(BalloonHint::current()->iconName(), QStringLiteral("warning"));
        QCOMPARE(BalloonHint::current()->anchor(), child<QWidget>(w, "AdvGlowButton_AddToPlanner"));
        QVERIFY(!topLevel("Form_PickDate") || !topLevel("Form_PickDate")->isVisible());
    }
    QCOMPARE(planner.count(), 0);

    typePortion(w, QString());
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->text(), QStringLiteral("Please, enter valid data."));
    QCOMPARE(BalloonHint::current()->anchor()->objectName(), QStringLiteral("acHeaderPanel_KalkulatorObroka"));

    typePortion(w, QStringLiteral("150"));
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QCOMPARE(panelText(w, "acHeaderPanel_UneliSte"), QStringLiteral("[B]Please, choose a foodstuff.[]"));
    QVERIFY(!foods->selectedFood().shownEntry);

    clickFood(gridOf(w), 9003);
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("52"));
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QCOMPARE(panelText(w, "acHeaderPanel_UneliSte"),
             QStringLiteral("[B]Apples, raw, with skin, 150 gr:[]\n\n78 kcal (327 KJ)\n0.39 gr proteins\n"
                            "20.715 gr carbo-hydrates\n0.255 gr fats"));
    saveShot(w, "foods-official-en");

    // Each command stores what the panel shows, for its day: the date dialog's day for the third.
    const QDate today(2024, 6, 15);
    const zv::clock::FixedToday clock(today);
    const struct {
        const char* action;
        QDate day;
    } commands[] = {
        {"AddforToday1", today}, {"AddforYesterday1", today.addDays(-1)}, {"Addforotherdate1", today.addDays(-9)}};
    for (const auto& command : commands) {
        child<QAction>(w, command.action)->trigger();
        if (QWidget* dialog = topLevel("Form_PickDate"); dialog && dialog->isVisible()) {
            QCOMPARE(planner.count(), 0); // nothing until OK
            child<QCalendarWidget>(dialog, "PlannerCalendar1")->setSelectedDate(command.day);
            QTest::mouseClick(child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }
        QCOMPARE(planner.count(), 1);
        QCOMPARE(planner.takeFirst(), (QVariantList{command.day, command.day}));
        const zv::store::Statement row = w->session().diary().database()->query(zv::store::Diary::dayRows(command.day));
        QCOMPARE(row.integer(zv::store::Diary::VolumeGrColumn), 150);
        QCOMPARE(row.text(zv::store::Diary::FoodTitleColumn), QStringLiteral("Apples, raw, with skin"));
        QCOMPARE(row.integer(zv::store::Diary::KcalColumn), 78);
        QCOMPARE(row.integer(zv::store::Diary::NdbNoColumn), 9003);
    }
}

void TestFoodsPage::localCalculationOnTheLocalTree()
{
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    FoodsController* foods = controllerOf(w);

    clickFood(gridOf(w), 9003);
    typePortion(w, QStringLiteral("150"));
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QVERIFY(foods->selectedFood().shownEntry);
    saveShot(w, "foods-official-sr");

    showLocalPage(w);
    QVERIFY(child<QWidget>(w, "AdvGlowButton_AddToPlanner")->isHidden());
    QVERIFY(child<QWidget>(w, "Label_Calories")->isHidden());
    fillLocalTree(w);
    auto* tree = child<QTreeWidget>(w, "TreeView2");
    QVERIFY(tree->topLevelItemCount() > 0);
    QTreeWidgetItem* category = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !category; ++i)
        if (tree->topLevelItem(i)->childCount() > 0)
            category = tree->topLevelItem(i);
    QVERIFY(category);
    QTreeWidgetItem* food = category->child(0);
    const QString name = food->text(0);
    clickNode(w, food);
    QCOMPARE(foods->selectedFood().LocalTitle, name);
    QVERIFY(panelText(w, "acHeaderPanel_Namirnica")
                .startsWith(QStringLiteral("[B]") + name + QStringLiteral(", 100 gr:[]")));
    QVERIFY(!child<QPushButton>(w, "AdvGlowButton5")->isEnabled()); // a built-in food

    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QVERIFY(panelText(w, "acHeaderPanel_UneliSte")
                .startsWith(QStringLiteral("[B]") + name + QStringLiteral(", 150 gr:[]")));
    QVERIFY(foods->selectedFood().shownEntry);
    QCOMPARE(foods->selectedFood().shownEntry->foodTitle, name);
    QCOMPARE(foods->selectedFood().shownEntry->ndbNo, std::nullopt);
    saveShot(w, "foods-local-sr");

    // A category after a food: no food is picked any more.
    clickNode(w, category);
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QCOMPARE(panelText(w, "acHeaderPanel_UneliSte"),
             QStringLiteral("[B]") + zv::_("Please, choose a foodstuff.") + QStringLiteral("[]"));
    QVERIFY(!foods->selectedFood().shownEntry);
}

namespace {

// The diary rows of planner.db as "grams|title|kcal|number" (the number empty for NULL), in the order added; those
// of one day when it is given.
QStringList diaryRows(const ProgramFolder& folder, const QDate& day = QDate())
{
    const auto db = zv::store::Database::open({folder.file(QStringLiteral("planner.db"))});
    QStringList rows;
    for (auto s = db.query({QStringLiteral("SELECT volume_gr, food_title, kcal, ndb_no FROM data "
                                           "WHERE ?1 IS NULL OR date_row = ?1 ORDER BY rowid"),
                            {day.isValid() ? QVariant(day) : QVariant()}});
         !s.atEnd(); s.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(s.text(0), s.text(1), s.text(2), s.value(3).isNull() ? QString() : s.text(3));
    return rows;
}

} // namespace

// Add stores the portion the result panel shows, a local dish by its name, portion and energy; with nothing
// storable shown it says so and stores nothing.
void TestFoodsPage::addStoresWhatTheResultShows()
{
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    auto* calculate = child<QPushButton>(w, "Button_SracunajNamirnicu");

    clickFood(gridOf(w), 9003);
    typePortion(w, QStringLiteral("150"));
    QTest::mouseClick(calculate, Qt::LeftButton);

    showLocalPage(w);
    fillLocalTree(w);
    QTreeWidgetItem* dish = treeNode(w, QStringLiteral("Roštilj"), QStringLiteral("Pljeskavica"));
    QVERIFY(dish);
    clickNode(w, dish);
    typePortion(w, QStringLiteral("200"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    child<QTabWidget>(w, "AdvOfficePager2")->setCurrentWidget(child<QWidget>(w, "AdvOfficePage5"));
    QApplication::processEvents();
    QTest::mouseClick(calculate, Qt::LeftButton);
    const QString shown = panelText(w, "acHeaderPanel_UneliSte");
    QVERIFY2(shown.startsWith(QStringLiteral("[B]Pljeskavica, 200 gr:[]\n\n590 kcal")), qPrintable(shown));

    delete BalloonHint::current();
    child<QAction>(w, "AddforToday1")->trigger();
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->header(), zv::_("Success"));
    QCOMPARE(diaryRows(folder), QStringList{QStringLiteral("200|Pljeskavica|590|")});

    // The Planner counts the local dish like any entry.
    openPage(w, "AdvOfficePage7");
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("590"));
    QCOMPARE(child<QTableView>(w, "DBAdvGrid3")->model()->rowCount(), 1);

    // Shown again, the official sub-page starts with an empty result: nothing to store.
    openPage(w, "AdvOfficePage2");
    showLocalPage(w);
    child<QTabWidget>(w, "AdvOfficePager2")->setCurrentWidget(child<QWidget>(w, "AdvOfficePage5"));
    QApplication::processEvents();
    QCOMPARE(panelText(w, "acHeaderPanel_UneliSte"), QString());
    delete BalloonHint::current();
    child<QAction>(w, "AddforYesterday1")->trigger();
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->header(), zv::_("Announcement"));
    QCOMPARE(diaryRows(folder).size(), 1);
}

// Every refused click on a food says why, the same row clicked again included.
void TestFoodsPage::refusedClickSaysWhyEveryTime()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    child<MaskedEdit>(w, "MaskEdit4")->setText(QString());
    QVERIFY(!w->session().fatLevel().grams);
    for (int click = 0; click < 2; ++click) {
        QTest::qWait(QApplication::doubleClickInterval() + 50); // two clicks, not a double click
        Dialogs::clearLastShown();
        Dialogs::setNextAnswer(Dialogs::Result::Ok);
        clickFood(gridOf(w), 1001);
        QVERIFY2(Dialogs::lastShown(), qPrintable(QStringLiteral("click %1 said nothing").arg(click + 1)));
        QCOMPARE(Dialogs::pendingAnswers(), 0);
        QVERIFY(Dialogs::lastShown()->text.contains(QLatin1String("fat limit")));
    }
}

// An own food with a stored value that is no number: the pick shows it and names the value, and Remove stays
// possible.
void TestFoodsPage::unreadableOwnFoodCanBeRemoved()
{
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    const zv::store::Catalog catalog(*w->session().catalog(), w->session().tablePrefix());
    QVERIFY(catalog.addFood(QStringLiteral("Moja pita"), QStringLiteral("abc"), QStringLiteral("6"),
                            QStringLiteral("1"), QStringLiteral("2")));
    showFoodsPage(w);
    showLocalPage(w);
    fillLocalTree(w);
    QTreeWidgetItem* pie = treeNode(w, QStringLiteral("Moje namirnice"), QStringLiteral("Moja pita"));
    QVERIFY(pie);
    clickNode(w, pie); // a box here would fail the test
    QVERIFY(!Dialogs::lastShown());
    const QString panel = panelText(w, "acHeaderPanel_Namirnica");
    QVERIFY2(panel.startsWith(QStringLiteral("[B]Moja pita, 100 gr:[]")), qPrintable(panel));
    QVERIFY2(panel.contains(QStringLiteral("„abc“")), qPrintable(panel));
    auto* remove = child<QPushButton>(w, "AdvGlowButton5");
    QVERIFY(remove->isEnabled());

    // It cannot be calculated.
    typePortion(w, QStringLiteral("100"));
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QCOMPARE(panelText(w, "acHeaderPanel_UneliSte"),
             QStringLiteral("[B]") + zv::_("Please, choose a foodstuff.") + QStringLiteral("[]"));

    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(catalog.foodsByName(QStringLiteral("Moja pita")).isEmpty());
}

// A nutrient the USDA data has no value for is not shown as 0 (the portion result: tst_foodcalculator).
void TestFoodsPage::missingNutrientShowsNoValue()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    // Beef broth (06432) has no sugar row.
    clickFood(gridOf(w), 6432);
    QCOMPARE(textOf(w, "Label_Sugar"), QStringLiteral("\u2013"));
    QCOMPARE(child<QLabel>(w, "Label_Sugar")->toolTip(), zv::_("no value in the USDA data"));
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("12"));
    QCOMPARE(child<QLabel>(w, "Label_Calories")->toolTip(), QString());

    // The portion result of a food with every amount known carries no note.
    typePortion(w, QStringLiteral("100"));
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QVERIFY(!panelText(w, "acHeaderPanel_UneliSte").contains(QStringLiteral("\u2013")));
    QCOMPARE(child<QWidget>(w, "acHeaderPanel_UneliSte")->toolTip(), QString());
}

void TestFoodsPage::addFoodRefusals_data()
{
    QTest::addColumn<QStringList>("typed"); // name, kcal, proteins, carbohydrates, fats
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << QByteArray("imenamirnice")
                             << "You must enter the type of the grocery.";
    QTest::newRow("blank name, all numbers") << QStringList{"   ", "52", "1", "2", "3"} << QByteArray("imenamirnice")
                                             << "You must enter the type of the grocery.";
    QTest::newRow("no kcal") << QStringList{"Kasa", "", "", "", ""} << QByteArray("kcal")
                             << "You must enter the number of calories.";
    QTest::newRow("no proteins") << QStringList{"Kasa", "52", "", "2", "3"} << QByteArray("proetini")
                                 << "You must enter the amount of proteins in grams.";
    QTest::newRow("no carbohydrates") << QStringList{"Kasa", "52", ".5", "", ""} << QByteArray("uhidrati")
                                      << "You must enter the amount of carbon-hydrates in grams.";
    QTest::newRow("no fats") << QStringList{"Kasa", "52", "1", "2", ""} << QByteArray("masti")
                             << "You must enter the amount of fats in grams.";
}

void TestFoodsPage::addFoodRefusals()
{
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, field);
    QFETCH(QString, message);
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    QSignalSpy changed(&w->session(), &zv::Session::catalogChanged);
    const zv::store::Catalog catalog(*w->session().catalog(), w->session().tablePrefix());
    const qint64 lastId = catalog.lastId(zv::store::Catalog::Table::Foods);

    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton8"), Qt::LeftButton);
    QWidget* d = topLevel("Form_DodajNamirnicu");
    QVERIFY(d && d->isVisible());
    QApplication::setActiveWindow(d);
    fillAddDialog(d, typed.at(0), typed.at(1), typed.at(2), typed.at(3), typed.at(4));
    QTest::mouseClick(child<QPushButton>(d, "AdvGlowButton2"), Qt::LeftButton);

    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->text(), zv::_(message.toUtf8().constData()));
    QCOMPARE(BalloonHint::current()->header(), zv::_("Error"));
    QCOMPARE(BalloonHint::current()->anchor()->objectName(), QString::fromLatin1(field));
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(d, field.constData()));
    QVERIFY(d->isVisible());
    QCOMPARE(catalog.lastId(zv::store::Catalog::Table::Foods), lastId);
    QCOMPARE(changed.count(), 0);
}

void TestFoodsPage::escapeAndTwoAdds()
{
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    QSignalSpy changed(&w->session(), &zv::Session::catalogChanged);
    const zv::store::Catalog catalog(*w->session().catalog(), w->session().tablePrefix());
    const qint64 lastId = catalog.lastId(zv::store::Catalog::Table::Foods);
    auto* add = child<QPushButton>(w, "AdvGlowButton8");

    // Escape closes the dialog and stores nothing; the next showing starts empty.
    QTest::mouseClick(add, Qt::LeftButton);
    QWidget* d = topLevel("Form_DodajNamirnicu");
    QApplication::setActiveWindow(d);
    fillAddDialog(d, QStringLiteral("Kasa"), QStringLiteral("52"), QStringLiteral("1"), QStringLiteral("2"),
                  QStringLiteral("3"));
    QVERIFY(child<QLabel>(d, "Primer4")->isVisible()); // the hint of the field being typed into
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(catalog.lastId(zv::store::Catalog::Table::Foods), lastId);

    const QString names[] = {QStringLiteral(" Moja kaša "), QStringLiteral("Moj sok")};
    for (const QString& name : names) {
        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QApplication::setActiveWindow(d);
        QCOMPARE(textOf(d, "imenamirnice"), QString());
        QCOMPARE(textOf(d, "kcal").trimmed(), QStringLiteral(".")); // no digit in any place
        fillAddDialog(d, QString(), QStringLiteral("52.5"), QStringLiteral(".5"), QStringLiteral("12"),
                      QStringLiteral("3.2"));
        child<QLineEdit>(d, "imenamirnice")->setText(name); // QTest types ASCII only
        QTest::mouseClick(child<QPushButton>(d, "AdvGlowButton2"), Qt::LeftButton);
        QVERIFY(!d->isVisible());
    }
    QCOMPARE(changed.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const QList<zv::store::Food> rows = catalog.foodsByName(names[i]);
        QCOMPARE(rows.size(), 1);
        const zv::store::Food& food = rows.first();
        QCOMPARE(food.id, lastId + 1 + i);
        QCOMPARE(food.kcal, QStringLiteral("52.5"));
        QCOMPARE(food.protein, QStringLiteral("0.5"));
        QCOMPARE(food.carbs, QStringLiteral("12"));
        QCOMPARE(food.fat, QStringLiteral("3.2"));
        QCOMPARE(food.category, QStringLiteral("Moje namirnice"));
        QVERIFY(food.custom);
        QVERIFY(!food.demo);
        QVERIFY(food.picture.isEmpty());
    }
}

void TestFoodsPage::removeLeavesTheBuiltInFood()
{
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    showLocalPage(w);
    QSignalSpy changed(&w->session(), &zv::Session::catalogChanged);
    const zv::store::Catalog catalog(*w->session().catalog(), w->session().tablePrefix());
    auto* remove = child<QPushButton>(w, "AdvGlowButton5");

    // Remove with nothing picked.
    remove->setEnabled(true);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->text, zv::_("Nothing is selected."));
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Warning);

    // A custom food named like a built-in one.
    fillLocalTree(w);
    QString builtIn;
    QString builtInCategory;
    for (const zv::store::FoodCategory& category : catalog.foodCategories()) {
        const QList<zv::store::Food> foods = catalog.foods(category.name);
        if (category.name != zv::store::Catalog::CustomFoodCategory && !foods.isEmpty()) {
            builtIn = foods.first().name;
            builtInCategory = category.name;
            break;
        }
    }
    QVERIFY(!builtIn.isEmpty());
    QVERIFY(
        catalog.addFood(builtIn, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")));
    fillLocalTree(w);
    QTreeWidgetItem* own = treeNode(w, zv::store::Catalog::CustomFoodCategory, builtIn);
    QVERIFY2(own, "the catalog files the user's own foods under a category of their own");
    QTreeWidgetItem* original = treeNode(w, builtInCategory, builtIn);
    QVERIFY(original);

    clickNode(w, original);
    QVERIFY(!remove->isEnabled());
    clickNode(w, own);
    QVERIFY(remove->isEnabled());

    // No keeps it; Yes removes only the user's own row.
    Dialogs::setNextAnswer(Dialogs::Result::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Confirmation);
    QCOMPARE(Dialogs::lastShown()->text, zv::_("Are you sure you want to delete") + QLatin1Char(' ') + builtIn + "?");
    QCOMPARE(catalog.foodsByName(builtIn).size(), 2);
    QCOMPARE(changed.count(), 0);

    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    const QList<zv::store::Food> left = catalog.foodsByName(builtIn);
    QCOMPARE(left.size(), 1);
    QVERIFY(!left.first().custom);
    QCOMPARE(left.first().category, builtInCategory);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!remove->isEnabled());
}

namespace {

const QDate kToday(2024, 6, 15);

// Diary rows as earlier adds left them, in this order: "days before today|grams|title|number" (no number for a
// local food).
void addToDiary(MainWindow* w, const QStringList& rows)
{
    const zv::store::Diary diary(*w->session().diary().database());
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        diary.insert({f.at(1).toLongLong(), f.at(2), 1, kToday.addDays(-f.at(0).toLongLong()),
                      f.at(3).isEmpty() ? std::nullopt : std::optional<qint64>(f.at(3).toLongLong())});
    }
}

QTableView* recentView(QWidget* w) { return child<QTableView>(w, "RecentFoods"); }

void showRecentPage(QWidget* w)
{
    auto* pager = child<QTabWidget>(w, "AdvOfficePager2");
    pager->setCurrentWidget(child<QWidget>(w, "RecentFoodsPage"));
    QApplication::processEvents();
}

// The recent list as "title|grams|times" per row.
QStringList recentRows(QWidget* w)
{
    const QAbstractItemModel* m = recentView(w)->model();
    QStringList rows;
    for (int r = 0; m && r < m->rowCount(); ++r)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                         m->index(r, 2).data().toString());
    return rows;
}

void clickRecent(QWidget* w, int row)
{
    QTest::qWait(QApplication::doubleClickInterval() + 50); // a click of its own, not half of a double click
    QTableView* view = recentView(w);
    const QModelIndex index = view->model()->index(row, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void pressEnterOnRecent(QWidget* w, int row)
{
    QTableView* view = recentView(w);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

} // namespace

void TestFoodsPage::recentFoodLoggedAgain_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("tab");
    QTest::newRow("English") << QByteArray() << QStringLiteral("Recent");
    QTest::newRow("Serbian") << kSerbianIni << QStringLiteral("Skorašnje");
}

// A recent food picked by a click is logged again by Calculate and Add for Today; Enter does all three. The list
// counts only the adds of the last 30 days and follows each add.
void TestFoodsPage::recentFoodLoggedAgain()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, tab);
    ProgramFolder folder;
    if (!ini.isEmpty())
        folder.writeIni(ini);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    // Both ends of an add see kToday: the recent list's 30 days and the date the diary stores.
    const zv::clock::FixedToday today(kToday);
    addToDiary(w,
               {"40|100|Apples, raw, with skin|9003", "29|120|Apples, raw, with skin|9003", "1|10|Butter, salted|1001",
                "2|150|Apples, raw, with skin|9003"});
    showFoodsPage(w);
    auto* pager = child<QTabWidget>(w, "AdvOfficePager2");
    const int recentTab = pager->indexOf(child<QWidget>(w, "RecentFoodsPage"));
    QVERIFY(pager->isTabVisible(recentTab));
    QCOMPARE(pager->isTabVisible(pager->indexOf(child<QWidget>(w, "AdvOfficePage6"))), !ini.isEmpty());
    QCOMPARE(pager->tabText(recentTab), tab);
    showRecentPage(w);
    QCOMPARE(recentView(w)->model()->headerData(1, Qt::Horizontal).toString(), zv::_("Portion (g)"));
    QCOMPARE(recentRows(w), (QStringList{"Apples, raw, with skin|150|2", "Butter, salted|10|1"}));

    // A click picks the food as the official list does and fills its last portion.
    clickRecent(w, 1);
    QCOMPARE(child<zv::ui::HeaderPanel>(w, "acHeaderPanel_KalkulatorObroka")->rightCaption(),
             QStringLiteral("Butter, salted"));
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("717"));
    QVERIFY(child<QWidget>(w, "Label_Calories")->isVisible());
    QCOMPARE(textOf(w, "Label_FatHiLow"), zv::_("Hi Fat"));
    QCOMPARE(child<MaskedEdit>(w, "Edit_Porcija")->text().trimmed(), QStringLiteral("10"));
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    QVERIFY(child<QWidget>(w, "AdvGlowButton_AddToPlanner")->isVisible());
    delete BalloonHint::current();
    child<QAction>(w, "AddforToday1")->trigger();
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->header(), zv::_("Success"));
    QCOMPARE(diaryRows(folder, kToday), QStringList{QStringLiteral("10|Butter, salted|72|1001")});
    QCOMPARE(recentRows(w), (QStringList{"Butter, salted|10|2", "Apples, raw, with skin|150|2"}));

    // Enter on the apples: picked, calculated and added for today at once.
    pressEnterOnRecent(w, 1);
    QVERIFY(!Dialogs::lastShown());
    QCOMPARE(diaryRows(folder, kToday),
             (QStringList{"10|Butter, salted|72|1001", "150|Apples, raw, with skin|78|9003"}));
    QCOMPARE(recentRows(w), (QStringList{"Apples, raw, with skin|150|3", "Butter, salted|10|2"}));
    QCOMPARE(recentView(w)->currentIndex().row(), 0); // still on the food just logged

    // An add made while the Foods page is away is read when the page comes back with the list in front.
    openPage(w, "AdvOfficePage7");
    w->session().diary().addFood({30, QStringLiteral("Cheese, cheddar"), 1, 1009}, zv::AddDay::Today);
    QCOMPARE(recentRows(w).size(), 2); // not read while hidden
    openPage(w, "AdvOfficePage2");
    QCOMPARE(recentRows(w),
             (QStringList{"Cheese, cheddar|30|1", "Apples, raw, with skin|150|3", "Butter, salted|10|2"}));
}

// A local dish and an own food are picked by name as the local tree picks them; an own food removed since says
// so and nothing is logged.
void TestFoodsPage::recentLocalAndVanishedOwnFood()
{
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    // Both ends of an add see kToday: the recent list's 30 days and the date the diary stores.
    const zv::clock::FixedToday today(kToday);
    const zv::store::Catalog catalog(*w->session().catalog(), w->session().tablePrefix());
    QVERIFY(catalog.addFood(QStringLiteral("Moja pita"), QStringLiteral("250"), QStringLiteral("6"),
                            QStringLiteral("12"), QStringLiteral("30")));
    addToDiary(w, {"3|120|Moja pita|", "1|200|Pljeskavica|"});
    showFoodsPage(w);
    showRecentPage(w);
    QCOMPARE(recentRows(w), (QStringList{"Pljeskavica|200|1", "Moja pita|120|1"}));

    clickRecent(w, 0);
    QVERIFY2(panelText(w, "acHeaderPanel_Namirnica").startsWith(QStringLiteral("[B]Pljeskavica, 100 gr:[]")),
             qPrintable(panelText(w, "acHeaderPanel_Namirnica")));
    QVERIFY(child<QWidget>(w, "Label_Calories")->isHidden());
    QVERIFY(!child<QPushButton>(w, "AdvGlowButton5")->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    child<QAction>(w, "AddforToday1")->trigger();
    QCOMPARE(diaryRows(folder, kToday), QStringList{QStringLiteral("200|Pljeskavica|590|")});

    // The own food: removable from here as from the tree, and logged by Enter.
    pressEnterOnRecent(w, 1);
    QVERIFY(!Dialogs::lastShown());
    QCOMPARE(controllerOf(w)->selectedFood().LocalTitle, QStringLiteral("Moja pita"));
    QVERIFY(child<QPushButton>(w, "AdvGlowButton5")->isEnabled());
    QCOMPARE(diaryRows(folder, kToday), (QStringList{"200|Pljeskavica|590|", "120|Moja pita|300|"}));
    QCOMPARE(recentRows(w), (QStringList{"Moja pita|120|2", "Pljeskavica|200|2"}));

    // Removed since: a click and Enter say why, change no pick and log nothing.
    QVERIFY(catalog.removeFood(QStringLiteral("Moja pita")));
    clickRecent(w, 1); // the local dish is the one picked now
    const QString expected = zv::_("The food \"%1\" is no longer in the catalog.").arg(QStringLiteral("Moja pita"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        Dialogs::clearLastShown();
        Dialogs::setNextAnswer(Dialogs::Result::Ok);
        if (attempt == 0)
            clickRecent(w, 0);
        else
            pressEnterOnRecent(w, 0);
        QVERIFY2(Dialogs::lastShown(), attempt == 0 ? "the click said nothing" : "Enter said nothing");
        QCOMPARE(Dialogs::pendingAnswers(), 0);
        QCOMPARE(Dialogs::lastShown()->text, expected);
        QCOMPARE(child<zv::ui::HeaderPanel>(w, "acHeaderPanel_KalkulatorObroka")->rightCaption(),
                 QStringLiteral("Pljeskavica"));
        QCOMPARE(child<MaskedEdit>(w, "Edit_Porcija")->text().trimmed(), QStringLiteral("200"));
    }
    QCOMPARE(diaryRows(folder, kToday).size(), 2);
}

namespace {

void pressAlt(QWidget* window, QChar letter)
{
    QVERIFY(letter >= QLatin1Char('a') && letter <= QLatin1Char('z'));
    QTest::keyClick(window, letterKey(letter), Qt::AltModifier);
}

} // namespace

void TestFoodsPage::recentRowPickedAndAdded_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a click, then Calculate and Add for Today") << QStringLiteral("click");
    QTest::newRow("the arrow key, then Calculate and Add for Today") << QStringLiteral("arrow");
    QTest::newRow("the arrow key, then Enter") << QStringLiteral("enter");
}

// The second row of the recent list picked with the mouse or the keyboard fills the column with its food and last
// portion; Add then records that portion for today.
void TestFoodsPage::recentRowPickedAndAdded()
{
    QFETCH(QString, how);
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const zv::clock::FixedToday today(kToday);
    addToDiary(w, {"3|10|Butter, salted|1001", "1|150|Apples, raw, with skin|9003"});
    showFoodsPage(w);
    showRecentPage(w);
    QCOMPARE(recentRows(w), (QStringList{"Apples, raw, with skin|150|1", "Butter, salted|10|1"}));
    QTableView* view = recentView(w);
    if (how == QLatin1String("click")) {
        clickRecent(w, 1);
    } else {
        // The first row current, as the list's focus makes it, then one row down.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        QCOMPARE(child<MaskedEdit>(w, "Edit_Porcija")->text().trimmed(), QStringLiteral("150"));
        QTest::keyClick(view, Qt::Key_Down);
    }
    QCOMPARE(view->currentIndex().row(), 1);
    QCOMPARE(child<zv::ui::HeaderPanel>(w, "acHeaderPanel_KalkulatorObroka")->rightCaption(),
             QStringLiteral("Butter, salted"));
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("717"));
    QCOMPARE(child<MaskedEdit>(w, "Edit_Porcija")->text().trimmed(), QStringLiteral("10"));
    QCOMPARE(diaryRows(folder, kToday), QStringList());
    if (how == QLatin1String("enter")) {
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
        child<QAction>(w, "AddforToday1")->trigger();
    }
    QVERIFY(!Dialogs::lastShown());
    QCOMPARE(diaryRows(folder, kToday), QStringList{QStringLiteral("10|Butter, salted|72|1001")});
    QCOMPARE(recentRows(w), (QStringList{"Butter, salted|10|2", "Apples, raw, with skin|150|1"}));
    QCOMPARE(view->currentIndex().row(), 0); // still on the food just added
}

// An add read into the shown list resets its model once, not row by row; a hidden list is read at its showing.
void TestFoodsPage::recentListReadOncePerDiaryChange()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    const zv::clock::FixedToday today(kToday);
    addToDiary(w, {"3|10|Butter, salted|1001", "2|150|Apples, raw, with skin|9003", "1|30|Cheese, cheddar|1009"});
    showFoodsPage(w);
    showRecentPage(w);
    QAbstractItemModel* model = recentView(w)->model();
    QCOMPARE(model->rowCount(), 3);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(model, &QAbstractItemModel::rowsRemoved);

    w->session().diary().addFood({20, QStringLiteral("Butter, salted"), 143, 1001}, zv::AddDay::Today);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(recentRows(w),
             (QStringList{"Butter, salted|20|2", "Cheese, cheddar|30|1", "Apples, raw, with skin|150|1"}));

    // Hidden: no reading at the add, one at the list's showing.
    child<QTabWidget>(w, "AdvOfficePager2")->setCurrentWidget(child<QWidget>(w, "AdvOfficePage5"));
    QApplication::processEvents();
    w->session().diary().addFood({150, QStringLiteral("Apples, raw, with skin"), 78, 9003}, zv::AddDay::Today);
    QCOMPARE(resets.count(), 1);
    showRecentPage(w);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(recentRows(w),
             (QStringList{"Apples, raw, with skin|150|2", "Butter, salted|20|2", "Cheese, cheddar|30|1"}));
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(removals.count(), 0);
}

// The export of the own foods takes the dishes along as own foods with their four values per 100 g, which every
// version reads; a dish that would be read as another food (an own food's name, a value not known) stays home.
void TestFoodsPage::dishesLeaveWithTheOwnFoods()
{
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    const zv::store::Database& catalog = *w->session().catalog();
    const QString prefix = w->session().tablePrefix();
    QVERIFY(zv::store::Catalog(catalog, prefix)
                .addFood(QStringLiteral("Moja pita"), QStringLiteral("250"), QStringLiteral("6"), QStringLiteral("12"),
                         QStringLiteral("30")));
    const auto dish = [](const QString& name, std::optional<double> kcal) {
        zv::store::StoredDish d;
        d.name = name;
        d.per100g[zv::store::Nutrient::Energy] = kcal;
        d.per100g[zv::store::Nutrient::Protein] = 1.596;
        d.per100g[zv::store::Nutrient::Fat] = 1.3;
        d.per100g[zv::store::Nutrient::Carbohydrate] = 13.5;
        d.ingredients = {{zv::store::DishIngredientRow::Kind::Official, 9003, std::nullopt,
                          QStringLiteral("Apples, raw, with skin"), 200}};
        return d;
    };
    const zv::store::Dishes dishes(catalog, prefix);
    dishes.save(dish(QStringLiteral("Voćna salata"), 66));
    dishes.save(dish(QStringLiteral("MOJA PITA"), 120));
    dishes.save(dish(QStringLiteral("Čorba"), std::nullopt));
    // Another language's dish is not this catalog's.
    zv::store::Dishes(catalog, QStringLiteral("en")).save(dish(QStringLiteral("Fruit salad"), 66));

    showFoodsPage(w);
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("moje.morvinn"));
    Dialogs::setNextFileName(file);
    QTest::mouseClick(child<QPushButton>(child<QWidget>(w, "AdvOfficePage2"), "AdvGlowButton6"), Qt::LeftButton);
    QStringList lines;
    for (const zv::store::FoodRecord& r : zv::exchange::readFoodFile(file).records)
        lines.append(QStringList{r.name, r.kcal, r.protein, r.fat, r.carbs}.join(QLatin1Char('|')));
    QCOMPARE(lines,
             (QStringList{QStringLiteral("Moja pita|250|6|12|30"), QStringLiteral("Voćna salata|66.0|1.6|1.3|13.5")}));
}

void TestFoodsPage::mnemonics_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("English") << QByteArray();
    QTest::newRow("Serbian") << kSerbianIni;
}

// The find bar's and the custom foods' buttons and the add-food dialog's fields have an Alt+letter of their own,
// in either language: each mark once in its window, and the letter reaches its control.
void TestFoodsPage::mnemonics()
{
    QFETCH(QByteArray, ini);
    ProgramFolder folder;
    if (!ini.isEmpty())
        folder.writeIni(ini);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    showFoodsPage(w);
    const bool serbian = !ini.isEmpty();

    QWidget* page = w->pager()->currentWidget();
    checkMarks(marksUnder({page}), {}, QStringLiteral("the Foods page"));
    QStringList marked{QStringLiteral("AdvGlowButton9"), QStringLiteral("FindNext"), QStringLiteral("FindPrevious")};
    if (serbian)
        marked << QStringLiteral("AdvGlowButton8") << QStringLiteral("AdvGlowButton5")
               << QStringLiteral("AdvGlowButton6") << QStringLiteral("AdvGlowButton7");
    for (const QString& name : std::as_const(marked)) {
        auto* button = child<QPushButton>(page, name.toLatin1().constData());
        QVERIFY2(!mnemonicOf(button->text()).isNull(), qPrintable(name + QStringLiteral(" has no Alt+letter")));
    }
    // The find bar's letters press their buttons: "Find next" finds the next apple.
    child<QLineEdit>(page, "FindEdit")->setText(QStringLiteral("Apples, raw"));
    QTableView* grid = gridOf(w);
    for (const char* name : {"AdvGlowButton9", "FindNext", "FindPrevious"}) {
        auto* button = child<QPushButton>(page, name);
        QSignalSpy clicked(button, &QPushButton::clicked);
        pressAlt(w, mnemonicOf(button->text()));
        QTRY_COMPARE(clicked.count(), 1); // a mnemonic clicks with the button's short animation
        QTest::qWait(50);
        QCOMPARE(clicked.count(), 1);
    }
    QVERIFY(grid->currentIndex().isValid());
    QVERIFY(grid->model()
                ->index(grid->currentIndex().row(), 0)
                .data()
                .toString()
                .contains(QStringLiteral("apples, raw"), Qt::CaseInsensitive));
    if (serbian) {
        // "Add" of the custom foods opens the add-food dialog.
        pressAlt(w, mnemonicOf(child<QPushButton>(page, "AdvGlowButton8")->text()));
        QTRY_VERIFY(topLevel("Form_DodajNamirnicu") && topLevel("Form_DodajNamirnicu")->isVisible());
    }

    // The add-food dialog: the name's group and each value's label take the focus to their field.
    QWidget* d = controllerOf(w)->addDialog();
    d->show();
    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    checkMarks(marksUnder({d}), {}, QStringLiteral("the add-food dialog"));
    QVERIFY(!mnemonicOf(child<QPushButton>(d, "AdvGlowButton2")->text()).isNull());
    const std::pair<QString, const char*> fields[] = {{child<QGroupBox>(d, "GroupBox1")->title(), "imenamirnice"},
                                                      {textOf(d, "Label_kcal"), "kcal"},
                                                      {textOf(d, "Label_proetini"), "proetini"},
                                                      {textOf(d, "Label_uhidrati"), "uhidrati"},
                                                      {textOf(d, "Label_masti"), "masti"}};
    child<QPushButton>(d, "AdvGlowButton2")->setFocus();
    for (const auto& [text, field] : fields) {
        pressAlt(d, mnemonicOf(text));
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(d, field));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!d->isVisible());
}

QTEST_MAIN(TestFoodsPage)
#include "tst_foodspage.moc"
