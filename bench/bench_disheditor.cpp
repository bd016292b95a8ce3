// The dish editor's values after a keystroke, for a dish of 50 ingredients, through the real dialog and its
// controller: a digit typed into an ingredient's grams cell (then taken back with Backspace), the ten values
// recomputed from the ingredients' values kept since they came in, their labels set and the values repainted.
// floor_disheditor does the same sum and labels with Qt alone.

#include "foods/dishdialog.h"
#include "foods/disheditor.h"
#include "keystroketime.h"
#include "openingtime.h"
#include "session/session.h"
#include "store/database.h"
#include "store/dishes.h"
#include "store/nutrition.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class BenchDishEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A program folder of its own: the session opens the catalog for writing.
        const QString source = QStringLiteral(ZV_TEST_APPDIR);
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = m_folder.path() + QLatin1Char('/') + QDir(source).relativeFilePath(from);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
        m_session = std::make_unique<zv::Session>(m_folder.path() + QLatin1Char('/'));
        m_session->openCatalog();
        m_session->openNutrition();
        m_editor = std::make_unique<zv::foods::DishEditor>(*m_session, &m_owner);
    }

    void gramsKeystroke()
    {
        // Fifty official foods as a copy of a dish: each ingredient's values are read once, when it comes in.
        zv::store::StoredDish dish;
        dish.name = QStringLiteral("Fifty");
        for (zv::store::Statement rows = m_session->nutrition()->query(zv::store::foodListQuery());
             !rows.atEnd() && dish.ingredients.size() < 50; rows.next()) {
            zv::store::DishIngredientRow row;
            row.kind = zv::store::DishIngredientRow::Kind::Official;
            row.ndbNo = rows.integer(2);
            row.name = rows.text(0);
            row.grams = 100;
            dish.ingredients.append(row);
        }
        m_editor->open(dish);
        DishDialog* d = m_editor->dialog();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        auto* grid = d->findChild<QTableWidget*>(QStringLiteral("DishIngredients"));
        QCOMPARE(grid->rowCount(), 50);
        auto* values = d->findChild<QGroupBox*>(QStringLiteral("DishValues"));
        auto* energy = d->findChild<QLabel*>(QStringLiteral("DishValueEnergy"));

        // Every timed key must draw the energy it changed, or the figure would leave the drawing out.
        bench::PaintCounter energyPaints;
        energy->installEventFilter(&energyPaints);
        bench::KeystrokeTimes times;
        for (int row = 0; row < 50; ++row) {
            grid->setFocus();
            grid->setCurrentCell(row, 2);
            grid->edit(grid->model()->index(row, 2));
            auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("DishGramsEditor"));
            QVERIFY(editor);
            editor->end(false);
            for (int round = 0; round < 10; ++round) {
                const QString before = energy->text();
                const int paints = energyPaints.paints;
                bench::timeKeystroke(times, editor, Qt::Key_5, values);
                // The values followed the key: ten times the grams of one food of fifty moves the energy.
                QVERIFY2(energy->text() != before, qPrintable(before));
                QVERIFY(energyPaints.paints > paints);
                bench::timeKeystroke(times, editor, Qt::Key_Backspace, values);
                QVERIFY(energyPaints.paints > paints + 1);
            }
            QTest::keyClick(editor, Qt::Key_Return);
            // The grid takes the cell's text and closes its editor when the event loop comes round.
            QTRY_VERIFY(!grid->findChild<QLineEdit*>(QStringLiteral("DishGramsEditor")));
        }
        qInfo().noquote() << "dish of 50 ingredients, a grams keystroke to the values drawn:" << bench::summary(times);
        QTest::setBenchmarkResult(bench::medianMs(times.wall), QTest::WalltimeMilliseconds);
    }

    void cleanupTestCase()
    {
        m_editor.reset();
        m_session.reset();
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<zv::Session> m_session;
    QObject m_owner;
    std::unique_ptr<zv::foods::DishEditor> m_editor;
};

QTEST_MAIN(BenchDishEditor)
#include "bench_disheditor.moc"
