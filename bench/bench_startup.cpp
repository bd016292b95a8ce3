// A returning user's start, from the process start to the main window shown and painted: timed from outside as a
// whole process, side by side with floor_startup (what Qt alone costs to show the same amount of data). Prints the
// resident memory at the moment the window is up, then ends the process at once, as the floor does: tearing the
// window down is not part of a start.
//
//   bench_startup <program folder with a zv.ini>
//
// The program folder must be a copy of the build's bin/ folder (the databases, pictures and catalogs).

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/splashscreen.h"
#include "core/translation.h"
#include "ui/stockicons.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

QByteArray residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed();
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    zv::Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup <program folder>\n");
        return 2;
    }
    zv::translation::installQtBridge(&app);
    zv::ui::StockIconStyle::install();
    const QString appDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');

    // The same sequence as the program's own start.
    SplashScreen splash(appDir);
    splash.show();
    QCoreApplication::processEvents();
    MainWindow mainWindow(appDir);
    mainWindow.show();
    splash.raise();
    mainWindow.createDialogs();
    splash.hide();
    if (!QTest::qWaitForWindowExposed(&mainWindow))
        return 1;
    QCoreApplication::processEvents();
    std::printf("resident memory with the window up: %s\n", residentMemory().constData());
    std::fflush(stdout);
    std::_Exit(0);
}
