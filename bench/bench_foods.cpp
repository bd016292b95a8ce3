// What the official food list costs where the user waits: one keystroke in the find box over all 7,413 foods
// (median and worst over the keystrokes of typed words), a category change (the statement and the model reset
// under the filter), and one click's ten nutrients with the panel texts. Qt's stock case-insensitive proxy is
// measured beside the find box's filter as the floor to beat, and ten single-nutrient statements beside the one
// statement of a click.
//
// Each figure is given twice: the thread's CPU time, which is what the code costs, and the wall time, which on a
// shared machine also holds the time other processes took the core away.

#include "foods/core/foodfilter.h"
#include "foods/core/foodgroups.h"
#include "foods/core/officialfood.h"
#include "keystroketime.h"
#include "store/database.h"
#include "store/nutrition.h"
#include "store/querymodel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

using zv::foods::FoodFilterModel;

namespace {

QString nutritionFile() { return QStringLiteral(ZV_TEST_APPDIR "nutrition.db"); }

struct Samples {
    QList<qint64> cpu;
    QList<qint64> wall;

    void time(const std::function<void()>& action)
    {
        QElapsedTimer wallTimer;
        const qint64 cpuStart = bench::threadCpuNs();
        wallTimer.start();
        action();
        wall.append(wallTimer.nsecsElapsed());
        cpu.append(bench::threadCpuNs() - cpuStart);
    }
};

QString summary(QList<qint64> ns)
{
    if (ns.isEmpty())
        return QStringLiteral("-");
    std::sort(ns.begin(), ns.end());
    return QStringLiteral("median %1 ms, worst %2 ms")
        .arg(ns.at(ns.size() / 2) / 1e6, 0, 'f', 3)
        .arg(ns.last() / 1e6, 0, 'f', 3);
}

void report(const QString& what, const Samples& s)
{
    qInfo().noquote() << QStringLiteral("%1 (%2 runs): CPU %3; wall %4")
                             .arg(what)
                             .arg(s.cpu.size())
                             .arg(summary(s.cpu), summary(s.wall));
}

// Words typed letter by letter, as a user looks for a food.
const QStringList kWords{QStringLiteral("cheddar"), QStringLiteral("apple"), QStringLiteral("chicken breast"),
                         QStringLiteral("raw"), QStringLiteral("beverages, coffee")};

// Times `type(text)` for every prefix of every word, some rounds over. Emptying the box between words is timed
// apart: it brings every row back at once.
void reportKeystrokes(const QString& what, const std::function<void(const QString&)>& type)
{
    Samples keystrokes;
    Samples clears;
    type(QString());
    for (int round = 0; round < 10; ++round) {
        for (const QString& word : kWords) {
            for (qsizetype n = 1; n <= word.size(); ++n)
                keystrokes.time([&] { type(word.left(n)); });
            clears.time([&] { type(QString()); });
        }
    }
    report(what + QStringLiteral(", one keystroke"), keystrokes);
    report(what + QStringLiteral(", emptying the box"), clears);
}

} // namespace

class BenchFoods : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<zv::store::Database> m_db;

private slots:
    void initTestCase()
    {
        if (!QFile::exists(nutritionFile()))
            QSKIP("the program folder has no nutrition.db");
        m_db = std::make_unique<zv::store::Database>(zv::store::Database::open({nutritionFile(), QString(), true}));
    }
    void cleanupTestCase() { m_db.reset(); }

    void findBoxKeystrokes()
    {
        zv::store::QueryModel list;
        list.setQuery(*m_db, zv::store::foodListQuery());
        QCOMPARE(list.rowCount(), 7413);

        FoodFilterModel filter;
        filter.setSourceModel(&list);
        Samples firstNarrowing; // folds the descriptions
        firstNarrowing.time([&] {
            filter.setFindText(QStringLiteral("x"));
            filter.rowCount();
        });
        report(QStringLiteral("find box filter, first narrowing after a reset"), firstNarrowing);
        reportKeystrokes(QStringLiteral("find box filter, model only"), [&](const QString& text) {
            filter.setFindText(text);
            filter.rowCount();
        });

        QTableView grid;
        grid.setModel(&filter);
        grid.resize(700, 500);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.selectRow(0);
        reportKeystrokes(QStringLiteral("find box filter, with the grid painted"), [&](const QString& text) {
            filter.setFindText(text);
            filter.rowCount();
            QCoreApplication::processEvents(); // the grid's relayout and painting
        });
        grid.setModel(nullptr);

        QSortFilterProxyModel stock;
        stock.setSourceModel(&list);
        stock.setFilterKeyColumn(0);
        stock.setFilterCaseSensitivity(Qt::CaseInsensitive);
        reportKeystrokes(QStringLiteral("floor: Qt's case-insensitive proxy, model only"), [&](const QString& text) {
            stock.setFilterFixedString(text);
            stock.rowCount();
        });
    }

    // The statement runs again and the model resets; under a narrowing the descriptions are folded again.
    void categoryChange()
    {
        const struct {
            int position;
            QString find;
        } cases[] = {
            {0, QString()},
            {0, QStringLiteral("raw")},
            {7, QString()},
            {7, QStringLiteral("raw")},
            {24, QStringLiteral("raw")},
        };
        for (const auto& c : cases) {
            zv::store::QueryModel list;
            FoodFilterModel filter;
            filter.setSourceModel(&list);
            filter.setFindText(c.find);
            const zv::store::SqlQuery query = *zv::foods::foodListQueryAt(c.position);
            Samples samples;
            for (int i = 0; i < 20; ++i) {
                samples.time([&] {
                    list.setQuery(*m_db, query);
                    filter.rowCount();
                });
            }
            QVERIFY(filter.rowCount() > 0);
            report(QStringLiteral("category change to %1 (%2 foods), find box \"%3\"")
                       .arg(QString::fromLatin1(zv::foods::kFoodGroupItems[c.position].text))
                       .arg(list.rowCount())
                       .arg(c.find),
                   samples);
        }
    }

    void oneClick()
    {
        const qint64 foods[] = {1001, 6432, 9003, 14555};
        Samples one;
        Samples ten;
        for (int round = 0; round < 200; ++round) {
            for (qint64 ndbNo : foods) {
                one.time([&] {
                    const zv::store::NutrientValues values = zv::store::nutrients(*m_db, ndbNo);
                    const auto pick = zv::foods::pickOfficialFood(
                        zv::foods::OfficialFood{QStringLiteral("Food"), ndbNo}, values,
                        zv::FatLevel::fromText(QStringLiteral("30")));
                    Q_UNUSED(pick);
                });
                ten.time([&] {
                    for (int nutrient : zv::store::kNutrientNumbers)
                        zv::store::nutrientValue(*m_db, ndbNo, nutrient);
                });
            }
        }
        report(QStringLiteral("one click: ten nutrients in one statement, with the panel texts"), one);
        report(QStringLiteral("floor: ten statements of one nutrient each, values only"), ten);
    }
};

QTEST_MAIN(BenchFoods)
#include "bench_foods.moc"
