#include "app/mainwindow.h"

#include "activities/activitiescontroller.h"
#include "app/appearance.h"
#include "app/splashscreen.h"
#include "app/update/updatecheck.h"
#include "core/inifile.h"
#include "core/translation.h"
#include "core/version.h"
#include "foods/foodscontroller.h"
#include "planner/plannercontroller.h"
#include "profile/profilecontroller.h"
#include "progress/progresscontroller.h"
#include "session/session.h"
#include "store/schema.h"
#include "store/tableprefix.h"
#include "ui/contrast.h"
#include "ui/dialogs.h"
#include "ui/focusring.h"
#include "ui/guard.h"
#include "ui/headerpanel.h"
#include "ui/keyboardmenus.h"
#include "ui/pagecontroller.h"
#include "ui/pictures.h"
#include "ui/system.h"
#include "ui/tabaccessibility.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using zv::_;

MainWindow::MainWindow(const QString& appDir, QWidget* parent)
    : MainWindow(zv::Paths::programFolder(appDir), parent) { }

MainWindow::MainWindow(const zv::Paths& paths, QWidget* parent) : MainWindow(paths, nullptr, parent) { }

MainWindow::MainWindow(const zv::Paths& paths, SplashScreen* splash, QWidget* parent)
    : QMainWindow(parent), m_appDir(paths.programDir()), m_session(new zv::Session(paths, this)), m_splash(splash)
{
    setObjectName(QStringLiteral("Form1"));
    zv::ui::installFocusRing();
    zv::ui::installKeyboardMenus();
    zv::ui::installTabAccessibility();
    {
        QPalette palette = QApplication::palette();
        zv::ui::makePlaceholderReadable(palette);
        QApplication::setPalette(palette);
    }
    buildFrame();
    // An older diary gains its foods' nutrients as it is opened: seconds for a long diary, which the splash explains.
    if (m_splash)
        connect(&m_session->diary(), &zv::DiaryService::upgrading, m_splash, [this] {
            m_splash->showStep(_("Adding nutrients to the diary..."));
            QCoreApplication::processEvents();
        });
    // The official food list and the diary are open from the moment the window exists.
    openStartupDatabases();
    zv::ui::guarded(this, [this] { startUp(); });
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // The controllers' handlers watch fields of the pages; they go before the pages do, and take their dialogs
    // (top-level windows of their own) with them.
    qDeleteAll(m_controllers);
    delete m_pleaseWait;
    delete m_appearance;
}

void MainWindow::buildFrame()
{
    setWindowTitle(_("Zelvora %1 - Planner").arg(QLatin1String(zv::version::kFamily)));
    setWindowIcon(zv::ui::pictureIcon(m_session->paths().picture(QStringLiteral("zelvora.png"))));
    resize(924, 656);
    setMinimumSize(800, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Larger fonts make the screen smaller in the window's own units (150 % leaves 853 x 683 of a
        // 1280 x 1024 screen): the window starts no larger than the screen, so no page tab and no button lies
        // off its edge; the pages lay themselves out in what remains.
        resize(size().boundedTo(screen->availableGeometry().size().expandedTo(minimumSize())));
        move(screen->availableGeometry().center() - rect().center());
    }
    QFont f = font();
    f.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans"), f.family()});
    setFont(f);

    // --- tool bar, page "Main" ---
    auto* toolbar = new QToolBar(QStringLiteral(N_("Main")), this);
    toolbar->setObjectName(QStringLiteral("AdvToolBar1"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(Qt::TopToolBarArea, toolbar);
    // Our own pictures, one small file each: the style's stock icons cost more at start than the whole tool bar.
    const auto toolButton = [&](const char* name, const char* text, const char* picture) {
        auto* b = new QToolButton(toolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setIcon(zv::ui::pictureIcon(m_session->paths().picture(QLatin1String(picture) + QStringLiteral(".png"))));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        toolbar->addWidget(b);
        return b;
    };
    m_languageButton = toolButton("LanguageButton", N_("Lan&guage"), "tb-language");
    m_languageMenu = new QMenu(m_languageButton);
    m_languageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    m_englishAction = m_languageMenu->addAction(QStringLiteral(N_("English [en_US]")));
    m_englishAction->setObjectName(QStringLiteral("en"));
    m_englishAction->setCheckable(true);
    m_serbianAction = m_languageMenu->addAction(QStringLiteral(N_("Serbian [sr]")));
    m_serbianAction->setObjectName(QStringLiteral("sr"));
    m_serbianAction->setCheckable(true);
    m_languageMenu->addSeparator();
    m_helpTranslateAction = m_languageMenu->addAction(QStringLiteral(N_("Help us translate...")));
    m_helpTranslateAction->setObjectName(QStringLiteral("Helpustranslate1"));
    m_languageButton->setMenu(m_languageMenu);
    m_languageButton->setPopupMode(QToolButton::InstantPopup);
    toolbar->addSeparator();
    m_updateButton = toolButton("AdvToolBarButton4", N_("Updat&e"), "tb-update");
    m_webSiteButton = toolButton("AdvToolBarButton3", N_("We&b site"), "tb-web");
    m_aboutButton = toolButton("AdvToolBarButton1", N_("Ab&out"), "tb-about");
    toolbar->addSeparator();
    m_closeButton = toolButton("AdvToolBarButton2", N_("C&lose"), "tb-close");

    // --- one controller per feature; the frame places their pages ---
    m_controllers = {
        new zv::profile::ProfileController(*m_session, this),
        new zv::activities::ActivitiesController(*m_session, this), new zv::foods::FoodsController(*m_session, this),
        new zv::planner::PlannerController(*m_session, this), new zv::progress::ProgressController(*m_session, this)};

    m_pager = new QTabWidget(this);
    m_pager->setObjectName(QStringLiteral("AdvOfficePager1"));
    m_pager->setTabPosition(QTabWidget::West);
    m_pager->setDocumentMode(false);
    QList<zv::ui::PageController::Page> pages;
    for (const zv::ui::PageController* controller : std::as_const(m_controllers))
        pages += controller->pages();
    std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    for (const zv::ui::PageController::Page& page : std::as_const(pages))
        m_pager->addTab(page.widget, QString::fromUtf8(page.title));
    setCentralWidget(m_pager);

    for (const zv::ui::PageController* controller : std::as_const(m_controllers))
        if (QStatusBar* bar = controller->statusBar()) {
            setStatusBar(bar);
            break;
        }

    // The pages switch from any control, a grid or a tree too, which keep Ctrl+Tab and Ctrl+PageDown otherwise.
    const auto pageKey = [this](const QKeySequence& keys, int step) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] { stepPage(step); });
    };
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    pageKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    pageKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    pageKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
    // The page tabs stand one above the other: Up and Down move along them, as Left and Right do.
    m_pager->tabBar()->installEventFilter(this);

    // --- the frame's own handlers ---
    const auto on = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
        zv::ui::onSignal(sender, signal, this, this, [this, handler] { (this->*handler)(); });
    };
    on(m_closeButton, &QToolButton::clicked, &MainWindow::closeWindow);
    on(m_aboutButton, &QToolButton::clicked, &MainWindow::showAbout);
    on(m_webSiteButton, &QToolButton::clicked, &MainWindow::openWebSite);
    on(m_serbianAction, &QAction::triggered, &MainWindow::switchToSerbian);
    on(m_englishAction, &QAction::triggered, &MainWindow::switchToEnglish);
    on(m_helpTranslateAction, &QAction::triggered, &MainWindow::openTranslationPage);
    // The colour style is the window's: it follows the setting whoever chose it.
    connect(&m_session->settings(), &zv::Settings::changed, this, [this](const QString& key) {
        if (zv::Settings::is(key, zv::keys::ColorStyle))
            applyColorStyle(m_session->settings().read(zv::keys::ColorStyle));
    });
    // The pages are in place: the appearance finds their panels, also those a page makes at its first showing.
    m_appearance = new zv::app::Appearance(this);
    connect(m_pager, &QTabWidget::currentChanged, this, &MainWindow::pageShown);
}

void MainWindow::pageShown(int index)
{
    QWidget* page = m_pager->widget(index);
    for (zv::ui::PageController* controller : std::as_const(m_controllers))
        zv::ui::guarded(this, [&] { controller->pageShown(page); });
}

void MainWindow::openStartupDatabases()
{
    // Both files are opened where Paths puts them, never from the current directory: a program started from
    // another folder would otherwise open (or miss) another diary.
    zv::ui::guarded(this, [this] { m_session->openNutrition(); });
    zv::ui::guarded(this, [this] {
        m_session->diary().open();
        showOpenNotice(m_session->diary().notice());
    });
    // The current weight is the log's newest weighing, once the log can be read; the settings file's otherwise.
    zv::ui::guarded(this, [this] { m_session->currentWeight().refresh(); });
}

void MainWindow::openCatalogDatabase()
{
    m_session->openCatalog();
    showOpenNotice(m_session->catalog()->notice());
}

void MainWindow::showOpenNotice(const QString& notice)
{
    // A file of a newer layout is open read-only: say so now, not at the first change that cannot be stored.
    if (!notice.isEmpty())
        zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Warning, notice);
}

void MainWindow::startUp()
{
    // Everything but the data grids is translated; the grids keep their English column headers.
    zv::translateWindow(this);
    m_quitWithoutAsking = false;

    // One read of the settings file for the whole start.
    const zv::IniFile ini = m_session->settings().snapshot();
    m_session->setLanguage(ini.read(zv::keys::Language), zv::store::safeTablePrefix(ini.read(zv::keys::TablePrefix)));
    if (ini.read(zv::keys::StartMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
    restoreLanguageMarks();

    // The main window sees every key before the focused control does.
    qApp->installEventFilter(this);
    m_keySequencePos = 1;

    // A catalog that cannot be opened is reported, and the features start without it.
    zv::ui::guarded(this, [this] { openCatalogDatabase(); });
    for (zv::ui::PageController* controller : std::as_const(m_controllers))
        controller->start(ini);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        zv::ui::guarded(this, [this] { firstShow(); });
    }
}

void MainWindow::firstShow()
{
    for (zv::ui::PageController* controller : std::as_const(m_controllers))
        controller->firstShow();
    applyColorStyle(m_session->settings().read(zv::keys::ColorStyle));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    if (m_quitWithoutAsking) {
        event->accept();
        m_ending = true;
        QCoreApplication::quit();
        return;
    }
    bool mayClose = false;
    zv::ui::guarded(this, [&] { mayClose = confirmQuit(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    m_ending = true;
    QCoreApplication::quit();
}

bool MainWindow::confirmQuit()
{
    if (m_quitWithoutAsking)
        return true;
    const auto answer = zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Confirmation,
                                                 _("Do you really want to quit this programme?"),
                                                 zv::ui::Dialogs::Buttons::YesNo);
    if (answer != zv::ui::Dialogs::Result::Yes)
        return false;
    // Every value is checked before anything is written, and all go to the file in one replace.
    QList<zv::IniFile::Entry> entries;
    for (const zv::ui::PageController* controller : std::as_const(m_controllers))
        entries += controller->entriesToSaveAtQuit();
    if (entries.isEmpty())
        return true;
    try {
        m_session->settings().write(entries);
    } catch (const zv::Error& e) {
        // A settings file that cannot be written must not keep the user in the program.
        return zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Warning,
                                        e.message() + QStringLiteral("\n\n")
                                            + _("Quit without saving the duration and the portion?"),
                                        zv::ui::Dialogs::Buttons::YesNo)
            == zv::ui::Dialogs::Result::Yes;
    }
    return true;
}

void MainWindow::closeWindow() { close(); }

void MainWindow::stepPage(int step)
{
    const int count = m_pager->count();
    int index = m_pager->currentIndex();
    for (int i = 0; i < count; ++i) {
        index = (index + step + count) % count;
        if (m_pager->isTabVisible(index) && m_pager->isTabEnabled(index)) {
            m_pager->setCurrentIndex(index);
            // The control that had the focus went with the page it was on: the focus stays where the user can
            // go on from, on the page tabs, one Tab before the page's first control.
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || !focus->isVisible())
                m_pager->tabBar()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pager->tabBar() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            stepPage(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // A key event travels from the focused control up to the window; take it once, where it starts.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        const bool first = widget && (widget == focus || (!focus && widget == this));
        if (first && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            watchKeySequence(key->key(), key->modifiers());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::watchKeySequence(int key, Qt::KeyboardModifiers modifiers)
{
    // The press of Ctrl itself counts as a key with Ctrl held, although Qt reports the modifiers as they were
    // before it went down.
    if (!(modifiers & Qt::ControlModifier) && key != Qt::Key_Control)
        return;
    const int expected = m_keySequencePos == 1 ? Qt::Key_Z : Qt::Key_V;
    if (key == expected) {
        if (m_keySequencePos == 2) {
            m_keySequencePos = 1;
            zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Information, _("It`s gonna be just fiiiine! :-)"));
        } else {
            m_keySequencePos = 2;
        }
        return;
    }
    m_keySequencePos = key == Qt::Key_Z ? 2 : 1;
}

void MainWindow::restartProgram()
{
    // Ending without a new instance would leave the user with nothing: stay, and say so.
    if (!zv::sys::startProgram(QCoreApplication::applicationFilePath()))
        throw zv::Error(_("Zelvora could not be started again. Please close it and start it yourself."));
    m_ending = true;
    QCoreApplication::quit();
}

void MainWindow::switchToSerbian()
{
    restoreLanguageMarks();
    if (m_serbianAction->isChecked()) {
        zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Information, _("This language is already in use."));
        return;
    }
    switchLanguage(QStringLiteral("sr"), QStringLiteral("sr"));
}

void MainWindow::switchToEnglish()
{
    restoreLanguageMarks();
    if (m_englishAction->isChecked()) {
        zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Information, _("This language is already in use."));
        return;
    }
    switchLanguage(QStringLiteral("en_US"), QStringLiteral("en"));
}

void MainWindow::restoreLanguageMarks()
{
    // A checkable menu item flips its own mark when chosen; the mark belongs to the language in force, which
    // only a restart changes.
    m_englishAction->setChecked(!m_session->isSerbian());
    m_serbianAction->setChecked(m_session->isSerbian());
}

void MainWindow::switchLanguage(const QString& languageCode, const QString& tablePrefix)
{
    m_session->settings().write(
        {zv::IniFile::entry(zv::keys::Language, languageCode), zv::IniFile::entry(zv::keys::TablePrefix, tablePrefix)});
    const auto answer = zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Confirmation,
                                                 _("Zelvora must be restarted to reflect all changes."));
    if (answer == zv::ui::Dialogs::Result::Ok)
        restartProgram();
}

void MainWindow::openTranslationPage() { zv::sys::openUrl(m_session->installation().translationPage); }

void MainWindow::applyColorStyle(int index) { m_appearance->applyColorStyle(index); }

void MainWindow::openWebSite() { zv::sys::openUrl(m_session->installation().homePage); }

void MainWindow::showAbout()
{
    if (m_splash)
        m_splash->showAsAbout();
}

void MainWindow::createDialogs()
{
    m_pleaseWait = new PleaseWaitWindow(); // stays in English
    m_updateCheck = new zv::update::UpdateCheck(this, m_pleaseWait, m_appDir, session().installation(), [this] {
        m_quitWithoutAsking = true;
        close();
    });
    m_updateCheck->setModuleFolder(m_session->paths().moduleDir());
    m_updateCheck->setInstallKind(m_session->paths().isInstalled() ? zv::update::InstallKind::Installed
                                                                   : zv::update::InstallKind::ProgramFolder);
    zv::ui::onSignal(m_updateButton, &QToolButton::clicked, this, this, [this] { m_updateCheck->checkForUpdates(); });
    connect(m_session, &zv::Session::busyChanged, m_pleaseWait, [this](bool busy) {
        if (busy)
            m_pleaseWait->showOver(this);
        else
            m_pleaseWait->hide();
    });
}
