// The tool bar's "Web site", "About" and "Update" buttons and the two "Learn more" links of My Data, driven
// through the real main window.
#include "support/programfolder.h"
#include "ui/dialogs.h"
#include "ui/system.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

using namespace zvtest;
using zv::ui::Dialogs;

namespace {

// Answers every request with the same update information, and counts the requests.
class InfoServer : public QObject {
public:
    // Port 0 lets the system choose a free port on localhost. If the server cannot listen, the
    // whole test program ends.
    explicit InfoServer(const QByteArray& body) : m_body(body)
    {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("the test server cannot listen on 127.0.0.1");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Every pending connection is taken in a loop, because one newConnection signal can
            // stand for several.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // With the server object as parent, each socket is deleted along with the
                // InfoServer.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // Request bytes build up until the blank line that ends the HTTP headers
                    // arrives. The server does not wait for a request body.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    // Clearing the buffer lets the next request start fresh. `requests` counts
                    // only requests whose headers are complete.
                    m_request.clear();
                    ++requests;
                    // Content-Length and "Connection: close" tell the client where the body ends.
                    // For example, "[Update]\nVersion=1\n" is sent as 19 bytes.
                    socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // Only the port changes from one server to the next. The path is fixed.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/zelvora.inf").arg(m_server.serverPort()); }
    int requests = 0;

private:
    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_request;
};

// Points the program folder's update check at the given address.
void setUpdateAddress(const ProgramFolder& folder, const QString& url)
{
    // The file is the copy of installation.ini that ProgramFolder made, so the source folder is
    // left unchanged.
    QFile f(folder.file(QStringLiteral("installation.ini")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // The search needs InfoUrl= at the start of a line that is not the file's first line.
    const qsizetype at = text.indexOf("\nInfoUrl=");
    QVERIFY(at >= 0);
    const qsizetype end = text.indexOf('\n', at + 1);
    // The newlines before and after the line are kept. With at=10 and end=40, bytes 11 to 39
    // become the new InfoUrl line.
    text.replace(at + 1, end - at - 1, "InfoUrl=" + url.toUtf8());
    // Truncate drops the old contents, so a shorter line leaves no stale bytes at the end.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

class TestAboutAndLinks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linkLookAndAddress_data();
    void linkLookAndAddress();
    void webSiteButtonOpensTheHomePage();
    void aboutShowsCreditsFromTheStart_data();
    void aboutShowsCreditsFromTheStart();
    void updateButton_data();
    void updateButton();

private:
    // The addresses the program asked to open, recorded by the hook that init installs.
    QStringList m_urls;
};

void TestAboutAndLinks::init()
{
    // Dialogs is reset before every test function, so no queued answer or last shown box carries
    // over from the previous one.
    Dialogs::reset();
    m_urls.clear();
    // The first hook records each address instead of opening it. The second returns true for every
    // call.
    zv::sys::setHooks(
        {[this](const QString& url) { m_urls << url; }, [](const QString&, const QStringList&) { return true; }});
}

// Empty hooks after each test, so the lambda capturing `this` is not called later.
void TestAboutAndLinks::cleanup() { zv::sys::setHooks({}); }

void TestAboutAndLinks::linkLookAndAddress_data()
{
    QTest::addColumn<QByteArray>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("BMI") << QByteArray("Label_MoreAboutBMI")
                         << QStringLiteral("https://en.wikipedia.org/wiki/Body_mass_index");
    QTest::newRow("BMR") << QByteArray("Label_MoreAboutBMR")
                         << QStringLiteral("https://en.wikipedia.org/wiki/Basal_metabolic_rate");
}

void TestAboutAndLinks::linkLookAndAddress()
{
    QFETCH(QByteArray, link);
    QFETCH(QString, address);
    ProgramFolder folder;
    // Each test writes a short settings file before the start, because a new ProgramFolder has
    // none.
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    auto* label = child<QLabel>(p.window.get(), link.constData());
    QVERIFY(label);

    QCOMPARE(label->text(), QStringLiteral("Learn more"));
    QVERIFY(label->alignment() & Qt::AlignRight);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!label->font().underline());

    // Sending Enter and Leave directly imitates the pointer moving over the label without moving a
    // mouse.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label, &enter);
    QVERIFY(label->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    QVERIFY(!label->font().underline());
    QVERIFY(!label->font().bold() && !label->font().italic());

    // Nothing has been opened yet, so the click is the only thing that can add the address.
    QVERIFY(m_urls.isEmpty());
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(m_urls, QStringList{address});
}

void TestAboutAndLinks::webSiteButtonOpensTheHomePage()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    QTest::mouseClick(child<QToolButton>(p.window.get(), "AdvToolBarButton3"), Qt::LeftButton);
    QCOMPARE(m_urls, QStringList{QStringLiteral("https://zelvora.example.org/")});
}

void TestAboutAndLinks::aboutShowsCreditsFromTheStart_data()
{
    QTest::addColumn<QByteArray>("closedBy");
    QTest::newRow("click on the picture") << QByteArray("Image1");
    QTest::newRow("click on the credits") << QByteArray("HTMLCredit1");
    QTest::newRow("Escape") << QByteArray("Escape");
}

void TestAboutAndLinks::aboutShowsCreditsFromTheStart()
{
    QFETCH(QByteArray, closedBy);
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    SplashScreen* splash = p.splash.get();
    CreditsPanel* credits = splash->credits();
    QVERIFY(!splash->isVisible());
    QVERIFY(!credits->isVisibleTo(splash)); // hidden while the program starts

    auto* about = child<QToolButton>(p.window.get(), "AdvToolBarButton1");
    // The splash is opened twice, to check that a second opening starts the credits at the start
    // again.
    for (int opening = 1; opening <= 2; ++opening) {
        QTest::mouseClick(about, Qt::LeftButton);
        QVERIFY(splash->isVisible());
        QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!splash->isModal());
        // The splash is not modal, so no modal widget is active while it is shown.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(credits->isVisible());
        QVERIFY(splash->separator()->isVisible());
        QVERIFY(!splash->loadingLabel()->isVisible());
        QVERIFY(!splash->busyIndicator()->isVisible());
        QCOMPARE(credits->scrollPosition(), CreditsPanel::StartPosition);
        // The credits move upwards by themselves.
        QTRY_VERIFY(credits->scrollPosition() > CreditsPanel::StartPosition);

        if (closedBy == "Escape")
            QTest::keyClick(splash, Qt::Key_Escape);
        else
            QTest::mouseClick(splash->findChild<QWidget*>(QString::fromLatin1(closedBy)), Qt::LeftButton);
        QVERIFY(!splash->isVisible());
        // Closing the splash also stops the scrolling.
        QVERIFY(!credits->isScrolling());
    }
    QVERIFY(p.window->isVisible());
}

void TestAboutAndLinks::updateButton_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No does nothing") << false;
    QTest::newRow("Yes: no update available") << true;
}

void TestAboutAndLinks::updateButton()
{
    QFETCH(bool, yes);
    // The server starts before the folder, so its address can be written into the copy of
    // installation.ini before the program starts.
    InfoServer server("[Update]\nVersion=1\n");
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    setUpdateAddress(folder, server.url());
    RunningProgram p = startProgram(folder);
    // The please-wait window exists from the start and must be hidden until a check runs.
    QWidget* pleaseWait = topLevel("Form_PleaseWait");
    QVERIFY(pleaseWait);

    // The answers are taken in the order they are queued: first the question's Yes or No, then the
    // Ok for the box that reports the outcome.
    Dialogs::setNextAnswer(yes ? Dialogs::Result::Yes : Dialogs::Result::No);
    if (yes)
        Dialogs::setNextAnswer(Dialogs::Result::Ok); // the outcome's box
    QTest::mouseClick(child<QToolButton>(p.window.get(), "AdvToolBarButton4"), Qt::LeftButton);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Check software updates? Internet connection required."));
    if (!yes) {
        QVERIFY(!pleaseWait->isVisible());
        // processEvents gives any request a chance to arrive before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(server.requests, 0);
        QVERIFY(p.window->isVisible());
        return;
    }
    if (Dialogs::lastShown()->kind == Dialogs::Kind::Error)
        QSKIP("this computer reports that it is offline");
    QVERIFY(pleaseWait->isVisible());
    // Clearing the last shown box lets the wait below see only the box that reports the outcome.
    Dialogs::clearLastShown();
    // The check can take up to 20 seconds while the request goes out and is answered.
    QTRY_VERIFY_WITH_TIMEOUT(Dialogs::lastShown().has_value(), 20000);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("No update available."));
    QVERIFY(!pleaseWait->isVisible());
    // Exactly one request reached the server.
    QCOMPARE(server.requests, 1);
    QVERIFY(p.window->isVisible());
}

// QTEST_MAIN provides main(), which creates the QApplication and runs every private slot as a
// test.
QTEST_MAIN(TestAboutAndLinks)
#include "tst_aboutandlinks.moc"
