/*
 * Reads and edits the activity and food tables of a catalog database whose table names begin with
 * a language prefix. Every read selects in the database's own name order, and a NameOrder with a
 * collator then re-sorts the rows stably by name. Rows the user adds carry custom = 1 and take ids
 * above the table's current maximum. Removal, export and import touch only such rows, and an
 * import adds a whole list in one transaction.
 */
#include "store/catalog.h"

#include "store/database.h"
#include "store/tableprefix.h"

#include <QLocale>
#include <QtDebug>

#include <algorithm>
#include <numeric>
#include <vector>

namespace zv::store {

namespace {

// Full rows in the order the readers below take them; %1 is the table.
const QString activitySelect = QStringLiteral(
    "SELECT id, id_kategorije, koeficijent, ime, slika, demo, custom FROM %1");
const QString foodSelect = QStringLiteral(
    "SELECT id, ime, kcal, prot, masti, UH, kategorija, slika, demo, custom FROM %1");

// Column order here matches the SELECT lists of activityCategories() and categoryByName();
// changing either one needs the other changed too.
ActivityCategory readCategory(const Statement& s) { return {s.integer(0), s.text(1), s.text(2), s.text(3)}; }

Activity readActivity(const Statement& s)
{
    // Reads the seven columns of activitySelect by position; demo and custom become true for any
    // nonzero value.
    return {s.integer(0), s.integer(1), s.text(2), s.text(3), s.text(4), s.integer(5) != 0, s.integer(6) != 0};
}

Food readFood(const Statement& s)
{
    // Reads the ten columns of foodSelect by position, with the same flag rule as readActivity().
    return {s.integer(0), s.text(1), s.text(2), s.text(3),         s.text(4),
            s.text(5),    s.text(6), s.text(7), s.integer(8) != 0, s.integer(9) != 0};
}

template <typename Row, typename Read> QList<Row> readAll(Statement statement, Read read)
{
    // Steps the statement until atEnd() and applies `read` to each row; an empty result gives an
    // empty list.
    QList<Row> rows;
    for (; !statement.atEnd(); statement.next())
        rows.append(read(statement));
    return rows;
}

// Rows come from the statement in binary name order; the stable sort keeps that order among names the collation
// holds equal.
template <typename Row> QList<Row> ordered(QList<Row> rows, const NameOrder& order)
{
    // Without a collator the SQL order already is the wanted order, so the rows pass through
    // untouched.
    if (order.isBinary())
        return rows;
    return order.sorted(std::move(rows), [](const Row& row) { return row.name; });
}

} // namespace

NameOrder NameOrder::serbianLatin()
{
    NameOrder order;
    // The only collating order made here; a default NameOrder has no collator and compares binary.
    order.m_collator.emplace(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
    return order;
}

bool NameOrder::operator()(const QString& a, const QString& b) const
{
    // A strict less-than for std algorithms: a collated comparison when a collator is set, and
    // QString's code-unit order otherwise.
    return m_collator ? m_collator->compare(a, b) < 0 : a < b;
}

QList<qsizetype> NameOrder::sortedPositions(const QStringList& names) const
{
    // Returns the permutation that would sort `names`, not the names themselves: with {"b", "a",
    // "b"} the result is {1, 0, 2}, and the stable sort keeps position 0 before 2 for the two
    // equal names.
    QList<qsizetype> positions(names.size());
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    if (!m_collator) {
        std::stable_sort(positions.begin(), positions.end(),
                         [&names](qsizetype a, qsizetype b) { return names.at(a) < names.at(b); });
        return positions;
    }
    // One sort key is made per name, once, so the sort's many comparisons compare keys instead of
    // collating the strings again each time.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::size_t(names.size()));
    for (const QString& name : names)
        keys.push_back(m_collator->sortKey(name));
    std::stable_sort(positions.begin(), positions.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[std::size_t(a)].compare(keys[std::size_t(b)]) < 0;
    });
    return positions;
}

Catalog::Catalog(const Database& db, const QString& prefix, NameOrder order)
    : m_db(db), m_prefix(safeTablePrefix(prefix)), m_order(std::move(order))
{ }

QString Catalog::tableName(Table table) const
{
    switch (table) {
    case Table::ActivityCategories:
        return m_prefix + QStringLiteral("_potrosnja_kategorije");
    case Table::Activities:
        return m_prefix + QStringLiteral("_potrosnja_podkategorije");
    case Table::FoodCategories:
        return m_prefix + QStringLiteral("_unos_kategorije");
    case Table::Foods:
        return m_prefix + QStringLiteral("_unos_podkategorije");
    }
    return QString();
}

Statement Catalog::select(const QString& sql, Table table, const QVariantList& values) const
{
    // The table name replaces %1 in the text, and `values` are bound to the ?N parameters.
    return m_db.query({sql.arg(tableName(table)), values});
}

qint64 Catalog::lastId(Table table) const
{
    // max() over no rows is NULL, which reads as 0.
    return select(QStringLiteral("SELECT max(id) FROM %1"), table).integer(0);
}

QList<ActivityCategory> Catalog::activityCategories() const
{
    return ordered(readAll<ActivityCategory>(select(QStringLiteral("SELECT id, ime, slika, koeficijent FROM %1 "
                                                                   "ORDER BY ime"),
                                                    Table::ActivityCategories),
                                             readCategory),
                   m_order);
}

QList<Activity> Catalog::activities(qint64 categoryId) const
{
    return ordered(readAll<Activity>(select(activitySelect + QStringLiteral(" WHERE id_kategorije = ?1 ORDER BY ime"),
                                            Table::Activities, {categoryId}),
                                     readActivity),
                   m_order);
}

QList<Activity> Catalog::allActivities() const
{
    QList<Activity> rows = readAll<Activity>(
        select(activitySelect + QStringLiteral(" ORDER BY id_kategorije, ime"), Table::Activities), readActivity);
    // Each category's activities stay together, in category id order.
    if (!m_order.isBinary())
        std::stable_sort(rows.begin(), rows.end(), [this](const Activity& a, const Activity& b) {
            // Within one category, names the collation holds equal keep their ORDER BY ime order,
            // because the sort is stable.
            return a.categoryId != b.categoryId ? a.categoryId < b.categoryId : m_order(a.name, b.name);
        });
    return rows;
}

QList<FoodCategory> Catalog::foodCategories() const
{
    return ordered(
        readAll<FoodCategory>(select(QStringLiteral("SELECT ime, slika FROM %1 ORDER BY ime"), Table::FoodCategories),
                              [](const Statement& s) {
                                  return FoodCategory{s.text(0), s.text(1)};
                              }),
        m_order);
}

QList<Food> Catalog::foods(const QString& categoryName) const
{
    // Foods are matched to their category by the kategorija text, not by an id.
    return ordered(readAll<Food>(select(foodSelect + QStringLiteral(" WHERE kategorija = ?1 ORDER BY ime"),
                                        Table::Foods, {categoryName}),
                                 readFood),
                   m_order);
}

// The coefficient is stored as text: it is compared as a number, not as a string ("9" > "10.5").
qint64 Catalog::selectableCategoryCount() const
{
    // The count is read by its alias kateg rather than by position.
    return select(QStringLiteral("SELECT count(*) AS kateg FROM %1 WHERE CAST(koeficijent AS REAL) > 0"),
                  Table::ActivityCategories)
        .integer(QStringLiteral("kateg"));
}

qint64 Catalog::selectableActivityCount() const
{
    return select(QStringLiteral("SELECT count(*) AS podkateg FROM %1 WHERE CAST(koeficijent AS REAL) > 0"),
                  Table::Activities)
        .integer(QStringLiteral("podkateg"));
}

qint64 Catalog::selectableTotal() const { return selectableCategoryCount() + selectableActivityCount(); }

std::optional<ActivityCategory> Catalog::categoryByName(const QString& name) const
{
    const Statement s = select(QStringLiteral("SELECT id, ime, slika, koeficijent FROM %1 WHERE ime = ?1"),
                               Table::ActivityCategories, {name});
    // When several categories share a name, only the first row the statement yields is returned.
    if (s.atEnd())
        return std::nullopt;
    return readCategory(s);
}

QList<Activity> Catalog::activitiesByName(const QString& name) const
{
    // Unlike the category lists, these rows are not passed through ordered(); they come in
    // whatever order the statement gives.
    return readAll<Activity>(select(activitySelect + QStringLiteral(" WHERE ime = ?1"), Table::Activities, {name}),
                             readActivity);
}

QList<Food> Catalog::foodsByName(const QString& name) const
{
    return readAll<Food>(select(foodSelect + QStringLiteral(" WHERE ime = ?1"), Table::Foods, {name}), readFood);
}

bool Catalog::change(const QString& sql, const QVariantList& values) const
{
    // A failed statement is logged and reported as false instead of thrown; a DELETE that matches
    // no row still returns true.
    try {
        m_db.exec(sql, values);
        return true;
    } catch (const DatabaseError& e) {
        qWarning().noquote() << "Catalog change failed:" << e.message();
        return false;
    }
}

void Catalog::insertActivity(qint64 id, const ActivityRecord& record) const
{
    // New activities always go into CustomActivityCategoryId with CustomActivityPicture, demo 0
    // and custom 1; exec throws on failure, and the callers handle that.
    m_db.exec(QStringLiteral("INSERT INTO %1 (id, id_kategorije, koeficijent, ime, slika, demo, custom) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, 0, 1)")
                  .arg(tableName(Table::Activities)),
              {id, CustomActivityCategoryId, record.coefficient, record.name, CustomActivityPicture});
}

void Catalog::insertFood(qint64 id, const FoodRecord& record) const
{
    // Same shape as insertActivity(): the fixed category CustomFoodCategory, demo 0 and custom 1,
    // with kcal and the nutrients stored as the text given.
    m_db.exec(QStringLiteral("INSERT INTO %1 (id, ime, kcal, prot, masti, UH, kategorija, slika, demo, custom) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, '', 0, 1)")
                  .arg(tableName(Table::Foods)),
              {id, record.name, record.kcal, record.protein, record.fat, record.carbs, CustomFoodCategory});
}

bool Catalog::addActivity(const QString& name, const QString& coefficient) const
{
    try {
        // The next id is the highest plus one: 41 gives 42, and an empty table gives 1 because
        // max() then reads as 0.
        insertActivity(lastId(Table::Activities) + 1, {name, coefficient});
        return true;
    } catch (const DatabaseError& e) {
        qWarning().noquote() << "Catalog change failed:" << e.message();
        return false;
    }
}

bool Catalog::removeActivity(const QString& name) const
{
    // The custom = 1 condition keeps shipped rows out of reach even when a user row shares their
    // name; every custom row of that name is removed.
    return change(QStringLiteral("DELETE FROM %1 WHERE ime = ?1 AND custom = 1").arg(tableName(Table::Activities)),
                  {name});
}

QList<ActivityRecord> Catalog::exportActivities() const
{
    // Only the user's rows, by id; since each new id exceeds every existing one, this is the order
    // in which they were added.
    return readAll<ActivityRecord>(
        select(QStringLiteral("SELECT ime, koeficijent FROM %1 WHERE custom = 1 ORDER BY id"), Table::Activities),
        [](const Statement& s) {
            return ActivityRecord{s.text(0), s.text(1)};
        });
}

int Catalog::importActivities(const QList<ActivityRecord>& records) const
{
    // Half a file would leave the user guessing which lines arrived; the id is read inside the transaction so
    // that it belongs to the same unit of work as the rows that count on from it.
    Transaction transaction(m_db);
    // With a highest id of 41 and three records, the rows get 42, 43 and 44.
    qint64 id = lastId(Table::Activities);
    for (const ActivityRecord& record : records)
        insertActivity(++id, record);
    transaction.commit();
    // The count is the number of records handed in: reaching this line means every insert
    // succeeded.
    return static_cast<int>(records.size());
}

bool Catalog::addFood(const QString& name, const QString& kcal, const QString& protein, const QString& fat,
                      const QString& carbs) const
{
    try {
        insertFood(lastId(Table::Foods) + 1, {name, kcal, protein, fat, carbs});
        return true;
    } catch (const DatabaseError& e) {
        qWarning().noquote() << "Catalog change failed:" << e.message();
        return false;
    }
}

bool Catalog::removeFood(const QString& name) const
{
    return change(QStringLiteral("DELETE FROM %1 WHERE ime = ?1 AND custom = 1").arg(tableName(Table::Foods)), {name});
}

QList<FoodRecord> Catalog::exportFoods() const
{
    return readAll<FoodRecord>(
        select(QStringLiteral("SELECT ime, kcal, prot, masti, UH FROM %1 WHERE custom = 1 ORDER BY id"), Table::Foods),
        [](const Statement& s) {
            return FoodRecord{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4)};
        });
}

int Catalog::importFoods(const QList<FoodRecord>& records) const
{
    Transaction transaction(m_db);
    // Same scheme as importActivities(): ids count on from the maximum, which is read inside the
    // transaction.
    qint64 id = lastId(Table::Foods);
    for (const FoodRecord& record : records)
        insertFood(++id, record);
    transaction.commit();
    return static_cast<int>(records.size());
}

} // namespace zv::store
