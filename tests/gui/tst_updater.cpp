// The update check as the user meets it, against a small HTTP server of the test's own on 127.0.0.1: the question
// and the offline test, no update, a newer version that is downloaded, verified and started, and the ways a
// check or a download can go wrong. Also the two rules the download's safety rests on: which addresses may be
// used, and how the update information is read.
#include "app/tsplashform.h"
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
    QByteArray status = "200 OK";
    QByteArray body{};
    QList<QByteArray> headers{};
    bool contentLength = true; // without it the body ends when the connection closes
    bool answer = true;        // false: the request is read and never answered
    qint64 stallAfter = -1;    // >= 0: only this much of the body is sent, then nothing more
};

// An HTTP server on 127.0.0.1 that answers each path with its route and records what it was asked. It closes
// with its owner, and by itself after a minute, so a test that goes wrong cannot leave it listening.
class TestServer : public QObject {
public:
    TestServer()
    {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("the test server cannot listen on 127.0.0.1");
        connect(&m_server, &QTcpServer::newConnection, this, &TestServer::accept);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, &TestServer::stop);
        m_deadline.start(60000);
    }
    ~TestServer() override { stop(); }

    void route(const QByteArray& path, const Route& r) { m_routes.insert(path, r); }
    QUrl url(const QByteArray& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + QString::fromLatin1(path));
    }
    const QList<QByteArray>& requests() const { return m_requests; }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray path = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
        buffer.clear();
        m_requests << path;
        const Route r = m_routes.value(path, Route{"404 Not Found", "no such file", {}, true, true, -1});
        if (!r.answer)
            return;
        QByteArray head = "HTTP/1.1 " + r.status + "\r\nConnection: close\r\n";
        if (r.contentLength)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        for (const QByteArray& h : r.headers)
            head += h + "\r\n";
        socket->write(head + "\r\n");
        if (r.stallAfter >= 0) {
            socket->write(r.body.left(r.stallAfter));
            return;
        }
        socket->write(r.body);
        socket->disconnectFromHost();
    }

    void stop()
    {
        m_server.close();
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->abort();
    }

    QTcpServer m_server;
    QTimer m_deadline;
    QHash<QByteArray, Route> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QByteArray> m_requests;
};

// Records every request the updater makes, before anything goes on the wire.
class WatchedManager : public QNetworkAccessManager {
public:
    QList<QUrl> requested;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        requested << request.url();
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// The "setup program" of the tests: it only leaves a mark beside itself.
const QByteArray SetupScript = "#!/bin/sh\necho ran > \"$(dirname \"$0\")/setup-ran\"\n";
const QByteArray OldSetup = "#!/bin/sh\necho old > \"$(dirname \"$0\")/old-setup-ran\"\n";
const QString SetupName = QStringLiteral("zelvora_planner_setup.exe");

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray infoFile(int version, const QByteArray& setupUrl, qint64 size, const QByteArray& digest)
{
    return "; Zelvora update information\r\n[Update]\r\nVersion=" + QByteArray::number(version)
        + "\r\nSetupUrl=" + setupUrl + "\r\nSize=" + QByteArray::number(size) + "\r\nSHA256=" + digest
        + "\r\n\r\n[Message]\r\nLine1=----\r\nLine2=[B]Version " + QByteArray::number(version)
        + "[] is out.\r\nLine3=----\r\n";
}

// A program folder, a main window stand-in, the please-wait window and the controller under test.
struct Rig {
    explicit Rig(const QUrl& infoUrl, int timeoutSeconds = 15)
    {
        if (!dir.isValid())
            qFatal("no temporary folder");
        window.resize(600, 400);
        window.show();
        zv::Installation installation;
        installation.updateInfoUrl = infoUrl.toString();
        installation.setupFileName = SetupName;
        installation.updateTimeoutSeconds = timeoutSeconds;
        check = new UpdateCheck(&window, &pleaseWait, folder(), installation, [this] { ++quits; });
        check->setOnlineTest([] { return true; });
        check->acAutoUpgrader1()->setNetworkAccessManager(&manager);
    }

    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QString setupPath() const { return folder() + SetupName; }
    QString downloadPath() const { return setupPath() + QStringLiteral(".uTMP"); }
    UpdateWizard* wizard() const { return check->acAutoUpgrader1()->wizard(); }
    template <class T>
    T* inWizard(const char* name) const
    {
        return wizard()->findChild<T*>(QString::fromLatin1(name));
    }

    // "Update" answered Yes; the box shown last is then the outcome's, answered OK when there is one.
    void clickUpdate()
    {
        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        Dialogs::setNextAnswer(Dialogs::Result::Ok);
        check->AdvToolBarButton4Click();
        Dialogs::clearLastShown();
    }

    void writeOldSetup() const
    {
        QFile f(setupPath());
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the old setup file");
        f.write(OldSetup);
    }

    QByteArray setupContent() const
    {
        QFile f(setupPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared so that the window, and with it the controller, goes first.
    QTemporaryDir dir;
    WatchedManager manager;
    TForm_PleaseWait pleaseWait;
    QWidget window;
    UpdateCheck* check = nullptr; // owned by the window
    int quits = 0;
};

bool outcomeShown()
{
    return Dialogs::lastShown().has_value();
}

} // namespace

Q_DECLARE_METATYPE(Route)

class TestUpdater : public QObject {
    Q_OBJECT

private slots:
    void init();

    void addressRule_data();
    void addressRule();
    void infoFileReading_data();
    void infoFileReading();

    void questionAndOfflineTest_data();
    void questionAndOfflineTest();
    void noNewerVersion_data();
    void noNewerVersion();
    void newerVersionIsDownloadedVerifiedAndStarted();
    void laterKeepsEverything();
    void damagedDownloadIsDeletedAndTheProgramGoesOn();
    void failureIsReported_data();
    void failureIsReported();
    void plainHttpIsRefusedWithoutARequest_data();
    void plainHttpIsRefusedWithoutARequest();
    void messageLinesTheCatalogKnowsAreTranslated();
};

void TestUpdater::init()
{
    Dialogs::reset();
}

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
    QTest::newRow("http, loopback only as a name prefix") << "http://127.0.0.1.example.org/x" << false;
    QTest::newRow("http, localhost only as a name prefix") << "http://localhost.example.org/x" << false;
    QTest::newRow("http, loopback in the user part") << "http://127.0.0.1@example.org/x" << false;
    QTest::newRow("http on a private address") << "http://192.168.1.10/x" << false;
    QTest::newRow("ftp") << "ftp://zelvora.example.org/x" << false;
    QTest::newRow("file") << "file:///setup.exe" << false;
    QTest::newRow("no host") << "https:///x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUpdater::addressRule()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QCOMPARE(zv::update::isAllowedAddress(QUrl(address)), allowed);
}

void TestUpdater::infoFileReading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("setupUrl");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("sha256");
    QTest::addColumn<QString>("message");

    const QByteArray digest = sha256("x");
    QTest::newRow("complete, CR LF")
        << infoFile(14788, "https://zelvora.example.org/s.exe", 1234, digest) << true << 14788
        << "https://zelvora.example.org/s.exe" << qint64(1234) << QString::fromLatin1(digest)
        << "----\n[B]Version 14788[] is out.\n----";
    QTest::newRow("relative setup address, keys in any case, upper-case digest")
        << "[update]\nversion = 15000\nsetupurl = files/setup.exe\nSIZE=7\nsha256=" + digest.toUpper() + "\n"
        << true << 15000 << "https://zelvora.example.org/update/files/setup.exe" << qint64(7)
        << QString::fromLatin1(digest) << "";
    QTest::newRow("only a version: enough to say there is nothing newer")
        << QByteArray("[Update]\nVersion=14000\n") << true << 14000 << "" << qint64(0) << "" << "";
    QTest::newRow("message with an empty line, ends at the first missing line")
        << QByteArray("[Update]\nVersion=2\n[Message]\nLine1=a\nLine2=\nLine3=b\nLine5=c\n") << true << 2 << ""
        << qint64(0) << "" << "a\n\nb";
    QTest::newRow("a web page instead") << QByteArray("<html><body>Not here</body></html>") << false << 0 << ""
                                        << qint64(0) << "" << "";
    QTest::newRow("version not a number") << QByteArray("[Update]\nVersion=1.5\n") << false << 0 << ""
                                          << qint64(0) << "" << "";
    QTest::newRow("version zero") << QByteArray("[Update]\nVersion=0\n") << false << 0 << "" << qint64(0) << ""
                                  << "";
    QTest::newRow("size not a number") << QByteArray("[Update]\nVersion=2\nSize=12 MB\n") << false << 0 << ""
                                       << qint64(0) << "" << "";
    QTest::newRow("digest too short") << QByteArray("[Update]\nVersion=2\nSHA256=abc\n") << false << 0 << ""
                                      << qint64(0) << "" << "";
    QTest::newRow("digest not hexadecimal")
        << "[Update]\nVersion=2\nSHA256=" + QByteArray(64, 'g') + "\n" << false << 0 << "" << qint64(0) << ""
        << "";
}

void TestUpdater::infoFileReading()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, readable);
    QString error;
    const auto info = UpdateInfo::parse(file, QUrl(QStringLiteral("https://zelvora.example.org/update/zelvora.inf")),
                                        &error);
    QCOMPARE(info.has_value(), readable);
    if (!readable) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QFETCH(int, version);
    QFETCH(QString, setupUrl);
    QFETCH(qint64, size);
    QFETCH(QString, sha256);
    QFETCH(QString, message);
    QCOMPARE(info->version, version);
    QCOMPARE(info->setupUrl.toString(), setupUrl);
    QCOMPARE(info->size, size);
    QCOMPARE(info->sha256, sha256);
    QCOMPARE(info->message, message);
    QCOMPARE(info->missingForDownload().isEmpty(), size > 0 && !sha256.isEmpty());
}

void TestUpdater::questionAndOfflineTest_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("offlineMessage");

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

    Dialogs::setNextAnswer(yes ? Dialogs::Result::Yes : Dialogs::Result::No);
    if (offlineMessage)
        Dialogs::setNextAnswer(Dialogs::Result::Ok);
    rig.check->AdvToolBarButton4Click();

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
    QVERIFY(!rig.check->acAutoUpgrader1()->isBusy());
    QVERIFY(rig.manager.requested.isEmpty());
}

void TestUpdater::noNewerVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("same version") << Updater::ProgramVersion;
    QTest::newRow("older version") << Updater::ProgramVersion - 1;
}

void TestUpdater::noNewerVersion()
{
    QFETCH(int, version);
    TestServer server;
    server.route("/zelvora.inf", {.body = "[Update]\nVersion=" + QByteArray::number(version) + "\n"});
    Rig rig(server.url("/zelvora.inf"));

    rig.clickUpdate();
    QVERIFY(rig.pleaseWait.isVisible()); // while the check runs
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Information);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("No update available."));
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!rig.wizard()->isVisible());
    QCOMPARE(server.requests(), QList<QByteArray>{"/zelvora.inf"});
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::newerVersionIsDownloadedVerifiedAndStarted()
{
    TestServer server;
    server.route("/zelvora.inf", {.body = infoFile(Updater::ProgramVersion + 1, "files/new-setup",
                                                   SetupScript.size(), sha256(SetupScript))});
    server.route("/files/new-setup", {.body = SetupScript});
    Rig rig(server.url("/zelvora.inf"));
    rig.writeOldSetup(); // left by an earlier upgrade

    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
    QTRY_VERIFY(!rig.pleaseWait.isVisible());
    QCOMPARE(rig.wizard()->objectName(), QStringLiteral("UpdateWizard"));
    auto* message = rig.inWizard<zv::ui::HeaderPanel>("UpdateMessage");
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("----\n[B]Version 14788[] is out.\n----"));
    // Shown through the panel's tags, not as the raw text.
    QCOMPARE(message->textLabel()->text(), zv::ui::bracketTagsToHtml(message->text()));
    QVERIFY(!message->textLabel()->text().contains(QLatin1String("[B]")));
    // The wizard does not tell where the download comes from.
    for (const QLabel* label : rig.wizard()->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QLatin1String("127.0.0.1")), qPrintable(label->text()));
    QVERIFY(!rig.wizard()->findChild<QProgressBar*>(QStringLiteral("DownloadProgress"))->text().contains(
        QLatin1String("127.0.0.1")));
    QVERIFY(!outcomeShown());

    QTest::mouseClick(rig.inWizard<QPushButton>("DownloadNow"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(rig.quits, 1, Patience);

    QVERIFY2(!outcomeShown(), qPrintable(outcomeShown() ? Dialogs::lastShown()->text : QString()));
    QVERIFY(!rig.wizard()->isVisible());
    auto* progress = rig.inWizard<QProgressBar>("DownloadProgress");
    QCOMPARE(progress->value(), progress->maximum());
    QCOMPARE(rig.setupContent(), SetupScript); // the old setup program was replaced
    QVERIFY(!QFileInfo::exists(rig.downloadPath()));
    QVERIFY(QFileInfo(rig.setupPath()).isExecutable());
    QCOMPARE(server.requests(), (QList<QByteArray>{"/zelvora.inf", "/files/new-setup"}));
    // The new setup program, not the old one, runs.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(rig.folder() + QStringLiteral("setup-ran")), Patience);
    QVERIFY(!QFileInfo::exists(rig.folder() + QStringLiteral("old-setup-ran")));
}

void TestUpdater::laterKeepsEverything()
{
    TestServer server;
    server.route("/zelvora.inf", {.body = infoFile(Updater::ProgramVersion + 1, "/setup", SetupScript.size(),
                                                   sha256(SetupScript))});
    server.route("/setup", {.body = SetupScript});
    Rig rig(server.url("/zelvora.inf"));
    rig.writeOldSetup();

    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
    QTest::mouseClick(rig.inWizard<QPushButton>("Later"), Qt::LeftButton);

    QVERIFY(!rig.wizard()->isVisible());
    QTRY_VERIFY(!rig.check->acAutoUpgrader1()->isBusy());
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!outcomeShown());
    QCOMPARE(server.requests(), QList<QByteArray>{"/zelvora.inf"});
    QCOMPARE(rig.setupContent(), OldSetup);
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::damagedDownloadIsDeletedAndTheProgramGoesOn()
{
    QByteArray altered = SetupScript;
    altered.replace("ran", "RAN"); // same size, other content
    TestServer server;
    server.route("/zelvora.inf", {.body = infoFile(Updater::ProgramVersion + 1, "/setup", SetupScript.size(),
                                                   sha256(SetupScript))});
    server.route("/setup", {.body = altered});
    Rig rig(server.url("/zelvora.inf"));
    rig.writeOldSetup();

    rig.clickUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
    QTest::mouseClick(rig.inWizard<QPushButton>("DownloadNow"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY2(Dialogs::lastShown()->text.contains(QLatin1String("damaged")), qPrintable(Dialogs::lastShown()->text));
    QVERIFY(!QFileInfo::exists(rig.downloadPath()));
    QCOMPARE(rig.setupContent(), OldSetup);
    QVERIFY(!rig.wizard()->isVisible());
    QCOMPARE(rig.quits, 0);
    QVERIFY(!rig.check->acAutoUpgrader1()->isBusy());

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

    const QByteArray big(4000, 'x');
    const Route newer{.body = infoFile(Updater::ProgramVersion + 1, "/setup", 1000, sha256(big.left(1000)))};
    const QString info = QStringLiteral("The update information could not be fetched.");
    const QString file = QStringLiteral("The new version could not be downloaded.");

    QTest::newRow("information: server error")
        << Route{.status = "500 Internal Server Error", .body = "oops"} << Route{} << false << 15
        << QStringList{info, QStringLiteral("500 Internal Server Error")};
    QTest::newRow("information: not found") << Route{.status = "404 Not Found"} << Route{} << false << 15
                                            << QStringList{info, QStringLiteral("404 Not Found")};
    QTest::newRow("information: no answer") << Route{.answer = false} << Route{} << false << 1
                                            << QStringList{info, QStringLiteral("did not answer")};
    QTest::newRow("information: a web page") << Route{.body = "<html><body>Welcome</body></html>"} << Route{}
                                             << false << 15
                                             << QStringList{info, QStringLiteral("cannot be read")};
    QTest::newRow("information: newer version without checksum")
        << Route{.body = "[Update]\nVersion=99999\nSetupUrl=/setup\nSize=10\n"} << Route{} << false << 15
        << QStringList{info, QStringLiteral("SHA-256")};
    QTest::newRow("setup: not found") << newer << Route{.status = "404 Not Found"} << true << 15
                                      << QStringList{file, QStringLiteral("404 Not Found")};
    QTest::newRow("setup: no answer") << newer << Route{.answer = false} << true << 1
                                      << QStringList{file, QStringLiteral("did not answer")};
    QTest::newRow("setup: stops answering half-way")
        << newer << Route{.body = big.left(1000), .stallAfter = 400} << true << 1
        << QStringList{file, QStringLiteral("did not answer")};
    // The server announces the larger size and then sends nothing: only its announcement can stop it in time.
    QTest::newRow("setup: announced larger than the information says")
        << newer << Route{.body = big, .stallAfter = 0} << true << 15
        << QStringList{file, QStringLiteral("larger than the 1000")};
    QTest::newRow("setup: sends more than announced, without a length")
        << newer << Route{.body = big, .contentLength = false} << true << 15
        << QStringList{file, QStringLiteral("larger than the 1000")};
}

void TestUpdater::failureIsReported()
{
    QFETCH(Route, info);
    QFETCH(Route, setup);
    QFETCH(bool, download);
    QFETCH(int, timeoutSeconds);
    QFETCH(QStringList, expected);
    TestServer server;
    server.route("/zelvora.inf", info);
    server.route("/setup", setup);
    Rig rig(server.url("/zelvora.inf"), timeoutSeconds);
    rig.writeOldSetup();

    rig.clickUpdate();
    if (download) {
        QTRY_VERIFY_WITH_TIMEOUT(rig.wizard()->isVisible(), Patience);
        QTest::mouseClick(rig.inWizard<QPushButton>("DownloadNow"), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(outcomeShown(), Patience);

    const QString text = Dialogs::lastShown()->text;
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    for (const QString& part : expected)
        QVERIFY2(text.contains(part), qPrintable(text));
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!rig.wizard()->isVisible());
    QVERIFY(!rig.check->acAutoUpgrader1()->isBusy());
    QVERIFY(!QFileInfo::exists(rig.downloadPath()));
    QCOMPARE(rig.setupContent(), OldSetup);
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::plainHttpIsRefusedWithoutARequest_data()
{
    QTest::addColumn<bool>("infoOutside");
    QTest::addColumn<Route>("info");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QList<QByteArray>>("serverSaw");

    const QByteArray digest = sha256(SetupScript);
    QTest::newRow("information address") << true << Route{} << "http://example.invalid/zelvora.inf"
                                         << QList<QByteArray>{};
    QTest::newRow("setup address in the information")
        << false
        << Route{.body = infoFile(Updater::ProgramVersion + 1, "http://example.invalid/setup", SetupScript.size(),
                                  digest)}
        << "http://example.invalid/setup" << QList<QByteArray>{"/zelvora.inf"};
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
    QCOMPARE(rig.manager.requested.size(), serverSaw.size());
    QCOMPARE(server.requests(), serverSaw);
    QTRY_VERIFY(!rig.pleaseWait.isVisible()); // the outcomes arrive as queued events
    QVERIFY(!rig.wizard()->isVisible());
    QCOMPARE(rig.quits, 0);
}

void TestUpdater::messageLinesTheCatalogKnowsAreTranslated()
{
    QTemporaryDir program;
    const QString appDir = program.path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(appDir + QStringLiteral("locale/sr/LC_MESSAGES")));
    QVERIFY(QFile::copy(QStringLiteral(ZV_TEST_APPDIR "locale/sr/LC_MESSAGES/default.mo"),
                        appDir + QStringLiteral("locale/sr/LC_MESSAGES/default.mo")));
    QVERIFY(zv::translation::useLanguage(appDir, QStringLiteral("sr")));
    struct English {
        ~English() { zv::translation::useLanguage(QString(), QStringLiteral("en_US")); }
    } backToEnglish;

    UpdateWizard wizard;
    const QString standard = QStringLiteral(
        "[B]New version is available for downloading[]. It is recommendable that you download it now, because it "
        "makes corrections of detected errors and adds some new possibilities...");
    wizard.offer(QStringLiteral("----\n") + standard + QStringLiteral("\nSee the web site.\n----"), 100);
    QCOMPARE(wizard.messagePanel()->text(),
             QStringLiteral("----\n[B]Nova verzija je dostupna za preuzimanje[]. Preporučujemo da je odmah "
                            "preuzmete, jer ispravlja uočene greške i donosi neke nove mogućnosti...\n"
                            "See the web site.\n----"));
    QCOMPARE(wizard.findChild<QPushButton*>(QStringLiteral("DownloadNow"))->text(), QStringLiteral("Preuzmi odmah"));

    // Without a message of its own the site still gets the standard one, in the interface's language.
    wizard.offer(QString(), 100);
    QVERIFY2(wizard.messagePanel()->text().startsWith(QLatin1String("[B]Nova verzija")),
             qPrintable(wizard.messagePanel()->text()));
}

QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
