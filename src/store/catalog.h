#pragma once

#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace zv::store {

class Database;
class Statement;

// A row of the activity category table. `coefficient` is the stored text (with "."), empty when null; a category
// whose coefficient is greater than 0 is itself a selectable activity.
struct ActivityCategory {
    qint64 id = 0;
    QString name;        // ime
    QString picture;     // slika
    QString coefficient; // koeficijent
};

// A row of the activity table.
struct Activity {
    qint64 id = 0;
    qint64 categoryId = 0; // id_kategorije
    QString coefficient;   // koeficijent, as stored
    QString name;          // ime
    QString picture;       // slika
    bool demo = false;
    bool custom = false;
};

// A row of the local food category table.
struct FoodCategory {
    QString name;    // ime
    QString picture; // slika
};

// A row of the local food table; values per 100 g as stored texts (empty when null).
struct Food {
    qint64 id = 0;
    QString name; // ime
    QString kcal;
    QString protein;  // prot
    QString fat;      // masti
    QString carbs;    // UH
    QString category; // kategorija: the category's name
    QString picture;  // slika
    bool demo = false;
    bool custom = false;
};

// The fields of an exchange-file record; also what an export returns.
struct ActivityRecord {
    QString name;
    QString coefficient;
};

struct FoodRecord {
    QString name;
    QString kcal;
    QString protein;
    QString fat;
    QString carbs;
};

// How the tree reads order names. Binary is the database's text order, which suits the English catalog; in
// Serbian it would put every name starting with a letter carrying a mark after Z. Serbian Latin follows the
// alphabet (C < Č < Ć < D, Dž and Đ after D, Lj after L, Nj after N, Š after S, Ž after Z), letter case aside.
class NameOrder {
public:
    static NameOrder binary() { return NameOrder(); }
    static NameOrder serbianLatin();

    bool isBinary() const { return !m_collator.has_value(); }
    // True when `a` goes before `b`.
    bool operator()(const QString& a, const QString& b) const;
    // The positions of `names` in this order, stable among names it holds equal. Each name is keyed by the
    // collator once, so a long list costs n keys rather than n log n comparisons through it.
    QList<qsizetype> sortedPositions(const QStringList& names) const;
    // `items` ordered by their names, `nameOf(item)`, as sortedPositions() orders them.
    template <typename Item, typename NameOf> QList<Item> sorted(QList<Item> items, NameOf nameOf) const
    {
        QStringList names;
        names.reserve(items.size());
        for (const Item& item : items)
            names.append(nameOf(item));
        QList<Item> result;
        result.reserve(items.size());
        for (const qsizetype position : sortedPositions(names))
            result.append(std::move(items[position]));
        return result;
    }

private:
    std::optional<QCollator> m_collator;
};

// The activity and local food catalogs of exercise.db under one table prefix. Reading throws DatabaseError.
// The single-row changes (add, remove) never throw: they return false and log a warning, and the caller rebuilds
// its trees from what the database holds. The imports store a whole file or nothing and throw DatabaseError.
class Catalog {
public:
    enum class Table { ActivityCategories, Activities, FoodCategories, Foods };

    static constexpr qint64 CustomActivityCategoryId = 47;
    static inline const QString CustomActivityPicture = QStringLiteral("korisnik");
    static inline const QString CustomFoodCategory = QStringLiteral("Moje namirnice");

    // `prefix` passes through safeTablePrefix: anything but a plain identifier becomes "en". `order` is the order
    // of names in the tree reads below.
    Catalog(const Database& db, const QString& prefix, NameOrder order = NameOrder::binary());

    const QString& prefix() const { return m_prefix; }
    QString tableName(Table table) const;

    // The highest id of the activity or food table; 0 when it has no rows, so the first id is 1.
    qint64 lastId(Table table) const;

    QList<ActivityCategory> activityCategories() const;   // ordered by name
    QList<Activity> activities(qint64 categoryId) const;  // of one category, ordered by name
    QList<Activity> allActivities() const;                // by category id, then by name: one statement
    QList<FoodCategory> foodCategories() const;           // ordered by name
    QList<Food> foods(const QString& categoryName) const; // of one category, ordered by name

    // Rows whose coefficient is greater than 0: categories (column kateg), activities (column podkateg), and both
    // together, which is the number of selectable activities.
    qint64 selectableCategoryCount() const;
    qint64 selectableActivityCount() const;
    qint64 selectableTotal() const;

    std::optional<ActivityCategory> categoryByName(const QString& name) const;
    QList<Activity> activitiesByName(const QString& name) const;
    QList<Food> foodsByName(const QString& name) const;

    // The user's own activities: id = lastId + 1, category 47, picture "korisnik", custom 1.
    bool addActivity(const QString& name, const QString& coefficient) const;
    // Removes the user's own activities of that name; catalog rows are never removed.
    bool removeActivity(const QString& name) const;
    // The user's own activities as exchange records, in id order.
    QList<ActivityRecord> exportActivities() const;
    // Stores the records as the user's own activities (category 47, picture "korisnik", custom 1), with ids
    // counted on from lastId: lastId + 1 for the first record, + 2 for the second, and so on. All of them or none:
    // they go in one transaction, and a database error rolls it back and is thrown as DatabaseError (the caller
    // shows it). The records are stored as given; checking them is the exchange reader's work. Returns the number
    // of rows added, which is records.size().
    int importActivities(const QList<ActivityRecord>& records) const;

    // The user's own foods: id = lastId + 1, category "Moje namirnice", empty picture, custom 1.
    bool addFood(const QString& name, const QString& kcal, const QString& protein, const QString& fat,
                 const QString& carbs) const;
    bool removeFood(const QString& name) const;
    QList<FoodRecord> exportFoods() const;
    // As importActivities, into the food table: category "Moje namirnice", empty picture, custom 1.
    int importFoods(const QList<FoodRecord>& records) const;

private:
    Statement select(const QString& sql, Table table, const QVariantList& values = {}) const;
    bool change(const QString& sql, const QVariantList& values) const;
    // These throw DatabaseError.
    void insertActivity(qint64 id, const ActivityRecord& record) const;
    void insertFood(qint64 id, const FoodRecord& record) const;

    const Database& m_db;
    QString m_prefix;
    NameOrder m_order;
};

} // namespace zv::store
