#pragma once

#include <QString>

#include <optional>

namespace zv {

// The fat level of the My Data page (grams of fat per 100 g of food) as its field shows it now, saved or not:
// the trees' fat icons and the food list's fat indicator are measured against it.
struct FatLevel {
    std::optional<int> grams; // none while the field holds no whole number
    QString text;             // the field's text as typed (" 30"), which a refusal quotes

    // Reads a field's text: blanks around the number are allowed.
    static FatLevel fromText(const QString& text);

    bool operator==(const FatLevel&) const = default;
};

} // namespace zv
