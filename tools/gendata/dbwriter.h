#pragma once

// Writing the generated databases through the store layer, from sources that have been read and checked.

#include "catalog.h"
#include "usda.h"

#include <QString>

namespace zv::gendata {

// Each builds its database in "<target>.part" and renames it over the target only when complete, so a failed or
// interrupted run leaves the previous file (or none) in place and never half of a new one.
void writeNutrition(const QString& target, const Usda& usda);
// `version` is the catalog's content version (store/catalogupgrade.h).
void writeExercise(const QString& target, const QString& password, const Catalog& catalog, const Usda& usda,
                   int version);
void writePlanner(const QString& target);

} // namespace zv::gendata
