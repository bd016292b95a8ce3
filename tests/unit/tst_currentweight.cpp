// The current weight has one owner: the newest weighing of the log while the log has one, the settings file's
// number while it has none. The settings file follows the log (rounded) for older versions, and a stored row that
// is no weighing never becomes the current weight.

#include "core/clock.h"
#include "core/inifile.h"
#include "core/settingskeys.h"
#include "session/currentweight.h"
#include "session/diaryservice.h"
#include "session/settings.h"
#include "store/database.h"
#include "store/schema.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using zv::clock::FixedToday;

namespace {
// Every test pins the clock to this day, so "newest" and "a day after today" are judged against 1
// December 2026 and not against the machine's date.
const QDate kToday(2026, 12, 1);

// Members are built in declaration order: dir first, since diaryPath and the settings file are
// paths inside it, then the service, then the weight built on both.
struct Fixture {
    QTemporaryDir dir;
    QString diaryPath = dir.filePath(QStringLiteral("planner.db"));
    zv::Settings settings{dir.filePath(QStringLiteral("zv.ini"))};
    zv::DiaryService diary{diaryPath};
    zv::CurrentWeight weight{diary, settings};

    explicit Fixture(int iniWeight)
    {
        settings.write(zv::keys::CurrentWeight, iniWeight);
        // The diary table is made through its own connection before diary.open(), so the service
        // opens a file that already has its schema.
        zv::store::createDiaryTable(zv::store::Database::open({diaryPath, QString(), false, true}));
        diary.open();
    }
    // Rows as another program (or a hand edit) leaves them: no check of the program's own.
    void writeRaw(const QString& date, const QVariant& kg)
    {
        // Each call opens a fresh connection and goes around DiaryService, so no change is
        // announced and the weight sees these rows only after refresh(); INSERT OR REPLACE lets a
        // repeated date overwrite its row.
        zv::store::Database::open({diaryPath, QString(), false, false})
            .exec(QStringLiteral("INSERT OR REPLACE INTO weight (date_row, kg) VALUES (?1, ?2)"), {date, kg});
    }
};
} // namespace

class TestCurrentWeight : public QObject {
    Q_OBJECT

private slots:
    void theLogsNewestWeighingWins_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QVariantList>("weights");
        QTest::addColumn<double>("current");
        QTest::addColumn<bool>("fromLog");

        QTest::newRow("empty log: the settings file's") << QStringList() << QVariantList() << 90.0 << false;
        // The dates are stored out of order: 2026-11-28 is the newest, so 87.3 wins over 91.2,
        // which was inserted later. The pick goes by date, not by insertion.
        QTest::newRow("the newest of several, with a tenth")
            << QStringList{"2026-11-01", "2026-11-28", "2026-11-15"} << QVariantList{95.0, 87.3, 91.2} << 87.3 << true;
        QTest::newRow("a text is no weight")
            << QStringList{"2026-11-01", "2026-11-28"} << QVariantList{88.0, QStringLiteral("abc")} << 88.0 << true;
        // 1e9 and -70 both lie after the 2026-11-01 row but are passed over, which leaves the 88
        // of that older row.
        QTest::newRow("outside what the entry takes")
            << QStringList{"2026-11-01", "2026-11-20", "2026-11-28"} << QVariantList{88.0, 1e9, -70.0} << 88.0 << true;
        QTest::newRow("a day after today is not yet")
            << QStringList{"2026-11-01", "9999-12-31"} << QVariantList{88.0, 70.0} << 88.0 << true;
        // Neither row counts, one for its text weight and one for its unreadable date, so the
        // settings file's 90 stays and fromLog is false.
        QTest::newRow("no row that counts: the settings file's")
            << QStringList{"2026-11-01", "garbage"} << QVariantList{QStringLiteral("abc"), 80.0} << 90.0 << false;
    }
    void theLogsNewestWeighingWins()
    {
        QFETCH(QStringList, dates);
        QFETCH(QVariantList, weights);
        QFETCH(double, current);
        QFETCH(bool, fromLog);
        const FixedToday clock(kToday);
        Fixture f(90);
        for (qsizetype i = 0; i < dates.size(); ++i)
            f.writeRaw(dates.at(i), weights.at(i));
        // Needed because writeRaw announces nothing to the weight.
        f.weight.refresh();
        QCOMPARE(f.weight.kilograms(), current);
        QCOMPARE(f.weight.fromLog(), fromLog);
    }

    void aWeighingIsAnnouncedOnceAndWrittenRoundedForOlderVersions()
    {
        const FixedToday clock(kToday);
        Fixture f(90);
        // The first refresh comes before the spy, so the load from the settings file is not
        // counted as a change.
        f.weight.refresh();
        QSignalSpy changed(&f.weight, &zv::CurrentWeight::changed);
        const int writes = zv::IniFile::replaceCount();
        f.diary.putWeight({kToday.addDays(-1), 87.5});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toDouble(), 87.5);
        // Half to even, as every rounding of the program.
        QCOMPARE(f.settings.read(zv::keys::CurrentWeight), 88);
        // replaceCount is read before the add, so exactly one rewrite of the settings file is
        // charged to this weighing.
        QCOMPARE(zv::IniFile::replaceCount(), writes + 1);
        // An older weighing changes nothing and writes nothing.
        f.diary.putWeight({kToday.addDays(-30), 99.0});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(zv::IniFile::replaceCount(), writes + 1);
    }

    void theSettingsFileIsNotReadWhileTheLogHasAWeighing()
    {
        const FixedToday clock(kToday);
        Fixture f(90);
        f.diary.putWeight({kToday, 80.2});
        // The settings file is changed behind the weight's back; the refresh must still take 80.2
        // from the log.
        f.settings.write(zv::keys::CurrentWeight, 120);
        f.weight.refresh();
        QCOMPARE(f.weight.kilograms(), 80.2);
    }

    void aStatedWeightIsTodaysWeighing()
    {
        const FixedToday clock(kToday);
        Fixture f(90);
        f.weight.refresh();
        // set() stores a weighing for kToday, so it becomes the newest, fromLog turns true and the
        // settings file follows with 84.
        f.weight.set(84);
        QCOMPARE(f.weight.kilograms(), 84.0);
        QVERIFY(f.weight.fromLog());
        QCOMPARE(f.settings.read(zv::keys::CurrentWeight), 84);
        // A weight the log would pass over is refused, and nothing changes.
        QVERIFY_THROWS_EXCEPTION(zv::Error, f.weight.set(5));
        QCOMPARE(f.weight.kilograms(), 84.0);
    }

    void withoutADiaryTheSettingsFileKeepsIt()
    {
        const FixedToday clock(kToday);
        QTemporaryDir dir;
        zv::Settings settings(dir.filePath(QStringLiteral("zv.ini")));
        // The folder "missing" does not exist and open() is never called, so the weight has no log
        // to use.
        zv::DiaryService diary(dir.filePath(QStringLiteral("missing/planner.db")));
        zv::CurrentWeight weight(diary, settings);
        weight.refresh();
        QSignalSpy changed(&weight, &zv::CurrentWeight::changed);
        weight.set(77);
        QCOMPARE(weight.kilograms(), 77.0);
        QVERIFY(!weight.fromLog());
        // The stated 77 still becomes the weight, kept on the settings file's side, and it is
        // announced exactly once.
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCurrentWeight)
#include "tst_currentweight.moc"
