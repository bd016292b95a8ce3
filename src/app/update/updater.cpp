#include "app/update/updater.h"

#include "app/update/updatewizard.h"
#include "core/translation.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace zv::update {

namespace {

// Update information is a few lines; anything much larger is not what the check asked for.
constexpr qint64 MaxInfoSize = 64 * 1024;

QString infoNotFetched(const QString& cause)
{
    return _("The update information could not be fetched.") + u'\n' + cause;
}

QString notDownloaded(const QString& cause)
{
    return _("The new version could not be downloaded.") + u'\n' + cause;
}

QString refused(const QUrl& url)
{
    return _("Updates are fetched only over secure (HTTPS) connections. This address was refused:") + u'\n'
        + url.toDisplayString();
}

} // namespace

Updater::Updater(QWidget* wizardParent, QObject* parent)
    : QObject(parent)
{
    m_wizard = new UpdateWizard(wizardParent);
    connect(m_wizard, &UpdateWizard::downloadRequested, this, &Updater::startDownload);
    connect(m_wizard, &UpdateWizard::laterRequested, this, &Updater::onLater);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &Updater::onTimeout);
}

Updater::~Updater()
{
    const bool downloading = m_state == State::Downloading;
    dropReply();
    // A half-finished download is of no use to anyone.
    if (downloading)
        discardDownload();
    delete m_wizard;
}

UpdateWizard* Updater::wizard() const
{
    return m_wizard;
}

void Updater::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    m_manager = manager ? manager : m_ownManager;
}

QNetworkAccessManager* Updater::manager()
{
    // Made at the first request: a network manager asks the system about its connections as it is made, which
    // a start has no use for.
    if (!m_manager) {
        if (!m_ownManager)
            m_ownManager = new QNetworkAccessManager(this);
        m_manager = m_ownManager;
    }
    return m_manager;
}

void Updater::check(const QUrl& infoUrl)
{
    if (isBusy())
        return;
    m_state = State::Checking;
    if (infoUrl.isEmpty()) {
        fail(infoNotFetched(_("No address is set for it in the installation settings.")));
        return;
    }
    if (!isAllowedAddress(infoUrl)) {
        fail(refused(infoUrl));
        return;
    }
    m_reply = get(infoUrl);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > MaxInfoSize && m_reply && m_stopCause.isEmpty()) {
            m_stopCause = _("The file is far too large to be update information.");
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &Updater::onInfoFinished);
}

QNetworkReply* Updater::get(const QUrl& url)
{
    m_timedOut = false;
    m_stopCause.clear();
    QNetworkRequest request(url);
    // Every redirect is checked against the same rule as the first address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zelvora/%1").arg(ProgramVersion));
    QNetworkReply* reply = manager()->get(request);
    watch(reply);
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& to) {
        const QUrl target = reply->url().resolved(to);
        if (isAllowedAddress(target)) {
            emit reply->redirectAllowed();
            return;
        }
        m_stopCause = refused(target);
        reply->abort();
    });
    return reply;
}

void Updater::watch(QNetworkReply* reply)
{
    // The time-out counts silence, not the whole transfer: a slow download that keeps receiving goes on.
    const auto alive = [this] { m_idle.start(m_timeout); };
    connect(reply, &QNetworkReply::metaDataChanged, this, alive);
    connect(reply, &QNetworkReply::readyRead, this, alive);
    connect(reply, &QNetworkReply::downloadProgress, this, alive);
    m_idle.start(m_timeout);
}

void Updater::onTimeout()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort();
}

QString Updater::causeOf(QNetworkReply* reply) const
{
    if (!m_stopCause.isEmpty())
        return m_stopCause;
    if (m_timedOut)
        return _("The server did not answer within the time allowed (%1 s).")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(m_timeout).count());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return _("The server answered %1 %2.")
            .arg(status)
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    return reply->errorString();
}

void Updater::onInfoFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_state != State::Checking)
        return;
    m_reply = nullptr;
    m_idle.stop();
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError || !m_stopCause.isEmpty() || m_timedOut) {
        fail(infoNotFetched(causeOf(reply)));
        return;
    }
    QString error;
    std::optional<UpdateInfo> info = UpdateInfo::parse(reply->readAll(), reply->url(), &error);
    if (!info) {
        fail(infoNotFetched(_("The file cannot be read: %1.").arg(error)));
        return;
    }
    if (info->version <= m_programVersion) {
        m_state = State::Idle;
        QMetaObject::invokeMethod(this, &Updater::noUpdateAvailable, Qt::QueuedConnection);
        return;
    }
    const QString missing = info->missingForDownload();
    if (!missing.isEmpty()) {
        fail(infoNotFetched(_("The file cannot be read: %1.").arg(missing)));
        return;
    }
    if (info->setupUrl.isEmpty())
        info->setupUrl = m_defaultSetupUrl;
    if (info->setupUrl.isEmpty()) {
        fail(infoNotFetched(_("The file cannot be read: %1.").arg(_("it names no address of the setup program"))));
        return;
    }
    // Refused before the wizard offers a download that could not be made.
    if (!isAllowedAddress(info->setupUrl)) {
        fail(refused(info->setupUrl));
        return;
    }

    if (!m_wizard) {
        m_state = State::Idle;
        return;
    }
    m_info = *info;
    m_state = State::Offering;
    m_wizard->offer(m_info.message, m_info.size);
    m_wizard->show();
    m_wizard->raise();
    m_wizard->activateWindow();
    const QString message = m_info.message;
    QMetaObject::invokeMethod(this, [this, message] { emit beginUpgrade(message); }, Qt::QueuedConnection);
}

void Updater::startDownload()
{
    if (m_state != State::Offering)
        return;
    m_state = State::Downloading;
    m_received = 0;
    m_hash.reset();
    m_file.setFileName(downloadPath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(notDownloaded(_("The file could not be saved: %1").arg(m_file.errorString())));
        return;
    }
    if (m_wizard)
        m_wizard->showProgress(0, m_info.size);
    m_reply = get(m_info.setupUrl);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A server that announces more than the update information did is stopped before it sends it.
        const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        if (length.isValid() && length.toLongLong() > m_info.size && m_stopCause.isEmpty()) {
            m_stopCause = _("The file is larger than the %1 bytes announced.").arg(m_info.size);
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &Updater::onDownloadData);
    connect(m_reply, &QNetworkReply::finished, this, &Updater::onDownloadFinished);
}

void Updater::onDownloadData()
{
    if (!m_reply || !m_stopCause.isEmpty())
        return;
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_received + chunk.size() > m_info.size) {
        m_stopCause = _("The file is larger than the %1 bytes announced.").arg(m_info.size);
        m_reply->abort();
        return;
    }
    if (m_file.write(chunk) != chunk.size()) {
        m_stopCause = _("The file could not be saved: %1").arg(m_file.errorString());
        m_reply->abort();
        return;
    }
    m_hash.addData(chunk);
    m_received += chunk.size();
    if (m_wizard)
        m_wizard->showProgress(m_received, m_info.size);
}

void Updater::onDownloadFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_state != State::Downloading)
        return;
    // Whatever arrived with the end of the transfer is taken like the rest.
    if (reply->error() == QNetworkReply::NoError)
        onDownloadData();
    m_reply = nullptr;
    m_idle.stop();
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError || !m_stopCause.isEmpty() || m_timedOut) {
        const QString cause = causeOf(reply);
        discardDownload();
        fail(notDownloaded(cause));
        return;
    }
    const bool flushed = m_file.flush();
    const QString writeError = m_file.errorString();
    m_file.close();
    if (!flushed) {
        discardDownload();
        fail(notDownloaded(_("The file could not be saved: %1").arg(writeError)));
        return;
    }
    // Only the file the web site vouched for may run; a short, long or altered one is thrown away.
    if (m_received != m_info.size || QString::fromLatin1(m_hash.result().toHex()) != m_info.sha256) {
        discardDownload();
        fail(notDownloaded(_("The downloaded file is damaged (its SHA-256 checksum does not match) and has been "
                             "deleted. Please try again later.")));
        return;
    }
    const QFileDevice::Permissions executable = QFileDevice::ExeOwner | QFileDevice::ExeUser
        | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!QFile::setPermissions(downloadPath(), QFile::permissions(downloadPath()) | executable)) {
        discardDownload();
        fail(notDownloaded(_("The downloaded setup program could not be made executable.")));
        return;
    }
    m_state = State::Idle;
    if (m_wizard)
        m_wizard->dismiss();
    const QString setup = setupPath();
    QMetaObject::invokeMethod(this, [this, setup] { emit endUpgrade(setup); }, Qt::QueuedConnection);
}

void Updater::onLater()
{
    if (m_state == State::Downloading) {
        dropReply();
        discardDownload();
    }
    if (m_state == State::Idle)
        return;
    m_state = State::Idle;
    QMetaObject::invokeMethod(this, &Updater::laterUpgrade, Qt::QueuedConnection);
}

void Updater::dropReply()
{
    m_idle.stop();
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void Updater::discardDownload()
{
    m_file.close();
    QFile::remove(downloadPath());
}

void Updater::fail(const QString& text)
{
    dropReply();
    m_state = State::Idle;
    if (m_wizard)
        m_wizard->dismiss();
    // Reported from the event loop, not from inside the network reply's signal, so a message box shown in
    // answer cannot re-enter a transfer that is being torn down.
    QMetaObject::invokeMethod(this, [this, text] { emit failed(text); }, Qt::QueuedConnection);
}

} // namespace zv::update
