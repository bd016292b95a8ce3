/*
 * Runs one statement and keeps its whole result as text: setQuery() or refresh() calls load(),
 * which resets the model, records the result's column names and appends every cell to one flat
 * row-major list. cellText() finds a cell in that list and passes it through the column's
 * formatter if one is set, and data() serves it for both the display and edit roles. The database
 * pointer, the statement, the cells and the row count are shared by all the methods.
 */
#include "store/querymodel.h"

namespace zv::store {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) { }

QueryModel::~QueryModel() = default;

void QueryModel::setQuery(const Database& db, const SqlQuery& query, const QStringList& headers)
{
    m_db = &db;
    m_query = query;
    m_headers = headers;
    load();
}

void QueryModel::setHeaders(const QStringList& headers)
{
    m_headers = headers;
    // Signals only when columns are known, since with none there is no section range to report.
    if (!m_columnNames.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_columnNames.size()) - 1);
}

void QueryModel::setColumnFormatter(int column, Formatter format)
{
    m_formatters.insert(column, std::move(format));
    // With no rows, index(m_rows - 1, column) would be invalid, so nothing is signalled.
    if (m_rows > 0)
        emit dataChanged(index(0, column), index(m_rows - 1, column), {Qt::DisplayRole});
}

void QueryModel::refresh() { load(); }

void QueryModel::clear()
{
    beginResetModel();
    m_cells.clear();
    // m_columnNames is left as it is, so the column count and headers survive until the next load.
    m_rows = 0;
    endResetModel();
}

void QueryModel::load()
{
    beginResetModel();
    m_cells.clear();
    m_rows = 0;
    try {
        if (m_db) {
            Statement statement = m_db->query(m_query);
            const int columns = statement.columnCount();
            // Column names are replaced only when a database is set; without one the previous
            // names stay.
            m_columnNames.clear();
            for (int c = 0; c < columns; ++c)
                m_columnNames.append(statement.columnName(c));
            for (; !statement.atEnd(); statement.next()) {
                for (int c = 0; c < columns; ++c)
                    m_cells.append(statement.text(c));
                ++m_rows;
            }
        }
    } catch (...) {
        m_cells.clear();
        m_columnNames.clear();
        m_rows = 0;
        // Balances beginResetModel() before rethrowing, so the view is not left mid-reset and sees
        // an empty model.
        endResetModel();
        throw;
    }
    endResetModel();
}

QString QueryModel::cellText(int row, int column) const
{
    const int columns = static_cast<int>(m_columnNames.size());
    if (row < 0 || row >= m_rows || column < 0 || column >= columns)
        return QString();
    // Example: with 3 columns, row 2, column 1 is cell 2 × 3 + 1 = 7.
    const QString& text = m_cells.at(static_cast<qsizetype>(row) * columns + column);
    const auto format = m_formatters.constFind(column);
    // A formatter stored empty is skipped, and the raw text is shown.
    return format != m_formatters.cend() && *format ? (*format)(text) : text;
}

int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columnNames.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cellText(index.row(), index.column());
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    // A section beyond the given labels falls back to the result column's name.
    if (section >= 0 && section < m_columnNames.size())
        return m_columnNames.at(section);
    return QVariant();
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace zv::store
