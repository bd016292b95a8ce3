#include "app/application.h"
#include "app/instancelock.h"
#include "app/mainwindow.h"
#include "app/splashscreen.h"
#include "core/error.h"
#include "core/installation.h"
#include "core/paths.h"
#include "core/translation.h"
#include "core/version.h"
#include "session/userfiles.h"
#include "ui/dialogs.h"
#include "ui/stockicons.h"

#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Printed before any window or language exists, so in English, like the manual page.
const char Usage[] = "Usage: zelvora [OPTION]\n"
                     "Weight control: the energy of activities, the nutrients of foods, a food diary, BMI and BMR.\n"
                     "\n"
                     "  --help              print this help and quit\n"
                     "  --version           print the version and quit\n"
                     "  --quit-after-start  start, then quit as the window's Close does, answering its question\n"
                     "                      with Yes; any other message box is an error (exit status 1). For tests\n"
                     "                      of an installation.\n"
                     "\n"
                     "Qt's own options (-platform, -style, ...) are accepted too.\n";

} // namespace

int main(int argc, char** argv)
{
    bool quitAfterStart = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zelvora %s\n", zv::version::kText);
            return 0;
        }
        if (std::strcmp(argv[i], "--quit-after-start") == 0)
            quitAfterStart = true;
    }

    zv::Application app(argc, argv);
    zv::translation::installQtBridge(&app);
    zv::ui::StockIconStyle::install();
    const zv::Paths paths = zv::Paths::detect(QCoreApplication::applicationDirPath());

    bool unexpectedBox = false;
    if (quitAfterStart)
        zv::ui::Dialogs::setUnansweredHandler([&unexpectedBox](const QString& what) {
            std::fprintf(stderr, "zelvora: a message box came up: %s\n", qPrintable(what));
            unexpectedBox = true;
        });

    // A program folder that lost its installation settings stops here, before anything is written anywhere.
    if (!paths.missingFile().isEmpty()) {
        zv::Application::reportError(
            zv::_("The program's folder is incomplete: the file \"%1\" is missing. Unpack or copy the program again.")
                .arg(paths.missingFile()));
        return 1;
    }

    // The settings file holds the language, so its folder must be known before the splash reads it.
    try {
        paths.makeUserFolders();
    } catch (const zv::Error& e) {
        zv::Application::reportError(e.message());
        return 1;
    }

    // One program per user: a second start brings the running program's window forward and ends.
    zv::app::InstanceLock instance(paths.configDir());
    if (!instance.acquire()) {
        instance.callForward();
        std::fputs("zelvora: the program is running already; its window has been brought forward.\n", stderr);
        return 0;
    }

    // The splash comes first: it chooses the catalog language before any other window is made.
    SplashScreen splash(paths);
    splash.show();
    QCoreApplication::processEvents();

    try {
        const QString problem = zv::prepareUserFiles(
            paths, zv::Installation::loadFile(paths.installationFile()).catalogPassword);
        if (!problem.isEmpty())
            zv::ui::Dialogs::message(&splash, zv::ui::Dialogs::Kind::Warning, problem);
    } catch (const zv::Error& e) {
        zv::Application::reportError(e.message());
        return 1;
    }

    MainWindow mainWindow(paths, &splash);
    QObject::connect(&instance, &zv::app::InstanceLock::calledForward, &mainWindow, [&mainWindow] {
        if (mainWindow.isMinimized())
            mainWindow.showNormal();
        mainWindow.raise();
        mainWindow.activateWindow();
        // Where the desktop keeps another program's window from taking the focus, it marks this one instead.
        QApplication::alert(&mainWindow);
    });
    mainWindow.show();
    splash.raise();
    mainWindow.createDialogs();
    splash.hide();
    if (quitAfterStart)
        QTimer::singleShot(0, &mainWindow, [&mainWindow] {
            zv::ui::Dialogs::setNextAnswer(zv::ui::Dialogs::Result::Yes);
            mainWindow.close();
        });
    const int status = app.exec();
    return unexpectedBox ? 1 : status;
}
