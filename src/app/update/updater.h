#pragma once

#include "app/update/updateinfo.h"
#include "core/version.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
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
// fetches the package (installed program) or the archive (program folder) into the download folder under the
// last segment of its address + ".uTMP", checks its size and SHA-256; then endUpgrade() hands it over. A
// downloaded file is never made executable: the desktop's installer or archive tool opens it. Everything runs
// on the event loop: no call waits.
//
// Every check ends in exactly one of noUpdateAvailable, laterUpgrade, endUpgrade or failed; beginUpgrade comes
// before the last three whenever the wizard was opened.
class Updater : public QObject {
    Q_OBJECT

public:
    // The program's own version number, compared with the one the web site announces.
    static constexpr int ProgramVersion = zv::version::kNumber;
    static QString downloadSuffix() { return QStringLiteral(".uTMP"); }
    // Redirects followed for one request; one more is reported as too many.
    static constexpr int MaxRedirects = 5;
    // The least average speed, in bytes a second, a download is granted time for beyond the time-out.
    static constexpr qint64 MinimumRate = 8 * 1024;

    // wizardParent is the window the wizard stands over.
    explicit Updater(QWidget* wizardParent, QObject* parent = nullptr);
    ~Updater() override;

    void setProgramVersion(int version) { m_programVersion = version; }
    // The folder the download is saved into, ending with "/".
    void setDownloadFolder(const QString& folder) { m_folder = folder; }
    // Which of the offered files a check downloads; read when the check starts.
    void setInstallKind(InstallKind kind) { m_kind = kind; }
    // The update information must arrive whole within this time; a download gets this time plus one second
    // for every MinimumRate bytes of its announced size. A server that trickles is given up all the same.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // Requests go through this manager from now on (tests watch it); the updater does not take ownership.
    void setNetworkAccessManager(QNetworkAccessManager* manager);

    // Starts a check; ignored while one is under way.
    void check(const QUrl& infoUrl);
    // Stops a check that is still fetching the update information; it ends as laterUpgrade.
    void cancelCheck();
    bool isBusy() const { return m_state != State::Idle; }
    // Fetching the update information, before the wizard opens.
    bool isChecking() const { return m_state == State::Checking; }

    // Where the offered file goes once verified; the download lies at this path + downloadSuffix() until then.
    // Empty before a check has found a newer version.
    QString targetPath() const;
    QString downloadPath() const;
    UpdateWizard* wizard() const;

signals:
    void noUpdateAvailable();
    // A newer version was found and the wizard shows its message.
    void beginUpgrade(const QString& message);
    void laterUpgrade();
    // The offered file is at targetPath + ".uTMP", complete and verified.
    void endUpgrade(const QString& targetPath);
    // The check or the download could not be done; text says why, ready for a message box.
    void failed(const QString& text);

private:
    enum class State { Idle, Checking, Offering, Downloading };

    // Starts a request and its time-out; expectedSize is what the answer will be, as far as known.
    void start(const QUrl& url, qint64 expectedSize);
    // One request of it: the first address or a redirect's.
    void send(const QUrl& url);
    static bool isRedirect(QNetworkReply* reply);
    // Sends the request on when the reply redirects to an address that may be used, and says whether it did.
    bool followRedirect(QNetworkReply* reply);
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
    QTimer m_deadline;

    int m_programVersion = ProgramVersion;
    QString m_folder;
    InstallKind m_kind = InstallKind::ProgramFolder;
    std::chrono::milliseconds m_timeout{30000};
    std::chrono::milliseconds m_allowed{30000}; // the time-out of the request under way

    State m_state = State::Idle;
    QPointer<QNetworkReply> m_reply;
    bool m_timedOut = false;
    int m_hops = 0;        // redirects followed by the request under way
    QList<QUrl> m_visited; // the addresses of the request under way, its redirects included
    QString m_stopCause;   // set when the download is stopped on purpose (too large, cannot be saved)
    UpdateInfo m_info;
    Download m_download; // the file of m_info for m_kind
    QFile m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
};

} // namespace zv::update
