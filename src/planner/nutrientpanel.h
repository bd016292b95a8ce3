#pragma once

#include "planner/core/nutrientview.h"

#include <QFrame>

#include <array>

class QLabel;
class QProgressBar;

namespace zv::planner {

// One nutrient's line: its name, a bar of the share of its daily target, the amount eaten and the share in words.
// The bar takes the warning colour when a limit is passed and a green one when an amount to reach is reached; its
// dynamic property "verdict" says which ("over", "reached", or empty).
class NutrientRowWidget : public QWidget {
    Q_OBJECT

public:
    NutrientRowWidget(const QString& objectName, QWidget* parent);
    void showRow(const NutrientRow& row);
    // What the name needs, and the width every row's name is given, so the bars stand in one column whatever the
    // language's longest name.
    int nameWidthNeeded() const;
    void setNameWidth(int width);

    QString amountText() const;
    QString shareText() const;

private:
    QLabel* m_name;
    QProgressBar* m_bar;
    QLabel* m_amount;
    QLabel* m_share;
    NutrientRow::Verdict m_verdict = NutrientRow::Verdict::None;
};

// The Planner's "Nutrients" panel: the nine nutrients of the chosen day against the daily reference, and below
// them the same for the average of the newest days with entries. Rows `Nutrient_<role>` for the day and
// `NutrientAverage_<role>` for the average.
class NutrientPanel : public QFrame {
    Q_OBJECT

public:
    explicit NutrientPanel(QWidget* parent = nullptr);
    void showData(const NutrientPanelData& data);

private:
    QLabel* m_reference;
    QLabel* m_dayCaption;
    QLabel* m_averageCaption;
    std::array<NutrientRowWidget*, store::kDiaryNutrientCount> m_day{};
    std::array<NutrientRowWidget*, store::kDiaryNutrientCount> m_average{};
};

} // namespace zv::planner
