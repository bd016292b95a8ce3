#include "app/update/updatecheck.h"

#include "app/splashscreen.h"
#include "app/update/updaterapi.h"
#include "core/translation.h"
#include "ui/dialogs.h"
#include "ui/moduleloader.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace zv::update {

using ui::Dialogs;

UpdateCheck::UpdateCheck(QWidget* parent, PleaseWaitWindow* pleaseWait, const QString& appDir,
                         const Installation& installation, std::function<void()> quitWithoutAsking)
    : QObject(parent), m_parent(parent), m_pleaseWait(pleaseWait), m_appDir(appDir), m_installation(installation),
      m_quitWithoutAsking(std::move(quitWithoutAsking)), m_open(&QDesktopServices::openUrl), m_moduleFolder(appDir)
{ }

bool UpdateCheck::haveUpdater()
{
    if (m_updater)
        return true;
    QString error;
    if (m_makeUpdater) {
        m_updater = m_makeUpdater(m_parent, this);
    } else {
        if (UpdaterModule* module = ui::loadModule<UpdaterModule>(m_moduleFolder, &error))
            m_updater = module->makeUpdater(m_parent, this);
    }
    if (!m_updater) {
        Dialogs::message(m_parent, Dialogs::Kind::Error, _("Updates cannot be checked for: %1").arg(error));
        return false;
    }
    m_updater->setTimeout(std::chrono::seconds(m_installation.updateTimeoutSeconds > 0
                                                   ? m_installation.updateTimeoutSeconds
                                                   : Installation::defaultUpdateTimeoutSeconds));
    connect(m_updater, &UpdaterApi::noUpdateAvailable, this, &UpdateCheck::onNoUpdateAvailable);
    connect(m_updater, &UpdaterApi::beginUpgrade, this, &UpdateCheck::onUpgradeBegins);
    connect(m_updater, &UpdaterApi::laterUpgrade, this, &UpdateCheck::onUpgradeLater);
    connect(m_updater, &UpdaterApi::endUpgrade, this, &UpdateCheck::onUpgradeEnded);
    connect(m_updater, &UpdaterApi::failed, this, &UpdateCheck::onCheckFailed);
    if (m_pleaseWait)
        connect(m_pleaseWait, &PleaseWaitWindow::cancelRequested, m_updater, &UpdaterApi::cancelCheck);
    return true;
}

void UpdateCheck::setOnlineTest(std::function<bool()> isOnline) { m_isOnline = std::move(isOnline); }

void UpdateCheck::setOpener(std::function<bool(const QUrl&)> open)
{
    m_open = open ? std::move(open) : std::function<bool(const QUrl&)>(&QDesktopServices::openUrl);
}

QString UpdateCheck::downloadFolder(InstallKind kind) const
{
    // A folder of the download's own inside the usual one: whatever name the web site gives, the download cannot
    // land on the program, its data or a file of the user's.
    const QString own = QStringLiteral("zelvora-update/");
    if (kind == InstallKind::ProgramFolder)
        return m_appDir + own;
    // An installed program's folder is the system's, not the user's to write into.
    QString folder = m_installedDownloadFolder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        folder += u'/';
        // The user's download folder of a new account may not exist yet; the updater makes only its own.
        QDir().mkpath(folder);
    }
    return folder + own;
}

void UpdateCheck::checkForUpdates()
{
    if (!haveUpdater())
        return;
    if (m_updater->isBusy()) {
        // A second click finds the check under way and shows where it stands.
        QWidget* running = m_updater->isChecking() ? static_cast<QWidget*>(m_pleaseWait.data()) : m_updater->wizard();
        if (running) {
            running->show();
            running->raise();
            running->activateWindow();
        }
        return;
    }
    if (Dialogs::message(m_parent, Dialogs::Kind::Confirmation,
                         _("Check software updates? Internet connection required."), Dialogs::Buttons::YesNo)
        != Dialogs::Result::Yes)
        return;
    if (!(m_isOnline ? m_isOnline() : m_updater->platformSaysOnline())) {
        Dialogs::message(m_parent, Dialogs::Kind::Error,
                         _("You are offline! Please, connect to the internet and try again."));
        return;
    }
    const InstallKind kind = m_installKind;
    m_updater->setInstallKind(kind);
    m_updater->setDownloadFolder(downloadFolder(kind));
    showPleaseWait();
    m_updater->check(QUrl(m_installation.updateInfoUrl.trimmed()));
}

void UpdateCheck::showPleaseWait()
{
    if (!m_pleaseWait)
        return;
    m_pleaseWait->setCancelable(true);
    m_pleaseWait->showOver(m_parent ? m_parent->window() : nullptr);
}

void UpdateCheck::closePleaseWait()
{
    if (!m_pleaseWait)
        return;
    m_pleaseWait->hide();
    m_pleaseWait->setCancelable(false);
}

void UpdateCheck::onNoUpdateAvailable()
{
    closePleaseWait();
    Dialogs::message(m_parent, Dialogs::Kind::Information, _("No update available."));
}

void UpdateCheck::onUpgradeBegins(const QString&)
{
    // The wizard takes over from here.
    closePleaseWait();
}

void UpdateCheck::onUpgradeLater() { closePleaseWait(); }

void UpdateCheck::onCheckFailed(const QString& text)
{
    closePleaseWait();
    Dialogs::message(m_parent, Dialogs::Kind::Error, text);
}

void UpdateCheck::onUpgradeEnded(const QString& targetPath)
{
    const QString download = targetPath + UpdaterApi::downloadSuffix();
    // Only the file just downloaded and verified is handed on: a file left from an earlier upgrade is not
    // opened in its place.
    if (!QFileInfo(download).isFile()) {
        Dialogs::message(m_parent, Dialogs::Kind::Error,
                         _("The downloaded file is missing. Please try the update again."));
        return;
    }
    // The file of an earlier upgrade gives way to the new one.
    QFile::remove(targetPath);
    const bool renamed = QFile::rename(download, targetPath);
    if (QFileInfo::exists(download))
        QFile::remove(download);
    if (!renamed) {
        Dialogs::message(m_parent, Dialogs::Kind::Error,
                         _("The downloaded file could not be put in place of the old one:") + u'\n'
                             + QFileInfo(targetPath).fileName());
        return;
    }
    // The desktop's package installer (or archive tool) takes the file; it is never started as a program.
    // Ending without the desktop having it would leave the user with neither the new version nor the old one
    // open: stay, and say where the file is.
    if (!m_open(QUrl::fromLocalFile(targetPath))) {
        Dialogs::message(m_parent, Dialogs::Kind::Error,
                         _("The downloaded file could not be opened. You can open it yourself:") + u'\n'
                             + QDir::toNativeSeparators(targetPath));
        return;
    }
    if (m_quitWithoutAsking)
        m_quitWithoutAsking();
}

} // namespace zv::update
