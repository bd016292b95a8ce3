// The foods added last as the "Recent" sub-page lists them: the model's columns, texts and alignment, one reset per
// reading of the diary with the diary's order kept, and how a row is found again after the list was read anew.

#include "foods/core/recentfoodsmodel.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using zv::foods::RecentFoodsModel;
using zv::store::RecentFood;

Q_DECLARE_METATYPE(RecentFood)

namespace {

RecentFood official(const char* title, qint64 ndbNo, qint64 grams = 100, qint64 times = 1)
{
    return {QString::fromUtf8(title), ndbNo, grams, times};
}

RecentFood local(const char* title, qint64 grams = 100, qint64 times = 1)
{
    return {QString::fromUtf8(title), std::nullopt, grams, times};
}

// The model's rows as "food|portion|times".
QStringList rowsOf(const RecentFoodsModel& model)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(model.index(r, RecentFoodsModel::FoodColumn).data().toString(),
                         model.index(r, RecentFoodsModel::PortionColumn).data().toString(),
                         model.index(r, RecentFoodsModel::TimesColumn).data().toString());
    return rows;
}

} // namespace

class TestRecentFoods : public QObject {
    Q_OBJECT

private slots:
    void columns_data();
    void columns();
    void noDataOutsideTheRows();
    void oneResetPerReading();
    void readFromTheDiaryInItsOrder();
    void sameFood_data();
    void sameFood();
    void rowOfAFoodAfterANewReading();
};

void TestRecentFoods::columns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightAligned");
    // One row: 150 g of apples, added 3 times lately.
    QTest::newRow("food") << int(RecentFoodsModel::FoodColumn) << QStringLiteral("Foods")
                          << QStringLiteral("Apples, raw, with skin") << false;
    QTest::newRow("portion") << int(RecentFoodsModel::PortionColumn) << QStringLiteral("Portion (g)")
                             << QStringLiteral("150") << true;
    QTest::newRow("times") << int(RecentFoodsModel::TimesColumn) << QStringLiteral("Added in 30 days")
                           << QStringLiteral("3") << true;
}

void TestRecentFoods::columns()
{
    QFETCH(int, column);
    QFETCH(QString, header);
    QFETCH(QString, text);
    QFETCH(bool, rightAligned);
    RecentFoodsModel model;
    QCOMPARE(model.columnCount(), 3);
    model.setFoods({official("Apples, raw, with skin", 9003, 150, 3)});
    QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), header);
    const QModelIndex cell = model.index(0, column);
    QCOMPARE(cell.data().toString(), text);
    const int alignment = cell.data(Qt::TextAlignmentRole).toInt();
    QCOMPARE(bool(alignment & Qt::AlignRight), rightAligned);
    // A table: no row has children.
    QCOMPARE(model.rowCount(cell), 0);
    QCOMPARE(model.columnCount(cell), 0);
}

void TestRecentFoods::noDataOutsideTheRows()
{
    RecentFoodsModel model;
    model.setFoods({local("Pljeskavica", 200, 2)});
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!model.data(model.index(1, 0), Qt::DisplayRole).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
    QVERIFY(!model.food(1));
    QVERIFY(!model.food(-1));
    QCOMPARE(model.food(0)->foodTitle, QStringLiteral("Pljeskavica"));
}

// A new reading replaces the rows in one reset, however many there are: the view lays itself out once.
void TestRecentFoods::oneResetPerReading()
{
    RecentFoodsModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    model.setFoods({official("Butter, salted", 1001, 10, 2), official("Apples, raw, with skin", 9003, 150, 3),
                    local("Pljeskavica", 200, 1)});
    QCOMPARE(resets.count(), 1);
    model.setFoods({local("Pljeskavica", 250, 2)});
    QCOMPARE(resets.count(), 2);
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(removals.count(), 0);
    QCOMPARE(rowsOf(model), QStringList{QStringLiteral("Pljeskavica|250|2")});
}

// The diary gives the latest add first, with its portion and the adds within the window; the model keeps that
// order.
void TestRecentFoods::readFromTheDiaryInItsOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const zv::store::Database db = zv::store::Database::open(
        {dir.filePath(QStringLiteral("planner.db")), QString(), false, true});
    zv::store::createDiaryTable(db);
    const QDate today(2024, 6, 15);
    const zv::store::Diary diary(db);
    diary.insert({100, QStringLiteral("Apples, raw, with skin"), 52, today.addDays(-40), 9003}); // outside 30 days
    diary.insert({120, QStringLiteral("Apples, raw, with skin"), 62, today.addDays(-29), 9003});
    diary.insert({10, QStringLiteral("Butter, salted"), 72, today.addDays(-1), 1001});
    diary.insert({200, QStringLiteral("Pljeskavica"), 590, today.addDays(-3), std::nullopt});
    diary.insert({150, QStringLiteral("Apples, raw, with skin"), 78, today.addDays(-2), 9003});
    RecentFoodsModel model;
    model.setFoods(diary.recentFoods(today, RecentFoodsModel::kDays, RecentFoodsModel::kLimit));
    // By the order of adding, not by the day added for.
    QCOMPARE(rowsOf(model),
             (QStringList{QStringLiteral("Apples, raw, with skin|150|2"), QStringLiteral("Pljeskavica|200|1"),
                          QStringLiteral("Butter, salted|10|1")}));
    QCOMPARE(model.food(0)->ndbNo, std::optional<qint64>(9003));
    QCOMPARE(model.food(1)->ndbNo, std::nullopt);
}

void TestRecentFoods::sameFood_data()
{
    QTest::addColumn<RecentFood>("a");
    QTest::addColumn<RecentFood>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("same number, other title and portion")
        << official("Apples, raw, with skin", 9003, 150) << official("Apples, raw", 9003, 100) << true;
    QTest::newRow("other number, same title")
        << official("Apples, raw, with skin", 9003) << official("Apples, raw, with skin", 9004) << false;
    QTest::newRow("local, same name") << local("Pljeskavica", 200) << local("Pljeskavica", 120) << true;
    QTest::newRow("local, other name") << local("Pljeskavica") << local("Moja pita") << false;
    QTest::newRow("official and local of one name") << official("Pljeskavica", 1) << local("Pljeskavica") << false;
}

void TestRecentFoods::sameFood()
{
    QFETCH(RecentFood, a);
    QFETCH(RecentFood, b);
    QFETCH(bool, same);
    QCOMPARE(zv::foods::sameRecentFood(a, b), same);
    QCOMPARE(zv::foods::sameRecentFood(b, a), same);
}

// The current row follows its food to wherever a new reading put it, and is gone when the food left the list.
void TestRecentFoods::rowOfAFoodAfterANewReading()
{
    RecentFoodsModel model;
    model.setFoods({official("Butter, salted", 1001), official("Apples, raw, with skin", 9003), local("Moja pita")});
    const RecentFood apples = *model.food(1);
    const RecentFood pie = *model.food(2);
    model.setFoods(
        {official("Apples, raw, with skin", 9003, 150, 3), local("Moja pita"), official("Butter, salted", 1001)});
    QCOMPARE(model.rowOf(apples), 0);
    QCOMPARE(model.rowOf(pie), 1);
    model.setFoods({official("Butter, salted", 1001)});
    QCOMPARE(model.rowOf(apples), -1);
    QCOMPARE(model.rowOf(pie), -1);
}

QTEST_GUILESS_MAIN(TestRecentFoods)
#include "tst_recentfoods.moc"
