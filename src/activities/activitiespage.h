#pragma once

#include "session/diaryentrymessage.h"
#include "ui/balloonhint.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv::ui {
struct CatalogBranch;
class HeaderPanel;
class MaskedEdit;
class PictureCache;
} // namespace zv::ui

namespace zv::activities {

// The Activities page: the activity catalog tree on the left; the energy calculator, its result, the "Did you
// know?" box and the custom-activity commands in a column on the right. It tells its controller what the user
// asks for and shows what the controller tells it; their object names are the ones the rest of the program finds
// them by.
class ActivitiesPage : public QWidget {
    Q_OBJECT

public:
    explicit ActivitiesPage(QWidget* parent = nullptr);

    // The calculator's fields as typed, blanks included.
    QString weightText() const;
    QString durationText() const;
    void setWeight(const QString& kg);
    void setDuration(const QString& minutes);
    // The activity the calculator works with, as its panel shows it; empty when none is.
    QString calculatedActivity() const;
    void showCalculatedActivity(const QString& name);

    // The catalog in the tree, every node closed and Remove disabled until one of the user's own is picked.
    void showCatalog(const QList<zv::ui::CatalogBranch>& branches, zv::ui::PictureCache& pictures, bool withPictures);
    // From the start: the tree from its top, without room for pictures when they are switched off.
    void startTree(bool withPictures);
    void allowRemove(bool allowed);

    // The result panel and, under it, the "Did you know?" box.
    void showResult(const QString& result, const QString& hint);
    void showHint(const QString& hint);

    // Balloons at the calculator and at "Add to the diary".
    void showBalloonAtCalculator(const QString& title, const QString& text, zv::ui::BalloonHint::Icon icon, int ms);
    void showBalloonAtAdd(const QString& title, const QString& text, zv::ui::BalloonHint::Icon icon, int ms);

signals:
    // A click in the tree: a category node, an activity node (with its category), or no node at all. Any mouse
    // button picks, a right click as well.
    void categoryPicked(const QString& category);
    void activityPicked(const QString& activity, const QString& category);
    void nothingPicked();
    void calculateRequested();
    void addToDiaryRequested(zv::AddDay day);
    void addOwnActivityRequested();
    void removeOwnActivityRequested();
    void exportRequested();
    void importRequested();

private:
    // A node the mouse or the keyboard picked, or none (a click beside the nodes).
    void treePicked(const QTreeWidgetItem* node);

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
