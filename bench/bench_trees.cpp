// What a rebuild of both catalog trees costs (the activity tree and the Serbian local food tree, the whole
// catalog), with pictures and without, including the layout and painting of the shown trees. Each case prints
// the median of repeated rebuilds.

#include "activities/activitiescontroller.h"
#include "activities/activitiespage.h"
#include "foods/foodscontroller.h"
#include "foods/foodspage.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/database.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

// Measures a rebuild of the activity and food catalog trees on a program folder that initTestCase
// copies into a temporary directory, and reports medians through qInfo rather than QBENCHMARK.
// rebuildBoth writes a zv.ini for the pictures setting, opens a session on the Serbian catalog,
// shows both pages and times 41 rebuilds, each both without and with the event processing that
// follows. catalogReadsOnly times only the catalog reads through medianMs, so its result can be
// set against the rebuild's. Both cases read exercise.db, installation.ini and the pictures from
// the copied folder, so the copy must come first.
class BenchTrees : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString appDir() const { return m_dir.path() + QLatin1Char('/'); }

    void copyProgramFolder()
    {
        const QString source = QStringLiteral(ZV_TEST_APPDIR);
        for (const QString& name : {QStringLiteral("exercise.db"), QStringLiteral("installation.ini")})
            QFile::copy(source + name, appDir() + name);
        QDir().mkpath(appDir() + QStringLiteral("images"));
        // The iterator has no Subdirectories flag, so only the .png files directly under images
        // are copied.
        QDirIterator it(source + QStringLiteral("images"), {QStringLiteral("*.png")}, QDir::Files);
        while (it.hasNext()) {
            const QString from = it.next();
            QFile::copy(from, appDir() + QStringLiteral("images/") + QFileInfo(from).fileName());
        }
    }

    void writeIni(bool pictures)
    {
        QFile ini(appDir() + QStringLiteral("zv.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncate replaces the zv.ini left by the previous case; LoadImages becomes 1 or 0 from
        // the pictures argument.
        ini.write(QByteArray("[Settings]\r\nLang=sr\r\nDB_Prefix=sr\r\nLoadImages=") + (pictures ? "1" : "0") + "\r\n");
    }

    void rebuildBoth(bool pictures, const char* label)
    {
        writeIni(pictures);
        zv::Session session(appDir());
        session.setLanguage(QStringLiteral("sr"), QStringLiteral("sr"));
        session.setDrawPicturesTicked(false);
        session.openCatalog();
        zv::activities::ActivitiesController activities(session);
        zv::foods::FoodsController foods(session);
        activities.page()->resize(900, 600);
        foods.page()->resize(900, 600);
        activities.page()->show();
        foods.page()->show();
        QVERIFY(QTest::qWaitForWindowExposed(activities.page()));

        const auto* activityTree = activities.page()->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        const auto* foodTree = foods.page()->findChild<QTreeWidget*>(QStringLiteral("TreeView2"));
        // The rebuild alone, and the rebuild with the layout and paint of the shown tree that follow it.
        std::vector<qint64> runs, buildOnly;
        // 41 runs: the first sample of each list is dropped below, leaving 40 sorted values, so
        // index 40 / 2 = 20 is the upper of the two middle values.
        for (int i = 0; i < 41; ++i) {
            QElapsedTimer timer;
            timer.start();
            activities.rebuildCatalogTrees();
            // The timer is not restarted, so each runs value is the same rebuild's buildOnly value
            // plus the time processEvents takes.
            buildOnly.push_back(timer.nsecsElapsed());
            QCoreApplication::processEvents();
            runs.push_back(timer.nsecsElapsed());
        }
        // Dropping the first sample here as well keeps both lists at 40 entries, so the printed
        // count holds for both medians.
        buildOnly.erase(buildOnly.begin());
        std::sort(buildOnly.begin(), buildOnly.end());
        QVERIFY(activityTree->topLevelItemCount() > 0);
        QVERIFY(foodTree->topLevelItemCount() > 0);
        runs.erase(runs.begin()); // the first run decodes the pictures
        std::sort(runs.begin(), runs.end());
        int nodes = 0;
        // Counts each top-level item and its direct children only; items below the second level
        // add nothing to the count.
        for (const QTreeWidget* t : {activityTree, foodTree})
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                nodes += 1 + t->topLevelItem(i)->childCount();
        // Values are in nanoseconds, divided by 1e6 for ms; once sorted, front and back are the
        // minimum and maximum.
        qInfo("%s: median %.2f ms (rebuild alone %.2f ms), min %.2f ms, max %.2f ms over %zu rebuilds of %d nodes",
              label, runs[runs.size() / 2] / 1e6, buildOnly[buildOnly.size() / 2] / 1e6, runs.front() / 1e6,
              runs.back() / 1e6, runs.size(), nodes);
    }

    // The median of 40 runs after a first one, in ms.
    template <class F> static double medianMs(F run)
    {
        run();
        std::vector<qint64> runs;
        for (int i = 0; i < 40; ++i) {
            QElapsedTimer timer;
            timer.start();
            run();
            runs.push_back(timer.nsecsElapsed());
        }
        std::sort(runs.begin(), runs.end());
        // As in rebuildBoth, index 20 of 40 sorted values is taken, not the average of the two
        // middle ones.
        return runs[runs.size() / 2] / 1e6;
    }

private slots:
    void initTestCase() { copyProgramFolder(); }

    // The share of the rebuild spent reading the rows: every category and the entries of each.
    void catalogReadsOnly()
    {
        zv::Session session(appDir());
        const zv::store::Database db = zv::store::Database::open(
            {appDir() + QStringLiteral("exercise.db"), session.installation().catalogPassword, false, false});
        const zv::store::Catalog catalog(db, QStringLiteral("sr"));
        int rows = 0;
        const double ms = medianMs([&] {
            // Reset inside the run, so after medianMs the count is that of a single pass, not a
            // sum over all 41 calls.
            rows = 0;
            for (const auto& category : catalog.activityCategories())
                rows += 1 + int(catalog.activities(category.id).size());
            for (const auto& category : catalog.foodCategories())
                rows += 1 + int(catalog.foods(category.name).size());
        });
        qInfo("catalog reads alone: median %.2f ms for %d rows", ms, rows);
    }

    void bothTreesWithPictures() { rebuildBoth(true, "both trees, pictures on"); }
    void bothTreesPicturesOff() { rebuildBoth(false, "both trees, pictures off"); }
};

QTEST_MAIN(BenchTrees)
#include "bench_trees.moc"
