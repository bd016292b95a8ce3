#include "session/session.h"

#include "core/inifile.h"

#include <QScopeGuard>

namespace zv {

Session::Session(QString appDir, QObject* parent) : Session(Paths::programFolder(appDir), parent) { }

Session::Session(Paths paths, QObject* parent)
    : QObject(parent), m_paths(std::move(paths)), m_installation(Installation::loadFile(m_paths.installationFile()))
{ }

QString Session::settingsPath() const { return m_paths.settingsFile(); }

void Session::setLanguage(const QString& languageCode, const QString& tablePrefix)
{
    m_language = languageCode;
    m_tablePrefix = tablePrefix;
}

void Session::setProfile(const UserProfile& profile)
{
    m_profile = profile;
    emit profileChanged(m_profile);
}

bool Session::picturesInTrees() const { return IniFile(settingsPath()).read(keys::LoadImages); }

void Session::announceCatalogChanged()
{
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
