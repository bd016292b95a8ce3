// The official nutrient database: the food list with and without a group, one nutrient of one food, and the
// indexes that keep both look-ups off a full scan.

#include "store/database.h"
#include "store/nutrition.h"
#include "store/querymodel.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zv::store::Database;
using zv::store::QueryModel;

// Every slot reads one file that initTestCase fills once and then reopens read-only, so no test
// can change what another test sees.
class TestStoreNutrition : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the connection closes before the
    // temporary directory is removed.
    std::unique_ptr<Database> m_db;

    // Prefixes the statement with EXPLAIN QUERY PLAN and joins the detail text of each plan row
    // with newlines, so lookUpsUseIndexes can look for SEARCH (an index look-up) or SCAN (a full
    // pass).
    QString queryPlan(const QString& sql, const QVariantList& values) const
    {
        auto s = m_db->query({QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values});
        QStringList steps;
        for (; !s.atEnd(); s.next())
            steps.append(s.text(QStringLiteral("detail")));
        return steps.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString file = m_dir.filePath(QStringLiteral("nutrition.db"));
        {
            // Opened writable with creation allowed, inside a block of its own, so this connection
            // is closed before the file is reopened read-only below.
            const Database db = Database::open({file, QString(), false, true});
            zv::store::createNutritionTables(db);
            // All inserts below are committed together by transaction.commit() at the end of the
            // block.
            zv::store::Transaction transaction(db);
            // Codes written as the source files spell them, with leading zeros.
            db.exec(QStringLiteral("INSERT INTO fd_group VALUES (?1, ?2), (?3, ?4)"),
                    {QStringLiteral("0100"), QStringLiteral("Dairy and Egg Products"), QStringLiteral("0900"),
                     QStringLiteral("Fruits and Fruit Juices")});
            // Numbers are deliberately out of order. The food list is expected sorted by
            // description (Apples, Bananas, Butter, Cheese), not by number or group.
            const QVariantList foods[] = {
                {QStringLiteral("01001"), QStringLiteral("0100"), QStringLiteral("Butter, salted")},
                {QStringLiteral("09003"), QStringLiteral("0900"), QStringLiteral("Apples, raw, with skin")},
                {QStringLiteral("01009"), QStringLiteral("0100"), QStringLiteral("Cheese, cheddar")},
                {QStringLiteral("09040"), QStringLiteral("0900"), QStringLiteral("Bananas, raw")},
            };
            for (const QVariantList& food : foods)
                db.exec(QStringLiteral("INSERT INTO food_des (ndb_no, fdgrp_cd, \"desc\") VALUES (?1, ?2, ?3)"), food);
            // Codes are stored as text with leading zeros, such as "01001" and "208".
            // nutrientValue(1001, 208) must still find 717, so look-ups match these texts to plain
            // integers.
            db.exec(QStringLiteral("INSERT INTO nut_data VALUES (?1, ?2, ?3), (?4, ?5, ?6), (?7, ?8, ?9)"),
                    {QStringLiteral("01001"), QStringLiteral("208"), QStringLiteral("717"), QStringLiteral("01001"),
                     QStringLiteral("204"), QStringLiteral("81.11"), QStringLiteral("09003"), QStringLiteral("208"),
                     QStringLiteral("52")});
            // Butter's saturated fat and calcium, and a nutrient the panel does not show, which must stay out of it.
            db.exec(QStringLiteral("INSERT INTO nut_data VALUES (?1, ?2, ?3), (?4, ?5, ?6), (?7, ?8, ?9)"),
                    {1001, 606, 51.368, 1001, 301, 24.0, 1001, 318, 2499.0});
            transaction.commit();
        }
        // The program opens it read-only.
        m_db = std::make_unique<Database>(Database::open({file, QString(), true}));
    }
    // Closes the read-only connection before m_dir removes the file.
    void cleanupTestCase() { m_db.reset(); }

    // An empty optional lists every food. A group is given as a number, so 100 must match the
    // stored "0100".
    void foodList_data()
    {
        QTest::addColumn<std::optional<qint64>>("group");
        QTest::addColumn<QStringList>("foods");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("numbers");
        // The numbers column drops the leading zeros: "09003" is shown as "9003".
        QTest::newRow("all") << std::optional<qint64>()
                             << QStringList{"Apples, raw, with skin", "Bananas, raw", "Butter, salted",
                                            "Cheese, cheddar"}
                             << QStringList{"Fruits and Fruit Juices", "Fruits and Fruit Juices",
                                            "Dairy and Egg Products", "Dairy and Egg Products"}
                             << QStringList{"9003", "9040", "1001", "1009"};
        QTest::newRow("dairy") << std::optional<qint64>(100) << QStringList{"Butter, salted", "Cheese, cheddar"}
                               << QStringList{"Dairy and Egg Products", "Dairy and Egg Products"}
                               << QStringList{"1001", "1009"};
        // A group with no foods gives no rows, but foodList still expects three columns and the
        // given headers.
        QTest::newRow("no such group") << std::optional<qint64>(1800) << QStringList() << QStringList()
                                       << QStringList();
    }
    void foodList()
    {
        QFETCH(std::optional<qint64>, group);
        QFETCH(QStringList, foods);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, numbers);

        QueryModel model;
        // The header titles come from the list passed here, one per column.
        model.setQuery(*m_db, zv::store::foodListQuery(group),
                       {QStringLiteral("Foods"), QStringLiteral("Category"), QStringLiteral("No.")});
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("No."));
        QStringList shownFoods, shownGroups, shownNumbers;
        for (int row = 0; row < model.rowCount(); ++row) {
            shownFoods.append(model.cellText(row, 0));
            shownGroups.append(model.cellText(row, 1));
            shownNumbers.append(model.cellText(row, 2));
        }
        QCOMPARE(shownFoods, foods);
        QCOMPARE(shownGroups, groups);
        QCOMPARE(shownNumbers, numbers);
    }

    void nutrientValues()
    {
        // Both stored forms are covered: the text rows ("717", "81.11") and the numeric row
        // (51.368) read back as doubles.
        QCOMPARE(zv::store::nutrientValue(*m_db, 1001, 208), std::optional<double>(717.0));
        QCOMPARE(zv::store::nutrientValue(*m_db, 1001, 204), std::optional<double>(81.11));
        QCOMPARE(zv::store::nutrientValue(*m_db, 9003, 208), std::optional<double>(52.0));
        // An empty optional, not zero, marks a missing value, both for a known food and for an
        // unknown one.
        QVERIFY(!zv::store::nutrientValue(*m_db, 9003, 204).has_value());  // food without that nutrient
        QVERIFY(!zv::store::nutrientValue(*m_db, 42291, 208).has_value()); // no such food
    }

    void tenNutrientsOfOneFood()
    {
        using zv::store::Nutrient;
        // nutrients gathers one food's values into NutrientValues, indexed by Nutrient, one
        // optional per nutrient.
        const zv::store::NutrientValues butter = zv::store::nutrients(*m_db, 1001);
        QCOMPARE(butter[Nutrient::Energy], std::optional<double>(717.0));
        QCOMPARE(butter[Nutrient::Fat], std::optional<double>(81.11));
        QCOMPARE(butter[Nutrient::SaturatedFat], std::optional<double>(51.368));
        QCOMPARE(butter[Nutrient::Calcium], std::optional<double>(24.0));
        // The remaining six of the ten nutrients have no butter row. Nutrient 318 is stored but
        // belongs to none of them. On failure the message gives the nutrient's number.
        for (Nutrient n : {Nutrient::Cholesterol, Nutrient::Protein, Nutrient::Sodium, Nutrient::Carbohydrate,
                           Nutrient::Fiber, Nutrient::Sugars})
            QVERIFY2(!butter[n].has_value(), qPrintable(QString::number(zv::store::nutrientNumber(n))));

        const zv::store::NutrientValues apples = zv::store::nutrients(*m_db, 9003);
        QCOMPARE(apples[Nutrient::Energy], std::optional<double>(52.0));
        QVERIFY(!apples[Nutrient::Fat].has_value());

        // For an unknown food, every slot in values is empty, not just a few of them.
        for (const auto& value : zv::store::nutrients(*m_db, 42291).values)
            QVERIFY(!value.has_value()); // no such food
    }

    void lookUpsUseIndexes()
    {
        const QString nutrient = queryPlan(
            QStringLiteral("SELECT nutr_val FROM nut_data WHERE ndb_no = ?1 AND nutr_no = ?2"), {1001, 208});
        QVERIFY2(nutrient.contains(QLatin1String("SEARCH")) && !nutrient.contains(QLatin1String("SCAN")),
                 qPrintable(nutrient));

        // foodListQuery returns the SQL and its bound values together, so the plan is taken for
        // exactly the query the list runs.
        const auto list = zv::store::foodListQuery(100);
        const QString group = queryPlan(list.sql, list.values);
        // Only food_des is checked here, so a join to fd_group may still be read in full.
        QVERIFY2(group.contains(QLatin1String("SEARCH TABLE food_des"))
                     && !group.contains(QLatin1String("SCAN TABLE food_des")),
                 qPrintable(group));
    }
};

QTEST_GUILESS_MAIN(TestStoreNutrition)
#include "tst_store_nutrition.moc"
