/*
 * Gives each window test its own copy of the program folder and starts the program from it, and
 * holds the control look-ups the tests share. The ProgramFolder constructor copies the files under
 * ZV_TEST_APPDIR into a QTemporaryDir, leaving out zv.ini and zelvora, and installs a handler that
 * fails the test on any box no test answered. writeIni, readIni and hasIni then work on the copy's
 * zv.ini. startProgram builds the splash and the main window from that folder in start-up order.
 * The other helpers find controls by object name, type into fields and switch pages.
 */
#include "programfolder.h"

#include "app/mainwindow.h"
#include "app/splashscreen.h"
#include "core/paths.h"
#include "core/translation.h"
#include "profile/statusbar.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/stockicons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace zvtest {

ProgramFolder::ProgramFolder()
{
    // Every box a window test meets must have been expected: one that was not fails the test, naming it.
    zv::ui::Dialogs::setUnansweredHandler([](const QString& what) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected %1").arg(what)), __FILE__, __LINE__);
    });
    const QString source = QStringLiteral(ZV_TEST_APPDIR);
    // Subdirectories are walked too, and relativeFilePath keeps their layout: "x/y.db" under the
    // source goes to path() + "x/y.db".
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = QDir(source).relativeFilePath(from);
        // Leaving out zv.ini means a new folder has no settings file until writeIni writes one.
        if (relative == QLatin1String("zv.ini") || relative == QLatin1String("zelvora"))
            continue;
        const QString to = path() + relative;
        // QFile::copy does not create directories, so the target's folder is made first.
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(from, to);
    }
}

void ProgramFolder::writeIni(const QByteArray& content) const
{
    QFile f(iniPath());
    // If the settings file cannot be written, qFatal ends the whole test program.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the test's settings file");
    f.write(content);
}

QByteArray ProgramFolder::readIni() const
{
    QFile f(iniPath());
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ProgramFolder::hasIni() const { return QFileInfo(iniPath()).isFile(); }

RunningProgram startProgram(const ProgramFolder& folder)
{
    RunningProgram p;
    zv::translation::installQtBridge(QCoreApplication::instance());
    zv::ui::StockIconStyle::install();
    p.splash = std::make_unique<SplashScreen>(folder.path());
    p.splash->show();
    // The window receives the splash. Because `window` is declared after `splash` in
    // RunningProgram, it is destroyed first.
    p.window = std::make_unique<MainWindow>(zv::Paths::programFolder(folder.path()), p.splash.get());
    p.window->show();
    // An unexposed window only gives a warning, and the start goes on.
    if (!QTest::qWaitForWindowExposed(p.window.get()))
        qWarning("main window not exposed");
    // The dialogs are made only after the window is shown and exposed, and the splash is hidden
    // after them.
    p.window->createDialogs();
    p.splash->hide();
    return p;
}

QWidget* detail::standInHolder()
{
    static QWidget* holder = new QWidget; // never deleted: it may outlive the application object
    return holder;
}

QString textOf(QWidget* root, const char* name)
{
    QWidget* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    // A missing control gives a marker text instead of failing, so a failed comparison shows the
    // control's name.
    if (!w)
        return QStringLiteral("<no control %1>").arg(QLatin1String(name));
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    // Any other widget gives its "text" property. A widget without that property gives an empty
    // string.
    return w->property("text").toString();
}

QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

void typeInto(QWidget* window, const char* name, const QString& text, bool leave)
{
    auto* field = child<QLineEdit>(window, name);
    QVERIFY2(field, name);
    // Keys reach only the active window, so the field's own window is activated, which may be a
    // dialog rather than `window`.
    QApplication::setActiveWindow(field->window());
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
    if (leave)
        field->clearFocus();
}

zv::profile::ProfileStatusBar* statusBarOf(QWidget* window)
{
    return child<zv::profile::ProfileStatusBar>(window, "AdvOfficeStatusBar1");
}

void openPage(MainWindow* window, const char* pageName)
{
    auto* page = child<QWidget>(window, pageName);
    QVERIFY2(page, pageName);
    window->pager()->setCurrentWidget(page);
    // processEvents lets the work queued by the page change run before the caller checks the page.
    QApplication::processEvents();
}

QString panelText(QWidget* window, const char* name) { return child<zv::ui::HeaderPanel>(window, name)->text(); }

} // namespace zvtest
