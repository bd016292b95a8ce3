#pragma once

#include "ui/pagecontroller.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class AddActivityDialog;
class QTreeWidgetItem;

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
class ActivitiesController : public QObject, public ui::PageController {
    Q_OBJECT

public:
    explicit ActivitiesController(Session& session, QObject* parent = nullptr);
    ~ActivitiesController() override;

    ActivitiesPage* page() const { return m_page; }
    // The add-activity dialog, made at its first use.
    AddActivityDialog* addDialog();

    // Start-up: the duration from the settings file; the picture switch for the trees.
    void load(const IniFile& ini, bool loadImages);
    // Start-up, once the catalog database is open: the activity tree with the picture switch start-up read.
    void buildTreeAtStart();
    // The duration as typed; a field that holds no whole number refuses the quit's write.
    QList<IniFile::Entry> entriesToSaveAtQuit() const override;
    // The "Did you know?" panel's text at start: how many foods and activities the program holds.
    void showCatalogSummary(int groceries);

    // Announces a change of the catalog: every catalog tree rebuilds, this one first; the please-wait window shows
    // meanwhile when the "draw pictures" box is ticked.
    void rebuildCatalogTrees();

    // The selection the calculator and Remove work on.
    const QString& selectedActivity() const { return m_selectedActivity; }
    const QString& selectedCoefficient() const { return m_selectedCoefficient; }

signals:
    // The activity the result panel shows, to be stored in the diary: 0 for today, 1 for yesterday, 2 for a day
    // picked in the date dialog. Balloons point at `anchor`.
    void addToDiaryRequested(int day, const QString& title, qint64 minutes, qint64 kcal, QWidget* anchor);

private:
    store::Catalog catalog() const;
    void rebuildActivityTree(bool withPictures);

    void activityClicked(const QTreeWidgetItem* node);
    void calculateEnergy();
    void addToDiary(int day);
    // False, after telling the user why, when the catalog the user's own activities live in is not open.
    bool catalogOpen();
    void addOwnActivity();
    void addDialogConfirmed();
    void removeOwnActivity();
    void exportOwnActivities();
    void importOwnActivities();

    Session& m_session;
    ActivitiesPage* m_page;
    AddActivityDialog* m_addDialog = nullptr;
    std::unique_ptr<ui::PictureCache> m_pictures;

    QString m_selectedActivity;
    QString m_selectedCoefficient;

    // The last successful calculation, with the inputs it was made from: what the result panel shows while
    // the inputs are unchanged. A calculation that fails forgets it.
    struct Calculated {
        QString title;
        qint64 minutes = 0;
        qint64 kcal = 0;
        QString weightText;
        QString durationText;
        QString coefficient;
    };
    std::optional<Calculated> m_calculated;
};

} // namespace zv::activities
