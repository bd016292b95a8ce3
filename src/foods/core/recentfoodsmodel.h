#pragma once

#include "store/diary.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

namespace zv::foods {

// The foods added to the diary last, as the "Recent" sub-page lists them: the food, its latest portion in grams
// and how often it was added lately, in the order the diary gives (the latest add first). One model reset per
// reading, so a change of the diary costs the view one relayout, not a row-by-row rebuild.
class RecentFoodsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { FoodColumn, PortionColumn, TimesColumn, ColumnCount };

    // The days the list counts adds in, and how many foods it holds.
    static constexpr int kDays = 30;
    static constexpr int kLimit = 20;

    explicit RecentFoodsModel(QObject* parent = nullptr);

    // Replaces the rows with `foods`, kept in their order.
    void setFoods(QList<store::RecentFood> foods);
    // The food of a row; none outside the rows.
    std::optional<store::RecentFood> food(int row) const;
    // The row of the same food as `food` (the same official number, or for a local food without one the same
    // name); -1 when the list no longer holds it.
    int rowOf(const store::RecentFood& food) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<store::RecentFood> m_foods;
};

// Whether two rows of the recent list are the same food: an official one by its number, a local or own one
// (recorded without a number) by its name.
bool sameRecentFood(const store::RecentFood& a, const store::RecentFood& b);

} // namespace zv::foods
