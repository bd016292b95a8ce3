/*
 * Builds the Planner's nutrients panel, a frame holding a title, a reference line and two
 * captioned blocks of rows: one block for the chosen day and one for the average. The constructor
 * creates every row once and names it from kRoles. showData then fills each row from a
 * NutrientPanelData whose day and average rows follow the same order. Once every row holds its
 * text, it gives all names the widest name's width so the bars line up in one column. Each row
 * changes its bar's palette and "verdict" property only when the row's verdict changes.
 */
#include "planner/nutrientpanel.h"

#include "core/translation.h"
#include "planner/core/dayview.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace zv::planner {

namespace {

// The roles of the rows, in kDiaryNutrients order: the names of their objects after "Nutrient_".
const char* const kRoles[] = {"Fat",          "SaturatedFat", "Cholesterol", "Protein", "Sodium",
                              "Carbohydrate", "Fiber",        "Sugars",      "Calcium"};
// m_day and m_average are sized by kDiaryNutrientCount, so this check keeps the constructor's
// kRoles[i] in range.
static_assert(std::size(kRoles) == store::kDiaryNutrientCount);

// Bold, word-wrapping label with the given object name; callers set its text.
QLabel* caption(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

NutrientRowWidget::NutrientRowWidget(const QString& objectName, QWidget* parent)
    : QWidget(parent), m_name(new QLabel(this)), m_bar(new QProgressBar(this)), m_amount(new QLabel(this)),
      m_share(new QLabel(this))
{
    setObjectName(objectName);
    m_name->setObjectName(QStringLiteral("name"));
    m_bar->setObjectName(QStringLiteral("bar"));
    m_amount->setObjectName(QStringLiteral("amount"));
    m_share->setObjectName(QStringLiteral("share"));
    // In a narrow window the amount and its share wrap rather than leave the panel's column: the column does not
    // scroll sideways.
    m_amount->setWordWrap(true);
    m_share->setWordWrap(true);
    // The range is 0 to 100, so a row's percent is the bar value itself once showRow clamps it.
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The texts take the room a narrow column leaves; the bar only shows a proportion.
    m_bar->setMinimumWidth(24);
    // Caps the bar at ten digit widths of its own font, so spare width goes to the texts.
    m_bar->setMaximumWidth(m_bar->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    layout->addWidget(m_name);
    // The stretch factors 1, 2 and 3 share spare room among bar, amount and share. The name has no
    // stretch and keeps the minimum that setNameWidth gives it.
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_amount, 2);
    layout->addWidget(m_share, 3);
    m_name->setBuddy(m_bar);
}

void NutrientRowWidget::showRow(const NutrientRow& row)
{
    m_name->setText(row.name);
    // With amountText "12 g" and missingText "x", this shows "12 g (x)".
    m_amount->setText(row.missingText.isEmpty() ? row.amountText
                                                : row.amountText + QStringLiteral(" (") + row.missingText + u')');
    QString share;
    // With a percent, e.g. "45%" and "70 g", the result is "45% of 70 g". With neither percent nor
    // target, it is "no reference value". With a target but no percent, it stays empty. Any
    // verdict text is appended after a comma.
    if (!row.percentText.isEmpty())
        share = zv::_("%1 of %2").arg(row.percentText, row.targetText);
    else if (row.targetText.isEmpty())
        share = zv::_("no reference value");
    if (!row.verdictText.isEmpty())
        share += QStringLiteral(", ") + row.verdictText;
    m_share->setText(share);
    // A bar can show no more than full; the colour says by how much a limit is passed.
    m_bar->setValue(int(std::clamp<qint64>(row.percent.value_or(0), 0, 100)));
    m_bar->setEnabled(row.percent.has_value());
    m_bar->setToolTip(row.toolTip);
    m_bar->setAccessibleName(row.name);
    m_bar->setAccessibleDescription(row.toolTip);
    if (row.verdict != m_verdict) {
        // The palette, not a style sheet: eighteen bars at every day view.
        m_verdict = row.verdict;
        // An empty palette inherits every colour; a set one only its highlight, the bar's chunk.
        QPalette palette;
        // Verdict None keeps the empty palette, so the bar returns to its inherited highlight.
        if (row.verdict == NutrientRow::Verdict::Over)
            palette.setColor(QPalette::Highlight, QColor::fromRgb(kBudgetDeepOrange));
        else if (row.verdict == NutrientRow::Verdict::Reached)
            palette.setColor(QPalette::Highlight, QColor::fromRgb(kBudgetGreen));
        m_bar->setPalette(palette);
        // The property mirrors the palette choice as "over", "reached" or an empty string.
        m_bar->setProperty("verdict",
                           row.verdict == NutrientRow::Verdict::Over          ? QStringLiteral("over")
                               : row.verdict == NutrientRow::Verdict::Reached ? QStringLiteral("reached")
                                                                              : QString());
    }
}

// Reads the label's size hint, so it reflects the name only after showRow has set it.
int NutrientRowWidget::nameWidthNeeded() const { return m_name->sizeHint().width(); }

void NutrientRowWidget::setNameWidth(int width)
{
    // Leaves an unchanged minimum alone rather than setting it again on every refresh.
    if (m_name->minimumWidth() != width)
        m_name->setMinimumWidth(width);
}

// Both getters return the texts exactly as showRow composed them, including the missing and
// verdict parts.
QString NutrientRowWidget::amountText() const { return m_amount->text(); }
QString NutrientRowWidget::shareText() const { return m_share->text(); }

NutrientPanel::NutrientPanel(QWidget* parent)
    : QFrame(parent), m_reference(new QLabel(this)), m_dayCaption(caption("NutrientDayCaption", this)),
      m_averageCaption(caption("NutrientAverageCaption", this))
{
    setObjectName(QStringLiteral("NutrientPanel"));
    setFrameShape(QFrame::StyledPanel);
    auto* title = caption("NutrientTitle", this);
    title->setText(QStringLiteral(N_("Nutrients")));
    m_reference->setObjectName(QStringLiteral("NutrientReferenceLine"));
    m_reference->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(title);
    layout->addWidget(m_reference);
    layout->addSpacing(4);
    layout->addWidget(m_dayCaption);
    // Row i of m_day and of m_average and kRoles[i] all refer to the same nutrient, which showData
    // relies on.
    for (std::size_t i = 0; i < m_day.size(); ++i) {
        m_day[i] = new NutrientRowWidget(QStringLiteral("Nutrient_") + QLatin1String(kRoles[i]), this);
        layout->addWidget(m_day[i]);
    }
    layout->addSpacing(4);
    layout->addWidget(m_averageCaption);
    for (std::size_t i = 0; i < m_average.size(); ++i) {
        m_average[i] = new NutrientRowWidget(QStringLiteral("NutrientAverage_") + QLatin1String(kRoles[i]), this);
        layout->addWidget(m_average[i]);
    }
    // Keeps the rows packed at the top when the panel is taller than they need.
    layout->addStretch(1);
}

void NutrientPanel::showData(const NutrientPanelData& data)
{
    m_reference->setText(data.referenceLine);
    m_dayCaption->setText(data.dayCaption);
    m_averageCaption->setText(data.averageCaption);
    // Precondition: data.day.rows and data.average.rows each hold at least kDiaryNutrientCount
    // rows. If the names need 60 px and 85 px, all eighteen rows get 85 px.
    int nameWidth = 0;
    for (std::size_t i = 0; i < m_day.size(); ++i) {
        m_day[i]->showRow(data.day.rows[i]);
        m_average[i]->showRow(data.average.rows[i]);
        nameWidth = std::max({nameWidth, m_day[i]->nameWidthNeeded(), m_average[i]->nameWidthNeeded()});
    }
    // A second pass is needed because the widest name is known only after every row has been
    // shown.
    for (std::size_t i = 0; i < m_day.size(); ++i) {
        m_day[i]->setNameWidth(nameWidth);
        m_average[i]->setNameWidth(nameWidth);
    }
}

} // namespace zv::planner
