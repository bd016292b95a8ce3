#pragma once

#include "foods/core/selectedfood.h"
#include "store/catalog.h"

#include <QList>
#include <QString>

#include <optional>

namespace zv::foods {

// A mouse release over the local food tree ("Serbian Database").

// What the release was over.
enum class LocalNode {
    None,     // empty space of the tree
    Category, // a node at level 0
    Food,     // a node at level 1
};

struct LocalPick {
    LocalNode node = LocalNode::None;
    // Food: the node's text. Empty otherwise: every release empties LocalTitle.
    QString localTitle;
    // Food: the four values per gram (the stored per-100-g texts converted and divided by 100); all 0 when one of
    // them does not convert.
    double kcalPerGram = 0;
    double proteinPerGram = 0;
    double fatPerGram = 0;
    double carbsPerGram = 0;
    // Food: its protein, fat and carbohydrate per 100 g as stored; the others none.
    store::Nutrients per100g{};
    // Food and Category: the text of the nutritive value panel and the calculator title (both empty for a category).
    QString nutritiveText;
    QString calculatorTitle;
    // Food and Category: whether the Remove button of the user's own foods is enabled (only for the user's own food).
    // None: the button keeps its state.
    std::optional<bool> removeEnabled;
    // Food: why the food cannot be calculated (a stored value that is no number, named with the food), shown in
    // the nutritive panel below what could be read; empty for a usable food.
    QString problem;

    // Writes LocalTitle, and for a usable food the four per-gram members, the calculator title and the source;
    // for a category or a food with a problem KcalPerGram 0 (the other three keep their values), an empty
    // calculator title and no source. PortionKcal and the shown entry stay as they are.
    void applyTo(SelectedFood& selected) const;
};

// The nutrient text of a local food, from the stored texts unchanged: kcal + " kcal", LF, prot + _("% proteins"),
// LF, UH + _("% carbo-hydrates"), LF, masti + _("% total lipid").
QString localNutrientText(const store::Food& food);

// The text of the nutritive value panel for a local food: "[B]" + name + ", 100 gr:[]", LF, LF, the nutrient text;
// the name through zv::panelLiteral(), so that brackets in it show as typed.
QString localPanelText(const QString& name, const store::Food& food);

// A release over `node`. For a food, `nodeText` is its caption, `categoryText` the caption of its parent node and
// `rows` what store::Catalog::foodsByName(nodeText) read. The row used is the first one filed under
// `categoryText`, else the first one: a user's own food named like a built-in one is then picked (and removable)
// under "Moje namirnice" and the built-in one under its own category.
// Refuses a food when no row has its name (FoodNotFound); the caller then changes nothing. A stored value that does
// not convert is no refusal: the food is shown with its `problem`, cannot be calculated, and the user's own one
// can still be removed.
Outcome<LocalPick> pickLocalNode(LocalNode node, const QString& nodeText = QString(),
                                 const QString& categoryText = QString(), const QList<store::Food>& rows = {});

} // namespace zv::foods
