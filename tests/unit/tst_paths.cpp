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

// Opens the path for writing, which creates an empty file or truncates an existing one, and closes
// it when the QFile goes out of scope. Returns false when the file cannot be opened, for instance
// when its parent folder is missing or is itself a file.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Sets environment variables for one scope and puts back what was there.
class Environment {
public:
    // Records the variable's value from before the test first, so the destructor can put it back
    // after the test's own value has replaced it.
    void set(const char* name, const QByteArray& value)
    {
        remember(name);
        qputenv(name, value);
    }
    // Records the prior value in the same way, so a variable that the test removes comes back when
    // the scope ends.
    void unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }
    // Each recorded name is restored once. A saved value is put back, even an empty one, and a
    // name that was unset before the test is removed again rather than left set to an empty
    // string.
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
    // Only the first call for a name stores anything. Suppose HOME was "/real" and a test calls
    // set("HOME", "/h") and then set("HOME", "/x"): the second call finds HOME already recorded,
    // so the destructor restores "/real" and not "/h".
    void remember(const char* name)
    {
        for (const auto& saved : m_saved)
            if (saved.first == name)
                return;
        // qgetenv returns an empty array both for an unset variable and for one set to an empty
        // value, so qEnvironmentVariableIsSet decides between the two. An unset variable is stored
        // as std::nullopt.
        m_saved.emplace_back(QByteArray(name),
                             qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    }
    // Pairs of a variable name and its value before the test, with std::nullopt meaning the
    // variable was unset. A linear search is enough for the few names one test touches.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

} // namespace

// Each slot checks one rule of zv::Paths, and each slot ending in _data supplies the rows for the
// test of the same name. The tests that change HOME or XDG variables restore them through
// Environment when they end.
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
    void theUsersCatalogIsNeverTheShippedOne_data();
    void theUsersCatalogIsNeverTheShippedOne();
    void foldersThatExistedBecomeTheUsersAlone();
    void theUsersFilesBecomeTheUsersAlone();
    void aFileInPlaceOfAFolderIsNamedAndNothingIsLeft_data();
    void aFileInPlaceOfAFolderIsNamedAndNothingIsLeft();
    void aProgramFolderWithoutItsInstallationFileSaysSo_data();
    void aProgramFolderWithoutItsInstallationFileSaysSo();
};

void TestPaths::programFolderKeepsEveryFileInIt()
{
    // A program folder built straight from a path. The folder need not exist, because only the
    // path strings are checked.
    const zv::Paths p = zv::Paths::programFolder(QStringLiteral("/some/where"));
    QVERIFY(!p.isInstalled());
    // The prefix includes the trailing slash, so a sibling such as "/some/whereelse/..." would
    // fail the check.
    for (const QString& file :
         {p.installationFile(), p.nutritionDatabase(), p.shippedCatalog(), p.userCatalog(), p.plannerDatabase(),
          p.settingsFile(), p.moduleDir(), p.picture(QStringLiteral("x.png"))})
        QVERIFY2(file.startsWith(QLatin1String("/some/where/")), qPrintable(file));
    QCOMPARE(p.settingsFile(), QStringLiteral("/some/where/zv.ini"));
    // Beside the program, the catalog the user edits is the shipped file itself. Only an installed
    // program keeps a separate copy for the user.
    QCOMPARE(p.userCatalog(), p.shippedCatalog());
    QCOMPARE(p.picture(QStringLiteral("zelvora.png")), QStringLiteral("/some/where/images/zelvora.png"));
    QCOMPARE(p.localeDir(), QStringLiteral("/some/where/locale/"));
    // The two modes use different message domains: "default" beside the program and "zelvora" when
    // installed.
    QCOMPARE(p.messageDomain(), QStringLiteral("default"));
}

void TestPaths::installedFilesLieBesideTheProgramsFolder()
{
    // The data prefix is one level above the given bin folder: "/opt/zv/bin" gives "/opt/zv", and
    // read-only files then lie under "/opt/zv/share/zelvora/".
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), QStringLiteral("/home/u/.config"),
                                             QStringLiteral("/home/u/.local/share"));
    QVERIFY(p.isInstalled());
    // Read-only data under the prefix, whatever the prefix is.
    QCOMPARE(p.installationFile(), QStringLiteral("/opt/zv/share/zelvora/installation.ini"));
    QCOMPARE(p.nutritionDatabase(), QStringLiteral("/opt/zv/share/zelvora/nutrition.db"));
    QCOMPARE(p.shippedCatalog(), QStringLiteral("/opt/zv/share/zelvora/exercise-shipped.db"));
    QCOMPARE(p.picture(QStringLiteral("splash.bmp")), QStringLiteral("/opt/zv/share/zelvora/images/splash.bmp"));
    QCOMPARE(p.localeDir(), QStringLiteral("/opt/zv/share/locale/"));
    QCOMPARE(p.messageDomain(), QStringLiteral("zelvora"));
    // Only the start and the end of the module folder are checked, so any library folder name
    // beginning with "lib" may sit between them.
    QVERIFY2(p.moduleDir().startsWith(QLatin1String("/opt/zv/lib")), qPrintable(p.moduleDir()));
    QVERIFY(p.moduleDir().endsWith(QLatin1String("/zelvora/")));
    // The user's files in the user's folders.
    QCOMPARE(p.settingsFile(), QStringLiteral("/home/u/.config/zelvora/zv.ini"));
    QCOMPARE(p.plannerDatabase(), QStringLiteral("/home/u/.local/share/zelvora/planner.db"));
    QCOMPARE(p.userCatalog(), QStringLiteral("/home/u/.local/share/zelvora/exercise.db"));
}

void TestPaths::theRuleTellsTheModes()
{
    // A fresh, empty and writable folder that is removed when the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A writable folder without installation.ini is an installed program's (a bin folder).
    QVERIFY(zv::Paths::detect(dir.path()).isInstalled());
    QVERIFY(touch(dir.filePath(QStringLiteral("installation.ini"))));
    // A writable folder that holds installation.ini is a program folder, and its settings file
    // lies beside the program.
    QVERIFY(!zv::Paths::detect(dir.path()).isInstalled());
    QCOMPARE(zv::Paths::detect(dir.path()).settingsFile(), dir.filePath(QStringLiteral("zv.ini")));
    // A folder that holds installation.ini but cannot be written to is an installed one too (root writes
    // everywhere, so only another user sees this).
    if (geteuid() != 0) {
        // Owner read and execute only, so the folder can be listed but not written to.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const bool installed = zv::Paths::detect(dir.path()).isInstalled();
        // Write permission is restored before the check, because a failing QVERIFY returns at once
        // and QTemporaryDir must still be able to remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(installed);
    }
}

void TestPaths::userFoldersFollowXdg_data()
{
    // The XDG values to set and the two paths expected for them. HOME is always "/h" in the test.
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("planner");

    // Absolute values are used as they are, with the program's subfolder appended.
    QTest::newRow("variables set") << QByteArray("/x/conf") << QByteArray("/x/data")
                                   << QStringLiteral("/x/conf/zelvora/zv.ini")
                                   << QStringLiteral("/x/data/zelvora/planner.db");
    // A default-constructed QByteArray sets the variable to an empty value, and an empty value
    // falls back to HOME/.config and HOME/.local/share.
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

    // An empty temporary folder has no installation.ini, so detect picks installed mode, as
    // checked below. The folder "/h" need not exist, because no folder is made here.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    Environment env;
    env.set("HOME", "/h");
    // The variable is set even when the row's value is empty, so these rows test an empty
    // variable, not a missing one.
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
    // The data home "a/b" is two levels deep under the temporary folder, so makeUserFolders must
    // create the missing parent "a" as well.
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), home.filePath(QStringLiteral("cfg")),
                                             home.filePath(QStringLiteral("a/b")));
    p.makeUserFolders();
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& folder :
         {home.filePath(QStringLiteral("cfg")), p.configDir(), home.filePath(QStringLiteral("a")),
          home.filePath(QStringLiteral("a/b")), p.userDataDir()}) {
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        // Only the nine owner, group and other bits are compared. QFile's user bits follow whoever
        // runs the test and would otherwise make the comparison depend on that.
        const auto permissions = QFileInfo(folder).permissions()
            & (ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
               | QFile::ExeOther);
        QCOMPARE(permissions, ownerOnly);
    }
    // A second call over folders that now exist must not throw.
    p.makeUserFolders(); // existing folders are no error
}

void TestPaths::aFolderThatCannotBeMadeIsNamed()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // A file where a folder must be: no user, root included, can make the folder.
    QVERIFY(touch(home.filePath(QStringLiteral("data"))));
    // The data home path is taken by a file, so the folder cannot be created there.
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), home.filePath(QStringLiteral("cfg")),
                                             home.filePath(QStringLiteral("data")));
    try {
        p.makeUserFolders();
        // Reached only if makeUserFolders returns without throwing zv::Error.
        QFAIL("no error");
    } catch (const zv::Error& e) {
        // The error must give the blocking path itself, so the user can see what stands in the
        // way.
        QVERIFY2(e.message().contains(home.filePath(QStringLiteral("data"))), qPrintable(e.message()));
    }
}

void TestPaths::noHomeIsAnErrorNotAnotherFolder()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    Environment env;
    // With both HOME and XDG_CONFIG_HOME gone, no absolute config location exists. The data home
    // is still set, so only the config side is missing.
    env.unset("HOME");
    env.unset("XDG_CONFIG_HOME");
    env.set("XDG_DATA_HOME", "/x/data");
    const zv::Paths p = zv::Paths::detect(bin.path());
    // An empty configDir is how Paths reports that no config location could be worked out.
    QCOMPARE(p.configDir(), QString());
    try {
        p.makeUserFolders();
        QFAIL("no error");
    } catch (const zv::Error& e) {
        // The error names the variable the user can set to solve the problem.
        QVERIFY2(e.message().contains(QLatin1String("XDG_CONFIG_HOME")), qPrintable(e.message()));
    }
}

// The README promises /usr, /opt/zelvora and ~/.local alike. Under ~/.local the shipped data's folder and the
// user's data folder are one folder (~/.local/share/zelvora/): the names must still differ.
void TestPaths::theUsersCatalogIsNeverTheShippedOne_data()
{
    QTest::addColumn<QString>("programDir");
    QTest::newRow("/usr") << QStringLiteral("/usr/bin");
    QTest::newRow("/opt/zelvora") << QStringLiteral("/opt/zelvora/bin");
    // Here the prefix's share folder and the user's data home are the same "/home/u/.local/share".
    QTest::newRow("~/.local") << QStringLiteral("/home/u/.local/bin");
}

void TestPaths::theUsersCatalogIsNeverTheShippedOne()
{
    QFETCH(QString, programDir);
    const zv::Paths p = zv::Paths::installed(programDir, QStringLiteral("/home/u/.config"),
                                             QStringLiteral("/home/u/.local/share"));
    // The user catalog lies under the data home whatever the prefix is.
    QCOMPARE(p.userCatalog(), QStringLiteral("/home/u/.local/share/zelvora/exercise.db"));
    // For "/home/u/.local/bin" both catalogs sit in "/home/u/.local/share/zelvora/": "exercise.db"
    // and "exercise-shipped.db" differ only in the file name.
    QVERIFY2(p.userCatalog() != p.shippedCatalog(), qPrintable(p.shippedCatalog()));
    QVERIFY2(p.shippedCatalog().startsWith(p.dataDir()), qPrintable(p.shippedCatalog()));
}

void TestPaths::foldersThatExistedBecomeTheUsersAlone()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // As an install under ~/.local leaves them: the program's data folder there made by the install, open to all.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    // mkpath creates each folder together with any missing parents, and every level is then set to
    // the open permissions one by one.
    for (const char* folder : {"cfg", "cfg/zelvora", "share", "share/zelvora"}) {
        QVERIFY(QDir().mkpath(home.filePath(QLatin1String(folder))));
        QVERIFY(QFile::setPermissions(home.filePath(QLatin1String(folder)), open));
    }
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), home.filePath(QStringLiteral("cfg")),
                                             home.filePath(QStringLiteral("share")));
    p.makeUserFolders();
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto mask = ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // Both of the program's own subfolders, which existed beforehand, are narrowed to 0700.
    QCOMPARE(QFileInfo(p.configDir()).permissions() & mask, ownerOnly);
    QCOMPARE(QFileInfo(p.userDataDir()).permissions() & mask, ownerOnly);
    // The folders above are not the program's: they keep what they had.
    QCOMPARE(QFileInfo(home.filePath(QStringLiteral("cfg"))).permissions() & mask, open);
    QCOMPARE(QFileInfo(home.filePath(QStringLiteral("share"))).permissions() & mask, open);
}

void TestPaths::theUsersFilesBecomeTheUsersAlone()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), home.filePath(QStringLiteral("cfg")),
                                             home.filePath(QStringLiteral("share")));
    // The folders must exist before the files below can be created in them.
    p.makeUserFolders();
    const QString diary = p.plannerDatabase();
    // A file named after the planner database with "-wal" appended is narrowed along with the
    // other user files.
    const QStringList files = {p.settingsFile(), diary, diary + QStringLiteral("-wal"), p.userCatalog()};
    // 0644: owner read and write, and read for group and others.
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const QString& file : files) {
        QVERIFY(touch(file));
        QVERIFY(QFile::setPermissions(file, readable));
    }
    p.narrowUserFiles();
    // The mask leaves out the QFile user bits. Each file is expected to end at 0600: owner read
    // and write only, with no execute bit.
    for (const QString& file : files)
        QVERIFY2((QFileInfo(file).permissions()
                  & (readable | QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther))
                     == (QFile::ReadOwner | QFile::WriteOwner),
                 qPrintable(file));
}

void TestPaths::aFileInPlaceOfAFolderIsNamedAndNothingIsLeft_data()
{
    // The config and data paths are relative to the temporary home, and named is the path the
    // error message must give.
    QTest::addColumn<QString>("config"); // under the temporary home; "file" is a file there
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("named");
    // The settings' folder is made first: when the data folder then fails, it is taken away again.
    QTest::newRow("data folder under a file") << "new/cfg"
                                              << "file/share"
                                              << "file";
    // The config path itself is the file, so the config folder fails first.
    QTest::newRow("config folder under a file") << "file"
                                                << "new/share"
                                                << "file";
    // "new/cfg-file" exists as a folder, but the program's subfolder "zelvora" inside it is a
    // file. The message names that inner path, not the data home.
    QTest::newRow("the data folder itself is a file") << "new/cfg"
                                                      << "new/cfg-file"
                                                      << "new/cfg-file/zelvora";
}

void TestPaths::aFileInPlaceOfAFolderIsNamedAndNothingIsLeft()
{
    QFETCH(QString, config);
    QFETCH(QString, data);
    QFETCH(QString, named);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // These fixtures are the same for every row. Because "new" exists before the snapshot,
    // removing the folders made inside it later leaves the top level unchanged.
    QVERIFY(touch(home.filePath(QStringLiteral("file"))));
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("new"))));
    // A file where the program's own data folder must be ("the data folder itself is a file").
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("new/cfg-file"))));
    QVERIFY(touch(home.filePath(QStringLiteral("new/cfg-file/zelvora"))));
    // The top-level entries before the call, compared again once the call has failed.
    const QStringList before = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const zv::Paths p = zv::Paths::installed(QStringLiteral("/opt/zv/bin"), home.filePath(config), home.filePath(data));
    try {
        p.makeUserFolders();
        QFAIL("no error");
    } catch (const zv::Error& e) {
        // The exact wording, with the offending path in double quotes, is expected.
        QVERIFY2(e.message().contains(QStringLiteral("\"%1\" is a file, not a folder").arg(home.filePath(named))),
                 qPrintable(e.message()));
    }
    // No new entry is left at the top of the home folder after the failure.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // Inside "new", only the prepared "cfg-file" remains. In the first row, the "new/cfg" folder
    // that was made before the data folder failed is gone again.
    QCOMPARE(QDir(home.filePath(QStringLiteral("new"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("cfg-file")});
}

void TestPaths::aProgramFolderWithoutItsInstallationFileSaysSo_data()
{
    // The files placed in the folder, whether detect must see a program folder, and whether
    // missingFile must report installation.ini as absent.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("programFolder");
    QTest::addColumn<bool>("missing");
    QTest::newRow("whole") << QStringList{"installation.ini", "nutrition.db", "exercise.db"} << true << false;
    // Any data file beside the program marks a program folder even without installation.ini, and
    // missingFile then gives the full path of the absent installation file.
    QTest::newRow("without installation.ini") << QStringList{"nutrition.db", "exercise.db"} << true << true;
    QTest::newRow("only the catalog beside the program") << QStringList{"exercise.db"} << true << true;
    QTest::newRow("only the nutrients beside the program") << QStringList{"nutrition.db"} << true << true;
    // An installed program's bin folder holds none of its data.
    QTest::newRow("a bin folder") << QStringList{"zelvora"} << false << false;
}

void TestPaths::aProgramFolderWithoutItsInstallationFileSaysSo()
{
    QFETCH(QStringList, files);
    QFETCH(bool, programFolder);
    QFETCH(bool, missing);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& file : files)
        QVERIFY(touch(dir.filePath(file)));
    Environment env;
    // HOME points to a folder that does not exist yet, so any folder made for installed mode would
    // show up there. Both XDG variables are unset, so the defaults would be built from HOME.
    env.set("HOME", dir.filePath(QStringLiteral("home")).toLocal8Bit());
    env.unset("XDG_CONFIG_HOME");
    env.unset("XDG_DATA_HOME");
    const zv::Paths p = zv::Paths::detect(dir.path());
    QCOMPARE(!p.isInstalled(), programFolder);
    // An empty string means nothing is missing.
    QCOMPARE(p.missingFile(), missing ? dir.filePath(QStringLiteral("installation.ini")) : QString());
    if (programFolder) {
        // Nothing is made anywhere for it: its folders are its own.
        p.makeUserFolders();
        // For a program folder, makeUserFolders must not create the home folder or anything under
        // it.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("home"))));
        QCOMPARE(p.settingsFile(), dir.filePath(QStringLiteral("zv.ini")));
    }
}

// Runs the tests with a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
