#pragma once

#include "app/mainwindow.h"
#include "app/splashscreen.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zv::profile {
class ProfileStatusBar;
}

namespace zvtest {

// A program folder of its own for one test: the built databases, pictures, catalogs and installation settings
// copied into a temporary directory, with no settings file unless the test writes one.
class ProgramFolder {
public:
    ProgramFolder();

    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return path() + name; }
    QString iniPath() const { return file(QStringLiteral("zv.ini")); }
    void writeIni(const QByteArray& content) const;
    QByteArray readIni() const;
    bool hasIni() const;

private:
    QTemporaryDir m_dir;
};

// The program as it starts: the splash chooses the language, then the main window is built, shown and its
// dialogs made. The splash is hidden at the end, as at a real start.
struct RunningProgram {
    std::unique_ptr<SplashScreen> splash;
    std::unique_ptr<MainWindow> window;
};
RunningProgram startProgram(const ProgramFolder& folder);

template <class T> T* child(QWidget* root, const char* name);

// A top-level window of the program (a dialog) by its objectName; null when there is none.
QWidget* topLevel(const char* name);

// Brings a page of the main window to the front, as a click on its tab does ("AdvOfficePage2" for Foods); a page
// makes its controls the first time.
void openPage(MainWindow* window, const char* pageName);

// Types into a named field as a user does: focus, empty it, type; then, when `leave`, take the focus away, which
// runs the field's exit handler.
void typeInto(QWidget* window, const char* name, const QString& text, bool leave = true);

// The window's status bar, which the profile gives it.
zv::profile::ProfileStatusBar* statusBarOf(QWidget* window);

// The bracket-tag text of a named header panel.
QString panelText(QWidget* window, const char* name);

// Text of a named child, for the many label and field checks.
QString textOf(QWidget* root, const char* name);

} // namespace zvtest

#include <QTest>
#include <QWidget>

#include <type_traits>

namespace zvtest::detail {
// Parent of the stand-ins child() hands out for missing controls.
QWidget* standInHolder();
} // namespace zvtest::detail

// A missing control fails the running test with its name and type. The test still gets a live stand-in, so the
// lines after the look-up run on an empty control and fail their own checks instead of crashing the whole test
// program (Qt Test ends the program on an exception, so there is no way to leave the test function from here).
template <class T> T* zvtest::child(QWidget* root, const char* name)
{
    if (T* found = root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr)
        return found;
    QTest::qFail(qPrintable(QStringLiteral("no control %1 of type %2 under %3")
                                .arg(QLatin1String(name), QLatin1String(T::staticMetaObject.className()),
                                     root ? root->objectName() : QStringLiteral("(no window)"))),
                 __FILE__, __LINE__);
    if constexpr (std::is_constructible_v<T, QWidget*>)
        return new T(detail::standInHolder());
    else
        return new T(QString(), detail::standInHolder()); // a masked field: an empty mask
}
