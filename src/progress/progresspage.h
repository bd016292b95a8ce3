#pragma once

#include "progress/weightlistmodel.h"
#include "ui/balloonhint.h"
#include "ui/pagekit.h"

#include <QDate>
#include <QList>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace zv::ui {
class HeaderPanel;
class MaskedEdit;
} // namespace zv::ui

namespace zv::progress {

class ProgressChart;
struct ProgressChartData;
struct ProgressChartTexts;

// The Progress page: the weight entry row and the log on the left, the chart with its range and the sentences
// on the right. It tells its controller what the user asks for (Enter in the entry row adds, Delete in the list
// removes) and shows what the controller tells it.
class ProgressPage : public zv::ui::LazyPage {
    Q_OBJECT

public:
    // The days the chart shows, as the range list offers them.
    enum class ChartRange { Month, ThreeMonths, Year, All };
    // The controls a balloon can point at.
    enum class BalloonAnchor { Date, Kg, Lb, List };

    // The chart's module is loaded from the program folder (ending with "/").
    explicit ProgressPage(const QString& moduleFolder, QWidget* parent = nullptr);

    // Null when the chart's module could not be loaded; a note stands in its place.
    ProgressChart* chart() const { return m_chart; }
    bool hasChart() const { return m_chart != nullptr; }

    // The entry row as typed, blanks included.
    QDate entryDate() const;
    void setEntryDate(const QDate& date);
    // Dates and decimal marks as the interface language writes them; the list's date column keeps the room of
    // the widest date the language writes.
    void setInterfaceLocale(const QLocale& locale);
    QString kgText() const;
    QString lbText() const;
    // Puts a value into a unit's field; false, leaving the field as it was, when the value has more whole digits
    // than the field holds (it would keep only the first of them).
    bool setKgText(const QString& kg);
    bool setLbText(const QString& lb);
    void clearLb();

    // The log, newest first; nothing is selected after it.
    void setRows(QList<WeightListModel::Row> rows);
    ChartRange chartRange() const;
    void setChartTexts(const ProgressChartTexts& texts);
    void showChart(const ProgressChartData& data);
    // The three sentences under the chart: the trend, the goal and the diary's balance.
    void showSentences(const QString& trend, const QString& goal, const QString& diary);
    // How many stored rows the log left out, said under the list; hidden when empty.
    void showLeftOut(const QString& text);
    void showBalloon(BalloonAnchor at, const QString& title, const QString& text, zv::ui::BalloonHint::Icon icon,
                     int ms);

signals:
    // Add, or Enter in the entry row; poundsBeingTyped when Enter came while the lb field had the focus, whose
    // value has not been carried over to kg yet.
    void addRequested(bool poundsBeingTyped);
    // Remove, or Delete in the list: the days of the selected rows (empty when none is).
    void removeRequested(const QList<QDate>& days);
    void chartRangeChanged();
    // The user left a unit's field: the other unit follows.
    void kgLeft();
    void lbLeft();

protected:
    void makeControls() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<QDate> selectedDays() const;
    // The chart's description for a screen reader: what the sentences under it say, the trend now and the goal.
    void describeChart();

    ui::HeaderPanel* entryPanel = nullptr;
    QDateEdit* dateField = nullptr;
    ui::MaskedEdit* kgField = nullptr;
    ui::MaskedEdit* lbField = nullptr;
    QPushButton* addButton = nullptr;
    QTableView* weightList = nullptr;
    QLabel* leftOutText = nullptr; // what of the stored log is not shown, when anything is
    WeightListModel* weightModel = nullptr;
    QPushButton* removeButton = nullptr;

    ui::HeaderPanel* chartPanel = nullptr;
    QComboBox* rangeList = nullptr;
    QWidget* chartView = nullptr;
    QLabel* trendText = nullptr;
    QLabel* goalText = nullptr;
    QLabel* diaryText = nullptr;

    QString m_moduleFolder;
    ProgressChart* m_chart = nullptr; // owned by its view, a child of the page
};

} // namespace zv::progress
