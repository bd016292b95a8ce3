#include "app/update/updater.h"

#include "app/update/updatewizard.h"
#include "core/safewrite.h"
#include "core/translation.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cerrno>
#include <sys/stat.h>

namespace zv::update {

namespace {

// Update information is a few lines; anything much larger is not what the check asked for.
constexpr qint64 MaxInfoSize = 64 * 1024;

QString infoNotFetched(const QString& cause)
{
    return _("The update information could not be fetched.") + u'\n' + cause;
}

QString notDownloaded(const QString& cause) { return _("The new version could not be downloaded.") + u'\n' + cause; }

QString refused(const QUrl& url)
{
    return _("Updates are fetched only over secure (HTTPS) connections. This address was refused:") + u'\n'
        + url.toDisplayString();
}

QString tooManyRedirects()
{
    return _("The server redirected the request more than %1 times.").arg(Updater::MaxRedirects);
}

// Qt's own reasons are English only (no Serbian Qt catalog is shipped): the ones an update can meet get ours.
QString reasonOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return _("The server refused the connection.");
    case QNetworkReply::RemoteHostClosedError:
        return _("The server closed the connection before the transfer was complete.");
    case QNetworkReply::HostNotFoundError:
        return _("The server's name could not be found. Check the internet connection.");
    case QNetworkReply::TimeoutError:
        return _("The connection to the server timed out.");
    case QNetworkReply::OperationCanceledError:
        return _("The transfer was stopped.");
    case QNetworkReply::SslHandshakeFailedError:
        return _("A secure connection to the server could not be made.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return _("The network connection failed.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return _("The proxy server could not be used.");
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return _("The proxy server asks for a user name and a password.");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return _("The server's answer could not be understood.");
    default:
        return QString();
    }
}

bool isRedirectStatus(int status) { return status >= 300 && status < 400; }

// The download's own folder, made for the user alone when it is missing; empty when it is ready, else why not,
// with its path. A link or a file in its place is refused: the download would go wherever it points.
QString makeDownloadFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info;
    if (::lstat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return QString();
        return _("The download folder \"%1\" cannot be made: a file of this name is in its place.").arg(folder);
    }
    if (::mkdir(name.constData(), S_IRWXU) != 0)
        return _("The download folder \"%1\" cannot be made: %2.").arg(folder, writeFailureCause(errno));
    return QString();
}

// An update information file that names no download for this way of running the program was fetched and read
// well: it is the web site that offers nothing to use here.
QString nothingOfferedFor(InstallKind kind)
{
    return kind == InstallKind::Installed
        ? _("A newer version is available, but this web site offers no package for an installed program.")
        : _("A newer version is available, but this web site offers no archive for a program folder.");
}

QString notAPlainName(const QString& name, InstallKind kind)
{
    return kind == InstallKind::Installed
        ? _("The web site offers the file \"%1\", which is not the name of a package (.deb or .rpm). It was not "
            "downloaded.")
              .arg(name)
        : _("The web site offers the file \"%1\", which is not the name of an archive (such as .tar.gz or .zip). "
            "It was not downloaded.")
              .arg(name);
}

} // namespace

Updater::Updater(QWidget* wizardParent, QObject* parent) : UpdaterApi(parent)
{
    m_wizard = new UpdateWizard(wizardParent);
    connect(m_wizard, &UpdateWizard::downloadRequested, this, &Updater::startDownload);
    connect(m_wizard, &UpdateWizard::laterRequested, this, &Updater::onLater);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &Updater::onTimeout);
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

UpdateWizard* Updater::wizard() const { return m_wizard; }

QString Updater::targetPath() const
{
    return m_download.url.isEmpty() ? QString() : m_folder + downloadFileName(m_download.url);
}

QString Updater::downloadPath() const { return m_download.url.isEmpty() ? QString() : targetPath() + downloadSuffix(); }

void Updater::setNetworkAccessManager(QNetworkAccessManager* manager) { m_manager = manager ? manager : m_ownManager; }

bool Updater::platformSaysOnline() const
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
    m_info = UpdateInfo();
    m_download = Download();
    if (infoUrl.isEmpty()) {
        fail(infoNotFetched(_("No address is set for it in the installation settings.")));
        return;
    }
    if (!isAllowedAddress(infoUrl)) {
        fail(refused(infoUrl));
        return;
    }
    start(infoUrl, 0);
}

void Updater::cancelCheck()
{
    if (m_state != State::Checking)
        return;
    dropReply();
    m_state = State::Idle;
    QMetaObject::invokeMethod(this, &Updater::laterUpgrade, Qt::QueuedConnection);
}

void Updater::start(const QUrl& url, qint64 expectedSize)
{
    m_timedOut = false;
    m_stopCause.clear();
    m_hops = 0;
    m_visited = {url.adjusted(QUrl::NormalizePathSegments)};
    // The time-out covers the whole transfer, redirects included, not only silence: a server that sends a byte
    // now and then would otherwise hold the check open for as long as it likes.
    m_allowed = m_timeout + std::chrono::seconds(expectedSize / MinimumRate);
    m_deadline.start(m_allowed);
    send(url);
}

void Updater::send(const QUrl& url)
{
    QNetworkRequest request(url);
    // Redirects are followed here, one request per hop, each checked against the same rule as the first
    // address. Qt's user-verified policy was tried: from the second hop on it requested the next address several
    // times over and delivered an empty body.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zelvora/%1").arg(ProgramVersion));
    m_reply = manager()->get(request);
    if (m_state == State::Checking) {
        connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            if (received > MaxInfoSize && m_reply && m_stopCause.isEmpty()) {
                m_stopCause = _("The file is far too large to be update information.");
                m_reply->abort();
            }
        });
        connect(m_reply, &QNetworkReply::finished, this, &Updater::onInfoFinished);
        return;
    }
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A server that announces more than the update information did is stopped before it sends it.
        if (!m_reply || isRedirect(m_reply))
            return;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_download.size && m_stopCause.isEmpty()) {
            m_stopCause = _("The file is larger than the %1 bytes announced.").arg(m_download.size);
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &Updater::onDownloadData);
    connect(m_reply, &QNetworkReply::finished, this, &Updater::onDownloadFinished);
}

bool Updater::isRedirect(QNetworkReply* reply)
{
    return reply->error() == QNetworkReply::NoError
        && isRedirectStatus(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
}

bool Updater::followRedirect(QNetworkReply* reply)
{
    if (!m_stopCause.isEmpty() || m_timedOut || !isRedirect(reply))
        return false;
    const QUrl to = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // A redirect without an address is left to causeOf(): its body is not the file.
    if (to.isEmpty())
        return false;
    const QUrl target = reply->url().resolved(to);
    if (!isAllowedAddress(target))
        m_stopCause = refused(target);
    else if (m_visited.contains(target.adjusted(QUrl::NormalizePathSegments)))
        m_stopCause = _("The server redirects the request in a loop back to an address it came from.");
    else if (++m_hops > MaxRedirects)
        m_stopCause = tooManyRedirects();
    if (!m_stopCause.isEmpty())
        return false;
    m_visited << target.adjusted(QUrl::NormalizePathSegments);
    reply->disconnect(this);
    reply->deleteLater();
    send(target);
    return true;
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
            .arg(std::chrono::duration_cast<std::chrono::seconds>(m_allowed).count());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect that was not followed (it named no address) is not the file either.
    if (status >= 400 || (isRedirectStatus(status) && reply->error() == QNetworkReply::NoError))
        return _("The server answered %1 %2.")
            .arg(status)
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    const QString reason = reasonOf(reply->error());
    return reason.isEmpty() ? reply->errorString() : reason;
}

void Updater::onInfoFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_state != State::Checking || followRedirect(reply))
        return;
    m_reply = nullptr;
    m_deadline.stop();
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError || !m_stopCause.isEmpty() || m_timedOut
        || isRedirectStatus(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())) {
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
    if (info->downloadFor(m_kind).url.isEmpty()) {
        fail(nothingOfferedFor(m_kind));
        return;
    }
    const QString missing = info->missingForDownload(m_kind);
    if (!missing.isEmpty()) {
        fail(infoNotFetched(_("The file cannot be read: %1.").arg(missing)));
        return;
    }
    // Refused before the wizard offers a download that could not be made.
    if (!isAllowedAddress(info->downloadFor(m_kind).url)) {
        fail(refused(info->downloadFor(m_kind).url));
        return;
    }
    const QString name = downloadFileName(info->downloadFor(m_kind).url);
    if (!isPlainDownloadName(name, m_kind)) {
        fail(notAPlainName(name, m_kind));
        return;
    }

    if (!m_wizard) {
        m_state = State::Idle;
        return;
    }
    m_info = *info;
    m_download = m_info.downloadFor(m_kind);
    m_state = State::Offering;
    m_wizard->offer(m_info.message, m_download.size);
    m_wizard->show();
    m_wizard->raise();
    m_wizard->activateWindow();
    const QString message = m_info.message;
    QMetaObject::invokeMethod(
        this, [this, message] { emit beginUpgrade(message); }, Qt::QueuedConnection);
}

void Updater::startDownload()
{
    if (m_state != State::Offering)
        return;
    m_state = State::Downloading;
    m_received = 0;
    m_hash.reset();
    // The download has a folder of its own, so that it never lands on a file of the program or of the user.
    const QString folderProblem = makeDownloadFolder(m_folder);
    if (!folderProblem.isEmpty()) {
        fail(notDownloaded(folderProblem));
        return;
    }
    // Whatever lies under the name from an earlier attempt (a file, a link placed there) goes first; the new file
    // is then made afresh, readable by its owner only, and never writes through someone else's file.
    QFile::remove(downloadPath());
    m_file.setFileName(downloadPath());
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString cause = errno != 0 ? writeFailureCause(errno) : m_file.errorString();
        fail(notDownloaded(_("The file \"%1\" could not be saved: %2.").arg(downloadPath(), cause)));
        return;
    }
    if (m_wizard)
        m_wizard->showProgress(0, m_download.size);
    start(m_download.url, m_download.size);
}

void Updater::onDownloadData()
{
    // A redirect's own body is not part of the file.
    if (!m_reply || !m_stopCause.isEmpty() || isRedirect(m_reply))
        return;
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (m_received + chunk.size() > m_download.size) {
        m_stopCause = _("The file is larger than the %1 bytes announced.").arg(m_download.size);
        m_reply->abort();
        return;
    }
    errno = 0;
    if (m_file.write(chunk) != chunk.size()) {
        m_stopCause = _("The file \"%1\" could not be saved: %2.")
                          .arg(downloadPath(), errno != 0 ? writeFailureCause(errno) : m_file.errorString());
        m_reply->abort();
        return;
    }
    m_hash.addData(chunk);
    m_received += chunk.size();
    if (m_wizard)
        m_wizard->showProgress(m_received, m_download.size);
}

void Updater::onDownloadFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_state != State::Downloading || followRedirect(reply))
        return;
    // Whatever arrived with the end of the transfer is taken like the rest.
    if (reply->error() == QNetworkReply::NoError)
        onDownloadData();
    m_reply = nullptr;
    m_deadline.stop();
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError || !m_stopCause.isEmpty() || m_timedOut
        || isRedirectStatus(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())) {
        const QString cause = causeOf(reply);
        discardDownload();
        fail(notDownloaded(cause));
        return;
    }
    errno = 0;
    const bool flushed = m_file.flush();
    const QString writeError = errno != 0 ? writeFailureCause(errno) : m_file.errorString();
    m_file.close();
    if (!flushed) {
        discardDownload();
        fail(notDownloaded(_("The file \"%1\" could not be saved: %2.").arg(downloadPath(), writeError)));
        return;
    }
    // Only the file the web site vouched for is handed on; a short, long or altered one is thrown away.
    if (m_received != m_download.size) {
        discardDownload();
        fail(notDownloaded(_("The download has %1 bytes where the update information announced %2; it has been "
                             "deleted. Please try again later.")
                               .arg(m_received)
                               .arg(m_download.size)));
        return;
    }
    if (QString::fromLatin1(m_hash.result().toHex()) != m_download.sha256) {
        discardDownload();
        fail(notDownloaded(_("The downloaded file is damaged (its SHA-256 checksum does not match) and has been "
                             "deleted. Please try again later.")));
        return;
    }
    m_state = State::Idle;
    if (m_wizard)
        m_wizard->dismiss();
    const QString target = targetPath();
    QMetaObject::invokeMethod(
        this, [this, target] { emit endUpgrade(target); }, Qt::QueuedConnection);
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
    m_deadline.stop();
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
    if (!downloadPath().isEmpty())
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
    QMetaObject::invokeMethod(
        this, [this, text] { emit failed(text); }, Qt::QueuedConnection);
}

} // namespace zv::update
