/*
 * Builds the Activities page: the catalog tree takes the left, and a SideColumn on the right
 * stacks the calculator, result, hint and custom-activities panels. The page neither calculates
 * nor stores anything. Clicks, menu actions and tree picks leave as signals for a controller,
 * which writes back through the setters and show methods. Tree picks pass through treePicked,
 * which sorts them by the depth of the node. The activity being calculated is kept only as the
 * calculator panel's right caption.
 */
#include "activities/activitiespage.h"

#include "core/translation.h"
#include "ui/catalogtree.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pagekit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zv::activities {

using ui::makeButton;
using ui::makeHeaderPanel;
using ui::makeLabel;
using ui::makeNumberField;
using ui::reserveTextLines;
using ui::setUpCatalogTree;
using ui::SideColumn;

ActivitiesPage::ActivitiesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvOfficePage1"));

    activityTree = new QTreeWidget(this);
    activityTree->setObjectName(QStringLiteral("TreeView1"));
    setUpCatalogTree(activityTree);
    activityTree->setAccessibleName(N_("Activities"));
    // Each pick arrives as the node or as null, and treePicked turns it into one of the three pick
    // signals.
    ui::watchTreePicks(activityTree, [this](QTreeWidgetItem* node) { treePicked(node); });

    // The right-hand column starts without a parent. Every panel and control on the right is made
    // its child, and the column is handed to the SideColumn at the end of the constructor.
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("ActivitiesColumn"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(6);

    // Calculator: weight and duration with their units, Calculate under them.
    calculatorPanel = makeHeaderPanel("acHeaderPanel_KalkulatorAktivnosti", N_("Calculator"), column);
    {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        weightLabel = makeLabel("LabelCap_Vasa_Tezina", N_("&Your weight:"), column);
        // Weight and duration share one mask. The fields only hold text, and reading numbers from
        // that text is left to the calculation.
        weightField = makeNumberField("Edit_Vasa_Tezina", QStringLiteral("!999;1;_"), column);
        weightUnitLabel = makeLabel("LabelUnit_Vasa_Tezina", N_("kg"), column);
        durationLabel = makeLabel("LabelCap_Trajanje_Aktivnosti", N_("&Duration of the activity:"), column);
        durationField = makeNumberField("Edit_Trajanje_Aktivnosti", QStringLiteral("!999;1;_"), column);
        durationUnitLabel = makeLabel("LabelUnit_Trajanje_Aktivnosti", N_("min"), column);
        // With a buddy set, the & in each caption moves the focus into its field, e.g. Alt+Y into
        // the weight.
        weightLabel->setBuddy(weightField);
        durationLabel->setBuddy(durationField);
        calculateButton = makeButton("Button_SracunajAktivnost", N_("&Calculate"), column);
        calculateButton->setDefault(true);

        grid->addWidget(weightLabel, 0, 0);
        grid->addWidget(weightField, 0, 1);
        grid->addWidget(weightUnitLabel, 0, 2);
        grid->addWidget(durationLabel, 1, 0);
        grid->addWidget(durationField, 1, 1);
        grid->addWidget(durationUnitLabel, 1, 2);
        // Column 3 takes the spare width and the button spans both rows of column 4, so Calculate
        // sits at the right edge, centred on the two fields.
        grid->setColumnStretch(3, 1);
        grid->addWidget(calculateButton, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
        calculatorPanel->bodyLayout()->addLayout(grid);

        // A page has no dialog default button of its own, so Enter in the fields is routed here.
        for (zv::ui::MaskedEdit* edit : {weightField, durationField})
            connect(edit, &QLineEdit::returnPressed, calculateButton, &QPushButton::click);
    }

    resultPanel = makeHeaderPanel("acHeaderPanel_UtrosiliSte", N_("You have burnt..."), column);
    reserveTextLines(resultPanel, 4);
    addToDiaryButton = makeButton("AddActivityToDiary", N_("Add &to the diary"), column);
    // The menu is the button's child and is destroyed with it. Once setMenu is called, pressing
    // the button opens the menu; no clicked handler is connected, and only the three actions emit.
    addToDiaryMenu = new QMenu(addToDiaryButton);
    addToDiaryMenu->setObjectName(QStringLiteral("PopupMenu_AddActivityToDiary"));
    addForTodayAction = addToDiaryMenu->addAction(N_("Add for Today"));
    addForTodayAction->setObjectName(QStringLiteral("AddActivityForToday"));
    addForYesterdayAction = addToDiaryMenu->addAction(N_("Add for Yesterday"));
    addForYesterdayAction->setObjectName(QStringLiteral("AddActivityForYesterday"));
    addForOtherDateAction = addToDiaryMenu->addAction(N_("Add for other date..."));
    addForOtherDateAction->setObjectName(QStringLiteral("AddActivityForOtherDate"));
    addToDiaryButton->setMenu(addToDiaryMenu);
    resultPanel->bodyLayout()->addWidget(addToDiaryButton, 0, Qt::AlignRight);
    hintPanel = makeHeaderPanel("acHeaderPanel_Hint", N_("Did you know?"), column);
    reserveTextLines(hintPanel, 4);

    {
        // b receives the four buttons the panel creates. Their pointers are copied out because b
        // ends with this block.
        ui::CustomEntryButtons b;
        ownActivitiesPanel = ui::makeCustomEntriesPanel(
            "acHeaderPanel_AkcijeAktivnosti", N_("Custom activities"),
            {"AdvGlowButton1", "AdvGlowButton2", "AdvGlowButton3", "AdvGlowButton4"}, column, &b,
            {N_("&Add"), N_("Re&move"), N_("E&xport"), N_("&Import")});
        addOwnActivityButton = b.add;
        removeOwnActivityButton = b.remove;
        exportButton = b.exportButton;
        importButton = b.importButton;
    }

    columnLayout->addWidget(calculatorPanel);
    columnLayout->addWidget(resultPanel);
    columnLayout->addWidget(hintPanel);
    columnLayout->addWidget(ownActivitiesPanel);
    columnLayout->addStretch(1);
    column->setMinimumWidth(280);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    // Stretch 1 against 0: widening the page widens only the tree.
    layout->addWidget(activityTree, 1);
    layout->addWidget(new SideColumn(column, this), 0);

    connect(calculateButton, &QPushButton::clicked, this, &ActivitiesPage::calculateRequested);
    connect(addOwnActivityButton, &QPushButton::clicked, this, &ActivitiesPage::addOwnActivityRequested);
    connect(removeOwnActivityButton, &QPushButton::clicked, this, &ActivitiesPage::removeOwnActivityRequested);
    connect(exportButton, &QPushButton::clicked, this, &ActivitiesPage::exportRequested);
    connect(importButton, &QPushButton::clicked, this, &ActivitiesPage::importRequested);
    const std::pair<QAction*, AddDay> adds[] = {{addForTodayAction, AddDay::Today},
                                                {addForYesterdayAction, AddDay::Yesterday},
                                                {addForOtherDateAction, AddDay::OtherDate}};
    for (const auto& [action, day] : adds)
        connect(action, &QAction::triggered, this, [this, day = day] { emit addToDiaryRequested(day); });
}

// Sorts a pick by depth: null gives nothingPicked, and a node without a parent gives
// categoryPicked with its column 0 text. Any node with a parent gives activityPicked with its own
// text and its parent's, e.g. "Jogging" under "Running" gives activityPicked("Jogging",
// "Running").
void ActivitiesPage::treePicked(const QTreeWidgetItem* node)
{
    if (!node)
        emit nothingPicked();
    else if (!node->parent())
        emit categoryPicked(node->text(0));
    else
        emit activityPicked(node->text(0), node->parent()->text(0));
}

QString ActivitiesPage::weightText() const { return weightField->text(); }

QString ActivitiesPage::durationText() const { return durationField->text(); }

void ActivitiesPage::setWeight(const QString& kg) { weightField->setValue(kg); }

void ActivitiesPage::setDuration(const QString& minutes) { durationField->setValue(minutes); }

// The calculator's activity has no field of its own. It lives in the calculator panel's right
// caption, is written by showCalculatedActivity and is read back here.
QString ActivitiesPage::calculatedActivity() const { return calculatorPanel->rightCaption(); }

void ActivitiesPage::showCalculatedActivity(const QString& name) { calculatorPanel->setRightCaption(name); }

// fillCatalogTree replaces the tree's content, so the old pick is gone; Remove stays off until
// allowRemove(true) is called.
void ActivitiesPage::showCatalog(const QList<ui::CatalogBranch>& branches, ui::PictureCache& pictures,
                                 bool withPictures)
{
    ui::fillCatalogTree(activityTree, branches, pictures, withPictures);
    removeOwnActivityButton->setEnabled(false);
}

void ActivitiesPage::startTree(bool withPictures)
{
    if (!withPictures)
        activityTree->setIconSize(QSize(0, 0));
    activityTree->scrollToTop();
}

void ActivitiesPage::allowRemove(bool allowed) { removeOwnActivityButton->setEnabled(allowed); }

// Result and hint are set together, so a new result never shows beside an older hint; showHint
// changes the hint alone.
void ActivitiesPage::showResult(const QString& result, const QString& hint)
{
    resultPanel->setText(result);
    hintPanel->setText(hint);
}

void ActivitiesPage::showHint(const QString& hint) { hintPanel->setText(hint); }

void ActivitiesPage::showBalloonAtCalculator(const QString& title, const QString& text, ui::BalloonHint::Icon icon,
                                             int ms)
{
    ui::BalloonHint::show(calculatorPanel, title, text, icon, ms);
}

void ActivitiesPage::showBalloonAtAdd(const QString& title, const QString& text, ui::BalloonHint::Icon icon, int ms)
{
    ui::BalloonHint::show(addToDiaryButton, title, text, icon, ms);
}

} // namespace zv::activities
