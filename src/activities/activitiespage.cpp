#include "activities/activitiespage.h"

#include "ui/pagekit.h"
#include "core/translation.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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

ActivitiesPage::ActivitiesPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvOfficePage1"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    setUpCatalogTree(TreeView1);

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("ActivitiesColumn"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(6);

    // Calculator: weight and duration with their units, Calculate under them.
    acHeaderPanel_KalkulatorAktivnosti = makeHeaderPanel("acHeaderPanel_KalkulatorAktivnosti", N_("Calculator"), column);
    {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        LabelCap_Vasa_Tezina = makeLabel("LabelCap_Vasa_Tezina", N_("Your weight:"), column);
        Edit_Vasa_Tezina = makeNumberField("Edit_Vasa_Tezina", QStringLiteral("!999;1;_"), column);
        LabelUnit_Vasa_Tezina = makeLabel("LabelUnit_Vasa_Tezina", N_("kg"), column);
        LabelCap_Trajanje_Aktivnosti =
            makeLabel("LabelCap_Trajanje_Aktivnosti", N_("Duration of the activity:"), column);
        Edit_Trajanje_Aktivnosti = makeNumberField("Edit_Trajanje_Aktivnosti", QStringLiteral("!999;1;_"), column);
        LabelUnit_Trajanje_Aktivnosti = makeLabel("LabelUnit_Trajanje_Aktivnosti", N_("min"), column);
        LabelCap_Vasa_Tezina->setBuddy(Edit_Vasa_Tezina);
        LabelCap_Trajanje_Aktivnosti->setBuddy(Edit_Trajanje_Aktivnosti);
        Button_SracunajAktivnost = makeButton("Button_SracunajAktivnost", N_("Calculate"), column);
        Button_SracunajAktivnost->setDefault(true);

        grid->addWidget(LabelCap_Vasa_Tezina, 0, 0);
        grid->addWidget(Edit_Vasa_Tezina, 0, 1);
        grid->addWidget(LabelUnit_Vasa_Tezina, 0, 2);
        grid->addWidget(LabelCap_Trajanje_Aktivnosti, 1, 0);
        grid->addWidget(Edit_Trajanje_Aktivnosti, 1, 1);
        grid->addWidget(LabelUnit_Trajanje_Aktivnosti, 1, 2);
        grid->setColumnStretch(3, 1);
        grid->addWidget(Button_SracunajAktivnost, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
        acHeaderPanel_KalkulatorAktivnosti->bodyLayout()->addLayout(grid);

        // A page has no dialog default button of its own, so Enter in the fields is routed here.
        for (zv::ui::MaskedEdit* edit : {Edit_Vasa_Tezina, Edit_Trajanje_Aktivnosti})
            connect(edit, &QLineEdit::returnPressed, Button_SracunajAktivnost, &QPushButton::click);
    }

    acHeaderPanel_UtrosiliSte = makeHeaderPanel("acHeaderPanel_UtrosiliSte", N_("You have burnt..."), column);
    reserveTextLines(acHeaderPanel_UtrosiliSte, 4);
    acHeaderPanel_Hint = makeHeaderPanel("acHeaderPanel_Hint", N_("Did you know?"), column);
    reserveTextLines(acHeaderPanel_Hint, 4);

    {
        ui::CustomEntryButtons b;
        acHeaderPanel_AkcijeAktivnosti = ui::makeCustomEntriesPanel(
            "acHeaderPanel_AkcijeAktivnosti", N_("Custom activities"),
            {"AdvGlowButton1", "AdvGlowButton2", "AdvGlowButton3", "AdvGlowButton4"}, column, &b);
        AdvGlowButton1 = b.add;
        AdvGlowButton2 = b.remove;
        AdvGlowButton3 = b.exportButton;
        AdvGlowButton4 = b.importButton;
    }

    columnLayout->addWidget(acHeaderPanel_KalkulatorAktivnosti);
    columnLayout->addWidget(acHeaderPanel_UtrosiliSte);
    columnLayout->addWidget(acHeaderPanel_Hint);
    columnLayout->addWidget(acHeaderPanel_AkcijeAktivnosti);
    columnLayout->addStretch(1);
    column->setMinimumWidth(280);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    layout->addWidget(TreeView1, 1);
    layout->addWidget(new SideColumn(column, this), 0);
}

} // namespace zv::activities
