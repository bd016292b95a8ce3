#pragma once

#include "core/bodydata.h"
#include "core/installation.h"
#include "core/paths.h"
#include "session/currentweight.h"
#include "session/diaryservice.h"
#include "session/dishproposal.h"
#include "session/fatlevel.h"
#include "session/settings.h"
#include "store/database.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

namespace zv {

// What several features share during a run: the program folder and its installation settings, the language and
// table prefix chosen at start, the services that own the shared data (the settings file, the diary, the current
// weight), the catalogs, the user's profile and the body metrics computed from it. Features never write into
// each other's pages; whoever changes a shared value goes through its owner here and the others follow the
// owner's change signal.
class Session : public QObject {
    Q_OBJECT

public:
    // appDir is a program folder, ending with "/" (every file in it).
    explicit Session(QString appDir, QObject* parent = nullptr);
    explicit Session(Paths paths, QObject* parent = nullptr);

    // Where each file of the program and of the user is.
    const Paths& paths() const { return m_paths; }
    // The user's settings file "zv.ini", through its only writer.
    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }
    // planner.db: the food and activity diary and the weight log, through their only writer.
    DiaryService& diary() { return m_diary; }
    const DiaryService& diary() const { return m_diary; }
    // The newest weighing of the log, or the settings file's number while the log has none.
    CurrentWeight& currentWeight() { return m_currentWeight; }
    const CurrentWeight& currentWeight() const { return m_currentWeight; }
    const Installation& installation() const { return m_installation; }

    // Chosen once at start from the settings file; a restart is the only way to change them.
    void setLanguage(const QString& languageCode, const QString& tablePrefix);
    const QString& language() const { return m_language; }
    const QString& tablePrefix() const { return m_tablePrefix; }
    // The Serbian interface, with its local food catalog; any other code ("SR" too) counts as English.
    bool isSerbian() const { return m_language == QLatin1String("sr"); }

    // The profile as stored: set at start and by Save, and announced then. Its current weight is the current
    // weight service's, kept in step by the session. A gender click and a lifestyle choice change it quietly; the
    // profile's own panels follow them.
    const UserProfile& profile() const { return m_profile; }
    // The profile's current weight is ignored: it is the current weight service's. `statedWeight` is a weight the
    // user stated as theirs now (My Data's Save with its field changed), handed to that service first; throws
    // with the message for the user when it cannot be stored, and nothing changes then. One announcement.
    void setProfile(const UserProfile& profile, std::optional<double> statedWeight = std::nullopt);
    void setGender(bool female) { m_profile.isFemale = female; }
    void setLifeStyle(int index) { m_profile.lifeStyle = index; }
    const BodyMetrics& metrics() const { return m_metrics; }
    void setMetrics(const BodyMetrics& metrics);

    // The catalogs; null when the file could not be opened (the error has been shown). The open functions throw
    // with the cause.
    const store::Database* catalog() const { return m_catalog ? &*m_catalog : nullptr; }       // exercise.db
    const store::Database* nutrition() const { return m_nutrition ? &*m_nutrition : nullptr; } // nutrition.db
    // The user's catalog with the installation's key: the activities, local foods and the user's own.
    void openCatalog();
    // The official nutrient database, read-only.
    void openNutrition();

    // The tree settings of the My Data page as its fields show them now, saved or not, set quietly at each edit
    // and read at the next rebuild or food click: the fat level the trees' fat icons and the food list's fat
    // indicator are measured against, and whether the "draw pictures" box is ticked, which makes a tree rebuild
    // show the please-wait window.
    const FatLevel& fatLevel() const { return m_fatLevel; }
    void setFatLevel(const FatLevel& level) { m_fatLevel = level; }
    // The picture switch as saved: a saved change counts from the next rebuild on.
    bool picturesInTrees() const { return m_settings.read(keys::LoadImages); }
    bool drawPicturesTicked() const { return m_drawPicturesTicked; }
    void setDrawPicturesTicked(bool ticked) { m_drawPicturesTicked = ticked; }

    // The user's own catalog entries changed (added, removed, imported): every catalog tree rebuilds, under the
    // please-wait window while the "draw pictures" box is ticked.
    void announceCatalogChanged();
    // The user's dishes changed (saved, removed): the dish list and the editor's find box follow.
    void announceDishesChanged() { emit dishesChanged(); }
    // Diary rows offered as a new dish (the Planner's "Save as a dish"): the dish editor opens with them, for
    // the user to name and finish. Features never meet but here.
    void proposeDish(const zv::DishProposal& ingredients) { emit dishProposed(ingredients); }

signals:
    void catalogChanged();
    void dishesChanged();
    void dishProposed(const zv::DishProposal& ingredients);
    // A tree rebuild with pictures begins or ends: the frame shows the please-wait window meanwhile.
    void busyChanged(bool busy);
    void profileChanged(const zv::UserProfile& profile);
    void metricsChanged(const zv::BodyMetrics& metrics);

private:
    void currentWeightChanged(double kg);

    Paths m_paths;
    Installation m_installation;
    Settings m_settings;
    DiaryService m_diary;
    CurrentWeight m_currentWeight;
    std::optional<store::Database> m_catalog;
    std::optional<store::Database> m_nutrition;
    QString m_language = QStringLiteral("en");
    QString m_tablePrefix = QStringLiteral("en");
    UserProfile m_profile;
    BodyMetrics m_metrics;
    FatLevel m_fatLevel{30, QStringLiteral("30")};
    bool m_drawPicturesTicked = true;
    // While setProfile() hands a stated weight on, the profile is announced once, by setProfile().
    bool m_announcingProfile = false;
};

} // namespace zv
