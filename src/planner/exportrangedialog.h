#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>

class QDateEdit;
class QPushButton;

namespace zv::planner {

// The date range of "Export the diary...": from and to, both days included. OK announces the chosen range.
class ExportRangeDialog : public QDialog {
    Q_OBJECT

public:
    explicit ExportRangeDialog(QWidget* parent = nullptr);

    // The fields write their dates as `locale` does, month names included: the interface language's.
    void setDateLocale(const QLocale& locale);
    // The dialog opens on this range.
    void setRange(const QDate& from, const QDate& to);
    // The chosen days in order, whichever way round they were typed.
    std::pair<QDate, QDate> range() const;

signals:
    // OK was pressed: the chosen days in order, both included.
    void rangeChosen(const QDate& from, const QDate& to);

private:
    QDateEdit* fromField = nullptr;
    QDateEdit* toField = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace zv::planner
