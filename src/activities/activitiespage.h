#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv::ui {
class HeaderPanel;
class MaskedEdit;
} // namespace zv::ui

namespace zv::activities {

// The Activities page: the activity catalog tree on the left; the energy calculator, its result, the "Did you
// know?" box and the custom-activity commands in a column on the right. Its controller gives the
// controls their behaviour; their object names are the ones the rest of the program finds them by.
class ActivitiesPage : public QWidget {
    Q_OBJECT

public:
    explicit ActivitiesPage(QWidget* parent = nullptr);

signals:
    // The user picked a node of the activity tree, with the mouse or the keyboard; null for a click beside
    // the nodes.
    void activityPicked(QTreeWidgetItem* node);

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class ActivitiesController;

    QTreeWidget* activityTree = nullptr;

    zv::ui::HeaderPanel* calculatorPanel = nullptr;
    QLabel* weightLabel = nullptr;
    zv::ui::MaskedEdit* weightField = nullptr;
    QLabel* weightUnitLabel = nullptr;
    QLabel* durationLabel = nullptr;
    zv::ui::MaskedEdit* durationField = nullptr;
    QLabel* durationUnitLabel = nullptr;
    // The page's default button: Enter in either field presses it.
    QPushButton* calculateButton = nullptr;

    zv::ui::HeaderPanel* resultPanel = nullptr;
    // Under the result: the calculated activity into the diary, for today, yesterday or a picked day.
    QPushButton* addToDiaryButton = nullptr;
    QMenu* addToDiaryMenu = nullptr;
    QAction* addForTodayAction = nullptr;
    QAction* addForYesterdayAction = nullptr;
    QAction* addForOtherDateAction = nullptr;
    zv::ui::HeaderPanel* hintPanel = nullptr;

    zv::ui::HeaderPanel* ownActivitiesPanel = nullptr;
    QPushButton* addOwnActivityButton = nullptr;
    // Enabled only while one of the user's own activities is picked.
    QPushButton* removeOwnActivityButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* importButton = nullptr;
};

} // namespace zv::activities
