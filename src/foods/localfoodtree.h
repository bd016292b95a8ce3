#pragma once

#include "foods/core/localfood.h"
#include "foods/core/selectedfood.h"

#include <QString>

#include <memory>

namespace zv {
class Session;
}
namespace zv::ui {
class PictureCache;
}

namespace zv::foods {

class FoodsPage;
class OfficialFoodList;

// The "Serbian Database" sub-page: the tree of local dishes and the user's own foods from the catalog, and what a
// pick in it shows in the column.
class LocalFoodTree {
public:
    LocalFoodTree(Session& session, FoodsPage& page, SelectedFood& selected, OfficialFoodList& officialList);
    ~LocalFoodTree();
    LocalFoodTree(const LocalFoodTree&) = delete;
    LocalFoodTree& operator=(const LocalFoodTree&) = delete;

    // What the start read: whether the tree draws pictures.
    void start(bool withPictures) { m_startPictures = withPictures; }
    // The page's controls exist: the tree is built in Serbian, or in any language when the user's own foods
    // changed before (in English its sub-page is hidden anyway).
    void pageBuilt();
    // The user's own catalog entries changed: the tree is built again, at once or when the page is made.
    void rebuild();

    // A pick in the tree: a category, a food under its category, or no node. A food no longer found is refused
    // (thrown for the caller's box) and nothing changes.
    void categoryPicked();
    void foodPicked(const QString& food, const QString& category);
    void nothingPicked();
    // A local or own food picked elsewhere (the recent list) by its name, as the tree would pick it.
    void pickByName(const QString& food);

private:
    void show(const Outcome<LocalPick>& pick);
    QList<store::Food> foodsNamed(const QString& name) const;
    void build(bool withPictures);

    Session& m_session;
    FoodsPage& m_page;
    SelectedFood& m_selected;
    OfficialFoodList& m_officialList;
    std::unique_ptr<ui::PictureCache> m_pictures;
    bool m_startPictures = true;
    // The user's own foods changed before the page was made: it builds the tree then, in any language.
    bool m_rebuildDue = false;
};

} // namespace zv::foods
