// The dish editor driven as a user drives it, over the real catalog and nutrient database of a program folder of
// its own: foods found and added, the values per 100 g following the typing, what a local food or a gone food
// makes of them, the refusals at their fields, a dish inside a dish and the cycle refused, diary rows offered as
// a dish, and a save the database fails.
#include "core/translation.h"
#include "foods/core/officialfood.h"
#include "foods/dishdialog.h"
#include "foods/disheditor.h"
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

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace zvtest;
using zv::foods::DishEditor;
using zv::store::DishIngredientRow;
using zv::store::StoredDish;
using zv::ui::BalloonHint;
using zv::ui::Dialogs;

namespace {

const QString kApples = QStringLiteral("Apples, raw, with skin");
const QString kYogurt = QStringLiteral("Yogurt, plain, whole milk, 8 grams protein per 8 ounce");

// A session over a program folder of its own in one language, with the dish editor the foods feature makes.
struct Fixture {
    // The language is set for the folder before the session is made over it, and both the catalog
    // and the nutrient database are opened before the editor is built on the session; the editor
    // is handed owner's address along with the session.
    explicit Fixture(const QString& language)
    {
        zv::translation::useLanguage(folder.path(), language);
        session = std::make_unique<zv::Session>(folder.path());
        session->setLanguage(language, language);
        session->openCatalog();
        session->openNutrition();
        editor = std::make_unique<DishEditor>(*session, &owner);
    }
    // The balloon hint left by a refusal is deleted first, then the editor goes while session and
    // owner still live, and the folder's language is set back to English before the folder itself
    // is destroyed with the fixture.
    ~Fixture()
    {
        delete BalloonHint::current();
        editor.reset();
        zv::translation::useLanguage(folder.path(), QStringLiteral("en"));
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // Each call asks the editor again; the tests keep one pointer across several opens, so they
    // rely on the editor handing back the same dialog each time.
    DishDialog* dialog() { return editor->dialog(); }
    // dishes() and catalog() build fresh store objects over the session's catalog connection and
    // table prefix at each call, so they read what the editor wrote through that same database.
    zv::store::Dishes dishes() const { return zv::store::Dishes(*session->catalog(), session->tablePrefix()); }
    zv::store::Catalog catalog() const { return zv::store::Catalog(*session->catalog(), session->tablePrefix()); }
    // Looks a food's number up by its exact description, bound as the positional parameter ?1; a
    // description with no row gives 0.
    qint64 ndbNo(const QString& description) const
    {
        zv::store::Statement row = session->nutrition()->query(
            {QStringLiteral("SELECT ndb_no FROM food_des WHERE \"desc\" = ?1"), {description}});
        return row.atEnd() ? 0 : row.integer(0);
    }
    // A dish stored as the editor would store it, without the editor.
    qint64 storeDish(const QString& name, const QList<DishIngredientRow>& ingredients)
    {
        // Goes straight to Dishes::save and returns the id it gives back; refusalsAtTheirField
        // passes an empty ingredient list, so only the name matters there.
        StoredDish dish;
        dish.name = name;
        dish.ingredients = ingredients;
        return dishes().save(dish);
    }

    ProgramFolder folder;
    std::unique_ptr<zv::Session> session;
    QObject owner;
    std::unique_ptr<DishEditor> editor;
};

// An empty StoredDish opens the editor for a new dish; making the dialog the active window lets
// the key clicks and focus checks that follow reach its widgets.
void openNew(Fixture& f)
{
    f.editor->open(StoredDish{});
    QVERIFY(f.dialog()->isVisible());
    QApplication::setActiveWindow(f.dialog());
}

// The first built-in local food of the catalog that has its four values.
QString aLocalFood(const Fixture& f)
{
    // Walks the categories in the catalog's order and each category's foods in turn, passing over
    // custom foods and any food with energy, protein, fat or carbohydrate empty.
    const zv::store::Catalog catalog = f.catalog();
    for (const zv::store::FoodCategory& category : catalog.foodCategories())
        for (const zv::store::Food& food : catalog.foods(category.name))
            if (!food.custom && !food.kcal.isEmpty() && !food.protein.isEmpty() && !food.fat.isEmpty()
                && !food.carbs.isEmpty())
                return food.name;
    // With no such food the result is empty, which aLocalFoodMakesLeastAmounts checks before using
    // it.
    return QString();
}

} // namespace

// Registers DishField with Qt's metatype system so its values can be held in a QVariant.
Q_DECLARE_METATYPE(zv::foods::DishField)

class TestDishDialog : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before each test function, so an answer queued or a box recorded by one
    // test never reaches the next.
    void init() { Dialogs::reset(); }
    void theExampleDishIsComputedAndStored_data();
    void theExampleDishIsComputedAndStored();
    void valuesFollowTheTyping();
    void aLocalFoodMakesLeastAmounts();
    void refusalsAtTheirField_data();
    void refusalsAtTheirField();
    void aDishInsideADishAndTheCycle();
    void aGoneFoodIsNamedAndCanBeRemoved();
    void diaryRowsOfferedAsADish();
    void aFailedSaveStoresNothing();
    void keyboard();
    void namesAndMnemonics_data();
    void namesAndMnemonics();
};

void TestDishDialog::theExampleDishIsComputedAndStored_data()
{
    // Each row gives the language and the window title and grid kind word expected in it, read by
    // column name through QFETCH and QTEST.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("officialWord");
    QTest::newRow("English") << "en"
                             << "Dish"
                             << "official food";
    QTest::newRow("Serbian") << "sr"
                             << "Jelo"
                             << "zvanična namirnica";
}

void TestDishDialog::theExampleDishIsComputedAndStored()
{
    QFETCH(QString, language);
    Fixture f(language);
    // The spy counts dishesChanged from here on, so the save below must emit it exactly once.
    QSignalSpy changed(f.session.get(), &zv::Session::dishesChanged);
    openNew(f);
    DishDialog* d = f.dialog();
    QTEST(d->windowTitle(), "title");

    addFood(d, kApples, QStringLiteral("200"));
    QFETCH(QString, officialWord);
    QCOMPARE(gridColumn(d, 1), QStringList{officialWord});
    // The apples come in by the helper's default way and the yogurt through the Add button; both
    // land in the grid in the order they were added.
    addFood(d, kYogurt, QStringLiteral("100"), AddBy::AddButton);
    QCOMPARE(gridColumn(d, 0), (QStringList{kApples, kYogurt}));
    QCOMPARE(gridColumn(d, 2), (QStringList{"200", "100"}));
    // Without a cooked weight the dish weighs what its ingredients weigh: (52 x 2 + 61) / 3.
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("55"));
    // The placeholder of the cooked weight shows the ingredients' total, 200 + 100 = 300 g, the
    // weight used while the field is empty.
    QVERIFY2(child<QLineEdit>(d, "DishCookedWeight")->placeholderText().contains(QStringLiteral("300")),
             qPrintable(child<QLineEdit>(d, "DishCookedWeight")->placeholderText()));

    // With 250 g cooked the 165 kcal of the ingredients spread over 250 g: 165 x 100 / 250 = 66
    // per 100 g.
    typeKeys(d, "DishCookedWeight", QStringLiteral("250"));
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("66"));
    // An empty note means no ingredient lacks the value.
    QCOMPARE(dishValueNote(d, "Energy"), QString());
    // Both foods know every value: none is a least amount.
    for (const char* role : {"Fat", "Cholesterol", "Sodium", "Calcium"})
        QVERIFY2(!dishValue(d, role).contains(QRegularExpression(QStringLiteral("[a-z]"))), role);
    typeKeys(d, "DishName", QStringLiteral("Apple yogurt"));
    typeKeys(d, "DishServings", QStringLiteral("2"));
    saveDish(d);

    // A good save closes the dialog.
    QVERIFY(!d->isVisible());
    QCOMPARE(changed.count(), 1);
    const QList<StoredDish> all = f.dishes().all();
    QCOMPARE(all.size(), 1);
    const std::optional<StoredDish> stored = f.dishes().dish(all[0].id);
    QVERIFY(stored);
    QCOMPARE(stored->name, QStringLiteral("Apple yogurt"));
    QCOMPARE(stored->cookedGrams, std::optional<double>(250));
    QCOMPARE(stored->servings, std::optional<double>(2));
    // The stored energy is the one for the cooked weight, 66 and not 55; a leastAmounts of 0 holds
    // no flag for any nutrient.
    QCOMPARE(stored->per100g[zv::store::Nutrient::Energy], std::optional<double>(66));
    QCOMPARE(stored->leastAmounts, 0U);
    QCOMPARE(stored->ingredients.size(), 2);
    QCOMPARE(stored->ingredients[0].kind, DishIngredientRow::Kind::Official);
    // Official ingredients keep the food's number from the nutrient database, looked up here by
    // description, along with the name and grams.
    QCOMPARE(stored->ingredients[0].ndbNo, std::optional<qint64>(f.ndbNo(kApples)));
    QCOMPARE(stored->ingredients[0].name, kApples);
    QCOMPARE(stored->ingredients[0].grams, 200.0);
    QCOMPARE(stored->ingredients[1].ndbNo, std::optional<qint64>(f.ndbNo(kYogurt)));
    QCOMPARE(stored->ingredients[1].grams, 100.0);

    // Opened again, the editor shows the stored dish as it was saved.
    f.editor->open(all[0]);
    QCOMPARE(textOf(d, "DishName"), QStringLiteral("Apple yogurt"));
    QCOMPARE(textOf(d, "DishCookedWeight"), QStringLiteral("250"));
    QCOMPARE(textOf(d, "DishServings"), QStringLiteral("2"));
    QCOMPARE(gridColumn(d, 0), (QStringList{kApples, kYogurt}));
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("66"));
}

void TestDishDialog::valuesFollowTheTyping()
{
    Fixture f(QStringLiteral("en"));
    openNew(f);
    DishDialog* d = f.dialog();
    addFood(d, kApples, QStringLiteral("100"), AddBy::DoubleClick);
    addFood(d, kYogurt, QStringLiteral("100"), AddBy::EnterInList);
    QCOMPARE(gridColumn(d, 0), (QStringList{kApples, kYogurt}));
    // Apples by double-click and yogurt by Enter in the list, 100 g each: (52 + 61) / 2 = 56.5.
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("56.5"));
    // Each keystroke in a grams cell shows its values, before the cell is left.
    typeGrams(d, 0, QStringLiteral("2"), false);
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("60.82")); // (1.04 + 61) / 1.02
    // The focus is still the cell's editor, so "00" makes 200 g and the energy goes back to (104 +
    // 61) / 3 = 55.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("55"));
    // Return commits the edit; QTRY_COMPARE retries until the grams column shows the committed
    // 200.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(gridColumn(d, 2), (QStringList{"200", "100"}));
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("55"));
    // The cooked weight too, and emptied it is the ingredients' sum again.
    typeKeys(d, "DishCookedWeight", QStringLiteral("25"));
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("660"));
    QTest::keyClicks(child<QLineEdit>(d, "DishCookedWeight"), QStringLiteral("0"));
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("66"));
    // An empty text clears the field, and the weight falls back to the 300 g of the ingredients.
    typeKeys(d, "DishCookedWeight", QString());
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("55"));
}

void TestDishDialog::aLocalFoodMakesLeastAmounts()
{
    // Serbian, so the grid's kind words and the "najmanje" (at least) prefix of least amounts come
    // out in that language.
    Fixture f(QStringLiteral("sr"));
    const QString local = aLocalFood(f);
    QVERIFY(!local.isEmpty());
    openNew(f);
    DishDialog* d = f.dialog();
    addFood(d, kApples, QStringLiteral("100"));
    addFood(d, local, QStringLiteral("100"));
    // The apples are an official food and the second row the local one.
    QCOMPARE(gridColumn(d, 1), (QStringList{"zvanična namirnica", "domaća namirnica"}));

    // The four a local food keeps are plain amounts; the six it lacks are least amounts naming it.
    for (const char* role : {"Energy", "Fat", "Protein", "Carbohydrate"}) {
        // A plain amount carries no "najmanje" prefix and no note.
        QVERIFY2(!dishValue(d, role).startsWith(QStringLiteral("najmanje")), role);
        QCOMPARE(dishValueNote(d, role), QString());
    }
    for (const char* role : {"SaturatedFat", "Cholesterol", "Sodium", "Fiber", "Sugars", "Calcium"}) {
        QVERIFY2(dishValue(d, role).startsWith(QStringLiteral("najmanje ")), qPrintable(dishValue(d, role)));
        // The note lists the foods that lack the value, here only the local one.
        QCOMPARE(dishValueNote(d, role), QStringLiteral("Nekim sastojcima nedostaje ova vrednost: ") + local);
    }
    // Half the apple's calcium: 6 mg per 100 g of apple in 200 g of dish.
    QCOMPARE(dishValue(d, "Calcium"), QStringLiteral("najmanje 3"));

    typeKeys(d, "DishName", QStringLiteral("Užina"));
    saveDish(d);
    const QList<StoredDish> all = f.dishes().all();
    QCOMPARE(all.size(), 1);
    // Six bits are set, one for each of the six least amounts checked above.
    QCOMPARE(all[0].leastAmounts, 0b1110101100U); // saturated fat, cholesterol, sodium, fibre, sugars, calcium
    // The local ingredient is stored with kind Local.
    QCOMPARE(f.dishes().dish(all[0].id)->ingredients[1].kind, DishIngredientRow::Kind::Local);
}

void TestDishDialog::refusalsAtTheirField_data()
{
    // The columns are the name, whether ingredients are added, the grams for row 1, the cooked
    // weight and the servings; then the widget the balloon must point at, the widget that must get
    // focus, and the balloon text. An empty text leaves a field untouched.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withIngredient");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("cooked");
    QTest::addColumn<QString>("servings");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no name") << "  " << true << ""
                             << ""
                             << ""
                             << "DishName"
                             << "DishName"
                             << "Give the dish a name.";
    // The stored dishes are "Fruit salad" and "čorba", so these two rows expect names to be
    // compared without case, Č against č as well as ASCII letters.
    QTest::newRow("a name taken, another case") << "FRUIT salad" << true << ""
                                                << ""
                                                << ""
                                                << "DishName"
                                                << "DishName"
                                                << "A dish named \"FRUIT salad\" exists already.";
    QTest::newRow("a name taken, another case beyond English letters") << "ČORBA" << true << ""
                                                                       << ""
                                                                       << ""
                                                                       << "DishName"
                                                                       << "DishName"
                                                                       << "A dish named \"ČORBA\" exists already.";
    // The own food "My bread" is added by the test, and the refusal quotes it in its stored
    // spelling, not as typed.
    QTest::newRow("the name of an own food") << "my BREAD" << true << ""
                                             << ""
                                             << ""
                                             << "DishName"
                                             << "DishName"
                                             << "A food named \"My bread\" exists already: give the dish a name of "
                                                "its own.";
    // With no ingredient the balloon points at the grid, but the focus goes to the find box where
    // the first food would be typed.
    QTest::newRow("no ingredient") << "Soup" << false << ""
                                   << ""
                                   << ""
                                   << "DishIngredients"
                                   << "DishFind"
                                   << "Add at least one ingredient.";
    // Row 1 is the apples, added after the yogurt, so the grams messages name them; 0, 100000 and
    // a word all fail the same range, more than 0 and at most 99999.
    QTest::newRow("0 g") << "Soup" << true << "0"
                         << ""
                         << ""
                         << "DishIngredients"
                         << "DishIngredients"
                         << "Enter more than 0 and at most 99999 g of \"" + kApples + "\".";
    QTest::newRow("100000 g") << "Soup" << true << "100000"
                              << ""
                              << ""
                              << "DishIngredients"
                              << "DishIngredients"
                              << "Enter more than 0 and at most 99999 g of \"" + kApples + "\".";
    QTest::newRow("grams that are no number") << "Soup" << true << "ten"
                                              << ""
                                              << ""
                                              << "DishIngredients"
                                              << "DishIngredients"
                                              << "Enter more than 0 and at most 99999 g of \"" + kApples + "\".";
    // Empty cooked weight and servings pass, as aDishInsideADishAndTheCycle saves with both empty;
    // only the values typed here are refused.
    QTest::newRow("cooked weight 0") << "Soup" << true << ""
                                     << "0"
                                     << ""
                                     << "DishCookedWeight"
                                     << "DishCookedWeight"
                                     << "Enter the finished dish's weight: more than 0 and at most 99999 g.";
    QTest::newRow("cooked weight 100000") << "Soup" << true << ""
                                          << "100000"
                                          << ""
                                          << "DishCookedWeight"
                                          << "DishCookedWeight"
                                          << "Enter the finished dish's weight: more than 0 and at most 99999 g.";
    QTest::newRow("servings 0") << "Soup" << true << ""
                                << ""
                                << "0"
                                << "DishServings"
                                << "DishServings"
                                << "Enter a number of servings above 0.";
}

void TestDishDialog::refusalsAtTheirField()
{
    QFETCH(QString, name);
    QFETCH(bool, withIngredient);
    QFETCH(QString, grams);
    QFETCH(QString, cooked);
    QFETCH(QString, servings);
    Fixture f(QStringLiteral("en"));
    // Two dishes without ingredients and an own food give the first four rows names to collide
    // with; the count of 2 at the end shows nothing was added.
    f.storeDish(QStringLiteral("Fruit salad"), {});
    f.storeDish(QStringLiteral("čorba"), {});
    QVERIFY(f.catalog().addFood(QStringLiteral("My bread"), QStringLiteral("250"), QStringLiteral("8"),
                                QStringLiteral("3"), QStringLiteral("45")));
    QSignalSpy changed(f.session.get(), &zv::Session::dishesChanged);
    openNew(f);
    DishDialog* d = f.dialog();
    typeKeys(d, "DishName", name);
    if (withIngredient) {
        addFood(d, kYogurt, QStringLiteral("100"));
        addFood(d, kApples, QStringLiteral("100"));
    }
    if (!grams.isEmpty())
        typeGrams(d, 1, grams);
    typeKeys(d, "DishCookedWeight", cooked);
    typeKeys(d, "DishServings", servings);
    // The focus is moved off every faulty field before saving, to DishServings when the name
    // itself is at fault, so the focus check proves the dialog moved it there.
    child<QLineEdit>(d, "DishName")->setFocus(); // the focus anywhere but where the fault is
    if (name.trimmed().isEmpty())
        child<QLineEdit>(d, "DishServings")->setFocus();
    saveDish(d);

    BalloonHint* balloon = BalloonHint::current();
    QVERIFY(balloon);
    QTEST(balloon->text(), "reason");
    QTEST(balloon->anchor()->objectName(), "anchor");
    QTEST(QApplication::focusWidget()->objectName(), "focus");
    // A grams refusal also makes the faulty row current.
    if (!grams.isEmpty())
        QCOMPARE(gridOf(d)->currentRow(), 1);
    QVERIFY(d->isVisible());
    // No dishesChanged and no new row: a refusal stores nothing and keeps the dialog open.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(f.dishes().all().size(), 2);
}

void TestDishDialog::aDishInsideADishAndTheCycle()
{
    Fixture f(QStringLiteral("en"));
    openNew(f);
    DishDialog* d = f.dialog();
    addFood(d, kYogurt, QStringLiteral("100"));
    typeKeys(d, "DishName", QStringLiteral("Yogurt bowl"));
    saveDish(d);
    // idByName gives the stored dish's id, or nothing when no dish has that name.
    const std::optional<qint64> bowl = f.dishes().idByName(QStringLiteral("Yogurt bowl"));
    QVERIFY(bowl);

    // The inner dish brings its stored values: (61 x 2 + 52) / 3 per 100 g.
    openNew(f);
    // The saved dish is found in the same find box as foods and comes in with the kind "dish".
    addFood(d, QStringLiteral("Yogurt bowl"), QStringLiteral("200"));
    QCOMPARE(gridColumn(d, 1), QStringList{QStringLiteral("dish")});
    addFood(d, kApples, QStringLiteral("100"));
    // 200 g of bowl at 61 and 100 g of apples at 52 give 58 per 100 g.
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("58"));
    typeKeys(d, "DishName", QStringLiteral("Lunch box"));
    saveDish(d);
    const std::optional<qint64> lunch = f.dishes().idByName(QStringLiteral("Lunch box"));
    QVERIFY(lunch);
    // dishesIn lists the dishes directly inside a dish; the lunch box holds only the bowl.
    QCOMPARE(f.dishes().dishesIn(*lunch), QList<qint64>{*bowl});
    QCOMPARE(f.dishes().dish(*lunch)->per100g[zv::store::Nutrient::Energy], std::optional<double>(58));

    // The bowl cannot take the lunch box, which holds the bowl; nor is the bowl offered to itself.
    QSignalSpy changed(f.session.get(), &zv::Session::dishesChanged);
    // The bowl is opened in full from the store; the same pointer d still names the dialog.
    f.editor->open(*f.dishes().dish(*bowl));
    QApplication::setActiveWindow(d);
    typeKeys(d, "DishFind", QStringLiteral("Yogurt bowl"));
    // matchRow gives -1 when the name is not among the matches: the bowl is not offered to itself.
    QCOMPARE(matchRow(d, QStringLiteral("Yogurt bowl")), -1);
    // The lunch box contains the bowl, so adding it would close a cycle; the refusal points at the
    // find box and the grid keeps only the yogurt.
    addFood(d, QStringLiteral("Lunch box"), QStringLiteral("50"));
    BalloonHint* balloon = BalloonHint::current();
    QVERIFY(balloon);
    QCOMPARE(balloon->anchor()->objectName(), QStringLiteral("DishFind"));
    QCOMPARE(balloon->text(),
             QStringLiteral("\"Lunch box\" cannot go into this dish: a dish cannot contain itself, "
                            "directly or through another dish."));
    QCOMPARE(gridColumn(d, 0), QStringList{kYogurt});
    // Saving the unchanged bowl still emits dishesChanged once and stores no inner dish.
    saveDish(d);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.dishes().dishesIn(*bowl), QList<qint64>{});
}

void TestDishDialog::aGoneFoodIsNamedAndCanBeRemoved()
{
    Fixture f(QStringLiteral("en"));
    QVERIFY(f.catalog().addFood(QStringLiteral("My bread"), QStringLiteral("250"), QStringLiteral("8"),
                                QStringLiteral("3"), QStringLiteral("45")));
    // The session is told of the new food before the editor searches for it.
    f.session->announceCatalogChanged();
    openNew(f);
    DishDialog* d = f.dialog();
    addFood(d, QStringLiteral("My bread"), QStringLiteral("100"));
    QCOMPARE(gridColumn(d, 1), QStringList{QStringLiteral("own food")});
    addFood(d, kApples, QStringLiteral("100"));
    // 100 g of bread at 250 and 100 g of apples at 52: (250 + 52) / 2 = 151.
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("151"));
    typeKeys(d, "DishName", QStringLiteral("Toast"));
    saveDish(d);
    const qint64 toast = *f.dishes().idByName(QStringLiteral("Toast"));

    // Removing the own food after the dish is stored leaves the dish's row for it with no food
    // behind it.
    QVERIFY(f.catalog().removeFood(QStringLiteral("My bread")));
    f.session->announceCatalogChanged();
    QSignalSpy changed(f.session.get(), &zv::Session::dishesChanged);
    StoredDish listed; // as the dish list knows it: its id and name
    listed.id = toast;
    listed.name = QStringLiteral("Toast");
    // Only the id and name are given, so the editor loads the ingredients itself by the id.
    f.editor->open(listed);
    QApplication::setActiveWindow(d);
    QVERIFY(child<QLabel>(d, "DishMissing")->isVisible());
    QVERIFY2(textOf(d, "DishMissing").contains(QStringLiteral("My bread")), qPrintable(textOf(d, "DishMissing")));
    // The bread's 100 g still count in the weight while its values are unknown: 52 kcal over 200 g
    // is 26 per 100 g, shown as a least amount with a note naming the bread.
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("at least 26"));
    QVERIFY(dishValueNote(d, "Energy").contains(QStringLiteral("My bread")));

    // It cannot be stored so: the ingredient is named and picked.
    saveDish(d);
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->text(),
             QStringLiteral("The food of \"My bread\" is gone: remove it from the dish."));
    // The gone ingredient is row 0 and becomes current, with the focus on the grid so that Delete
    // acts on it.
    QCOMPARE(gridOf(d)->currentRow(), 0);
    QCOMPARE(changed.count(), 0);

    // Delete on the grid takes it out; then the dish is stored with what is left.
    QCOMPARE(QApplication::focusWidget(), gridOf(d));
    QTest::keyClick(gridOf(d), Qt::Key_Delete);
    QCOMPARE(gridColumn(d, 0), QStringList{kApples});
    QVERIFY(!child<QLabel>(d, "DishMissing")->isVisible());
    // Only the apples are left, at 52 per 100 g, and the missing label hides.
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("52"));
    saveDish(d);
    QCOMPARE(changed.count(), 1);
    const std::optional<StoredDish> stored = f.dishes().dish(toast);
    QCOMPARE(stored->ingredients.size(), 1);
    QCOMPARE(stored->ingredients[0].name, kApples);
    QCOMPARE(stored->per100g[zv::store::Nutrient::Energy], std::optional<double>(52));
}

void TestDishDialog::diaryRowsOfferedAsADish()
{
    Fixture f(QStringLiteral("en"));
    QVERIFY(f.catalog().addFood(QStringLiteral("My bread"), QStringLiteral("250"), QStringLiteral("8"),
                                QStringLiteral("3"), QStringLiteral("45")));
    // Each proposed row is a name, an optional food number and grams. The lowercase "my bread"
    // with no number ends up as the own food "My bread", and "Cake at the office" matches nothing,
    // so it stays out of the grid and is named in the note.
    f.editor->openProposal({{QStringLiteral("Apples, raw, with skin"), f.ndbNo(kApples), 150},
                            {QStringLiteral("my bread"), std::nullopt, 50},
                            {QStringLiteral("Cake at the office"), std::nullopt, 80}});
    DishDialog* d = f.dialog();
    QVERIFY(d->isVisible());
    QCOMPARE(gridColumn(d, 0), (QStringList{kApples, QStringLiteral("My bread")}));
    QCOMPARE(gridColumn(d, 1), (QStringList{"official food", "own food"}));
    QCOMPARE(gridColumn(d, 2), (QStringList{"150", "50"}));
    QVERIFY(child<QLabel>(d, "DishNote")->isVisible());
    QVERIFY2(textOf(d, "DishNote").contains(QStringLiteral("Cake at the office")), qPrintable(textOf(d, "DishNote")));
    // A proposal brings no name; the user has to give one.
    QCOMPARE(textOf(d, "DishName"), QString());
    // (52 x 1.5 + 250 x 0.5) / 2
    QCOMPARE(dishValue(d, "Energy"), QStringLiteral("101.5"));

    // The user names it and it is stored like any other.
    typeKeys(d, "DishName", QStringLiteral("Lunch"));
    saveDish(d);
    const std::optional<qint64> lunch = f.dishes().idByName(QStringLiteral("Lunch"));
    QVERIFY(lunch);
    // The bread row is stored as an Own ingredient.
    QCOMPARE(f.dishes().dish(*lunch)->ingredients[1].kind, DishIngredientRow::Kind::Own);

    // A new dish afterwards starts empty, without the note.
    openNew(f);
    QCOMPARE(gridOf(d)->rowCount(), 0);
    QVERIFY(!child<QLabel>(d, "DishNote")->isVisible());
}

void TestDishDialog::aFailedSaveStoresNothing()
{
    Fixture f(QStringLiteral("en"));
    QSignalSpy changed(f.session.get(), &zv::Session::dishesChanged);
    openNew(f);
    DishDialog* d = f.dialog();
    addFood(d, kApples, QStringLiteral("100"));
    addFood(d, kYogurt, QStringLiteral("100"));
    typeKeys(d, "DishName", QStringLiteral("Pie"));
    // The dish's row goes in, then its ingredients fail, as a full disk would fail them.
    f.session->catalog()->exec(QStringLiteral("CREATE TEMP TRIGGER fail_ingredients BEFORE INSERT ON "
                                              "main.dish_ingredient BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The stubbed Dialogs answers the error box with Ok instead of waiting for a user.
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    saveDish(d);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY2(Dialogs::lastShown()->text.contains(QStringLiteral("disk full")), qPrintable(Dialogs::lastShown()->text));
    // No dish is left stored, so the dish row written before the failed ingredients was undone as
    // well.
    QCOMPARE(f.dishes().all().size(), 0);
    QCOMPARE(changed.count(), 0);
    // The user's input stays for another try.
    QVERIFY(d->isVisible());
    QCOMPARE(textOf(d, "DishName"), QStringLiteral("Pie"));
    QCOMPARE(gridOf(d)->rowCount(), 2);

    f.session->catalog()->exec(QStringLiteral("DROP TRIGGER fail_ingredients"));
    // Clearing the last box lets the check after the retry prove that no new box was shown.
    Dialogs::clearLastShown();
    saveDish(d);
    QVERIFY(!Dialogs::lastShown());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.dishes().all().size(), 1);
    // On the retry both ingredients are stored.
    QCOMPARE(f.dishes().dish(f.dishes().all()[0].id)->ingredients.size(), 2);
}

void TestDishDialog::keyboard()
{
    Fixture f(QStringLiteral("en"));
    openNew(f);
    DishDialog* d = f.dialog();
    addFood(d, kApples, QStringLiteral("100"));
    // After an add the find box is ready for the next food.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DishFind"));
    // Down from the find box goes into its matches; Enter there adds the one picked.
    typeKeys(d, "DishFind", kYogurt);
    // Down moves the focus into the matches list, and Enter there adds the current match, the
    // yogurt.
    QTest::keyClick(child<QLineEdit>(d, "DishFind"), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), matchesOf(d));
    QTest::keyClick(matchesOf(d), Qt::Key_Return);
    QCOMPARE(gridColumn(d, 0), (QStringList{kApples, kYogurt}));

    // Tab leaves the grid for the next control, and Shift+Tab for the one before.
    QTableWidget* grid = gridOf(d);
    // In the tab order the grid sits between DishFindResults before it and DishRemoveIngredient
    // after it.
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DishRemoveIngredient"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DishFindResults"));

    // Remove takes the current ingredient, the button as the Delete key.
    grid->setCurrentCell(0, 0);
    // The button takes the current row; once the grid is empty it is disabled.
    QTest::mouseClick(child<QPushButton>(d, "DishRemoveIngredient"), Qt::LeftButton);
    QCOMPARE(gridColumn(d, 0), QStringList{kYogurt});
    QTest::mouseClick(child<QPushButton>(d, "DishRemoveIngredient"), Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 0);
    QVERIFY(!child<QPushButton>(d, "DishRemoveIngredient")->isEnabled());

    // Enter with nothing found says how to add; nothing is stored, and no box.
    typeKeys(d, "DishFind", QStringLiteral("no such food at all"));
    // Enter in the find box with no match shows a balloon at the box and adds nothing.
    QTest::keyClick(child<QLineEdit>(d, "DishFind"), Qt::Key_Return);
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->anchor()->objectName(), QStringLiteral("DishFind"));
    QCOMPARE(grid->rowCount(), 0);
    // Grams out of range for the food to add are refused at their field.
    addFood(d, kApples, QStringLiteral("0"));
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->anchor()->objectName(), QStringLiteral("DishAddGrams"));
    QCOMPARE(grid->rowCount(), 0);

    // Escape closes the editor, storing nothing.
    QTest::keyClick(child<QLineEdit>(d, "DishName"), Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(f.dishes().all().size(), 0);
}

void TestDishDialog::namesAndMnemonics_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Serbian") << "sr";
}

void TestDishDialog::namesAndMnemonics()
{
    QFETCH(QString, language);
    Fixture f(language);
    openNew(f);
    DishDialog* d = f.dialog();
    // Accessibility is switched on for the check and off again at its end.
    QAccessible::setActive(true);
    QStringList unnamed;
    // Only visible widgets that take Tab focus are checked; each one without an interface or with
    // a blank accessible name is listed by object name and class for the failure message.
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(w->objectName() + QStringLiteral(" ") + QLatin1String(w->metaObject()->className()));
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // Every field and button that takes input has its Alt+letter, each its own.
    const Marks marks = marksUnder({d});
    checkMarks(marks, {}, QStringLiteral("the dish editor"));
    // Exactly ten widgets own an Alt+letter, so a control gaining or losing one changes this
    // count.
    QCOMPARE(marks.owners.size(), 10);
    QAccessible::setActive(false);
}

// QTEST_MAIN builds the application object and runs each private slot of TestDishDialog as a test;
// the .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDishDialog)
#include "tst_dishdialog.moc"
