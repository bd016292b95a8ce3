#pragma once

#include "foods/core/dish.h"
#include "session/dishproposal.h"
#include "store/dishes.h"
#include "store/nutrition.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>

// What the dish editor holds and shows, without widgets: the ingredients with the values looked up once when
// each was added (a keystroke recomputes from them and never asks the database), the texts of the ten values,
// the find box's matches and how diary rows offered as a dish find their foods.

namespace zv::foods {

using DishKind = store::DishIngredientRow::Kind;

// The word the find box and the ingredient grid put beside a food: "official food", "local food", "own food",
// "dish", in the interface's language.
QString dishKindText(DishKind kind);

// A number of grams or servings as the user types it: the system's decimal separator or ".", blanks around it
// aside. None for an empty text; NaN for a text that is no number, which the checks refuse.
std::optional<double> parseDishNumber(const QString& text, const QLocale& locale = QLocale::system());
// The grams of an ingredient as the editor shows them in its grid: "150", "12.5".
QString gramsText(double grams, const QLocale& locale = QLocale::system());

// One ingredient of the dish being edited: the row that will be stored and the food's values per 100 g, read
// when the ingredient came in.
struct EditorIngredient {
    store::DishIngredientRow row;
    // None when the food is gone (an own food removed, a dish removed, a number the nutrient data lacks).
    std::optional<store::NutrientValues> per100g;
    // An inner dish's own least amounts (bit i for value i in the order of Nutrient): what it has of them counts,
    // and the outer dish's value stays a least amount too.
    quint32 leastAmounts = 0;
};

// The ten values of the dish as the editor shows them. A value no ingredient knows shows as unknown; one that
// some ingredients lack as "at least X" with a note naming them.
struct DishValueTexts {
    std::array<QString, store::kNutrientCount> values; // in the order of Nutrient
    std::array<QString, store::kNutrientCount> notes;  // empty for a value every ingredient knows
    QString ingredientSum;                             // the cooked weight's stand-in: "300 g, the ingredients' sum"
    QString missing;                                   // the ingredients whose food is gone; empty when none
};

// The dish's values as they are stored with it: the amount per 100 g of the finished dish, none where no
// ingredient knows the nutrient, and bit i of the mask set where value i is a least amount.
struct DishStoredValues {
    store::NutrientValues per100g;
    quint32 leastAmounts = 0;
};

// The ingredients and weights of the dish in the editor. Every recomputation works on the values kept here.
class DishEditorState {
public:
    void clear();
    void setIngredients(const QList<EditorIngredient>& ingredients);
    void add(const EditorIngredient& ingredient);
    // Out of range: nothing.
    void remove(int index);
    // The grams of ingredient `index` as typed: none or NaN (no number) counts 0 in the values and is refused
    // by the check.
    void setGrams(int index, std::optional<double> grams);
    void setCookedGrams(std::optional<double> grams) { m_cookedGrams = grams; }
    void setServings(std::optional<double> servings) { m_servings = servings; }

    const QList<EditorIngredient>& ingredients() const { return m_ingredients; }
    std::optional<double> cookedGrams() const { return m_cookedGrams; }
    std::optional<double> servings() const { return m_servings; }

    // The values per 100 g of the finished dish from what the state holds now.
    DishValues values() const;
    DishValueTexts texts(const QLocale& locale = QLocale::system()) const;
    DishStoredValues storedValues() const;

    // What checkDish() needs, with `name` as typed.
    DishDraft draft(const QString& name) const;
    // The first ingredient whose grams the check refuses, or whose food is gone; -1 when none.
    int firstBadGrams() const;
    int firstMissing() const;

    // The dish to store under `id` (0: a new one), with the values computed now.
    store::StoredDish toStored(qint64 id, const QString& name) const;

private:
    QList<EditorIngredient> m_ingredients;
    std::optional<double> m_cookedGrams;
    std::optional<double> m_servings;
};

// The texts of one value: its amount, "at least X" when ingredients lack it (named in the note), or the unknown
// sign when no ingredient has any of it (`anyKnown` false): a sum of nothing is no amount of 0.
struct DishValueText {
    QString value;
    QString note;
};
DishValueText dishValueText(const DishValue& value, bool anyKnown, const QLocale& locale = QLocale::system());

// A food the find box can offer.
struct DishCandidate {
    DishKind kind = DishKind::Official;
    qint64 key = 0; // the official number or the dish's id; 0 for local and own foods, found by name
    QString name;

    bool operator==(const DishCandidate&) const = default;
};

// The find box's matches over every food it offers, searched in memory: each name case-folded once, so a
// keystroke costs one substring test per food.
class DishFinder {
public:
    void setCandidates(QList<DishCandidate> candidates);
    bool isEmpty() const { return m_candidates.isEmpty(); }
    // The candidates whose name holds `text` without regard to case (blanks around it aside): names that start
    // with it first, then the others, each group in the order given; at most `limit`. Nothing for an empty text.
    QList<DishCandidate> matches(const QString& text, int limit) const;

private:
    QList<DishCandidate> m_candidates;
    QStringList m_folded;
};

// Diary rows offered as a new dish, matched to foods: an official row by its number (when the nutrient data
// has it), any other by its name, without regard to case, among own foods, then local foods, then dishes. Rows
// matching none are named in `leftOut`.
struct ProposalMatch {
    QList<store::DishIngredientRow> rows;
    QStringList leftOut;
};
struct ProposalFoods {
    std::function<std::optional<QString>(qint64 ndbNo)> officialDescription;
    QStringList ownFoods;
    QStringList localFoods;
    QList<std::pair<qint64, QString>> dishes;
};
ProposalMatch matchProposal(const DishProposal& proposal, const ProposalFoods& foods);

// The note that says which offered rows did not come in.
QString leftOutNote(const QStringList& leftOut);

} // namespace zv::foods
