#pragma once

// The USDA Standard Reference files: "^" between fields, text fields in "~", an empty numeric field for "no
// value". The published files are Latin-1.

#include "diagnostics.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace zv::gendata {

enum class FieldKind { Text, Number };

struct UsdaLayout {
    QString fileName;
    std::vector<std::pair<QString, FieldKind>> fields; // USDA field name and kind, in file order
};

const UsdaLayout& fdGroupLayout();
const UsdaLayout& foodDesLayout();
const UsdaLayout& abbrevLayout();

struct UsdaRow {
    int line = 0;
    QStringList fields; // without the "~" of text fields; an empty number field stays empty
};

// ABBREV.txt positions (1-based, as the USDA documentation counts them).
constexpr int AbbrevEnergy = 4;
constexpr int AbbrevProtein = 5;
constexpr int AbbrevFat = 6;
constexpr int AbbrevCarbohydrate = 8;

struct NutrientField {
    int nutrNo;
    int abbrevField;
};

// The nutrients the program shows, with the ABBREV.txt field that holds each.
constexpr std::array<NutrientField, 10> Nutrients{{{208, AbbrevEnergy},
                                                   {204, AbbrevFat},
                                                   {606, 43},
                                                   {601, 46},
                                                   {203, AbbrevProtein},
                                                   {307, 16},
                                                   {205, AbbrevCarbohydrate},
                                                   {291, 9},
                                                   {269, 10},
                                                   {301, 11}}};

// Reads one file's content against its layout. Rows with a fault are reported against `path` and left out.
std::vector<UsdaRow> parseUsda(const QString& path, const QByteArray& content, const UsdaLayout& layout,
                               Diagnostics& diagnostics);

// The three files of one folder, as far as they have been read.
struct Usda {
    QString dir;
    std::vector<UsdaRow> groups;
    std::vector<UsdaRow> foods;
    std::vector<UsdaRow> abbrev;
    QHash<QString, qsizetype> abbrevIndex; // NDB_No -> position in abbrev

    QString path(const UsdaLayout& layout) const;
    const UsdaRow* abbrevRow(const QString& ndb) const;
};

// Indexes the ABBREV.txt rows by NDB_No, which must be five digits and unique.
void indexAbbrev(Usda& usda, Diagnostics& diagnostics);

// Checks the three files against each other: group codes and food numbers well formed and unique, every food in a
// listed group, every food with its nutrient row and every nutrient row with its food.
void crossCheckUsda(const Usda& usda, Diagnostics& diagnostics);

// The program and its users write group codes as numbers: 0300 is 300.
int groupCode(const QString& fourDigits);

// How a column of the food_des table is filled from a FOOD_DES.txt row; empty for a column no field fills.
using FoodDesField = std::function<QVariant(const UsdaRow&)>;
FoodDesField foodDesField(const QString& column);

struct NutrientValue {
    int nutrNo;
    double value;
};

// The nutrients an ABBREV.txt row gives a value, in the order of Nutrients. An empty field is "no value", which
// is not zero: it gives nothing.
std::vector<NutrientValue> nutrientValues(const UsdaRow& abbrevRow);

} // namespace zv::gendata
