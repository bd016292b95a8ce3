// The diary service: the one writer of planner.db. The day an add is stored for (read from the one clock at the
// moment of the add), the rows it stores, what it announces and when it announces nothing, and the diary opened
// again when it could not be opened at start.

#include "core/clock.h"
#include "core/error.h"
#include "session/diaryservice.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"
#include "store/weightlog.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using zv::AddDay;
using zv::DiaryService;
using zv::clock::FixedToday;

namespace {
// Sent in most adds below; its 78 kcal is the figure that the day totals are checked against.
const zv::DiaryEntryMessage apple{150, QStringLiteral("Apple"), 78, 9003};

// Members are built in order: the temporary folder, the path inside it, then the service. The
// table is made through its own connection before open(), so the service starts on a diary that
// already has its schema.
struct Diary {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("planner.db"));
    DiaryService service{path};

    Diary()
    {
        zv::store::createDiaryTable(zv::store::Database::open({path, QString(), false, true}));
        service.open();
    }
    // database() is null until an open succeeds; the constructor has already opened the diary, so
    // the dereference holds for this fixture.
    const zv::store::Database& db() const { return *service.database(); }
};
} // namespace

class TestDiaryService : public QObject {
    Q_OBJECT

private slots:
    void dayOfEachAdd_data()
    {
        QTest::addColumn<AddDay>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QDate>("stored");

        const QDate none;
        QTest::newRow("today") << AddDay::Today << QDate(2024, 3, 15) << none << QDate(2024, 3, 15);
        QTest::newRow("yesterday") << AddDay::Yesterday << QDate(2024, 3, 15) << none << QDate(2024, 3, 14);
        QTest::newRow("yesterday across a leap February")
            << AddDay::Yesterday << QDate(2024, 3, 1) << none << QDate(2024, 2, 29);
        QTest::newRow("yesterday across the year")
            << AddDay::Yesterday << QDate(2025, 1, 1) << none << QDate(2024, 12, 31);
        QTest::newRow("picked date") << AddDay::OtherDate << QDate(2024, 3, 15) << QDate(2023, 7, 4)
                                     << QDate(2023, 7, 4);
    }
    void dayOfEachAdd()
    {
        QFETCH(AddDay, day);
        QFETCH(QDate, today);
        QFETCH(QDate, picked);
        QFETCH(QDate, stored);
        // FixedToday makes zv::clock::today() answer the row's day for the length of the test, and
        // the service reads that day when it adds.
        const FixedToday clock(today);
        Diary diary;
        QSignalSpy changed(&diary.service, &DiaryService::diaryChanged);
        // addFood returns the day it stored the entry for, and the day total there must be the
        // apple's 78 kcal.
        QCOMPARE(diary.service.addFood(apple, day, picked), stored);
        QCOMPARE(zv::store::Diary(diary.db()).dayTotal(stored), apple.kcal);
        // One announcement, of exactly the day stored.
        QCOMPARE(changed.size(), 1);
        // Both arguments of the signal are checked: for a single add each of them is the stored
        // day.
        QCOMPARE(changed.first().at(0).toDate(), stored);
        QCOMPARE(changed.first().at(1).toDate(), stored);
    }

    void todayIsReadAtTheMomentOfTheAdd()
    {
        // The portion is calculated before midnight and added after it: the add stores the new day.
        QDate now(2024, 12, 31);
        // The lambda reads now by reference, so moving now after the fixture is built changes the
        // day the service sees at the add.
        const FixedToday clock([&] { return now; });
        Diary diary;
        now = now.addDays(1);
        QCOMPARE(diary.service.addFood(apple, AddDay::Today), QDate(2025, 1, 1));
        // Yesterday is counted from the new day, 2025-01-01, so the activity goes to 2024-12-31.
        QCOMPARE(diary.service.addActivity({QStringLiteral("Walking"), 30, 120}, AddDay::Yesterday),
                 QDate(2024, 12, 31));
    }

    void theClockFallsBackToTheSystemsDay()
    {
        {
            const FixedToday clock(QDate(2001, 2, 3));
            QCOMPARE(zv::clock::today(), QDate(2001, 2, 3));
        }
        // Once the FixedToday has left its scope, today() follows the system date again; the next
        // day is also accepted in case midnight passes between the two reads.
        const QDate before = QDate::currentDate();
        const QDate now = zv::clock::today();
        QVERIFY(now == before || now == before.addDays(1));
    }

    void otherDateWithoutAPickedDayStoresAndAnnouncesNothing()
    {
        Diary diary;
        QSignalSpy changed(&diary.service, &DiaryService::diaryChanged);
        QVERIFY_THROWS_EXCEPTION(zv::Error, diary.service.addFood(apple, AddDay::OtherDate));
        // The refused add must leave the data table empty and emit no diaryChanged.
        QCOMPARE(diary.db().query({QStringLiteral("SELECT count(*) FROM data"), {}}).integer(0), 0);
        QCOMPARE(changed.size(), 0);
    }

    void storedEntryReadsBackOnItsDay_data()
    {
        QTest::addColumn<zv::DiaryEntryMessage>("message");
        QTest::addColumn<QString>("number");
        QTest::newRow("official food") << apple << QStringLiteral("9003");
        // A local food has no number in the official list: the row keeps NULL there, not a made-up 0.
        QTest::newRow("local food") << zv::DiaryEntryMessage{200, QStringLiteral("Pljeskavica"), 590, std::nullopt}
                                    << QString();
    }
    // The same row check done through the service: Yesterday of 1 March 2024 puts the row on 29
    // February.
    void storedEntryReadsBackOnItsDay()
    {
        QFETCH(zv::DiaryEntryMessage, message);
        QFETCH(QString, number);
        const FixedToday clock(QDate(2024, 3, 1));
        Diary diary;
        diary.service.addFood(message, AddDay::Yesterday);
        const auto row = diary.db().query(zv::store::Diary::dayRows(QDate(2024, 2, 29)));
        QCOMPARE(row.integer(zv::store::Diary::VolumeGrColumn), message.grams);
        QCOMPARE(row.text(zv::store::Diary::FoodTitleColumn), message.foodTitle);
        QCOMPARE(row.value(zv::store::Diary::NdbNoColumn).isNull(), number.isEmpty());
        QCOMPARE(row.text(zv::store::Diary::NdbNoColumn), number);
    }

    void removalsAnnounceOnlyWhatWent()
    {
        const FixedToday clock(QDate(2024, 5, 10));
        Diary diary;
        diary.service.addFood(apple, AddDay::Today);
        diary.service.addActivity({QStringLiteral("Walking"), 30, 120}, AddDay::Today);
        // Each table holds one row here, so the first rowid read is the entry just added.
        const qint64 food = diary.db().query({QStringLiteral("SELECT rowid FROM data"), {}}).integer(0);
        const qint64 activity = diary.db().query({QStringLiteral("SELECT rowid FROM activity"), {}}).integer(0);
        // The spy starts after the adds, so only the removals below are counted.
        QSignalSpy changed(&diary.service, &DiaryService::diaryChanged);

        QCOMPARE(diary.service.removeFoods({food}, QDate(2024, 5, 10)), 1);
        QCOMPARE(diary.service.removeFoods({food}, QDate(2024, 5, 10)), 0); // gone already
        QVERIFY(diary.service.removeActivity(activity, QDate(2024, 5, 10)));
        QCOMPARE(diary.service.removeDay(QDate(2024, 5, 10)), 0);
        // Only the first food removal and the activity removal take a row, which gives the two
        // signals; the repeated removal and the removal of the now empty day return 0 and stay
        // silent.
        QCOMPARE(changed.size(), 2);
    }

    void weightsAnnounceTheirOwnSignal()
    {
        Diary diary;
        QSignalSpy weights(&diary.service, &DiaryService::weightsChanged);
        QSignalSpy days(&diary.service, &DiaryService::diaryChanged);
        diary.service.putWeight({QDate(2024, 5, 1), 80.4});
        diary.service.putWeight({QDate(2024, 5, 2), 80.1});
        // One of the two dates has a weighing, so one row goes and the call announces; the next
        // call finds nothing and stays silent. Two puts and this removal give three weightsChanged
        // and no diaryChanged.
        QCOMPARE(diary.service.removeWeights({QDate(2024, 5, 1), QDate(2023, 1, 1)}), 1);
        QCOMPARE(diary.service.removeWeights({QDate(2023, 1, 1)}), 0);
        QCOMPARE(weights.size(), 3);
        QCOMPARE(days.size(), 0);
        // Only the 2 May weighing is left in the log.
        QCOMPARE(zv::store::WeightLog(diary.db()).entries(QDate(2024, 5, 2)).rows,
                 (QList<zv::store::WeightRow>{{QDate(2024, 5, 2), 80.1}}));
    }

    void aDiaryMissingAtStartIsOpenedAtTheFirstChange()
    {
        const FixedToday clock(QDate(2024, 5, 10));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("planner.db"));
        DiaryService service(path);
        // The start could not open it: the file is not there.
        QVERIFY_THROWS_EXCEPTION(zv::store::DatabaseError, service.open());
        QCOMPARE(service.database(), nullptr);
        // The user puts it back; the next add opens it, says so, and stores the row.
        zv::store::createDiaryTable(zv::store::Database::open({path, QString(), false, true}));
        QSignalSpy opened(&service, &DiaryService::opened);
        // The add opens the diary on its own, emits opened once and stores the row for the fixed
        // day.
        service.addFood(apple, AddDay::Today);
        QCOMPARE(opened.size(), 1);
        QVERIFY(service.database());
        QCOMPARE(zv::store::Diary(*service.database()).dayTotal(QDate(2024, 5, 10)), apple.kcal);
    }

    // The diary's upgrade runs where the service opens it, announced first so that a long one can be explained;
    // an older diary's official foods take their nutrients from the nutrient database given to the service. A
    // current diary is not upgraded, and a newer one is left as it is.
    void anOlderDiaryIsUpgradedAsItOpens_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("announced");
        QTest::addColumn<int>("versionAfter");
        QTest::addColumn<QString>("protein"); // of the apple row after the open; "-" for none
        QTest::addColumn<bool>("sourcesThere");
        // A version-2 diary is announced once as going from 2 to 3, and its apple row gets 0.26
        // scaled to the portion, 0.26 × 150 / 100 = 0.39.
        QTest::newRow("version 2") << 2 << 1 << 3 << QStringLiteral("0.39") << true;
        // Without the nutrient database the rows stay without values, and the diary opens all the same.
        QTest::newRow("version 2, its sources gone") << 2 << 1 << 3 << QStringLiteral("-") << false;
        // A current diary is not upgraded, so the row that was inserted without nutrients keeps
        // NULL.
        QTest::newRow("current") << 3 << 0 << 3 << QStringLiteral("-") << true;
        // A newer diary is neither upgraded nor touched; "absent" makes the test check for a
        // notice and for the file's unchanged bytes instead of reading the column.
        QTest::newRow("newer") << 9 << 0 << 9 << QStringLiteral("absent") << true;
    }
    void anOlderDiaryIsUpgradedAsItOpens()
    {
        QFETCH(int, version);
        QFETCH(int, announced);
        QFETCH(int, versionAfter);
        QFETCH(QString, protein);
        QFETCH(bool, sourcesThere);
        QTemporaryDir dir;
        const QString nutrition = dir.filePath(QStringLiteral("nutrition.db"));
        {
            const auto db = zv::store::Database::open({nutrition, QString(), false, true});
            zv::store::createNutritionTables(db);
            // The nutrient database holds only food 9003, with one value of 0.26 for it.
            db.exec(QStringLiteral("INSERT INTO food_des VALUES (9003, 9, 'Apples, raw, with skin')"));
            db.exec(QStringLiteral("INSERT INTO nut_data VALUES (9003, 203, 0.26)"));
        }
        const QString path = dir.filePath(QStringLiteral("planner.db"));
        {
            const auto db = zv::store::Database::open({path, QString(), false, true});
            zv::store::Schema older = zv::store::diarySchema();
            // At most the first two steps of the diary schema are kept, and the apple row is
            // inserted at that point, before any later step and without nutrient values.
            older.steps.resize(std::size_t(std::min(version, 2)));
            older.create(db);
            zv::store::upgradeSchema(db, older);
            db.exec(QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) "
                                   "VALUES (150, 'Apples, raw, with skin', 78, '2024-05-01', 9003)"));
            // The current and newer cases then bring the schema fully up to date, and the newer
            // case also has its user_version set past that by hand.
            if (version > 2)
                zv::store::upgradeSchema(db, zv::store::diarySchema());
            if (version > 3)
                db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file's bytes are kept from before the open, so the newer case can prove that the
        // service wrote nothing.
        const QByteArray before = file.readAll();
        file.close();

        // When sourcesThere is false, the first two paths name files that were never created, so
        // the upgrade has no nutrient database to read.
        DiaryService service(path,
                             {sourcesThere ? nutrition : dir.filePath(QStringLiteral("gone.db")),
                              sourcesThere ? QString() : dir.filePath(QStringLiteral("gone-catalog.db")), QString()});
        // The spy is made before open(), because the announcement comes while the diary opens; its
        // arguments are the version before and the version after.
        QSignalSpy upgrading(&service, &DiaryService::upgrading);
        service.open();
        QCOMPARE(upgrading.size(), announced);
        if (announced)
            QCOMPARE(upgrading.first(), (QVariantList{version, versionAfter}));
        const zv::store::Database& db = *service.database();
        QCOMPARE(zv::store::schemaVersion(db), versionAfter);
        if (protein == QStringLiteral("absent")) {
            QVERIFY(!service.notice().isEmpty());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
            return;
        }
        const auto row = db.query({QStringLiteral("SELECT protein FROM data"), {}});
        // NULL maps to "-" and a value is printed with six significant digits, so 0.39 compares as
        // text, free of the float's noise.
        QCOMPARE(row.isNull(0) ? QStringLiteral("-") : QString::number(row.real(0), 'g', 6), protein);
    }

    // An add stores the nutrients the Foods page computed for the portion.
    void anAddStoresTheNutrients()
    {
        const FixedToday clock(QDate(2024, 5, 10));
        Diary diary;
        zv::DiaryEntryMessage entry = apple;
        // Only protein is set, 0.39 for the 150 g portion; every other nutrient keeps what apple
        // has.
        entry.nutrients[zv::store::Nutrient::Protein] = 0.39;
        diary.service.addFood(entry, AddDay::Today);
        QList<zv::store::Nutrients> stored;
        zv::store::Diary(diary.db())
            .forEachBetween(QDate(2024, 5, 10), QDate(2024, 5, 10),
                            [&](const zv::store::DiaryRowView& row) { stored.append(row.nutrients); });
        // Reading the one day back through forEachBetween must give exactly the nutrients that
        // were sent, in a single row.
        QCOMPARE(stored, QList<zv::store::Nutrients>{entry.nutrients});
    }
};

QTEST_GUILESS_MAIN(TestDiaryService)
#include "tst_diaryservice.moc"
