#pragma once

#include "store/database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

namespace zv::store {

// A read-only table of the rows of one statement, for a QTableView. The rows are read at once into memory (a few
// thousand rows of short texts load in milliseconds and scroll without touching the database again); refresh()
// runs the statement again. The Database given to setQuery() must stay where it is while the model uses it.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const QString&)>;

    explicit QueryModel(QObject* parent = nullptr);
    ~QueryModel() override;

    // Sets the statement and loads its rows. `headers` label the columns in order; a column without a label shows
    // its result column's name. Throws DatabaseError (the model is then empty).
    void setQuery(const Database& db, const SqlQuery& query, const QStringList& headers = {});
    void setHeaders(const QStringList& headers);
    // Shows a column's texts through `format` (e.g. a stored ISO date in the system's short format).
    void setColumnFormatter(int column, Formatter format);

    // Runs the statement again and shows its rows now. Throws DatabaseError (the model is then empty).
    void refresh();
    // Shows no rows; the statement and the columns stay, so refresh() brings the rows back.
    void clear();

    const SqlQuery& query() const { return m_query; }
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void load();

    const Database* m_db = nullptr;
    SqlQuery m_query;
    QStringList m_headers;
    QStringList m_columnNames;
    QHash<int, Formatter> m_formatters;
    QList<QString> m_cells; // row-major, m_columnNames.size() per row
    int m_rows = 0;
};

} // namespace zv::store
