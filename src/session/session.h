#pragma once

#include "core/bodydata.h"
#include "core/installation.h"
#include "core/paths.h"
#include "session/fatlevel.h"
#include "store/database.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

namespace zv {

// What several features read during a run: the program folder and its installation settings, the language and
// table prefix chosen at start, the open databases, the user's profile and the body metrics computed from it.
// Features never write into each other's pages; whoever changes a shared value sets it here and the others
// follow the change signal.
class Session : public QObject {
    Q_OBJECT

public:
    // appDir is a program folder, ending with "/" (every file in it).
    explicit Session(QString appDir, QObject* parent = nullptr);
    explicit Session(Paths paths, QObject* parent = nullptr);

    // Where each file of the program and of the user is.
    const Paths& paths() const { return m_paths; }
    // The user's settings file "zv.ini".
    QString settingsPath() const;
    const Installation& installation() const { return m_installation; }

    // Chosen once at start from the settings file; a restart is the only way to change them.
    void setLanguage(const QString& languageCode, const QString& tablePrefix);
    const QString& language() const { return m_language; }
    const QString& tablePrefix() const { return m_tablePrefix; }
    // The Serbian interface, with its local food catalog; any other code ("SR" too) counts as English.
    bool isSerbian() const { return m_language == QLatin1String("sr"); }

    // The profile as stored: set at start and by Save, and announced then (the activity calculator takes the
    // current weight from it). A gender click and a lifestyle choice change it quietly; the profile's own panels
    // follow them.
    const UserProfile& profile() const { return m_profile; }
    void setProfile(const UserProfile& profile);
    void setGender(bool female) { m_profile.isFemale = female; }
    void setLifeStyle(int index) { m_profile.lifeStyle = index; }
    const BodyMetrics& metrics() const { return m_metrics; }
    void setMetrics(const BodyMetrics& metrics);

    // The databases; empty when the file could not be opened (the error has been shown).
    std::optional<store::Database> catalog;   // exercise.db: catalogs, the user's activities and foods
    std::optional<store::Database> nutrition; // nutrition.db, read-only
    std::optional<store::Database> planner;   // planner.db: the diary

    // The tree settings of the My Data page as its fields show them now, saved or not, set quietly at each edit
    // and read at the next rebuild or food click: the fat level the trees' fat icons and the food list's fat
    // indicator are measured against, and whether the "draw pictures" box is ticked, which makes a tree rebuild
    // show the please-wait window.
    const FatLevel& fatLevel() const { return m_fatLevel; }
    void setFatLevel(const FatLevel& level) { m_fatLevel = level; }
    // The picture switch as the settings file holds it now: a saved change counts from the next rebuild on.
    bool picturesInTrees() const;
    bool drawPicturesTicked() const { return m_drawPicturesTicked; }
    void setDrawPicturesTicked(bool ticked) { m_drawPicturesTicked = ticked; }

    // The user's own catalog entries changed (added, removed, imported): every catalog tree rebuilds, under the
    // please-wait window while the "draw pictures" box is ticked.
    void announceCatalogChanged();

    // Whoever writes the diary (an add, a removal) announces the days it touched, `from` to `to` inclusive.
    void announceDiaryChanged(const QDate& from, const QDate& to) { emit diaryChanged(from, to); }

signals:
    void catalogChanged();
    // A tree rebuild with pictures begins or ends: the frame shows the please-wait window meanwhile.
    void busyChanged(bool busy);
    void profileChanged(const zv::UserProfile& profile);
    void metricsChanged(const zv::BodyMetrics& metrics);
    // Diary rows of the days `from` to `to` (inclusive) were added or removed: a chart, an export or a weight page
    // showing those days reads them again.
    void diaryChanged(const QDate& from, const QDate& to);

private:
    Paths m_paths;
    Installation m_installation;
    QString m_language = QStringLiteral("en");
    QString m_tablePrefix = QStringLiteral("en");
    UserProfile m_profile;
    BodyMetrics m_metrics;
    FatLevel m_fatLevel{30, QStringLiteral("30")};
    bool m_drawPicturesTicked = true;
};

} // namespace zv
