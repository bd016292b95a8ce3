#pragma once

#include "store/diary.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <variant>

// The Foods page's logic without widgets. The foods controller keeps one SelectedFood and, per handler:
//   officialFoodClicked      store::nutrients() of the row, then pickOfficialFood()   (officialfood.h)
//   localFoodClicked         store::Catalog::foodsByName() for a food node, then pickLocalNode()   (localfood.h)
//   calculatePortion         calculatePortion()   (portion.h)
//   categoryChanged, applyFilter, officialPageShown   foodListQueryAt(), foodCount(), filterNoteDue()
//   the find box and the grid's search bar   FoodFilterModel, findRow()   (foodfilter.h)
//   the add-food dialog's "Add"   checkNewFood(), newFoodRecord()   (newfood.h)
// A result that is ok() is shown and then written with applyTo(); a Refusal is shown and nothing else happens.

namespace zv::foods {

// Where the per-gram values of SelectedFood came from.
enum class FoodSource {
    None,     // nothing picked yet, a local category clicked last, or a click into an empty official list
    Official, // a row of the official list
    Local,    // a food of the local tree
};

// The official food a pick or a diary entry is about.
struct OfficialFood {
    QString description; // the full text of the "Foods" column
    qint64 ndbNo = 0;     // the "No." column
};

// The row the Planner's Add commands put into the diary: the last successful calculation of a food of the
// official list, made while the official list was shown. A calculation on the local sub-page, or of a local food,
// never replaces it. The Planner adds the date.
struct PendingEntry {
    QString volumeGr;  // the portion as typed, trimmed of the field's blanks ("0250")
    QString foodTitle; // the food's full description
    qint64 ndbNo = 0;
    qint64 kcal = 0;   // the portion's energy rounded half to even (52.5 -> 52, 53.5 -> 54)

    // The portion in grams (250 for "0250").
    qint64 grams() const;
    // The diary row for `date`.
    store::DiaryEntry diaryEntry(const QDate& date) const;
};

// The food picked last on the Foods page and the last portion calculation. One instance lives in the foods
// controller for the whole run. The pick and calculate functions never change it themselves: they return what
// changes, and applyTo() writes it, so a refused pick or calculation leaves it exactly as it was.
struct SelectedFood {
    // Per gram of the picked food: kcal, and grams of protein, total fat and carbohydrate. KcalPerGram 0 means that
    // no food is picked (a food of 0 kcal counts as none).
    double KcalPerGram = 0;
    double ProteinPerGram = 0;
    double FatPerGram = 0;
    double CarbsPerGram = 0;
    // The energy of the last calculated portion in kcal, not rounded; 0 after a calculation without a food.
    double PortionKcal = 0;
    // The name of the local food picked last (what Remove removes); empty when the last click in the local tree
    // was not on a food.
    QString LocalTitle;
    // What the Planner's Add commands record; none until the first calculation of an official food.
    std::optional<foods::PendingEntry> PendingEntry;

    // The calculator title, the right caption of the calculator panel: the local food's full name, or the
    // official description cut to 33 characters; empty after a click on a local category.
    QString calculatorTitle;
    FoodSource source = FoodSource::None;
    // The official food the per-gram values belong to (set by an official pick, kept by a local one so that the
    // pending entry never mixes a local food's energy with an official food's name).
    std::optional<OfficialFood> officialFood;
};

// Why a handler changes nothing at all. `message` is in the user's language. The caller shows it and keeps every
// value, text and control state it had.
struct Refusal {
    enum class Kind {
        // The portion field is empty: a balloon hint at the calculator panel with the header _("Error"),
        // the error icon, for kPortionBalloonMs.
        EmptyPortion,
        // The following are shown in the program's error message box (throwing zv::Error(message) before anything
        // changes does that).
        PortionNotANumber,     // the portion has a blank between digits or is no whole number; names the field
        StoredValueNotANumber, // a value stored for a local food does not convert; names the food and the value
        FoodNotFound,          // the local food clicked has no row any more; names the food
        FatLevelNotANumber,    // the fat level field of the My Data page holds no whole number; names the field
    };
    Kind kind;
    QString message;
};

inline constexpr int kPortionBalloonMs = 2500;

// A handler's result: either what changes, or a refusal.
template <typename T>
class Outcome {
public:
    Outcome(T value) : m_state(std::move(value)) {}
    Outcome(Refusal refusal) : m_state(std::move(refusal)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(m_state); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Refusal& refusal() const { return std::get<Refusal>(m_state); }

private:
    std::variant<T, Refusal> m_state;
};

// A number stored as text with "." as the decimal point (the local food table, the add-food dialog): blanks
// around it are ignored; a sign, digits with at most one ".", an exponent. Anything else, a blank between digits
// included, gives none. The system's decimal separator plays no part, so a stored value reads the same in every
// locale.
std::optional<double> readDotNumber(const QString& text);

} // namespace zv::foods
