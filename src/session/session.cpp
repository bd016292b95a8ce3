/*
 * Builds the shared services in a fixed order and keeps the profile's current weight in step with
 * the current weight service, with a guard so that a stated weight is announced only once. The
 * catalog and nutrition databases open on request, and each is reset first so that a failed open
 * leaves it null. A catalog rebuild is wrapped in busy announcements while pictures are ticked.
 */
#include "session/session.h"

#include "core/inifile.h"
#include "store/schema.h"

#include <QScopeGuard>

namespace zv {

Session::Session(QString appDir, QObject* parent) : Session(Paths::programFolder(appDir), parent) { }

// Members are built in their declaration order, which this list follows: the installation's
// catalog password must exist before the diary, and the settings and diary must exist before the
// current weight that holds references to them.
Session::Session(Paths paths, QObject* parent)
    : QObject(parent), m_paths(std::move(paths)), m_installation(Installation::loadFile(m_paths.installationFile())),
      m_settings(m_paths.settingsFile()),
      m_diary(m_paths.plannerDatabase(),
              {m_paths.nutritionDatabase(), m_paths.userCatalog(), m_installation.catalogPassword}),
      m_currentWeight(m_diary, m_settings)
{
    connect(&m_currentWeight, &CurrentWeight::changed, this, &Session::currentWeightChanged);
}

void Session::setLanguage(const QString& languageCode, const QString& tablePrefix)
{
    m_language = languageCode;
    m_tablePrefix = tablePrefix;
}

void Session::openCatalog()
{
    m_catalog.reset();
    // Without its installation settings the catalog cannot be opened, and the database's own complaint would
    // blame the catalog file: name the file that is at fault.
    if (!m_installation.problem.isEmpty())
        throw Error(m_installation.problem);
    m_catalog.emplace(store::Database::open({m_paths.userCatalog(), m_installation.catalogPassword,
                                             /*readOnly=*/false, /*create=*/false, &store::catalogSchema()}));
}

void Session::openNutrition()
{
    m_nutrition.reset();
    m_nutrition.emplace(
        store::Database::open({m_paths.nutritionDatabase(), QString(), /*readOnly=*/true, /*create=*/false}));
}

void Session::setProfile(const UserProfile& profile, std::optional<double> statedWeight)
{
    if (statedWeight) {
        m_announcingProfile = true;
        // The guard clears the flag even when set() throws, so a later weight change is announced
        // again.
        const auto done = qScopeGuard([this] { m_announcingProfile = false; });
        m_currentWeight.set(*statedWeight);
    }
    m_profile = profile;
    m_profile.currentWeight = m_currentWeight.kilograms();
    emit profileChanged(m_profile);
}

void Session::currentWeightChanged(double kg)
{
    if (m_announcingProfile || m_profile.currentWeight == kg)
        return;
    m_profile.currentWeight = kg;
    emit profileChanged(m_profile);
}

void Session::announceCatalogChanged()
{
    // Read once, so the closing busyChanged(false) pairs with the opening one even if the box is
    // unticked during the rebuild.
    const bool busy = m_drawPicturesTicked;
    if (busy)
        emit busyChanged(true);
    // The window closes however the rebuild ends.
    const auto done = qScopeGuard([&] {
        if (busy)
            emit busyChanged(false);
    });
    emit catalogChanged();
}

void Session::setMetrics(const BodyMetrics& metrics)
{
    m_metrics = metrics;
    emit metricsChanged(m_metrics);
}

} // namespace zv
