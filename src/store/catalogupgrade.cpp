#include "store/catalogupgrade.h"

#include "core/error.h"
#include "core/translation.h"
#include "store/database.h"
#include "store/dishes.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace zv::store {

namespace {

bool hasTable(const Database& db, const QString& name)
{
    auto st = db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"));
    st.bind(1, name).exec();
    return !st.atEnd();
}

// The tables that may hold rows of the user: activities and foods of every language prefix.
QStringList userRowTables(const Database& db)
{
    QStringList names;
    auto st = db.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE '%\\_potrosnja\\_podkategorije' "
        "ESCAPE '\\' OR name LIKE '%\\_unos\\_podkategorije' ESCAPE '\\') ORDER BY name"));
    for (st.exec(); !st.atEnd(); st.next())
        names.append(st.text(0));
    return names;
}

// An error's sentence set inside ours as a clause: without its final period, so that the sentence around it does
// not show two ("...: file is not a database. The catalog stays as it was.").
QString withoutFinalPeriod(const QString& sentence)
{
    QString clause = sentence.trimmed();
    if (clause.endsWith(QLatin1Char('.')) && !clause.endsWith(QLatin1String("..")))
        clause.chop(1);
    return clause;
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Copies the rows with custom = 1 of `table` in `from` into the same table of `to`, by column name. A row keeps
// its id unless `to` already has a row with it; it then gets the next free one.
void carryUserRows(const Database& from, const Database& to, const QString& table)
{
    if (!hasTable(to, table))
        throw Error(_("the new catalog has no table %1 for the rows the user made").arg(table));
    auto rows = from.prepare(QStringLiteral("SELECT * FROM %1 WHERE custom = 1 ORDER BY id").arg(quotedName(table)));
    rows.exec();
    if (rows.atEnd())
        return;
    QStringList columns;
    QStringList params;
    int idColumn = -1;
    for (int c = 0; c < rows.columnCount(); ++c) {
        columns.append(quotedName(rows.columnName(c)));
        params.append(QStringLiteral("?%1").arg(c + 1));
        if (rows.columnName(c).compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            idColumn = c;
    }
    auto insert = to.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quotedName(table), columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    auto taken = to.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE id = ?1").arg(quotedName(table)));
    auto lastId = to.prepare(QStringLiteral("SELECT coalesce(max(id), 0) FROM %1").arg(quotedName(table)));
    for (; !rows.atEnd(); rows.next()) {
        QVariantList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values.append(rows.value(c));
        if (idColumn >= 0) {
            taken.bind(1, values[idColumn]).exec();
            if (!taken.atEnd())
                values[idColumn] = lastId.exec().integer(0) + 1;
        }
        insert.bindAll(values).exec();
    }
}

void removeFile(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw Error(_("the file \"%1\" cannot be removed").arg(path));
}

void renameFile(const QString& from, const QString& to)
{
    // std::rename replaces the target in one step, where QFile::rename refuses an existing one.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Error(_("the file \"%1\" cannot be renamed to \"%2\"").arg(from, to));
}

// A copy of `from` at `to`, made under a temporary name so that `to` is whole or absent.
void copyFile(const QString& from, const QString& to)
{
    const QString part = to + QStringLiteral(".part");
    removeFile(part);
    if (!QFile::copy(from, part)) {
        QFile::remove(part);
        throw Error(_("the catalog \"%1\" cannot be copied to \"%2\"").arg(from, part));
    }
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
    try {
        renameFile(part, to);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

} // namespace

int catalogVersion(const Database& db)
{
    if (!hasTable(db, QStringLiteral("catalog_version")))
        return 0;
    auto st = db.prepare(QStringLiteral("SELECT version FROM catalog_version"));
    st.exec();
    return st.atEnd() ? 0 : static_cast<int>(st.integer(0));
}

void writeCatalogVersion(const Database& db, int version)
{
    Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS catalog_version (version INTEGER NOT NULL)"));
    db.exec(QStringLiteral("DELETE FROM catalog_version"));
    db.exec(QStringLiteral("INSERT INTO catalog_version (version) VALUES (?1)"), {version});
    transaction.commit();
}

UserCatalogUpdate updateUserCatalog(const QString& shipped, const QString& user, const QString& password)
{
    const QString backup = user + QStringLiteral(".bak");
    const QString fresh = user + QStringLiteral(".new");

    try {
        if (!QFileInfo::exists(user) && QFileInfo::exists(backup))
            renameFile(backup, user);
        if (!QFileInfo::exists(shipped))
            throw Error(_("the shipped catalog \"%1\" does not exist").arg(shipped));
        if (!QFileInfo::exists(user)) {
            copyFile(shipped, user);
            return UserCatalogUpdate::Copied;
        }

        int newVersion = 0;
        int userVersion = 0;
        {
            const Database source = Database::open({shipped, password, /*readOnly=*/true, /*create=*/false});
            newVersion = catalogVersion(source);
            const Database current = Database::open({user, password, /*readOnly=*/true, /*create=*/false});
            userVersion = catalogVersion(current);
        }
        if (newVersion <= userVersion)
            return UserCatalogUpdate::UpToDate;

        try {
            copyFile(shipped, fresh);
            {
                const Database current = Database::open({user, password, /*readOnly=*/true, /*create=*/false});
                // The shipped file is at this program's layout already; a shipped file of an older layout is
                // brought to it in the same transaction as the rows.
                const Database next = Database::open({fresh, password, /*readOnly=*/false, /*create=*/false});
                Transaction transaction(next);
                upgradeSchema(next, catalogSchema());
                for (const QString& table : userRowTables(current))
                    carryUserRows(current, next, table);
                carryDishes(current, next);
                transaction.commit();
            }
            removeFile(backup);
            renameFile(user, backup);
            try {
                renameFile(fresh, user);
            } catch (...) {
                renameFile(backup, user);
                throw;
            }
        } catch (...) {
            QFile::remove(fresh);
            QFile::remove(fresh + QStringLiteral("-journal"));
            throw;
        }
        // The copy is in place: the old file has served its purpose.
        QFile::remove(backup);
        return UserCatalogUpdate::Upgraded;
    } catch (const Error& e) {
        throw Error(_("The catalog \"%1\" could not be brought up to the shipped one \"%2\": %3. The catalog "
                      "stays as it was.")
                        .arg(user, shipped, withoutFinalPeriod(e.message())));
    }
}

} // namespace zv::store
