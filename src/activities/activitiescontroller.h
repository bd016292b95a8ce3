#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TForm_DodajAktivnost;

namespace zv {
class IniFile;
class Session;
} // namespace zv
namespace zv::store {
class Catalog;
}
namespace zv::ui {
class PictureCache;
}

namespace zv::activities {

class ActivitiesPage;

// The Activities page and the add-activity dialog: the activity tree, the energy calculator, the user's own
// activities and their exchange files. It follows the stored profile's current weight through the session, and
// rebuilds its tree whenever the user's own catalog entries change.
class ActivitiesController : public QObject {
    Q_OBJECT

public:
    explicit ActivitiesController(Session& session, QObject* parent = nullptr);
    ~ActivitiesController() override;

    ActivitiesPage* page() const { return m_page; }
    // The add-activity dialog, made at its first use.
    TForm_DodajAktivnost* addDialog();

    // Start-up: the duration from the settings file; the picture switch for the trees.
    void load(const IniFile& ini, bool loadImages);
    // Start-up, once the catalog database is open: the activity tree with the picture switch start-up read.
    void buildTreeAtStart();
    // Made hidden after the main window is shown, in the start order.
    // The duration field as typed, for the write-back at quit.
    QString durationText() const;
    // The "Did you know?" panel's text at start: how many foods and activities the program holds.
    void showCatalogSummary(int groceries);

    // Rebuilds the activity tree, then announces the change so the other catalog trees follow; the please-wait
    // window shows meanwhile when the "draw pictures" box is ticked.
    void PonovoIzgradiDrvca();

    // The selection the calculator and Remove work on.
    const QString& selectedActivity() const { return SelectedActivity; }
    const QString& selectedCoefficient() const { return SelectedCoefficient; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    store::Catalog catalog() const;
    void rebuildActivityTree(bool withPictures);

    void TreeView1MouseUp();
    void Button_SracunajAktivnostClick();
    void AdvGlowButton1Click();
    void addDialogConfirmed();
    void AdvGlowButton2Click();
    void AdvGlowButton3Click();
    void AdvGlowButton4Click();

    Session& m_session;
    ActivitiesPage* m_page;
    TForm_DodajAktivnost* m_addDialog = nullptr;
    std::unique_ptr<ui::PictureCache> m_pictures;
    // Set while this controller announces its own rebuild, so it does not rebuild twice.
    // Whether the last mouse press in the activity tree hit a node.
    bool m_pressedOnNode = false;

    QString SelectedActivity;
    QString SelectedCoefficient;
};

} // namespace zv::activities
