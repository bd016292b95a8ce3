// The one loader of the program's modules: each module of the build is found by its interface and makes what its
// callers ask of it, and a file that is not the module asked for is refused with a reason naming it, before any
// of its code runs.
#include "app/update/updaterapi.h"
#include "planner/monthchart.h"
#include "progress/progresschart.h"
#include "ui/moduleloader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using zv::planner::MonthChartModule;
using zv::progress::ProgressChartModule;
using zv::ui::loadModule;
using zv::ui::moduleFile;
using zv::update::UpdaterModule;

namespace {

const QString kProgramFolder = QStringLiteral(ZV_TEST_APPDIR);

} // namespace

class TestModuleLoader : public QObject {
    Q_OBJECT

private slots:
    void modulesOfTheBuildMakeWhatTheyOffer();
    void refused_data();
    void refused();
};

void TestModuleLoader::modulesOfTheBuildMakeWhatTheyOffer()
{
    QWidget parent;
    QString error;

    MonthChartModule* month = loadModule<MonthChartModule>(kProgramFolder, &error);
    QVERIFY2(month, qPrintable(error));
    QVERIFY(month->makeChart(&parent)->view());
    QCOMPARE(parent.findChildren<QWidget*>(QStringLiteral("Chart1")).size(), 1);
    // Loaded once: a second load gives the same module object.
    QCOMPARE(loadModule<MonthChartModule>(kProgramFolder, &error), month);

    ProgressChartModule* progress = loadModule<ProgressChartModule>(kProgramFolder, &error);
    QVERIFY2(progress, qPrintable(error));
    QVERIFY(progress->makeChart(&parent)->view());
    QCOMPARE(parent.findChildren<QWidget*>(QStringLiteral("ProgressChart")).size(), 1);

    UpdaterModule* updater = loadModule<UpdaterModule>(kProgramFolder, &error);
    QVERIFY2(updater, qPrintable(error));
    std::unique_ptr<zv::update::UpdaterApi> made(updater->makeUpdater(&parent, nullptr));
    // The program's interface, signals and all: the module's updater is one the update check can connect to.
    QVERIFY(qobject_cast<zv::update::UpdaterApi*>(made.get()));
    QVERIFY(!made->isBusy());
}

void TestModuleLoader::refused_data()
{
    QTest::addColumn<QByteArray>("content");   // what lies under the month chart's file name; empty: nothing
    QTest::addColumn<QString>("copiedModule"); // or a module of the build copied there
    QTest::addColumn<QString>("reason");       // a part of the reason given

    QTest::newRow("missing") << QByteArray() << QString() << QStringLiteral("not found");
    QTest::newRow("not a module") << QByteArray("plain text, no program") << QString() << QString();
    // The Progress chart's module in the month chart's place: a module, but of another interface.
    QTest::newRow("another interface") << QByteArray() << moduleFile<ProgressChartModule>()
                                       << QStringLiteral("org.example.zelvora.ProgressChartModule/1");
}

void TestModuleLoader::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, copiedModule);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(moduleFile<MonthChartModule>());
    if (!copiedModule.isEmpty()) {
        QVERIFY(QFile::copy(kProgramFolder + copiedModule, path));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString error;
    QVERIFY(!loadModule<MonthChartModule>(folder.path() + QLatin1Char('/'), &error));
    QVERIFY2(error.startsWith(path + QStringLiteral(": ")), qPrintable(error));
    QVERIFY2(error.size() > path.size() + 2, qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

QTEST_MAIN(TestModuleLoader)
#include "tst_moduleloader.moc"
