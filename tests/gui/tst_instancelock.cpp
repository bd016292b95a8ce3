// One running program per user: the first start holds the lock in the user's folder, a second start finds it
// held and calls the first one's window forward; a lock left by a program that ended is taken over, and a folder
// where no lock can be made does not keep the program from starting.

#include "app/instancelock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zv::app::InstanceLock;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT

private slots:
    void aSecondStartCallsTheFirstForward();
    void theLockGoesWithTheProgram();
    void aLockOfAProgramThatEndedIsTakenOver();
    void noLockAtAllDoesNotStopTheProgram();
};

void TestInstanceLock::aSecondStartCallsTheFirstForward()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    InstanceLock first(folder);
    QVERIFY(first.acquire());
    QCOMPARE(first.path(), folder + QStringLiteral("zelvora.lock"));
    const QByteArray holder = contents(first.path());
    QVERIFY(!holder.isEmpty());
    QSignalSpy called(&first, &InstanceLock::calledForward);

    InstanceLock second(folder);
    QVERIFY(!second.acquire());
    QVERIFY(called.isEmpty());
    second.callForward();
    QVERIFY(called.wait(5000));
    // The lock still says who holds it, and the first one holds it still.
    QCOMPARE(contents(first.path()), holder);
    InstanceLock third(folder);
    QVERIFY(!third.acquire());

    // Called again, it comes again: the watch does not lapse after one call.
    called.clear();
    third.callForward();
    QVERIFY(called.wait(5000));
}

void TestInstanceLock::theLockGoesWithTheProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    auto first = std::make_unique<InstanceLock>(folder);
    QVERIFY(first->acquire());
    first.reset();
    QVERIFY(!QFile::exists(folder + InstanceLock::fileName()));
    InstanceLock next(folder);
    QVERIFY(next.acquire());
}

void TestInstanceLock::aLockOfAProgramThatEndedIsTakenOver()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // A program that crashed leaves its lock behind, naming a process that no longer runs.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const qint64 pid = ended.processId();
    QVERIFY(ended.waitForFinished());
    {
        QFile lock(folder + InstanceLock::fileName());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + "\nzelvora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    InstanceLock next(folder);
    QVERIFY(next.acquire());
    QVERIFY(contents(next.path()).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
}

void TestInstanceLock::noLockAtAllDoesNotStopTheProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder that is not there cannot hold a lock: better two windows than none.
    InstanceLock lock(dir.filePath(QStringLiteral("missing/")));
    QVERIFY(lock.acquire());
}

QTEST_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
