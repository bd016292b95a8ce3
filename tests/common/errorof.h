#pragma once

#include "store/database.h"

#include <QString>

namespace zvtest {

// Runs `action`, which must throw a DatabaseError, and returns its message; "<no error>" when it throws none.
template <typename Action> QString errorOf(Action action)
{
    try {
        action();
    } catch (const zv::store::DatabaseError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace zvtest
