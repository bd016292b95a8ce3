// The diary's CSV: cells quoted and defused as RFC 4180 and spreadsheets need, a file that a standard CSV reader
// (Python's csv module) reads back exactly, and the export to a file in pieces: the same bytes as built whole,
// reported as it goes, and nothing left when it is cancelled or cannot be written.
#include "planner/core/diarycsv.h"
#include "store/database.h"
#include "store/schema.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestDiaryCsv : public QObject {
    Q_OBJECT

private slots:
    void cell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << "Apples raw"
                               << "Apples raw";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "Apples, raw"
                               << "\"Apples, raw\"";
        QTest::newRow("quotes") << "5\" pie"
                                << "\"5\"\" pie\"";
        QTest::newRow("line break") << "First\nSecond"
                                    << "\"First\nSecond\"";
        QTest::newRow("formula") << "=HYPERLINK(\"x\")"
                                 << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+1"
                              << "'+1";
        QTest::newRow("minus") << "-2+3"
                               << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab first") << "\tx"
                                   << "'\tx";
        QTest::newRow("minus inside is no formula") << "Low-fat milk"
                                                    << "Low-fat milk";
        QTest::newRow("Serbian letters") << "Ćevapi, čorba"
                                         << "\"Ćevapi, čorba\"";
    }
    void cell()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(zv::planner::csvCell(text), cell);
    }

    void emptyRangeIsTheHeaderOnly()
    {
        QCOMPARE(zv::planner::DiaryCsv().bytes(),
                 QByteArray("type,date,name,quantity,unit,kcal,ndb_no,fat_g,saturated_fat_g,cholesterol_mg,protein_g,"
                            "sodium_mg,carbohydrate_g,"
                            "fiber_g,sugars_g,calcium_mg\r\n"));
    }

    // Each kind's line: a local food (no number) has no number in the file, a weight no name and no kcal, and a
    // weight keeps its decimals where grams and minutes are whole. A food's nine nutrients follow, empty where it
    // has no value (a local food knows three), without the float's noise; an activity's and a weight's are empty.
    void linesOfEachKind()
    {
        using Kind = zv::store::DiaryRowView::Kind;
        using zv::store::Nutrient;
        zv::store::Nutrients apple;
        apple[Nutrient::Fat] = 0.17 * 150 / 100;
        apple[Nutrient::Protein] = 0.26 * 150 / 100;
        apple[Nutrient::Fiber] = 2.4 * 150 / 100;
        apple[Nutrient::Calcium] = 6.0 * 150 / 100;
        zv::store::Nutrients sarma;
        sarma[Nutrient::Protein] = 17;
        sarma[Nutrient::Fat] = 24;
        sarma[Nutrient::Carbohydrate] = 12.5;
        zv::planner::DiaryCsv csv;
        csv.add({Kind::Food, "2026-12-01", "Apple", 150, 78, 9003, apple});
        csv.add({Kind::Activity, "2026-12-01", "Cycling", 45, 420, {}});
        csv.add({Kind::Weight, "2026-12-01", {}, 81.4, {}, {}});
        csv.add({Kind::Activity, "2026-12-02", "Standing", 10, 0, {}});
        csv.add({Kind::Food, "2026-12-03", "Sarma", 200, 300, {}, sarma});
        QCOMPARE(csv.bytes(),
                 QByteArray("type,date,name,quantity,unit,kcal,ndb_no,fat_g,saturated_fat_g,cholesterol_mg,protein_g,"
                            "sodium_mg,carbohydrate_g,"
                            "fiber_g,sugars_g,calcium_mg\r\n"
                            "food,2026-12-01,Apple,150,g,78,9003,0.255,,,0.39,,,3.6,,9\r\n"
                            "activity,2026-12-01,Cycling,45,min,420,,,,,,,,,,\r\n"
                            "weight,2026-12-01,,81.4,kg,,,,,,,,,,,\r\n"
                            "activity,2026-12-02,Standing,10,min,0,,,,,,,,,,\r\n"
                            "food,2026-12-03,Sarma,200,g,300,,24,,,17,,12.5,,,\r\n"));
    }

    // Names with quotes, commas, line breaks and Serbian letters come back from a standard reader as written; a
    // formula-like name comes back with its apostrophe, so it stays text.
    void standardReaderReadsItBack()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is needed (scripts/packages.txt lists it)");
        using Kind = zv::store::DiaryRowView::Kind;
        const QByteArray names[] = {"Apples, raw, \"Fuji\"", "Pljeskavica\nsa lukom",
                                    QStringLiteral("Vožnja bicikla, 20 km/h").toUtf8(), "=1+1"};
        zv::planner::DiaryCsv csv;
        csv.add({Kind::Food, "2026-12-01", names[0], 150, 78, 9003});
        csv.add({Kind::Food, "2026-12-01", names[1], 200, 590, {}});
        csv.add({Kind::Activity, "2026-12-02", names[2], 45, 420, {}});
        csv.add({Kind::Activity, "2026-12-02", names[3], 10, 0, {}});
        csv.add({Kind::Weight, "2026-12-03", {}, 84.3, {}, {}});
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("diary.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(csv.bytes());
        f.close();

        QProcess p;
        p.start(python,
                {QStringLiteral("-c"),
                 QStringLiteral("import csv, json, sys\n"
                                "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                 f.fileName()});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QJsonArray table = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        QCOMPARE(table.size(), 6);
        const auto row = [&](int i) {
            QStringList cells;
            for (const QJsonValue& v : table.at(i).toArray())
                cells.append(v.toString());
            return cells;
        };
        QCOMPARE(row(0), zv::planner::csvHeader());
        // Nine empty nutrient cells after each row's seven.
        const QStringList none(9, QString());
        QCOMPARE(row(1), (QStringList{"food", "2026-12-01", "Apples, raw, \"Fuji\"", "150", "g", "78", "9003"} + none));
        QCOMPARE(row(2), (QStringList{"food", "2026-12-01", "Pljeskavica\nsa lukom", "200", "g", "590", ""} + none));
        QCOMPARE(row(3),
                 (QStringList{"activity", "2026-12-02", "Vožnja bicikla, 20 km/h", "45", "min", "420", ""} + none));
        QCOMPARE(row(4), (QStringList{"activity", "2026-12-02", "'=1+1", "10", "min", "0", ""} + none));
        QCOMPARE(row(5), (QStringList{"weight", "2026-12-03", "", "84.3", "kg", "", ""} + none));
    }

    void exportToAFile_data()
    {
        QTest::addColumn<int>("stopAtReport"); // 0: never stopped
        QTest::addColumn<bool>("missingFolder");
        QTest::addColumn<int>("end");
        QTest::newRow("written in pieces") << 0 << false << int(zv::planner::CsvExport::End::Written);
        QTest::newRow("cancelled at the first report") << 1 << false << int(zv::planner::CsvExport::End::Cancelled);
        QTest::newRow("cancelled later") << 5 << false << int(zv::planner::CsvExport::End::Cancelled);
        QTest::newRow("a folder that is not there") << 0 << true << int(zv::planner::CsvExport::End::NotWritten);
    }
    void exportToAFile()
    {
        QFETCH(int, stopAtReport);
        QFETCH(bool, missingFolder);
        QFETCH(int, end);
        QTemporaryDir dir;
        const QString dbFile = dir.filePath(QStringLiteral("planner.db"));
        const auto db = zv::store::Database::open({dbFile, QString(), false, true});
        zv::store::createDiaryTable(db);
        const zv::store::Diary diary(db);
        // Several pieces of the file's 1 MiB: 40,000 rows of about 60 bytes over 400 days.
        const QDate first(2020, 1, 1);
        {
            zv::store::Transaction t(db);
            for (int i = 0; i < 40000; ++i)
                diary.insert({100 + i % 300, QStringLiteral("Cheese, \"swiss\", food %1").arg(i % 500), 50 + i % 700,
                              first.addDays(i / 100), i % 3 ? std::optional<qint64>(1000 + i % 500) : std::nullopt});
            for (int i = 0; i < 400; ++i)
                diary.insertActivity({first.addDays(i), QStringLiteral("=Cycling"), 45, 420});
            t.commit();
        }
        zv::planner::DiaryCsv whole;
        diary.forEachBetween(first, first.addDays(399), [&whole](const auto& row) { whole.add(row); });
        QVERIFY(whole.bytes().size() > 2 * (1 << 20));

        QDir folder(dir.filePath(QStringLiteral("out")));
        QVERIFY(missingFolder || folder.mkpath(QStringLiteral(".")));
        const QString path = folder.filePath(QStringLiteral("diary.csv"));
        if (!missingFolder) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        QList<QDate> reports;
        const zv::planner::CsvExport result = zv::planner::writeDiaryCsv(
            diary, first, first.addDays(399), path, [&](const QDate& reached) {
                reports.append(reached);
                return stopAtReport == 0 || reports.size() < stopAtReport;
            });
        QCOMPARE(int(result.end), end);
        if (missingFolder) {
            QVERIFY(!folder.exists());
            return;
        }
        QFile out(path);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // Only the file itself in the folder: no temporary file left beside it.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("diary.csv")});
        if (stopAtReport) {
            QCOMPARE(out.readAll(), QByteArray("the old file"));
            QCOMPARE(int(reports.size()), stopAtReport);
            QCOMPARE(result.rows, qint64(stopAtReport) * zv::planner::kCsvProgressRows);
            return;
        }
        QCOMPARE(out.readAll(), whole.bytes());
        QCOMPARE(result.rows, qint64(40400));
        // A report every so many rows, each with the day the rows have reached, in order.
        QCOMPARE(qint64(reports.size()), 40400 / zv::planner::kCsvProgressRows);
        QVERIFY(std::is_sorted(reports.cbegin(), reports.cend()));
        // 101 rows a day: row 4,096 is of day 40, row 36,864 (the ninth report) of day 364.
        QCOMPARE(reports.first(), first.addDays(40));
        QCOMPARE(reports.last(), first.addDays(364));
    }
};

QTEST_GUILESS_MAIN(TestDiaryCsv)
#include "tst_diarycsv.moc"
