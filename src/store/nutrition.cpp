#include "store/nutrition.h"

#include <QStringList>

namespace zv::store {

namespace {

// The list's rows: foods joined to their group, so a food of an unknown group is in neither the list nor its count.
const QString kFoodListFrom = QStringLiteral("FROM food_des f INNER JOIN fd_group g ON f.fdgrp_cd = g.fdgrp_cd ");

} // namespace

SqlQuery foodListQuery(std::optional<qint64> groupCode)
{
    // "desc" is a keyword of SQL and must stay quoted.
    SqlQuery query;
    query.sql = QStringLiteral("SELECT f.\"desc\" AS opis_hrane, g.fdgrp_desc AS kategorija, f.ndb_no AS ndb_no ")
        + kFoodListFrom;
    if (groupCode) {
        query.sql += QStringLiteral("WHERE f.fdgrp_cd = ?1 ");
        query.values = {*groupCode};
    }
    query.sql += QStringLiteral("ORDER BY f.\"desc\"");
    return query;
}

int officialFoodCount(const Database& db)
{
    const Statement s = db.query({QStringLiteral("SELECT COUNT(*) ") + kFoodListFrom, {}});
    return s.atEnd() ? 0 : static_cast<int>(s.integer(0));
}

std::optional<QString> officialDescription(const Database& db, qint64 ndbNo)
{
    const Statement s = db.query({QStringLiteral("SELECT \"desc\" FROM food_des WHERE ndb_no = ?1"), {ndbNo}});
    if (s.atEnd())
        return std::nullopt;
    return s.text(0);
}

std::optional<double> nutrientValue(const Database& db, qint64 ndbNo, int nutrNo)
{
    const Statement s = db.query(
        {QStringLiteral("SELECT nutr_val FROM nut_data WHERE ndb_no = ?1 AND nutr_no = ?2"), {ndbNo, nutrNo}});
    if (s.atEnd() || s.isNull(0))
        return std::nullopt;
    return s.real(0);
}

NutrientValues nutrients(const Database& db, qint64 ndbNo)
{
    // One statement for the whole panel: the primary key (ndb_no, nutr_no) turns the IN list into ten searches,
    // and one round trip through the engine costs less than ten.
    static const QString sql = [] {
        QStringList numbers;
        for (int n : kNutrientNumbers)
            numbers.append(QString::number(n));
        return QStringLiteral("SELECT nutr_no, nutr_val FROM nut_data WHERE ndb_no = ?1 AND nutr_no IN (%1)")
            .arg(numbers.join(QLatin1Char(',')));
    }();

    NutrientValues result;
    for (Statement s = db.query({sql, {ndbNo}}); !s.atEnd(); s.next()) {
        if (s.isNull(1))
            continue;
        const qint64 number = s.integer(0);
        for (std::size_t i = 0; i < kNutrientNumbers.size(); ++i) {
            if (kNutrientNumbers[i] == number) {
                result.values[i] = s.real(1);
                break;
            }
        }
    }
    return result;
}

} // namespace zv::store
