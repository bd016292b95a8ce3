#pragma once

#include "app/update/updaterapi.h"
#include "app/update/updatewizard.h"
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

// Our own update checker on Qt Network. check() fetches the update information, compares its version number
// with ours and either reports that there is nothing newer or opens its wizard. The wizard's "Download now"
// fetches the package (installed program) or the archive (program folder) into the download's own folder under
// the last segment of its address + ".uTMP", checks its size and SHA-256; then endUpgrade() hands it over. A name
// that is not a plain package or archive name is refused before anything is downloaded. A downloaded file is
// never made executable: the desktop's installer or archive tool opens it. Everything runs on the event loop: no
// call waits. It is built into the updater's module (updaterapi.h says why), whose object makes it
// (updatermodule.cpp).
class Updater : public UpdaterApi {
    Q_OBJECT

public:
    // The program's own version number, compared with the one the web site announces.
    static constexpr int ProgramVersion = zv::version::kNumber;
    // Redirects followed for one request; one more is reported as too many.
    static constexpr int MaxRedirects = 5;
    // The least average speed, in bytes a second, a download is granted time for beyond the time-out.
    static constexpr qint64 MinimumRate = 8 * 1024;

    // wizardParent is the window the wizard stands over.
    explicit Updater(QWidget* wizardParent, QObject* parent = nullptr);
    ~Updater() override;

    void setProgramVersion(int version) { m_programVersion = version; }
    void setDownloadFolder(const QString& folder) override { m_folder = folder; }
    void setInstallKind(InstallKind kind) override { m_kind = kind; }
    // A download gets the time-out plus one second for every MinimumRate bytes of its announced size. A server
    // that trickles is given up all the same.
    void setTimeout(std::chrono::milliseconds timeout) override { m_timeout = timeout; }
    // Requests go through this manager from now on (tests watch it); the updater does not take ownership.
    void setNetworkAccessManager(QNetworkAccessManager* manager);

    void check(const QUrl& infoUrl) override;
    void cancelCheck() override;
    bool isBusy() const override { return m_state != State::Idle; }
    bool isChecking() const override { return m_state == State::Checking; }

    QString targetPath() const override;
    QString downloadPath() const override;
    UpdateWizard* wizard() const override;

    bool platformSaysOnline() const override;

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
