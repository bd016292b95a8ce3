/*
 * Serves the weight log to the list as a flat table of four columns: date, kg, lb and trend.
 * setRows() replaces all the rows in one reset, and data() formats each cell for display when
 * asked, with the lb column computed from kg. Dates and numbers use the interface locale taken
 * when the model is made.
 */
#include "progress/weightlistmodel.h"

#include "core/translation.h"
#include "core/weightunits.h"
#include "progress/core/progresstexts.h"

namespace zv::progress {

// The locale is read once here, so a later change of the interface language does not change it.
WeightListModel::WeightListModel(QObject* parent) : QAbstractTableModel(parent), m_locale(translation::uiLocale()) { }

void WeightListModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A valid parent means a child of a row, and in a flat table rows have no children.
int WeightListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int WeightListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant WeightListModel::data(const QModelIndex& index, int role) const
{
    // Row numbers beyond the list give no value rather than reading outside it.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    // The date is left-aligned and the numbers right-aligned, so their digits line up.
    if (role == Qt::TextAlignmentRole)
        return index.column() == DateColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                            : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case DateColumn:
        return m_locale.toString(r.date, QLocale::ShortFormat);
    case KgColumn:
        return kgText(r.kg, m_locale);
    case LbColumn:
        // Pounds are stored nowhere; they are computed from kg and shown with one decimal.
        return m_locale.toString(kgToLb(r.kg), 'f', 1);
    case TrendColumn:
        return kgText(r.trend, m_locale);
    default:
        return {};
    }
}

QVariant WeightListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case DateColumn:
        return _("Date");
    case KgColumn:
        return _("kg");
    case LbColumn:
        return _("lb");
    case TrendColumn:
        return _("Trend (kg)");
    default:
        return {};
    }
}

} // namespace zv::progress
