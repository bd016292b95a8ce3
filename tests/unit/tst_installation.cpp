// The installation settings in a program folder made in a temporary directory: what is read from a good file,
// and what the user is told when the file is missing, cannot be read or lacks the catalog password.

#include "core/installation.h"
#include "core/translation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// How the program folder's installation file looks.
enum class Setup { Missing, Folder, Unreadable, File };

// Writes the whole of `bytes` to `path`, creating or truncating the file, and yields false when
// the file cannot be opened for writing or fewer bytes than given were written.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Each test builds its own program folder in a fresh temporary directory, so no test sees
// another's installation file.
class TestInstallation : public QObject {
    Q_OBJECT

private slots:
    void readsTheSettings();
    void problemNamesTheFile_data();
    void problemNamesTheFile();
    void problemIsTranslated();
};

void TestInstallation::readsTheSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The trailing slash is needed because the tests join the folder and
    // `Installation::fileName()` by plain concatenation to get the file's path.
    const QString appDir = dir.path() + QLatin1Char('/');
    QVERIFY(write(appDir + zv::Installation::fileName(),
                  "[Catalog]\nPassword= s3cret \n[Web]\nHomePage=https://home.example/\n"
                  "[Update]\nInfoUrl=https://home.example/info\n[IdealWeight]\nAuthor=Dr. Who\n"));

    // The password is written as " s3cret " and expected back as "s3cret", so the spaces around a
    // value are trimmed.
    const zv::Installation installation = zv::Installation::load(appDir);
    QCOMPARE(installation.problem, QString());
    QCOMPARE(installation.catalogPassword, QStringLiteral("s3cret"));
    QCOMPARE(installation.homePage, QStringLiteral("https://home.example/"));
    QCOMPARE(installation.updateInfoUrl, QStringLiteral("https://home.example/info"));
    QCOMPARE(installation.idealWeightAuthor, QStringLiteral("Dr. Who"));
    QCOMPARE(installation.bmiArticle, QString()); // keys the file lacks are empty, and that is no problem
}

void TestInstallation::problemNamesTheFile_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("problem"); // %1 is the file's path; a reason follows when it ends with ": "

    QTest::newRow("missing") << Setup::Missing << QByteArray() << "The installation file \"%1\" is missing.";
    // Opening a folder as a file fails, which gives the "cannot be read" problem even where
    // permissions are not checked.
    QTest::newRow("a folder in its place")
        << Setup::Folder << QByteArray() << "The installation file \"%1\" cannot be read: ";
    QTest::newRow("not readable") << Setup::Unreadable << QByteArray("[Catalog]\nPassword=x\n")
                                  << "The installation file \"%1\" cannot be read: ";
    QTest::newRow("empty file") << Setup::File << QByteArray()
                                << "The installation file \"%1\" holds no catalog password.";
    QTest::newRow("empty password") << Setup::File << QByteArray("[Catalog]\nPassword=\n[Web]\nHomePage=x\n")
                                    << "The installation file \"%1\" holds no catalog password.";
    // A password of only spaces counts as no password, as the trimming would leave it empty.
    QTest::newRow("blank password") << Setup::File << QByteArray("[Catalog]\nPassword=   \n")
                                    << "The installation file \"%1\" holds no catalog password.";
    // Only the key under [Catalog] counts; the same key in another section leaves the password
    // empty.
    QTest::newRow("password in another section") << Setup::File << QByteArray("[Web]\nPassword=x\n")
                                                 << "The installation file \"%1\" holds no catalog password.";
}

void TestInstallation::problemNamesTheFile()
{
    QFETCH(Setup, setup);
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString appDir = dir.path() + QLatin1Char('/');
    const QString path = appDir + zv::Installation::fileName();
    switch (setup) {
    case Setup::Missing:
        break;
    case Setup::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Setup::Unreadable:
        // A superuser opens the file despite its permissions, so the unreadable case cannot be
        // produced and is skipped.
        if (geteuid() == 0)
            QSKIP("the superuser reads every file");
        QVERIFY(write(path, contents));
        // Only the owner's write bit is left, which takes away every read permission.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        break;
    case Setup::File:
        QVERIFY(write(path, contents));
        break;
    }

    const QString expected = problem.arg(path);
    const QString found = zv::Installation::load(appDir).problem;
    // A trailing ": " marks a problem whose system reason varies by platform, so only the prefix
    // is compared exactly.
    if (expected.endsWith(QLatin1String(": "))) {
        QVERIFY2(found.startsWith(expected), qPrintable(found));
        // Requiring more than one extra character ensures a reason follows the prefix rather than
        // a stray space or nothing.
        QVERIFY2(found.size() > expected.size() + 1, qPrintable(found)); // the system's reason follows
    } else {
        QCOMPARE(found, expected);
    }
}

void TestInstallation::problemIsTranslated()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString appDir = dir.path() + QLatin1Char('/');
    const QString path = appDir + zv::Installation::fileName();

    QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR), QStringLiteral("sr")));
    const QString missing = zv::Installation::load(appDir).problem;
    // A [Catalog] section without a Password key gives the "no catalog password" problem.
    QVERIFY(write(path, "[Catalog]\n"));
    const QString noPassword = zv::Installation::load(appDir).problem;
    QVERIFY(QFile::remove(path));
    // The file is replaced by a folder of the same name so that reading it fails.
    QVERIFY(QDir().mkdir(path));
    const QString unreadable = zv::Installation::load(appDir).problem;
    // English is restored before any comparison, because a failing QCOMPARE returns at once and
    // would leave Serbian in force for later tests.
    QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR), QStringLiteral("en_US")));

    QCOMPARE(missing, QStringLiteral("Instalaciona datoteka „%1“ ne postoji.").arg(path));
    QCOMPARE(noPassword, QStringLiteral("Instalaciona datoteka „%1“ ne sadrži lozinku kataloga.").arg(path));
    QVERIFY2(unreadable.startsWith(QStringLiteral("Instalaciona datoteka „%1“ ne može da se pročita: ").arg(path)),
             qPrintable(unreadable));
}

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
