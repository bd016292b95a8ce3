#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class TForm_PleaseWait;
class TSplashForm;

namespace zv {
class Paths;
class Session;
}
namespace zv::app {
class Appearance;
}
namespace zv::update {
class UpdateCheck;
}
namespace zv::activities {
class ActivitiesController;
}
namespace zv::foods {
class FoodsController;
}
namespace zv::planner {
class PlannerController;
}
namespace zv::profile {
class ProfileController;
class ProfileStatusBar;
} // namespace zv::profile

// The main window: the frame. It owns the session, builds the tool bar, the pager and the status bar, makes one
// controller per feature and places its pages, connects what one feature tells another, and runs the start-up
// and shutdown sequences, the language menu and the hidden key sequence.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // appDir is a program folder, ending with "/" (every file in it).
    explicit TForm1(const QString& appDir, QWidget* parent = nullptr);
    explicit TForm1(const zv::Paths& paths, QWidget* parent = nullptr);
    ~TForm1() override;

    // Creates, hidden, the frame's own windows shown later: the please-wait window and the update check. The
    // pages make their dialogs at first use.
    void createDialogs();

    zv::Session& session() const { return *m_session; }

    // The splash window made before this one; "About" shows it again.
    void setSplash(TSplashForm* splash) { m_splash = splash; }

    QString AppDir; // the folder holding the program
    bool QuitWithoutAsking = false;
    int KeySequencePos = 1;

    // --- the frame's own controls ---
    QToolButton* LanguageButton = nullptr;
    QMenu* LanguageMenu = nullptr;
    QAction* en = nullptr;
    QAction* sr = nullptr;
    QAction* Helpustranslate1 = nullptr;
    QToolButton* AdvToolBarButton4 = nullptr; // Update
    QToolButton* AdvToolBarButton3 = nullptr; // Web site
    QToolButton* AdvToolBarButton1 = nullptr; // About
    QToolButton* AdvToolBarButton2 = nullptr; // Close
    QTabWidget* AdvOfficePager1 = nullptr;
    zv::profile::ProfileStatusBar* AdvOfficeStatusBar1 = nullptr;
    TForm_PleaseWait* Form_PleaseWait = nullptr;

    // --- handlers ---
    void FormCreate();
    void FormShow();
    // Whether the window may close; asks the user.
    bool FormCloseQuery();
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void AdvToolBarButton2Click();
    void AppRestart();
    void srClick();
    void enClick();
    void SwitchLanguage(const QString& languageCode, const QString& tablePrefix);
    void Helpustranslate1Click();
    void ApplyColorStyle(int index);
    void ComboBox1Change();
    void AdvToolBarButton1Click();
    void AdvToolBarButton3Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void openStartupDatabases();
    void openCatalogDatabase();
    void restoreLanguageMarks();
    void pageShown(int index);

    zv::Session* m_session;
    zv::profile::ProfileController* m_profile = nullptr;
    zv::activities::ActivitiesController* m_activities = nullptr;
    zv::foods::FoodsController* m_foods = nullptr;
    zv::planner::PlannerController* m_planner = nullptr;
    zv::app::Appearance* m_appearance = nullptr;
    zv::update::UpdateCheck* m_updateCheck = nullptr;
    TSplashForm* m_splash = nullptr;
    bool m_shown = false;
    bool m_ending = false;
};
