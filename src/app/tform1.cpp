/*
 * Builds and runs the planner's main window. The constructor first builds the frame: a tool bar, a
 * pager with five pages, the profile status bar and a ProfileController wired to fields of those
 * pages. It then opens the food list and the diary, attaching their query models to page grids,
 * and runs FormCreate, which restores saved settings, installs an application-wide key filter and
 * opens the exercise catalog. The first showing runs FormShow once; closing asks, saves two fields
 * and quits; choosing a language writes the settings and restarts. The dialogs come later from
 * createDialogs and are deleted with the window.
 */
#include "app/tform1.h"

#include "activities/activitiespage.h"
#include "activities/form_dodajaktivnost.h"
#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "app/system.h"
#include "app/translatewindow.h"
#include "app/tsplashform.h"
#include "foods/foodspage.h"
#include "foods/form_dodajnamirnicu.h"
#include "planner/form_pickdate.h"
#include "planner/plannerpage.h"
#include "profile/idealweightpage.h"
#include "profile/mydatapage.h"
#include "profile/profilecontroller.h"
#include "profile/statusbar.h"
#include "store/catalog.h"
#include "store/diary.h"
#include "store/nutrition.h"
#include "store/querymodel.h"
#include "store/tableprefix.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

using zv::_;

namespace {

using zv::settings::Morvin;
using zv::settings::Settings;

// A whole number typed into a masked field, surrounding blanks removed; anything else is the conversion error
// the user is shown.
int wholeNumberOf(const QString& fieldText)
{
    // zv::wholeNumber gives no value for text that is not a whole number.
    if (const std::optional<int> v = zv::wholeNumber(fieldText))
        return *v;
    // The message quotes the trimmed text, so " 12a " is shown as '12a'.
    throw zv::Error(_("'%1' is not a valid integer value").arg(fieldText.trimmed()));
}

// The colours of one style: the header panels' gradient and border, the tool bar's gradient, and a
// style sheet for the tab bar.
struct ColorStyle {
    QColor from, to, border;
    QColor toolbarFrom, toolbarTo;
    QString tabStyle;
};

ColorStyle colorStyle(int index)
{
    // Any index other than 0 or 1, including -1 from a combo box with nothing selected, falls to
    // the last style.
    switch (index) {
    case 0: // "Vista": the colours the window is designed with
        // An empty tabStyle, used by the first two styles, clears the tab bar's style sheet when
        // it is applied.
        return {QColor(0x494949), QColor(0xC0C0C0), QColor(0x8CA3E6), QColor(0x7E7E7E), QColor(0x535353), {}};
    case 1: // "The funny thing"
        return {QColor(0xD9D9CA), QColor(0xFBFBF7), QColor(0xC0C0A9), QColor(0xC4C4AD), QColor(0x9D9D85), {}};
    default: // "Ubuntu", and any other index
        return {QColor(0xC44F00), QColor(0xF6C04B), QColor(0xCE8945), QColor(0xF6C04B), QColor(0xC44F00),
                QStringLiteral("QTabBar::tab:selected { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                               "stop:0 #C44F00, stop:1 #F6C04B); color: white; }")};
    }
}

// Header panels looked up by object name when a style is applied; a name with no matching child is
// skipped.
const char* const kStyledPanels[] = {
    "acHeaderPanel_BMI",       "acHeaderPanel_BMR",     "acHeaderPanel_MojMorvin",
    "acHeaderPanel_MojePostavke", "acHeaderPanel_Namirnica", "acHeaderPanel_UneliSte",
    "acHeaderPanel_KalkulatorObroka", "acHeaderPanel_Hint", "acHeaderPanel_UtrosiliSte",
    "acHeaderPanel_KalkulatorAktivnosti", "acHeaderPanel_AkcijeNamirnice", "acHeaderPanel_AkcijeAktivnosti",
    "acHeaderPanel_IdealWeight"};

} // namespace

TForm1::TForm1(const QString& appDir, QWidget* parent) : QMainWindow(parent), AppDir(appDir)
{
    setObjectName(QStringLiteral("Form1"));
    // The installation data comes first, because buildFrame and openCatalogDatabase read fields of
    // it.
    Installation = zv::Installation::load(AppDir);
    // The frame must exist before the databases, whose query models are set on grids of the pages
    // built here.
    buildFrame();
    // The official food list and the diary are open from the moment the window exists.
    openStartupDatabases();
    // FormCreate needs the pages, the profile controller and the open databases, so it runs last,
    // inside the guard.
    zv::ui::guarded(this, [this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // Removed first, so no key event during teardown reaches a window that is being destroyed.
    qApp->removeEventFilter(this);
    // The profile's handlers watch fields of the pages; they go before the pages do.
    delete Profile;
    Profile = nullptr;
    // The dialogs are top-level windows of their own; they go with the main window.
    delete Form_DodajAktivnost;
    delete Form_DodajNamirnicu;
    delete Form_PleaseWait;
    delete Form_PickDate;
}

QString TForm1::settingsPath() const { return zv::settings::path(AppDir); }

void TForm1::buildFrame()
{
    setWindowTitle(QStringLiteral(N_("Zelvora 1.4 - Planner")));
    setWindowIcon(QIcon(AppDir + QStringLiteral("images/zelvora.png")));
    resize(924, 656);
    setMinimumSize(800, 500);
    // Centred on the primary screen's available area; a maximised state from the settings is
    // applied later in FormCreate.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QFont f = font();
    // A list of families, with the current family last as the fallback.
    f.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans"), f.family()});
    setFont(f);

    // --- tool bar, page "Main" ---
    auto* toolbar = new QToolBar(QStringLiteral(N_("Main")), this);
    toolbar->setObjectName(QStringLiteral("AdvToolBar1"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(Qt::TopToolBarArea, toolbar);
    // Each tool button gets its object name, its text beside a standard style icon, and a flat
    // look until hovered; it is added to the tool bar in call order.
    const auto toolButton = [&](const char* name, const char* text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(toolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        toolbar->addWidget(b);
        return b;
    };
    LanguageButton = toolButton("LanguageButton", N_("Language"), QStyle::SP_FileDialogInfoView);
    LanguageMenu = new QMenu(LanguageButton);
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    // Checkable, so the menu shows which language is in force; restoreLanguageMarks keeps the
    // marks matching Lang.
    en = LanguageMenu->addAction(QStringLiteral(N_("English [en_US]")));
    en->setObjectName(QStringLiteral("en"));
    en->setCheckable(true);
    sr = LanguageMenu->addAction(QStringLiteral(N_("Serbian [sr]")));
    sr->setObjectName(QStringLiteral("sr"));
    sr->setCheckable(true);
    LanguageMenu->addSeparator();
    Helpustranslate1 = LanguageMenu->addAction(QStringLiteral(N_("Help us translate...")));
    Helpustranslate1->setObjectName(QStringLiteral("Helpustranslate1"));
    LanguageButton->setMenu(LanguageMenu);
    // InstantPopup opens the menu on any click; the button has no action of its own.
    LanguageButton->setPopupMode(QToolButton::InstantPopup);
    toolbar->addSeparator();
    AdvToolBarButton4 = toolButton("AdvToolBarButton4", N_("Update"), QStyle::SP_BrowserReload);
    AdvToolBarButton3 = toolButton("AdvToolBarButton3", N_("Web site"), QStyle::SP_DirHomeIcon);
    AdvToolBarButton1 = toolButton("AdvToolBarButton1", N_("About"), QStyle::SP_MessageBoxInformation);
    toolbar->addSeparator();
    AdvToolBarButton2 = toolButton("AdvToolBarButton2", N_("Close"), QStyle::SP_DialogCloseButton);

    // --- the pager ---
    AdvOfficePager1 = new QTabWidget(this);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    AdvOfficePager1->setTabPosition(QTabWidget::West);
    AdvOfficePager1->setDocumentMode(false);
    // Tabs are added in this order, so their indexes run 0 Activities, 1 Foods, 2 Planner, 3 Ideal
    // Weight, 4 My Data, whatever the page variables are numbered.
    AdvOfficePage1 = new zv::activities::ActivitiesPage(AdvOfficePager1);
    AdvOfficePage2 = new zv::foods::FoodsPage(AdvOfficePager1);
    AdvOfficePage7 = new zv::planner::PlannerPage(AdvOfficePager1);
    AdvOfficePage4 = new zv::profile::IdealWeightPage(AdvOfficePager1);
    AdvOfficePage3 = new zv::profile::MyDataPage(AdvOfficePager1);
    AdvOfficePager1->addTab(AdvOfficePage1, QStringLiteral(N_("Activities")));
    AdvOfficePager1->addTab(AdvOfficePage2, QStringLiteral(N_("Foods")));
    AdvOfficePager1->addTab(AdvOfficePage7, QStringLiteral(N_("Planner")));
    AdvOfficePager1->addTab(AdvOfficePage4, QStringLiteral(N_("Ideal Weight")));
    AdvOfficePager1->addTab(AdvOfficePage3, QStringLiteral(N_("My Data")));
    setCentralWidget(AdvOfficePager1);

    AdvOfficeStatusBar1 = new zv::profile::ProfileStatusBar(this);
    setStatusBar(AdvOfficeStatusBar1);

    AdvOfficePage3->loadPictures(AppDir);

    // The controller gets pointers to the profile data, the pages and the single controls it
    // updates. It is made only after every page exists, and the destructor deletes it first.
    zv::profile::ProfileController::Wiring wiring;
    wiring.appDir = AppDir;
    wiring.idealWeightAuthor = Installation.idealWeightAuthor;
    wiring.profile = &UserProfile;
    wiring.metrics = &BodyMetrics;
    wiring.myData = AdvOfficePage3;
    wiring.idealWeight = AdvOfficePage4;
    wiring.statusBar = AdvOfficeStatusBar1;
    wiring.activityWeight = AdvOfficePage1->Edit_Vasa_Tezina;
    wiring.budgetLabel = AdvOfficePage7->Label_BMR;
    wiring.budgetBar = AdvOfficePage7->AdvProgressBar1;
    Profile = new zv::profile::ProfileController(wiring, this);

    // --- wiring of the frame's own handlers ---
    const auto guard = [this](void (TForm1::*handler)()) {
        // Wraps a member handler with no arguments in guardedSlot, so every tool button and menu
        // handler below runs through the same guard.
        return zv::ui::guardedSlot(this, [this, handler] { (this->*handler)(); });
    };
    connect(AdvToolBarButton2, &QToolButton::clicked, this, guard(&TForm1::AdvToolBarButton2Click));
    connect(sr, &QAction::triggered, this, guard(&TForm1::srClick));
    connect(en, &QAction::triggered, this, guard(&TForm1::enClick));
    connect(Helpustranslate1, &QAction::triggered, this, guard(&TForm1::Helpustranslate1Click));
    // activated fires only on a user's choice, not on setCurrentIndex in FormCreate, so restoring
    // the setting does not write it back.
    connect(AdvOfficePage3->ComboBox1, &QComboBox::activated, this, guard(&TForm1::ComboBox1Change));
    // The Ideal Weight page is refreshed through the controller each time its tab becomes the
    // current one.
    connect(AdvOfficePager1, &QTabWidget::currentChanged, this, [this](int index) {
        if (AdvOfficePager1->widget(index) == AdvOfficePage4)
            zv::ui::guarded(this, [this] { Profile->AdvOfficePage4Show(); });
    });
}

void TForm1::openStartupDatabases()
{
    // Both files are opened from the program folder, not the current directory: a program started from
    // another folder would otherwise open (or miss) another diary.
    zv::ui::guarded(this, [this] {
        // The food list opens read-only, and the open does not create it when it is missing.
        ABSDatabase_Foods.emplace(zv::store::Database::open(
            {AppDir + QStringLiteral("nutrition.db"), QString(), /*readOnly=*/true, /*create=*/false}));
        ABSQuery_Foods = new zv::store::QueryModel(this);
        ABSQuery_Foods->setQuery(*ABSDatabase_Foods, zv::store::foodListQuery(),
                                 {QStringLiteral("Foods"), QStringLiteral("Category"), QStringLiteral("No.")});
        // Food numbers are five-digit codes with leading zeros ("01001"), kept as integers in the database.
        ABSQuery_Foods->setColumnFormatter(2, [](const QString& n) { return n.rightJustified(5, QLatin1Char('0')); });
        AdvOfficePage2->DBAdvGrid1->setModel(ABSQuery_Foods);
        AdvOfficePage2->applyFoodListColumnWidths();
    });
    // The diary opens in its own guarded block. When the food block fails before its model is
    // made, ABSQuery_Foods stays null, which FormShow counts as zero groceries.
    zv::ui::guarded(this, [this] {
        ABSDatabase_Planner.emplace(zv::store::Database::open(
            {AppDir + QStringLiteral("planner.db"), QString(), /*readOnly=*/false, /*create=*/false}));
        ABSQuery_Planner = new zv::store::QueryModel(this);
        // The diary grid opens on today's rows.
        ABSQuery_Planner->setQuery(*ABSDatabase_Planner, zv::store::Diary::dayRows(QDate::currentDate()),
                                   {QStringLiteral("Portion (gr)"), QStringLiteral("Foods"), QStringLiteral("kcal"),
                                    QStringLiteral("Date"), QStringLiteral("ID No.")});
        // Column 3 holds ISO dates, shown in the system locale's short format; a value that does
        // not parse is shown as stored.
        ABSQuery_Planner->setColumnFormatter(3, [](const QString& iso) {
            const QDate d = QDate::fromString(iso, Qt::ISODate);
            return d.isValid() ? QLocale::system().toString(d, QLocale::ShortFormat) : iso;
        });
        AdvOfficePage7->DBAdvGrid3->setModel(ABSQuery_Planner);
        AdvOfficePage7->applyDiaryColumnWidths();
    });
}

void TForm1::openCatalogDatabase()
{
    // Opened writable with the installation's catalog password. If the open does not complete,
    // ABSDatabase1 stays empty and activityCount reports 0.
    ABSDatabase1.emplace(zv::store::Database::open(
        {AppDir + QStringLiteral("exercise.db"), Installation.catalogPassword, /*readOnly=*/false, /*create=*/false}));
}

void TForm1::FormCreate()
{
    // Everything but the data grids is translated; the grids keep their English column headers.
    zv::translateWindow(this);
    // The calendar follows the locale of the interface language, not the system's.
    AdvOfficePage7->MonthCalendar1->setLocale(zv::translation::uiLocale());
    QuitWithoutAsking = false;

    const zv::IniFile ini(settingsPath());
    // haveSettings tells loadGender whether a settings file exists at all, as on a first run.
    const bool haveSettings = ini.exists();
    Profile->loadGender(ini, haveSettings);
    Profile->loadLifeStyle(ini);
    AdvOfficePage3->ComboBox1->setCurrentIndex([&] {
        // The stored style defaults to 1. A value outside the combo box's items becomes -1, no
        // selection, which ApplyColorStyle treats as the last style.
        const int style = ini.readInteger(Settings, QStringLiteral("ColorStyle"), 1);
        return style >= 0 && style < AdvOfficePage3->ComboBox1->count() ? style : -1;
    }());
    // The duration defaults to 60 and the portion to 100 when the keys are missing; FormCloseQuery
    // writes both back.
    AdvOfficePage1->Edit_Trajanje_Aktivnosti->setValue(
        QString::number(ini.readInteger(Settings, QStringLiteral("min"), 60)));
    AdvOfficePage2->Edit_Porcija->setValue(QString::number(ini.readInteger(Morvin, QStringLiteral("gr"), 100)));
    Profile->loadProfileFields(ini);
    bool startMaximized = false;
    Profile->loadSettingsPanel(ini, &startMaximized);
    // Maximising waits until the settings panel has reported the saved choice.
    if (startMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (!ini.readBool(Settings, QStringLiteral("3DChart"), true)) {
        // setChecked does not emit clicked, so the signal is raised by hand; whatever listens to
        // the check box then reacts as it would to a user's click.
        AdvOfficePage7->HTMLCheckBox_3D->setChecked(false);
        AdvOfficePage7->HTMLCheckBox_3D->clicked(false);
    }
    const bool loadImages = ini.readBool(Settings, QStringLiteral("LoadImages"), true);
    if (!loadImages) {
        // An icon size of zero hides the pictures in both catalog trees.
        AdvOfficePage1->TreeView1->setIconSize(QSize(0, 0));
        AdvOfficePage2->TreeView2->setIconSize(QSize(0, 0));
    }
    Profile->loadStatusBar(ini);
    // The saved prefix passes through safeTablePrefix before the catalog is queried with it; it
    // defaults to en.
    DB_Prefix = zv::store::safeTablePrefix(ini.readString(Settings, QStringLiteral("DB_Prefix"), QStringLiteral("en")));
    Lang = ini.readString(Settings, QStringLiteral("Lang"), QStringLiteral("en"));
    restoreLanguageMarks();
    // Any language but sr hides the food action panel and the AdvOfficePage6 tab of the foods
    // page.
    if (Lang != QLatin1String("sr")) {
        AdvOfficePage2->acHeaderPanel_AkcijeNamirnice->hide();
        AdvOfficePage2->AdvOfficePager2->setTabVisible(
            AdvOfficePage2->AdvOfficePager2->indexOf(AdvOfficePage2->AdvOfficePage6), false);
    }

    // The main window sees every key before the focused control does.
    qApp->installEventFilter(this);
    // Every start waits for Ctrl+Z first.
    KeySequencePos = 1;

    // Opened last, after the prefix it is queried with has been read.
    openCatalogDatabase();
    // The catalog trees are built here once the catalog browser exists.
    AdvOfficePage1->TreeView1->scrollToTop();
    AdvOfficePage2->TreeView2->scrollToTop();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // m_shown makes FormShow run on the first showing only, not on later ones.
    if (!m_shown) {
        m_shown = true;
        zv::ui::guarded(this, [this] { FormShow(); });
    }
}

int TForm1::activityCount() const
{
    if (!ABSDatabase1)
        return 0;
    return int(zv::store::Catalog(*ABSDatabase1, DB_Prefix).selectableTotal());
}

void TForm1::FormShow()
{
    // The grocery count is the food query's row count, or zero when there is no model.
    const int groceries = ABSQuery_Foods ? ABSQuery_Foods->rowCount() : 0;
    // [B] and [] wrap each number as markup for the hint panel; only the words around them are
    // translated.
    AdvOfficePage1->acHeaderPanel_Hint->setText(_("Zelvora currently contains") + QStringLiteral(" [B]")
                                                + QString::number(groceries) + QStringLiteral("[] ")
                                                + _("groceries, and") + QStringLiteral("[B]") + QStringLiteral(" ")
                                                + QString::number(activityCount()) + QStringLiteral("[] ")
                                                + _("activities."));
    // An empty profile name sends the user to My Data, with a hint balloon shown for 5000 ms.
    if (UserProfile.name.isEmpty()) {
        AdvOfficePager1->setCurrentWidget(AdvOfficePage3);
        zv::ui::BalloonHint::show(AdvOfficePage3->Shape1, _("Before you begin..."), _("Please, enter your details."),
                                  zv::ui::BalloonHint::Icon::Information, 5000);
    }
    // The panels are refreshed only after the settings and profile fields have been loaded; then
    // the saved colour style is applied.
    Profile->UpdateBmiPanel();
    Profile->UpdateBmrPanel(AdvOfficePage3->ComboBoxEx1->currentIndex());
    ApplyColorStyle(AdvOfficePage3->ComboBox1->currentIndex());
    {
        // "Show All" is shown without re-running the food query it stands for.
        const QSignalBlocker quiet(AdvOfficePage2->AdvComboBox1);
        AdvOfficePage2->AdvComboBox1->setCurrentIndex(0);
    }
    AdvOfficePage7->MonthCalendar1->setSelectedDate(QDate::currentDate());
    // The three exit handlers run once, as if the user had left each field, on the values loaded
    // in FormCreate.
    Profile->MaskEdit1Exit();
    Profile->MaskEdit2Exit();
    Profile->MaskEdit3Exit();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Once the program is ending, any later close event is accepted without asking again.
    if (m_ending) {
        event->accept();
        return;
    }
    // A quit without asking accepts the event and stops the event loop at once.
    if (QuitWithoutAsking) {
        event->accept();
        m_ending = true;
        QCoreApplication::quit();
        return;
    }
    bool mayClose = false;
    // mayClose starts as false, so if FormCloseQuery throws, for example on a bad number in a
    // field, the window stays open.
    zv::ui::guarded(this, [&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    m_ending = true;
    QCoreApplication::quit();
}

bool TForm1::FormCloseQuery()
{
    if (QuitWithoutAsking)
        return true;
    const auto answer = zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Confirmation,
                                                 _("Do you really want to quit this programme?"),
                                                 zv::ui::Dialogs::Buttons::YesNo);
    // Any answer but Yes, including closing the box, keeps the window.
    if (answer != zv::ui::Dialogs::Result::Yes)
        return false;
    const zv::IniFile ini(settingsPath());
    // The fields are saved only after Yes. If the duration is not a whole number, nothing is
    // saved; if only the portion is bad, the duration has already been written.
    ini.writeInteger(Settings, QStringLiteral("min"), wholeNumberOf(AdvOfficePage1->Edit_Trajanje_Aktivnosti->text()));
    ini.writeInteger(Morvin, QStringLiteral("gr"), wholeNumberOf(AdvOfficePage2->Edit_Porcija->text()));
    return true;
}

// close() goes through closeEvent, so this button asks the same question as the window's own
// close.
void TForm1::AdvToolBarButton2Click() { close(); }

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key event travels from the focused control up to the window; take it once, where it starts.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // The filter sees the event at each widget it passes. Only the focused widget, or the
        // window itself when nothing has focus, counts, so each press is handled once.
        const bool first = widget && (widget == focus || (!focus && widget == this));
        // Keys pressed in other windows, such as the dialogs, do not move the sequence on.
        if (first && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            FormKeyDown(key->key(), key->modifiers());
        }
    }
    // The event is never consumed here; it goes on to its target as usual.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The press of Ctrl itself counts as a key with Ctrl held, although Qt reports the modifiers as they were
    // before it went down.
    if (!(modifiers & Qt::ControlModifier) && key != Qt::Key_Control)
        return;
    // Trace: Ctrl+Z sets 2, and a following Ctrl+V shows the message and returns to 1. Releasing
    // Ctrl and pressing it again in between resets to 1, because the Ctrl press is not V.
    const int expected = KeySequencePos == 1 ? Qt::Key_Z : Qt::Key_V;
    if (key == expected) {
        if (KeySequencePos == 2) {
            KeySequencePos = 1;
            zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Information, _("It`s gonna be just fiiiine! :-)"));
        } else {
            KeySequencePos = 2;
        }
        return;
    }
    // A wrong key starts the sequence again, but a Z already counts as its first step, so Ctrl+Z,
    // Ctrl+Z, Ctrl+V still succeeds.
    KeySequencePos = key == Qt::Key_Z ? 2 : 1;
}

void TForm1::AppRestart()
{
    // Ending without a new instance would leave the user with nothing: stay, and say so.
    if (!zv::sys::startProgram(QCoreApplication::applicationFilePath()))
        throw zv::Error(_("Zelvora could not be started again. Please close it and start it yourself."));
    // Set before quitting, so closeEvent accepts without the quit question.
    m_ending = true;
    QCoreApplication::quit();
}

void TForm1::srClick()
{
    // Choosing the item has already flipped its mark, so restoring it first makes isChecked tell
    // whether sr is the language in force. With Lang en, sr flips on, is reset to off, and the
    // switch goes ahead.
    restoreLanguageMarks();
    if (sr->isChecked()) {
        zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Information, _("This language is already in use."));
        return;
    }
    SwitchLanguage(QStringLiteral("sr"), QStringLiteral("sr"));
}

void TForm1::enClick()
{
    restoreLanguageMarks();
    if (en->isChecked()) {
        zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Information, _("This language is already in use."));
        return;
    }
    // The English catalog code is en_US, while its table prefix is en.
    SwitchLanguage(QStringLiteral("en_US"), QStringLiteral("en"));
}

void TForm1::restoreLanguageMarks()
{
    // A checkable menu item flips its own mark when chosen; the mark belongs to the language in force, which
    // only a restart changes.
    en->setChecked(Lang != QLatin1String("sr"));
    sr->setChecked(Lang == QLatin1String("sr"));
}

void TForm1::SwitchLanguage(const QString& languageCode, const QString& tablePrefix)
{
    const zv::IniFile ini(settingsPath());
    // Both settings are written before the question, so declining the restart still switches the
    // language at the next start.
    ini.writeString(Settings, QStringLiteral("Lang"), languageCode);
    ini.writeString(Settings, QStringLiteral("DB_Prefix"), tablePrefix);
    const auto answer = zv::ui::Dialogs::message(this, zv::ui::Dialogs::Kind::Confirmation,
                                                 _("Zelvora must be restarted to reflect all changes."));
    // Only Ok restarts; any other answer keeps the program running in the current language.
    if (answer == zv::ui::Dialogs::Result::Ok)
        AppRestart();
}

void TForm1::Helpustranslate1Click() { zv::sys::openUrl(Installation.translationPage); }

void TForm1::ComboBox1Change()
{
    const int index = AdvOfficePage3->ComboBox1->currentIndex();
    // The index is saved before it is applied.
    zv::IniFile(settingsPath()).writeInteger(Settings, QStringLiteral("ColorStyle"), index);
    ApplyColorStyle(index);
}

void TForm1::ApplyColorStyle(int index)
{
    const ColorStyle s = colorStyle(index);
    for (const char* name : kStyledPanels)
        if (auto* panel = findChild<zv::ui::HeaderPanel*>(QString::fromLatin1(name)))
            panel->setColors(s.from, s.to, s.border);
    // The tool bar, found by object name, gets a vertical gradient; the button text is white on a
    // dark end colour and black on a light one.
    findChild<QToolBar*>(QStringLiteral("AdvToolBar1"))
        ->setStyleSheet(QStringLiteral("QToolBar#AdvToolBar1 { border: none; background: qlineargradient(x1:0, "
                                       "y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); } QToolBar#AdvToolBar1 QToolButton "
                                       "{ color: %3; }")
                            .arg(s.toolbarFrom.name(), s.toolbarTo.name(),
                                 s.toolbarTo.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
    // Only the last style puts a gradient on the selected tab; the others clear the tab bar's
    // style sheet.
    AdvOfficePager1->tabBar()->setStyleSheet(s.tabStyle);
}

void TForm1::createDialogs()
{
    // The dialogs are made without a parent and kept as members; the destructor deletes them.
    Form_DodajAktivnost = new TForm_DodajAktivnost();
    zv::translateWindow(Form_DodajAktivnost);
    Form_DodajNamirnicu = new TForm_DodajNamirnicu();
    zv::translateWindow(Form_DodajNamirnicu);
    Form_PleaseWait = new TForm_PleaseWait(); // stays in English
    Form_PickDate = new TForm_PickDate();
    zv::translateWindow(Form_PickDate);
    // The date picker's calendar follows the interface language's locale, like the planner's month
    // calendar.
    Form_PickDate->PlannerCalendar1->setLocale(zv::translation::uiLocale());
}
