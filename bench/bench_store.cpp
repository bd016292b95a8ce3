// What the store costs at the points the user waits on: opening a keyed database (its key derivation runs at
// every open) and loading the whole official food list into the grid's model.

#include "store/database.h"
#include "store/nutrition.h"
#include "store/querymodel.h"
#include "store/schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zv::store::Database;

// Times, under QBENCHMARK, opening the same kind of database with a key and without one, and
// reading the food list and single nutrient values from nutrition.db. Each open case first creates
// its file with the catalog tables in a scope of its own, so that database is closed before the
// timed opens begin. The three catalog cases read nutrition.db from the program folder and skip
// themselves when it is missing, so only the open cases run without it.
class BenchStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString nutritionFile() const { return QStringLiteral(ZV_TEST_APPDIR "nutrition.db"); }

private slots:
    void openKeyed()
    {
        const QString file = m_dir.filePath(QStringLiteral("keyed.db"));
        {
            const Database db = Database::open({file, QStringLiteral("0123456789"), false, true});
            zv::store::createCatalogTables(db, QStringLiteral("en"));
        }
        // The Database lives only inside the benchmark block, so every iteration pays a full open
        // and close of the file.
        QBENCHMARK { const Database db = Database::open({file, QStringLiteral("0123456789")}); }
    }

    void openPlain()
    {
        const QString file = m_dir.filePath(QStringLiteral("plain.db"));
        {
            const Database db = Database::open({file, QString(), false, true});
            zv::store::createCatalogTables(db, QStringLiteral("en"));
        }
        // Same file layout as the keyed case but opened with the path alone, so the two results
        // differ only by the key.
        QBENCHMARK { const Database db = Database::open({file}); }
    }

    void loadFoodList()
    {
        if (!QFile::exists(nutritionFile()))
            QSKIP("the program folder has no nutrition.db");
        const Database db = Database::open({nutritionFile(), QString(), true});
        zv::store::QueryModel model;
        // Each iteration sets the query again on the same model, so the time includes replacing
        // the previous result; the row check after the loop covers the last load.
        QBENCHMARK { model.setQuery(db, zv::store::foodListQuery(), {}); }
        QVERIFY(model.rowCount() > 0);
    }

    void loadOneGroup()
    {
        if (!QFile::exists(nutritionFile()))
            QSKIP("the program folder has no nutrition.db");
        const Database db = Database::open({nutritionFile(), QString(), true});
        zv::store::QueryModel model;
        QBENCHMARK { model.setQuery(db, zv::store::foodListQuery(100), {}); }
    }

    void tenNutrientsOfOneFood()
    {
        if (!QFile::exists(nutritionFile()))
            QSKIP("the program folder has no nutrition.db");
        const Database db = Database::open({nutritionFile(), QString(), true});
        static const int nutrients[] = {208, 203, 204, 205, 291, 269, 301, 307, 601, 606};
        // Each iteration makes ten separate nutrientValue calls for food 1001 and discards the
        // values, so the time is that of ten single lookups.
        QBENCHMARK
        {
            for (int nutrient : nutrients)
                zv::store::nutrientValue(db, 1001, nutrient);
        }
    }
};

QTEST_GUILESS_MAIN(BenchStore)
#include "bench_store.moc"
