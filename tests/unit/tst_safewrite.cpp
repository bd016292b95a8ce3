// The whole-file replace that every save goes through, when the system refuses it: the reason told to the user
// (a read-only folder, a full disk, a folder that does not exist) and nothing left behind.

#include "core/safewrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

class TestSafeWrite : public QObject {
    Q_OBJECT

private slots:
    void causeOfTheSystemsError_data();
    void causeOfTheSystemsError();
    void aRefusedWriteSaysWhyAndLeavesNothing_data();
    void aRefusedWriteSaysWhyAndLeavesNothing();
};

// Each errno code the write may meet maps to a fixed sentence for the user. A used-up quota and a
// full disk read alike.
void TestSafeWrite::causeOfTheSystemsError_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only disk") << EROFS << "the disk or folder is read-only";
    QTest::newRow("full disk") << ENOSPC << "there is no space left on the disk";
    QTest::newRow("quota used up") << EDQUOT << "there is no space left on the disk";
    QTest::newRow("no permission") << EACCES << "you have no permission to write into this folder";
    QTest::newRow("no such folder") << ENOENT << "the folder does not exist";
    QTest::newRow("a file on the way") << ENOTDIR << "a part of the path is a file, not a folder";
    QTest::newRow("a folder of the name") << EISDIR << "a folder has this name";
    // Any other: the system's own words.
    QTest::newRow("input/output error") << EIO << QString::fromLocal8Bit(std::strerror(EIO));
}

void TestSafeWrite::causeOfTheSystemsError()
{
    QFETCH(int, error);
    QFETCH(QString, cause);
    QCOMPARE(zv::writeFailureCause(error), cause);
}

void TestSafeWrite::aRefusedWriteSaysWhyAndLeavesNothing_data()
{
    QTest::addColumn<QString>("name"); // under the temporary folder; "file" is a file there
    QTest::addColumn<QString>("cause");
    // Only the folder above the file is missing, which must give the ENOENT sentence.
    QTest::newRow("missing folder") << "missing/out.csv"
                                    << "the folder does not exist";
    // "file" is the regular file made in the test, so using it as a folder must give the ENOTDIR
    // sentence.
    QTest::newRow("a file as the folder") << "file/out.csv"
                                          << "a part of the path is a file, not a folder";
    // The target itself is the empty folder made in the test, so the replace would have to write
    // over a directory.
    QTest::newRow("a folder of the name") << "folder"
                                          << "a folder has this name";
}

void TestSafeWrite::aRefusedWriteSaysWhyAndLeavesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // The file is made and closed within the block, so it is on disk before the write is
        // tried.
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QString told;
    QVERIFY(!zv::replaceFileWhole(dir.filePath(name), "type,date\r\n", &told));
    QCOMPARE(told, cause);
    // Hidden entries are listed too, so a leftover temporary file of any name beside the target
    // would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("file"), QStringLiteral("folder")}));
    // Nothing may appear inside the folder that stood in the way either.
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
