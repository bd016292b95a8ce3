// What a start loads, read from the process's own memory map: Qt Charts only once the Planner is opened, and no
// image plugin at all (the program reads its pictures in their own format and draws its few stock pictures).
// A program of its own, so no other test has loaded anything before.

#include "app/mainwindow.h"
#include "support/programfolder.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace zvtest;

namespace {

bool mapped(const char* part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

} // namespace

class TestStartCost : public QObject {
    Q_OBJECT

private slots:
    void chartsWaitForThePlannerAndNoImagePluginLoads()
    {
        ProgramFolder folder;
        folder.writeIni("[Settings]\nLang=sr\nDB_Prefix=sr\n[Morvin]\nime=Ana\n");
        RunningProgram p = startProgram(folder);
        QApplication::processEvents();
        QVERIFY(!mapped("libQt6Charts"));
        QVERIFY(!mapped("/imageformats/"));

        openPage(p.window.get(), "AdvOfficePage2");
        openPage(p.window.get(), "AdvOfficePage7");
        QVERIFY(mapped("libQt6Charts"));
        QVERIFY(!mapped("/imageformats/"));
    }
};

QTEST_MAIN(TestStartCost)
#include "tst_startcost.moc"
