// The Dishes sub-page of the Foods page driven as a user drives it: the list with its energy, a dish picked like
// any food and its portion (in grams or in servings) added to the diary and then found under Recent, removal with
// its question, a dish that misses a food, the commands that open the editor, the list following the changes, and
// the Serbian page.
#include "core/translation.h"
#include "foods/core/dish.h"
#include "foods/foodscontroller.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/database.h"
#include "store/dishes.h"
#include "store/nutrition.h"
#include "support/dishdialogdriver.h"
#include "support/mnemonics.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace zvtest;
using zv::foods::FoodsController;
using zv::store::DishIngredientRow;
using zv::store::Nutrient;
using zv::store::StoredDish;
using zv::ui::BalloonHint;
using zv::ui::Dialogs;
using zv::ui::MaskedEdit;

namespace {

const QByteArray kSerbianIni = "[Settings]\nLang=sr\nDB_Prefix=sr\n[Morvin]\nime=Ana\n";
const QString kApples = QStringLiteral("Apples, raw, with skin");
const QString kYogurt = QStringLiteral("Yogurt, plain, whole milk, 8 grams protein per 8 ounce");
constexpr qint64 kApplesNo = 9003;
constexpr qint64 kYogurtNo = 1116;

FoodsController* controllerOf(MainWindow* w) { return w->findChild<FoodsController*>(); }

const zv::store::Dishes dishesOf(MainWindow* w)
{
    return zv::store::Dishes(*w->session().catalog(), w->session().tablePrefix());
}

// A dish as the editor stores it: its values from the arithmetic over the foods' values in the nutrient database.
StoredDish dishOf(MainWindow* w, const QString& name, const QList<DishIngredientRow>& rows,
                  std::optional<double> cooked, std::optional<double> servings = std::nullopt)
{
    QList<zv::foods::DishIngredient> parts;
    for (const DishIngredientRow& row : rows) {
        std::optional<zv::store::NutrientValues> values;
        if (row.kind == DishIngredientRow::Kind::Official)
            values = zv::store::nutrients(*w->session().nutrition(), *row.ndbNo);
        else
            values = zv::foods::localFoodValues(250, 6, 12, 30);
        parts.append({row.name, row.grams, values});
    }
    const zv::foods::DishValues computed = zv::foods::dishValues(parts, cooked);
    StoredDish dish{0, name, cooked, servings, {}, 0, rows};
    for (std::size_t i = 0; i < computed.per100g.size(); ++i) {
        dish.per100g.values[i] = computed.per100g[i].amount;
        if (computed.per100g[i].atLeast())
            dish.leastAmounts |= 1u << i;
    }
    return dish;
}

QList<DishIngredientRow> applesAndYogurt()
{
    return {{DishIngredientRow::Kind::Official, kApplesNo, std::nullopt, kApples, 200},
            {DishIngredientRow::Kind::Official, kYogurtNo, std::nullopt, kYogurt, 100}};
}

qint64 storeWorkedDish(MainWindow* w, const QString& name = QStringLiteral("Fruit yogurt"),
                       std::optional<double> servings = std::nullopt)
{
    return dishesOf(w).save(dishOf(w, name, applesAndYogurt(), 250.0, servings));
}

void showFoodsPage(MainWindow* w)
{
    delete BalloonHint::current(); // a greeting of the start
    openPage(w, "AdvOfficePage2");
}

void showSubPage(QWidget* w, const char* name)
{
    auto* pager = child<QTabWidget>(w, "AdvOfficePager2");
    pager->setCurrentWidget(child<QWidget>(w, name));
    QApplication::processEvents();
}

QTableView* dishList(QWidget* w) { return child<QTableView>(w, "DishList"); }

// The list as "name|kcal per 100 g|kcal per serving" per row.
QStringList dishRows(QWidget* w)
{
    const QAbstractItemModel* m = dishList(w)->model();
    QStringList rows;
    for (int r = 0; m && r < m->rowCount(); ++r)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                         m->index(r, 2).data().toString());
    return rows;
}

int rowNamed(QTableView* view, const QString& name)
{
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data(Qt::UserRole + 2).toString() == name)
            return r;
    return -1;
}

void clickRow(QTableView* view, int row)
{
    QTest::qWait(QApplication::doubleClickInterval() + 50); // a click of its own, not half of a double click
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void clickDish(QWidget* w, const QString& name)
{
    const int row = rowNamed(dishList(w), name);
    QVERIFY2(row >= 0, qPrintable(name));
    clickRow(dishList(w), row);
}

void typePortion(QWidget* w, const QString& amount)
{
    auto* field = child<MaskedEdit>(w, "Edit_Porcija");
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, amount);
}

void calculate(QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton); }

QString calculatorTitle(QWidget* w)
{
    return child<zv::ui::HeaderPanel>(w, "acHeaderPanel_KalkulatorObroka")->rightCaption();
}

// The diary rows of planner.db as "grams|title|kcal|number" (the number empty for NULL), in the order added.
QStringList diaryRows(const ProgramFolder& folder)
{
    const auto db = zv::store::Database::open({folder.file(QStringLiteral("planner.db"))});
    QStringList rows;
    for (auto s = db.query({QStringLiteral("SELECT volume_gr, food_title, kcal, ndb_no FROM data ORDER BY rowid"), {}});
         !s.atEnd(); s.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(s.text(0), s.text(1), s.text(2), s.value(3).isNull() ? QString() : s.text(3));
    return rows;
}

// One nutrient of the diary's newest row.
std::optional<double> lastRowNutrient(const ProgramFolder& folder, const char* column)
{
    const auto db = zv::store::Database::open({folder.file(QStringLiteral("planner.db"))});
    const auto s = db.query(
        {QStringLiteral("SELECT %1 FROM data ORDER BY rowid DESC LIMIT 1").arg(QLatin1String(column)), {}});
    return s.atEnd() ? std::nullopt : s.number(0);
}

} // namespace

class TestDishesPage : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Dialogs::reset();
        Dialogs::setUnansweredHandler([](const QString& what) { QFAIL(qPrintable(what)); });
    }
    void workedDishAddedAndFoundUnderRecent();
    void portionInServings_data();
    void portionInServings();
    void removalAsksFirst_data();
    void removalAsksFirst();
    void missingFoodShown();
    void editorGetsTheDish_data();
    void editorGetsTheDish();
    void theEditorMakesAndChangesDishes_data();
    void theEditorMakesAndChangesDishes();
    void listFollowsTheChanges();
    void serbianPage();
    void mnemonics_data();
    void mnemonics();
};

// 200 g of apples and 100 g of yogurt cooked to 250 g: (52 x 2 + 61 x 1) x 100 / 250 = 66 kcal per 100 g; 150 g of it
// are 99 kcal, stored under the dish's name with its nutrients, and the dish is then picked again from Recent.
void TestDishesPage::workedDishAddedAndFoundUnderRecent()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    QCOMPARE(zv::store::officialDescription(*w->session().nutrition(), kYogurtNo), std::optional<QString>(kYogurt));
    storeWorkedDish(w);
    showFoodsPage(w);
    showSubPage(w, "DishesPage");
    QCOMPARE(controllerOf(w)->page()->findChild<QTabWidget*>("AdvOfficePager2")->tabText(3), QStringLiteral("Dishes"));
    QCOMPARE(dishRows(w), QStringList{QStringLiteral("Fruit yogurt|66|")});
    for (const char* name : {"DishEdit", "DishCopy", "DishRemove"})
        QVERIFY2(!child<QPushButton>(w, name)->isEnabled(), name);

    clickDish(w, QStringLiteral("Fruit yogurt"));
    for (const char* name : {"DishEdit", "DishCopy", "DishRemove"})
        QVERIFY2(child<QPushButton>(w, name)->isEnabled(), name);
    QCOMPARE(calculatorTitle(w), QStringLiteral("Fruit yogurt"));
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("66"));
    QVERIFY(!child<QComboBox>(w, "PortionUnit")->isVisible()); // no servings
    QVERIFY(child<QLabel>(w, "LabelUnit_Porcija")->isVisible());
    QCOMPARE(controllerOf(w)->selectedFood().source, zv::foods::FoodSource::Dish);

    typePortion(w, QStringLiteral("150"));
    calculate(w);
    const QString shown = panelText(w, "acHeaderPanel_UneliSte");
    QVERIFY2(shown.startsWith(QStringLiteral("[B]Fruit yogurt, 150 gr:[]\n\n99 kcal")), qPrintable(shown));
    child<QAction>(w, "AddforToday1")->trigger();
    QCOMPARE(diaryRows(folder), QStringList{QStringLiteral("150|Fruit yogurt|99|")});
    // Protein: (apples' protein x 200 + yogurt's x 100) / 100 x 100 / 250 per 100 g, x 150 / 100 for the portion.
    const auto& nutrition = *w->session().nutrition();
    const double protein = (*zv::store::nutrients(nutrition, kApplesNo)[Nutrient::Protein] * 2
                            + *zv::store::nutrients(nutrition, kYogurtNo)[Nutrient::Protein])
        * 100 / 250 * 150 / 100;
    const std::optional<double> stored = lastRowNutrient(folder, "protein");
    QVERIFY(stored);
    QVERIFY2(qAbs(*stored - protein) < 1e-9, qPrintable(QString::number(*stored)));
    const double calcium = (*zv::store::nutrients(nutrition, kApplesNo)[Nutrient::Calcium] * 2
                            + *zv::store::nutrients(nutrition, kYogurtNo)[Nutrient::Calcium])
        * 100 / 250 * 150 / 100;
    QVERIFY(qAbs(*lastRowNutrient(folder, "calcium") - calcium) < 1e-9);

    // Another food picked, then the dish from Recent: the dish again, with its last portion.
    showSubPage(w, "AdvOfficePage5");
    QTableView* grid = child<QTableView>(w, "DBAdvGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QVERIFY(calculatorTitle(w) != QStringLiteral("Fruit yogurt"));
    showSubPage(w, "RecentFoodsPage");
    auto* recent = child<QTableView>(w, "RecentFoods");
    QCOMPARE(recent->model()->index(0, 0).data().toString(), QStringLiteral("Fruit yogurt"));
    clickRow(recent, 0);
    QCOMPARE(calculatorTitle(w), QStringLiteral("Fruit yogurt"));
    QCOMPARE(controllerOf(w)->selectedFood().source, zv::foods::FoodSource::Dish);
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("66"));
    QVERIFY(child<QWidget>(w, "Label_Calories")->isVisible());
    QCOMPARE(child<MaskedEdit>(w, "Edit_Porcija")->text().trimmed(), QStringLiteral("150"));
    QVERIFY(!Dialogs::lastShown());
}

void TestDishesPage::portionInServings_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("resultStart");
    QTest::addColumn<QString>("row");
    // 250 g in 4 servings: 62.5 g a serving, recorded as whole grams with the half rounded up.
    QTest::newRow("one serving") << "1"
                                 << "[B]Fruit yogurt, 63 gr (servings: 1):[]\n\n42 kcal"
                                 << "63|Fruit yogurt|42|";
    QTest::newRow("two servings") << "2"
                                  << "[B]Fruit yogurt, 125 gr (servings: 2):[]\n\n82 kcal"
                                  << "125|Fruit yogurt|82|";
    QTest::newRow("three servings") << "3"
                                    << "[B]Fruit yogurt, 188 gr (servings: 3):[]\n\n124 kcal"
                                    << "188|Fruit yogurt|124|";
}

void TestDishesPage::portionInServings()
{
    QFETCH(QString, typed);
    QFETCH(QString, resultStart);
    QFETCH(QString, row);
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    storeWorkedDish(w, QStringLiteral("Fruit yogurt"), 4);
    showFoodsPage(w);
    showSubPage(w, "DishesPage");
    QCOMPARE(dishRows(w), QStringList{QStringLiteral("Fruit yogurt|66|41")});
    clickDish(w, QStringLiteral("Fruit yogurt"));
    auto* unit = child<QComboBox>(w, "PortionUnit");
    QVERIFY(unit->isVisible());
    QVERIFY(!child<QLabel>(w, "LabelUnit_Porcija")->isVisible());
    QCOMPARE(unit->count(), 2);
    QCOMPARE(unit->itemText(0), QStringLiteral("g"));
    QCOMPARE(unit->itemText(1), QStringLiteral("servings"));
    QCOMPARE(unit->currentIndex(), 0);
    unit->setCurrentIndex(1);
    typePortion(w, typed);
    calculate(w);
    const QString shown = panelText(w, "acHeaderPanel_UneliSte");
    QVERIFY2(shown.startsWith(resultStart), qPrintable(shown));
    child<QAction>(w, "AddforToday1")->trigger();
    QCOMPARE(diaryRows(folder), QStringList{row});

    // An official food has no servings: the choice goes, and the number counts grams again.
    showSubPage(w, "AdvOfficePage5");
    QTableView* grid = child<QTableView>(w, "DBAdvGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QVERIFY(!unit->isVisible());
    QVERIFY(child<QLabel>(w, "LabelUnit_Porcija")->isVisible());
    typePortion(w, typed);
    calculate(w);
    QVERIFY2(panelText(w, "acHeaderPanel_UneliSte").contains(QStringLiteral(", %1 gr:[]").arg(typed)),
             qPrintable(panelText(w, "acHeaderPanel_UneliSte")));
}

void TestDishesPage::removalAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Remove asks first and names the dishes that use the one removed; those keep their values and name it missing.
void TestDishesPage::removalAsksFirst()
{
    QFETCH(bool, yes);
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    const qint64 inner = storeWorkedDish(w);
    StoredDish outer = dishOf(
        w, QStringLiteral("Breakfast bowl"),
        {{DishIngredientRow::Kind::Dish, std::nullopt, inner, QStringLiteral("Fruit yogurt"), 100},
         {DishIngredientRow::Kind::Official, kApplesNo, std::nullopt, kApples, 100}},
        std::nullopt);
    // The inner dish's values as the editor would have taken them from it.
    outer.per100g = dishOf(w, QStringLiteral("x"), applesAndYogurt(), 250.0).per100g;
    dishesOf(w).save(outer);
    storeWorkedDish(w, QStringLiteral("Apple mash"));
    showFoodsPage(w);
    showSubPage(w, "DishesPage");
    QCOMPARE(dishRows(w).size(), 3);

    // A dish no other uses: the plain question.
    clickDish(w, QStringLiteral("Apple mash"));
    Dialogs::setNextAnswer(Dialogs::Result::No);
    QTest::mouseClick(child<QPushButton>(w, "DishRemove"), Qt::LeftButton);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Confirmation);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Remove the dish \"Apple mash\"?"));
    QCOMPARE(dishRows(w).size(), 3);

    clickDish(w, QStringLiteral("Fruit yogurt"));
    Dialogs::setNextAnswer(yes ? Dialogs::Result::Yes : Dialogs::Result::No);
    QTest::mouseClick(child<QPushButton>(w, "DishRemove"), Qt::LeftButton);
    QVERIFY(Dialogs::lastShown());
    const QString question = Dialogs::lastShown()->text;
    QVERIFY2(question.contains(QStringLiteral("\"Fruit yogurt\""))
                 && question.contains(QStringLiteral("Breakfast bowl")),
             qPrintable(question));
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    if (!yes) {
        QVERIFY(dishesOf(w).dish(inner));
        QCOMPARE(dishRows(w).size(), 3);
        return;
    }
    QVERIFY(!dishesOf(w).dish(inner));
    const QStringList rows = dishRows(w);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), QStringLiteral("Apple mash|66|"));
    // The dish that used it keeps its values and marks the missing ingredient.
    QVERIFY2(rows.at(1).startsWith(QStringLiteral("Breakfast bowl ")) && rows.at(1).endsWith(QStringLiteral("|66|")),
             qPrintable(rows.at(1)));
    QVERIFY(
        dishList(w)->model()->index(1, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Fruit yogurt")));
    for (const char* name : {"DishEdit", "DishCopy", "DishRemove"})
        QVERIFY2(!child<QPushButton>(w, name)->isEnabled(), name);
}

// A dish whose own food was removed says which; picked, it still shows and records its last values.
void TestDishesPage::missingFoodShown()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    const zv::store::Catalog catalog(*w->session().catalog(), w->session().tablePrefix());
    QVERIFY(catalog.addFood(QStringLiteral("My pie"), QStringLiteral("250"), QStringLiteral("6"), QStringLiteral("12"),
                            QStringLiteral("30")));
    const QList<DishIngredientRow> rows{
        {DishIngredientRow::Kind::Official, kApplesNo, std::nullopt, kApples, 100},
        {DishIngredientRow::Kind::Own, std::nullopt, std::nullopt, QStringLiteral("My pie"), 100}};
    dishesOf(w).save(dishOf(w, QStringLiteral("Pie plate"), rows, std::nullopt));
    showFoodsPage(w);
    showSubPage(w, "DishesPage");
    // (52 + 250) / 2 = 151 kcal; the pie knows four values, so fibre, say, is a least amount.
    QCOMPARE(dishRows(w), QStringList{QStringLiteral("Pie plate|151|")});
    QVERIFY(!dishList(w)->model()->index(0, 0).data(Qt::ToolTipRole).isValid());

    QVERIFY(catalog.removeFood(QStringLiteral("My pie")));
    w->session().announceCatalogChanged();
    const QString name = dishList(w)->model()->index(0, 0).data().toString();
    QVERIFY2(name.startsWith(QStringLiteral("Pie plate ")), qPrintable(name));
    QVERIFY(dishList(w)->model()->index(0, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("My pie")));
    QCOMPARE(dishList(w)->model()->index(0, 1).data().toString(), QStringLiteral("151"));

    clickRow(dishList(w), 0);
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("151"));
    QVERIFY(child<QLabel>(w, "Label_Calories")->toolTip().contains(QStringLiteral("My pie")));
    QCOMPARE(textOf(w, "Label_Fiber").left(9), QStringLiteral("at least "));
    QVERIFY(child<QLabel>(w, "Label_Fiber")->toolTip().contains(QStringLiteral("At least")));
    typePortion(w, QStringLiteral("200"));
    calculate(w);
    child<QAction>(w, "AddforToday1")->trigger();
    QCOMPARE(diaryRows(folder), QStringList{QStringLiteral("200|Pie plate|302|")});
}

void TestDishesPage::editorGetsTheDish_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("copies"); // dishes stored beforehand under copy names
    QTest::addColumn<bool>("sameId");
    QTest::addColumn<QString>("name");
    QTest::newRow("new") << "DishNew" << QStringList() << false << "";
    QTest::newRow("edit") << "DishEdit" << QStringList() << true << "Fruit yogurt";
    QTest::newRow("copy") << "DishCopy" << QStringList() << false << "Fruit yogurt (copy)";
    QTest::newRow("copy of a copied dish")
        << "DishCopy" << QStringList{"FRUIT YOGURT (COPY)"} << false << "Fruit yogurt (copy 2)";
    QTest::newRow("third copy") << "DishCopy" << QStringList{"Fruit yogurt (copy)", "Fruit yogurt (copy 2)"} << false
                                << "Fruit yogurt (copy 3)";
}

// New, Edit and Copy hand the editor the dish to open: an empty one, the dish with its ingredients, or the dish as
// a new one under a name of its own.
void TestDishesPage::editorGetsTheDish()
{
    QFETCH(QString, command);
    QFETCH(QStringList, copies);
    QFETCH(bool, sameId);
    QFETCH(QString, name);
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    const qint64 id = storeWorkedDish(w, QStringLiteral("Fruit yogurt"), 4);
    for (const QString& copy : copies)
        storeWorkedDish(w, copy);
    QList<StoredDish> opened;
    controllerOf(w)->setEditorOpener([&opened](const StoredDish& dish) { opened.append(dish); });
    showFoodsPage(w);
    showSubPage(w, "DishesPage");
    if (command != QLatin1String("DishNew"))
        clickDish(w, QStringLiteral("Fruit yogurt"));
    QTest::mouseClick(child<QPushButton>(w, command.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    const StoredDish& dish = opened.first();
    QCOMPARE(dish.name, name);
    QCOMPARE(dish.id, sameId ? id : 0);
    if (command == QLatin1String("DishNew")) {
        QCOMPARE(dish, StoredDish{});
        return;
    }
    StoredDish expected = *dishesOf(w).dish(id);
    expected.id = dish.id;
    expected.name = dish.name;
    QCOMPARE(dish, expected);
    QCOMPARE(dish.ingredients.size(), 2);
    QCOMPARE(dish.servings, std::optional<double>(4));
    QCOMPARE(dishRows(w).size(), 1 + copies.size()); // nothing stored by the command itself
}

void TestDishesPage::theEditorMakesAndChangesDishes_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("copyName");
    QTest::newRow("English") << QByteArray() << QStringLiteral("Fruit yogurt") << QStringLiteral("Fruit yogurt (copy)");
    QTest::newRow("Serbian") << kSerbianIni << QStringLiteral(u"Voćni jogurt")
                             << QStringLiteral(u"Voćni jogurt (kopija)");
}

// The whole way through the real editor, as a new user goes: New, the foods found and weighed, the cooked weight,
// Save, and the list shows the dish at 66 kcal per 100 g; Edit changes that dish, not another; Copy stores a
// second one under its own name.
void TestDishesPage::theEditorMakesAndChangesDishes()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, name);
    QFETCH(QString, copyName);
    ProgramFolder folder;
    if (!ini.isEmpty())
        folder.writeIni(ini);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    showFoodsPage(w);
    showSubPage(w, "DishesPage");
    QCOMPARE(dishRows(w), QStringList());

    QTest::mouseClick(child<QPushButton>(w, "DishNew"), Qt::LeftButton);
    QWidget* d = topLevel("DishDialog");
    QVERIFY(d && d->isVisible());
    typeKeys(d, "DishName", name);
    addFood(d, kApples, QStringLiteral("200"));
    addFood(d, kYogurt, QStringLiteral("100"));
    typeKeys(d, "DishCookedWeight", QStringLiteral("250"));
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("66"));
    saveDish(d);
    QVERIFY(!d->isVisible());
    QCOMPARE(dishRows(w), QStringList{name + QStringLiteral("|66|")});

    // 100 g of apples instead of 200: (52 + 61) x 100 / 250 = 45.2.
    clickDish(w, name);
    QTest::mouseClick(child<QPushButton>(w, "DishEdit"), Qt::LeftButton);
    QVERIFY(d->isVisible());
    QCOMPARE(child<QLineEdit>(d, "DishName")->text(), name);
    QCOMPARE(gridColumn(d, 0), (QStringList{kApples, kYogurt}));
    typeGrams(d, 0, QStringLiteral("100"));
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("45.2"));
    saveDish(d);
    QVERIFY(!d->isVisible());
    QCOMPARE(dishRows(w), QStringList{name + QStringLiteral("|45|")});

    clickDish(w, name);
    QTest::mouseClick(child<QPushButton>(w, "DishCopy"), Qt::LeftButton);
    QVERIFY(d->isVisible());
    QCOMPARE(child<QLineEdit>(d, "DishName")->text(), copyName);
    saveDish(d);
    QVERIFY(!d->isVisible());
    QCOMPARE(dishRows(w).size(), 2);
    QVERIFY(dishRows(w).contains(copyName + QStringLiteral("|45|")));
    QCOMPARE(dishesOf(w).all().size(), 2);
}

// The list is read again when a dish is saved or the catalog changes while it is shown, once per change; a hidden
// list at its next showing.
void TestDishesPage::listFollowsTheChanges()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    storeWorkedDish(w, QStringLiteral("B dish"));
    showFoodsPage(w);
    showSubPage(w, "DishesPage");
    clickDish(w, QStringLiteral("B dish"));
    QAbstractItemModel* model = dishList(w)->model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);

    storeWorkedDish(w, QStringLiteral("A dish"));
    w->session().announceDishesChanged();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(dishRows(w), (QStringList{QStringLiteral("A dish|66|"), QStringLiteral("B dish|66|")}));
    // The dish the user had stays the current row.
    QCOMPARE(dishList(w)->currentIndex().row(), 1);
    QVERIFY(child<QPushButton>(w, "DishEdit")->isEnabled());

    showSubPage(w, "RecentFoodsPage");
    const int before = resets.count();
    storeWorkedDish(w, QStringLiteral("C dish"));
    w->session().announceDishesChanged();
    w->session().announceCatalogChanged();
    QCOMPARE(resets.count(), before);
    showSubPage(w, "DishesPage");
    QCOMPARE(resets.count(), before + 1);
    QCOMPARE(dishRows(w).size(), 3);
}

// The Serbian page: "Jela", the names in the Serbian order, the Serbian texts, a least energy and servings.
void TestDishesPage::serbianPage()
{
    ProgramFolder folder;
    folder.writeIni(kSerbianIni);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    for (const QString& name :
         {QStringLiteral("Žito"), QStringLiteral("Supa"), QStringLiteral("Čorba"), QStringLiteral("Zeljanica"),
          QStringLiteral("Cicvara"), QStringLiteral("Šopska salata")})
        storeWorkedDish(w, name, name == QStringLiteral("Supa") ? std::optional<double>(4) : std::nullopt);
    StoredDish least = dishOf(w, QStringLiteral("Burek"), applesAndYogurt(), 250.0);
    least.leastAmounts |= 1u << static_cast<unsigned>(Nutrient::Energy);
    dishesOf(w).save(least);
    showFoodsPage(w);
    auto* pager = child<QTabWidget>(w, "AdvOfficePager2");
    QCOMPARE(pager->tabText(pager->indexOf(child<QWidget>(w, "DishesPage"))), QStringLiteral("Jela"));
    showSubPage(w, "DishesPage");
    QCOMPARE(dishRows(w),
             (QStringList{"Burek|najmanje 66|", "Cicvara|66|", "Čorba|66|", "Supa|66|41", "Šopska salata|66|",
                          "Zeljanica|66|", "Žito|66|"}));
    QCOMPARE(dishList(w)->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Jelo"));
    QCOMPARE(child<QPushButton>(w, "DishNew")->text(), QStringLiteral("&Novo"));
    QCOMPARE(child<QPushButton>(w, "DishRemove")->text(), QStringLiteral("Uk&loni"));

    clickDish(w, QStringLiteral("Burek"));
    QCOMPARE(textOf(w, "Label_Calories"), QStringLiteral("najmanje 66"));
    clickDish(w, QStringLiteral("Supa"));
    auto* unit = child<QComboBox>(w, "PortionUnit");
    QVERIFY(unit->isVisible());
    QCOMPARE(unit->itemText(1), QStringLiteral("porcija"));
    unit->setCurrentIndex(1);
    typePortion(w, QStringLiteral("2"));
    calculate(w);
    const QString shown = panelText(w, "acHeaderPanel_UneliSte");
    QVERIFY2(shown.startsWith(QStringLiteral("[B]Supa, 125 gr (porcija: 2):[]")), qPrintable(shown));

    // Copy names the new dish in Serbian.
    QList<StoredDish> opened;
    controllerOf(w)->setEditorOpener([&opened](const StoredDish& dish) { opened.append(dish); });
    QTest::mouseClick(child<QPushButton>(w, "DishCopy"), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().name, QStringLiteral("Supa (kopija)"));

    Dialogs::setNextAnswer(Dialogs::Result::No);
    QTest::mouseClick(child<QPushButton>(w, "DishRemove"), Qt::LeftButton);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Ukloniti jelo „Supa“?"));
}

void TestDishesPage::mnemonics_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("English") << QByteArray();
    QTest::newRow("Serbian") << kSerbianIni;
}

// On the Dishes sub-page each of its buttons has an Alt+letter of its own, unique among the page's shown controls
// and the tool bar's, and the letter presses its button.
void TestDishesPage::mnemonics()
{
    QFETCH(QByteArray, ini);
    ProgramFolder folder;
    if (!ini.isEmpty())
        folder.writeIni(ini);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    storeWorkedDish(w);
    showFoodsPage(w);
    showSubPage(w, "DishesPage");
    checkMarks(marksUnder({w}), {}, QStringLiteral("the Dishes sub-page"));
    QList<StoredDish> opened;
    controllerOf(w)->setEditorOpener([&opened](const StoredDish& dish) { opened.append(dish); });
    clickDish(w, QStringLiteral("Fruit yogurt"));
    for (const char* name : {"DishNew", "DishEdit", "DishCopy"}) {
        auto* button = child<QPushButton>(w, name);
        const QChar letter = mnemonicOf(button->text());
        QVERIFY2(!letter.isNull(), name);
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(w, letterKey(letter), Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1);
    }
    QCOMPARE(opened.size(), 3);
    QVERIFY(!mnemonicOf(child<QPushButton>(w, "DishRemove")->text()).isNull());
}

QTEST_MAIN(TestDishesPage)
#include "tst_dishespage.moc"
