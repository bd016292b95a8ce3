#pragma once

#include "app/update/updateinfo.h"

#include <QObject>
#include <QString>

#include <chrono>

class QUrl;
class QWidget;

namespace zv::update {

// What the main window's update check asks of the updater. The updater itself, with Qt Network, is made by a
// module of the program folder of its own (UpdaterModule below), loaded when "Update" is first pressed: Qt Network
// linked into the program would load its libraries (Kerberos, the proxy resolver, ...) at every start for a
// button most starts never see pressed (ui/moduleloader.h). This interface, its signals and plain data cross the
// boundary.
//
// Every check ends in exactly one of noUpdateAvailable, laterUpgrade, endUpgrade or failed; beginUpgrade comes
// before the last three whenever the wizard was opened.
class UpdaterApi : public QObject {
    Q_OBJECT

public:
    // Where the download lies, beside its target, until it is verified and put in place.
    static QString downloadSuffix() { return QStringLiteral(".uTMP"); }

    explicit UpdaterApi(QObject* parent = nullptr) : QObject(parent) { }

    // The folder the download is saved into, ending with "/": the download's own, made for the user alone when it
    // is missing (its parent must exist).
    virtual void setDownloadFolder(const QString& folder) = 0;
    // Which of the offered files a check downloads; read when the check starts.
    virtual void setInstallKind(InstallKind kind) = 0;
    // The update information must arrive whole within this time; a download gets more for its size.
    virtual void setTimeout(std::chrono::milliseconds timeout) = 0;

    // Starts a check; ignored while one is under way.
    virtual void check(const QUrl& infoUrl) = 0;
    // Stops a check that is still fetching the update information; it ends as laterUpgrade.
    virtual void cancelCheck() = 0;
    virtual bool isBusy() const = 0;
    // Fetching the update information, before the wizard opens.
    virtual bool isChecking() const = 0;

    // Where the offered file goes once verified; the download lies at this path + downloadSuffix() until then.
    // Empty before a check has found a newer version.
    virtual QString targetPath() const = 0;
    virtual QString downloadPath() const = 0;
    // The wizard window while one is open.
    virtual QWidget* wizard() const = 0;

    // True unless the platform knows for sure that the computer is disconnected.
    virtual bool platformSaysOnline() const = 0;

signals:
    void noUpdateAvailable();
    // A newer version was found and the wizard shows its message.
    void beginUpgrade(const QString& message);
    void laterUpgrade();
    // The offered file is at targetPath + downloadSuffix(), complete and verified.
    void endUpgrade(const QString& targetPath);
    // The check or the download could not be done; text says why, ready for a message box.
    void failed(const QString& text);
};

// What the updater's module offers.
class UpdaterModule {
public:
    static constexpr char FileName[] = "zelvora-updater";

    virtual ~UpdaterModule() = default;

    // An updater whose wizard opens over `wizardParent`, owned by `parent`.
    virtual UpdaterApi* makeUpdater(QWidget* wizardParent, QObject* parent) = 0;
};

} // namespace zv::update

// The interface id: a module built against another version of the interface is refused.
#define ZV_UPDATER_MODULE_IID "org.example.zelvora.UpdaterModule/1"
Q_DECLARE_INTERFACE(zv::update::UpdaterModule, ZV_UPDATER_MODULE_IID)
