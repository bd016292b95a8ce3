// The find box over the official list (substring anywhere, any case, any script; staying in force across
// category changes) and the grid's "Find next" / "Find previous".

#include "foods/core/foodfilter.h"
#include "foods/core/foodgroups.h"
#include "store/database.h"
#include "store/querymodel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QStringListModel>
#include <QTest>

#include <memory>

using namespace zv::foods;

namespace {

// Collects the text of each row the model shows, top to bottom, so a test can compare the whole
// visible list at once; a model with no rows gives an empty list.
QStringList shownDescriptions(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.index(row, FoodFilterModel::kDescriptionColumn).data().toString());
    return rows;
}

} // namespace

class TestFoodFilter : public QObject {
    Q_OBJECT

private:
    // One database opened for the whole class and shared by the tests that read the real list;
    // cleanupTestCase releases it.
    std::unique_ptr<zv::store::Database> m_db;

private slots:
    void initTestCase()
    {
        // ZV_TEST_APPDIR is pasted in front of the file name by string-literal concatenation, so
        // it must already end in a path separator.
        const QString file = QStringLiteral(ZV_TEST_APPDIR "nutrition.db");
        // A failure in initTestCase makes QTest skip every test of the class, so no test runs
        // without the database.
        QVERIFY2(QFile::exists(file), "the program folder has no nutrition.db");
        m_db = std::make_unique<zv::store::Database>(zv::store::Database::open({file, QString(), true}));
    }
    void cleanupTestCase() { m_db.reset(); }

    void anyCaseAnyScript_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QStringList>("shown");
        // The same six descriptions as the source below, in the same order, because an empty find
        // text must keep every row and the source order.
        const QStringList all{"Žganci, kuvani",   "Crème brûlée",           "ÉCLAIR, chocolate",
                              "Pasulj prebranac", "Apples, raw, with skin", "Pineapple, raw"};
        QTest::newRow("empty shows all") << "" << all;
        QTest::newRow("small ž finds capital") << "ž" << QStringList{"Žganci, kuvani"};
        QTest::newRow("capital Ž finds capital") << "Ž" << QStringList{"Žganci, kuvani"};
        // "Crème brûlée" matches through the small é in "brûlée", not through its è, so a capital
        // accented letter finds its own small form but no other accent.
        QTest::newRow("capital É finds small") << "É" << QStringList{"Crème brûlée", "ÉCLAIR, chocolate"};
        // "éc" finds only "ÉCLAIR": the é in "brûlée" is followed by "e", not "c".
        QTest::newRow("small é finds capital") << "éc" << QStringList{"ÉCLAIR, chocolate"};
        QTest::newRow("inside a word") << "app" << QStringList{"Apples, raw, with skin", "Pineapple, raw"};
        QTest::newRow("upper case") << "APP" << QStringList{"Apples, raw, with skin", "Pineapple, raw"};
        // The match crosses the comma and the blank; "Pineapple, raw" is left out because it has
        // "e, raw", not "s, raw".
        QTest::newRow("over a comma") << "s, raw" << QStringList{"Apples, raw, with skin"};
        // Accents are not stripped: "creme" does not match "Crème".
        QTest::newRow("accent matters") << "creme" << QStringList();
        QTest::newRow("nothing") << "kiwi" << QStringList();
    }
    void anyCaseAnyScript()
    {
        QFETCH(QString, find);
        QFETCH(QStringList, shown);
        QStringListModel source({"Žganci, kuvani", "Crème brûlée", "ÉCLAIR, chocolate", "Pasulj prebranac",
                                 "Apples, raw, with skin", "Pineapple, raw"});
        // The source is declared first, so it is destroyed after the filter that points to it.
        FoodFilterModel filter;
        filter.setSourceModel(&source);
        filter.setFindText(find);
        QCOMPARE(shownDescriptions(filter), shown);
    }

    // The folded descriptions follow the source: new rows are found, old ones are not.
    void followsTheSource()
    {
        QStringListModel source({"Apples, raw", "Bananas, raw"});
        FoodFilterModel filter;
        filter.setSourceModel(&source);
        // The tester checks every signal the filter sends while the source changes below, and
        // reports inconsistencies as QTest failures.
        QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        filter.setFindText(QStringLiteral("raw"));
        QCOMPARE(filter.rowCount(), 2);
        // After the reset "Bananas, raw" is gone and "Raw milk" matches despite its capital R.
        source.setStringList({"Cherries, raw", "Cheese, cheddar", "Raw milk"}); // a reset
        QCOMPARE(shownDescriptions(filter), (QStringList{"Cherries, raw", "Raw milk"}));
        // "Cheese, cheddar" did not match before; once its text changes it must appear, in its
        // source position between the other two.
        source.setData(source.index(1), QStringLiteral("Cheese, raw milk")); // a changed row
        QCOMPARE(shownDescriptions(filter), (QStringList{"Cherries, raw", "Cheese, raw milk", "Raw milk"}));
        // The inserted row starts empty and matches nothing; it only shows after setData writes
        // "Apricots, RAW", found by folding the capitals.
        source.insertRows(0, 1);
        source.setData(source.index(0), QStringLiteral("Apricots, RAW"));
        QCOMPARE(filter.rowCount(), 4);
        // The source is now Apricots, Cherries, Cheese raw milk, Raw milk; removing rows 1 and 2
        // leaves two matching rows.
        source.removeRows(1, 2);
        QCOMPARE(shownDescriptions(filter), (QStringList{"Apricots, RAW", "Raw milk"}));
    }

    // On the real list: "app" keeps the apples, and the narrowing stays through category changes.
    void officialList()
    {
        zv::store::QueryModel list;
        QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Position 0 is "Show All", so the source holds the whole list of 7413 foods.
        list.setQuery(*m_db, *foodListQueryAt(0));
        FoodFilterModel filter;
        filter.setSourceModel(&list);
        QAbstractItemModelTester filterTester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(filter.rowCount(), 7413);

        filter.setFindText(QStringLiteral("app"));
        QVERIFY(shownDescriptions(filter).contains(QStringLiteral("Apples, raw, with skin")));
        QVERIFY(filter.rowCount() < 7413);
        // Every shown row must really contain the text, so extra rows would be caught, not only
        // missing ones.
        for (const QString& d : shownDescriptions(filter))
            QVERIFY2(d.contains(QLatin1String("app"), Qt::CaseInsensitive), qPrintable(d));

        filter.setFindText(QStringLiteral("cheddar"));
        // The number of matches across all categories, used below as an upper bound.
        const int everywhere = filter.rowCount();
        QVERIFY(everywhere > 1);
        list.setQuery(*m_db, *foodListQueryAt(7)); // Dairy and Egg Products
        // Changing the source query leaves the find text in force.
        QCOMPARE(filter.findText(), QStringLiteral("cheddar"));
        QVERIFY(filter.rowCount() > 0);
        QVERIFY(filter.rowCount() <= everywhere);
        for (const QString& d : shownDescriptions(filter))
            QVERIFY2(d.contains(QLatin1String("cheddar"), Qt::CaseInsensitive), qPrintable(d));
        // Column 1 is the category name passed through the filter, so every kept row must belong
        // to the chosen group.
        for (int row = 0; row < filter.rowCount(); ++row)
            QCOMPARE(filter.index(row, 1).data().toString(), QStringLiteral("Dairy and Egg Products"));

        list.setQuery(*m_db, *foodListQueryAt(12)); // Fruits and Fruit Juices: no cheddar
        QCOMPARE(filter.rowCount(), 0);
        // Clearing the find text shows every row of the current category again.
        filter.setFindText(QString());
        QCOMPARE(filter.rowCount(), list.rowCount());
        QVERIFY(filter.rowCount() > 0);
    }

    void findRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("current");
        QTest::addColumn<FindDirection>("direction");
        QTest::addColumn<int>("found");
        // Rows: 0 "Apple pie", 1 "Banana", 2 "apple juice", 3 "Cherry", 4 "Pineapple".
        QTest::newRow("next") << "apple" << 0 << FindDirection::Next << 2;
        // From row 2 the search starts at row 3, so "Cherry" is passed and "Pineapple" is found
        // through its small "apple".
        QTest::newRow("next skips a row") << "apple" << 2 << FindDirection::Next << 4;
        // Nothing after row 4, so the search wraps to the top and finds row 0.
        QTest::newRow("next wraps") << "apple" << 4 << FindDirection::Next << 0;
        QTest::newRow("previous") << "apple" << 4 << FindDirection::Previous << 2;
        QTest::newRow("previous wraps") << "apple" << 0 << FindDirection::Previous << 4;
        // With no current row (-1), Next starts at the top and returns row 0 itself, while
        // Previous starts at the bottom and returns row 4.
        QTest::newRow("next without current row") << "apple" << -1 << FindDirection::Next << 0;
        QTest::newRow("previous without current row") << "apple" << -1 << FindDirection::Previous << 4;
        // The only match is the current row: the search goes all the way round and returns it
        // rather than -1.
        QTest::newRow("only the current row") << "BANANA" << 1 << FindDirection::Next << 1;
        QTest::newRow("only the current row, back") << "nan" << 1 << FindDirection::Previous << 1;
        QTest::newRow("no match") << "kiwi" << 0 << FindDirection::Next << -1;
        // An empty text finds nothing, although an empty substring would be contained in every
        // row.
        QTest::newRow("empty text") << "" << 0 << FindDirection::Next << -1;
    }
    void findRow()
    {
        QFETCH(QString, text);
        QFETCH(int, current);
        QFETCH(FindDirection, direction);
        QFETCH(int, found);
        QStringListModel rows({"Apple pie", "Banana", "apple juice", "Cherry", "Pineapple"});
        QCOMPARE(zv::foods::findRow(rows, text, current, direction), found);
    }

    void findRowInAnEmptyList()
    {
        QStringListModel rows;
        // No rows and no current row give -1 in place of an index.
        QCOMPARE(zv::foods::findRow(rows, QStringLiteral("a"), -1, FindDirection::Next), -1);
    }
};

// A QCoreApplication is enough, since no widget is created; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestFoodFilter)
#include "tst_foodfilter.moc"
