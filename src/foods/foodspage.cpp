/*
 * Builds the Foods page's widgets when LazyPage first makes it, turns their Qt signals into the
 * page's own intent signals, and gives the controller's parts setters and getters to fill and read
 * them. makeControls lays out four tabbed sub-pages beside a side column of panels, then
 * wireControls connects them; every member widget pointer is therefore usable only after the page
 * is built. An event filter watches the official grid's viewport, so that a row change can say
 * whether a mouse button was down. On the recent grid it turns Enter into a log request. Two flags
 * keep the recent list from reporting one pick twice, or reporting a row the controller selects
 * itself.
 */
#include "foods/foodspage.h"

#include "core/translation.h"
#include "foods/core/foodgroups.h"
#include "foods/dishespage.h"
#include "ui/catalogtree.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pagekit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace zv::foods {

namespace {

using zv::ui::makeButton;
using zv::ui::makeDataGrid;
using zv::ui::makeHeaderPanel;
using zv::ui::makeLabel;

// The official list shows the description plainly, the category in grey and the food number centred in grey
// italics, so the eye goes to the description. The grey is the text colour taken a third of the way towards the
// background: lighter than the description, and still at more than 4.5:1 against the row (a fixed light grey
// fell to 2.4:1 on the alternate rows), whatever the palette.
class FoodListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Colours and alignment are set per cell, on top of what the base class takes from the model
    // and style.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Columns 1 and 2 get the muted text colour; column 0 keeps the palette's own.
        if (index.column() == 1 || index.column() == 2) {
            const QColor text = option->palette.color(QPalette::Text);
            const QColor base = option->palette.color(QPalette::AlternateBase);
            // Weights the text twice and the background once per channel. Example: black text
            // (0,0,0) on a white alternate base (255,255,255) gives (0*2+255)/3 = 85, a grey of
            // (85,85,85).
            const auto mix = [](int a, int b) { return (a * 2 + b) / 3; };
            option->palette.setColor(
                QPalette::Text,
                QColor(mix(text.red(), base.red()), mix(text.green(), base.green()), mix(text.blue(), base.blue())));
        }
        // Only the food number, in column 2, is also italic and centred.
        if (index.column() == 2) {
            option->font.setItalic(true);
            option->displayAlignment = Qt::AlignCenter;
        }
    }
};

// Shrinks the widget's current font to 85 percent of its point size, for example 10 pt to 8.5 pt.
void setSmallFont(QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    widget->setFont(font);
}

} // namespace

FoodsPage::FoodsPage(QWidget* parent) : LazyPage(parent) { setObjectName(QStringLiteral("AdvOfficePage2")); }

// The controls are all made before wireControls runs, because it connects signals of every one of
// them.
void FoodsPage::makeControls()
{
    databaseTabs = new QTabWidget(this);
    databaseTabs->setObjectName(QStringLiteral("AdvOfficePager2"));
    databaseTabs->setTabPosition(QTabWidget::South);
    databaseTabs->setDocumentMode(true);
    // The tab order is the order the user sees; shownSubPage compares widgets rather than indices,
    // so it does not depend on this order.
    databaseTabs->addTab(buildOfficialPage(), N_("Official Database"));
    databaseTabs->addTab(buildLocalPage(), N_("Serbian Database"));
    databaseTabs->addTab(buildRecentPage(), N_("Recent"));
    databaseTabs->addTab(buildDishesPage(), N_("Dishes"));
    // Four tabs at the page's smallest width: a long caption is cut short rather than the bar scrolled, so every
    // sub-page stays one click away.
    databaseTabs->setUsesScrollButtons(false);
    databaseTabs->setElideMode(Qt::ElideRight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    // The tabs get stretch 1 and the column 0, so the column keeps its size and the tabs take the
    // rest of the width.
    layout->addWidget(databaseTabs, 1);
    layout->addWidget(new zv::ui::SideColumn(buildColumn(), this), 0);
    wireControls();
}

QWidget* FoodsPage::buildOfficialPage()
{
    officialPage = new QWidget;
    officialPage->setObjectName(QStringLiteral("AdvOfficePage5"));

    // Category and count on the first line, the find box and "Filter" on the second.
    categoryCaption = makeLabel("Label_Category", N_("Categor&y:"), officialPage);
    categoryBox = new QComboBox(officialPage);
    categoryBox->setObjectName(QStringLiteral("AdvComboBox1"));
    // The box's index is the category index that categoryIndex returns to the list.
    categoryBox->addItems(foodGroupTexts());
    // The closed box need not be as wide as the longest category; its list is.
    categoryBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    categoryBox->setMinimumContentsLength(16);
    categoryBox->setMaxVisibleItems(25);
    categoryBox->view()->setTextElideMode(Qt::ElideNone);
    // Widens the drop-down list by 24 pixels beyond its widest entry, so full names show there
    // while the closed box stays narrow.
    categoryBox->view()->setMinimumWidth(categoryBox->view()->sizeHintForColumn(0) + 24);
    categoryCaption->setBuddy(categoryBox);
    // The caption is only a placeholder; showFoodCount replaces it with the real count.
    foodCountLabel = makeLabel("Label12", N_("n groceries"), officialPage);
    foodCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    findCaption = makeLabel("Label6", N_("&Filter:"), officialPage);
    findField = new QLineEdit(officialPage);
    findField->setObjectName(QStringLiteral("JvDBFindEdit1"));
    findField->setClearButtonEnabled(true);
    findCaption->setBuddy(findField);
    filterButton = makeButton("AdvGlowButton9", N_("Fil&ter"), officialPage);
    filterButton->setToolTip(N_("Apply Filter"));

    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(6);
    filters->setVerticalSpacing(4);
    filters->addWidget(categoryCaption, 0, 0);
    filters->addWidget(categoryBox, 0, 1);
    filters->addWidget(foodCountLabel, 0, 2);
    filters->addWidget(findCaption, 1, 0);
    filters->addWidget(findField, 1, 1);
    filters->addWidget(filterButton, 1, 2);
    // Only the middle column stretches, so the category box and the find field take the spare
    // width, and the labels and the button keep theirs.
    filters->setColumnStretch(1, 1);

    officialFoodGrid = makeDataGrid("DBAdvGrid1", officialPage);
    // Columns keep the widths set by applyFoodListColumnWidths or restoreFoodListColumnWidths, and
    // the user can drag them; the last column no longer fills the rest.
    officialFoodGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    officialFoodGrid->horizontalHeader()->setStretchLastSection(false);
    officialFoodGrid->setItemDelegate(new FoodListDelegate(officialFoodGrid));
    officialFoodGrid->setAccessibleName(N_("Foods"));

    // The grid's own search bar.
    searchField = new QLineEdit(officialPage);
    searchField->setObjectName(QStringLiteral("FindEdit"));
    searchField->setClearButtonEnabled(true);
    searchField->setAccessibleName(N_("Find in the list"));
    searchNextButton = makeButton("FindNext", N_("Find &next"), officialPage);
    searchPreviousButton = makeButton("FindPrevious", N_("Find pre&vious"), officialPage);
    auto* search = new QHBoxLayout;
    search->setSpacing(6);
    search->addWidget(searchField, 1);
    search->addWidget(searchNextButton);
    search->addWidget(searchPreviousButton);

    auto* layout = new QVBoxLayout(officialPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    layout->addLayout(filters);
    layout->addWidget(officialFoodGrid, 1);
    layout->addLayout(search);
    return officialPage;
}

QWidget* FoodsPage::buildLocalPage()
{
    localPage = new QWidget;
    localPage->setObjectName(QStringLiteral("AdvOfficePage6"));
    localFoodTree = new QTreeWidget(localPage);
    localFoodTree->setObjectName(QStringLiteral("TreeView2"));
    zv::ui::setUpCatalogTree(localFoodTree);
    localFoodTree->setAccessibleName(N_("Serbian Database"));
    // Every pick in the tree, including a cleared one, goes through treePicked, which tells a
    // category from a food.
    zv::ui::watchTreePicks(localFoodTree, [this](QTreeWidgetItem* node) { treePicked(node); });
    auto* layout = new QVBoxLayout(localPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(localFoodTree);
    return localPage;
}

QWidget* FoodsPage::buildRecentPage()
{
    recentPage = new QWidget;
    recentPage->setObjectName(QStringLiteral("RecentFoodsPage"));
    recentFoodsView = makeDataGrid("RecentFoods", recentPage);
    recentFoodsView->setAccessibleName(N_("Recent"));
    auto* layout = new QVBoxLayout(recentPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(recentFoodsView);
    return recentPage;
}

QWidget* FoodsPage::buildDishesPage()
{
    // The dishes sub-page has its own signals, which wireControls relays as this page's intents.
    dishesSubPage = new DishesPage;
    return dishesSubPage;
}

QWidget* FoodsPage::buildColumn()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("FoodsColumn"));

    // Calculator: the portion and Calculate on one line.
    calculatorPanel = makeHeaderPanel("acHeaderPanel_KalkulatorObroka", N_("Calculator"), column);
    {
        portionCaption = makeLabel("LabelCap_Porcija", N_("&Portion:"), column);
        // The field takes only a whole number; setPortion and portionText pass its value as text.
        portionField = zv::ui::makeNumberField("Edit_Porcija", QStringLiteral("!9999;1;_"), column);
        portionCaption->setBuddy(portionField);
        portionUnit = makeLabel("LabelUnit_Porcija", N_("g"), column);
        portionUnitBox = new QComboBox(column);
        portionUnitBox->setObjectName(QStringLiteral("PortionUnit"));
        portionUnitBox->addItems({N_("g"), N_("servings")});
        portionUnitBox->setAccessibleName(N_("Portion unit"));
        // Hidden until offerServings shows it in place of the plain "g" label.
        portionUnitBox->setVisible(false);
        calculateButton = makeButton("Button_SracunajNamirnicu", N_("&Calculate"), column);
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(portionCaption);
        row->addWidget(portionField);
        row->addWidget(portionUnit);
        row->addWidget(portionUnitBox);
        row->addStretch(1);
        row->addWidget(calculateButton);
        calculatorPanel->bodyLayout()->addLayout(row);
        // Enter in the portion calculates, as it does in the fields of the activity calculator.
        connect(portionField, &QLineEdit::returnPressed, calculateButton, &QPushButton::click);
    }

    portionResultPanel = makeHeaderPanel("acHeaderPanel_UneliSte", N_("You have consumed..."), column);
    // Keeps room for six lines, so the column does not jump in height when a result appears.
    zv::ui::reserveTextLines(portionResultPanel, 6);

    nutritivePanel = makeHeaderPanel("acHeaderPanel_Namirnica", N_("Nutritive value"), column);
    nutritivePanel->setRightCaption(N_("per 100 gr"));
    {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(1);
        // Each entry names one nutrient row's three labels and gives the addresses of the page
        // members that receive them. Their order must match nutrientRows, because showNutrients
        // writes the i-th value into the i-th row.
        const struct {
            const char* captionName;
            const char* caption;
            const char* valueName;
            QLabel** captionLabel;
            QLabel** valueLabel;
            QLabel** unitLabel;
            const char* unitName;
            const char* unit;
        } rows[] = {
            {"LabelCap_Calories", N_("Calories:"), "Label_Calories", &caloriesCaption, &caloriesValue, &caloriesUnit,
             "LabelUnit_Calories", N_("kcal")},
            {"LabelCap_Fat", N_("Fat:"), "Label_Fat", &fatCaption, &fatValue, &fatUnit, "LabelUnit_Fat", N_("g")},
            {"LabelCap_SFat", N_("Saturated Fat:"), "Label_SFat", &saturatedFatCaption, &saturatedFatValue,
             &saturatedFatUnit, "LabelUnit_SFat", N_("g")},
            {"LabelCap_Cholesterol", N_("Cholesterol:"), "Label_Cholesterol", &cholesterolCaption, &cholesterolValue,
             &cholesterolUnit, "LabelUnit_Cholesterol", N_("mg")},
            {"LabelCap_Protein", N_("Protein:"), "Label_Protein", &proteinCaption, &proteinValue, &proteinUnit,
             "LabelUnit_Protein", N_("g")},
            {"LabelCap_Sodium", N_("Sodium:"), "Label_Sodium", &sodiumCaption, &sodiumValue, &sodiumUnit,
             "LabelUnit_Sodium", N_("mg")},
            {"LabelCap_Carbs", N_("Carbohydrates:"), "Label_Carbs", &carbsCaption, &carbsValue, &carbsUnit,
             "LabelUnit_Carbs", N_("g")},
            {"LabelCap_Fiber", N_("Fiber:"), "Label_Fiber", &fiberCaption, &fiberValue, &fiberUnit, "LabelUnit_Fiber",
             N_("g")},
            {"LabelCap_Sugar", N_("Sugar:"), "Label_Sugar", &sugarCaption, &sugarValue, &sugarUnit, "LabelUnit_Sugar",
             N_("g")},
            {"LabelCap_Calcium", N_("Calcium:"), "Label_Calcium", &calciumCaption, &calciumValue, &calciumUnit,
             "LabelUnit_Calcium", N_("mg")},
        };
        // Every value label is at least as wide as "00000.00", so values of up to that width line
        // up on the right without moving the unit column.
        const int valueWidth = column->fontMetrics().horizontalAdvance(QStringLiteral("00000.00"));
        int row = 0;
        for (const auto& r : rows) {
            *r.captionLabel = makeLabel(r.captionName, QString::fromUtf8(r.caption), column);
            *r.valueLabel = makeLabel(r.valueName, QStringLiteral("---"), column);
            *r.unitLabel = makeLabel(r.unitName, QString::fromUtf8(r.unit), column);
            (*r.valueLabel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            (*r.valueLabel)->setMinimumWidth(valueWidth);
            QFont bold = (*r.valueLabel)->font();
            bold.setBold(true);
            (*r.valueLabel)->setFont(bold);
            grid->addWidget(*r.captionLabel, row, 0);
            grid->addWidget(*r.valueLabel, row, 1);
            grid->addWidget(*r.unitLabel, row, 2);
            ++row;
        }
        // The empty column 3 takes the spare width and pushes the indicator and the Add button to
        // the right edge.
        grid->setColumnStretch(3, 1);

        // The fat indicator: a framed square with the picture over a small word.
        fatIndicatorFrame = new QFrame(column);
        fatIndicatorFrame->setObjectName(QStringLiteral("Shape4"));
        fatIndicatorFrame->setFrameShape(QFrame::Box);
        fatIndicatorFrame->setFrameShadow(QFrame::Plain);
        fatIndicatorFrame->setFixedSize(76, 76);
        fatPicture = new QLabel(fatIndicatorFrame);
        fatPicture->setObjectName(QStringLiteral("Image_Fat"));
        fatPicture->setFixedSize(32, 32);
        fatPicture->setScaledContents(true);
        // The word under it says the same for a screen reader.
        fatPicture->setAccessibleName(N_("Fat level"));
        fatVerdict = makeLabel("Label_FatHiLow", N_("- Fat -"), fatIndicatorFrame);
        setSmallFont(fatVerdict);
        fatVerdict->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        fatVerdict->setWordWrap(true);
        auto* indicator = new QVBoxLayout(fatIndicatorFrame);
        indicator->setContentsMargins(3, 5, 3, 3);
        indicator->setSpacing(2);
        indicator->addWidget(fatPicture, 0, Qt::AlignHCenter);
        indicator->addWidget(fatVerdict, 1);
        // The indicator spans rows 0 to 4 of column 4, beside the first five nutrient rows.
        grid->addWidget(fatIndicatorFrame, 0, 4, 5, 1, Qt::AlignRight | Qt::AlignTop);

        addToPlannerButton = makeButton("AdvGlowButton_AddToPlanner", N_("&Add"), column);
        addToPlannerButton->setToolTip(N_("Add to Planner..."));
        addToPlannerMenu = new QMenu(addToPlannerButton);
        addToPlannerMenu->setObjectName(QStringLiteral("PopupMenu_AddToPlanner"));
        addForTodayAction = addToPlannerMenu->addAction(N_("Add for Today"));
        addForTodayAction->setObjectName(QStringLiteral("AddforToday1"));
        addForYesterdayAction = addToPlannerMenu->addAction(N_("Add for Yesterday"));
        addForYesterdayAction->setObjectName(QStringLiteral("AddforYesterday1"));
        addForOtherDateAction = addToPlannerMenu->addAction(N_("Add for other date..."));
        addForOtherDateAction->setObjectName(QStringLiteral("Addforotherdate1"));
        // The button opens its menu; wireControls turns each of the three actions into
        // addToDiaryRequested with its day.
        addToPlannerButton->setMenu(addToPlannerMenu);
        // Spans rows 5 to 9 of column 4, beside the last five of the ten nutrient rows, and sits
        // at the bottom.
        grid->addWidget(addToPlannerButton, 5, 4, 5, 1, Qt::AlignRight | Qt::AlignBottom);

        nutritivePanel->bodyLayout()->addLayout(grid);
    }

    {
        zv::ui::CustomEntryButtons b;
        // The shared helper builds the panel and hands its four buttons back through b.
        ownFoodsPanel = zv::ui::makeCustomEntriesPanel(
            "acHeaderPanel_AkcijeNamirnice", N_("Custom foods"),
            {"AdvGlowButton8", "AdvGlowButton5", "AdvGlowButton6", "AdvGlowButton7"}, column, &b);
        addOwnFoodButton = b.add;
        removeOwnFoodButton = b.remove;
        exportOwnFoodsButton = b.exportButton;
        importOwnFoodsButton = b.importButton;
        // Their own Alt+letters: "Add" beside the Planner's "&Add" needs another letter than the shared panel's.
        addOwnFoodButton->setText(N_("A&dd"));
        removeOwnFoodButton->setText(N_("&Remove"));
        exportOwnFoodsButton->setText(N_("E&xport"));
        importOwnFoodsButton->setText(N_("I&mport"));
    }

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(calculatorPanel);
    layout->addWidget(portionResultPanel);
    layout->addWidget(nutritivePanel);
    layout->addWidget(ownFoodsPanel);
    layout->addStretch(1);
    // Keeps the panels at a usable width however narrow the window gets.
    column->setMinimumWidth(280);
    return column;
}

// Nothing is done before a model is set. Otherwise only the first three columns get the preset
// widths, and fewer if the model has fewer: a model with two columns sets columns 0 and 1.
void FoodsPage::applyFoodListColumnWidths()
{
    if (!officialFoodGrid->model())
        return;
    const int columns = officialFoodGrid->model()->columnCount();
    for (int c = 0; c < columns && c < 3; ++c)
        officialFoodGrid->setColumnWidth(c, kFoodColumnWidths[c]);
}

// The order here defines which nutrient each index of showNutrients' arrays lands in; it matches
// the table in buildColumn.
QList<FoodsPage::NutrientRow> FoodsPage::nutrientRows() const
{
    return {{caloriesCaption, caloriesValue, caloriesUnit},
            {fatCaption, fatValue, fatUnit},
            {saturatedFatCaption, saturatedFatValue, saturatedFatUnit},
            {cholesterolCaption, cholesterolValue, cholesterolUnit},
            {proteinCaption, proteinValue, proteinUnit},
            {sodiumCaption, sodiumValue, sodiumUnit},
            {carbsCaption, carbsValue, carbsUnit},
            {fiberCaption, fiberValue, fiberUnit},
            {sugarCaption, sugarValue, sugarUnit},
            {calciumCaption, calciumValue, calciumUnit}};
}

void FoodsPage::wireControls()
{
    // Emits the intent named by a pointer to a member signal. The source signal's arguments are
    // dropped, for example currentIndexChanged's index, so receivers read the state back through
    // getters such as categoryIndex.
    const auto relay = [this](auto* sender, auto signal, void (FoodsPage::*intent)()) {
        connect(sender, signal, this, [this, intent] { emit(this->*intent)(); });
    };
    relay(categoryBox, &QComboBox::currentIndexChanged, &FoodsPage::categoryChosen);
    relay(findField, &QLineEdit::textChanged, &FoodsPage::findTextEdited);
    relay(filterButton, &QPushButton::clicked, &FoodsPage::filterRequested);
    relay(searchNextButton, &QPushButton::clicked, &FoodsPage::searchNextRequested);
    relay(searchPreviousButton, &QPushButton::clicked, &FoodsPage::searchPreviousRequested);
    // Enter in the search field searches forward, as Find next does.
    relay(searchField, &QLineEdit::returnPressed, &FoodsPage::searchNextRequested);
    relay(calculateButton, &QPushButton::clicked, &FoodsPage::calculateRequested);
    relay(addOwnFoodButton, &QPushButton::clicked, &FoodsPage::addOwnFoodRequested);
    relay(removeOwnFoodButton, &QPushButton::clicked, &FoodsPage::removeOwnFoodRequested);
    relay(exportOwnFoodsButton, &QPushButton::clicked, &FoodsPage::exportOwnFoodsRequested);
    relay(importOwnFoodsButton, &QPushButton::clicked, &FoodsPage::importOwnFoodsRequested);
    relay(dishesSubPage, &DishesPage::dishPicked, &FoodsPage::dishPicked);
    relay(dishesSubPage, &DishesPage::newDishRequested, &FoodsPage::newDishRequested);
    relay(dishesSubPage, &DishesPage::editDishRequested, &FoodsPage::editDishRequested);
    relay(dishesSubPage, &DishesPage::copyDishRequested, &FoodsPage::copyDishRequested);
    relay(dishesSubPage, &DishesPage::removeDishRequested, &FoodsPage::removeDishRequested);
    // Any change of tab, whether by click or by hiding the local tab, reports the sub-page now in
    // front.
    connect(databaseTabs, &QTabWidget::currentChanged, this, [this] { emit subPageShown(shownSubPage()); });
    const std::pair<QAction*, AddDay> days[] = {{addForTodayAction, AddDay::Today},
                                                {addForYesterdayAction, AddDay::Yesterday},
                                                {addForOtherDateAction, AddDay::OtherDate}};
    for (const auto& [action, day] : days)
        connect(action, &QAction::triggered, this, [this, day = day] { emit addToDiaryRequested(day); });

    connect(officialFoodGrid, &QTableView::clicked, this, [this] { emit foodListRowClicked(); });
    // Mouse presses on a table land on its viewport, not on the view, so the filter goes there.
    officialFoodGrid->viewport()->installEventFilter(this);

    // A click on a row picks it, and so do the arrow keys; a press that made its row current picked it already,
    // and its click does not pick it again. A click on the row already current picks it again.
    connect(recentFoodsView, &QTableView::clicked, this, [this] {
        // std::exchange reads the flag and clears it in one step. If the pick came from the press,
        // this click is swallowed once; if the clicked row was already current, the flag is false
        // and the click picks it again.
        if (!std::exchange(m_recentPickedByPress, false))
            emit recentRowPicked();
    });
    // Key presses go to the view itself, so this filter sits on the view rather than on its
    // viewport.
    recentFoodsView->installEventFilter(this);
}

bool FoodsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (officialFoodGrid && watched == officialFoodGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The flag stays set from press to release, so any currentRowChanged in between
            // reports foodListRowMoved with true.
            m_foodListPressed = true;
            emit foodListPressed();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_foodListPressed = false;
        }
    } else if (recentFoodsView && watched == recentFoodsView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter on the recent list logs the current row instead of picking it.
            emit recentRowLogRequested();
            // Consumes Enter, so the view does not also act on it.
            return true;
        }
    }
    // Every other event, and the official grid's mouse events after they are noted, go on to the
    // base class.
    return LazyPage::eventFilter(watched, event);
}

void FoodsPage::treePicked(const QTreeWidgetItem* node)
{
    // A null node means the pick was cleared, a node with no parent is a category, and any other
    // node is reported as a food with its parent's text as the category.
    if (!node)
        emit localNothingPicked();
    else if (!node->parent())
        emit localCategoryPicked();
    else
        emit localFoodPicked(node->text(0), node->parent()->text(0));
}

// Anything not recognised as the local, recent or dishes sub-page counts as the official list.
FoodsPage::SubPage FoodsPage::shownSubPage() const
{
    const QWidget* shown = databaseTabs->currentWidget();
    if (shown == localPage)
        return SubPage::Local;
    if (shown == recentPage)
        return SubPage::Recent;
    if (shown == dishesSubPage)
        return SubPage::Dishes;
    return SubPage::Official;
}

// isBuilt is tested first, so the sub-page widget is only touched once it has been made.
bool FoodsPage::recentListShown() const { return isBuilt() && recentPage->isVisible(); }

bool FoodsPage::dishListShown() const { return isBuilt() && dishesSubPage->isVisible(); }

// The own-foods panel and the local tab are shown or hidden together.
void FoodsPage::showLocalFoods(bool shown)
{
    ownFoodsPanel->setVisible(shown);
    databaseTabs->setTabVisible(databaseTabs->indexOf(localPage), shown);
}

int FoodsPage::categoryIndex() const { return categoryBox->currentIndex(); }

QString FoodsPage::findText() const { return findField->text(); }

QString FoodsPage::searchText() const { return searchField->text(); }

// setModel gives the view a new selection model, so the row-change connection is made afresh after
// each model is set.
void FoodsPage::setFoodListModel(QAbstractItemModel* model)
{
    officialFoodGrid->setModel(model);
    connect(officialFoodGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { emit foodListRowMoved(m_foodListPressed); });
}

// Reads one width per header section, for every column the grid has.
QList<int> FoodsPage::foodListColumnWidths() const
{
    QList<int> widths;
    for (int c = 0; c < officialFoodGrid->horizontalHeader()->count(); ++c)
        widths.append(officialFoodGrid->columnWidth(c));
    return widths;
}

// Stops at the shorter of the saved list and the current columns, so a list of a different length
// neither overruns nor fails.
void FoodsPage::restoreFoodListColumnWidths(const QList<int>& widths)
{
    for (int c = 0; c < widths.size() && c < officialFoodGrid->horizontalHeader()->count(); ++c)
        officialFoodGrid->setColumnWidth(c, widths.at(c));
}

int FoodsPage::currentFoodListRow() const
{
    const QModelIndex current = officialFoodGrid->currentIndex();
    // -1 stands for no current row.
    return current.isValid() ? current.row() : -1;
}

void FoodsPage::showFoodListRow(int row)
{
    const QModelIndex found = officialFoodGrid->model()->index(row, 0);
    // Selects the whole row and makes it current. This also raises currentRowChanged, and so
    // foodListRowMoved, with false unless a mouse button is still held on the grid.
    officialFoodGrid->selectionModel()->setCurrentIndex(
        found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    officialFoodGrid->scrollTo(found);
}

void FoodsPage::showFoodCount(const QString& text, bool visible)
{
    foodCountLabel->setText(text);
    foodCountLabel->setVisible(visible);
}

void FoodsPage::startTree(bool withPictures)
{
    // An icon size of 0 by 0 leaves no room for pictures in the tree.
    if (!withPictures)
        localFoodTree->setIconSize(QSize(0, 0));
    localFoodTree->scrollToTop();
}

void FoodsPage::showCatalog(const QList<ui::CatalogBranch>& branches, ui::PictureCache& pictures, bool withPictures)
{
    ui::fillCatalogTree(localFoodTree, branches, pictures, withPictures);
    // After a refill nothing is picked, so Remove stays off until allowRemove turns it on.
    removeOwnFoodButton->setEnabled(false);
}

void FoodsPage::allowRemove(bool allowed) { removeOwnFoodButton->setEnabled(allowed); }

void FoodsPage::setRecentModel(QAbstractItemModel* model)
{
    recentFoodsView->setModel(model);
    // The first column takes the spare width, and columns 1 and 2 fit their contents.
    recentFoodsView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    recentFoodsView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    recentFoodsView->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The arrow keys pick the row they move to, as a click does. A reset list has no current row, and a row the
    // controller puts back is no pick.
    connect(recentFoodsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Ignores a row the controller sets through showRecentRow and a reset that leaves no
        // current row.
        if (m_showingRecentRow || !recentFoodsView->currentIndex().isValid())
            return;
        // The flag is true when a mouse press made the row current. Example: a press on row 3
        // emits the pick here and sets the flag; the click that follows finds it set and emits
        // nothing.
        m_recentPickedByPress = QApplication::mouseButtons() != Qt::NoButton;
        emit recentRowPicked();
    });
}

int FoodsPage::currentRecentRow() const
{
    const QModelIndex current = recentFoodsView->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void FoodsPage::showRecentRow(int row)
{
    // Sets the flag for the duration of this call and restores its earlier value on return, so the
    // currentRowChanged raised inside is not taken for a pick.
    const QScopedValueRollback showing(m_showingRecentRow, true);
    recentFoodsView->selectionModel()->setCurrentIndex(recentFoodsView->model()->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString FoodsPage::portionText() const { return portionField->text(); }

void FoodsPage::setPortion(const QString& grams) { portionField->setValue(grams); }

void FoodsPage::showCalculatorTitle(const QString& title)
{
    calculatorPanel->setRightCaption(title);
    // A new title also withdraws any offer of servings.
    offerServings(false);
}

void FoodsPage::offerServings(bool offered)
{
    // Either way the unit goes back to grams; the combo box and the fixed "g" label then trade
    // places.
    portionUnitBox->setCurrentIndex(0);
    portionUnitBox->setVisible(offered);
    portionUnit->setVisible(!offered);
}

PortionUnit FoodsPage::portionUnitChosen() const
{
    // Servings are chosen only when the box is shown within the page and its second entry is
    // current. isVisibleTo ignores whether the page itself is on screen.
    return portionUnitBox->isVisibleTo(this) && portionUnitBox->currentIndex() == 1 ? PortionUnit::Servings
                                                                                    : PortionUnit::Grams;
}

void FoodsPage::showNutritiveText(const QString& text) { nutritivePanel->setText(text); }

void FoodsPage::showNutrients(const std::array<QString, store::kNutrientCount>& values,
                              const std::array<QString, store::kNutrientCount>& toolTips)
{
    // Value i and tooltip i go to the i-th row of nutrientRows; the arrays hold
    // store::kNutrientCount entries each.
    const QList<NutrientRow> rows = nutrientRows();
    for (int i = 0; i < rows.size(); ++i) {
        rows.at(i).value->setText(values.at(static_cast<std::size_t>(i)));
        rows.at(i).value->setToolTip(toolTips.at(static_cast<std::size_t>(i)));
    }
}

void FoodsPage::showFatIndicator(const QPixmap& picture, const QColor& colour, const QString& verdict)
{
    // Scales the picture to the label's fixed 32 by 32 pixels and keeps its aspect ratio, so a
    // picture that is not square leaves margins.
    fatPicture->setPixmap(picture.scaled(fatPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPalette palette = fatVerdict->palette();
    // The verdict's colour is set through its palette's WindowText, the role a QLabel draws its
    // text with.
    palette.setColor(QPalette::WindowText, colour);
    fatVerdict->setPalette(palette);
    fatVerdict->setText(verdict);
}

void FoodsPage::showNutrientRows(bool shown)
{
    // The rows and the fat indicator are hidden and shown together, for example hidden while a
    // local food's text is in the panel.
    for (const NutrientRow& row : nutrientRows()) {
        row.caption->setVisible(shown);
        row.value->setVisible(shown);
        row.unit->setVisible(shown);
    }
    // The indicator's picture, word and frame are switched as one.
    for (QWidget* w : {static_cast<QWidget*>(fatVerdict), static_cast<QWidget*>(fatPicture),
                       static_cast<QWidget*>(fatIndicatorFrame)})
        w->setVisible(shown);
}

void FoodsPage::showPortionResult(const QString& text, const QString& toolTip)
{
    portionResultPanel->setText(text);
    portionResultPanel->setToolTip(toolTip);
}

void FoodsPage::showAddButton(bool shown) { addToPlannerButton->setVisible(shown); }

// The three balloons differ only in the widget they point at: the find field, the calculator panel
// or the Add button.
void FoodsPage::showBalloonAtFind(const QString& title, const QString& text, ui::BalloonHint::Icon icon, int ms)
{
    ui::BalloonHint::show(findField, title, text, icon, ms);
}

void FoodsPage::showBalloonAtCalculator(const QString& title, const QString& text, ui::BalloonHint::Icon icon, int ms)
{
    ui::BalloonHint::show(calculatorPanel, title, text, icon, ms);
}

void FoodsPage::showBalloonAtAdd(const QString& title, const QString& text, ui::BalloonHint::Icon icon, int ms)
{
    ui::BalloonHint::show(addToPlannerButton, title, text, icon, ms);
}

} // namespace zv::foods
