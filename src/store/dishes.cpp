/*
 * Keeps dishes (named recipes of ingredients) in two tables of the database, shared by every
 * language through a `lang` column that holds the table prefix. A dish row carries its cooked
 * weight, servings, a bit field and its values per 100 g (kcal, then the nine diary nutrients),
 * and its ingredient rows are keyed by the dish's id and a position. Dishes reads dishes with or
 * without their ingredients, finds them by name, saves one with all its ingredients in one
 * transaction, and removes one. createDishTables makes the tables, carryDishes copies their rows
 * from one database into another, and missingIngredients finds the ingredients that no longer
 * exist, whether official, local, own or dishes.
 */
#include "store/dishes.h"

#include "store/catalog.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/tableprefix.h"

#include <QStringList>

namespace zv::store {

namespace {

// The value columns in the order of Nutrient, per 100 g of the finished dish.
const QStringList& valueColumns()
{
    // Built once on first use: "kcal" followed by the nine diary columns, so entry i names the
    // column of Nutrient i (Energy is 0), kNutrientCount names in all.
    static const QStringList columns = [] {
        QStringList made{QStringLiteral("kcal")};
        for (const char* column : kDiaryNutrientColumns)
            made.append(QLatin1String(column));
        return made;
    }();
    return columns;
}

// An empty optional becomes an empty QVariant rather than 0.
QVariant nullable(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }
QVariant nullable(const std::optional<qint64>& value) { return value ? QVariant(*value) : QVariant(); }

// A dish from the columns of dishColumns(valueCount).
StoredDish dishOf(const Statement& row, int valueCount = kNutrientCount)
{
    StoredDish dish;
    dish.id = row.integer(0);
    dish.name = row.text(1);
    dish.cookedGrams = row.number(2);
    dish.servings = row.number(3);
    dish.leastAmounts = static_cast<quint32>(row.integer(4));
    // Value i is result column 5 + i, after the five fixed columns of dishColumns(); with a
    // valueCount of 1 (EnergyOnly) only kcal is read and the other values keep their defaults.
    for (int i = 0; i < valueCount; ++i)
        dish.per100g.values[static_cast<std::size_t>(i)] = row.number(5 + i);
    return dish;
}

// An ingredient from the columns kind, ndb_no, ingredient_dish, name, grams starting at `first`.
DishIngredientRow ingredientOf(const Statement& row, int first)
{
    DishIngredientRow part;
    // The stored integer is cast back unchecked; missingIngredients counts a value that is no
    // known kind as never found.
    part.kind = static_cast<DishIngredientRow::Kind>(row.integer(first));
    // ndb_no and ingredient_dish are NULL unless the kind uses them, and each then stays none.
    if (!row.isNull(first + 1))
        part.ndbNo = row.integer(first + 1);
    if (!row.isNull(first + 2))
        part.dishId = row.integer(first + 2);
    part.name = row.text(first + 3);
    part.grams = row.real(first + 4);
    return part;
}

// The dish's columns with its first `valueCount` values, in the order of Nutrient (energy first).
QString dishColumns(int valueCount = kNutrientCount)
{
    // For example, dishColumns(1) gives "id, name, cooked_g, servings, least_amounts, kcal".
    return QStringLiteral("id, name, cooked_g, servings, least_amounts, ")
        + valueColumns().first(valueCount).join(QStringLiteral(", "));
}

} // namespace

void createDishTables(const Database& db)
{
    QStringList values;
    for (const QString& column : valueColumns())
        values.append(column + QStringLiteral(" REAL"));
    // The language is a column rather than a prefix of the table: the layout's step makes the tables once for
    // every language the file holds.
    db.exec(QStringLiteral("CREATE TABLE dish (id INTEGER PRIMARY KEY, lang TEXT NOT NULL, name TEXT NOT NULL, "
                           "cooked_g REAL, servings REAL, least_amounts INTEGER NOT NULL DEFAULT 0, %1)")
                .arg(values.join(QStringLiteral(", "))));
    // Names are unique within a language regardless of case, so a second "Soup" beside "soup" in
    // the same language is refused here, and idByName's NOCASE look-up finds at most one dish.
    db.exec(QStringLiteral("CREATE UNIQUE INDEX dish_name ON dish (lang, name COLLATE NOCASE)"));
    // The key (dish_id, position) gives each ingredient its place in the dish, and the readers
    // sort by it.
    db.exec(QStringLiteral("CREATE TABLE dish_ingredient (dish_id INTEGER NOT NULL, position INTEGER NOT NULL, "
                           "kind INTEGER NOT NULL, ndb_no INTEGER, ingredient_dish INTEGER, name TEXT NOT NULL, "
                           "grams REAL NOT NULL, PRIMARY KEY (dish_id, position))"));
}

void carryDishes(const Database& from, const Database& to)
{
    // A source without a `dish` table has nothing to carry.
    auto hasDishes = from.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'dish'"));
    if (hasDishes.exec().atEnd())
        return;
    // Ids are copied as they are, so the dish_id and ingredient_dish values of the copied
    // ingredients still point at the same dishes.
    for (const QString& table : {QStringLiteral("dish"), QStringLiteral("dish_ingredient")}) {
        auto rows = from.prepare(QStringLiteral("SELECT * FROM %1").arg(table));
        rows.exec();
        // An empty table is skipped before any insert is prepared.
        if (rows.atEnd())
            continue;
        QStringList columns;
        QStringList params;
        for (int c = 0; c < rows.columnCount(); ++c) {
            columns.append(rows.columnName(c));
            // The columns are named from the source's own result, with ?1 to ?n in the same order,
            // so each value lands in its column whatever order the two tables were made in.
            params.append(QStringLiteral("?%1").arg(c + 1));
        }
        auto insert = to.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (; !rows.atEnd(); rows.next()) {
            QVariantList values;
            for (int c = 0; c < rows.columnCount(); ++c)
                values.append(rows.value(c));
            insert.bindAll(values).exec();
        }
    }
}

// The cleaned prefix is the value stored in and compared with `lang`.
Dishes::Dishes(const Database& db, const QString& prefix) : m_db(db), m_prefix(safeTablePrefix(prefix)) { }

QList<StoredDish> Dishes::all(Values values) const
{
    static_assert(int(Nutrient::Energy) == 0, "EnergyOnly reads the first value column");
    // EnergyOnly reads a single value column, kcal, and leaves the nutrients unread.
    const int valueCount = values == Values::EnergyOnly ? 1 : kNutrientCount;
    QList<StoredDish> dishes;
    auto rows = m_db.prepare(
        QStringLiteral("SELECT %1 FROM dish WHERE lang = ?1 ORDER BY id").arg(dishColumns(valueCount)));
    for (rows.bind(1, m_prefix).exec(); !rows.atEnd(); rows.next())
        dishes.append(dishOf(rows, valueCount));
    return dishes;
}

std::optional<StoredDish> Dishes::dish(qint64 id) const
{
    // The language is checked on the dish row, so an id of another language's dish gives none, and
    // its ingredients are never read.
    auto row = m_db.prepare(QStringLiteral("SELECT %1 FROM dish WHERE id = ?1 AND lang = ?2").arg(dishColumns()));
    row.bind(1, id).bind(2, m_prefix).exec();
    if (row.atEnd())
        return std::nullopt;
    StoredDish dish = dishOf(row);
    auto parts = m_db.prepare(QStringLiteral("SELECT kind, ndb_no, ingredient_dish, name, grams FROM dish_ingredient "
                                             "WHERE dish_id = ?1 ORDER BY position"));
    for (parts.bind(1, id).exec(); !parts.atEnd(); parts.next())
        dish.ingredients.append(ingredientOf(parts, 0));
    return dish;
}

std::optional<qint64> Dishes::idByName(const QString& name) const
{
    auto row = m_db.prepare(QStringLiteral("SELECT id FROM dish WHERE lang = ?1 AND name = ?2 COLLATE NOCASE"));
    // Trimmed as save() trims, so " Soup " finds the stored "soup".
    row.bind(1, m_prefix).bind(2, name.trimmed()).exec();
    return row.atEnd() ? std::nullopt : std::optional<qint64>(row.integer(0));
}

QList<qint64> Dishes::dishesIn(qint64 id) const
{
    QList<qint64> ids;
    // No language check: the ids of the dishes this dish uses directly, one per ingredient row, so
    // a dish used twice appears twice.
    auto rows = m_db.prepare(QStringLiteral("SELECT ingredient_dish FROM dish_ingredient "
                                            "WHERE dish_id = ?1 AND ingredient_dish IS NOT NULL"));
    for (rows.bind(1, id).exec(); !rows.atEnd(); rows.next())
        ids.append(rows.integer(0));
    return ids;
}

QHash<qint64, QList<DishIngredientRow>> Dishes::ingredientsOfUncooked() const
{
    QHash<qint64, QList<DishIngredientRow>> byDish;
    // A cooked weight that is NULL, 0 or negative counts as uncooked. Each dish's list follows
    // position order, and ingredientOf starts at column 1 because column 0 is the dish's id.
    auto rows = m_db.prepare(
        QStringLiteral("SELECT i.dish_id, i.kind, i.ndb_no, i.ingredient_dish, i.name, i.grams FROM dish_ingredient i "
                       "JOIN dish d ON d.id = i.dish_id WHERE d.lang = ?1 AND IFNULL(d.cooked_g, 0) <= 0 "
                       "ORDER BY i.dish_id, i.position"));
    for (rows.bind(1, m_prefix).exec(); !rows.atEnd(); rows.next())
        byDish[rows.integer(0)].append(ingredientOf(rows, 1));
    return byDish;
}

QHash<qint64, QStringList> Dishes::missingIngredients(const std::function<bool(qint64)>& officialFound,
                                                      std::optional<qint64> only) const
{
    using Kind = DishIngredientRow::Kind;
    // With no `only` the bound ?2 is NULL, so `?2 IS NULL OR dish_id = ?2` holds for every dish.
    const QVariant dish = only ? QVariant(*only) : QVariant();
    // The official numbers are few however many dishes use them: each is asked about once, and the gone ones,
    // integers, are written into the statement. Another language's numbers may be among them; the statement below
    // keeps to this language's dishes, so asking about them costs a look-up and changes nothing, while leaving the
    // dishes out of this statement halves its time.
    QStringList goneOfficial;
    auto numbers = m_db.prepare(QStringLiteral("SELECT DISTINCT ndb_no FROM dish_ingredient WHERE kind = ?1 AND "
                                               "ndb_no IS NOT NULL AND (?2 IS NULL OR dish_id = ?2)"));
    // officialFound is asked once for each distinct number, however many ingredients share it.
    for (numbers.bind(1, int(Kind::Official)).bind(2, dish).exec(); !numbers.atEnd(); numbers.next())
        if (const qint64 ndbNo = numbers.integer(0); !officialFound(ndbNo))
            goneOfficial.append(QString::number(ndbNo));

    // The ingredients are scanned first (CROSS JOIN keeps them the outer loop), so each is judged before its dish
    // is looked up, and only the few gone ones reach the dish's language and the sort. A local or own food is
    // found by its exact name, as Catalog::foodsByName finds it; an unknown kind is never found.
    auto rows = m_db.prepare(
        QStringLiteral("SELECT i.dish_id, i.name FROM dish_ingredient i CROSS JOIN dish d ON d.id = i.dish_id "
                       "WHERE CASE "
                       "WHEN i.kind = %1 THEN i.ndb_no IS NULL OR i.ndb_no IN (%2) "
                       "WHEN i.kind IN (%3, %4) THEN NOT EXISTS (SELECT 1 FROM %5 f WHERE f.ime = i.name) "
                       "WHEN i.kind = %6 THEN NOT EXISTS (SELECT 1 FROM dish e WHERE e.id = i.ingredient_dish "
                       "AND e.lang = ?1) "
                       "ELSE 1 END AND (?2 IS NULL OR i.dish_id = ?2) AND d.lang = ?1 "
                       "ORDER BY i.dish_id, i.position")
            .arg(int(Kind::Official))
            .arg(goneOfficial.join(QStringLiteral(", ")))
            .arg(int(Kind::Local))
            .arg(int(Kind::Own))
            .arg(Catalog(m_db, m_prefix).tableName(Catalog::Table::Foods))
            .arg(int(Kind::Dish)));
    // Maps a dish id to the names of its missing ingredients, in position order; a dish with
    // nothing missing has no key.
    QHash<qint64, QStringList> missing;
    // When every official number is found, %2 is empty and SQLite takes `IN ()` as false, so only
    // an official ingredient without ndb_no counts as missing.
    for (rows.bind(1, m_prefix).bind(2, dish).exec(); !rows.atEnd(); rows.next())
        missing[rows.integer(0)].append(rows.text(1));
    return missing;
}

QStringList Dishes::dishesUsing(qint64 id) const
{
    QStringList names;
    auto rows = m_db.prepare(QStringLiteral("SELECT d.name FROM dish d WHERE d.lang = ?1 AND EXISTS (SELECT 1 FROM "
                                            "dish_ingredient i WHERE i.dish_id = d.id AND i.kind = ?3 AND "
                                            "i.ingredient_dish = ?2)"));
    // ?1 is the language, ?2 the used dish and ?3 the Dish kind; EXISTS lists each using dish
    // once, however many of its ingredients are that dish.
    for (rows.bind(1, m_prefix).bind(2, id).bind(3, int(DishIngredientRow::Kind::Dish)).exec(); !rows.atEnd();
         rows.next())
        names.append(rows.text(0));
    return names;
}

qint64 Dishes::save(const StoredDish& dish) const
{
    Transaction transaction(m_db);
    // In the order of `columns` below, so ?1 is the language, which the UPDATE's WHERE also uses.
    QVariantList values{m_prefix, dish.name.trimmed(), nullable(dish.cookedGrams), nullable(dish.servings),
                        qint64(dish.leastAmounts)};
    for (const std::optional<double>& value : dish.per100g.values)
        values.append(nullable(value));
    QStringList params;
    // There are 5 + kNutrientCount parameters; for an update, the id appended afterwards becomes
    // the last one, ?values.size().
    for (int i = 1; i <= values.size(); ++i)
        params.append(QStringLiteral("?%1").arg(i));
    const QString columns = QStringLiteral("lang, name, cooked_g, servings, least_amounts, ")
        + valueColumns().join(QStringLiteral(", "));
    qint64 id = dish.id;
    // An id of 0 marks a dish not stored yet.
    if (id == 0) {
        m_db.exec(QStringLiteral("INSERT INTO dish (%1) VALUES (%2)").arg(columns, params.join(QStringLiteral(", "))),
                  values);
        // Because id is INTEGER PRIMARY KEY, the new row's rowid is the dish's id.
        id = m_db.query({QStringLiteral("SELECT last_insert_rowid()"), {}}).integer(0);
    } else {
        values.append(id);
        // Only a dish of this language: another's id is no dish here.
        m_db.exec(QStringLiteral("UPDATE dish SET (%1) = (%2) WHERE id = ?%3 AND lang = ?1")
                      .arg(columns, params.join(QStringLiteral(", ")))
                      .arg(values.size()),
                  values);
        // No row changed means there is no dish of that id in this language; throwing here leaves
        // its ingredient rows alone.
        if (m_db.changes() != 1)
            throw DatabaseError(QStringLiteral("No dish %1 to replace").arg(id));
        // All old ingredients go and the list is written again from position 0, so a removed or
        // reordered ingredient leaves no stale row behind.
        m_db.exec(QStringLiteral("DELETE FROM dish_ingredient WHERE dish_id = ?1"), {id});
    }
    auto insert = m_db.prepare(QStringLiteral("INSERT INTO dish_ingredient (dish_id, position, kind, ndb_no, "
                                              "ingredient_dish, name, grams) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
    for (int position = 0; position < dish.ingredients.size(); ++position) {
        const DishIngredientRow& part = dish.ingredients[position];
        insert
            .bindAll({id, position, int(part.kind), nullable(part.ndbNo), nullable(part.dishId), part.name, part.grams})
            .exec();
    }
    // Committed only after the dish row and every ingredient row have been written.
    transaction.commit();
    return id;
}

void Dishes::remove(qint64 id) const
{
    Transaction transaction(m_db);
    // The language check keeps this from deleting another language's dish of the same id.
    m_db.exec(QStringLiteral("DELETE FROM dish WHERE id = ?1 AND lang = ?2"), {id, m_prefix});
    // Another language's dish keeps its ingredients.
    if (m_db.changes() == 1)
        m_db.exec(QStringLiteral("DELETE FROM dish_ingredient WHERE dish_id = ?1"), {id});
    transaction.commit();
}

} // namespace zv::store
