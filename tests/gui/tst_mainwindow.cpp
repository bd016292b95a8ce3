// The main window as a user meets it: the first start, a start with a full settings file, bad settings files
// and databases, the quit question and the hidden key sequence.
#include "app/mainwindow.h"
#include "app/splashscreen.h"
#include "core/inifile.h"
#include "core/installation.h"
#include "profile/statusbar.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/database.h"
#include "store/schema.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/maskededit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace zvtest;
using zv::profile::StatusCell;
using zv::ui::Dialogs;

// Each private slot is a Qt Test case, and init runs before every one of them, so each case starts
// a fresh program in its own ProgramFolder.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void firstStartShowsDefaultsAndGreeting();
    void fullSettingsFileFillsEveryField();
    void unreadableSettingsFallBackToDefaults();
    void unusableCatalogIsReportedAndTheRestWorks_data();
    void unusableCatalogIsReportedAndTheRestWorks();
    void missingInstallationFileIsNamed();
    void newerDatabaseIsOpenedReadOnlyWithANotice_data();
    void newerDatabaseIsOpenedReadOnlyWithANotice();
    void anOlderDiaryIsUpgradedBehindTheSplash();
    void aFoodReachesTheDiary();
    void quitAnsweredNoKeepsWindowAndFile();
    void quitAnsweredYesWritesOnlyDurationAndPortion();
    void quitBeforeFoodsPageOpenedKeepsPortion();
    void quitWithClearedFieldReportsAndStaysOpen();
    void refusedWriteAtQuitLetsTheUserLeave_data();
    void refusedWriteAtQuitLetsTheUserLeave();
    void keySequence_data();
    void keySequence();
};

namespace {

// Lowers the process's file-size limit while it lives; a write past it fails (SIGXFSZ ignored) instead of
// ending the process.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with an
    // error the program must handle instead of ending the process. The signal stays ignored after
    // the destructor runs.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Only the soft limit is lowered and the hard limit is kept from the saved copy, so no
        // privilege is needed and the destructor can raise the limit back.
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the limits read at construction, so the limit covers only the calls made while the
    // object lives.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    // Filled by getrlimit in the constructor and written back unchanged in the destructor.
    rlimit m_saved{};
};

} // namespace

// Runs before each case, so answers one case queued and the dialog it saw last do not carry into
// the next. firstStartShowsDefaultsAndGreeting relies on this when it expects nothing shown.
void TestMainWindow::init() { Dialogs::reset(); }

// No settings file is written, so every field shows its default and the first-start greeting
// appears.
void TestMainWindow::firstStartShowsDefaultsAndGreeting()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();

    QCOMPARE(w->windowTitle(), QStringLiteral("Zelvora 1.4 - Planner"));
    // 924 × 656, or no larger than the screen (the offscreen one is 800 × 600), never below the least size.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // On the offscreen 800 × 600 screen, expandedTo gives 800 × 600 and boundedTo then gives 800 ×
    // 600. On a 1024 × 480 screen, the result is 924 × 500, because the least size wins over the
    // screen's height.
    QCOMPARE(w->size(), QSize(924, 656).boundedTo(screen.expandedTo(QSize(800, 500))));
    QCOMPARE(w->minimumSize(), QSize(800, 500));
    QVERIFY(!w->isMaximized());
    QVERIFY(!Dialogs::lastShown()); // no error at a clean first start

    // My Data in front, greeting balloon at the picture frame.
    QCOMPARE(w->pager()->currentWidget()->objectName(), QStringLiteral("AdvOfficePage3"));
    // The balloon showing now, or null; it is checked before its fields are read.
    zv::ui::BalloonHint* balloon = zv::ui::BalloonHint::current();
    QVERIFY(balloon);
    QCOMPARE(balloon->header(), QStringLiteral("Before you begin..."));
    QCOMPARE(balloon->text(), QStringLiteral("Please, enter your details."));
    QCOMPARE(balloon->iconName(), QStringLiteral("information"));
    QCOMPARE(balloon->anchor()->objectName(), QStringLiteral("Shape1"));

    // Defaults in every field.
    QCOMPARE(textOf(w, "Edit_Trajanje_Aktivnosti"), QStringLiteral(" 60"));
    QVERIFY(
        !w->findChild<QWidget*>(QStringLiteral("Edit_Porcija"))); // the Foods page makes its controls when first opened
    // Bringing the Foods page forward makes its controls, and only after that do the lookups of
    // Edit_Porcija and its neighbours succeed.
    openPage(w, "AdvOfficePage2");
    // Texts are compared as the masked fields show them, leading spaces included: " 70" and " 18"
    // are padded, "100" and "30" fill their places. A change to a field's width changes these
    // expectations.
    QCOMPARE(textOf(w, "Edit_Porcija"), QStringLiteral(" 100"));
    QCOMPARE(textOf(w, "Edit_Vasa_Tezina"), QStringLiteral("100"));
    QCOMPARE(textOf(w, "Edit1"), QString());
    QCOMPARE(textOf(w, "MaskEdit1"), QStringLiteral("100"));
    QCOMPARE(textOf(w, "MaskEdit2"), QStringLiteral(" 70"));
    QCOMPARE(textOf(w, "MaskEdit3"), QStringLiteral("100"));
    QCOMPARE(textOf(w, "MaskEdit5"), QStringLiteral("180"));
    QCOMPARE(textOf(w, "MaskEdit6"), QStringLiteral(" 18"));
    QCOMPARE(textOf(w, "MaskEdit4"), QStringLiteral("30"));
    QCOMPARE(textOf(w, "MaskEdit7"), QStringLiteral("220.5"));
    QCOMPARE(textOf(w, "MaskEdit8"), QStringLiteral("154.3"));
    QCOMPARE(textOf(w, "MaskEdit9"), QStringLiteral("220.5"));
    QVERIFY(!child<QRadioButton>(w, "RadioButton_Zena")->isChecked());
    QVERIFY(!child<QRadioButton>(w, "RadioButton_Muskarac")->isChecked());
    QVERIFY(w->session().profile().isFemale); // the flag reads female although no button is chosen
    QVERIFY(child<QCheckBox>(w, "CheckBox_IscrtajSlike")->isChecked());
    QVERIFY(!child<QCheckBox>(w, "CheckBox_StartMaximized")->isChecked());
    // The Planner page is opened so its controls exist before HTMLCheckBox_3D and the combo boxes
    // are looked up.
    openPage(w, "AdvOfficePage7");
    QVERIFY(child<QCheckBox>(w, "HTMLCheckBox_3D")->isChecked());
    QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentText(), QStringLiteral("The funny thing"));
    QCOMPARE(child<QComboBox>(w, "ComboBoxEx1")->currentIndex(), 0);

    // English interface, "en" tables: the local food page and the custom-food panel are hidden.
    QVERIFY(w->englishAction()->isChecked());
    QVERIFY(!w->serbianAction()->isChecked());
    QCOMPARE(w->session().tablePrefix(), QStringLiteral("en"));
    auto* foodsPager = child<QTabWidget>(w, "AdvOfficePager2");
    // The local food page stays in the tab widget but its tab is hidden, so the check uses
    // isTabVisible on its index and not the page's own visibility.
    QVERIFY(!foodsPager->isTabVisible(foodsPager->indexOf(child<QWidget>(w, "AdvOfficePage6"))));
    QVERIFY(child<QWidget>(w, "acHeaderPanel_AkcijeNamirnice")->isHidden());

    // Status bar.
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::StartWeight), QStringLiteral("Start: 100 kg"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::GoalWeight), QStringLiteral("Goal: 70 kg"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Progress), QStringLiteral("Currently 100 kg"));
    // The start and current weights are both 100 kg, so no part of the way to 70 kg is done.
    QCOMPARE(statusBarOf(w)->progressCell()->percent(), 0);
    // Body metrics of the default profile, counted as female: 100 kg, 180 cm, 18 years, lying in bed.
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmi), QStringLiteral("BMI: 30.86"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1860 kcal"));
    // The My Data label shows the same BMR figure as the status bar, without its prefix and unit.
    QCOMPARE(textOf(w, "Label_BMR"), QStringLiteral("1860"));

    // The catalog summary counts the official foods and the selectable activities of the catalog.
    const auto catalog = zv::store::Database::open(
        {folder.file(QStringLiteral("exercise.db")), w->session().installation().catalogPassword, true, false});
    const qint64 activities = zv::store::Catalog(catalog, QStringLiteral("en")).selectableTotal();
    // Only a floor is asserted, because the exact count is read from the catalog and then checked
    // in the hint text.
    QVERIFY(activities > 300);
    // Spacing inside the markers is part of the text: the activity count follows "[B] ", with a
    // space, while the food count does not.
    QCOMPARE(textOf(w, "acHeaderPanel_Hint"),
             QStringLiteral("Zelvora currently contains [B]7413[] groceries, and[B] %1[] activities.").arg(activities));

    // Nothing was written by starting.
    QVERIFY(!folder.hasIni());
}

void TestMainWindow::fullSettingsFileFillsEveryField()
{
    ProgramFolder folder;
    // CRLF line endings are used on purpose. min=0x2D is read as 45, FatLevel= 5 keeps its space
    // (" 5"), Gender=0 selects the male button, LifeStyle=3 selects index 3, and the 0 flags clear
    // their check boxes.
    folder.writeIni("[Settings]\r\nLang=en_US\r\nDB_Prefix=en\r\nColorStyle=0\r\nmin=0x2D\r\nFatLevel= 5\r\n"
                    "LoadImages=0\r\nStartMaximized=1\r\n3DChart=0\r\n"
                    "[Morvin]\r\nGender=0\r\nLifeStyle=3\r\ngr=250\r\nime=Marko Marković\r\ntezina-start=95\r\n"
                    "tezina-cilj=80\r\ntezina-trenutna=90\r\nVisina=172\r\nAge=41\r\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();

    // With a name in the file, the first page is in front and no greeting balloon is shown.
    QCOMPARE(w->pager()->currentWidget()->objectName(), QStringLiteral("AdvOfficePage1"));
    QVERIFY(!zv::ui::BalloonHint::current());
    QVERIFY(w->isMaximized());
    QCOMPARE(textOf(w, "Edit_Trajanje_Aktivnosti"), QStringLiteral(" 45"));
    openPage(w, "AdvOfficePage2");
    QCOMPARE(textOf(w, "Edit_Porcija"), QStringLiteral(" 250"));
    QCOMPARE(textOf(w, "Edit1"), QStringLiteral("Marko Marković"));
    QCOMPARE(textOf(w, "Edit_Vasa_Tezina"), QStringLiteral(" 90"));
    QCOMPARE(textOf(w, "MaskEdit5"), QStringLiteral("172"));
    QCOMPARE(textOf(w, "MaskEdit6"), QStringLiteral(" 41"));
    QCOMPARE(textOf(w, "MaskEdit4"), QStringLiteral(" 5"));
    QVERIFY(child<QRadioButton>(w, "RadioButton_Muskarac")->isChecked());
    QVERIFY(!w->session().profile().isFemale);
    QCOMPARE(child<QComboBox>(w, "ComboBoxEx1")->currentIndex(), 3);
    QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentIndex(), 0);
    QVERIFY(!child<QCheckBox>(w, "CheckBox_IscrtajSlike")->isChecked());
    QVERIFY(child<QCheckBox>(w, "CheckBox_StartMaximized")->isChecked());
    openPage(w, "AdvOfficePage7");
    QVERIFY(!child<QCheckBox>(w, "HTMLCheckBox_3D")->isChecked());
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Name), QStringLiteral("Marko Marković"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::StartWeight), QStringLiteral("Start: 95 kg"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::GoalWeight), QStringLiteral("Goal: 80 kg"));
    // (95 − 90) / (95 − 80) = 5 / 15 = 33.3…, shown as 33 percent.
    QCOMPARE(statusBarOf(w)->progressCell()->percent(), 33);
    // Gender=0 reads as male, which picks the male animation.
    QCOMPARE(statusBarOf(w)->animationCell()->animation(), QStringLiteral("male"));
    QVERIFY(!Dialogs::lastShown());
}

void TestMainWindow::unreadableSettingsFallBackToDefaults()
{
    ProgramFolder folder;
    // Each line breaks a rule: it has no "=", a section header is left open, a value is empty or
    // not a number, a key appears twice, or the bytes are invalid UTF-8. The first Age, "12x", is
    // the one used, so the later "50" is never seen.
    QByteArray junk = "garbage line without equals\n[Settings\nmin==\nmin=abc\n[Morvin]\nAge=12x\nAge=50\n"
                      "ime=\xff\xfe broken\ngr=\n";
    // 100000 nines overflow any integer type, so Visina falls back to 180 instead of wrapping.
    junk += "Visina=" + QByteArray(100000, '9') + "\n";
    folder.writeIni(junk);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    QCOMPARE(textOf(w, "Edit_Trajanje_Aktivnosti"), QStringLiteral(" 60")); // "abc" and "=" are no numbers
    openPage(w, "AdvOfficePage2");
    // gr= has an empty value, so the default portion of 100 is kept.
    QCOMPARE(textOf(w, "Edit_Porcija"), QStringLiteral(" 100"));
    QCOMPARE(textOf(w, "MaskEdit6"), QStringLiteral(" 18")); // the first Age wins, and it is no number
    QCOMPARE(textOf(w, "MaskEdit5"), QStringLiteral("180"));
    // Only the readable tail is checked, because the invalid bytes decode to whatever replacement
    // the reader produces.
    QVERIFY(textOf(w, "Edit1").endsWith(QStringLiteral(" broken")));
    QCOMPARE(folder.readIni(), junk); // reading never rewrites the file
}

void TestMainWindow::unusableCatalogIsReportedAndTheRestWorks_data()
{
    QTest::addColumn<QString>("fault");
    // Both the wrong key and a file that is no database are expected to name the password, so the
    // message need not tell those two cases apart.
    QTest::addColumn<QString>("cause"); // a word of the message that names the cause
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("wrong key") << "key"
                               << "password";
    QTest::newRow("not a database") << "junk"
                                    << "password";
}

void TestMainWindow::unusableCatalogIsReportedAndTheRestWorks()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    ProgramFolder folder;
    const QString catalog = folder.file(QStringLiteral("exercise.db"));
    if (fault == QLatin1String("missing")) {
        QVERIFY(QFile::remove(catalog));
    } else if (fault == QLatin1String("key")) {
        QFile ini(folder.file(QStringLiteral("installation.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QByteArray text = ini.readAll();
        ini.close();
        text.replace("Password=", "Password=wrong");
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
    } else {
        // 4096 bytes of 'x' replace the catalog, so the file exists but cannot be read as a
        // database.
        QFile f(catalog);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    Dialogs::setNextAnswer(Dialogs::Result::Ok); // the error box at start, and no other
    RunningProgram p = startProgram(folder);
    // The single queued answer was taken, so at least one box was shown during start.
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    const QString text = Dialogs::lastShown()->text;
    QVERIFY2(text.contains(QStringLiteral("exercise.db")) && text.contains(cause, Qt::CaseInsensitive),
             qPrintable(text));
    // The official foods still open and are counted, and the window is up.
    QVERIFY(textOf(p.window.get(), "acHeaderPanel_Hint").contains(QStringLiteral("[B]7413[]")));
    QVERIFY(p.window->isVisible());
}

void TestMainWindow::missingInstallationFileIsNamed()
{
    ProgramFolder folder;
    // Removing installation.ini also removes the catalog password, yet the message must name this
    // file and not the catalog.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("installation.ini"))));
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    RunningProgram p = startProgram(folder);
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    // The file at fault is named, not the catalog it would have unlocked.
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("The installation file \"%1\" is missing.")
                 .arg(folder.file(QStringLiteral("installation.ini"))));
    QVERIFY(textOf(p.window.get(), "acHeaderPanel_Hint").contains(QStringLiteral("[B]7413[]")));
}

void TestMainWindow::newerDatabaseIsOpenedReadOnlyWithANotice_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("diary") << "planner.db";
    QTest::newRow("catalog") << "exercise.db";
}

void TestMainWindow::newerDatabaseIsOpenedReadOnlyWithANotice()
{
    // As a newer program leaves the file: a layout version beyond any this program knows.
    QFETCH(QString, name);
    ProgramFolder folder;
    const QString file = folder.file(name);
    // Only the catalog needs the installation's password; the diary is opened with an empty one.
    const QString password = name == QLatin1String("exercise.db")
        ? zv::Installation::load(folder.path()).catalogPassword
        : QString();
    {
        const auto db = zv::store::Database::open({file, password});
        // user_version is SQLite's header integer for the application's layout version; 1000 is
        // set here as a version the program cannot know.
        db.exec(QStringLiteral("PRAGMA user_version = 1000"));
    }
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    // Byte-for-byte snapshot compared after the program has run, to show that opening read-only
    // changed nothing.
    const QByteArray original = before.readAll();
    before.close();

    Dialogs::setNextAnswer(Dialogs::Result::Ok); // the notice, and no other box
    {
        RunningProgram p = startProgram(folder);
        QCOMPARE(Dialogs::pendingAnswers(), 0);
        QVERIFY(Dialogs::lastShown());
        QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Warning);
        const QString text = Dialogs::lastShown()->text;
        QVERIFY2(text.contains(file) && text.contains(QStringLiteral("version 1000"))
                     && text.contains(QStringLiteral("read-only")),
                 qPrintable(text));
        // It is read: the catalog's trees and the diary's day view still show.
        QVERIFY(textOf(p.window.get(), "acHeaderPanel_Hint").contains(QStringLiteral("[B]7413[]")));
        // The day view's tree still has rows, so the data was read despite the newer version.
        QVERIFY(child<QTreeView>(p.window.get(), "TreeView1")->model()->rowCount() > 0);
    }
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // Not even a header or journal write reached the file.
    QVERIFY(after.readAll() == original);
}

// A diary of the layout before the nutrients is filled at the start, while the splash says what takes the time.
void TestMainWindow::anOlderDiaryIsUpgradedBehindTheSplash()
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("planner.db"));
    // The database and its SQLite -wal and -shm companions are removed so that no state is left
    // from an earlier layout. A missing file is simply not removed.
    for (const QString& part : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
        QFile::remove(part);
    {
        const auto db = zv::store::Database::open({file, QString(), false, true});
        zv::store::Schema older = zv::store::diarySchema();
        // Keeping only the first two steps of the current schema gives the older layout that has
        // no nutrients.
        older.steps.resize(2);
        older.create(db);
        zv::store::upgradeSchema(db, older);
        // A row in that older layout; its nutrients are left to the upgrade at start to fill.
        db.exec(QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) "
                               "VALUES (150, 'Apples, raw, with skin', 78, '2024-05-01', 9003)"));
    }

    RunningProgram p = startProgram(folder);
    // The splash label still shows the upgrade's message once start has finished, so the test can
    // read what took the time.
    QCOMPARE(child<QLabel>(p.splash.get(), "LoadingLabel")->text(), QStringLiteral("Adding nutrients to the diary..."));
    const zv::store::Database* diary = p.window->session().diary().database();
    QVERIFY(diary);
    QCOMPARE(zv::store::schemaVersion(*diary), zv::store::diarySchema().version());
    // 150 g of the apples' 0.26 g protein per 100 g.
    const double protein = diary->query({QStringLiteral("SELECT protein FROM data"), {}}).real(0);
    // 0.26 × 1.5 is not exact in binary, so the result is compared within a tolerance instead of
    // with ==.
    QVERIFY2(qAbs(protein - 0.39) < 1e-9, qPrintable(QString::number(protein)));
}

void TestMainWindow::aFoodReachesTheDiary()
{
    // The road through three features: a food picked and a portion calculated on the Foods page, "Add for
    // Today", and the Planner's day view.
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage2");
    auto* grid = child<QTableView>(w, "DBAdvGrid1");
    int row = -1;
    // The row < 0 term in the condition stops the search at the first row whose column 2 holds
    // 9003.
    for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r)
        if (grid->model()->index(r, 2).data().toLongLong() == 9003) // Apples, raw, with skin: 52 kcal
            row = r;
    QVERIFY(row >= 0);
    const QModelIndex index = grid->model()->index(row, 0);
    // Scrolled first, so visualRect lies inside the viewport; otherwise the click would land off
    // the row.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    child<zv::ui::MaskedEdit>(w, "Edit_Porcija")->setValue(QStringLiteral("150"));
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajNamirnicu"), Qt::LeftButton);
    // The action is triggered directly instead of through its menu.
    child<QAction>(w, "AddforToday1")->trigger();
    QVERIFY(zv::ui::BalloonHint::current());
    QCOMPARE(zv::ui::BalloonHint::current()->header(), QStringLiteral("Success"));

    // The diary is opened a second time, so the check reads what reached the file and not the
    // window's model.
    const zv::store::Database diary = zv::store::Database::open({folder.file(QStringLiteral("planner.db"))});
    zv::store::Statement rows = diary.query({QStringLiteral("SELECT volume_gr, food_title, kcal, date_row, ndb_no "
                                                            "FROM data"),
                                             {}});
    QVERIFY(!rows.atEnd());
    QCOMPARE(rows.integer(0), 150);
    QCOMPARE(rows.text(1), QStringLiteral("Apples, raw, with skin"));
    // 52 kcal per 100 g × 150 g / 100 = 78.
    QCOMPARE(rows.integer(2), 78);
    // The stored date is today's ISO date; a run that crosses midnight could see a different day.
    QCOMPARE(rows.text(3), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(rows.integer(4), 9003);
    // Exactly one row was written: the cursor is at the end after the first.
    rows.next();
    QVERIFY(rows.atEnd());

    openPage(w, "AdvOfficePage7");
    QCOMPARE(textOf(w, "Label_Intake"), QStringLiteral("78"));
    // The Planner's grid and its intake label show the same single entry.
    QCOMPARE(child<QTableView>(w, "DBAdvGrid3")->model()->rowCount(), 1);
}

void TestMainWindow::quitAnsweredNoKeepsWindowAndFile()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    Dialogs::setNextAnswer(Dialogs::Result::No);
    // Clicking the title-bar button takes the same path as a user's close, quit question included.
    QTest::mouseClick(p.window->closeButton(), Qt::LeftButton);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Do you really want to quit this programme?"));
    QCOMPARE(Dialogs::lastShown()->buttons, Dialogs::Buttons::YesNo);
    QVERIFY(p.window->isVisible());
    // Answering No writes nothing, not even the values read at start.
    QCOMPARE(folder.readIni(), QByteArray("[Morvin]\nime=Ana\n"));
}

void TestMainWindow::quitAnsweredYesWritesOnlyDurationAndPortion()
{
    ProgramFolder folder;
    // The comment line, the blank line and the key order must all survive, since only two values
    // are replaced.
    const QByteArray before = "; my settings\n[Settings]\nColorStyle=2\nmin=60\n\n[Morvin]\nime=Ana\ngr=100\nAge=30\n";
    folder.writeIni(before);
    RunningProgram p = startProgram(folder);
    openPage(p.window.get(), "AdvOfficePage2");
    auto* duration = child<zv::ui::MaskedEdit>(p.window.get(), "Edit_Trajanje_Aktivnosti");
    auto* portion = child<zv::ui::MaskedEdit>(p.window.get(), "Edit_Porcija");
    duration->setValue(QStringLiteral("45"));
    portion->setValue(QStringLiteral("250"));
    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    // Snapshot of the replace counter, so the count of replaces made by this close can be
    // compared.
    const int replacesBefore = zv::IniFile::replaceCount();
    QVERIFY(p.window->close());
    QVERIFY(!p.window->isVisible());
    // Both values reach the file in one replace, so no crash can leave one new and the other old.
    QCOMPARE(zv::IniFile::replaceCount() - replacesBefore, 1);
    // Only min and gr change; every other byte is kept as it was.
    QCOMPARE(folder.readIni(),
             QByteArray("; my settings\n[Settings]\nColorStyle=2\nmin=45\n\n[Morvin]\nime=Ana\ngr=250\nAge=30\n"));
}

void TestMainWindow::quitBeforeFoodsPageOpenedKeepsPortion()
{
    ProgramFolder folder;
    folder.writeIni("[Settings]\nmin=60\n[Morvin]\nime=Ana\ngr=250\n");
    RunningProgram p = startProgram(folder);
    // The Foods page was never opened, so the portion field was never made.
    QVERIFY(!p.window->findChild<QWidget*>(QStringLiteral("Edit_Porcija")));
    child<zv::ui::MaskedEdit>(p.window.get(), "Edit_Trajanje_Aktivnosti")->setValue(QStringLiteral("45"));
    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    QVERIFY(p.window->close());
    // gr keeps 250 from the file, not the default 100, because a field that was never made has
    // nothing to write.
    QCOMPARE(folder.readIni(), QByteArray("[Settings]\nmin=45\n[Morvin]\nime=Ana\ngr=250\n"));
}

void TestMainWindow::quitWithClearedFieldReportsAndStaysOpen()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    openPage(p.window.get(), "AdvOfficePage2");
    child<zv::ui::MaskedEdit>(p.window.get(), "Edit_Trajanje_Aktivnosti")->setValue(QStringLiteral("30"));
    child<zv::ui::MaskedEdit>(p.window.get(), "Edit_Porcija")->clearValue();
    // Two answers are queued in order: Yes for the quit question, then Ok for the error box that
    // follows.
    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    // close returns false when the window refuses to close.
    QVERIFY(!p.window->close());
    QVERIFY(p.window->isVisible());
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    // The message quotes the empty text of the cleared portion field.
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("'' is not a valid integer value"));
    // Both values are checked before either is written: the file is as it was.
    QCOMPARE(folder.readIni(), QByteArray("[Morvin]\nime=Ana\n"));
}

void TestMainWindow::refusedWriteAtQuitLetsTheUserLeave_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("quitAnyway");
    QTest::newRow("folder in its place, quit") << "folder" << true;
    QTest::newRow("folder in its place, stay") << "folder" << false;
    QTest::newRow("write refused, quit") << "refused" << true;
    QTest::newRow("write refused, stay") << "refused" << false;
}

void TestMainWindow::refusedWriteAtQuitLetsTheUserLeave()
{
    QFETCH(QString, fault);
    QFETCH(bool, quitAnyway);
    ProgramFolder folder;
    const QByteArray before = "[Settings]\nmin=60\n[Morvin]\nime=Ana\ngr=100\n";
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(folder.iniPath())); // reads as defaults; no write can replace it, even as root
    else
        folder.writeIni(before);
    RunningProgram p = startProgram(folder);
    child<zv::ui::MaskedEdit>(p.window.get(), "Edit_Trajanje_Aktivnosti")->setValue(QStringLiteral("45"));

    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    // The second answer goes to the warning's Yes/No question about quitting without saving.
    Dialogs::setNextAnswer(quitAnyway ? Dialogs::Result::Yes : Dialogs::Result::No);
    bool closed = false;
    {
        // A file-size limit below the new file's size makes the write fail half-way, whoever runs the test.
        std::optional<FileSizeLimit> limit;
        if (fault == QLatin1String("refused"))
            limit.emplace(before.size() - 1);
        // The optional leaves scope right after close, so the limit is restored before the file is
        // read.
        closed = p.window->close();
    }
    // Both answers were taken: the quit question and the warning after the failed write.
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Warning);
    // The warning names the settings path first and ends with the question, so only its ends are
    // checked.
    QVERIFY2(Dialogs::lastShown()->text.startsWith(QStringLiteral("Unable to write to ") + folder.iniPath()),
             qPrintable(Dialogs::lastShown()->text));
    QVERIFY(Dialogs::lastShown()->text.endsWith(QStringLiteral("Quit without saving the duration and the portion?")));
    QCOMPARE(Dialogs::lastShown()->buttons, Dialogs::Buttons::YesNo);
    // Yes to the warning closes the window; No keeps it open.
    QCOMPARE(closed, quitAnyway);
    QCOMPARE(p.window->isVisible(), !quitAnyway);
    // The directory still stands; nothing was put in its place.
    if (fault == QLatin1String("folder"))
        QVERIFY(QFileInfo(folder.iniPath()).isDir());
    else
        QCOMPARE(folder.readIni(), before); // the old file, byte for byte
}

void TestMainWindow::keySequence_data()
{
    // Each step: a letter pressed with Ctrl held, '^' for Ctrl released and pressed again, '+' for Shift held
    // from then on.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("times"); // how often the message shows
    // Ctrl+Z followed by Ctrl+V, with Ctrl held throughout, shows the message once.
    QTest::newRow("Z V") << "ZV" << 1;
    // A repeated Z before V still counts.
    QTest::newRow("Z Z V") << "ZZV" << 1;
    // Any other letter between Z and V breaks the sequence.
    QTest::newRow("Z X V") << "ZXV" << 0;
    // Releasing Ctrl between the letters breaks the sequence even though it is pressed again.
    QTest::newRow("Ctrl released between") << "Z^V" << 0;
    QTest::newRow("V alone") << "V" << 0;
    // After one match the sequence starts again, so a second Z V shows the message a second time.
    QTest::newRow("twice") << "ZVZV" << 2;
    // Adding Shift to the held modifiers still matches.
    QTest::newRow("Shift makes no difference") << "+ZV" << 1;
}

void TestMainWindow::keySequence()
{
    QFETCH(QString, steps);
    QFETCH(int, times);
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    // The window is made active so the field can take focus; QTRY_COMPARE then waits until the
    // focus arrives.
    QApplication::setActiveWindow(p.window.get());
    QLineEdit* field = child<QLineEdit>(p.window.get(), "Edit_Vasa_Tezina");
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);

    // Real key events with Ctrl held, as the keyboard sends them (QTest's clicks would press Ctrl anew each
    // time); Qt reports the press of a modifier without that modifier.
    int keysSeen = 0;
    struct Counter : QObject {
        int* seen;
        explicit Counter(int* s) : seen(s) { }
        // Counts every key press that reaches the field and returns false, so each event goes on
        // to the field as usual.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++*seen;
            return false;
        }
    } counter(&keysSeen);
    field->installEventFilter(&counter);
    Qt::KeyboardModifiers held = Qt::ControlModifier;
    // sendEvent delivers at once and passes through the field's event filters, so the counter sees
    // each press.
    const auto send = [field](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
        QKeyEvent event(type, key, mods, text);
        QApplication::sendEvent(field, &event);
    };
    // Cleared after start, so nothing shown at start is counted. Two Ok answers cover the most any
    // row expects.
    Dialogs::reset();
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    int presses = 0;
    // The first Ctrl press carries no modifier, as the keyboard reports it.
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    ++presses;
    for (QChar c : steps) {
        if (c == QLatin1Char('^')) {
            send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            // The new Ctrl press carries the held modifiers minus Ctrl, like the first press.
            send(QEvent::KeyPress, Qt::Key_Control, held & ~Qt::ControlModifier);
            ++presses;
            continue;
        }
        if (c == QLatin1Char('+')) {
            // Shift's own press carries the mask held before it; Shift is added for the keys that
            // follow.
            send(QEvent::KeyPress, Qt::Key_Shift, held);
            held |= Qt::ShiftModifier;
            ++presses;
            continue;
        }
        // The text is the control character Ctrl gives the letter: 'Z' (90) − 64 = 26 and 'V' (86)
        // − 64 = 22.
        send(QEvent::KeyPress, c.unicode(), held, QString(QChar(c.unicode() - 64)));
        send(QEvent::KeyRelease, c.unicode(), held, QString(QChar(c.unicode() - 64)));
        ++presses;
    }
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    // Two answers were queued, so 2 minus those left is the number of boxes shown. For "ZVZV",
    // both are taken, giving 2.
    QCOMPARE(2 - Dialogs::pendingAnswers(), times);
    if (times)
        QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("It`s gonna be just fiiiine! :-)"));
    QCOMPARE(keysSeen, presses); // every key still reaches the focused field
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
