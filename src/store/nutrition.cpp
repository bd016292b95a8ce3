#include "store/nutrition.h"

namespace zv::store {

SqlQuery foodListQuery(std::optional<qint64> groupCode)
{
    // "desc" is a keyword of SQL and must stay quoted.
    SqlQuery query;
    query.sql = QStringLiteral("SELECT f.\"desc\" AS opis_hrane, g.fdgrp_desc AS kategorija, f.ndb_no AS ndb_no "
                               "FROM food_des f INNER JOIN fd_group g ON f.fdgrp_cd = g.fdgrp_cd ");
    if (groupCode) {
        query.sql += QStringLiteral("WHERE f.fdgrp_cd = ?1 ");
        query.values = {*groupCode};
    }
    query.sql += QStringLiteral("ORDER BY f.\"desc\"");
    return query;
}

std::optional<double> nutrientValue(const Database& db, qint64 ndbNo, int nutrNo)
{
    const Statement s =
        db.query({QStringLiteral("SELECT nutr_val FROM nut_data WHERE ndb_no = ?1 AND nutr_no = ?2"), {ndbNo, nutrNo}});
    if (s.atEnd() || s.isNull(0))
        return std::nullopt;
    return s.real(0);
}

} // namespace zv::store
