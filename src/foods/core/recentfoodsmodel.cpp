/*
 * Holds the recent foods as a flat table of three columns. setFoods() swaps in the whole list with
 * one model reset, and food() and rowOf() map between rows and foods for the list's clicks. data()
 * and headerData() show each food's title, last grams and count of adds, with the numbers
 * right-aligned.
 */
#include "foods/core/recentfoodsmodel.h"

#include "core/translation.h"

namespace zv::foods {

RecentFoodsModel::RecentFoodsModel(QObject* parent) : QAbstractTableModel(parent) { }

void RecentFoodsModel::setFoods(QList<store::RecentFood> foods)
{
    beginResetModel();
    m_foods = std::move(foods);
    endResetModel();
}

std::optional<store::RecentFood> RecentFoodsModel::food(int row) const
{
    // Rows out of range, negative ones included, give none instead of reaching at().
    if (row < 0 || row >= m_foods.size())
        return std::nullopt;
    return m_foods.at(row);
}

bool sameRecentFood(const store::RecentFood& a, const store::RecentFood& b)
{
    // The numbers must match, and a zero number, which every food without one shares, falls back
    // to the title. Example: 0/"Soup" and 0/"Soup" match, 0/"Soup" and 0/"Stew" do not, and
    // 1234/"A" and 1234/"B" do.
    return a.ndbNo == b.ndbNo && (a.ndbNo || a.foodTitle == b.foodTitle);
}

int RecentFoodsModel::rowOf(const store::RecentFood& food) const
{
    // A linear scan, where the first match wins if the list holds the same food twice.
    for (int r = 0; r < m_foods.size(); ++r)
        if (sameRecentFood(m_foods.at(r), food))
            return r;
    return -1;
}

int RecentFoodsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_foods.size()); }

int RecentFoodsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecentFoodsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_foods.size())
        return {};
    const store::RecentFood& food = m_foods.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == FoodColumn ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case FoodColumn:
        return food.foodTitle;
    case PortionColumn:
        return QString::number(food.lastGrams);
    case TimesColumn:
        return QString::number(food.timesLately);
    default:
        return {};
    }
}

QVariant RecentFoodsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FoodColumn:
        return _("Foods");
    case PortionColumn:
        return _("Portion (g)");
    case TimesColumn:
        return _("Added in 30 days");
    default:
        return {};
    }
}

} // namespace zv::foods
