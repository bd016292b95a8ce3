// The user's files of an installed program as its start makes them ready, under ~/.local in particular: there the
// install's data folder and the user's data folder are one folder, and the user's catalog must still be a file of
// its own, the user's alone.

#include "core/installation.h"
#include "core/paths.h"
#include "session/userfiles.h"
#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Permission bits of a file or folder, the owner's and everybody else's.
QFile::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions()
        & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
           | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

const QFile::Permissions Everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

} // namespace

class TestUserFiles : public QObject {
    Q_OBJECT

private slots:
    void installedUnderLocalTheCatalogIsTheUsersOwn();
};

void TestUserFiles::installedUnderLocalTheCatalogIsTheUsersOwn()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString prefix = home.filePath(QStringLiteral(".local"));
    const zv::Paths paths = zv::Paths::installed(
        prefix + QStringLiteral("/bin"), home.filePath(QStringLiteral(".config")), prefix + QStringLiteral("/share"));
    // What `cmake --install --prefix ~/.local` leaves: the data folder open to everyone, the shipped catalog in it.
    QVERIFY(QDir().mkpath(paths.dataDir()));
    QVERIFY(QFile::setPermissions(paths.dataDir(), Everyone));
    QVERIFY(QFile::copy(QStringLiteral(ZV_TEST_APPDIR "exercise.db"), paths.shippedCatalog()));
    QVERIFY(QFile::setPermissions(paths.shippedCatalog(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray shipped = contents(paths.shippedCatalog());
    const QString password =
        zv::Installation::loadFile(QStringLiteral(ZV_TEST_APPDIR "installation.ini")).catalogPassword;

    QCOMPARE(zv::prepareUserFiles(paths, password), QString());

    QCOMPARE(QFileInfo(paths.userDataDir()).canonicalFilePath(), QFileInfo(paths.dataDir()).canonicalFilePath());
    QVERIFY(QFileInfo(paths.userCatalog()).isFile());
    QVERIFY2(QFileInfo(paths.userCatalog()).canonicalFilePath()
                 != QFileInfo(paths.shippedCatalog()).canonicalFilePath(),
             qPrintable(paths.userCatalog()));
    // An own activity goes into the user's catalog; the shipped one, which the next install replaces, stays as it was.
    {
        const auto catalog = zv::store::Database::open({paths.userCatalog(), password, false, false});
        catalog.exec(QStringLiteral("INSERT INTO en_potrosnja_podkategorije (id_kategorije, koeficijent, ime, slika, "
                                    "custom) VALUES (47, '4.5', 'My rope skipping', 'korisnik', 1)"));
    }
    QCOMPARE(contents(paths.shippedCatalog()), shipped);

    // The user's folders and files are the user's alone, the folder the install made included.
    const auto ownerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto ownerFile = QFile::ReadOwner | QFile::WriteOwner;
    QCOMPARE(modeOf(paths.userDataDir()), ownerFolder);
    QCOMPARE(modeOf(paths.configDir()), ownerFolder);
    QCOMPARE(modeOf(paths.plannerDatabase()), ownerFile);
    QCOMPARE(modeOf(paths.userCatalog()), ownerFile);

    // A second start finds them and changes nothing.
    const QByteArray user = contents(paths.userCatalog());
    QCOMPARE(zv::prepareUserFiles(paths, password), QString());
    QCOMPARE(contents(paths.userCatalog()), user);
    QCOMPARE(contents(paths.shippedCatalog()), shipped);
}

QTEST_GUILESS_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
