// The diary's CSV: cells quoted and defused as RFC 4180 and spreadsheets need, and a file that a standard CSV
// reader (Python's csv module) reads back exactly.
#include "planner/core/diarycsv.h"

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
        QCOMPARE(zv::planner::DiaryCsv().bytes(), QByteArray("type,date,name,quantity,unit,kcal,ndb_no\r\n"));
    }

    // Each kind's line: a local food (no number) has no number in the file, a weight no name and no kcal, and a
    // weight keeps its decimals where grams and minutes are whole.
    void linesOfEachKind()
    {
        using Kind = zv::store::DiaryRowView::Kind;
        zv::planner::DiaryCsv csv;
        csv.add({Kind::Food, "2026-12-01", "Apple", 150, 78, 9003});
        csv.add({Kind::Activity, "2026-12-01", "Cycling", 45, 420, {}});
        csv.add({Kind::Weight, "2026-12-01", {}, 81.4, {}, {}});
        csv.add({Kind::Activity, "2026-12-02", "Standing", 10, 0, {}});
        csv.add({Kind::Food, "2026-12-03", "Sarma", 200, 300, {}});
        QCOMPARE(csv.bytes(),
                 QByteArray("type,date,name,quantity,unit,kcal,ndb_no\r\n"
                            "food,2026-12-01,Apple,150,g,78,9003\r\n"
                            "activity,2026-12-01,Cycling,45,min,420,\r\n"
                            "weight,2026-12-01,,81.4,kg,,\r\n"
                            "activity,2026-12-02,Standing,10,min,0,\r\n"
                            "food,2026-12-03,Sarma,200,g,300,\r\n"));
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
        QCOMPARE(row(1), (QStringList{"food", "2026-12-01", "Apples, raw, \"Fuji\"", "150", "g", "78", "9003"}));
        QCOMPARE(row(2), (QStringList{"food", "2026-12-01", "Pljeskavica\nsa lukom", "200", "g", "590", ""}));
        QCOMPARE(row(3), (QStringList{"activity", "2026-12-02", "Vožnja bicikla, 20 km/h", "45", "min", "420", ""}));
        QCOMPARE(row(4), (QStringList{"activity", "2026-12-02", "'=1+1", "10", "min", "0", ""}));
        QCOMPARE(row(5), (QStringList{"weight", "2026-12-03", "", "84.3", "kg", "", ""}));
    }
};

QTEST_GUILESS_MAIN(TestDiaryCsv)
#include "tst_diarycsv.moc"
