#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv {

// One food row of the diary offered as an ingredient of a new dish: what the row recorded, so that the foods
// feature can find the food again (an official one by its number, any other by its name).
struct ProposedIngredient {
    QString foodTitle;
    std::optional<qint64> ndbNo;
    qint64 grams = 0;

    bool operator==(const ProposedIngredient&) const = default;
};

using DishProposal = QList<ProposedIngredient>;

} // namespace zv

Q_DECLARE_METATYPE(zv::ProposedIngredient)
Q_DECLARE_METATYPE(zv::DishProposal)
