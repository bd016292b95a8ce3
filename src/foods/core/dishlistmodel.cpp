/*
 * Serves the stored dishes to a table view. setDishes() sorts the entries by name and swaps them
 * in under one model reset, and data() reads each row's name, its energy per 100 g and its energy
 * per serving from the dish's stored values. The "at least" flag, the serving weight and the
 * amount text come from the dishpick helpers, so the list and a pick of the same dish show the
 * same texts. entry() and rowOf() map between rows and dish ids in both directions.
 */
#include "foods/core/dishlistmodel.h"

#include "core/numbers.h"
#include "core/translation.h"
#include "foods/core/dishpick.h"

#include <algorithm>

namespace zv::foods {

namespace {

// The mark after the name of a dish that misses a food; the tooltip and the accessible text say which.
const QString kMissingMark = QStringLiteral(" \u26A0");

// Energy in whole kcal, as the list is read at a glance.
QString energyText(double kcal, bool atLeast) { return dishAmountText(double(zv::roundHalfEven(kcal)), atLeast); }

} // namespace

DishListModel::DishListModel(QObject* parent) : QAbstractTableModel(parent) { }

void DishListModel::setDishes(QList<DishListEntry> dishes, const store::NameOrder& order)
{
    if (order.isBinary()) {
        // Ties in the case-blind comparison fall back to the exact one, so "Apple" and "apple"
        // always land in the same order. The case-blind comparison puts "apple pie" before
        // "Zucchini", where a plain binary order would put every capital first. The stable sort
        // keeps the given order of equal names.
        std::stable_sort(dishes.begin(), dishes.end(), [](const DishListEntry& a, const DishListEntry& b) {
            const int folded = QString::compare(a.dish.name, b.dish.name, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a.dish.name < b.dish.name;
        });
    } else {
        dishes = order.sorted(std::move(dishes), [](const DishListEntry& entry) { return entry.dish.name; });
    }
    // The sort is done before the reset begins, so views never see an unsorted list.
    beginResetModel();
    m_dishes = std::move(dishes);
    endResetModel();
}

std::optional<DishListEntry> DishListModel::entry(int row) const
{
    if (row < 0 || row >= m_dishes.size())
        return std::nullopt;
    // Any row outside 0..size-1 gives none, including a stale row from a view.
    return m_dishes.at(row);
}

int DishListModel::rowOf(qint64 id) const
{
    // This is a linear scan that returns the first row holding the id.
    for (int r = 0; r < m_dishes.size(); ++r)
        if (m_dishes.at(r).dish.id == id)
            return r;
    return -1;
}

int DishListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_dishes.size()); }

int DishListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DishListModel::data(const QModelIndex& index, int role) const
{
    // An index past the rows gives an empty variant, which keeps a stale index from reading out of
    // bounds.
    if (!index.isValid() || index.row() >= m_dishes.size())
        return {};
    const DishListEntry& entry = m_dishes.at(index.row());
    const store::StoredDish& dish = entry.dish;
    const std::optional<double>& energy = dish.per100g[store::Nutrient::Energy];
    // The least-amount flag is read once and used by the tooltip role and by both energy columns.
    const bool energyLeast = isLeastAmount(dish, store::Nutrient::Energy);
    switch (role) {
    case IdRole:
        return dish.id;
    case NameRole:
        return dish.name;
    case Qt::TextAlignmentRole:
        // The name column keeps the default alignment, and both number columns are right-aligned.
        return index.column() == NameColumn ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::ToolTipRole:
        if (index.column() == NameColumn && !entry.missingFoods.isEmpty())
            return zv::_("Missing from the catalog: %1. The dish keeps its last values; edit it to replace them.")
                .arg(entry.missingFoods.join(QStringLiteral(", ")));
        if (index.column() != NameColumn && energyLeast)
            return zv::_("At least: an ingredient of the dish has no value for this nutrient.");
        return {};
    case Qt::AccessibleTextRole:
        if (index.column() == NameColumn && !entry.missingFoods.isEmpty())
            return zv::_("%1, a food is missing: %2").arg(dish.name, entry.missingFoods.join(QStringLiteral(", ")));
        // Other columns and a complete dish read their display text, so the name column then gives
        // the plain name, and the energy columns give the same "at least" texts as on screen.
        return data(index, Qt::DisplayRole);
    case Qt::DisplayRole:
        break;
    default:
        return {};
    }
    switch (index.column()) {
    case NameColumn:
        return entry.missingFoods.isEmpty() ? dish.name : dish.name + kMissingMark;
    case EnergyColumn:
        return energy ? energyText(*energy, energyLeast) : QString();
    case ServingColumn: {
        const std::optional<double> serving = servingGrams(dish);
        // Example: 250 kcal per 100 g with a 150 g serving gives 375 kcal. With no energy or no
        // serving weight, the cell stays empty.
        return energy && serving ? energyText(*energy * *serving / 100.0, energyLeast) : QString();
    }
    default:
        return {};
    }
}

QVariant DishListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display fall through to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return _("Dish");
    case EnergyColumn:
        return _("kcal per 100 g");
    case ServingColumn:
        return _("kcal per serving");
    default:
        return {};
    }
}

} // namespace zv::foods
