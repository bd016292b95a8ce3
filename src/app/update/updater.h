#pragma once

#include "app/update/updateinfo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace zv::update {

class UpdateWizard;

// Our own update checker on Qt Network. check() fetches the update information, compares its version number
// with ours and either reports that there is nothing newer or opens its wizard. The wizard's "Download now"
// fetches the setup program into the program folder under its name + ".uTMP", checks its size and SHA-256 and
// makes it executable; then endUpgrade() hands it over. Everything runs on the event loop: no call waits.
//
// Every check ends in exactly one of noUpdateAvailable, laterUpgrade, endUpgrade or failed; beginUpgrade comes
// before the last three whenever the wizard was opened.
class Updater : public QObject {
    Q_OBJECT

public:
    // The program's own version number, compared with the one the web site announces.
    static constexpr int ProgramVersion = 14787;
    static QString downloadSuffix() { return QStringLiteral(".uTMP"); }

    // wizardParent is the window the wizard stands over.
    explicit Updater(QWidget* wizardParent, QObject* parent = nullptr);
    ~Updater() override;

    void setProgramVersion(int version) { m_programVersion = version; }
    // The folder the setup program is downloaded into, ending with "/".
    void setProgramFolder(const QString& folder) { m_folder = folder; }
    void setSetupFileName(const QString& name) { m_setupFileName = name; }
    // The setup program's address when the update information names none.
    void setDefaultSetupUrl(const QUrl& url) { m_defaultSetupUrl = url; }
    // How long a request may receive nothing before it is given up.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // Requests go through this manager from now on (tests watch it); the updater does not take ownership.
    void setNetworkAccessManager(QNetworkAccessManager* manager);

    // Starts a check; ignored while one is under way.
    void check(const QUrl& infoUrl);
    bool isBusy() const { return m_state != State::Idle; }

    // The setup program's place in the program folder; the download lies at this path + downloadSuffix().
    QString setupPath() const { return m_folder + m_setupFileName; }
    QString downloadPath() const { return setupPath() + downloadSuffix(); }
    UpdateWizard* wizard() const;

signals:
    void noUpdateAvailable();
    // A newer version was found and the wizard shows its message.
    void beginUpgrade(const QString& message);
    void laterUpgrade();
    // The setup program is at setupPath + ".uTMP", complete, verified and executable.
    void endUpgrade(const QString& setupPath);
    // The check or the download could not be done; text says why, ready for a message box.
    void failed(const QString& text);

private:
    enum class State { Idle, Checking, Offering, Downloading };

    QNetworkReply* get(const QUrl& url);
    void watch(QNetworkReply* reply);
    void onInfoFinished();
    void startDownload();
    void onDownloadData();
    void onDownloadFinished();
    void onLater();
    void onTimeout();
    // Drops the reply without letting its last signals through.
    void dropReply();
    void discardDownload();
    void fail(const QString& text);
    QString causeOf(QNetworkReply* reply) const;
    QNetworkAccessManager* manager();

    QNetworkAccessManager* m_ownManager = nullptr;
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<UpdateWizard> m_wizard;
    QTimer m_idle;

    int m_programVersion = ProgramVersion;
    QString m_folder;
    QString m_setupFileName;
    QUrl m_defaultSetupUrl;
    std::chrono::milliseconds m_timeout{30000};

    State m_state = State::Idle;
    QPointer<QNetworkReply> m_reply;
    bool m_timedOut = false;
    QString m_stopCause; // set when the download is stopped on purpose (too large, cannot be saved)
    UpdateInfo m_info;
    QFile m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
};

} // namespace zv::update
