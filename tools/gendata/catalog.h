#pragma once

// The catalog sources: UTF-8, tab-separated, a header line first. Each file is read against the ones before it
// (activities against their categories, foods against their categories and the USDA values).

#include "diagnostics.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace zv::gendata {

struct Usda;

constexpr int Languages = 2; // 0: English ("en" tables), 1: Serbian ("sr" tables)
extern const std::array<QString, Languages> LanguagePrefixes;
extern const std::array<QString, Languages> LanguageNames;
using Names = std::array<QString, Languages>;

// The category of the user's own activities and the food category of the user's own foods: the program files
// entries there by this id and this name, whatever the language.
constexpr int CustomActivityCategory = 47;
extern const QString CustomFoodCategory;

struct TsvRow {
    int line = 0;
    QStringList fields;
};

// The rows after the header, which must be exactly `header`. Rows with a fault are reported against `path` and
// left out.
std::vector<TsvRow> parseTsv(const QString& path, const QByteArray& content, const QStringList& header,
                             Diagnostics& diagnostics);

// The pictures there are, for checking the names the catalog gives.
struct PictureSet {
    QString dir;
    QSet<QString> names; // base names of the SVG files
};

struct ActivityCategory {
    int line;
    int id;
    Names name;
    QString picture;
    QString coefficient; // empty: not itself an activity
};

struct Activity {
    int line;
    int id;
    int categoryId;
    QString coefficient;
    Names name;
    QString picture;
};

struct FoodCategory {
    int line;
    QString key;
    Names name;
    QString picture;
};

struct Food {
    int line;
    int id;
    QString categoryKey;
    QString ndb;
    Names name;
};

struct Catalog {
    std::vector<ActivityCategory> activityCategories;
    std::vector<Activity> activities;
    std::vector<FoodCategory> foodCategories;
    std::vector<Food> foods;
};

// Each returns every row whose fields could be split, faults in them reported against `path`; the build stops
// on any fault, so no row is written unchecked.
std::vector<ActivityCategory> parseActivityCategories(const QString& path, const QByteArray& content,
                                                      const PictureSet& pictures, Diagnostics& diagnostics);
std::vector<Activity> parseActivities(const QString& path, const QByteArray& content,
                                      const std::vector<ActivityCategory>& categories, const PictureSet& pictures,
                                      Diagnostics& diagnostics);
std::vector<FoodCategory> parseFoodCategories(const QString& path, const QByteArray& content,
                                              const PictureSet& pictures, Diagnostics& diagnostics);
std::vector<Food> parseFoods(const QString& path, const QByteArray& content,
                             const std::vector<FoodCategory>& categories, const Usda& usda, Diagnostics& diagnostics);

} // namespace zv::gendata
