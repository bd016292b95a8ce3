#pragma once

#include "core/bodydata.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv::profile {

// Texts of the body-metric panels (bracket tags, "\n" line breaks) and of the status-bar cells. Numbers use the
// locale's decimal separator. A missing BMI (no usable height) gives a sentence asking for the height instead of
// a number.

QString bmiPanelText(std::optional<double> bmi, const QLocale& locale = QLocale::system());
QString bmiStatusText(std::optional<double> bmi, const QLocale& locale = QLocale::system());

QString bmrPanelText(qint64 budget);
// The budget in force; an own budget is marked as such.
QString bmrStatusText(qint64 budget, bool ownBudget = false);

// How the budget comes about, step by step with the user's numbers: the Harris-Benedict equation of the gender
// with its coefficients, weight, height and age, the rate to one decimal; the lifestyle factor and the budget
// it gives; and, when the profile has an own budget, that it replaces the computed one. The same computation as
// computeBodyMetrics(profile, lifestyleIndex), so the steps end in the numbers the panels show.
QString budgetStepsText(const UserProfile& profile, int lifestyleIndex, const QLocale& locale = QLocale::system());

// The values as idealBmi() and idealWeight() give them (already rounded). The author's name comes from the
// installation settings; an empty name leaves the bold part of the credit line out.
QString idealWeightPanelText(std::optional<double> idealBmi, std::optional<double> idealWeight,
                             const QString& authorName, const QLocale& locale = QLocale::system());

// Status-bar weight cells. Start and goal show the text as stored in the settings file.
QString startCellText(const QString& storedText);
QString goalCellText(const QString& storedText);
QString currentCellText(double currentWeight, const QLocale& locale);

} // namespace zv::profile
