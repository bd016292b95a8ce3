#pragma once

#include <QWidget>

class QAbstractItemModel;
class QPushButton;
class QTableView;

namespace zv::foods {

// The "Dishes" sub-page of the Foods page: the user's dishes with their energy, and the commands on them. Like
// the rest of the page it only tells what the user asks for and shows what it is told; Edit, Copy and Remove are
// offered while a dish is the list's current row.
class DishesPage : public QWidget {
    Q_OBJECT

public:
    explicit DishesPage(QWidget* parent = nullptr);

    // The rows the list shows; the page then tells of the user's picks on them.
    void setModel(QAbstractItemModel* model);
    // The list's current row, -1 when none is; and a row made current without counting as a pick.
    int currentRow() const;
    void showRow(int row);

signals:
    // A row picked by the user: a click (on the current row too, which shows it again) or the arrow keys.
    void dishPicked();
    void newDishRequested();
    // Also a double click on a row.
    void editDishRequested();
    void copyDishRequested();
    void removeDishRequested();

private:
    void updateCommands();

    QTableView* m_list = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_remove = nullptr;
    // The controller is putting the current row back: that is no pick of the user's.
    bool m_showingRow = false;
};

} // namespace zv::foods
