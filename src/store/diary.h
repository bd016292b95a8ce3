#pragma once

#include "core/translation.h"
#include "store/database.h"
#include "store/nutrition.h"

#include <QDate>
#include <QList>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace zv::store {

// The nine nutrients a diary row keeps beside its energy: every nutrient of Nutrient but Energy, in its order.
inline constexpr int kDiaryNutrientCount = kNutrientCount - 1;
inline constexpr std::array<Nutrient, kDiaryNutrientCount> kDiaryNutrients = {
    Nutrient::Fat,          Nutrient::SaturatedFat, Nutrient::Cholesterol, Nutrient::Protein, Nutrient::Sodium,
    Nutrient::Carbohydrate, Nutrient::Fiber,        Nutrient::Sugars,      Nutrient::Calcium};
// What every reader and writer of the nine says of each, in the same order: the column in the table `data` (and
// in the export), the role in objectNames, the name (marked for translation) and whether it is counted in mg as
// the official data counts cholesterol, sodium and calcium, the rest in g.
struct DiaryNutrientInfo {
    const char* column;
    const char* role;
    const char* name;
    bool milligrams;
};
inline constexpr std::array<DiaryNutrientInfo, kDiaryNutrientCount> kDiaryNutrientInfo = {{
    {"fat", "Fat", N_("Fat"), false},
    {"saturated_fat", "SaturatedFat", N_("Saturated fat"), false},
    {"cholesterol", "Cholesterol", N_("Cholesterol"), true},
    {"protein", "Protein", N_("Protein"), false},
    {"sodium", "Sodium", N_("Sodium"), true},
    {"carbohydrate", "Carbohydrate", N_("Carbohydrate"), false},
    {"fiber", "Fiber", N_("Fibre"), false},
    {"sugars", "Sugars", N_("Sugars"), false},
    {"calcium", "Calcium", N_("Calcium"), true},
}};
// Their columns alone.
inline constexpr std::array<const char*, kDiaryNutrientCount> kDiaryNutrientColumns = [] {
    std::array<const char*, kDiaryNutrientCount> columns{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = kDiaryNutrientInfo[i].column;
    return columns;
}();

// What one portion held of the nine nutrients, in the units of the official data (g, cholesterol, sodium and
// calcium in mg), not rounded. None where the food has no value: a local or own food knows only protein, fat and
// carbohydrate, and an official food lacks some.
struct Nutrients {
    std::array<std::optional<double>, kDiaryNutrientCount> amounts{};

    // `n` is one of kDiaryNutrients (not Energy).
    const std::optional<double>& operator[](Nutrient n) const { return amounts[index(n)]; }
    std::optional<double>& operator[](Nutrient n) { return amounts[index(n)]; }
    bool operator==(const Nutrients&) const = default;

    // The nine of a food's values (per 100 g, as read).
    static Nutrients of(const NutrientValues& values);
    // The same nutrients per 100 g scaled to a portion of `grams`.
    Nutrients scaledTo(double grams) const;

    static constexpr std::size_t index(Nutrient n) { return static_cast<std::size_t>(n) - 1; }
};

// One eaten portion: a row of the diary table `data`.
struct DiaryEntry {
    qint64 volumeGr = 0; // volume_gr: the portion in grams
    QString foodTitle;   // food_title
    qint64 kcal = 0;     // the portion's energy, rounded
    QDate date;          // date_row, stored as YYYY-MM-DD
    // ndb_no of the food in the official list; none (NULL) for a local food, recorded by its name only
    std::optional<qint64> ndbNo;
    Nutrients nutrients{}; // what the portion held
};

// The most energy one activity row can hold as the add makes it: 999 kg for 999 minutes at a coefficient of
// 99.999 (the calculator's fields and an own activity's highest coefficient). The totals of what days burnt leave
// out a row outside 0 to this (written by hand or by another program): summed, a few such rows overflow the
// engine's integers, and the month could not be shown at all.
inline constexpr qint64 kMostActivityKcal = 1663318;

// One activity of a day: a row of the table `activity`, exactly as the activity calculator showed it.
struct ActivityEntry {
    QDate date;    // date_row, YYYY-MM-DD
    QString title; // the activity's name
    qint64 minutes = 0;
    qint64 kcal = 0; // burnt, rounded as shown
};

// One row of an export as the engine holds it. The texts are its UTF-8 bytes, valid only during the call that
// hands them over: a long export converts nothing it only passes on.
struct DiaryRowView {
    enum class Kind { Food, Activity, Weight };
    Kind kind = Kind::Food;
    QByteArrayView date;         // date_row as stored: an ISO date in every row the program wrote
    QByteArrayView name;         // the food or activity; empty for a weight
    double quantity = 0;         // grams, minutes or kilograms
    std::optional<qint64> kcal;  // eaten or burnt; none for a weight
    std::optional<qint64> ndbNo; // the official food's number; none for a local food, an activity or a weight
    Nutrients nutrients{};       // a food's; all none for an activity or a weight
};

// What the foods of one day or of several days held together: per nutrient the sum of the amounts known and how
// many foods had no value for it. A sum with foods missing is a least amount, never a whole.
struct NutrientTotals {
    // The days the sums are over: the one day of dayNutrients(), with foods or without (an empty day ate 0 of
    // each), or the days with foods that latestDaysNutrients() found.
    int days = 0;
    int foods = 0; // diary rows counted
    std::array<double, kDiaryNutrientCount> known{};
    std::array<int, kDiaryNutrientCount> missing{};

    bool operator==(const NutrientTotals&) const = default;
};

// What one day of the diary ate and what its activities burnt, in kcal.
struct DayEnergy {
    QDate date;
    qint64 eaten = 0;
    qint64 burnt = 0;
    friend bool operator==(const DayEnergy&, const DayEnergy&) = default;
};

// One food of the diary's recent list: the latest add of that food and how often it was added lately. A food is
// its ndb_no when it has one, else its name (a local or own food).
struct RecentFood {
    QString foodTitle;           // as the latest add recorded it
    std::optional<qint64> ndbNo; // none for a local or own food
    qint64 lastGrams = 0;        // the portion of the latest add
    qint64 timesLately = 0;      // adds dated within the window recentFoods() was asked for
};

// The diary of planner.db. Dates travel as bound values and are stored and compared as ISO 8601 text
// (YYYY-MM-DD), so the stored form never depends on the locale and text order is date order.
// Every function throws DatabaseError carrying the engine's message and the file's name, which the caller shows.
//
// The table has no key column and equal rows are allowed, so a row shown in the grid is told apart by its
// SQLite rowid: dayRows() carries it as a last column, which the grid hides and deleteRow() takes.
//
// The user may delete planner.db, or restore a backup over it, while the program runs. Every change first checks
// that the file at the path is still the one open (Database::requireSameFile): if not, it changes nothing, opens
// the file that is there now (a new empty diary when there is none) and throws an error that says so. After every
// change the write-ahead log is emptied into the file, so frames of this file never wait there to be read into a
// backup put in its place.
class Diary {
public:
    // The columns of dayRows(), in order.
    enum DayRowsColumn {
        VolumeGrColumn = 0, // "Portion (gr)"
        FoodTitleColumn,    // "Foods"
        KcalColumn,         // "kcal"
        DateColumn,         // "Date", ISO text: the grid formats it
        NdbNoColumn,        // "ID No."
        RowIdColumn,        // the row's identity for deleteRow(); not for the eye
        DayRowsColumnCount
    };

    // The columns of activityRows(), in order.
    enum ActivityRowsColumn {
        ActivityTitleColumn = 0, // the activity
        ActivityMinutesColumn,   // "min"
        ActivityKcalColumn,      // burnt kcal
        ActivityRowIdColumn,     // the row's identity for deleteActivity(); not for the eye
        ActivityRowsColumnCount
    };

    explicit Diary(const Database& db) : m_db(db) { }

    // The day's rows for a QueryModel, in the order they were added, with the columns of DayRowsColumn.
    static SqlQuery dayRows(const QDate& date);

    // What the day's foods held: the sums of the known amounts and, per nutrient, how many foods had no value.
    NutrientTotals dayNutrients(const QDate& date) const;
    // The same over the newest `count` days that have foods, dated `last` or before: `days` says how many there
    // were (fewer than `count` in a young diary).
    NutrientTotals latestDaysNutrients(const QDate& last, int count) const;
    // The same day by day, oldest first: each element's `days` is 1.
    QList<std::pair<QDate, NutrientTotals>> latestDailyNutrients(const QDate& last, int count) const;
    // Each day's of the days `from` to `to` that have foods, by date, from one grouped statement.
    QList<std::pair<QDate, NutrientTotals>> dailyNutrientsBetween(const QDate& from, const QDate& to) const;

    // The sum of the day's kcal; 0 for a day without rows.
    qint64 dayTotal(const QDate& date) const;
    // The day totals of the month `anyDayOfMonth` falls in, from one grouped statement: element d - 1 holds the
    // total of day d, 0 for a day without rows; as many elements as the month has days (none for an invalid
    // date).
    QList<qint64> monthTotals(const QDate& anyDayOfMonth) const;
    // The newest `count` days up to `until` that have food rows, newest first, each with what it ate and what its
    // activities burnt, from one grouped statement. Days after `until` (meals planned ahead) are left out.
    QList<DayEnergy> latestDayTotals(int count, const QDate& until) const;

    // The day's activities for a QueryModel, in the order they were added, with the columns of ActivityRowsColumn.
    static SqlQuery activityRows(const QDate& date);
    // What the month's days burnt, as monthTotals() gives what they ate.
    QList<qint64> monthBurnt(const QDate& anyDayOfMonth) const;
    // The day totals of the days `from` to `to`, element i for day from + i, 0 for a day without rows (none for an
    // empty or invalid range): what each ate alone, or what each ate and burnt, from one grouped statement. The
    // day view reads the second at every click.
    QList<qint64> eatenBetween(const QDate& from, const QDate& to) const;
    std::pair<QList<qint64>, QList<qint64>> eatenAndBurntBetween(const QDate& from, const QDate& to) const;
    // Stores one activity as insert() stores a food; returns the new row's rowid.
    qint64 insertActivity(const ActivityEntry& entry) const;
    // Removes the one activity with this rowid (a value of ActivityRowIdColumn); false when there is none.
    bool deleteActivity(qint64 rowId) const;

    // The `limit` foods added most recently (by the order of adding, not by the date added for), newest first,
    // each with its latest add and how many of its adds are dated within the `days` days ending `today`. One
    // statement over the whole table.
    QList<RecentFood> recentFoods(const QDate& today, int days, int limit) const;

    // For the export: every food, activity and weight (of a `weight` table, when the file has one) of the days from
    // `from` to `to`, both included, by date: each day's foods, then its activities, then its weight, each kind in
    // the order added. Handed to `visit` one at a time as the engine reads them, nothing collected, so a decade
    // costs no more memory than a day. `stop`, when given, is asked after each row: true ends the reading there.
    // Returns how many rows were handed over.
    qint64 forEachBetween(const QDate& from, const QDate& to, const std::function<void(const DiaryRowView&)>& visit,
                          const std::function<bool()>& stop = {}) const;

    // Stores one entry in a transaction of its own; when it returns, the row is committed to the file (the
    // engine syncs it to disk). Returns the new row's rowid.
    qint64 insert(const DiaryEntry& entry) const;
    // Removes every food and every activity of the day and no other, together; returns how many went.
    qint64 deleteDay(const QDate& date) const;
    // Removes the one row with this rowid (a value of RowIdColumn); false when there is none.
    bool deleteRow(qint64 rowId) const;
    // Removes the rows with these rowids together, in one transaction; returns how many went.
    qint64 deleteRows(const QList<qint64>& rowIds) const;

private:
    const Database& m_db;
};

} // namespace zv::store
