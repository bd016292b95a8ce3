// The floor for bench_disheditor: a grams field whose every keystroke sums ten values over 50 ingredients held in
// memory and sets ten labels in a group box, which are then drawn, timed as the editor is (keystroketime.h).
// What Qt alone costs for a key, ten label texts and their painting.

#include "keystroketime.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <array>

class FloorDishEditor : public QObject {
    Q_OBJECT

private slots:
    void gramsKeystroke()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(QStringLiteral("100"), &window);
        auto* group = new QGroupBox(QStringLiteral("Per 100 g"), &window);
        auto* grid = new QGridLayout(group);
        std::array<QLabel*, 10> labels{};
        for (int i = 0; i < 10; ++i) {
            grid->addWidget(new QLabel(QStringLiteral("Value %1:").arg(i), group), i, 0);
            labels[i] = new QLabel(group);
            grid->addWidget(labels[i], i, 1);
        }
        layout->addWidget(field);
        layout->addWidget(group);

        std::array<std::array<double, 10>, 50> per100g{};
        std::array<double, 50> grams{};
        for (int r = 0; r < 50; ++r) {
            grams[r] = 100;
            for (int i = 0; i < 10; ++i)
                per100g[r][i] = r * 1.5 + i;
        }
        QObject::connect(field, &QLineEdit::textEdited, field, [&](const QString& text) {
            grams[0] = text.toDouble();
            double total = 0;
            for (double g : grams)
                total += g;
            for (int i = 0; i < 10; ++i) {
                double sum = 0;
                for (int r = 0; r < 50; ++r)
                    sum += per100g[r][i] * grams[r] / 100.0;
                labels[i]->setText(QString::number(total > 0 ? sum * 100.0 / total : 0, 'g', 6));
            }
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        field->end(false);

        bench::KeystrokeTimes times;
        for (int round = 0; round < 500; ++round) {
            bench::timeKeystroke(times, field, Qt::Key_5, group);
            bench::timeKeystroke(times, field, Qt::Key_Backspace, group);
        }
        qInfo().noquote() << "50 ingredients summed, ten labels set and drawn, per keystroke:" << bench::summary(times);
        QTest::setBenchmarkResult(bench::medianMs(times.wall), QTest::WalltimeMilliseconds);
    }
};

QTEST_MAIN(FloorDishEditor)
#include "floor_disheditor.moc"
