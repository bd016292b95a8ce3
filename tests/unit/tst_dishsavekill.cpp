// A program killed while it saves a dish leaves the user's catalog as it was: the dish and its ingredients are one
// transaction, which the engine undoes at the next open. The save runs in a child process over a copy of the
// built, keyed catalog; the engine's own row hook tells the moment (rows written, nothing committed), and the child
// is killed there.

#include "core/installation.h"
#include "store/database.h"
#include "store/dishes.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <thread>

using zv::store::Database;
using zv::store::Dishes;
using zv::store::DishIngredientRow;
using zv::store::StoredDish;

namespace {

// What the child is told: the catalog, the dish to replace (0: a new dish) and after how many ingredient rows
// written it says so and waits to be killed.
const char* const kChildFileVariable = "ZV_TEST_DISH_KILL_FILE";
const char* const kChildDishVariable = "ZV_TEST_DISH_KILL_DISH";
const char* const kChildRowsVariable = "ZV_TEST_DISH_KILL_ROWS";
const QByteArray kChildReady = "dish-save-not-committed";

const QString kLanguage = QStringLiteral("en");
// Enough ingredients that the save's pages leave the engine's small cache for the file's log before the commit.
constexpr int kBigDish = 3000;

QString catalogKey() { return zv::Installation::load(QStringLiteral(ZV_TEST_APPDIR)).catalogPassword; }

Database openCatalog(const QString& file)
{
    return Database::open({file, catalogKey(), false, false, &zv::store::catalogSchema()});
}

// A dish of `count` ingredients, official and local foods in turn, its values marked by `mark`.
StoredDish dishOf(const QString& name, int count, double mark)
{
    StoredDish dish;
    dish.name = name;
    dish.cookedGrams = 80.0 * count + mark;
    dish.servings = mark;
    dish.per100g.values = {mark, 1.5, std::nullopt, 2.25, 0.5, 30.0, 12.0, 3.0, 4.0, 60.0};
    dish.leastAmounts = 1u << 2;
    for (int i = 0; i < count; ++i) {
        DishIngredientRow part;
        if (i % 2 == 0) {
            part.kind = DishIngredientRow::Kind::Official;
            part.ndbNo = 9003 + i;
            part.name = QStringLiteral("Official food number %1, raw, with skin, a description as long as most").arg(i);
        } else {
            part.kind = DishIngredientRow::Kind::Local;
            part.name = QStringLiteral("Local food %1 of the user's own kitchen").arg(i);
        }
        part.grams = 10.0 + i % 90 + mark / 10.0;
        dish.ingredients.append(part);
    }
    return dish;
}

// Every dish of the catalog with its ingredients, in id order.
QList<StoredDish> everyDish(const Database& db)
{
    const Dishes dishes(db, kLanguage);
    QList<StoredDish> whole;
    for (const StoredDish& listed : dishes.all())
        whole.append(dishes.dish(listed.id).value_or(StoredDish{}));
    return whole;
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 count(const Database& db, const QString& sql) { return db.query({sql, {}}).integer(0); }

// The child's row hook: counts the ingredient rows the save writes and, at the chosen one, says so and sleeps
// until it is killed. The hook runs inside the save's statement, after its row is written.
struct KillPoint {
    int rows = 0;
    int sayAt = 0;
};

void onRowWritten(void* context, int operation, const char*, const char* table, sqlite3_int64)
{
    auto* point = static_cast<KillPoint*>(context);
    if (operation != SQLITE_INSERT || qstrcmp(table, "dish_ingredient") != 0 || ++point->rows != point->sayAt)
        return;
    std::fwrite(kChildReady.constData(), 1, std::size_t(kChildReady.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::minutes(5));
}

} // namespace

class TestDishSaveKill : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    // Run only as the child of killedSaveLeavesTheCatalogAsItWas.
    void saveChild()
    {
        const QString file = qEnvironmentVariable(kChildFileVariable);
        if (file.isEmpty())
            QSKIP("run by killedSaveLeavesTheCatalogAsItWas");
        const Database db = openCatalog(file);
        // A small page cache makes the engine write the changed pages to the file's log before the commit.
        db.exec(QStringLiteral("PRAGMA cache_size = 8"));
        KillPoint point;
        point.sayAt = qEnvironmentVariableIntValue(kChildRowsVariable);
        sqlite3_update_hook(db.handle(), onRowWritten, &point);
        StoredDish big = dishOf(QStringLiteral("Stew for the week"), kBigDish, 7);
        big.id = qEnvironmentVariableIntValue(kChildDishVariable);
        Dishes(db, kLanguage).save(big);
        QFAIL("the child was not killed");
    }

    void killedSaveLeavesTheCatalogAsItWas_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::addColumn<int>("rowsWritten");
        QTest::newRow("a new dish, killed after its first ingredient") << false << 1;
        QTest::newRow("a new dish, killed deep in its ingredients") << false << 2000;
        QTest::newRow("a dish replaced, killed after its first new ingredient") << true << 1;
        QTest::newRow("a dish replaced, killed deep in its new ingredients") << true << 2000;
    }

    void killedSaveLeavesTheCatalogAsItWas()
    {
        QFETCH(bool, replacing);
        QFETCH(int, rowsWritten);
        QVERIFY(m_dir.isValid());
        QVERIFY2(!catalogKey().isEmpty(), "the build's installation settings hold no catalog key");
        const QString file = m_dir.filePath(QStringLiteral("%1.db").arg(QTest::currentDataTag()));
        QFile::remove(file);
        QVERIFY(QFile::copy(QStringLiteral(ZV_TEST_APPDIR "exercise.db"), file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));

        // The catalog as the user left it: two dishes, one of which the killed save replaces.
        qint64 stewId = 0;
        QList<StoredDish> before;
        {
            const Database db = openCatalog(file);
            const Dishes dishes(db, kLanguage);
            stewId = dishes.save(dishOf(QStringLiteral("Stew"), 40, 3));
            dishes.save(dishOf(QStringLiteral("Salad"), 5, 2));
            before = everyDish(db);
        }
        const QByteArray bytesBefore = bytesOf(file);
        QCOMPARE(before.size(), 2);
        QCOMPARE(before.first().ingredients.size(), 40);

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFileVariable), file);
        environment.insert(QString::fromLatin1(kChildDishVariable), QString::number(replacing ? stewId : 0));
        environment.insert(QString::fromLatin1(kChildRowsVariable), QString::number(rowsWritten));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("saveChild")});
        QVERIFY(child.waitForStarted());
        // A check that fails leaves no child behind.
        const auto ended = qScopeGuard([&child] {
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished();
            }
        });
        QByteArray output;
        while (!output.contains(kChildReady) && child.waitForReadyRead(60000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.contains(kChildReady), output.constData());
        // The catalog keeps a rollback journal: the pages the save changed are copied there first, and deep in the
        // save the changed pages have left the engine's small cache for the catalog file itself, which the next
        // open must put back from the journal.
        QVERIFY2(QFileInfo(file + QStringLiteral("-journal")).size() > 0, "the save began no transaction");
        if (rowsWritten > 1000)
            QVERIFY2(bytesOf(file) != bytesBefore, "nothing of the save reached the catalog file");
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The catalog opens whole, with the dishes as they were and no ingredient without its dish.
        const Database db = openCatalog(file);
        QCOMPARE(db.query({QStringLiteral("PRAGMA integrity_check"), {}}).text(0), QStringLiteral("ok"));
        QCOMPARE(everyDish(db), before);
        QCOMPARE(count(db,
                       QStringLiteral("SELECT count(*) FROM dish_ingredient "
                                      "WHERE dish_id NOT IN (SELECT id FROM dish)")),
                 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM dish_ingredient")), 45);

        // And the same save, not killed, stores the dish whole.
        StoredDish big = dishOf(QStringLiteral("Stew for the week"), kBigDish, 7);
        big.id = replacing ? stewId : 0;
        big.id = Dishes(db, kLanguage).save(big);
        QCOMPARE(Dishes(db, kLanguage).dish(big.id), std::optional<StoredDish>(big));
    }
};

QTEST_GUILESS_MAIN(TestDishSaveKill)
#include "tst_dishsavekill.moc"
