#include "foods/core/foodfilter.h"

namespace zv::foods {

FoodFilterModel::FoodFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterKeyColumn(kDescriptionColumn);
}

FoodFilterModel::~FoodFilterModel() = default;

void FoodFilterModel::setSourceModel(QAbstractItemModel* source)
{
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_stale = true;
    m_folded.clear();
    // Connected before the base class connects its own handlers, so the folded texts are marked stale before
    // the base class filters the new rows.
    if (source) {
        auto stale = [this] { sourceChanged(); };
        m_connections << connect(source, &QAbstractItemModel::modelReset, this, stale)
                      << connect(source, &QAbstractItemModel::layoutChanged, this, stale)
                      << connect(source, &QAbstractItemModel::rowsInserted, this, stale)
                      << connect(source, &QAbstractItemModel::rowsRemoved, this, stale)
                      << connect(source, &QAbstractItemModel::rowsMoved, this, stale)
                      << connect(source, &QAbstractItemModel::dataChanged, this, stale);
    }
    QSortFilterProxyModel::setSourceModel(source);
}

void FoodFilterModel::setFindText(const QString& text)
{
    if (text == m_findText)
        return;
    m_findText = text;
    m_foldedFind = text.toCaseFolded();
    invalidateFilter();
}

void FoodFilterModel::sourceChanged()
{
    m_stale = true;
}

void FoodFilterModel::foldDescriptions() const
{
    m_folded.clear();
    const QAbstractItemModel* source = sourceModel();
    if (source) {
        const int rows = source->rowCount();
        m_folded.reserve(rows);
        for (int row = 0; row < rows; ++row)
            m_folded.append(source->index(row, kDescriptionColumn).data().toString().toCaseFolded());
    }
    m_stale = false;
}

bool FoodFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_foldedFind.isEmpty() || sourceParent.isValid())
        return true;
    // The row count check catches a source that changed without telling (a model that emits nothing).
    if (m_stale || m_folded.size() != sourceModel()->rowCount())
        foldDescriptions();
    return sourceRow < m_folded.size() && m_folded.at(sourceRow).contains(m_foldedFind);
}

int findRow(const QAbstractItemModel& model, const QString& text, int currentRow, FindDirection direction,
            int column)
{
    const int rows = model.rowCount();
    if (text.isEmpty() || rows == 0)
        return -1;
    const QString folded = text.toCaseFolded();
    const int step = direction == FindDirection::Next ? 1 : -1;
    int row = currentRow;
    if (row < 0 || row >= rows)
        row = direction == FindDirection::Next ? -1 : rows;
    // At most one full round: every other row once, then the current row itself.
    for (int i = 0; i < rows; ++i) {
        row = ((row + step) % rows + rows) % rows;
        if (model.index(row, column).data().toString().toCaseFolded().contains(folded))
            return row;
    }
    return -1;
}

} // namespace zv::foods
