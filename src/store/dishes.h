#pragma once

#include "store/nutrition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zv::store {

class Database;

// One ingredient of a stored dish. It keeps what finds its food again rather than a copy of its values: an official
// food by its number, a local or own food by its name, another dish by its id, so that a corrected food corrects
// the dish, and a food that is gone can be named.
struct DishIngredientRow {
    enum class Kind { Official = 0, Local = 1, Own = 2, Dish = 3 };
    Kind kind = Kind::Official;
    std::optional<qint64> ndbNo;  // an official food's number
    std::optional<qint64> dishId; // a dish's id
    QString name;                 // as the user saw it: the official description, the food's or the dish's name
    double grams = 0;

    bool operator==(const DishIngredientRow&) const = default;
};

// A dish of the user's catalog. The values are those last computed from the ingredients, per 100 g of the finished
// dish, kept so that the dish still shows them when a food it uses is gone; `leastAmounts` has bit i set when
// value i (in the order of Nutrient) was a least amount, an ingredient lacking it.
struct StoredDish {
    qint64 id = 0; // 0: not stored yet
    QString name;
    std::optional<double> cookedGrams; // none: the sum of the ingredients
    std::optional<double> servings;
    NutrientValues per100g;
    quint32 leastAmounts = 0;
    QList<DishIngredientRow> ingredients; // in the order the user gave them

    bool operator==(const StoredDish&) const = default;
};

// The dishes of one language's catalog (the table prefix, through safeTablePrefix) in exercise.db. Reads and
// saves throw DatabaseError; a save or removal is one transaction, so a dish is stored whole or not at all.
class Dishes {
public:
    Dishes(const Database& db, const QString& prefix);

    // Which of a dish's values a reading of every dish takes.
    enum class Values { All, EnergyOnly };

    // Every dish with its values, without ingredients, in id order: the list orders names as the language does.
    // With EnergyOnly the other nine values are left unknown (the dish list shows nothing else), which halves the
    // reading.
    QList<StoredDish> all(Values values = Values::All) const;
    // One dish with its ingredients; none when there is no such dish.
    std::optional<StoredDish> dish(qint64 id) const;
    // The id of the dish with that name, compared without regard to case; none when there is none.
    std::optional<qint64> idByName(const QString& name) const;
    // The dishes a dish lists as ingredients (for the rule that no dish contains itself).
    QList<qint64> dishesIn(qint64 id) const;
    // The ingredients of every dish without a cooked weight (whose weight is theirs), by dish id, each list in the
    // dish's order, read by one statement: the dish list weighs their servings without a reading per dish.
    QHash<qint64, QList<DishIngredientRow>> ingredientsOfUncooked() const;
    // The ingredients whose food is gone, by dish id, each dish's named as it names them, in its order: a local or
    // own food that the catalog's food table no longer has under that name (compared as the catalog finds a food
    // by name), a dish no longer stored in this language, an official food whose number `officialFound` denies.
    // The engine finds them without reading every ingredient out, and `officialFound` is asked once per distinct
    // number the dishes use. `only`: that dish alone. Dishes with nothing missing are not in the answer.
    QHash<qint64, QStringList> missingIngredients(const std::function<bool(qint64)>& officialFound,
                                                  std::optional<qint64> only = std::nullopt) const;
    // The names of the dishes that list dish `id` as an ingredient, in no particular order.
    QStringList dishesUsing(qint64 id) const;

    // Stores a new dish (id 0) or replaces one with its ingredients; returns its id. A name another dish has
    // fails: the editor checks it first.
    qint64 save(const StoredDish& dish) const;
    // Removes a dish. Dishes that use it keep their values and name it as a missing ingredient.
    void remove(qint64 id) const;

private:
    const Database& m_db;
    QString m_prefix;
};

// The catalog layout's step that makes the dish tables (catalogSchema() runs it).
void createDishTables(const Database& db);
// Copies every dish of `from` into `to` (a fresh catalog with no dishes), keeping their ids; nothing when `from`
// has none or predates dishes. For the catalog upgrade, inside its transaction.
void carryDishes(const Database& from, const Database& to);

} // namespace zv::store
