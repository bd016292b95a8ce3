#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QLocale>

namespace zv::progress {

// The weight log as the list shows it, newest first: date, kg, lb and the trend on that day. One model reset per
// change of the log, so thousands of rows cost the view nothing until they are scrolled into sight.
class WeightListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { DateColumn, KgColumn, LbColumn, TrendColumn, ColumnCount };
    struct Row {
        QDate date;
        double kg = 0;
        double trend = 0;
    };

    explicit WeightListModel(QObject* parent = nullptr);

    // `rows` newest first.
    void setRows(QList<Row> rows);
    const Row& row(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Row> m_rows;
    QLocale m_locale; // the interface language's dates and decimal mark
};

} // namespace zv::progress
