#include "app/update/updatecheck.h"

#include "app/system.h"
#include "app/tsplashform.h"
#include "app/update/updater.h"
#include "core/translation.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QUrl>
#include <QWidget>

namespace zv::update {

using ui::Dialogs;

UpdateCheck::UpdateCheck(QWidget* parent, QWidget* pleaseWait, const QString& appDir,
                         const Installation& installation, std::function<void()> quitWithoutAsking)
    : QObject(parent), m_parent(parent), m_pleaseWait(pleaseWait), m_appDir(appDir), m_installation(installation),
      m_quitWithoutAsking(std::move(quitWithoutAsking)), m_isOnline(&UpdateCheck::platformSaysOnline),
      m_updater(new Updater(parent, this))
{
    m_updater->setProgramFolder(m_appDir);
    m_updater->setSetupFileName(m_installation.setupFileName.isEmpty() ? Installation::defaultSetupFileName()
                                                                       : m_installation.setupFileName);
    m_updater->setDefaultSetupUrl(QUrl(m_installation.setupUrl));
    m_updater->setTimeout(std::chrono::seconds(m_installation.updateTimeoutSeconds > 0
                                                   ? m_installation.updateTimeoutSeconds
                                                   : Installation::defaultUpdateTimeoutSeconds));

    connect(m_updater, &Updater::noUpdateAvailable, this, &UpdateCheck::acAutoUpgrader1NoUpdateAvailable);
    connect(m_updater, &Updater::beginUpgrade, this, &UpdateCheck::acAutoUpgrader1BeginUpgrade);
    connect(m_updater, &Updater::laterUpgrade, this, &UpdateCheck::acAutoUpgrader1LaterUpgrade);
    connect(m_updater, &Updater::endUpgrade, this, &UpdateCheck::acAutoUpgrader1EndUpgrade);
    connect(m_updater, &Updater::failed, this, &UpdateCheck::acAutoUpgrader1Failed);
}

void UpdateCheck::setOnlineTest(std::function<bool()> isOnline)
{
    m_isOnline = isOnline ? std::move(isOnline) : std::function<bool()>(&UpdateCheck::platformSaysOnline);
}

bool UpdateCheck::platformSaysOnline()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = QNetworkInformation::instance();
    // No backend, or one that cannot tell: the request itself will show whether the site can be reached.
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    // "Local" and "Site" are not taken as offline either: behind a proxy the web site may well be reachable.
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void UpdateCheck::AdvToolBarButton4Click()
{
    // The wizard of a check under way is still open, or its download still running.
    if (m_updater->isBusy())
        return;
    if (Dialogs::message(m_parent, Dialogs::Kind::Confirmation,
                         _("Check software updates? Internet connection required."), Dialogs::Buttons::YesNo)
        != Dialogs::Result::Yes)
        return;
    if (!m_isOnline()) {
        Dialogs::message(m_parent, Dialogs::Kind::Error,
                         _("You are offline! Please, connect to the internet and try again."));
        return;
    }
    if (m_pleaseWait) {
        if (auto* form = qobject_cast<TForm_PleaseWait*>(m_pleaseWait.data()))
            form->showOver(m_parent ? m_parent->window() : nullptr);
        else
            m_pleaseWait->show();
    }
    m_updater->check(QUrl(m_installation.updateInfoUrl.trimmed()));
}

void UpdateCheck::closePleaseWait()
{
    if (m_pleaseWait)
        m_pleaseWait->hide();
}

void UpdateCheck::acAutoUpgrader1NoUpdateAvailable()
{
    closePleaseWait();
    Dialogs::message(m_parent, Dialogs::Kind::Information, _("No update available."));
}

void UpdateCheck::acAutoUpgrader1BeginUpgrade(const QString&)
{
    // The wizard takes over from here.
    closePleaseWait();
}

void UpdateCheck::acAutoUpgrader1LaterUpgrade()
{
    closePleaseWait();
}

void UpdateCheck::acAutoUpgrader1Failed(const QString& text)
{
    closePleaseWait();
    Dialogs::message(m_parent, Dialogs::Kind::Error, text);
}

void UpdateCheck::acAutoUpgrader1EndUpgrade(const QString& setupPath)
{
    const QString download = setupPath + Updater::downloadSuffix();
    // Only the file just downloaded and verified may start: a setup program left from an earlier upgrade is not
    // started in its place.
    if (!QFileInfo(download).isFile()) {
        Dialogs::message(m_parent, Dialogs::Kind::Error,
                         _("The downloaded setup program is missing. Please try the update again."));
        return;
    }
    // The setup program of an earlier upgrade gives way to the new one.
    QFile::remove(setupPath);
    const bool renamed = QFile::rename(download, setupPath);
    if (QFileInfo::exists(download))
        QFile::remove(download);
    if (!renamed) {
        Dialogs::message(m_parent, Dialogs::Kind::Error,
                         _("The downloaded setup program could not be put in place of the old one:") + u'\n'
                             + QFileInfo(setupPath).fileName());
        return;
    }
    // Ending without the setup running would leave the user with neither the new version nor the old one
    // open: stay, and say where the setup program is.
    if (!sys::startProgram(setupPath)) {
        Dialogs::message(m_parent, Dialogs::Kind::Error,
                         _("The setup program could not be started. You can start it yourself:") + u'\n'
                             + QDir::toNativeSeparators(setupPath));
        return;
    }
    if (m_quitWithoutAsking)
        m_quitWithoutAsking();
}

} // namespace zv::update
