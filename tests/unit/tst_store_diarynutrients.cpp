// The nutrients of the diary's foods: what an add stores, the day's and the newest days' sums with the foods that
// lack a value, and the upgrade of an older diary, which fills its rows from the nutrient database by number and
// from the user's catalog by name, in one transaction that a killed start leaves undone.

#include "store/catalog.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <thread>

using zv::store::Database;
using zv::store::Diary;
using zv::store::DiaryEntry;
using zv::store::DiaryFillSources;
using zv::store::DiaryRowView;
using zv::store::Nutrient;
using zv::store::Nutrients;
using zv::store::NutrientTotals;
using zv::store::Schema;

// QTest's addColumn and QFETCH can only hold types known to the meta-type system, so these three
// declarations are what let the data-driven sums test carry entries and totals in its rows.
Q_DECLARE_METATYPE(Nutrients)
Q_DECLARE_METATYPE(NutrientTotals)
Q_DECLARE_METATYPE(QList<DiaryEntry>)

namespace {

// The catalog is opened with this password both when it is made and, in the child process, when
// the upgrade reads the parent's catalog, so both sides must use the same key.
const QString kCatalogKey = QStringLiteral("catalog-test-key");
const QDate kDay(2024, 2, 29);

// The child's side of the killed upgrade: the file to upgrade, and the line it prints when the upgrade's work is
// done but not committed.
const char* const kChildFileVariable = "ZV_TEST_UPGRADE_CHILD_FILE";
// The parent reads the child's standard output until this text appears, so the child must print
// exactly these bytes, followed by a newline and a flush.
const QByteArray kChildReady = "upgrade-not-committed";

// Each pair sets one nutrient. A nutrient given twice keeps its last amount, and any nutrient not
// listed stays as a default-constructed Nutrients has it.
Nutrients nutrientsOf(std::initializer_list<std::pair<Nutrient, double>> amounts)
{
    Nutrients n;
    for (const auto& [nutrient, amount] : amounts)
        n[nutrient] = amount;
    return n;
}

// The diary's layout before the nutrients: version 2.
Schema versionTwo()
{
    // Starting from the current diary schema and keeping only its first two steps means the
    // upgrade below stops before the nutrient step, and the file then reports version 2, as the
    // killed-upgrade test checks.
    Schema schema = zv::store::diarySchema();
    schema.steps.resize(2);
    return schema;
}

// A diary of version 2 with rows (grams, title, kcal, date, ndb_no; a null number for null), closed.
void makeOlderDiary(const QString& file, const QList<QVariantList>& rows)
{
    // The diary is opened with an empty password, as every diary in these tests is. The Database
    // object closes the file when it goes out of scope at the end of this function.
    const Database db = Database::open({file, QString(), false, true});
    const Schema older = versionTwo();
    older.create(db);
    zv::store::upgradeSchema(db, older);
    // All rows, 5001 of them in the killed-upgrade test, go in under one transaction that is
    // committed once at the end.
    zv::store::Transaction transaction(db);
    for (const QVariantList& row : rows)
        db.exec(QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) "
                               "VALUES (?1, ?2, ?3, ?4, ?5)"),
                row);
    transaction.commit();
}

// Every row of `data` with its nine nutrients, in rowid order: "rowid|title|fat|...|calcium", "-" for NULL.
QStringList nutrientRows(const Database& db)
{
    QStringList rows;
    for (auto s = db.query({QStringLiteral("SELECT rowid, food_title, fat, saturated_fat, cholesterol, protein, "
                                           "sodium, carbohydrate, fiber, sugars, calcium FROM data ORDER BY rowid"),
                            {}});
         !s.atEnd(); s.next()) {
        // Column 0 is the rowid and column 1 the title. Columns 2 to 10 are the nine nutrients, in
        // the order the SELECT names them.
        QStringList cells{s.text(0), s.text(1)};
        for (int c = 2; c < 11; ++c)
            cells.append(s.isNull(c) ? QStringLiteral("-") : QString::number(s.real(c), 'g', 12));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

class TestStoreDiaryNutrients : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Each call to newFile increments this counter before using it (diary1.db, diary2.db, ...), so
    // no test reuses another test's diary.
    int m_files = 0;
    // Filled once in initTestCase, either by makeSources or, in the child, with the parent's two
    // files and the catalog key.
    DiaryFillSources m_sources;

    QString newFile() { return m_dir.filePath(QStringLiteral("diary%1.db").arg(++m_files)); }

    Database newDiary()
    {
        // The first handle lives only inside the block, so it is closed before the file is
        // reopened against the full diary schema.
        const QString file = newFile();
        {
            const Database db = Database::open({file, QString(), false, true});
            zv::store::createDiaryTable(db);
        }
        return Database::open({file, QString(), false, false, &zv::store::diarySchema()});
    }

    // The sources of the upgrade: a nutrient database of three foods and a catalog whose names test the match.
    void makeSources()
    {
        m_sources.nutritionFile = m_dir.filePath(QStringLiteral("nutrition.db"));
        {
            const Database db = Database::open({m_sources.nutritionFile, QString(), false, true});
            zv::store::createNutritionTables(db);
            // Three foods are stored. Food 5000 has no nutrient rows at all, and the diary rows
            // point at 9003 and 1116.
            db.exec(QStringLiteral("INSERT INTO fd_group VALUES (9, 'Fruits'), (1, 'Dairy')"));
            db.exec(QStringLiteral("INSERT INTO food_des VALUES (9003, 9, 'Apples, raw, with skin'), "
                                   "(1116, 1, 'Yogurt, plain, whole milk'), (5000, 1, 'No values')"));
            // Apples: protein 0.26, fat 0.17, fibre 2.4, no cholesterol row; yogurt: protein 3.47, calcium 121.
            db.exec(QStringLiteral("INSERT INTO nut_data VALUES (9003, 208, 52), (9003, 203, 0.26), (9003, 204, 0.17), "
                                   "(9003, 291, 2.4), (1116, 203, 3.47), (1116, 301, 121), (1116, 601, 13)"));
        }
        m_sources.catalogFile = m_dir.filePath(QStringLiteral("exercise.db"));
        m_sources.catalogPassword = kCatalogKey;
        // The catalog is encrypted with kCatalogKey, which is why m_sources also carries that key
        // as catalogPassword.
        const Database db = Database::open({m_sources.catalogFile, kCatalogKey, false, true});
        // Both language tables are created because the match by name reads both. Ajvar and Burek
        // appear in both languages.
        for (const QString& prefix : {QStringLiteral("en"), QStringLiteral("sr")})
            zv::store::createCatalogTables(db, prefix);
        // kcal is fixed at '100', and every value is stored as text. The expected rows show prot
        // going to protein, masti to fat and UH to carbohydrate, scaled by grams / 100. For
        // example, Sarma at 200 g gives 8.5 → 17, 12 → 24 and 6.25 → 12.5.
        const QString insert = QStringLiteral("INSERT INTO %1_unos_podkategorije (id, ime, kcal, prot, masti, UH, "
                                              "kategorija) VALUES (?1, ?2, '100', ?3, ?4, ?5, 'x')");
        // One food under one name; the same dish with the same values in both languages; one name with two sets
        // of values; a value that is no number.
        db.exec(insert.arg(QStringLiteral("sr")),
                {1, QStringLiteral("Sarma"), QStringLiteral("8.5"), QStringLiteral("12"), QStringLiteral("6.25")});
        db.exec(insert.arg(QStringLiteral("sr")),
                {2, QStringLiteral("Ajvar"), QStringLiteral("1.5"), QStringLiteral("4"), QStringLiteral("9")});
        db.exec(insert.arg(QStringLiteral("en")),
                {2, QStringLiteral("Ajvar"), QStringLiteral("1.5"), QStringLiteral("4"), QStringLiteral("9")});
        // Burek has protein 7 in Serbian but 8 in English. With two sets of values for one name,
        // the expected row for Burek stays empty in every column.
        db.exec(insert.arg(QStringLiteral("sr")),
                {3, QStringLiteral("Burek"), QStringLiteral("7"), QStringLiteral("15"), QStringLiteral("25")});
        db.exec(insert.arg(QStringLiteral("en")),
                {3, QStringLiteral("Burek"), QStringLiteral("8"), QStringLiteral("15"), QStringLiteral("25")});
        // Proja's fat "n/a" is not a number, so only that column stays empty. Its protein 6 and
        // carbohydrate 30 still fill at 100 g.
        db.exec(insert.arg(QStringLiteral("sr")),
                {4, QStringLiteral("Proja"), QStringLiteral("6"), QStringLiteral("n/a"), QStringLiteral("30")});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The variable is set only when killedUpgradeLeavesTheFileAsItWas starts this binary as a
        // child. The child then uses the parent's sources instead of making its own.
        if (qEnvironmentVariableIsSet(kChildFileVariable)) {
            // The child upgrades with its parent's sources and leaves no folder of its own behind when killed.
            const QString parent = QFileInfo(qEnvironmentVariable(kChildFileVariable)).absolutePath();
            m_sources = {parent + QStringLiteral("/nutrition.db"), parent + QStringLiteral("/exercise.db"),
                         kCatalogKey};
            // The child is killed, so its QTemporaryDir destructor never runs. Removing the empty
            // folder now avoids leaving it behind.
            m_dir.remove();
            return;
        }
        makeSources();
    }

    void addStoresTheNutrientsAndTheExportReadsThem()
    {
        const Database db = newDiary();
        const Diary diary(db);
        const Nutrients apple = nutrientsOf({{Nutrient::Protein, 0.39}, {Nutrient::Fiber, 3.6}});
        diary.insert({150, QStringLiteral("Apples"), 78, kDay, 9003, apple});
        // A food with no number and an empty Nutrients must read back as an empty Nutrients, in
        // insertion order after the apples.
        diary.insert({200, QStringLiteral("Sarma"), 300, kDay, std::nullopt, {}});
        QList<Nutrients> read;
        diary.forEachBetween(kDay, kDay, [&read](const DiaryRowView& row) { read.append(row.nutrients); });
        QCOMPARE(read, (QList<Nutrients>{apple, Nutrients{}}));
    }

    void dayAndLatestDaysSums_data()
    {
        QTest::addColumn<QList<DiaryEntry>>("entries");
        QTest::addColumn<NutrientTotals>("day");
        QTest::addColumn<NutrientTotals>("latest");

        // missing.fill(foods) first marks every nutrient as absent in every food. The two
        // assignments then set protein and fibre. For example, apples plus yogurt give protein
        // 0.39 + 6.94 known and 0 missing, and fibre 3.6 known and 1 missing, for the yogurt.
        const auto totals = [](int days, int foods, double protein, int proteinMissing, double fiber,
                               int fiberMissing) {
            NutrientTotals t;
            t.days = days;
            t.foods = foods;
            t.missing.fill(foods);
            t.known[Nutrients::index(Nutrient::Protein)] = protein;
            t.missing[Nutrients::index(Nutrient::Protein)] = proteinMissing;
            t.known[Nutrients::index(Nutrient::Fiber)] = fiber;
            t.missing[Nutrients::index(Nutrient::Fiber)] = fiberMissing;
            return t;
        };
        const DiaryEntry apples{150,  QStringLiteral("Apples"),
                                78,   kDay,
                                9003, nutrientsOf({{Nutrient::Protein, 0.39}, {Nutrient::Fiber, 3.6}})};
        const DiaryEntry yogurt{
            200, QStringLiteral("Yogurt"), 122, kDay, 1116, nutrientsOf({{Nutrient::Protein, 6.94}})};
        DiaryEntry earlier = apples;
        earlier.date = kDay.addDays(-10);
        DiaryEntry later = yogurt;
        later.date = kDay.addDays(1);

        // An empty day still counts as one day with 0 eaten. The latest-days total stays at
        // default, with zero days, because no day has any food.
        NutrientTotals emptyDay;
        emptyDay.days = 1;
        QTest::newRow("no foods: a day that ate 0, no days with foods")
            << QList<DiaryEntry>{} << emptyDay << NutrientTotals{};
        QTest::newRow("a fibre unknown counts as a food without a value, not as 0")
            << QList<DiaryEntry>{apples, yogurt} << totals(1, 2, 0.39 + 6.94, 0, 3.6, 1)
            << totals(1, 2, 0.39 + 6.94, 0, 3.6, 1);
        // earlier is ten days back, yet it still counts among the newest seven days, so days are
        // counted by having food rather than by the calendar. later falls after the last day and
        // is left out, giving protein 2 × 0.39 = 0.78 and fibre 2 × 3.6 = 7.2.
        QTest::newRow("the newest days up to the last, not after it")
            << QList<DiaryEntry>{earlier, apples, later} << totals(1, 1, 0.39, 0, 3.6, 0)
            << totals(2, 2, 0.78, 0, 7.2, 0);
    }

    void dayAndLatestDaysSums()
    {
        QFETCH(QList<DiaryEntry>, entries);
        QFETCH(NutrientTotals, day);
        QFETCH(NutrientTotals, latest);
        const Database db = newDiary();
        const Diary diary(db);
        for (const DiaryEntry& entry : std::as_const(entries))
            diary.insert(entry);
        // Known sums are compared within 1e-9 because a floating-point sum such as 0.39 + 6.94 may
        // differ in its last bits depending on the order of addition. Counts must match exactly.
        const auto near = [](const NutrientTotals& a, const NutrientTotals& b) {
            bool same = a.days == b.days && a.foods == b.foods && a.missing == b.missing;
            for (std::size_t i = 0; i < a.known.size(); ++i)
                same = same && qAbs(a.known[i] - b.known[i]) < 1e-9;
            return same;
        };
        QVERIFY(near(diary.dayNutrients(kDay), day));
        QVERIFY(near(diary.latestDaysNutrients(kDay, 7), latest));
    }

    void latestDaysTakeTheNewestSeven()
    {
        const Database db = newDiary();
        const Diary diary(db);
        // Ten days with one food each, 1 g of protein on the first, 2 on the second...; a gap between them.
        for (int i = 0; i < 10; ++i)
            diary.insert({100, QStringLiteral("Food"), 100, kDay.addDays(2 * i), 1,
                          nutrientsOf({{Nutrient::Protein, i + 1.0}})});
        // The foods fall on kDay, kDay + 2, ..., kDay + 18. Up to kDay + 18, the seven newest days
        // with food are i = 3 to 9, so their 4 to 10 g of protein add up to 49, even though the
        // days span 13 calendar days.
        const NutrientTotals latest = diary.latestDaysNutrients(kDay.addDays(18), 7);
        QCOMPARE(latest.days, 7);
        QCOMPARE(latest.known[Nutrients::index(Nutrient::Protein)], 4.0 + 5 + 6 + 7 + 8 + 9 + 10);
    }

    void olderDiaryIsFilledByNumberAndByName()
    {
        const QString file = newFile();
        // The rows cover different cases. Apples and yogurt match by number. Ajvar's number 0 and
        // the NULL numbers fall back to the catalog name. 4242 is a number the nutrient database
        // lacks, and Unknown dish matches nothing.
        makeOlderDiary(file,
                       {
                           {150, QStringLiteral("Apples, raw, with skin"), 78, kDay, 9003},
                           {200, QStringLiteral("Yogurt, plain, whole milk"), 122, kDay, 1116},
                           {200, QStringLiteral("Sarma"), 300, kDay, QVariant()},
                           {100, QStringLiteral("Ajvar"), 80, kDay, 0},
                           {100, QStringLiteral("Burek"), 300, kDay, QVariant()},
                           {100, QStringLiteral("Proja"), 300, kDay, QVariant()},
                           {100, QStringLiteral("Unknown dish"), 300, kDay, QVariant()},
                           {100, QStringLiteral("Not in the database"), 300, kDay, 4242},
                       });
        // This overload carries the sources, so its upgrade step can read the nutrient database
        // and the catalog when the file is opened.
        const Schema schema = zv::store::diarySchema(m_sources);
        const Database db = Database::open({file, QString(), false, false, &schema});
        QCOMPARE(zv::store::schemaVersion(db), 3);
        // Apples at 150 g: fat 0.17 → 0.255, protein 0.26 → 0.39 and fibre 2.4 → 3.6. The
        // cholesterol column is empty because the food has no row for it. Yogurt at 200 g doubles
        // its values: 13 → 26, 3.47 → 6.94 and 121 → 242.
        QCOMPARE(nutrientRows(db),
                 (QStringList{
                     // fat, saturated fat, cholesterol, protein, sodium, carbohydrate, fibre,
                     // sugars, calcium: per 100 g x grams / 100, unrounded
                     QStringLiteral("1|Apples, raw, with skin|0.255|-|-|0.39|-|-|3.6|-|-"),
                     QStringLiteral("2|Yogurt, plain, whole milk|-|-|26|6.94|-|-|-|-|242"),
                     QStringLiteral("3|Sarma|24|-|-|17|-|12.5|-|-|-"),
                     QStringLiteral("4|Ajvar|4|-|-|1.5|-|9|-|-|-"),
                     QStringLiteral("5|Burek|-|-|-|-|-|-|-|-|-"),
                     QStringLiteral("6|Proja|-|-|-|6|-|30|-|-|-"),
                     QStringLiteral("7|Unknown dish|-|-|-|-|-|-|-|-|-"),
                     QStringLiteral("8|Not in the database|-|-|-|-|-|-|-|-|-"),
                 }));
        // The table keeps its index and its other columns.
        QCOMPARE(Diary(db).dayTotal(kDay), qint64(78 + 122 + 300 + 80 + 300 + 300 + 300 + 300));
        // The upgrade must recreate or keep the data_date_row index; this count proves it still
        // exists by that name.
        QCOMPARE(db.query({QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'data_date_row'"), {}})
                     .integer(0),
                 qint64(1));
    }

    void newerDiaryIsLeftAsItIs()
    {
        const QString file = newFile();
        makeOlderDiary(file, {{150, QStringLiteral("Apples"), 78, kDay, 9003}});
        {
            const Database db = Database::open({file, QString(), false, false});
            // The file is raised to version 9, past the three steps the diary schema knows.
            db.exec(QStringLiteral("PRAGMA user_version = 9"));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file's raw bytes are kept so that any write during the open below, even one that
        // leaves the rows unchanged, fails the comparison.
        const QByteArray before = f.readAll();
        f.close();
        const Schema schema = zv::store::diarySchema(m_sources);
        {
            const Database db = Database::open({file, QString(), false, false, &schema});
            // Opening a file newer than the schema leaves a notice instead of upgrading or
            // failing.
            QVERIFY(!db.notice().isEmpty());
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // Run only as the child of killedUpgradeLeavesTheFileAsItWas: upgrades the file it is given and, with the
    // work done but before the commit, says so and waits to be killed.
    void upgradeChild()
    {
        const QString file = qEnvironmentVariable(kChildFileVariable);
        // In a normal run the environment variable is absent, so this slot skips instead of
        // upgrading anything.
        if (file.isEmpty())
            QSKIP("run by killedUpgradeLeavesTheFileAsItWas");
        Schema schema = zv::store::diarySchema(m_sources);
        // A small page cache makes the engine write the changed pages to the file's log before the commit.
        schema.steps[2] = [fill = schema.steps[2]](const Database& db) {
            db.exec(QStringLiteral("PRAGMA cache_size = 8"));
            fill(db);
        };
        // An extra last step runs after the fill, still inside the upgrade's uncommitted work. It
        // prints the marker and then sleeps far longer than the parent waits, so the parent's kill
        // always comes first.
        schema.steps.push_back([](const Database&) {
            std::fwrite(kChildReady.constData(), 1, std::size_t(kChildReady.size()), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::minutes(5));
        });
        Database::open({file, QString(), false, false, &schema});
        // Reaching this line means the open returned, so the process was never killed while the
        // upgrade was pending.
        QFAIL("the child was not killed");
    }

    void killedUpgradeLeavesTheFileAsItWas()
    {
        const QString file = newFile();
        QList<QVariantList> rows;
        for (int i = 0; i < 5000; ++i)
            rows.append({100 + i % 50, QStringLiteral("Apples, raw, with skin"), 52, kDay.addDays(i % 300), 9003});
        rows.append({200, QStringLiteral("Sarma"), 300, kDay, QVariant()});
        makeOlderDiary(file, rows);
        const auto dump = [&file] {
            const Database db = Database::open({file, QString(), true, false});
            // The schema version heads the dump, so a committed upgrade would change the dump even
            // if the rows matched.
            QStringList all{QString::number(zv::store::schemaVersion(db))};
            for (auto s = db.query({QStringLiteral("SELECT * FROM data ORDER BY rowid"), {}}); !s.atEnd(); s.next()) {
                QStringList cells;
                for (int c = 0; c < s.columnCount(); ++c)
                    cells.append(s.isNull(c) ? QStringLiteral("<null>") : s.text(c));
                all.append(cells.join(QLatin1Char('|')));
            }
            return all;
        };
        const QStringList before = dump();
        QCOMPARE(before.first(), QStringLiteral("2"));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFileVariable), file);
        child.setProcessEnvironment(environment);
        // Passing the slot's name runs only upgradeChild in the same test binary (after
        // initTestCase), with the diary file given through the environment.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("upgradeChild")});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        // Output is gathered until the marker arrives. The loop also stops after 60 s without new
        // output or when the child exits, and the output is then printed in the failure message.
        while (!output.contains(kChildReady) && child.waitForReadyRead(60000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.contains(kChildReady), output.constData());
        child.kill();
        QVERIFY(child.waitForFinished());
        // A kill ends the process abnormally, which QProcess reports as CrashExit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The work was in the file's log, not committed: the next open finds the file as it was, and upgrades it.
        QCOMPARE(dump(), before);
        const Schema schema = zv::store::diarySchema(m_sources);
        const Database db = Database::open({file, QString(), false, false, &schema});
        QCOMPARE(zv::store::schemaVersion(db), 3);
        // After the kill, the next open runs the whole upgrade again. The last row, Sarma, gets
        // its values from the catalog by name.
        QCOMPARE(nutrientRows(db).last(), QStringLiteral("5001|Sarma|24|-|-|17|-|12.5|-|-|-"));
    }
};

// The GUI-less main creates a QCoreApplication, which applicationFilePath needs when the child is
// started.
QTEST_GUILESS_MAIN(TestStoreDiaryNutrients)
#include "tst_store_diarynutrients.moc"
