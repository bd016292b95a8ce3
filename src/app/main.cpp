#include "app/application.h"
#include "core/translation.h"
#include "app/tform1.h"
#include "app/tsplashform.h"
#include "ui/stockicons.h"

#include <QDir>

int main(int argc, char** argv)
{
    zv::Application app(argc, argv);
    zv::translation::installQtBridge(&app);
    zv::ui::StockIconStyle::install();
    const QString appDir = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');

    // The splash comes first: it chooses the catalog language before any other window is made.
    TSplashForm splash(appDir);
    splash.show();
    QCoreApplication::processEvents();

    TForm1 mainWindow(appDir);
    mainWindow.setSplash(&splash);
    mainWindow.show();
    splash.raise();
    mainWindow.createDialogs();
    splash.hide();
    return app.exec();
}
