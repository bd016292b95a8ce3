// The update check as the user meets it, against a small HTTP server of the test's own on 127.0.0.1: the question
// and the offline test, no update, a newer version that is downloaded, verified and handed to the desktop, and
// the ways a check or a download can go wrong. Also the rules the download's safety rests on: which addresses
// and redirects may be used, how the update information is read, and what the downloaded file may be.
#include "app/splashscreen.h"
#include "app/update/updatecheck.h"
#include "app/update/updateinfo.h"
#include "app/update/updater.h"
#include "app/update/updatewizard.h"
#include "core/installation.h"
#include "core/translation.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using zv::ui::Dialogs;
using zv::update::UpdateCheck;
using zv::update::UpdateInfo;
using zv::update::Updater;
using zv::update::UpdateWizard;

namespace {

// Generous: the machine running the tests may be busy; nothing here waits this long when all is well.
constexpr int Patience = 20000;

// One canned answer of the test server.
struct Route {
    // The status goes into the status line exactly as given, so a route can produce any code and
    // reason phrase, such as "302 Found" for a redirect; a default Route is a 200 with an empty
    // body.
    QByteArray status = "200 OK";
    QByteArray body{};
    // Each entry is written as one header line after Connection and Content-Length, for example
    // "Location: /store/a1"; its form is not checked.
    QList<QByteArray> headers{};
    bool contentLength = true; // without it the body ends when the connection closes
    bool answer = true;        // false: the request is read and never answered
    qint64 stallAfter = -1;    // >= 0: only this much of the body is sent, then nothing more...
    int resumeAfterMs = -1;    // ... or, when >= 0, the rest after this pause
    bool trickle = false;      // the body goes out one byte a second
    bool hangUp = false;       // the connection is closed without an answer
};

// An HTTP server on 127.0.0.1 that answers each path with its route and records what it was asked. It closes
// with its owner, and by itself after a minute, so a test that goes wrong cannot leave it listening.
class TestServer : public QObject {
public:
    // Port 0 lets the system pick a free port, which url() later reads back; failing to listen
    // ends the whole run, since no test here can go on without the server.
    TestServer()
    {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("the test server cannot listen on 127.0.0.1");
        // Connections are taken as they come; each is answered from read() once its request head
        // has arrived.
        connect(&m_server, &QTcpServer::newConnection, this, &TestServer::accept);
        m_deadline.setSingleShot(true);
        // The one-minute deadline fires once and calls stop(), which closes the listener and drops
        // every open connection even if the owning test never returns.
        connect(&m_deadline, &QTimer::timeout, this, &TestServer::stop);
        m_deadline.start(60000);
    }
    // Runs stop() so that sockets kept open by unanswered, stalled or trickling routes are aborted
    // when the test's server goes out of scope, instead of being left waiting on the client.
    ~TestServer() override { stop(); }

    // QHash::insert replaces an earlier route for the same path, which is how a test changes the
    // answer between two checks on one server.
    void route(const QByteArray& path, const Route& r) { m_routes.insert(path, r); }
    QUrl url(const QByteArray& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + QString::fromLatin1(path));
    }
    // Paths in arrival order with duplicates kept, including requests that were never answered or
    // were hung up on.
    const QList<QByteArray>& requests() const { return m_requests; }

private:
    void accept()
    {
        // Drains all pending connections in one go, since one newConnection signal may stand for
        // several. Parenting each socket to the server lets stop() find it with findChildren and
        // deletes it along with the server.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket)
    {
        // The buffer is per socket and is created empty on first use, because a request head may
        // arrive split over several readyRead signals.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        // Nothing happens until the blank line that ends the head; a request body, if any, is
        // never read.
        if (!buffer.contains("\r\n\r\n"))
            return;
        // The path is the second word of the request line: "GET /hop1 HTTP/1.1" gives "/hop1". A
        // line without a space gives an empty path, which matches no route.
        const QByteArray path = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
        buffer.clear();
        // Recorded before the route decides what to do, so requests() also counts requests that
        // get no answer.
        m_requests << path;
        // Unknown paths get a 404 with a short body, so a request the test did not plan for shows
        // up as a failure in the updater's message.
        const Route r = m_routes.value(path, Route{.status = "404 Not Found", .body = "no such file"});
        // The socket is left open and silent; only the client's time-out, or stop(), ends it.
        if (!r.answer)
            return;
        if (r.hangUp) {
            // Closes without sending a single byte of answer, which the client sees as a
            // connection closed before the transfer ended.
            socket->disconnectFromHost();
            return;
        }
        // Every answer closes its connection, so each request the updater makes comes on a fresh
        // socket and shows up once in requests().
        QByteArray head = "HTTP/1.1 " + r.status + "\r\nConnection: close\r\n";
        // The length is that of the whole body even when stallAfter or trickle sends less. With a
        // 4000-byte body and stallAfter 0, the client is told 4000 and receives nothing.
        if (r.contentLength)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        for (const QByteArray& h : r.headers)
            head += h + "\r\n";
        // The empty line ends the head; with a trickle or a stall, the body follows later or
        // never.
        socket->write(head + "\r\n");
        if (r.trickle) {
            // The timer is a child of the socket, so it stops when the socket goes. The server
            // never closes a trickling connection, so only the client or stop() ends it.
            auto* timer = new QTimer(socket);
            // The mutable counter moves one byte per tick. Once the whole body is out, the ticks
            // do nothing and the connection simply stays open.
            connect(timer, &QTimer::timeout, socket, [socket, body = r.body, sent = qsizetype(0)]() mutable {
                if (sent < body.size())
                    socket->write(body.mid(sent++, 1));
            });
            timer->start(1000);
            return;
        }
        // Without resumeAfterMs, the connection then stays open with the rest unsent, so the
        // client must give up through its time-out or through the announced size.
        if (r.stallAfter >= 0) {
            socket->write(r.body.left(r.stallAfter));
            if (r.resumeAfterMs >= 0)
                QTimer::singleShot(r.resumeAfterMs, socket, [socket, rest = r.body.mid(r.stallAfter)] {
                    socket->write(rest);
                    socket->disconnectFromHost();
                });
            return;
        }
        socket->write(r.body);
        // disconnectFromHost waits until pending writes have been sent before it closes, so the
        // whole body reaches the client.
        socket->disconnectFromHost();
    }

    void stop()
    {
        // Closing the listener refuses new connections. Aborting drops the open ones at once
        // without flushing, so no stalled or trickling route outlives this call.
        m_server.close();
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->abort();
    }

    QTcpServer m_server;
    QTimer m_deadline;
    QHash<QByteArray, Route> m_routes;
    // Keyed by socket pointer; entries are not removed when a socket goes away.
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QByteArray> m_requests;
};

// Records every request the updater makes, before anything goes on the wire.
class WatchedManager : public QNetworkAccessManager {
public:
    QList<QUrl> requested;

protected:
    // Every request the manager creates passes through here first, including ones that later fail
    // or get no answer. Tests compare this list with the server's, and a refused URL must never
    // appear in it.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        requested << request.url();
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// The downloads of the tests; they are never started, only handed over.
const QByteArray Archive = "an archive of the new version\n";
// Its size differs from the archive's, so the two downloads cannot be mistaken for each other by
// size alone.
const QByteArray Package = "a package of the new version, of another size\n";
// Written where a download would land, so each test can tell whether that file was kept or
// replaced.
const QByteArray OldArchive = "the archive of an earlier upgrade\n";

QByteArray sha256(const QByteArray& bytes)
{
    // Lowercase hexadecimal, 64 characters, the form in which the update information carries
    // digests.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The keys of one offered file: Archive / ArchiveSize / ArchiveSHA256, or the same with Package.
QByteArray offered(const QByteArray& key, const QByteArray& url, qint64 size, const QByteArray& digest)
{
    // offered("Archive", "/a.tar.gz", 30, d) gives three lines, each ended with CR LF:
    // "Archive=/a.tar.gz", "ArchiveSize=30" and "ArchiveSHA256=d".
    return key + "=" + url + "\r\n" + key + "Size=" + QByteArray::number(size) + "\r\n" + key + "SHA256=" + digest
        + "\r\n";
}

QByteArray infoFileWith(int version, const QByteArray& offeredKeys)
{
    // Builds a CR LF file with a comment line, an [Update] section holding Version and the offered
    // keys, and a three-line [Message] section. For version 14788, the parsed message reads
    // "----\n[B]Version 14788[] is out.\n----".
    return "; Zelvora update information\r\n[Update]\r\nVersion=" + QByteArray::number(version) + "\r\n" + offeredKeys
        + "\r\n[Message]\r\nLine1=----\r\nLine2=[B]Version " + QByteArray::number(version)
        + "[] is out.\r\nLine3=----\r\n";
}

// A newer version whose archive (what a program folder downloads) is at archiveUrl.
QByteArray infoFile(int version, const QByteArray& archiveUrl, qint64 size, const QByteArray& digest)
{
    // Offers only an archive, so a check of an installed program finds no package to take.
    return infoFileWith(version, offered("Archive", archiveUrl, size, digest));
}

// A program folder, a main window stand-in, the please-wait window and the controller under test. The desktop
// that would open the download is a recorder.
struct Rig {
    // builtIn: the updater this test links, watched through its network manager; otherwise the one of the
    // updater's module in moduleFolder, as the program makes it.
    explicit Rig(const QUrl& infoUrl, int timeoutSeconds = 15, bool builtIn = true,
                 const QString& moduleFolder = QStringLiteral(ZV_TEST_APPDIR))
    {
        // Both folders must exist before the program folder and the download folder are handed to
        // the controller.
        if (!dir.isValid() || !elsewhere.isValid())
            qFatal("no temporary folder");
        window.resize(600, 400);
        window.show();
        zv::Installation installation;
        installation.updateInfoUrl = infoUrl.toString();
        // Tests of time-outs pass 1 or 2 seconds here through the Rig's parameter; the rest keep
        // the default of 15.
        installation.updateTimeoutSeconds = timeoutSeconds;
        // The window is the controller's parent and owner. The last argument counts each time the
        // controller asks the program to quit, which the handover test expects once the desktop
        // has the file.
        check = new UpdateCheck(&window, &pleaseWait, folder(), installation, [this] { ++quits; });
        // The check's own online test is replaced so that results do not depend on the machine's
        // network; questionAndOfflineTest sets it again for each row.
        check->setOnlineTest([] { return true; });
        // An installed program's downloads go under this folder, not the program folder; a test
        // can point it elsewhere to make that folder unusable.
        check->setInstalledDownloadFolder(downloadsFolder());
        // Nothing is opened: the URL is recorded and success is reported, so tests can check
        // exactly which file would have been handed over.
        check->setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        if (builtIn) {
            // The updater is built at the first click with the parents the controller picks, is
            // given the watched manager, and is remembered, so wizard() and the request list refer
            // to it.
            check->setUpdaterMaker([this](QWidget* wizardParent, QObject* parent) {
                updater = new Updater(wizardParent, parent);
                updater->setNetworkAccessManager(&manager);
                return updater;
            });
        } else {
            // The controller then loads the updater from the module in that folder, and the
            // watched manager plays no part.
            check->setModuleFolder(moduleFolder);
        }
    }

    // Ends in a slash, so file and folder names are appended directly.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    // An installed program's downloads go here.
    QString downloadsFolder() const { return elsewhere.path() + QLatin1Char('/'); }
    // Valid only with the built-in updater and after the first click, because updater stays null
    // until the maker has run.
    UpdateWizard* wizard() const { return updater->wizard(); }
    template <class T> T* inWizard(const char* name) const
    {
        // Returns null when no child has that object name, so callers that click on the result
        // depend on the names the wizard gives its widgets.
        return wizard()->findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* cancelButton() const { return pleaseWait.findChild<QPushButton*>(QStringLiteral("PleaseWaitCancel")); }

    // "Update" answered Yes; the box shown last is then the outcome's, answered OK when there is one.
    void clickUpdate()
    {
        // Answers are used in the order they are queued: the Yes goes to the question and the OK
        // to whichever box follows.
        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        Dialogs::setNextAnswer(Dialogs::Result::Ok);
        check->checkForUpdates();
        // The question is shown and answered inside checkForUpdates, so clearing afterwards leaves
        // lastShown empty until an outcome's box appears. A box shown before the call returns
        // would be cleared too.
        Dialogs::clearLastShown();
    }

    static void write(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        // A file the test cannot set up ends the run, rather than letting a test pass without its
        // premise.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        f.write(content);
    }
    static QByteArray content(const QString& path)
    {
        QFile f(path);
        // A missing or unreadable file reads as empty, so comparisons with "kept" or with an
        // archive fail instead of crashing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A program folder's downloads go into this folder of their own.
    QString updateFolder() const { return folder() + QStringLiteral("zelvora-update/"); }
    // The file an earlier upgrade left in the download's folder under the name the tests' archive has.
    QString archivePath() const { return updateFolder() + QStringLiteral("zelvora-14788.tar.gz"); }
    void writeOldArchive() const
    {
        // The folder is made first, because a fresh program folder has no update folder yet.
        QDir().mkpath(updateFolder());
        write(archivePath(), OldArchive);
    }

    // Declared so that the window, and with it the controller, goes first.
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    // Declared before the window, so it is destroyed after the updater, which the window owns
    // through the check and which was handed the manager's address.
    WatchedManager manager;
    // Declared before the window, so it also outlives the controller, which was handed its
    // address.
    PleaseWaitWindow pleaseWait;
    QWidget window;
    UpdateCheck* check = nullptr; // owned by the window
    Updater* updater = nullptr;   // the built-in one, made at the first click; owned by the check
    // Each URL handed to the desktop, in order; it stays empty unless a verified download reached
    // the end.
    QList<QUrl> opened;
    // Incremented each time the controller asks the program to quit.
    int quits = 0;
};

// The interface in Serbian for as long as it lives.
struct Serbian {
    Serbian()
    {
        // The translation is looked up under the folder given, so the catalog is copied into a
        // temporary program folder with the same layout.
        const QString appDir = program.path() + QLatin1Char('/');
        QDir().mkpath(appDir + QStringLiteral("locale/sr/LC_MESSAGES"));
        QFile::copy(QStringLiteral(ZV_TEST_APPDIR "locale/sr/LC_MESSAGES/default.mo"),
                    appDir + QStringLiteral("locale/sr/LC_MESSAGES/default.mo"));
        // True only if the switch succeeded and the language then reported in force is "sr"; each
        // Serbian test verifies this before comparing texts.
        inForce = zv::translation::useLanguage(appDir, QStringLiteral("sr"))
            && zv::translation::languageInForce() == QLatin1String("sr");
    }
    // Switches back to en_US, so the tests after this one compare English texts.
    ~Serbian() { zv::translation::useLanguage(QString(), QStringLiteral("en_US")); }
    QTemporaryDir program;
    bool inForce = false;
};

// Only the owner may read and write; nobody may execute.
bool privateAndNotExecutable(const QString& path)
{
    // For example, mode 0600 passes; 0644 fails on the group and other read bits, and 0700 fails
    // on the owner's execute bit.
    const QFileDevice::Permissions p = QFile::permissions(path);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner) && !(p & QFileDevice::ExeOwner)
        && !(p & QFileDevice::ExeUser) && !(p & others);
}

// clickUpdate clears the last box after the question, so true means a box was shown since then:
// the outcome's.
bool outcomeShown() { return Dialogs::lastShown().has_value(); }

} // namespace

// Lets Route be a column of the data tables, as in failureIsReported and
// plainHttpIsRefusedWithoutARequest.
Q_DECLARE_METATYPE(Route)

class TestUpdater : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addressRule_data();
    void addressRule();
    void infoFileReading_data();
    void infoFileReading();
    void downloadFileName_data();
    void downloadFileName();
    void plainDownloadNames_data();
    void plainDownloadNames();
    void offersThatCannotBeUsedAreRefusedBeforeADownload_data();
    void offersThatCannotBeUsedAreRefusedBeforeADownload();
    void aDownloadFolderThatCannotBeMadeIsNamed_data();
    void aDownloadFolderThatCannotBeMadeIsNamed();

    void questionAndOfflineTest_data();
    void questionAndOfflineTest();
    void noNewerVersion_data();
    void noNewerVersion();
    void redirects_data();
    void redirects();
    void newerVersionIsDownloadedVerifiedAndHandedOver_data();
    void newerVersionIsDownloadedVerifiedAndHandedOver();
    void laterKeepsEverything();
    void damagedDownloadIsDeletedAndTheProgramGoesOn();
    void failureIsReported_data();
    void failureIsReported();
    void plainHttpIsRefusedWithoutARequest_data();
    void plainHttpIsRefusedWithoutARequest();
    void cancelStopsTheCheck();
    void secondClickBringsTheRunningCheckForward_data();
    void secondClickBringsTheRunningCheckForward();
    void messageLinesTheCatalogKnowsAreTranslated();
    void serbianSizesAndNetworkReasons_data();
    void serbianSizesAndNetworkReasons();
    void updaterModuleSpeaksTheProgramsLanguage();
    void missingUpdaterModuleIsReported();

private:
    // Texts of boxes that arrived with no queued answer; cleanup fails the test when any was
    // recorded.
    QStringList m_unanswered;
};

void TestUpdater::initTestCase()
{
    // A box the test did not answer would otherwise wait for a click that never comes.
    Dialogs::setUnansweredHandler([this](const QString& what) { m_unanswered << what; });
}

// Runs before each test function and each data row, so answers queued and boxes shown in one
// cannot leak into the next.
void TestUpdater::init()
{
    Dialogs::reset();
    m_unanswered.clear();
}

// A box left without an answer fails the test even when every other check passed, and the failure
// message lists the boxes' texts.
void TestUpdater::cleanup() { QVERIFY2(m_unanswered.isEmpty(), qPrintable(m_unanswered.join(u'\n'))); }

void TestUpdater::addressRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("https") << "https://zelvora.example.org/update/zelvora.inf" << true;
    QTest::newRow("HTTPS upper case") << "HTTPS://zelvora.example.org/x" << true;
    QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080/zelvora.inf" << true;
    QTest::newRow("http on ::1") << "http://[::1]:8080/zelvora.inf" << true;
    QTest::newRow("http on localhost") << "http://localhost/zelvora.inf" << true;
    QTest::newRow("http on LocalHost") << "http://LocalHost/zelvora.inf" << true;
    QTest::newRow("http elsewhere") << "http://zelvora.example.org/zelvora.inf" << false;
    // The host is compared whole: "127.0.0.1.example.org" and "localhost.example.org" are names
    // under example.org, not loopback.
    QTest::newRow("http, loopback only as a name prefix") << "http://127.0.0.1.example.org/x" << false;
    QTest::newRow("http, localhost only as a name prefix") << "http://localhost.example.org/x" << false;
    QTest::newRow("http, loopback in the user part") << "http://127.0.0.1@example.org/x" << false;
    QTest::newRow("http on a private address") << "http://192.168.1.10/x" << false;
    QTest::newRow("ftp") << "ftp://zelvora.example.org/x" << false;
    QTest::newRow("file") << "file:///setup.exe" << false;
    // An https URL whose host is empty is refused like any address without a host.
    QTest::newRow("no host") << "https:///x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUpdater::addressRule()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    // Only the URL is judged; nothing is requested.
    QCOMPARE(zv::update::isAllowedAddress(QUrl(address)), allowed);
}

void TestUpdater::infoFileReading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("archiveUrl");
    QTest::addColumn<qint64>("archiveSize");
    QTest::addColumn<QString>("packageUrl");
    QTest::addColumn<qint64>("packageSize");
    QTest::addColumn<QString>("message");

    // One valid 64-character digest serves every row; the parser checks its form, and its value is
    // compared again at the end of infoFileReading.
    const QByteArray digest = sha256("x");
    QTest::newRow("archive only, CR LF") << infoFile(14788, "https://zelvora.example.org/z.tar.gz", 1234, digest)
                                         << true << 14788 << "https://zelvora.example.org/z.tar.gz" << qint64(1234)
                                         << "" << qint64(0) << "----\n[B]Version 14788[] is out.\n----";
    QTest::newRow("both, relative addresses, keys in any case, upper-case digest")
        << "[update]\nversion = 15000\narchive = files/z.tar.gz\nARCHIVESIZE=7\narchivesha256=" + digest.toUpper()
            + "\nPACKAGE=/deb/z.deb\npackagesize=9\nPackageSha256=" + digest + "\n"
        << true << 15000 << "https://zelvora.example.org/update/files/z.tar.gz" << qint64(7)
        << "https://zelvora.example.org/deb/z.deb" << qint64(9) << "";
    // With no file offered, both sizes read as 0 and missingForDownload is non-empty for either
    // kind, which a check that finds nothing newer never needs.
    QTest::newRow("only a version: enough to say there is nothing newer")
        << QByteArray("[Update]\nVersion=14000\n") << true << 14000 << "" << qint64(0) << "" << qint64(0) << "";
    // Line1 is "a", Line2 is empty and Line3 is "b"; Line4 is missing, so Line5 "c" is never read,
    // and the message is "a\n\nb".
    QTest::newRow("message with an empty line, ends at the first missing line")
        << QByteArray("[Update]\nVersion=2\n[Message]\nLine1=a\nLine2=\nLine3=b\nLine5=c\n") << true << 2 << ""
        << qint64(0) << "" << qint64(0) << "a\n\nb";
    // Each refused file must leave a non-empty error text, which infoFileReading checks.
    QTest::newRow("a web page instead") << QByteArray("<html><body>Not here</body></html>") << false << 0 << ""
                                        << qint64(0) << "" << qint64(0) << "";
    QTest::newRow("version not a number")
        << QByteArray("[Update]\nVersion=1.5\n") << false << 0 << "" << qint64(0) << "" << qint64(0) << "";
    // A version must be a positive whole number, so "1.5" and "0" are refused alike.
    QTest::newRow("version zero") << QByteArray("[Update]\nVersion=0\n") << false << 0 << "" << qint64(0) << ""
                                  << qint64(0) << "";
    QTest::newRow("size not a number") << QByteArray("[Update]\nVersion=2\nPackageSize=12 MB\n") << false << 0 << ""
                                       << qint64(0) << "" << qint64(0) << "";
    // A digest must be 64 hexadecimal digits: "abc" is too short, and 64 'g's are not hexadecimal.
    QTest::newRow("digest too short") << QByteArray("[Update]\nVersion=2\nArchiveSHA256=abc\n") << false << 0 << ""
                                      << qint64(0) << "" << qint64(0) << "";
    QTest::newRow("digest not hexadecimal") << "[Update]\nVersion=2\nPackageSHA256=" + QByteArray(64, 'g') + "\n"
                                            << false << 0 << "" << qint64(0) << "" << qint64(0) << "";
}

void TestUpdater::infoFileReading()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, readable);
    QString error;
    // The base URL is what relative Archive and Package addresses are resolved against.
    const auto info = UpdateInfo::parse(file, QUrl(QStringLiteral("https://zelvora.example.org/update/zelvora.inf")),
                                        &error);
    QCOMPARE(info.has_value(), readable);
    if (!readable) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QFETCH(int, version);
    QFETCH(QString, archiveUrl);
    QFETCH(qint64, archiveSize);
    QFETCH(QString, packageUrl);
    QFETCH(qint64, packageSize);
    QFETCH(QString, message);
    QCOMPARE(info->version, version);
    QCOMPARE(info->archive.url.toString(), archiveUrl);
    QCOMPARE(info->archive.size, archiveSize);
    QCOMPARE(info->package.url.toString(), packageUrl);
    QCOMPARE(info->package.size, packageSize);
    QCOMPARE(info->message, message);
    // Each way of running needs only its own file.
    QCOMPARE(info->missingForDownload(zv::update::InstallKind::ProgramFolder).isEmpty(), archiveSize > 0);
    QCOMPARE(info->missingForDownload(zv::update::InstallKind::Installed).isEmpty(), packageSize > 0);
    // Checked only where an archive is offered, always against the lowercase digest, so the
    // upper-case row shows that the digest is normalised.
    if (archiveSize > 0)
        QCOMPARE(info->archive.sha256, QString::fromLatin1(sha256("x")));
}

void TestUpdater::downloadFileName_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");

    // The name is the last segment of the path, decoded; the host and earlier segments never reach
    // it.
    QTest::newRow("plain") << "https://zelvora.example.org/u/zelvora_14788_amd64.deb"
                           << "zelvora_14788_amd64.deb";
    QTest::newRow("query and fragment are not part of it") << "https://x.example/u/z.tar.gz?from=site#top"
                                                           << "z.tar.gz";
    QTest::newRow("escaped letters") << "https://x.example/u/zelvora%20planner.deb"
                                     << "zelvora planner.deb";
    // Leading dots are removed, so no download is saved as a hidden file.
    QTest::newRow("leading dots") << "https://x.example/u/..hidden.deb"
                                  << "hidden.deb";
    // "%5C" decodes to backslashes. "..\..\evil.deb" loses its two leading dots and each backslash
    // becomes an underscore, giving "_.._evil.deb".
    QTest::newRow("escaped backslash") << "https://x.example/u/..%5C..%5Cevil.deb"
                                       << "_.._evil.deb";
    // "%2F" decodes to a slash inside the segment. Of "a/../.bashrc" only ".bashrc" is kept, and
    // then its leading dot goes too.
    QTest::newRow("escaped slash") << "https://x.example/u/a%2F..%2F.bashrc"
                                   << "bashrc";
    // The decoded newline becomes an underscore.
    QTest::newRow("control character") << "https://x.example/u/a%0Ab.deb"
                                       << "a_b.deb";
    // When nothing is left, or the path ends in a slash, the name falls back to "zelvora-update".
    QTest::newRow("only dots") << "https://x.example/u/..."
                               << "zelvora-update";
    QTest::newRow("a folder") << "https://x.example/u/"
                              << "zelvora-update";
}

void TestUpdater::downloadFileName()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(zv::update::downloadFileName(QUrl(address)), name);
}

void TestUpdater::plainDownloadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("plain");

    // For an installed program, a plain name ends in a package ending, .deb or .rpm, in any case;
    // for a program folder, in one of the archive endings in the rows below.
    QTest::newRow("package") << "zelvora_14788_amd64.deb" << true << true;
    QTest::newRow("rpm package") << "zelvora-14788-1.x86_64.rpm" << true << true;
    QTest::newRow("package, upper case") << "ZELVORA_14788_AMD64.DEB" << true << true;
    // Each kind accepts only its own endings, so the same name can be plain for one kind and not
    // for the other.
    QTest::newRow("archive as a package") << "zelvora-14788.tar.gz" << true << false;
    QTest::newRow("tar.gz") << "zelvora-planner-14788-linux-x86_64.tar.gz" << false << true;
    QTest::newRow("tgz") << "zelvora-14788.tgz" << false << true;
    QTest::newRow("tar.xz") << "zelvora-14788.tar.xz" << false << true;
    QTest::newRow("tar.bz2") << "zelvora-14788.tar.bz2" << false << true;
    QTest::newRow("tar.zst") << "zelvora-14788.tar.zst" << false << true;
    QTest::newRow("zip") << "zelvora-14788.zip" << false << true;
    QTest::newRow("package as an archive") << "zelvora_14788_amd64.deb" << false << false;
    QTest::newRow("the diary") << "planner.db" << false << false;
    QTest::newRow("the program") << "zelvora" << false << false;
    QTest::newRow("the settings") << "zv.ini" << true << false;
    QTest::newRow("a module") << "zelvora-updater.so" << false << false;
    QTest::newRow("the fallback name") << "zelvora-update" << true << false;
    // As these rows show, a plain name needs something before the ending and may not hold a space
    // or begin with a dash or an underscore.
    QTest::newRow("only the ending") << ".deb" << true << false;
    QTest::newRow("a space") << "zelvora planner.deb" << true << false;
    QTest::newRow("leading dash") << "-rf.tar.gz" << false << false;
    QTest::newRow("leading underscore") << "_.._evil.deb" << true << false;
    // The ending must close the name; ".tar.gz" in the middle is not enough.
    QTest::newRow("archive, then more") << "zelvora.tar.gz.desktop" << false << false;
}

void TestUpdater::plainDownloadNames()
{
    QFETCH(QString, name);
    QFETCH(bool, installed);
    QFETCH(bool, plain);
    // Only the name and the kind are judged; no file is touched.
    QCOMPARE(zv::update::isPlainDownloadName(
                 name, installed ? zv::update::InstallKind::Installed : zv::update::InstallKind::ProgramFolder),
             plain);
}

void TestUpdater::offersThatCannotBeUsedAreRefusedBeforeADownload_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QByteArray>("offer");
    QTest::addColumn<QString>("expected");

    // Each offer carries the right size and digest, so a refusal can come only from the name or
    // from the file that is missing.
    const auto archive = [](const QByteArray& url) { return offered("Archive", url, Archive.size(), sha256(Archive)); };
    const auto package = [](const QByteArray& url) { return offered("Package", url, Package.size(), sha256(Package)); };
    const QString noArchive = QStringLiteral("which is not the name of an archive");
    const QString noPackage = QStringLiteral("which is not the name of a package");
    // Each of these, saved under its name in the program folder and handed to the desktop, would have replaced
    // the diary, the program or the settings.
    QTest::newRow("program folder: the diary's name") << false << archive("/planner.db") << noArchive;
    QTest::newRow("program folder: the program's name") << false << archive("/bin/zelvora") << noArchive;
    QTest::newRow("program folder: the settings' name") << false << archive("/zv.ini") << noArchive;
    QTest::newRow("program folder: a script") << false << archive("/zelvora-14788.sh") << noArchive;
    // A package alone does not serve a program folder, and the refusal names what the site lacks.
    QTest::newRow("program folder: only a package offered")
        << false << package("/z.deb") << "this web site offers no archive for a program folder";
    QTest::newRow("installed: an archive's name as the package")
        << true << package("/zelvora-14788.tar.gz") << noPackage;
    QTest::newRow("installed: a hidden file's name") << true << package("/.bashrc") << noPackage;
    QTest::newRow("installed: only an archive offered")
        << true << archive("/z.tar.gz") << "this web site offers no package for an installed program";
}

void TestUpdater::offersThatCannotBeUsedAreRefusedBeforeADownload()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, offer);
    QFETCH(QString, expected);
    TestServer server;
    server.route("/zelvora.inf", {.body = infoFileWith(Updater::ProgramVersion + 1, offer)});
    // Every path a row can name is served with a matching body, so a refusal cannot come from a
    // missing file; requests() then shows that none of them was asked for.
    for (const char* path : {"/planner.db", "/bin/zelvora", "/zv.ini", "/zelvora-14788.sh", "/z.deb",
                             "/zelvora-14788.tar.gz", "/.bashrc", "/z.tar.gz"})
        server.route(path, {.body = installed ? Package : Archive});
    Rig rig(server.url("/zelvora.inf"));
    // The kind decides which offered key the check reads and which endings count as plain.
    rig.check->setInstallKind(installed ? zv::update::InstallKind::Installed : zv::update::InstallKind::ProgramFolder);
    // Files of the program and the user, where a download used to be saved.
    const QStringList kept = {rig.folder() + QStringLiteral("planner.db"), rig.folder() + QStringLiteral("zelvora"),
                              rig.folder() + QStringLiteral("zv.ini"),
                              rig.downloadsFolder() + QStringLiteral("bashrc")};
    // Files bearing the names a refused download would have had, in both folders; each must still
    // hold "kept" afterwards.
    for (const QString& file : kept)
        Rig::write(file, "kept");

    rig.clickUpdate();
    // The error box comes asynchronously, after the information file has been fetched and read.
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    const QString text = Dialogs::lastShown()->text;
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY2(text.contains(expected), qPrintable(text));
    // The file was fetched and read: it is not said that it could not be.
    QVERIFY2(!text.contains(QLatin1String("could not be fetched")), qPrintable(text));
    // The wizard was never offered, so the user cannot start a download the check has already
    // refused.
    QVERIFY(!rig.wizard()->isVisible());
    QTRY_VERIFY(!rig.pleaseWait.isVisible());
    // Only the information file was asked for; the refusal came before any download request.
    QCOMPARE(server.requests(), QList<QByteArray>{"/zelvora.inf"});
    for (const QString& file : kept)
        QCOMPARE(Rig::content(file), QByteArray("kept"));
    QVERIFY(rig.opened.isEmpty());
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::aDownloadFolderThatCannotBeMadeIsNamed_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("program folder: a file where the download's folder goes") << false;
    QTest::newRow("installed: the download folder is a file") << true;
}

void TestUpdater::aDownloadFolderThatCannotBeMadeIsNamed()
{
    QFETCH(bool, installed);
    TestServer server;
    // Both files are offered, so either kind finds its own and gets as far as making its download
    // folder.
    server.route(
        "/zelvora.inf",
        {.body = infoFileWith(Updater::ProgramVersion + 1,
                              offered("Archive", "/zelvora-14788.tar.gz", Archive.size(), sha256(Archive))
                                  + offered("Package", "/zelvora_14788_amd64.deb", Package.size(), sha256(Package)))});
    server.route("/zelvora-14788.tar.gz", {.body = Archive});
    server.route("/zelvora_14788_amd64.deb", {.body = Package});
    Rig rig(server.url("/zelvora.inf"));
    QString blocked; // the file in the way, which the message must name
    if (installed) {
        // A plain file named Downloads takes the download folder's path, so the folder cannot be
        // made there.
        blocked = rig.downloadsFolder() + QStringLiteral("Downloads");
        rig.check->setInstallKind(zv::update::InstallKind::Installed);
        rig.check->setInstalledDownloadFolder(blocked + QLatin1Char('/'));
    } else {
        // updateFolder() ends in a slash; without it, the path names the file that stands where
        // the update folder would go.
        blocked = rig.updateFolder();
        blocked.chop(1);
    }
    // The same write makes the blocking file in either case.
    Rig::write(blocked, "a file of the user's");

    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
    // The folder is made only when the download starts, so the error appears after DownloadNow,
    // not before the wizard.
    QTest::mouseClick(rig.inWizard<QPushButton>("DownloadNow"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    const QString text = Dialogs::lastShown()->text;
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY2(text.contains(QStringLiteral("The new version could not be downloaded.")), qPrintable(text));
    QVERIFY2(text.contains(blocked), qPrintable(text));
    // The blocking file is left as it was, neither replaced nor removed.
    QCOMPARE(Rig::content(blocked), QByteArray("a file of the user's"));
    // The failure came before the download's request.
    QCOMPARE(server.requests(), QList<QByteArray>{"/zelvora.inf"});
    QVERIFY(rig.opened.isEmpty());
    QCOMPARE(rig.quits, 0);
    // After the error the updater is idle again, so a later click can start a new check.
    QVERIFY(!rig.check->updater()->isBusy());
}

void TestUpdater::questionAndOfflineTest_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("offlineMessage");

    // The rows cover No while online, No while offline and Yes while offline; in none of them may
    // a request be made.
    QTest::newRow("No, online") << false << true << false;
    QTest::newRow("No, offline") << false << false << false;
    QTest::newRow("Yes, offline") << true << false << true;
}

void TestUpdater::questionAndOfflineTest()
{
    QFETCH(bool, yes);
    QFETCH(bool, online);
    QFETCH(bool, offlineMessage);
    TestServer server;
    Rig rig(server.url("/zelvora.inf"));
    rig.check->setOnlineTest([online] { return online; });

    // Answers are queued before the call, because the question, and the offline message after a
    // Yes, are shown within checkForUpdates.
    Dialogs::setNextAnswer(yes ? Dialogs::Result::Yes : Dialogs::Result::No);
    if (offlineMessage)
        Dialogs::setNextAnswer(Dialogs::Result::Ok);
    rig.check->checkForUpdates();

    // Every queued answer was used, so the expected boxes were shown and nothing more was asked.
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QVERIFY(Dialogs::lastShown());
    if (offlineMessage) {
        QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
        QCOMPARE(Dialogs::lastShown()->text,
                 QStringLiteral("You are offline! Please, connect to the internet and try again."));
    } else {
        QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Confirmation);
        QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Check software updates? Internet connection required."));
        QCOMPARE(Dialogs::lastShown()->buttons, Dialogs::Buttons::YesNo);
    }
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!rig.check->updater()->isBusy());
    // A No stops before the offline test, and an offline Yes stops before any request.
    QVERIFY(rig.manager.requested.isEmpty());
}

void TestUpdater::noNewerVersion_data()
{
    QTest::addColumn<int>("version");
    // A version equal to the program's counts as nothing newer, the same as an older one.
    QTest::newRow("same version") << Updater::ProgramVersion;
    QTest::newRow("older version") << Updater::ProgramVersion - 1;
}

void TestUpdater::noNewerVersion()
{
    QFETCH(int, version);
    TestServer server;
    // A file with only a version is enough when it is not newer, as infoFileReading shows.
    server.route("/zelvora.inf", {.body = "[Update]\nVersion=" + QByteArray::number(version) + "\n"});
    Rig rig(server.url("/zelvora.inf"));

    rig.clickUpdate();
    // Still visible after clickUpdate returns, because the information is fetched asynchronously.
    QVERIFY(rig.pleaseWait.isVisible()); // while the check runs
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Information);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("No update available."));
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!rig.wizard()->isVisible());
    // With nothing newer, only the information file was requested.
    QCOMPARE(server.requests(), QList<QByteArray>{"/zelvora.inf"});
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::redirects_data()
{
    QTest::addColumn<int>("hops");
    QTest::addColumn<QByteArray>("last"); // where the last hop points
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QList<QByteArray>>("serverSaw");

    // chain(2, {"/zelvora.inf"}) gives "/hop1", "/hop2", "/zelvora.inf": the hops in order, then
    // what comes after them.
    const auto chain = [](int n, const QList<QByteArray>& then) {
        QList<QByteArray> paths;
        for (int k = 1; k <= n; ++k)
            paths << "/hop" + QByteArray::number(k);
        return paths + then;
    };
    const QString none = QStringLiteral("No update available.");
    QTest::newRow("1 hop") << 1 << QByteArray("/zelvora.inf") << none << chain(1, {"/zelvora.inf"});
    QTest::newRow("2 hops") << 2 << QByteArray("/zelvora.inf") << none << chain(2, {"/zelvora.inf"});
    QTest::newRow("5 hops") << 5 << QByteArray("/zelvora.inf") << none << chain(5, {"/zelvora.inf"});
    // Six hops mean a sixth redirect to follow, so the chain stops once hop6 has answered, before
    // /zelvora.inf.
    QTest::newRow("6 hops: too many") << 6 << QByteArray("/zelvora.inf") << "more than 5 times" << chain(6, {});
    // With three hops, /hop3 points back to /hop2, which was already visited, so the chain stops
    // without asking for /hop2 again.
    QTest::newRow("loop") << 3 << QByteArray("/hop2") << "in a loop" << chain(3, {});
    // The second hop points to plain http on another host; the refusal names that address, and it
    // is never requested.
    QTest::newRow("to plain http elsewhere") << 2 << QByteArray("http://example.invalid/zelvora.inf")
                                             << "http://example.invalid/zelvora.inf" << chain(2, {});
    // A redirect status without an address is not followed, and its body is not the information.
    QTest::newRow("redirect without an address") << 0 << QByteArray() << "302 Found" << QList<QByteArray>{"/hop1"};
}

void TestUpdater::redirects()
{
    QFETCH(int, hops);
    QFETCH(QByteArray, last);
    QFETCH(QString, outcome);
    QFETCH(QList<QByteArray>, serverSaw);
    TestServer server;
    // Each hop points to the next, and the last one to the row's target, whether absolute or
    // relative.
    for (int k = 1; k <= hops; ++k)
        server.route("/hop" + QByteArray::number(k),
                     {.status = "302 Found",
                      .headers = {"Location: " + (k < hops ? "/hop" + QByteArray::number(k + 1) : last)}});
    // With no hops, /hop1 answers 302 with no Location but with a readable body, which must not be
    // taken as the information.
    if (hops == 0)
        server.route("/hop1", {.status = "302 Found", .body = "[Update]\nVersion=1\n"});
    // Version 1 must read as nothing newer, the outcome of the rows whose chain ends here.
    server.route("/zelvora.inf", {.body = "[Update]\nVersion=1\n"});
    Rig rig(server.url("/hop1"));

    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    const QString text = Dialogs::lastShown()->text;
    QVERIFY2(text.contains(outcome), qPrintable(text));
    // Only reaching the information counts as success; every chain that was stopped ends in an
    // error box.
    QCOMPARE(Dialogs::lastShown()->kind,
             outcome == QLatin1String("No update available.") ? Dialogs::Kind::Information : Dialogs::Kind::Error);
    // Each address once, nothing past the point where the chain was stopped.
    QCOMPARE(server.requests(), serverSaw);
    QList<QByteArray> asked;
    // The paths the updater asked for on the client side. Each redirect is requested through the
    // manager, so this list must match what the server saw.
    for (const QUrl& url : rig.manager.requested)
        asked << url.path().toLatin1();
    QCOMPARE(asked, serverSaw);
    QTRY_VERIFY(!rig.pleaseWait.isVisible());
    // The updater is idle after either outcome.
    QVERIFY(!rig.check->updater()->isBusy());
}

void TestUpdater::newerVersionIsDownloadedVerifiedAndHandedOver_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("leftoverIsLink");
    // The archive comes by way of a redirect: its body is not part of the file, and the name stays the one the
    // update information gave.
    QTest::newRow("program folder: the archive, redirected, over a leftover link") << false << true;
    QTest::newRow("installed: the package, over a leftover executable file") << true << false;
}

void TestUpdater::newerVersionIsDownloadedVerifiedAndHandedOver()
{
    QFETCH(bool, installed);
    QFETCH(bool, leftoverIsLink);
    TestServer server;
    // The archive's address is relative, so it resolves against /zelvora.inf to
    // /files/zelvora-14788.tar.gz; the package's address starts at the site root.
    server.route("/zelvora.inf",
                 {.body = infoFileWith(
                      Updater::ProgramVersion + 1,
                      offered("Archive", "files/zelvora-14788.tar.gz", Archive.size(), sha256(Archive))
                          + offered("Package", "/deb/zelvora_14788_amd64.deb", Package.size(), sha256(Package)))});
    // Each file pauses half-way, so that the download can be looked at while it is under way.
    server.route("/files/zelvora-14788.tar.gz",
                 {.status = "302 Found", .body = "moved", .headers = {"Location: /store/a1"}});
    // Ten bytes, then a 1.5-second pause: long enough to inspect the partial download before the
    // rest arrives.
    server.route("/store/a1", {.body = Archive, .stallAfter = 10, .resumeAfterMs = 1500});
    server.route("/deb/zelvora_14788_amd64.deb", {.body = Package, .stallAfter = 10, .resumeAfterMs = 1500});
    Rig rig(server.url("/zelvora.inf"));
    rig.check->setInstallKind(installed ? zv::update::InstallKind::Installed : zv::update::InstallKind::ProgramFolder);
    // An installed program's download goes to a zelvora-update folder under its download folder; a
    // program folder's goes to archivePath().
    const QString target = installed ? rig.downloadsFolder() + QStringLiteral("zelvora-update/zelvora_14788_amd64.deb")
                                     : rig.archivePath();
    const QByteArray expected = installed ? Package : Archive;
    // The partial download is written under the target's name plus ".uTMP" and takes the target's
    // place only once it is complete and verified.
    const QString download = target + QStringLiteral(".uTMP");
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    // This earlier file must be replaced by the verified one.
    Rig::write(target, OldArchive); // left by an earlier upgrade
    // A file of the user's of the same name, where the download used to go: the download has a folder of its own.
    const QString usersOwn = (installed ? rig.downloadsFolder() : rig.folder()) + QFileInfo(target).fileName();
    Rig::write(usersOwn, "the user's own file");
    // Left by an interrupted one: a link to a file of someone else's, or a file anyone may run.
    QTemporaryDir outside;
    const QString victim = outside.path() + QStringLiteral("/victim");
    Rig::write(victim, "not to be touched");
    // Whichever leftover is planted, the checks once the download is under way require a regular,
    // private, non-executable file at that path and an unchanged victim.
    if (leftoverIsLink) {
        QVERIFY(QFile::link(victim, download));
    } else {
        Rig::write(download, "leftover");
        QVERIFY(QFile::setPermissions(download,
                                      QFile::permissions(download) | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                          | QFileDevice::ExeOther));
    }

    rig.clickUpdate();
    // The wizard appears once the information has been read, and the please-wait window then goes.
    QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
    QTRY_VERIFY(!rig.pleaseWait.isVisible());
    QCOMPARE(rig.wizard()->objectName(), QStringLiteral("UpdateWizard"));
    auto* message = rig.inWizard<zv::ui::HeaderPanel>("UpdateMessage");
    QVERIFY(message);
    // The message is kept in its bracket-tag form, while the label shows it converted.
    QCOMPARE(message->text(), QStringLiteral("----\n[B]Version 14788[] is out.\n----"));
    // Shown through the panel's tags, not as the raw text.
    QCOMPARE(message->textLabel()->text(), zv::ui::bracketTagsToHtml(message->text()));
    QVERIFY(!message->textLabel()->text().contains(QLatin1String("[B]")));
    // The wizard does not tell where the download comes from.
    for (const QLabel* label : rig.wizard()->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QLatin1String("127.0.0.1")), qPrintable(label->text()));
    QVERIFY(!rig.inWizard<QProgressBar>("DownloadProgress")->text().contains(QLatin1String("127.0.0.1")));
    // No box is shown while the wizard is offering the download.
    QVERIFY(!outcomeShown());

    QTest::mouseClick(rig.inWizard<QPushButton>("DownloadNow"), Qt::LeftButton);
    // Under way (the server has been asked and holds back the rest): a file of its own, for its owner's eyes
    // only, that nobody can run.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), installed ? 2 : 3, Patience);
    QVERIFY(QFileInfo::exists(download));
    QVERIFY(!QFileInfo(download).isSymLink());
    QVERIFY(privateAndNotExecutable(download));
    QCOMPARE(Rig::content(victim), QByteArray("not to be touched"));

    // One quit after the handover: the program is asked to end once the desktop has the file.
    QTRY_COMPARE_WITH_TIMEOUT(rig.quits, 1, Patience);
    QVERIFY2(!outcomeShown(), qPrintable(outcomeShown() ? Dialogs::lastShown()->text : QString()));
    QVERIFY(!rig.wizard()->isVisible());
    auto* progress = rig.inWizard<QProgressBar>("DownloadProgress");
    // The progress bar reached its maximum, so the whole announced size was counted.
    QCOMPARE(progress->value(), progress->maximum());
    // The desktop got the verified file, which replaced the earlier one, and nothing was started.
    QCOMPARE(rig.opened, QList<QUrl>{QUrl::fromLocalFile(target)});
    QCOMPARE(Rig::content(target), expected);
    QVERIFY(privateAndNotExecutable(target));
    QVERIFY(!QFileInfo::exists(download));
    QCOMPARE(Rig::content(victim), QByteArray("not to be touched"));
    QCOMPARE(Rig::content(usersOwn), QByteArray("the user's own file"));
    // The archive's redirect appears as its own request, followed by the store path; nothing was
    // asked for twice.
    const QList<QByteArray> asked = installed
        ? QList<QByteArray>{"/zelvora.inf", "/deb/zelvora_14788_amd64.deb"}
        : QList<QByteArray>{"/zelvora.inf", "/files/zelvora-14788.tar.gz", "/store/a1"};
    QCOMPARE(server.requests(), asked);
}

void TestUpdater::laterKeepsEverything()
{
    TestServer server;
    server.route(
        "/zelvora.inf",
        {.body = infoFile(Updater::ProgramVersion + 1, "/zelvora-14788.tar.gz", Archive.size(), sha256(Archive))});
    server.route("/zelvora-14788.tar.gz", {.body = Archive});
    Rig rig(server.url("/zelvora.inf"));
    rig.writeOldArchive();

    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
    // Later closes the wizard without starting the download.
    QTest::mouseClick(rig.inWizard<QPushButton>("Later"), Qt::LeftButton);

    QVERIFY(!rig.wizard()->isVisible());
    // Waited for, because giving up the check finishes through queued events.
    QTRY_VERIFY(!rig.check->updater()->isBusy());
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!outcomeShown());
    QCOMPARE(server.requests(), QList<QByteArray>{"/zelvora.inf"});
    // The earlier archive is untouched: nothing was downloaded or removed.
    QCOMPARE(Rig::content(rig.archivePath()), OldArchive);
    QVERIFY(rig.opened.isEmpty());
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::damagedDownloadIsDeletedAndTheProgramGoesOn()
{
    QByteArray altered = Archive;
    // "new" and "NEW" are equally long, so the size check passes and only the SHA-256 comparison
    // can catch the difference.
    altered.replace("new", "NEW"); // same size, other content
    TestServer server;
    server.route(
        "/zelvora.inf",
        {.body = infoFile(Updater::ProgramVersion + 1, "/zelvora-14788.tar.gz", Archive.size(), sha256(Archive))});
    server.route("/zelvora-14788.tar.gz", {.body = altered});
    Rig rig(server.url("/zelvora.inf"));
    rig.writeOldArchive();

    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
    QTest::mouseClick(rig.inWizard<QPushButton>("DownloadNow"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY2(Dialogs::lastShown()->text.contains(QLatin1String("damaged")), qPrintable(Dialogs::lastShown()->text));
    // The damaged file is removed, wherever downloadPath() placed it.
    QVERIFY(!QFileInfo::exists(rig.check->updater()->downloadPath()));
    // A failed verification does not replace the earlier file.
    QCOMPARE(Rig::content(rig.archivePath()), OldArchive);
    QVERIFY(!rig.wizard()->isVisible());
    QVERIFY(rig.opened.isEmpty());
    QCOMPARE(rig.quits, 0);
    QVERIFY(!rig.check->updater()->isBusy());

    // The program goes on: a second check can start.
    server.route("/zelvora.inf", {.body = "[Update]\nVersion=1\n"});
    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("No update available."));
}

void TestUpdater::failureIsReported_data()
{
    QTest::addColumn<Route>("info");
    QTest::addColumn<Route>("setup");
    QTest::addColumn<bool>("download");
    QTest::addColumn<int>("timeoutSeconds");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("absent");

    // 4000 bytes, four times what the information announces.
    const QByteArray big(4000, 'x');
    const Route newer{
        .body = infoFile(Updater::ProgramVersion + 1, "/zelvora-14788.tar.gz", 1000, sha256(big.left(1000)))};
    const QString info = QStringLiteral("The update information could not be fetched.");
    const QString file = QStringLiteral("The new version could not be downloaded.");
    const QString none; // nothing that must not be said

    QTest::newRow("information: server error")
        << Route{.status = "500 Internal Server Error", .body = "oops"} << Route{} << false << 15
        << QStringList{info, QStringLiteral("500 Internal Server Error")} << none;
    QTest::newRow("information: not found") << Route{.status = "404 Not Found"} << Route{} << false << 15
                                            << QStringList{info, QStringLiteral("404 Not Found")} << none;
    // The server reads the request and stays silent; with a 1-second time-out, the check gives up
    // quickly.
    QTest::newRow("information: no answer") << Route{.answer = false} << Route{} << false << 1
                                            << QStringList{info, QStringLiteral("did not answer")} << none;
    // Always something arriving, never the end: the time-out counts the whole transfer.
    QTest::newRow("information: trickles a byte a second")
        << Route{.body = "[Update]\nVersion=1\n; the server is slow today\n", .trickle = true} << Route{} << false << 2
        << QStringList{info, QStringLiteral("did not answer within the time allowed (2 s)")} << none;
    QTest::newRow("information: a web page") << Route{.body = "<html><body>Welcome</body></html>"} << Route{} << false
                                             << 15 << QStringList{info, QStringLiteral("cannot be read")} << none;
    // A newer version must come with its digest, and the message names the missing key.
    QTest::newRow("information: newer version without checksum")
        << Route{.body = "[Update]\nVersion=99999\nArchive=/a.tar.gz\nArchiveSize=10\n"} << Route{} << false << 15
        << QStringList{info, QStringLiteral("ArchiveSHA256")} << none;
    // The file was fetched and read well: it is the web site that offers nothing a program folder can use.
    QTest::newRow("information: newer version with a package only")
        << Route{.body = infoFileWith(99999, offered("Package", "/z.deb", 10, sha256("x")))} << Route{} << false << 15
        << QStringList{QStringLiteral("this web site offers no archive for a program folder")} << info;
    QTest::newRow("setup: not found") << newer << Route{.status = "404 Not Found"} << true << 15
                                      << QStringList{file, QStringLiteral("404 Not Found")} << none;
    QTest::newRow("setup: no answer") << newer << Route{.answer = false} << true << 1
                                      << QStringList{file, QStringLiteral("did not answer")} << none;
    // 400 of 1000 bytes, then silence on an open connection, with a 1-second limit.
    QTest::newRow("setup: stops answering half-way")
        << newer << Route{.body = big.left(1000), .stallAfter = 400} << true << 1
        << QStringList{file, QStringLiteral("did not answer")} << none;
    // 1000 bytes are granted the time-out and no more (far below the least rate): at a byte a second they fail.
    QTest::newRow("setup: trickles a byte a second")
        << newer << Route{.body = big.left(1000), .trickle = true} << true << 2
        << QStringList{file, QStringLiteral("did not answer within the time allowed (2 s)")} << none;
    // The server announces the larger size and then sends nothing: only its announcement can stop it in time.
    QTest::newRow("setup: announced larger than the information says")
        << newer << Route{.body = big, .stallAfter = 0} << true << 15
        << QStringList{file, QStringLiteral("larger than the 1000")} << none;
    // With no Content-Length the body ends only when the connection closes, so the excess must be
    // noticed by counting bytes as they arrive.
    QTest::newRow("setup: sends more than announced, without a length")
        << newer << Route{.body = big, .contentLength = false} << true << 15
        << QStringList{file, QStringLiteral("larger than the 1000")} << none;
    // A short file is a size fault, named with both sizes, not a checksum fault.
    QTest::newRow("setup: shorter than announced")
        << newer << Route{.body = big.left(600)} << true << 15
        << QStringList{file, QStringLiteral("has 600 bytes"), QStringLiteral("announced 1000")}
        << QStringLiteral("SHA-256");
}

void TestUpdater::failureIsReported()
{
    QFETCH(Route, info);
    QFETCH(Route, setup);
    QFETCH(bool, download);
    QFETCH(int, timeoutSeconds);
    QFETCH(QStringList, expected);
    QFETCH(QString, absent);
    TestServer server;
    server.route("/zelvora.inf", info);
    // This is the path the newer information offers as the archive.
    server.route("/zelvora-14788.tar.gz", setup);
    Rig rig(server.url("/zelvora.inf"), timeoutSeconds);
    // An earlier archive at the target, which no failure may touch.
    rig.writeOldArchive();

    rig.clickUpdate();
    // Only download rows reach the wizard; information rows end before it.
    if (download) {
        QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
        QTest::mouseClick(rig.inWizard<QPushButton>("DownloadNow"), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    const QString text = Dialogs::lastShown()->text;
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    for (const QString& part : expected)
        QVERIFY2(text.contains(part), qPrintable(text));
    if (!absent.isEmpty())
        QVERIFY2(!text.contains(absent), qPrintable(text));
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!rig.wizard()->isVisible());
    QVERIFY(!rig.check->updater()->isBusy());
    // QDir::System also lists broken symbolic links, so no partial download of any kind may be
    // left behind.
    QCOMPARE(QDir(rig.updateFolder()).entryList({QStringLiteral("*.uTMP")}, QDir::Files | QDir::System), QStringList());
    QCOMPARE(Rig::content(rig.archivePath()), OldArchive);
    QVERIFY(rig.opened.isEmpty());
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::plainHttpIsRefusedWithoutARequest_data()
{
    QTest::addColumn<bool>("infoOutside");
    QTest::addColumn<Route>("info");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QList<QByteArray>>("serverSaw");

    // The information's own address is outside, so it is refused before any request and the server
    // sees nothing.
    QTest::newRow("information address") << true << Route{} << "http://example.invalid/zelvora.inf"
                                         << QList<QByteArray>{};
    // The information is fetched from the test server, then its archive address is refused.
    QTest::newRow("archive address in the information")
        << false
        << Route{.body = infoFile(Updater::ProgramVersion + 1, "http://example.invalid/z.tar.gz", Archive.size(),
                                  sha256(Archive))}
        << "http://example.invalid/z.tar.gz" << QList<QByteArray>{"/zelvora.inf"};
    // The information answers with a redirect to plain http, which is refused before it is
    // followed.
    QTest::newRow("redirect of the information")
        << false << Route{.status = "302 Found", .headers = {"Location: http://example.invalid/moved.inf"}}
        << "http://example.invalid/moved.inf" << QList<QByteArray>{"/zelvora.inf"};
}

void TestUpdater::plainHttpIsRefusedWithoutARequest()
{
    QFETCH(bool, infoOutside);
    QFETCH(Route, info);
    QFETCH(QString, refused);
    QFETCH(QList<QByteArray>, serverSaw);
    TestServer server;
    server.route("/zelvora.inf", info);
    // Either the refused address itself or the test server's information.
    const QUrl infoUrl = infoOutside ? QUrl(refused) : server.url("/zelvora.inf");
    Rig rig(infoUrl);

    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    const QString text = Dialogs::lastShown()->text;
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY2(text.contains(QLatin1String("HTTPS")), qPrintable(text));
    QVERIFY2(text.contains(refused), qPrintable(text));
    // Nothing was asked of the outside address: only the test server's own address was ever requested.
    for (const QUrl& url : rig.manager.requested)
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    // The counts match too, so each request the manager made reached the test server.
    QCOMPARE(rig.manager.requested.size(), serverSaw.size());
    QCOMPARE(server.requests(), serverSaw);
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!rig.wizard()->isVisible());
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::cancelStopsTheCheck()
{
    TestServer server;
    // Never answered, so the check is still waiting when Cancel is clicked.
    server.route("/zelvora.inf", {.answer = false});
    Rig rig(server.url("/zelvora.inf"));

    rig.clickUpdate();
    QVERIFY(rig.pleaseWait.isVisible());
    // The Cancel button is shown on the please-wait window while the check runs, and is hidden
    // again after the cancel, as checked below.
    QVERIFY(rig.cancelButton());
    QVERIFY(rig.cancelButton()->isVisible());
    QTest::mouseClick(rig.cancelButton(), Qt::LeftButton);

    QTRY_VERIFY(!rig.pleaseWait.isVisible());
    QVERIFY(!rig.check->updater()->isBusy());
    QTest::qWait(50); // whatever the stopped request still had to say
    // No box after the wait: cancelling reports nothing.
    QVERIFY(!outcomeShown());
    QVERIFY(!rig.wizard()->isVisible());
    // The window is plain again for other tasks.
    QVERIFY(!rig.cancelButton()->isVisibleTo(&rig.pleaseWait));

    // A new check starts afresh.
    server.route("/zelvora.inf", {.body = "[Update]\nVersion=1\n"});
    Dialogs::reset(); // the OK queued for an outcome that never came
    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("No update available."));
}

void TestUpdater::secondClickBringsTheRunningCheckForward_data()
{
    QTest::addColumn<bool>("wizardOpen");
    QTest::newRow("while the information is fetched") << false;
    QTest::newRow("while the wizard offers the download") << true;
}

void TestUpdater::secondClickBringsTheRunningCheckForward()
{
    QFETCH(bool, wizardOpen);
    TestServer server;
    // Either the fetch stays open, which keeps the please-wait window up, or a newer version opens
    // the wizard.
    if (wizardOpen)
        server.route("/zelvora.inf",
                     {.body = infoFile(Updater::ProgramVersion + 1, "/z.tar.gz", Archive.size(), sha256(Archive))});
    else
        server.route("/zelvora.inf", {.answer = false});
    Rig rig(server.url("/zelvora.inf"));
    rig.clickUpdate();
    QWidget* running = wizardOpen ? static_cast<QWidget*>(rig.wizard()) : &rig.pleaseWait;
    QTRY_VERIFY_WITH_TIMEOUT(running->isVisible(), Patience);
    // The first request has arrived, so any later request would show up as a second entry.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, Patience);
    running->hide(); // lost from sight, as behind another window

    // Clears the OK that clickUpdate left queued; any box now would have no answer, and cleanup
    // would fail.
    Dialogs::reset();
    rig.check->checkForUpdates(); // no question this time: the unanswered-box check would catch one

    // The running check's window is shown again, with no box and no new request, and the check is
    // still busy.
    QVERIFY(running->isVisible());
    QVERIFY(!outcomeShown());
    QVERIFY(rig.check->updater()->isBusy());
    QCOMPARE(server.requests(), QList<QByteArray>{"/zelvora.inf"});
}

void TestUpdater::messageLinesTheCatalogKnowsAreTranslated()
{
    Serbian serbian;
    QVERIFY(serbian.inForce);

    // A wizard on its own, with no updater or server, shows the message and sizes it is offered.
    UpdateWizard wizard;
    const QString standard = QStringLiteral(
        "[B]New version is available for downloading[]. It is recommendable that you download it now, because it "
        "makes corrections of detected errors and adds some new possibilities...");
    // Only the line the catalog knows is translated; the site's own line, "See the web site.",
    // stays as written.
    wizard.offer(QStringLiteral("----\n") + standard + QStringLiteral("\nSee the web site.\n----"), 100);
    QCOMPARE(wizard.messagePanel()->text(),
             QStringLiteral("----\n[B]Nova verzija je dostupna za preuzimanje[]. Preporučujemo da je odmah "
                            "preuzmete, jer ispravlja uočene greške i donosi neke nove mogućnosti...\n"
                            "See the web site.\n----"));
    // The button's text follows the interface language too.
    QCOMPARE(wizard.findChild<QPushButton*>(QStringLiteral("DownloadNow"))->text(), QStringLiteral("Preuzmi odmah"));

    // Without a message of its own the site still gets the standard one, in the interface's language.
    wizard.offer(QString(), 100);
    QVERIFY2(wizard.messagePanel()->text().startsWith(QLatin1String("[B]Nova verzija")),
             qPrintable(wizard.messagePanel()->text()));
}

void TestUpdater::serbianSizesAndNetworkReasons_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    // Qt words these in English whatever the interface's language.
    QTest::newRow("connection refused") << "refused"
                                        << "Server je odbio vezu.";
    QTest::newRow("connection closed without an answer") << "closed"
                                                         << "Server je zatvorio vezu pre kraja prenosa.";
}

void TestUpdater::serbianSizesAndNetworkReasons()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    Serbian serbian;
    QVERIFY(serbian.inForce);

    // Sizes in the wizard, in units the interface's language writes.
    {
        UpdateWizard wizard;
        wizard.offer(QString(), 82);
        // 82 bytes are shown in plain bytes.
        QCOMPARE(wizard.progressBar()->format(), QStringLiteral("Za preuzimanje: 82 B"));
        // 10485760 bytes is 10 × 1024 × 1024; the test accepts anything after the leading "10" and
        // checks only the MB unit.
        wizard.offer(QString(), 10485760);
        QVERIFY2(wizard.progressBar()->format().startsWith(QLatin1String("Za preuzimanje: 10")),
                 qPrintable(wizard.progressBar()->format()));
        QVERIFY2(wizard.progressBar()->format().endsWith(QLatin1String(" MB")),
                 qPrintable(wizard.progressBar()->format()));
    }

    TestServer server;
    // Closing at once gives the "closed" reason; the refused row moves the URL to another port
    // instead.
    server.route("/zelvora.inf", {.hangUp = true});
    QUrl url = server.url("/zelvora.inf");
    if (failure == QLatin1String("refused")) {
        // Listening and then closing yields a port that was free a moment ago, with nothing
        // listening on it when the check connects.
        QTcpServer closed; // a port nobody listens on once it is closed
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        url.setPort(closed.serverPort());
        closed.close();
    }
    Rig rig(url);
    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    const QStringList lines = Dialogs::lastShown()->text.split(u'\n');
    // Exactly two lines: the Serbian heading and the Serbian reason, not Qt's English wording.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("Podaci o novoj verziji nisu mogli da se preuzmu."));
    QCOMPARE(lines.at(1), reason);
}

void TestUpdater::updaterModuleSpeaksTheProgramsLanguage()
{
    // The module's texts go through the program's one translation: a module with a copy of its own would have
    // a copy that no language was ever chosen for, and would speak English.
    Serbian serbian;
    QVERIFY(serbian.inForce);
    TestServer server;
    server.route("/zelvora.inf", {.hangUp = true});
    // With false as the third argument, the updater comes from the module under ZV_TEST_APPDIR, so
    // the Rig's watched manager sees nothing.
    Rig rig(server.url("/zelvora.inf"), 15, false);
    rig.clickUpdate();
    // The module is loaded during the click.
    QVERIFY(rig.check->updater());
    QVERIFY(!qobject_cast<Updater*>(rig.check->updater())); // the module's, not the one this test links
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    // The module's texts come out in Serbian.
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("Podaci o novoj verziji nisu mogli da se preuzmu.\n"
                            "Server je zatvorio vezu pre kraja prenosa."));
    QVERIFY(!rig.check->updater()->isBusy());
}

void TestUpdater::missingUpdaterModuleIsReported()
{
    TestServer server;
    QTemporaryDir noModule;
    // An empty temporary folder holds no updater module.
    Rig rig(server.url("/zelvora.inf"), 15, false, noModule.path() + QLatin1Char('/'));

    // Said before the question: without the module there is nothing to ask about.
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    rig.check->checkForUpdates();
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY2(Dialogs::lastShown()->text.startsWith(QLatin1String("Updates cannot be checked for: ")),
             qPrintable(Dialogs::lastShown()->text));
    QVERIFY(Dialogs::lastShown()->text.contains(QLatin1String("zelvora-updater.so")));
    // No updater was made.
    QVERIFY(!rig.check->updater());
    QVERIFY(!rig.pleaseWait.isVisible());
    // Nothing was requested.
    QVERIFY(server.requests().isEmpty());
}

// QTEST_MAIN creates the application and runs each private slot in turn, with init and cleanup
// around each.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
