#include "store/schema.h"

#include "store/database.h"
#include "store/tableprefix.h"

namespace zv::store {

void createCatalogTables(const Database& db, const QString& prefix)
{
    const QString p = safeTablePrefix(prefix);
    // `id` is the rowid, so a new row with an id already taken fails instead of making a twin.
    const QString statements[] = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1_potrosnja_kategorije ("
                       "id INTEGER PRIMARY KEY, ime TEXT NOT NULL, slika TEXT NOT NULL DEFAULT '', koeficijent TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1_potrosnja_podkategorije ("
                       "id INTEGER PRIMARY KEY, id_kategorije INTEGER NOT NULL, koeficijent TEXT, ime TEXT NOT NULL, "
                       "slika TEXT NOT NULL DEFAULT '', demo INTEGER NOT NULL DEFAULT 0, "
                       "custom INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_potrosnja_podkategorije_kategorija "
                       "ON %1_potrosnja_podkategorije (id_kategorije, ime)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_potrosnja_podkategorije_ime "
                       "ON %1_potrosnja_podkategorije (ime)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1_unos_kategorije ("
                       "ime TEXT NOT NULL, slika TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1_unos_podkategorije ("
                       "id INTEGER PRIMARY KEY, ime TEXT NOT NULL, kcal TEXT, prot TEXT, masti TEXT, UH TEXT, "
                       "kategorija TEXT NOT NULL, slika TEXT NOT NULL DEFAULT '', demo INTEGER NOT NULL DEFAULT 0, "
                       "custom INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_unos_podkategorije_kategorija "
                       "ON %1_unos_podkategorije (kategorija, ime)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_unos_podkategorije_ime ON %1_unos_podkategorije (ime)"),
    };
    Transaction transaction(db);
    for (const QString& sql : statements)
        db.exec(sql.arg(p));
    transaction.commit();
}

void createNutritionTables(const Database& db)
{
    Transaction transaction(db);
    // Food numbers and group codes are integers: a number typed or read with leading zeros ("01001") still finds
    // its row, since the column's integer affinity converts the bound text.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS fd_group ("
                           "fdgrp_cd INTEGER PRIMARY KEY, fdgrp_desc TEXT NOT NULL)"));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS food_des ("
                           "ndb_no INTEGER PRIMARY KEY, fdgrp_cd INTEGER NOT NULL, \"desc\" TEXT NOT NULL)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS food_des_group ON food_des (fdgrp_cd, \"desc\")"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS food_des_desc ON food_des (\"desc\")"));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS nut_data ("
                           "ndb_no INTEGER NOT NULL, nutr_no INTEGER NOT NULL, nutr_val REAL NOT NULL, "
                           "PRIMARY KEY (ndb_no, nutr_no)) WITHOUT ROWID"));
    transaction.commit();
}

void createDiaryTable(const Database& db)
{
    // Every add is a transaction of its own that must be on the disk before the user is told it succeeded: with a
    // write-ahead log a commit costs one sync instead of three. The mode is kept in the file, and it cannot be
    // changed inside a transaction.
    db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS data ("
                           "volume_gr INTEGER, food_title TEXT, kcal INTEGER, date_row TEXT, ndb_no INTEGER)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS data_date_row ON data (date_row)"));
    transaction.commit();
}

} // namespace zv::store
