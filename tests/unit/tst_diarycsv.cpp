// The diary's CSV: cells quoted and defused as RFC 4180 and spreadsheets need, and a file that a standard CSV
// reader (Python's csv module) reads back exactly.
#include "planner/core/diarycsv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using zv::planner::CsvRow;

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
        QCOMPARE(zv::planner::diaryCsv({}), QByteArray("type,date,name,quantity,unit,kcal,ndb_no\r\n"));
    }

    // The three kinds of a range in one list by date; each day foods, then activities, then the weight; a local
    // food (number 0) has no number in the file.
    void kindsMergedByDate()
    {
        const QDate d1(2026, 12, 1), d2(2026, 12, 2), d3(2026, 12, 3);
        const QList<zv::store::DiaryEntry> foods{{150, QStringLiteral("Apple"), 78, d1, 9003},
                                                 {200, QStringLiteral("Sarma"), 300, d3, 0}};
        const QList<zv::store::ActivityEntry> activities{{d1, QStringLiteral("Cycling"), 45, 420},
                                                         {d2, QStringLiteral("Standing"), 10, 0}};
        const QList<std::pair<QDate, double>> weights{{d1, 81.4}, {d3, 81.2}};
        const QByteArray csv = zv::planner::diaryCsv(zv::planner::diaryCsvRows(foods, activities, weights));
        QCOMPARE(csv,
                 QByteArray("type,date,name,quantity,unit,kcal,ndb_no\r\n"
                            "food,2026-12-01,Apple,150,g,78,9003\r\n"
                            "activity,2026-12-01,Cycling,45,min,420,\r\n"
                            "weight,2026-12-01,,81.4,kg,,\r\n"
                            "activity,2026-12-02,Standing,10,min,0,\r\n"
                            "food,2026-12-03,Sarma,200,g,300,\r\n"
                            "weight,2026-12-03,,81.2,kg,,\r\n"));
    }

    // Names with quotes, commas, line breaks and Serbian letters come back from a standard reader as written; a
    // formula-like name comes back with its apostrophe, so it stays text.
    void standardReaderReadsItBack()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is needed (scripts/packages.txt lists it)");
        const QList<CsvRow> rows{
            {CsvRow::Kind::Food, QDate(2026, 12, 1), QStringLiteral("Apples, raw, \"Fuji\""), 150, 78, 9003},
            {CsvRow::Kind::Food, QDate(2026, 12, 1), QStringLiteral("Pljeskavica\nsa lukom"), 200, 590, {}},
            {CsvRow::Kind::Activity, QDate(2026, 12, 2), QStringLiteral("Vožnja bicikla, 20 km/h"), 45, 420, {}},
            {CsvRow::Kind::Activity, QDate(2026, 12, 2), QStringLiteral("=1+1"), 10, 0, {}},
            {CsvRow::Kind::Weight, QDate(2026, 12, 3), QString(), 84.3, {}, {}},
        };
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("diary.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(zv::planner::diaryCsv(rows));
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
        QCOMPARE(row(1), (QStringList{"food", "2026-12-01", "Apples, raw, \"Fuji\"", "150", "g", "78", "9003"}));
        QCOMPARE(row(2), (QStringList{"food", "2026-12-01", "Pljeskavica\nsa lukom", "200", "g", "590", ""}));
        QCOMPARE(row(3), (QStringList{"activity", "2026-12-02", "Vožnja bicikla, 20 km/h", "45", "min", "420", ""}));
        QCOMPARE(row(4), (QStringList{"activity", "2026-12-02", "'=1+1", "10", "min", "0", ""}));
        QCOMPARE(row(5), (QStringList{"weight", "2026-12-03", "", "84.3", "kg", "", ""}));
    }
};

QTEST_GUILESS_MAIN(TestDiaryCsv)
#include "tst_diarycsv.moc"
