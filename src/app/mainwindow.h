#pragma once

#include <QList>
#include <QMainWindow>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class PleaseWaitWindow;
class SplashScreen;

namespace zv {
class Paths;
class Session;
} // namespace zv
namespace zv::app {
class Appearance;
}
namespace zv::ui {
class PageController;
}
namespace zv::update {
class UpdateCheck;
}
// The main window: the frame. It owns the session, builds the tool bar, the pager and the status bar, makes one
// controller per feature, places their pages and goes over them at each step of a run (start, first showing, a
// page brought to the front, quit); it runs the language menu, the colour style and the hidden key sequence.
// Features never meet here: they share data through the session's services.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // appDir is a program folder, ending with "/" (every file in it).
    explicit MainWindow(const QString& appDir, QWidget* parent = nullptr);
    explicit MainWindow(const zv::Paths& paths, QWidget* parent = nullptr);
    // `splash`: the splash window made before this one, which tells what a long start waits for (the diary's
    // upgrade) and which "About" shows again.
    MainWindow(const zv::Paths& paths, SplashScreen* splash, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Creates, hidden, the frame's own windows shown later: the please-wait window and the update check. The
    // pages make their dialogs at first use.
    void createDialogs();

    zv::Session& session() const { return *m_session; }

    // The frame's own controls, for code that drives the window from outside (the tests).
    QAction* englishAction() const { return m_englishAction; }
    QAction* serbianAction() const { return m_serbianAction; }
    QAction* helpTranslateAction() const { return m_helpTranslateAction; }
    QToolButton* closeButton() const { return m_closeButton; }
    QTabWidget* pager() const { return m_pager; }
    PleaseWaitWindow* pleaseWait() const { return m_pleaseWait; }

    void applyColorStyle(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void openStartupDatabases();
    void openCatalogDatabase();
    void showOpenNotice(const QString& notice);
    void restoreLanguageMarks();
    void pageShown(int index);
    // The next page (1) or the one before (-1), round the end, over the tabs that are shown.
    void stepPage(int step);

    // --- handlers ---
    void startUp();
    void firstShow();
    // Whether the window may close; asks the user.
    bool confirmQuit();
    // Ctrl+Z, Ctrl+V in a row, from any control of the window.
    void watchKeySequence(int key, Qt::KeyboardModifiers modifiers);
    void closeWindow();
    void restartProgram();
    void switchToSerbian();
    void switchToEnglish();
    void switchLanguage(const QString& languageCode, const QString& tablePrefix);
    void openTranslationPage();
    void showAbout();
    void openWebSite();

    QString m_appDir;
    bool m_quitWithoutAsking = false;
    // 1 waiting for Ctrl+Z, 2 for the Ctrl+V after it.
    int m_keySequencePos = 1;

    // --- the frame's own controls ---
    QToolButton* m_languageButton = nullptr;
    QMenu* m_languageMenu = nullptr;
    QAction* m_englishAction = nullptr;
    QAction* m_serbianAction = nullptr;
    QAction* m_helpTranslateAction = nullptr;
    QToolButton* m_updateButton = nullptr;
    QToolButton* m_webSiteButton = nullptr;
    QToolButton* m_aboutButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    QTabWidget* m_pager = nullptr;
    PleaseWaitWindow* m_pleaseWait = nullptr;

    zv::Session* m_session;
    // One controller per feature, in the order they start.
    QList<zv::ui::PageController*> m_controllers;
    zv::app::Appearance* m_appearance = nullptr;
    zv::update::UpdateCheck* m_updateCheck = nullptr;
    SplashScreen* m_splash = nullptr;
    bool m_shown = false;
    bool m_ending = false;
};
