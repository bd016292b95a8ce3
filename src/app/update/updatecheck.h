#pragma once

#include "app/update/updateinfo.h"
#include "core/installation.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QUrl;
class QWidget;
class PleaseWaitWindow;

namespace zv::update {

class UpdaterApi;

// What the main window's "Update" button does: the question, the offline test, the please-wait window, the
// check, and what follows each of its outcomes. The main window owns one, connects the button's click to
// checkForUpdates(), and gives it a callback that ends the program without the quit question.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    // parent: the main window, over which the boxes and the wizard stand (and the owner of this object).
    // pleaseWait: shown, with a Cancel button, while the check runs, hidden when it ends. appDir: the program
    // folder, ending with "/". quitWithoutAsking: called once the downloaded file is with the desktop; it must
    // end the program without the quit question and without writing settings back.
    UpdateCheck(QWidget* parent, PleaseWaitWindow* pleaseWait, const QString& appDir, const Installation& installation,
                std::function<void()> quitWithoutAsking);

    // Where the updater's module is (ending with "/"); the program folder until set. An installed program's
    // modules are in its library folder (core/paths.h).
    void setModuleFolder(const QString& folder) { m_moduleFolder = folder; }
    // Makes the updater in place of the module's factory; tests give one that builds the updater they link.
    using MakeUpdater = std::function<UpdaterApi*(QWidget* wizardParent, QObject* parent)>;
    void setUpdaterMaker(MakeUpdater make) { m_makeUpdater = std::move(make); }
    // Whether the computer is online; by default the platform's network information. Tests replace it.
    void setOnlineTest(std::function<bool()> isOnline);
    // How this copy runs (core/paths.h tells): an installed program is offered the package, a program folder the
    // archive. Program-folder mode until set.
    void setInstallKind(InstallKind kind) { m_installKind = kind; }
    // Where an installed program's download goes (ending with "/"); by default the user's download folder. A
    // program folder's download goes into the program folder. Either way it lands in a folder of its own in
    // there, "zelvora-update/".
    void setInstalledDownloadFolder(const QString& folder) { m_installedDownloadFolder = folder; }
    // Hands a verified download to the desktop (its package installer or archive tool); by default
    // QDesktopServices::openUrl. Tests replace it so that nothing is opened.
    void setOpener(std::function<bool(const QUrl&)> open);

    // Null until "Update" was first pressed, and when the updater's module cannot be used.
    UpdaterApi* updater() const { return m_updater; }

    // "Update": the updater's module is loaded at the first press (a box says so when it cannot be). While a
    // check runs, brings its window (please-wait or the wizard) to the front instead.
    void checkForUpdates();

    // The updater's outcomes.
    void onNoUpdateAvailable();
    void onUpgradeBegins(const QString& message);
    void onUpgradeLater();
    void onUpgradeEnded(const QString& targetPath);
    void onCheckFailed(const QString& text);

private:
    // Makes the updater at the first call; false, and the user told why, when the module cannot be used.
    bool haveUpdater();
    void showPleaseWait();
    void closePleaseWait();
    QString downloadFolder(InstallKind kind) const;

    QWidget* m_parent;
    QPointer<PleaseWaitWindow> m_pleaseWait;
    QString m_appDir;
    Installation m_installation;
    std::function<void()> m_quitWithoutAsking;
    std::function<bool()> m_isOnline;
    InstallKind m_installKind = InstallKind::ProgramFolder;
    std::function<bool(const QUrl&)> m_open;
    QString m_installedDownloadFolder;
    QString m_moduleFolder;
    MakeUpdater m_makeUpdater;
    UpdaterApi* m_updater = nullptr;
};

} // namespace zv::update
