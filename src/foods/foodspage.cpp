#include "foods/foodspage.h"

#include "foods/core/foodgroups.h"

#include "ui/pagekit.h"
#include "core/translation.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zv::foods {

namespace {

using zv::ui::makeButton;
using zv::ui::makeHeaderPanel;
using zv::ui::makeLabel;

// The official list shows the description plainly, the category in grey and the food number centred in grey
// italics, so the eye goes to the description.
class FoodListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 1 || index.column() == 2) {
            option->palette.setColor(QPalette::Text, Qt::gray);
        }
        if (index.column() == 2) {
            option->font.setItalic(true);
            option->displayAlignment = Qt::AlignCenter;
        }
    }
};

void setSmallFont(QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    widget->setFont(font);
}

} // namespace

FoodsPage::FoodsPage(QWidget* parent)
    : LazyPage(parent)
{
    setObjectName(QStringLiteral("AdvOfficePage2"));
}

void FoodsPage::makeControls()
{
    AdvOfficePager2 = new QTabWidget(this);
    AdvOfficePager2->setObjectName(QStringLiteral("AdvOfficePager2"));
    AdvOfficePager2->setTabPosition(QTabWidget::South);
    AdvOfficePager2->setDocumentMode(true);
    AdvOfficePager2->addTab(buildOfficialPage(), N_("Official Database"));
    AdvOfficePager2->addTab(buildLocalPage(), N_("Serbian Database"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    layout->addWidget(AdvOfficePager2, 1);
    layout->addWidget(new zv::ui::SideColumn(buildColumn(), this), 0);
}

QWidget* FoodsPage::buildOfficialPage()
{
    AdvOfficePage5 = new QWidget;
    AdvOfficePage5->setObjectName(QStringLiteral("AdvOfficePage5"));

    // Category and count on the first line, the find box and "Filter" on the second.
    Label_Category = makeLabel("Label_Category", N_("Category:"), AdvOfficePage5);
    AdvComboBox1 = new QComboBox(AdvOfficePage5);
    AdvComboBox1->setObjectName(QStringLiteral("AdvComboBox1"));
    AdvComboBox1->addItems(foodGroupTexts());
    // The closed box need not be as wide as the longest category; its list is.
    AdvComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AdvComboBox1->setMinimumContentsLength(16);
    AdvComboBox1->setMaxVisibleItems(25);
    AdvComboBox1->view()->setTextElideMode(Qt::ElideNone);
    AdvComboBox1->view()->setMinimumWidth(AdvComboBox1->view()->sizeHintForColumn(0) + 24);
    Label_Category->setBuddy(AdvComboBox1);
    Label12 = makeLabel("Label12", N_("n groceries"), AdvOfficePage5);
    Label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label6 = makeLabel("Label6", N_("Filter:"), AdvOfficePage5);
    JvDBFindEdit1 = new QLineEdit(AdvOfficePage5);
    JvDBFindEdit1->setObjectName(QStringLiteral("JvDBFindEdit1"));
    JvDBFindEdit1->setClearButtonEnabled(true);
    Label6->setBuddy(JvDBFindEdit1);
    AdvGlowButton9 = makeButton("AdvGlowButton9", N_("Filter"), AdvOfficePage5);
    AdvGlowButton9->setToolTip(N_("Apply Filter"));

    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(6);
    filters->setVerticalSpacing(4);
    filters->addWidget(Label_Category, 0, 0);
    filters->addWidget(AdvComboBox1, 0, 1);
    filters->addWidget(Label12, 0, 2);
    filters->addWidget(Label6, 1, 0);
    filters->addWidget(JvDBFindEdit1, 1, 1);
    filters->addWidget(AdvGlowButton9, 1, 2);
    filters->setColumnStretch(1, 1);

    DBAdvGrid1 = new QTableView(AdvOfficePage5);
    DBAdvGrid1->setObjectName(QStringLiteral("DBAdvGrid1"));
    DBAdvGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvGrid1->setAlternatingRowColors(true);
    DBAdvGrid1->setWordWrap(false);
    DBAdvGrid1->setTextElideMode(Qt::ElideRight);
    DBAdvGrid1->verticalHeader()->hide();
    DBAdvGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBAdvGrid1->verticalHeader()->setDefaultSectionSize(DBAdvGrid1->fontMetrics().height() + 6);
    DBAdvGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBAdvGrid1->horizontalHeader()->setHighlightSections(false);
    DBAdvGrid1->horizontalHeader()->setStretchLastSection(false);
    DBAdvGrid1->setItemDelegate(new FoodListDelegate(DBAdvGrid1));

    // The grid's own search bar.
    FindEdit = new QLineEdit(AdvOfficePage5);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setClearButtonEnabled(true);
    FindNext = makeButton("FindNext", N_("Find next"), AdvOfficePage5);
    FindPrevious = makeButton("FindPrevious", N_("Find previous"), AdvOfficePage5);
    auto* search = new QHBoxLayout;
    search->setSpacing(6);
    search->addWidget(FindEdit, 1);
    search->addWidget(FindNext);
    search->addWidget(FindPrevious);

    auto* layout = new QVBoxLayout(AdvOfficePage5);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    layout->addLayout(filters);
    layout->addWidget(DBAdvGrid1, 1);
    layout->addLayout(search);
    return AdvOfficePage5;
}

QWidget* FoodsPage::buildLocalPage()
{
    AdvOfficePage6 = new QWidget;
    AdvOfficePage6->setObjectName(QStringLiteral("AdvOfficePage6"));
    TreeView2 = new QTreeWidget(AdvOfficePage6);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    zv::ui::setUpCatalogTree(TreeView2);
    auto* layout = new QVBoxLayout(AdvOfficePage6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView2);
    return AdvOfficePage6;
}

QWidget* FoodsPage::buildColumn()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("FoodsColumn"));

    // Calculator: the portion and Calculate on one line.
    acHeaderPanel_KalkulatorObroka = makeHeaderPanel("acHeaderPanel_KalkulatorObroka", N_("Calculator"), column);
    {
        LabelCap_Porcija = makeLabel("LabelCap_Porcija", N_("Portion:"), column);
        Edit_Porcija = zv::ui::makeNumberField("Edit_Porcija", QStringLiteral("!9999;1;_"), column);
        LabelCap_Porcija->setBuddy(Edit_Porcija);
        LabelUnit_Porcija = makeLabel("LabelUnit_Porcija", N_("g"), column);
        Button_SracunajNamirnicu = makeButton("Button_SracunajNamirnicu", N_("Calculate"), column);
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(LabelCap_Porcija);
        row->addWidget(Edit_Porcija);
        row->addWidget(LabelUnit_Porcija);
        row->addStretch(1);
        row->addWidget(Button_SracunajNamirnicu);
        acHeaderPanel_KalkulatorObroka->bodyLayout()->addLayout(row);
    }

    acHeaderPanel_UneliSte = makeHeaderPanel("acHeaderPanel_UneliSte", N_("You have consumed..."), column);
    zv::ui::reserveTextLines(acHeaderPanel_UneliSte, 6);

    acHeaderPanel_Namirnica = makeHeaderPanel("acHeaderPanel_Namirnica", N_("Nutritive value"), column);
    acHeaderPanel_Namirnica->setRightCaption(N_("per 100 gr"));
    {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(1);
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
            {"LabelCap_Calories", N_("Calories:"), "Label_Calories", &LabelCap_Calories, &Label_Calories,
             &LabelUnit_Calories, "LabelUnit_Calories", N_("kcal")},
            {"LabelCap_Fat", N_("Fat:"), "Label_Fat", &LabelCap_Fat, &Label_Fat, &LabelUnit_Fat, "LabelUnit_Fat",
             N_("g")},
            {"LabelCap_SFat", N_("Saturated Fat:"), "Label_SFat", &LabelCap_SFat, &Label_SFat, &LabelUnit_SFat,
             "LabelUnit_SFat", N_("g")},
            {"LabelCap_Cholesterol", N_("Cholesterol:"), "Label_Cholesterol", &LabelCap_Cholesterol,
             &Label_Cholesterol, &LabelUnit_Cholesterol, "LabelUnit_Cholesterol", N_("mg")},
            {"LabelCap_Protein", N_("Protein:"), "Label_Protein", &LabelCap_Protein, &Label_Protein,
             &LabelUnit_Protein, "LabelUnit_Protein", N_("g")},
            {"LabelCap_Sodium", N_("Sodium:"), "Label_Sodium", &LabelCap_Sodium, &Label_Sodium, &LabelUnit_Sodium,
             "LabelUnit_Sodium", N_("mg")},
            {"LabelCap_Carbs", N_("Carbohydrates:"), "Label_Carbs", &LabelCap_Carbs, &Label_Carbs, &LabelUnit_Carbs,
             "LabelUnit_Carbs", N_("g")},
            {"LabelCap_Fiber", N_("Fiber:"), "Label_Fiber", &LabelCap_Fiber, &Label_Fiber, &LabelUnit_Fiber,
             "LabelUnit_Fiber", N_("g")},
            {"LabelCap_Sugar", N_("Sugar:"), "Label_Sugar", &LabelCap_Sugar, &Label_Sugar, &LabelUnit_Sugar,
             "LabelUnit_Sugar", N_("g")},
            {"LabelCap_Calcium", N_("Calcium:"), "Label_Calcium", &LabelCap_Calcium, &Label_Calcium,
             &LabelUnit_Calcium, "LabelUnit_Calcium", N_("mg")},
        };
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
        grid->setColumnStretch(3, 1);

        // The fat indicator: a framed square with the picture over a small word.
        Shape4 = new QFrame(column);
        Shape4->setObjectName(QStringLiteral("Shape4"));
        Shape4->setFrameShape(QFrame::Box);
        Shape4->setFrameShadow(QFrame::Plain);
        Shape4->setFixedSize(76, 76);
        Image_Fat = new QLabel(Shape4);
        Image_Fat->setObjectName(QStringLiteral("Image_Fat"));
        Image_Fat->setFixedSize(32, 32);
        Image_Fat->setScaledContents(true);
        Label_FatHiLow = makeLabel("Label_FatHiLow", N_("- Fat -"), Shape4);
        setSmallFont(Label_FatHiLow);
        Label_FatHiLow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Label_FatHiLow->setWordWrap(true);
        auto* indicator = new QVBoxLayout(Shape4);
        indicator->setContentsMargins(3, 5, 3, 3);
        indicator->setSpacing(2);
        indicator->addWidget(Image_Fat, 0, Qt::AlignHCenter);
        indicator->addWidget(Label_FatHiLow, 1);
        grid->addWidget(Shape4, 0, 4, 5, 1, Qt::AlignRight | Qt::AlignTop);

        AdvGlowButton_AddToPlanner = makeButton("AdvGlowButton_AddToPlanner", N_("Add"), column);
        AdvGlowButton_AddToPlanner->setToolTip(N_("Add to Planner..."));
        PopupMenu_AddToPlanner = new QMenu(AdvGlowButton_AddToPlanner);
        PopupMenu_AddToPlanner->setObjectName(QStringLiteral("PopupMenu_AddToPlanner"));
        AddforToday1 = PopupMenu_AddToPlanner->addAction(N_("Add for Today"));
        AddforToday1->setObjectName(QStringLiteral("AddforToday1"));
        AddforYesterday1 = PopupMenu_AddToPlanner->addAction(N_("Add for Yesterday"));
        AddforYesterday1->setObjectName(QStringLiteral("AddforYesterday1"));
        Addforotherdate1 = PopupMenu_AddToPlanner->addAction(N_("Add for other date..."));
        Addforotherdate1->setObjectName(QStringLiteral("Addforotherdate1"));
        AdvGlowButton_AddToPlanner->setMenu(PopupMenu_AddToPlanner);
        grid->addWidget(AdvGlowButton_AddToPlanner, 5, 4, 5, 1, Qt::AlignRight | Qt::AlignBottom);

        acHeaderPanel_Namirnica->bodyLayout()->addLayout(grid);
    }

    {
        zv::ui::CustomEntryButtons b;
        acHeaderPanel_AkcijeNamirnice = zv::ui::makeCustomEntriesPanel(
            "acHeaderPanel_AkcijeNamirnice", N_("Custom foods"),
            {"AdvGlowButton8", "AdvGlowButton5", "AdvGlowButton6", "AdvGlowButton7"}, column, &b);
        AdvGlowButton8 = b.add;
        AdvGlowButton5 = b.remove;
        AdvGlowButton6 = b.exportButton;
        AdvGlowButton7 = b.importButton;
    }

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(acHeaderPanel_KalkulatorObroka);
    layout->addWidget(acHeaderPanel_UneliSte);
    layout->addWidget(acHeaderPanel_Namirnica);
    layout->addWidget(acHeaderPanel_AkcijeNamirnice);
    layout->addStretch(1);
    column->setMinimumWidth(280);
    return column;
}

void FoodsPage::applyFoodListColumnWidths()
{
    if (!DBAdvGrid1->model())
        return;
    const int columns = DBAdvGrid1->model()->columnCount();
    for (int c = 0; c < columns && c < 3; ++c)
        DBAdvGrid1->setColumnWidth(c, kFoodColumnWidths[c]);
}

QList<NutrientRow> FoodsPage::nutrientRows() const
{
    return {{LabelCap_Calories, Label_Calories, LabelUnit_Calories},
            {LabelCap_Fat, Label_Fat, LabelUnit_Fat},
            {LabelCap_SFat, Label_SFat, LabelUnit_SFat},
            {LabelCap_Cholesterol, Label_Cholesterol, LabelUnit_Cholesterol},
            {LabelCap_Protein, Label_Protein, LabelUnit_Protein},
            {LabelCap_Sodium, Label_Sodium, LabelUnit_Sodium},
            {LabelCap_Carbs, Label_Carbs, LabelUnit_Carbs},
            {LabelCap_Fiber, Label_Fiber, LabelUnit_Fiber},
            {LabelCap_Sugar, Label_Sugar, LabelUnit_Sugar},
            {LabelCap_Calcium, Label_Calcium, LabelUnit_Calcium}};
}

} // namespace zv::foods
