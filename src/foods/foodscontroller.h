#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TForm_DodajNamirnicu;

namespace zv {
class IniFile;
class Session;
} // namespace zv
namespace zv::store {
class QueryModel;
}
namespace zv::ui {
class PictureCache;
}

namespace zv::foods {

class FoodsPage;

// The Foods page and the add-food dialog: the official food list, the local food tree, the portion calculator
// and the user's own foods.
class FoodsController : public QObject {
    Q_OBJECT

public:
    explicit FoodsController(Session& session, QObject* parent = nullptr);
    ~FoodsController() override;

    FoodsPage* page() const { return m_page; }
    TForm_DodajNamirnicu* addDialog() const { return m_addDialog; }

    // The official list over the open nutrient database (the session's); nothing when it could not be opened.
    void openFoodList();
    // Start-up: the portion from the settings file, the Serbian-only parts, the picture switch for the tree.
    void load(const IniFile& ini, bool loadImages);
    void createDialogs();
    // First show: "Show All" in the category list, without running the query it stands for again.
    void showAllCategories();
    // How many foods the official list holds.
    int foodCount() const;
    // The portion field as typed, for the write-back at quit.
    QString portionText() const;

    // The local food tree. At start, once the catalog database is open, it is built in Serbian only; after that
    // it is rebuilt whenever the user's own catalog entries change (in any language).
    void buildFoodTreeAtStart();
    void rebuildFoodTree();

private:
    void buildFoodTree(bool withPictures);
    // Export and import of the user's own foods.
    void AdvGlowButton6Click();
    void AdvGlowButton7Click();

    Session& m_session;
    FoodsPage* m_page;
    store::QueryModel* m_foodList = nullptr;
    TForm_DodajNamirnicu* m_addDialog = nullptr;
    std::unique_ptr<ui::PictureCache> m_treePictures;
};

} // namespace zv::foods
