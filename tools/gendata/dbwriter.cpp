/*
 * Writes the generated SQLite files. Every writer goes through buildAtomically, which fills the
 * database under target.part and renames it over the target only after the fill returned, so a
 * failed build leaves any existing target untouched. fillNutrition copies the USDA groups, foods
 * and nutrient values. fillExercise writes the catalog once per language into prefixed tables and
 * then upgrades the schema, after which writeExercise stores the catalog version. Failures surface
 * as Fatal exceptions.
 */
#include "dbwriter.h"

#include "sourcetext.h"
#include "store/catalogupgrade.h"
#include "store/database.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

namespace zv::gendata {

using zv::store::Database;

namespace {

void removeIfPresent(const QString& path)
{
    // A missing file is not a fault; only a file that exists and cannot be removed is.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw Fatal{QStringLiteral("%1: cannot remove a stale file").arg(path)};
}

void buildAtomically(const QString& target, const QString& password, const std::function<void(Database&)>& fill)
{
    const QFileInfo info(target);
    // The parent folder is created first, so a target in a new folder can still be built.
    if (!QDir().mkpath(info.absolutePath()))
        throw Fatal{QStringLiteral("%1: cannot create the folder").arg(info.absolutePath())};
    const QString part = target + QStringLiteral(".part");
    // A leftover part file and its SQLite journal from an interrupted run are removed, so each
    // build starts with no file at that path.
    removeIfPresent(part);
    removeIfPresent(part + QStringLiteral("-journal"));
    try {
        // db is declared inside the try block, so it goes out of scope before the rename below.
        Database db = Database::open({part, password, false, true});
        fill(db);
    } catch (...) {
        QFile::remove(part);
        QFile::remove(part + QStringLiteral("-journal"));
        throw;
    }
    std::error_code ec;
    // std::filesystem::rename replaces an existing target, which QFile::rename refuses to do.
    // encodeName converts the path into the file system's encoding.
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec) {
        QFile::remove(part);
        throw Fatal{
            QStringLiteral("%1: cannot rename %2 over it: %3").arg(target, part, QString::fromStdString(ec.message()))};
    }
}

// Columns are lower-cased, so callers see one spelling whatever case the schema used. SQLite
// returns no rows for an unknown table, hence the Fatal.
QStringList tableColumns(const Database& db, const QString& table)
{
    QStringList names;
    // The table name is one of ours, never input; the engine here is too old for pragma_table_info().
    auto st = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (st.exec(); !st.atEnd(); st.next())
        names.append(st.text(QStringLiteral("name")).toLower());
    if (names.isEmpty())
        throw Fatal{QStringLiteral("%1: the schema made no table %2").arg(db.fileName(), table)};
    return names;
}

// Prepares "INSERT INTO table (columns) VALUES (?1, ...)".
zv::store::Statement prepareInsert(const Database& db, const QString& table, const QStringList& columns)
{
    // Identifiers are double-quoted and parameters are numbered. For example, {fdgrp_cd,
    // fdgrp_desc} gives INSERT INTO fd_group ("fdgrp_cd", "fdgrp_desc") VALUES (?1, ?2).
    QStringList quotedColumns;
    QStringList params;
    for (int i = 0; i < columns.size(); ++i) {
        quotedColumns.append(QLatin1Char('"') + columns[i] + QLatin1Char('"'));
        params.append(QStringLiteral("?%1").arg(i + 1));
    }
    return db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, quotedColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
}

// Each prepared statement is reused for every row, and its values are bound anew each time.
void insertRow(zv::store::Statement& insert, const QVariantList& values)
{
    insert.bindAll(values);
    insert.exec();
}

// An empty text becomes an invalid QVariant instead of an empty string.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

void fillNutrition(Database& db, const Usda& usda)
{
    // One transaction for all rows: one write to disk instead of one per row.
    zv::store::Transaction transaction(db);
    // The tables are created inside the same transaction as their rows.
    zv::store::createNutritionTables(db);

    auto groupInsert = prepareInsert(db, QStringLiteral("fd_group"),
                                     {QStringLiteral("fdgrp_cd"), QStringLiteral("fdgrp_desc")});
    for (const UsdaRow& row : usda.groups)
        insertRow(groupInsert, {groupCode(row.fields[0]), row.fields[1]});

    // food_des gets every column of the schema that FOOD_DES.txt has a field for; a column the generator does not
    // know how to fill is a fault, not something to leave silently empty.
    const QStringList columns = tableColumns(db, QStringLiteral("food_des"));
    // fill follows the order of columns, so each row's values line up with ?1 to ?n of foodInsert.
    std::vector<FoodDesField> fill;
    for (const QString& column : columns) {
        FoodDesField field = foodDesField(column);
        if (!field)
            throw Fatal{QStringLiteral("%1: food_des has a column %2 that no field of FOOD_DES.txt fills")
                            .arg(db.fileName(), quoted(column))};
        fill.push_back(std::move(field));
    }
    auto foodInsert = prepareInsert(db, QStringLiteral("food_des"), columns);
    for (const UsdaRow& row : usda.foods) {
        QVariantList values;
        for (const FoodDesField& f : fill)
            values.append(f(row));
        insertRow(foodInsert, values);
    }

    auto nutrientInsert = prepareInsert(
        db, QStringLiteral("nut_data"),
        {QStringLiteral("ndb_no"), QStringLiteral("nutr_no"), QStringLiteral("nutr_val")});
    // Each food is looked up in ABBREV.txt by its first field, the NDB number, and every one of
    // its nutrient values becomes a row.
    for (const UsdaRow& row : usda.foods)
        for (const NutrientValue& n : nutrientValues(*usda.abbrevRow(row.fields[0])))
            insertRow(nutrientInsert, {row.fields[0], n.nutrNo, n.value});
    transaction.commit();
}

void fillExercise(Database& db, const Catalog& catalog, const Usda& usda)
{
    zv::store::Transaction transaction(db);
    // The same rows go into the en_ and the sr_ tables, differing only in the name column.
    for (int l = 0; l < Languages; ++l) {
        const auto lang = static_cast<std::size_t>(l);
        const QString& prefix = LanguagePrefixes[lang];
        zv::store::createCatalogTables(db, prefix);

        auto categoryInsert = prepareInsert(
            db, prefix + QStringLiteral("_potrosnja_kategorije"),
            {QStringLiteral("id"), QStringLiteral("ime"), QStringLiteral("slika"), QStringLiteral("koeficijent")});
        // An empty category coefficient is stored as NULL, which marks the category as not an
        // activity itself.
        for (const ActivityCategory& c : catalog.activityCategories)
            insertRow(categoryInsert, {c.id, c.name[lang], c.picture, textOrNull(c.coefficient)});

        auto activityInsert = prepareInsert(
            db, prefix + QStringLiteral("_potrosnja_podkategorije"),
            {QStringLiteral("id"), QStringLiteral("id_kategorije"), QStringLiteral("koeficijent"),
             QStringLiteral("ime"), QStringLiteral("slika"), QStringLiteral("demo"), QStringLiteral("custom")});
        for (const Activity& a : catalog.activities)
            insertRow(activityInsert, {a.id, a.categoryId, a.coefficient, a.name[lang], a.picture, 0, 0});

        auto foodCategoryInsert = prepareInsert(db, prefix + QStringLiteral("_unos_kategorije"),
                                                {QStringLiteral("ime"), QStringLiteral("slika")});
        // Food categories are inserted without an id, and foods point to them by this language's
        // name. This map turns each source key into that name.
        std::map<QString, QString> categoryName;
        for (const FoodCategory& c : catalog.foodCategories) {
            insertRow(foodCategoryInsert, {c.name[lang], c.picture});
            categoryName.emplace(c.key, c.name[lang]);
        }

        auto foodInsert = prepareInsert(db, prefix + QStringLiteral("_unos_podkategorije"),
                                        {QStringLiteral("id"), QStringLiteral("ime"), QStringLiteral("kcal"),
                                         QStringLiteral("prot"), QStringLiteral("masti"), QStringLiteral("UH"),
                                         QStringLiteral("kategorija"), QStringLiteral("slika"), QStringLiteral("demo"),
                                         QStringLiteral("custom")});
        for (const Food& f : catalog.foods) {
            // parseFoods has already reported any ndb_no that is missing from ABBREV.txt, and the
            // build stops on faults, so this look-up finds a row.
            const QStringList& v = usda.abbrevRow(f.ndb)->fields;
            // Texts exactly as the source writes them, "." included, as the program itself stores decimals here.
            // An empty slika makes the tree show the fat icon.
            insertRow(foodInsert,
                      {f.id, f.name[lang], v[AbbrevEnergy - 1], v[AbbrevProtein - 1], textOrNull(v[AbbrevFat - 1]),
                       v[AbbrevCarbohydrate - 1], categoryName.at(f.categoryKey), QString(QLatin1String("")), 0, 0});
        }
    }
    // The tables above are the layout of version 0; the file leaves here at the version the program expects.
    zv::store::upgradeSchema(db, zv::store::catalogSchema());
    transaction.commit();
}

} // namespace

void writeNutrition(const QString& target, const Usda& usda)
{
    buildAtomically(target, QString(), [&](Database& db) { fillNutrition(db, usda); });
}

void writeExercise(const QString& target, const QString& password, const Catalog& catalog, const Usda& usda,
                   int version)
{
    // The version is written after fillExercise has committed but before the rename, so the target
    // never appears without it.
    buildAtomically(target, password, [&](Database& db) {
        fillExercise(db, catalog, usda);
        zv::store::writeCatalogVersion(db, version);
    });
}

void writePlanner(const QString& target)
{
    // The planner file is built empty and holds only the diary table's schema.
    buildAtomically(target, QString(), [](Database& db) { zv::store::createDiaryTable(db); });
}

} // namespace zv::gendata
