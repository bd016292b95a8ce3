/*
 * Holds the dish editor's ingredient rows, cooked weight and servings, and derives from them what
 * the editor shows and stores. values() passes the rows to dishValues(). When an inner dish
 * carries least amounts, it rebuilds the lacking lists; texts() and storedValues() both start from
 * values(). draft() feeds checkDish(), and toStored() builds the record to save. DishFinder folds
 * the candidate names once in setCandidates() for matches(), and matchProposal() maps proposed
 * rows onto official, own and local foods and dishes.
 */
#include "foods/core/disheditorstate.h"

#include "core/numbers.h"
#include "core/translation.h"
#include "foods/core/officialfood.h"

#include <cmath>

namespace zv::foods {

QString dishKindText(DishKind kind)
{
    switch (kind) {
    case DishKind::Official:
        return _("official food");
    case DishKind::Local:
        return _("local food");
    case DishKind::Own:
        return _("own food");
    case DishKind::Dish:
        return _("dish");
    }
    // A value outside the enum gives an empty text.
    return QString();
}

// Returns none for blank text and NaN for text that is no number, so callers can tell "not given"
// from "wrong". With a German locale, "1,5" parses as 1.5; "1.5" fails the locale, because "."
// groups there and groups are refused, and goes on to parseDotNumber().
std::optional<double> parseDishNumber(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The locale's own form first, without group separators (no amount here needs them, and "1.5" must not become
    // 15 where "." groups thousands); "." as well, which every keyboard has and the program writes everywhere.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = plain.toDouble(trimmed, &ok);
    if (ok && std::isfinite(value))
        return value;
    if (const std::optional<double> dotted = parseDotNumber(trimmed))
        return dotted;
    // NaN keeps a bad entry visible: usableGrams() counts it as 0, firstBadGrams() and checkDish()
    // refuse it.
    return std::nan("");
}

QString gramsText(double grams, const QLocale& locale) { return formatGeneral(grams, 15, locale); }

void DishEditorState::clear()
{
    m_ingredients.clear();
    m_cookedGrams.reset();
    m_servings.reset();
}

void DishEditorState::setIngredients(const QList<EditorIngredient>& ingredients) { m_ingredients = ingredients; }

void DishEditorState::add(const EditorIngredient& ingredient) { m_ingredients.append(ingredient); }

void DishEditorState::remove(int index)
{
    // An index out of range is ignored.
    if (index >= 0 && index < m_ingredients.size())
        m_ingredients.removeAt(index);
}

void DishEditorState::setGrams(int index, std::optional<double> grams)
{
    // None is stored as 0, which firstBadGrams() then reports, since 0 is not above 0.
    if (index >= 0 && index < m_ingredients.size())
        m_ingredients[index].row.grams = grams.value_or(0);
}

namespace {

// Grams the arithmetic can use: a text that is no number counts nothing until the user corrects it.
double usableGrams(double grams) { return std::isfinite(grams) ? grams : 0; }

// Bit i stands for nutrient index i: mask 0b101 marks nutrients 0 and 2 as least amounts.
bool isLeast(quint32 mask, std::size_t i) { return (mask >> i) & 1U; }

} // namespace

DishValues DishEditorState::values() const
{
    QList<DishIngredient> parts;
    parts.reserve(m_ingredients.size());
    bool innerLeast = false;
    for (const EditorIngredient& ingredient : m_ingredients) {
        parts.append({ingredient.row.name, usableGrams(ingredient.row.grams), ingredient.per100g});
        // An inner dish's least bits count only while its values are there; a gone food is already
        // lacking everywhere.
        innerLeast = innerLeast || (ingredient.per100g && ingredient.leastAmounts != 0);
    }
    // A cooked weight that is no number counts as not given, so the ingredients' sum is used.
    const std::optional<double> cooked = m_cookedGrams && std::isfinite(*m_cookedGrams) ? m_cookedGrams
                                                                                        : std::optional<double>();
    DishValues dish = dishValues(parts, cooked);
    // Without inner least amounts, dishValues()' lacking lists are already right.
    if (!innerLeast)
        return dish;
    // An inner dish's least amount adds what it has and leaves the outer value a least one, naming the inner
    // dish among those that lack it, in the order of the dish.
    for (std::size_t i = 0; i < dish.per100g.size(); ++i) {
        // An ingredient lacks nutrient i when its food is gone, its value is none or its bit i is
        // set. An inner dish with protein 3 and the protein bit set still adds its 3, yet is named
        // here.
        QStringList lacking;
        for (const EditorIngredient& ingredient : m_ingredients)
            if (!ingredient.per100g || !ingredient.per100g->values[i] || isLeast(ingredient.leastAmounts, i))
                lacking.append(ingredient.row.name);
        dish.per100g[i].lackingIn = lacking;
    }
    return dish;
}

DishValueText dishValueText(const DishValue& value, bool anyKnown, const QLocale& locale)
{
    if (!anyKnown) {
        // As texts() calls it, an empty list here means the dish has no ingredients, so there is
        // no note.
        if (value.lackingIn.isEmpty())
            return {noValueText(), QString()};
        return {noValueText(), _("None of the ingredients has this value.")};
    }
    const QString amount = nutrientText(shownNutrient(value.amount), locale);
    if (!value.atLeast())
        return {amount, QString()};
    return {_("at least %1").arg(amount),
            _("Some ingredients lack this value: %1").arg(value.lackingIn.join(QStringLiteral(", ")))};
}

// Both texts and notes are indexed like the nutrients; a value counts as known when any ingredient
// has it, even a least one.
DishValueTexts DishEditorState::texts(const QLocale& locale) const
{
    const DishValues dish = values();
    DishValueTexts shown;
    for (std::size_t i = 0; i < dish.per100g.size(); ++i) {
        bool anyKnown = false;
        for (const EditorIngredient& ingredient : m_ingredients)
            anyKnown = anyKnown || (ingredient.per100g && ingredient.per100g->values[i]);
        const DishValueText text = dishValueText(dish.per100g[i], anyKnown, locale);
        shown.values[i] = text.value;
        shown.notes[i] = text.note;
    }
    shown.ingredientSum = _("%1 g (the ingredients' sum)").arg(gramsText(dish.ingredientGrams, locale));
    if (!dish.missingFoods.isEmpty())
        shown.missing =
            _("Missing ingredients, their food is gone: %1").arg(dish.missingFoods.join(QStringLiteral(", ")));
    return shown;
}

// Only nutrients some ingredient knows get an amount; the others stay unset. A least amount at
// nutrient index 3 sets 1U << 3 = 8.
DishStoredValues DishEditorState::storedValues() const
{
    const DishValues dish = values();
    DishStoredValues stored;
    for (std::size_t i = 0; i < dish.per100g.size(); ++i) {
        bool anyKnown = false;
        for (const EditorIngredient& ingredient : m_ingredients)
            anyKnown = anyKnown || (ingredient.per100g && ingredient.per100g->values[i]);
        if (anyKnown)
            stored.per100g.values[i] = dish.per100g[i].amount;
        if (dish.per100g[i].atLeast())
            stored.leastAmounts |= 1U << i;
    }
    return stored;
}

// Grams go as entered, NaN included, so checkDish() refuses them, whereas values() counts them as
// 0.
DishDraft DishEditorState::draft(const QString& name) const
{
    DishDraft draft{name, {}, m_cookedGrams, m_servings};
    for (const EditorIngredient& ingredient : m_ingredients)
        draft.ingredients.append({ingredient.row.name, ingredient.row.grams, ingredient.per100g});
    return draft;
}

// Uses the same range as checkDish() and gives the row index, or -1 when every row is fine.
int DishEditorState::firstBadGrams() const
{
    for (int i = 0; i < m_ingredients.size(); ++i) {
        const double grams = m_ingredients[i].row.grams;
        if (!(std::isfinite(grams) && grams > 0 && grams <= kMostDishGrams))
            return i;
    }
    return -1;
}

// The first row whose food is gone, or -1.
int DishEditorState::firstMissing() const
{
    for (int i = 0; i < m_ingredients.size(); ++i)
        if (!m_ingredients[i].per100g)
            return i;
    return -1;
}

store::StoredDish DishEditorState::toStored(qint64 id, const QString& name) const
{
    const DishStoredValues values = storedValues();
    store::StoredDish dish;
    dish.id = id;
    // Trimmed as checkDish() trims it, so the stored name is the one that was checked.
    dish.name = name.trimmed();
    dish.cookedGrams = m_cookedGrams;
    dish.servings = m_servings;
    dish.per100g = values.per100g;
    dish.leastAmounts = values.leastAmounts;
    for (const EditorIngredient& ingredient : m_ingredients)
        dish.ingredients.append(ingredient.row);
    return dish;
}

// m_folded[i] is candidate i's folded name; both lists must stay the same length and order for
// matches().
void DishFinder::setCandidates(QList<DishCandidate> candidates)
{
    m_candidates = std::move(candidates);
    m_folded.clear();
    m_folded.reserve(m_candidates.size());
    for (const DishCandidate& candidate : m_candidates)
        m_folded.append(candidate.name.toCaseFolded());
}

// Names that start with the text come first, then names that hold it further in, each in candidate
// order, at most limit in all. With limit 3 and "ap" over Grape, Apple, Apricot, Snap pea, the
// result is Apple, Apricot, Grape.
QList<DishCandidate> DishFinder::matches(const QString& text, int limit) const
{
    const QString folded = text.trimmed().toCaseFolded();
    QList<DishCandidate> starting;
    QList<DishCandidate> inside;
    // Empty text finds nothing rather than everything.
    if (folded.isEmpty() || limit <= 0)
        return starting;
    // The scan ends early once limit names that start with the text are found.
    for (qsizetype i = 0; i < m_candidates.size() && starting.size() < limit; ++i) {
        const qsizetype at = m_folded[i].indexOf(folded);
        if (at == 0)
            starting.append(m_candidates[i]);
        else if (at > 0 && inside.size() < limit)
            inside.append(m_candidates[i]);
    }
    starting += inside.mid(0, limit - starting.size());
    return starting;
}

namespace {

// The first name of `names` that equals `name` without regard to case; none when none does.
std::optional<QString> sameName(const QStringList& names, const QString& folded)
{
    // The caller passes the folded name, so only the candidates are folded here.
    for (const QString& candidate : names)
        if (candidate.toCaseFolded() == folded)
            return candidate;
    return std::nullopt;
}

} // namespace

// Rows keep the proposal's order. An unmatched title goes to leftOut instead of rows. Titles are
// compared trimmed and folded against own foods, then local foods, then dishes; the first match
// wins.
ProposalMatch matchProposal(const DishProposal& proposal, const ProposalFoods& foods)
{
    ProposalMatch match;
    for (const ProposedIngredient& row : proposal) {
        store::DishIngredientRow ingredient;
        ingredient.grams = double(row.grams);
        if (row.ndbNo) {
            // An official row is its number: its title in the diary is cut short, and a food renamed since keeps it.
            if (const std::optional<QString> description = foods.officialDescription
                    ? foods.officialDescription(*row.ndbNo)
                    : std::nullopt) {
                ingredient.kind = DishKind::Official;
                ingredient.ndbNo = row.ndbNo;
                ingredient.name = *description;
                match.rows.append(ingredient);
            } else {
                // A number the catalog does not know, or no lookup given, leaves the row out under
                // its title.
                match.leftOut.append(row.foodTitle);
            }
            continue;
        }
        const QString folded = row.foodTitle.trimmed().toCaseFolded();
        if (const auto own = sameName(foods.ownFoods, folded)) {
            ingredient.kind = DishKind::Own;
            ingredient.name = *own;
        } else if (const auto local = sameName(foods.localFoods, folded)) {
            ingredient.kind = DishKind::Local;
            ingredient.name = *local;
        } else {
            // The first dish of that name wins.
            for (const auto& [id, name] : foods.dishes) {
                if (name.toCaseFolded() == folded) {
                    ingredient.kind = DishKind::Dish;
                    ingredient.dishId = id;
                    ingredient.name = name;
                    break;
                }
            }
            if (!ingredient.dishId) {
                match.leftOut.append(row.foodTitle);
                continue;
            }
        }
        match.rows.append(ingredient);
    }
    return match;
}

// No note when nothing was left out.
QString leftOutNote(const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return QString();
    return _("Left out, no food of that name was found: %1").arg(leftOut.join(QStringLiteral(", ")));
}

} // namespace zv::foods
