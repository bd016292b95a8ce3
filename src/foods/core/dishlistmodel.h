#pragma once

#include "store/catalog.h"
#include "store/dishes.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <optional>

namespace zv::foods {

// A dish as the Dishes list holds it: the stored dish as far as the list shows it (its energy; the ingredients of
// a dish without a cooked weight, for the serving's weight) and the foods it misses now.
struct DishListEntry {
    store::StoredDish dish;
    QStringList missingFoods;
};

// The user's dishes as the "Dishes" sub-page lists them: the name, the energy per 100 g and per serving (empty for
// a dish without servings), "at least" where an ingredient lacked the energy, and a mark with a tooltip on a dish
// that misses a food. Ordered by name in the language's order. One model reset per reading, as the recent list.
class DishListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn, EnergyColumn, ServingColumn, ColumnCount };
    // The dish's id and its plain name (the shown name carries the missing-food mark).
    enum Role { IdRole = Qt::UserRole + 1, NameRole };

    explicit DishListModel(QObject* parent = nullptr);

    // Replaces the rows with `dishes`, ordered by name: with a collator's order as it says, with the binary one
    // without regard to case first (so that "apple pie" is not put after "Zucchini").
    void setDishes(QList<DishListEntry> dishes, const store::NameOrder& order);
    // The dish of a row; none outside the rows.
    std::optional<DishListEntry> entry(int row) const;
    // The row of the dish with that id; -1 when the list does not hold it.
    int rowOf(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<DishListEntry> m_dishes;
};

} // namespace zv::foods
