// The floor for bench_startup: a minimal Qt Widgets program that shows a 7,413-row table and a 400-node tree in
// one window and ends at once when the window is up, without tearing it down. Prints its resident memory at that
// moment.

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);

    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (int c = 0; c < 29; ++c) {
        auto* category = new QTreeWidgetItem(tree, {QStringLiteral("Category %1").arg(c)});
        for (int a = 0; a < 13; ++a)
            new QTreeWidgetItem(category, {QStringLiteral("Activity %1.%2").arg(c).arg(a)});
    }
    layout->addWidget(tree);

    auto* model = new QStandardItemModel(7413, 3, &window);
    for (int r = 0; r < 7413; ++r) {
        model->setItem(r, 0, new QStandardItem(QStringLiteral("Food number %1, raw").arg(r)));
        model->setItem(r, 1, new QStandardItem(QStringLiteral("Group %1").arg(r % 24)));
        model->setItem(r, 2, new QStandardItem(QString::number(r).rightJustified(5, QLatin1Char('0'))));
    }
    auto* table = new QTableView;
    table->setModel(model);
    layout->addWidget(table, 1);

    window.resize(924, 656);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCoreApplication::processEvents();

    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                std::printf("resident memory with the window up: %s\n", line.mid(6).trimmed().constData());
    std::fflush(stdout);
    std::_Exit(0);
}
