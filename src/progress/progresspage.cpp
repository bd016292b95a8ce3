#include "progress/progresspage.h"

#include "core/translation.h"
#include "progress/progresschart.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/onelinedelegate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zv::progress {

using zv::ui::makeButton;
using zv::ui::makeDataGrid;
using zv::ui::makeLabel;

ProgressPage::ProgressPage(const QString& moduleFolder, QWidget* parent)
    : LazyPage(parent), m_moduleFolder(moduleFolder)
{
    setObjectName(QStringLiteral("ProgressPage"));
}

void ProgressPage::makeControls()
{
    // --- the entry row and the log ---
    entryPanel = ui::makeHeaderPanel("acHeaderPanel_ProgressWeight", QStringLiteral(N_("My weight")), this);
    {
        auto* body = new QWidget(entryPanel);
        body->setAutoFillBackground(false);
        auto* row = new QGridLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setHorizontalSpacing(6);
        row->addWidget(makeLabel("Label_WeightDate", QStringLiteral(N_("Date:")), body), 0, 0);
        dateField = new QDateEdit(body);
        dateField->setObjectName(QStringLiteral("WeightDate"));
        dateField->setCalendarPopup(true);
        dateField->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        row->addWidget(dateField, 0, 1, 1, 3);
        row->addWidget(makeLabel("Label_WeightKg", QStringLiteral(N_("Weight:")), body), 1, 0);
        // Tenths of a kilogram, as the trend shows them.
        kgField = ui::makeNumberField("WeightKg", QStringLiteral("!999.9;1;_"), body);
        row->addWidget(kgField, 1, 1);
        row->addWidget(makeLabel("LabelUnit_WeightKg", QStringLiteral(N_("kg")), body), 1, 2);
        row->addWidget(makeLabel("Label_WeightOr", QStringLiteral(N_("or")), body), 1, 3, Qt::AlignCenter);
        lbField = ui::makeNumberField("WeightLb", QStringLiteral("!999.9;1;_"), body);
        row->addWidget(lbField, 1, 4);
        row->addWidget(makeLabel("LabelUnit_WeightLb", QStringLiteral(N_("lb")), body), 1, 5);
        addButton = makeButton("WeightAdd", QStringLiteral(N_("Add")), body);
        addButton->setDefault(true);
        row->addWidget(addButton, 1, 6);
        row->setColumnStretch(7, 1);
        entryPanel->bodyLayout()->addWidget(body);
    }

    weightList = makeDataGrid("WeightList", this);
    weightList->setSelectionMode(QAbstractItemView::ExtendedSelection); // several rows can be removed at once
    weightList->setItemDelegate(new ui::OneLineDelegate(weightList));
    // The four columns share the width; a horizontal scroll bar would only hide the trend.
    weightList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    removeButton = makeButton("WeightRemove", QStringLiteral(N_("Remove")), this);
    removeButton->setEnabled(false);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(entryPanel);
    left->addWidget(weightList, 1);
    auto* removeRow = new QHBoxLayout;
    removeRow->addStretch(1);
    removeRow->addWidget(removeButton);
    left->addLayout(removeRow);

    // --- the chart and what it says ---
    chartPanel = ui::makeHeaderPanel("acHeaderPanel_ProgressChart", QStringLiteral(N_("Progress")), this);
    {
        auto* rangeRow = new QHBoxLayout;
        rangeRow->addWidget(makeLabel("Label_ProgressRange", QStringLiteral(N_("Show:")), chartPanel));
        rangeList = new QComboBox(chartPanel);
        rangeList->setObjectName(QStringLiteral("ProgressRange"));
        for (const char* range : {N_("1 month"), N_("3 months"), N_("1 year"), N_("All")})
            rangeList->addItem(QString::fromUtf8(range));
        rangeList->setCurrentIndex(1);
        rangeRow->addWidget(rangeList);
        rangeRow->addStretch(1);
        chartPanel->bodyLayout()->addLayout(rangeRow);

        QString error;
        m_chart = loadProgressChart(m_moduleFolder, chartPanel, &error);
        if (m_chart) {
            chartView = m_chart->view();
        } else {
            // The log works without it.
            auto* missing = new QLabel(zv::_("The chart cannot be shown: %1").arg(error), chartPanel);
            missing->setObjectName(QStringLiteral("ChartMissing"));
            missing->setWordWrap(true);
            missing->setAlignment(Qt::AlignCenter);
            missing->setFrameShape(QFrame::StyledPanel);
            chartView = missing;
        }
        chartView->setMinimumHeight(200);
        chartPanel->bodyLayout()->addWidget(chartView, 1);

        for (auto [label, name] : {std::pair{&trendText, "ProgressTrendText"}, std::pair{&goalText, "ProgressGoalText"},
                                   std::pair{&diaryText, "ProgressDiaryText"}}) {
            *label = makeLabel(name, QString(), chartPanel);
            (*label)->setWordWrap(true);
            (*label)->setTextFormat(Qt::PlainText);
            chartPanel->bodyLayout()->addWidget(*label);
        }
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);
    layout->addLayout(left, 2);
    layout->addWidget(chartPanel, 3);
}

} // namespace zv::progress
