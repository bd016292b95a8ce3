/*
 * Builds the Progress page's widgets and passes the user's actions to the controller as signals.
 * makeControls() runs when the page is first needed and lays out the date, kg and lb fields, the
 * weight list with its model, the chart loaded from a module folder, and three sentence labels. An
 * event filter turns Enter in the entry row into an add request and Delete in the list into a
 * remove request. The remaining methods are setters and getters the controller calls; when the
 * chart module failed to load, the chart calls do nothing.
 */
#include "progress/progresspage.h"

#include "core/translation.h"
#include "progress/progresschart.h"
#include "store/weightlog.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/onelinedelegate.h"
#include "ui/wiring.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zv::progress {

using zv::ui::makeButton;
using zv::ui::makeDataGrid;
using zv::ui::makeLabel;

// Only the folder is stored here; the controls are made later in makeControls().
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
        // The & marks the mnemonic, and setBuddy sends it to the date field.
        QLabel* dateLabel = makeLabel("Label_WeightDate", QStringLiteral(N_("&Date:")), body);
        row->addWidget(dateLabel, 0, 0);
        dateField = new QDateEdit(body);
        dateField->setObjectName(QStringLiteral("WeightDate"));
        dateLabel->setBuddy(dateField);
        ui::tabLeavesDateField(dateField);
        dateField->setCalendarPopup(true);
        // The field always shows the date as yyyy-MM-dd, whatever the locale.
        dateField->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        dateField->setLocale(translation::uiLocale());
        // The earliest day the log keeps a weighing for; a day after today is refused at Add.
        dateField->setMinimumDate(QDate(store::kFirstWeighingYear, 1, 1));
        dateField->setMaximumDate(QDate(9999, 12, 31));
        row->addWidget(dateField, 0, 1, 1, 3);
        QLabel* kgLabel = makeLabel("Label_WeightKg", QStringLiteral(N_("&Weight:")), body);
        row->addWidget(kgLabel, 1, 0);
        // The mask takes up to three whole digits and one decimal, which is why a too-large
        // conversion is refused rather than cut short.
        kgField = ui::makeNumberField("WeightKg", QStringLiteral("!999.9;1;_"), body);
        kgLabel->setBuddy(kgField);
        // Tenths of a kilogram, as the trend shows them.
        row->addWidget(kgField, 1, 1);
        row->addWidget(makeLabel("LabelUnit_WeightKg", QStringLiteral(N_("kg")), body), 1, 2);
        row->addWidget(makeLabel("Label_WeightOr", QStringLiteral(N_("or")), body), 1, 3, Qt::AlignCenter);
        // The lb field has no label of its own, so it is given an accessible name for screen
        // readers.
        lbField = ui::makeNumberField("WeightLb", QStringLiteral("!999.9;1;_"), body);
        lbField->setAccessibleName(N_("Weight in pounds"));
        row->addWidget(lbField, 1, 4);
        row->addWidget(makeLabel("LabelUnit_WeightLb", QStringLiteral(N_("lb")), body), 1, 5);
        addButton = makeButton("WeightAdd", QStringLiteral(N_("&Add")), body);
        // As the default button, Add answers Enter in the dialog as well as the event filter
        // below.
        addButton->setDefault(true);
        row->addWidget(addButton, 1, 6);
        row->setColumnStretch(7, 1);
        entryPanel->bodyLayout()->addWidget(body);
    }

    // The list's model is a child of the list, and removing rows is enabled only while a row is
    // selected.
    weightList = makeDataGrid("WeightList", this);
    weightList->setSelectionMode(QAbstractItemView::ExtendedSelection); // several rows can be removed at once
    weightList->setItemDelegate(new ui::OneLineDelegate(weightList));
    // The four columns share the width; a horizontal scroll bar would only hide the trend.
    weightList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    weightList->setAccessibleName(N_("Weight log"));
    leftOutText = makeLabel("ProgressLeftOutText", QString(), this);
    leftOutText->setWordWrap(true);
    leftOutText->setTextFormat(Qt::PlainText);
    leftOutText->hide();
    removeButton = makeButton("WeightRemove", QStringLiteral(N_("&Remove")), this);
    weightModel = new WeightListModel(weightList);
    weightList->setModel(weightModel);
    weightList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Nothing is selected at the start, so Remove starts disabled.
    removeButton->setEnabled(false);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(entryPanel);
    left->addWidget(weightList, 1);
    left->addWidget(leftOutText);
    auto* removeRow = new QHBoxLayout;
    removeRow->addStretch(1);
    removeRow->addWidget(removeButton);
    left->addLayout(removeRow);

    // --- the chart and what it says ---
    chartPanel = ui::makeHeaderPanel("acHeaderPanel_ProgressChart", QStringLiteral(N_("Progress")), this);
    {
        auto* rangeRow = new QHBoxLayout;
        QLabel* rangeLabel = makeLabel("Label_ProgressRange", QStringLiteral(N_("&Show:")), chartPanel);
        rangeRow->addWidget(rangeLabel);
        rangeList = new QComboBox(chartPanel);
        rangeList->setObjectName(QStringLiteral("ProgressRange"));
        rangeLabel->setBuddy(rangeList);
        // The order of these items must match ChartRange, because chartRange() casts the current
        // index to it.
        for (const char* range : {N_("1 month"), N_("3 months"), N_("1 year"), N_("All")})
            rangeList->addItem(QString::fromUtf8(range));
        // Index 1 makes three months the starting range.
        rangeList->setCurrentIndex(1);
        rangeRow->addWidget(rangeList);
        rangeRow->addStretch(1);
        chartPanel->bodyLayout()->addLayout(rangeRow);

        QString error;
        // On failure the chart is null and error holds the reason shown in its place.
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
            // chartView is a valid widget in both branches, so describeChart() and the layout code
            // below work without checking for a chart.
            chartView = missing;
        }
        chartView->setMinimumHeight(200);
        chartView->setAccessibleName(N_("Progress"));
        chartPanel->bodyLayout()->addWidget(chartView, 1);

        // The three labels are made in the order the controller's sentences are passed to
        // showSentences().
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
    // The left column and the chart panel share the width in a ratio of 2 to 3.
    layout->addLayout(left, 2);
    layout->addWidget(chartPanel, 3);

    connect(addButton, &QPushButton::clicked, this, [this] { emit addRequested(false); });
    connect(removeButton, &QPushButton::clicked, this, [this] { emit removeRequested(selectedDays()); });
    // The combo box's index signal is forwarded as is; the controller reads the range through
    // chartRange().
    connect(rangeList, &QComboBox::currentIndexChanged, this, &ProgressPage::chartRangeChanged);
    ui::onFieldExit(kgField, this, [this] { emit kgLeft(); });
    ui::onFieldExit(lbField, this, [this] { emit lbLeft(); });
    // Remove follows the selection, so it is disabled whenever no row is selected.
    connect(weightList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { removeButton->setEnabled(weightList->selectionModel()->hasSelection()); });
    // Enter in the entry row adds, Delete in the list removes.
    for (QWidget* w : {static_cast<QWidget*>(dateField), static_cast<QWidget*>(kgField), static_cast<QWidget*>(lbField),
                       static_cast<QWidget*>(weightList)})
        w->installEventFilter(this);
}

bool ProgressPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete in the list sends the selected days; with none selected, the controller does
        // nothing.
        if (watched == weightList && key == Qt::Key_Delete) {
            emit removeRequested(selectedDays());
            return true;
        }
        // Return or Enter in any of the three entry fields adds. Whether the lb field had the
        // focus is passed on, because its value has not been converted to kg yet.
        if (watched != weightList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            emit addRequested(lbField->hasFocus());
            return true;
        }
    }
    // All other events, and keys in other widgets, go on to LazyPage.
    return LazyPage::eventFilter(watched, event);
}

QList<QDate> ProgressPage::selectedDays() const
{
    QList<QDate> days;
    // selectedRows gives one index per fully selected row, and the row number maps to the model's
    // row of the same number.
    for (const QModelIndex& index : weightList->selectionModel()->selectedRows())
        days.append(weightModel->row(index.row()).date);
    return days;
}

QDate ProgressPage::entryDate() const { return dateField->date(); }

void ProgressPage::setEntryDate(const QDate& date) { dateField->setDate(date); }

void ProgressPage::setInterfaceLocale(const QLocale& locale)
{
    dateField->setLocale(locale);
    // Both fields take the locale's decimal mark, for example a comma where the language writes
    // one.
    for (ui::MaskedEdit* field : {kgField, lbField})
        field->setDecimalMark(locale.decimalPoint().front());
    // The numbers share what the dates leave; a date keeps the room of the widest the language writes, measured on
    // the twelve months rather than on every row of a long log.
    QHeaderView* header = weightList->horizontalHeader();
    // All columns are set to stretch first, then the date column alone is fixed.
    header->setSectionResizeMode(QHeaderView::Stretch);
    const QFontMetrics metrics(weightList->font());
    int widest = header->fontMetrics().horizontalAdvance(
        weightModel->headerData(WeightListModel::DateColumn, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest,
                          metrics.horizontalAdvance(locale.toString(QDate(2028, month, 28), QLocale::ShortFormat)));
    header->setSectionResizeMode(WeightListModel::DateColumn, QHeaderView::Fixed);
    // The extra 16 pixels leave room for the cell's padding.
    header->resizeSection(WeightListModel::DateColumn, widest + 16);
}

QString ProgressPage::kgText() const { return kgField->text(); }

QString ProgressPage::lbText() const { return lbField->text(); }

bool ProgressPage::setKgText(const QString& kg) { return kgField->setValueIfWhole(kg); }

bool ProgressPage::setLbText(const QString& lb) { return lbField->setValueIfWhole(lb); }

void ProgressPage::clearLb() { lbField->clearValue(); }

void ProgressPage::setRows(QList<WeightListModel::Row> rows)
{
    weightModel->setRows(std::move(rows));
    // A model reset clears the selection without a selectionChanged signal that would disable
    // Remove, so it is disabled here.
    removeButton->setEnabled(false);
}

// The cast relies on the range list's items being in ChartRange order.
ProgressPage::ChartRange ProgressPage::chartRange() const { return ChartRange(rangeList->currentIndex()); }

void ProgressPage::setChartTexts(const ProgressChartTexts& texts)
{
    if (m_chart)
        m_chart->setTexts(texts);
}

void ProgressPage::showChart(const ProgressChartData& data)
{
    if (m_chart)
        m_chart->show(data);
}

void ProgressPage::showSentences(const QString& trend, const QString& goal, const QString& diary)
{
    trendText->setText(trend);
    goalText->setText(goal);
    diaryText->setText(diary);
    // The screen reader description is refreshed every time the sentences change.
    describeChart();
}

void ProgressPage::showLeftOut(const QString& text)
{
    leftOutText->setText(text);
    leftOutText->setVisible(!text.isEmpty());
}

void ProgressPage::showBalloon(BalloonAnchor at, const QString& title, const QString& text, ui::BalloonHint::Icon icon,
                               int ms)
{
    // Any anchor other than Date, Kg or Lb points at the weight list.
    QWidget* anchor = at == BalloonAnchor::Date ? static_cast<QWidget*>(dateField)
        : at == BalloonAnchor::Kg               ? static_cast<QWidget*>(kgField)
        : at == BalloonAnchor::Lb               ? static_cast<QWidget*>(lbField)
                                                : static_cast<QWidget*>(weightList);
    ui::BalloonHint::show(anchor, title, text, icon, ms);
}

void ProgressPage::describeChart()
{
    // Trimmed so that empty sentences leave no stray space.
    chartView->setAccessibleDescription((trendText->text() + QLatin1Char(' ') + goalText->text()).trimmed());
}

} // namespace zv::progress
