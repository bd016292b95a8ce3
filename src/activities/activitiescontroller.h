#pragma once

#include "session/diaryentrymessage.h"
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

    QWidget* page() const;
    QList<Page> pages() const override;
    // The add-activity dialog, made at its first use.
    AddActivityDialog* addDialog();

    // Start: the duration from the settings file, and the activity tree with the picture switch it holds.
    void start(const IniFile& ini) override;
    // The "Did you know?" panel's text: how many foods and activities the program holds.
    void firstShow() override;
    // The duration as typed; a field that holds no whole number refuses the quit's write.
    QList<IniFile::Entry> entriesToSaveAtQuit() const override;

    // Announces a change of the catalog: every catalog tree rebuilds, this one first; the please-wait window shows
    // meanwhile when the "draw pictures" box is ticked.
    void rebuildCatalogTrees();

    // The selection the calculator and Remove work on.
    const QString& selectedActivity() const { return m_selectedActivity; }
    const QString& selectedCoefficient() const { return m_selectedCoefficient; }

private:
    store::Catalog catalog() const;
    void rebuildActivityTree(bool withPictures);

    // A click in the tree: the node it picked, or none, which forgets the picked activity.
    void categoryPicked(const QString& category);
    void activityPicked(const QString& activity, const QString& category);
    void nothingPicked();
    // The picked node's coefficient, and whether it is one of the user's own activities.
    void picked(const QString& caption, const QString& coefficient, bool custom);
    void calculateEnergy();
    // Stores the activity the result panel shows in the diary, for today, yesterday or a day picked in the date
    // dialog.
    void addToDiary(AddDay day);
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
