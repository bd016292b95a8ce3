// Where the program's files are: the rule that tells a program folder from an installed program, the XDG folders
// of the user's files, and the user's folders made at the first start.

#include "core/error.h"
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Sets environment variables for one scope and puts back what was there.
class Environment {
public:
    void set(const char* name, const QByteArray& value)
    {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }
    ~Environment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }

private:
    void remember(const char* name)
    {
        for (const auto& saved : m_saved)
            if (saved.first == name)
                return;
        m_saved.emplace_back(QByteArray(name),
                             qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

} // namespace

class TestPaths : public QObject {
    Q_OBJECT

private slots:
    void programFolderKeepsEveryFileInIt();
    void installedFilesLieBesideTheProgramsFolder();
    void theRuleTellsTheModes();
    void userFoldersFollowXdg_data();
    void userFoldersFollowXdg();
    void userFoldersAreMadeForTheUserAlone();
    void aFolderThatCannotBeMadeIsNamed();
    void noHomeIsAnErrorNotAnotherFolder();
};

void TestPaths::programFolderKeepsEveryFileInIt()
{
    const zv::Paths p = zv::Paths::programFolder(QStringLiteral("/some/where"));
    QVERIFY(!p.isInstalled());
    for (const QString& file :
         {p.installationFile(), p.nutritionDatabase(), p.shippedCatalog(), p.userCatalog(), p.plannerDatabase(),
          p.settingsFile(), p.moduleDir(), p.picture(QStringLiteral("x.png"))})
        QVERIFY2(file.startsWith(QLatin1String("/some/where/")), qPrintable(file));
    QCOMPARE(p.settingsFile(), QStringLiteral("/some/where/zv.ini"));
    QCOMPARE(p.userCatalog(), p.shippedCatalog());
    QCOMPARE(p.picture(QStringLiteral("zelvora.png")), QStringLiteral("/some/where/images/zelvora.png"));
    QCOMPARE(p.localeDir(), QStringLiteral("/some/where/locale/"));
    QCOMPARE(p.messageDomain(), QStringLiteral("default"));
}

void TestPaths::installedFilesLieBesideTheProgramsFolder()
{
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), QStringLiteral("/home/u/.config"),
                                             QStringLiteral("/home/u/.local/share"));
    QVERIFY(p.isInstalled());
    // Read-only data under the prefix, whatever the prefix is.
    QCOMPARE(p.installationFile(), QStringLiteral("/opt/zv/share/zelvora/installation.ini"));
    QCOMPARE(p.nutritionDatabase(), QStringLiteral("/opt/zv/share/zelvora/nutrition.db"));
    QCOMPARE(p.shippedCatalog(), QStringLiteral("/opt/zv/share/zelvora/exercise.db"));
    QCOMPARE(p.picture(QStringLiteral("splash.bmp")), QStringLiteral("/opt/zv/share/zelvora/images/splash.bmp"));
    QCOMPARE(p.localeDir(), QStringLiteral("/opt/zv/share/locale/"));
    QCOMPARE(p.messageDomain(), QStringLiteral("zelvora"));
    QVERIFY2(p.moduleDir().startsWith(QLatin1String("/opt/zv/lib")), qPrintable(p.moduleDir()));
    QVERIFY(p.moduleDir().endsWith(QLatin1String("/zelvora/")));
    // The user's files in the user's folders.
    QCOMPARE(p.settingsFile(), QStringLiteral("/home/u/.config/zelvora/zv.ini"));
    QCOMPARE(p.plannerDatabase(), QStringLiteral("/home/u/.local/share/zelvora/planner.db"));
    QCOMPARE(p.userCatalog(), QStringLiteral("/home/u/.local/share/zelvora/exercise.db"));
}

void TestPaths::theRuleTellsTheModes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A writable folder without installation.ini is an installed program's (a bin folder).
    QVERIFY(zv::Paths::detect(dir.path()).isInstalled());
    QVERIFY(touch(dir.filePath(QStringLiteral("installation.ini"))));
    QVERIFY(!zv::Paths::detect(dir.path()).isInstalled());
    QCOMPARE(zv::Paths::detect(dir.path()).settingsFile(), dir.filePath(QStringLiteral("zv.ini")));
    // A folder that holds installation.ini but cannot be written to is an installed one too (root writes
    // everywhere, so only another user sees this).
    if (geteuid() != 0) {
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const bool installed = zv::Paths::detect(dir.path()).isInstalled();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(installed);
    }
}

void TestPaths::userFoldersFollowXdg_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("planner");

    QTest::newRow("variables set") << QByteArray("/x/conf") << QByteArray("/x/data")
                                   << QStringLiteral("/x/conf/zelvora/zv.ini")
                                   << QStringLiteral("/x/data/zelvora/planner.db");
    QTest::newRow("variables empty: defaults under HOME")
        << QByteArray() << QByteArray() << QStringLiteral("/h/.config/zelvora/zv.ini")
        << QStringLiteral("/h/.local/share/zelvora/planner.db");
    // A relative value would depend on the folder the program starts in: it counts as unset.
    QTest::newRow("relative paths are ignored")
        << QByteArray("conf") << QByteArray("./data") << QStringLiteral("/h/.config/zelvora/zv.ini")
        << QStringLiteral("/h/.local/share/zelvora/planner.db");
}

void TestPaths::userFoldersFollowXdg()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, settings);
    QFETCH(QString, planner);

    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    Environment env;
    env.set("HOME", "/h");
    env.set("XDG_CONFIG_HOME", configHome);
    env.set("XDG_DATA_HOME", dataHome);
    const zv::Paths p = zv::Paths::detect(bin.path());
    QVERIFY(p.isInstalled());
    QCOMPARE(p.settingsFile(), settings);
    QCOMPARE(p.plannerDatabase(), planner);
}

void TestPaths::userFoldersAreMadeForTheUserAlone()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), home.filePath(QStringLiteral("cfg")),
                                             home.filePath(QStringLiteral("a/b")));
    p.makeUserFolders();
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& folder :
         {home.filePath(QStringLiteral("cfg")), p.configDir(), home.filePath(QStringLiteral("a")),
          home.filePath(QStringLiteral("a/b")), p.userDataDir()}) {
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        const auto permissions = QFileInfo(folder).permissions()
            & (ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
               | QFile::ExeOther);
        QCOMPARE(permissions, ownerOnly);
    }
    p.makeUserFolders(); // existing folders are no error
}

void TestPaths::aFolderThatCannotBeMadeIsNamed()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A file where a folder must be: no user, root included, can make the folder.
    QVERIFY(touch(home.filePath(QStringLiteral("data"))));
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), home.filePath(QStringLiteral("cfg")),
                                             home.filePath(QStringLiteral("data")));
    try {
        p.makeUserFolders();
        QFAIL("no error");
    } catch (const zv::Error& e) {
        QVERIFY2(e.message().contains(home.filePath(QStringLiteral("data"))), qPrintable(e.message()));
    }
}

void TestPaths::noHomeIsAnErrorNotAnotherFolder()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    Environment env;
    env.unset("HOME");
    env.unset("XDG_CONFIG_HOME");
    env.set("XDG_DATA_HOME", "/x/data");
    const zv::Paths p = zv::Paths::detect(bin.path());
    QCOMPARE(p.configDir(), QString());
    try {
        p.makeUserFolders();
        QFAIL("no error");
    } catch (const zv::Error& e) {
        QVERIFY2(e.message().contains(QLatin1String("XDG_CONFIG_HOME")), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
