#include "foods/dishespage.h"

#include "core/translation.h"
#include "ui/pagekit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::foods {

DishesPage::DishesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DishesPage"));
    m_list = ui::makeDataGrid("DishList", this);
    m_list->setAccessibleName(N_("Dishes"));
    // Letters of their own: the column and the tool bar hold the others, in both languages.
    m_new = ui::makeButton("DishNew", N_("Ne&w"), this);
    m_edit = ui::makeButton("DishEdit", N_("Ed&it"), this);
    m_copy = ui::makeButton("DishCopy", N_("Cop&y"), this);
    m_remove = ui::makeButton("DishRemove", N_("Remo&ve"), this);
    m_new->setToolTip(N_("A new dish from foods and other dishes"));
    m_edit->setToolTip(N_("Change the dish picked"));
    m_copy->setToolTip(N_("A new dish made from the one picked"));
    m_remove->setToolTip(N_("Remove the dish picked"));

    auto* commands = new QHBoxLayout;
    commands->setSpacing(6);
    for (QPushButton* button : {m_new, m_edit, m_copy, m_remove})
        commands->addWidget(button);
    commands->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    layout->addWidget(m_list, 1);
    layout->addLayout(commands);

    connect(m_new, &QPushButton::clicked, this, &DishesPage::newDishRequested);
    connect(m_edit, &QPushButton::clicked, this, &DishesPage::editDishRequested);
    connect(m_copy, &QPushButton::clicked, this, &DishesPage::copyDishRequested);
    connect(m_remove, &QPushButton::clicked, this, &DishesPage::removeDishRequested);
    // A press makes its row current and its click picks it, so a press is one pick; a click on the current row
    // shows it again after another food was picked elsewhere.
    connect(m_list, &QTableView::clicked, this, &DishesPage::dishPicked);
    connect(m_list, &QTableView::doubleClicked, this, &DishesPage::editDishRequested);
    updateCommands();
}

void DishesPage::setModel(QAbstractItemModel* model)
{
    m_list->setModel(model);
    // The energy columns are as wide as their header or the widest amount they can show, measured once: sized to
    // their contents they would measure every row of a thousand at each reading.
    QHeaderView* header = m_list->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const int widest = m_list->fontMetrics().horizontalAdvance(_("at least %1").arg(99999)) + 16;
    for (int column = 1; column < model->columnCount(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        const int title = header->fontMetrics().horizontalAdvance(
                              model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())
            + 24;
        m_list->setColumnWidth(column, std::max(widest, title));
    }
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        updateCommands();
        // The keys pick the row they move to; the mouse picks at its click.
        if (!m_showingRow && m_list->currentIndex().isValid() && QApplication::mouseButtons() == Qt::NoButton)
            emit dishPicked();
    });
    connect(model, &QAbstractItemModel::modelReset, this, &DishesPage::updateCommands);
    updateCommands();
}

int DishesPage::currentRow() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DishesPage::showRow(int row)
{
    const QScopedValueRollback showing(m_showingRow, true);
    m_list->selectionModel()->setCurrentIndex(m_list->model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DishesPage::updateCommands()
{
    const bool picked = m_list->currentIndex().isValid();
    for (QPushButton* button : {m_edit, m_copy, m_remove})
        button->setEnabled(picked);
}

} // namespace zv::foods
