#pragma once

#include "ui/pagekit.h"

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

// The Progress page: the weight entry row and the log on the left, the chart with its range and the sentences
// on the right. Layout only; its controller gives the controls their behaviour.
class ProgressPage : public zv::ui::LazyPage {
    Q_OBJECT

public:
    // The chart's module is loaded from the program folder (ending with "/").
    explicit ProgressPage(const QString& moduleFolder, QWidget* parent = nullptr);

    // Null when the chart's module could not be loaded; a note stands in its place.
    ProgressChart* chart() const { return m_chart; }

    // The chart's description for a screen reader: what the sentences under it say, the trend now and the goal.
    void describeChart();

protected:
    void makeControls() override;

private:
    friend class ProgressController;

    ui::HeaderPanel* entryPanel = nullptr;
    QDateEdit* dateField = nullptr;
    ui::MaskedEdit* kgField = nullptr;
    ui::MaskedEdit* lbField = nullptr;
    QPushButton* addButton = nullptr;
    QTableView* weightList = nullptr;
    QLabel* leftOutText = nullptr; // what of the stored log is not shown, when anything is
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
