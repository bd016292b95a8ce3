#pragma once

#include "core/installation.h"
#include "profile/core/bodymetrics.h"
#include "store/database.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class TForm_DodajAktivnost;
class TForm_DodajNamirnicu;
class TForm_PickDate;
class TForm_PleaseWait;

namespace zv::activities {
class ActivitiesPage;
}
namespace zv::foods {
class FoodsPage;
}
namespace zv::planner {
class PlannerPage;
}
namespace zv::profile {
class IdealWeightPage;
class MyDataPage;
class ProfileController;
class ProfileStatusBar;
} // namespace zv::profile
namespace zv::store {
class QueryModel;
}

// The main window: the frame (tool bar, pager, status bar), the owner of every database connection and of the
// state the pages share, and the start-up and shutdown sequences. The pages' behaviour lives with their
// subsystems; this class wires them together.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // appDir is the program folder, ending with "/".
    explicit TForm1(const QString& appDir, QWidget* parent = nullptr);
    ~TForm1() override;

    // Creates, hidden, the dialogs that the pages show later, in the start order.
    void createDialogs();

    // --- shared state ---
    QString AppDir;
    bool QuitWithoutAsking = false;
    int KeySequencePos = 1;
    QString DB_Prefix = QStringLiteral("en");
    QString Lang = QStringLiteral("en");
    zv::profile::UserProfile UserProfile;
    zv::profile::BodyMetrics BodyMetrics;
    zv::Installation Installation;

    // --- connections; empty when the file could not be opened (the error has been shown) ---
    std::optional<zv::store::Database> ABSDatabase1;       // exercise.db: catalogs, user's activities and foods
    std::optional<zv::store::Database> ABSDatabase_Foods;  // nutrition.db, read-only
    std::optional<zv::store::Database> ABSDatabase_Planner; // planner.db: the diary
    zv::store::QueryModel* ABSQuery_Foods = nullptr;
    zv::store::QueryModel* ABSQuery_Planner = nullptr;

    // --- frame ---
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
    zv::activities::ActivitiesPage* AdvOfficePage1 = nullptr;
    zv::foods::FoodsPage* AdvOfficePage2 = nullptr;
    zv::planner::PlannerPage* AdvOfficePage7 = nullptr;
    zv::profile::IdealWeightPage* AdvOfficePage4 = nullptr;
    zv::profile::MyDataPage* AdvOfficePage3 = nullptr;
    zv::profile::ProfileStatusBar* AdvOfficeStatusBar1 = nullptr;
    zv::profile::ProfileController* Profile = nullptr;

    TForm_DodajAktivnost* Form_DodajAktivnost = nullptr;
    TForm_DodajNamirnicu* Form_DodajNamirnicu = nullptr;
    TForm_PleaseWait* Form_PleaseWait = nullptr;
    TForm_PickDate* Form_PickDate = nullptr;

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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void openStartupDatabases();
    void openCatalogDatabase();
    QString settingsPath() const;
    void restoreLanguageMarks();
    int activityCount() const;

    bool m_shown = false;
    bool m_ending = false;
};
