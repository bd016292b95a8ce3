// The My Data and Ideal Weight pages and the status bar, driven as a user drives them.
#include "app/mainwindow.h"
#include "core/inifile.h"
#include "profile/statusbar.h"
#include "session/session.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace zvtest;
using zv::profile::StatusCell;
using zv::ui::BalloonHint;
using zv::ui::Dialogs;
using zv::ui::MaskedEdit;

namespace {

// Returns the value of the first line that starts with key followed by '=', trimmed, whatever
// section it sits in; the match is case-sensitive. A key that is not there yields "<missing>", so
// a check against an expected value fails with a readable text instead of passing on an empty
// string.
QString lineOf(const QByteArray& ini, const QByteArray& key)
{
    for (const QByteArray& line : ini.split('\n'))
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    return QStringLiteral("<missing>");
}

// What a control shows: a list its current entry, a field its text.
QString shownIn(QWidget* root, const char* name)
{
    // A combo box reports its selected entry; any other control name falls through to textOf, so
    // one data column can name either kind of control.
    if (auto* list = root->findChild<QComboBox*>(QLatin1String(name)))
        return list->currentText();
    return textOf(root, name);
}

} // namespace

// Each test function builds its own ProgramFolder and starts the program on it, so no file or
// window state carries from one function to the next; each _data function feeds rows to the
// function of the same stem.
class TestProfilePage : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and before every data row, so
    // Dialogs::lastShown only ever reports a box raised by the current row.
    void init() { Dialogs::reset(); }
    void saveRefusesMissingOrBadField_data();
    void saveRefusesMissingOrBadField();
    void saveWithoutGenderStoresNothing();
    void successfulSave();
    void lifestyleIsStoredBeforeRecomputing();
    void genderClickMovesIdealWeightButNotBmr();
    void poundsAndKilograms_data();
    void poundsAndKilograms();
    void emptyWeightFieldKeepsPartnerWithoutABox();
    void zeroHeightShowsNoInfinity();
    void settingsPanelSave();
    void handEditedNumbersReadAsDefaults_data();
    void handEditedNumbersReadAsDefaults();
    void budgetBelowZeroShowsAnEmptyBar();
    void ownBudgetStoredAndReadBack();
    void ownBudgetOutsideItsRangeIsRefused_data();
    void ownBudgetOutsideItsRangeIsRefused();
    void serbianPanelsHaveNoEnglish();
};

// Each row fills everything else and then spoils one required field: the name with blanks only, a
// height, age or weight left empty, or a height of 0, which is refused just like an empty one.
void TestProfilePage::saveRefusesMissingOrBadField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("name") << QByteArray("Edit1") << QStringLiteral("   ");
    QTest::newRow("height") << QByteArray("MaskEdit5") << QString();
    QTest::newRow("height 0") << QByteArray("MaskEdit5") << QStringLiteral("0");
    QTest::newRow("age") << QByteArray("MaskEdit6") << QString();
    QTest::newRow("start") << QByteArray("MaskEdit1") << QString();
    QTest::newRow("goal") << QByteArray("MaskEdit2") << QString();
    QTest::newRow("current") << QByteArray("MaskEdit3") << QString();
}

// Name and female gender are set first, so the row's field is the only thing that can make Save
// refuse.
void TestProfilePage::saveRefusesMissingOrBadField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    QWidget* w = p.window.get();
    typeInto(w, "Edit1", QStringLiteral("Ana"));
    QTest::mouseClick(child<QRadioButton>(w, "RadioButton_Zena"), Qt::LeftButton);
    // The name is a plain line edit; the masked fields get the row's text through setValue,
    // without simulated keys.
    if (field == "Edit1")
        child<QLineEdit>(w, "Edit1")->setText(text);
    else
        child<MaskedEdit>(w, field.constData())->setValue(text);
    // Cleared after filling, so a box raised while the fields were set up cannot be mistaken for
    // one raised by Save.
    Dialogs::reset();

    QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
    BalloonHint* balloon = BalloonHint::current();
    QVERIFY(balloon);
    QCOMPARE(balloon->header(), QStringLiteral("Error"));
    QCOMPARE(balloon->text(), QStringLiteral("Please, enter valid data."));
    QCOMPARE(balloon->iconName(), QStringLiteral("error"));
    // Every missing or bad field is reported at Shape1, not at the field itself, so the message is
    // the same for all rows.
    QCOMPARE(balloon->anchor()->objectName(), QStringLiteral("Shape1"));
    // No INI file is created at all: a refused save writes nothing, not even the valid fields.
    QVERIFY(!folder.hasIni());
    // The refusal is a balloon only; no modal box appears.
    QVERIFY(!Dialogs::lastShown());
}

// Gender is the only thing left out here, and it gets its own message: the balloon points at the
// female button rather than at Shape1.
void TestProfilePage::saveWithoutGenderStoresNothing()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    QWidget* w = p.window.get();
    typeInto(w, "Edit1", QStringLiteral("Ana"));
    QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
    BalloonHint* balloon = BalloonHint::current();
    QVERIFY(balloon);
    QCOMPARE(balloon->header(), QStringLiteral("Error"));
    QCOMPARE(balloon->text(), QStringLiteral("Please tell us your gender..."));
    QCOMPARE(balloon->anchor()->objectName(), QStringLiteral("RadioButton_Zena"));
    QVERIFY(!folder.hasIni()); // not even the name
}

// Fills every field with valid data, saves once, checks each place the profile shows up, then
// restarts on the same folder to read it back.
void TestProfilePage::successfulSave()
{
    ProgramFolder folder;
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    // The Planner was opened once: its budget follows the save at once.
    openPage(w, "AdvOfficePage7");
    openPage(w, "AdvOfficePage3");
    // The leading blank typed before the name survives into the status cell and the file ("ime=
    // Ana Jović").
    typeInto(w, "Edit1", QStringLiteral(" Ana Jovi"));
    child<QLineEdit>(w, "Edit1")->insert(QStringLiteral("ć")); // QTest types ASCII only
    // The name cell follows every keystroke.
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Name), QStringLiteral(" Ana Jović"));
    QTest::mouseClick(child<QRadioButton>(w, "RadioButton_Zena"), Qt::LeftButton);
    typeInto(w, "MaskEdit5", QStringLiteral("175"));
    typeInto(w, "MaskEdit6", QStringLiteral("30"));
    typeInto(w, "MaskEdit1", QStringLiteral("90"));
    typeInto(w, "MaskEdit2", QStringLiteral("65"));
    typeInto(w, "MaskEdit3", QStringLiteral("70"));
    // MaskEdit9 is the pound partner of the current weight: typing 70 kg into MaskEdit3 fills it
    // with 154.3.
    QCOMPARE(textOf(w, "MaskEdit9"), QStringLiteral("154.3"));
    // Read before the click, so the difference counts only the replaces that Save causes.
    const int replacesBefore = zv::IniFile::replaceCount();
    QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
    // The seven keys reach the file in one replace: a failure cannot leave half a new profile on disk.
    QCOMPARE(zv::IniFile::replaceCount() - replacesBefore, 1);

    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->header(), QStringLiteral("Success"));
    QCOMPARE(BalloonHint::current()->text(), QStringLiteral("Successfully completed."));
    // Compared byte for byte, so key order, spelling and the absence of any other key all matter.
    // Height is written as lowercase visina, yet other tests seed Visina and still get that
    // height, and the restart below reads 175 back from it.
    QCOMPARE(folder.readIni(),
             QByteArray("[Morvin]\nime= Ana Jović\ntezina-start=90\ntezina-cilj=65\nGender=1\n"
                        "tezina-trenutna=70\nvisina=175\nAge=30\n"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::StartWeight), QStringLiteral("Start: 90 kg"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::GoalWeight), QStringLiteral("Goal: 65 kg"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Progress), QStringLiteral("Currently 70 kg"));
    // From 90 kg towards 65 kg is 25 kg; at 70 kg, 20 of them are gone, so 20/25 = 80 percent.
    QCOMPARE(statusBarOf(w)->progressCell()->percent(), 80);
    // 70 kg over 1.75 m squared: 70 / 3.0625 = 22.857, shown as 22.86.
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmi), QStringLiteral("BMI: 22.86"));
    QCOMPARE(statusBarOf(w)->animationCell()->animation(), QStringLiteral("female"));
    // Weights below 100 appear with a leading blank, here " 70".
    QCOMPARE(textOf(w, "Edit_Vasa_Tezina"), QStringLiteral(" 70"));
    QVERIFY(panelText(w, "acHeaderPanel_BMI").startsWith(QStringLiteral("[B]Your BMI is 22.86 kg/m2[] ")));
    QVERIFY(panelText(w, "acHeaderPanel_BMI").contains(QStringLiteral("[BU]your weight is normal[].")));
    // Female, 70 kg, 175 cm, 30 years, lying in bed: 70*9.5634 + 655.0955 + 175*1.8496 - 30*4.6756 = 1507.9455.
    QVERIFY2(panelText(w, "acHeaderPanel_BMR").contains(QStringLiteral("[B]Basal Metabolic Rate is 1508 KCal[].")),
             qPrintable(panelText(w, "acHeaderPanel_BMR")));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1508 kcal"));
    QCOMPARE(textOf(w, "Label_BMR"), QStringLiteral("1508"));
    // The Planner bar's maximum is the daily budget. It is already 1508 because the Planner page
    // was opened before Save.
    QCOMPARE(child<QProgressBar>(w, "AdvProgressBar1")->maximum(), 1508);
    // With no lifestyle stored, the budget equals the rounded BMR, 1508.
    QCOMPARE(w->session().metrics().budget, 1508);

    // The next start reads back what was saved.
    p = {};
    RunningProgram again = startProgram(folder);
    QCOMPARE(textOf(again.window.get(), "MaskEdit5"), QStringLiteral("175"));
    QVERIFY(child<QRadioButton>(again.window.get(), "RadioButton_Zena")->isChecked());
    // The restart opens on AdvOfficePage1, not on the page the first run left open.
    QCOMPARE(again.window->pager()->currentWidget()->objectName(), QStringLiteral("AdvOfficePage1"));
}

void TestProfilePage::lifestyleIsStoredBeforeRecomputing()
{
    ProgramFolder folder;
    // Seeded without LifeStyle: BMR is 70*9.5634 + 655.0955 + 170*1.8496 - 30*4.6756 = 1498.6975,
    // shown as 1499.
    folder.writeIni("[Morvin]\nime=Ana\nGender=1\ntezina-trenutna=70\nVisina=170\nAge=30\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1499 kcal"));
    auto* list = child<QComboBox>(w, "ComboBoxEx1");
    // The key click only reaches the combo box when its window is active and the box holds focus.
    QApplication::setActiveWindow(w);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down); // a user's choice of the next item
    QCOMPARE(list->currentIndex(), 1);
    // The new lifestyle is in the file at once, without pressing Save, and the BMR cell is
    // recomputed from it.
    QCOMPARE(lineOf(folder.readIni(), "LifeStyle"), QStringLiteral("1"));
    // 1498.6975 × 1.2 = 1798.437, shown as 1798.
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1798 kcal"));
    openPage(w, "AdvOfficePage7"); // made now, with the budget in force
    QCOMPARE(textOf(w, "Label_BMR"), QStringLiteral("1798"));
    // The session keeps the factor of the chosen entry, 1.2 for index 1.
    QCOMPARE(w->session().metrics().lifestyleFactor, 1.2);
}

// A gender click changes the animation and the ideal weight at once, while the BMR panel keeps its
// old text until Save.
void TestProfilePage::genderClickMovesIdealWeightButNotBmr()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\nGender=1\ntezina-trenutna=70\nVisina=170\nAge=30\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage4");
    // The seeded woman of 70 kg and 170 cm has a BMI of 70 / 2.89 = 24.22, the number the male
    // case below starts from.
    QVERIFY(panelText(w, "acHeaderPanel_IdealWeight")
                .startsWith(
                    QStringLiteral("My ideal BMI is [B]21.59 kg/m2[], and my ideal body weight is [B]62.39 kg.[]")));
    // Kept so that, after the gender change, the BMR panel can be shown to be word for word the
    // same.
    const QString bmrBefore = panelText(w, "acHeaderPanel_BMR");

    openPage(w, "AdvOfficePage3");
    QTest::mouseClick(child<QRadioButton>(w, "RadioButton_Muskarac"), Qt::LeftButton);
    // The click reaches the status bar's animation at once, with no Save.
    QCOMPARE(statusBarOf(w)->animationCell()->animation(), QStringLiteral("male"));
    openPage(w, "AdvOfficePage4");
    // Male, BMI 24.22: 24.22 * 0.5 + 11.5 = 23.61.
    QVERIFY2(panelText(w, "acHeaderPanel_IdealWeight").startsWith(QStringLiteral("My ideal BMI is [B]23.61 kg/m2[]")),
             qPrintable(panelText(w, "acHeaderPanel_IdealWeight")));
    QCOMPARE(panelText(w, "acHeaderPanel_BMR"), bmrBefore); // waits for Save
}

void TestProfilePage::poundsAndKilograms_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("partner");
    QTest::addColumn<QString>("expected");
    // Each row types into one field and reads its partner in the other unit: 70 kg gives 154.3 lb,
    // and 154.3 lb gives 70 kg back.
    QTest::newRow("kg -> lb") << QByteArray("MaskEdit2") << QStringLiteral("70") << QByteArray("MaskEdit8")
                              << QStringLiteral("154.3");
    // From pounds to kilograms the result is a whole kilogram, shown with a leading blank below
    // 100.
    QTest::newRow("lb -> kg") << QByteArray("MaskEdit9") << QStringLiteral("154.3") << QByteArray("MaskEdit3")
                              << QStringLiteral(" 70");
    // 220.5 lb gives exactly 100 kg; with three digits there is no leading blank.
    QTest::newRow("lb 220.5 -> 100") << QByteArray("MaskEdit7") << QStringLiteral("220.5") << QByteArray("MaskEdit1")
                                     << QStringLiteral("100");
}

void TestProfilePage::poundsAndKilograms()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, partner);
    QFETCH(QString, expected);
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    // Switches the page directly on the pager rather than through openPage.
    p.window->pager()->setCurrentWidget(child<QWidget>(p.window.get(), "AdvOfficePage3"));
    typeInto(p.window.get(), field.constData(), typed);
    QCOMPARE(textOf(p.window.get(), partner.constData()), expected);
    // A conversion never raises a box.
    QVERIFY(!Dialogs::lastShown());
}

void TestProfilePage::emptyWeightFieldKeepsPartnerWithoutABox()
{
    // Leaving a field is no moment for a box: a field without a number leaves its partner alone, and a value
    // too large for the partner is said in a balloon at the field left.
    ProgramFolder folder;
    // With only the name stored, the goal defaults to 70 kg and the start weight to 100 kg, whose
    // pound partner is 220.5.
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    p.window->pager()->setCurrentWidget(child<QWidget>(p.window.get(), "AdvOfficePage3"));
    // Emptying the goal's pound field leaves its kilogram partner at the default " 70".
    typeInto(p.window.get(), "MaskEdit8", QString());
    QVERIFY(!Dialogs::lastShown());
    QCOMPARE(textOf(p.window.get(), "MaskEdit2"), QStringLiteral(" 70"));

    // The other direction behaves the same: an empty start weight leaves its pound field at 220.5.
    typeInto(p.window.get(), "MaskEdit1", QString());
    QVERIFY(!Dialogs::lastShown());
    QCOMPARE(textOf(p.window.get(), "MaskEdit7"), QStringLiteral("220.5"));

    // 500 kg is 1102.3 lb, more than the pound field holds: refused rather than cut to 110.3.
    typeInto(p.window.get(), "MaskEdit1", QStringLiteral("500"));
    QVERIFY(!Dialogs::lastShown());
    QVERIFY(BalloonHint::current());
    // The balloon sits at the field the value was typed into, not at the pound field it could not
    // fill.
    QCOMPARE(BalloonHint::current()->anchor(), child<QWidget>(p.window.get(), "MaskEdit1"));
    QCOMPARE(BalloonHint::current()->text(), QStringLiteral("The value 1102.3 is too large for this field."));
    QCOMPARE(textOf(p.window.get(), "MaskEdit7"), QStringLiteral("220.5"));
}

// A stored height of 0 would make BMI a division by zero; every panel must still show finite text.
void TestProfilePage::zeroHeightShowsNoInfinity()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\nVisina=0\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage4");
    // All four places that show a height-based number are joined into one string, so a single
    // check covers them.
    const QString shown = panelText(w, "acHeaderPanel_BMI") + statusBarOf(w)->cellText(StatusCell::Bmi)
        + panelText(w, "acHeaderPanel_IdealWeight") + panelText(w, "acHeaderPanel_BMR");
    QVERIFY2(!shown.contains(QStringLiteral("inf"), Qt::CaseInsensitive)
                 && !shown.contains(QStringLiteral("nan"), Qt::CaseInsensitive),
             qPrintable(shown));
    // Both panels must still say something rather than go blank.
    QVERIFY(!panelText(w, "acHeaderPanel_BMI").isEmpty());
    QVERIFY(!panelText(w, "acHeaderPanel_IdealWeight").isEmpty());
}

void TestProfilePage::settingsPanelSave()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    QWidget* w = p.window.get();
    openPage(p.window.get(), "AdvOfficePage3");
    // An empty MaskEdit4 is the one invalid value the settings Save must refuse.
    typeInto(w, "MaskEdit4", QString());
    QTest::mouseClick(child<QPushButton>(w, "Button_MojePostavkeZapamti"), Qt::LeftButton);
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->text(), QStringLiteral("Enter some valid number."));
    QCOMPARE(BalloonHint::current()->anchor()->objectName(), QStringLiteral("MaskEdit4"));
    // The refused save leaves the file exactly as seeded.
    QCOMPARE(folder.readIni(), QByteArray("[Morvin]\nime=Ana\n"));

    typeInto(w, "MaskEdit4", QStringLiteral("7"));
    for (const char* name : {"CheckBox_IscrtajSlike", "CheckBox_StartMaximized"}) {
        auto* box = child<QCheckBox>(w, name);
        // Clicked at x = 8, on the check indicator, so the click toggles the box; afterwards
        // LoadImages reads 0 and StartMaximized 1.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); // on the box itself
    }
    // The fake dialog answers the next box with Ok, so the information box after Save needs no
    // user.
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "Button_MojePostavkeZapamti"), Qt::LeftButton);
    // Settings take effect only after a restart, and the box says so.
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("The changes will be made after you restart the programme."));
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Information);
    const QByteArray ini = folder.readIni();
    QVERIFY2(ini.contains("FatLevel= 7\n"), ini.constData()); // the field's text, leading blank kept
    QCOMPARE(lineOf(ini, "LoadImages"), QStringLiteral("0"));
    QCOMPARE(lineOf(ini, "StartMaximized"), QStringLiteral("1"));
}

void TestProfilePage::handEditedNumbersReadAsDefaults_data()
{
    // A value its field cannot hold reads as the key's default, like a value that does not convert: the field,
    // the status bar and every panel then use that same number.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("shown");
    // Height must be positive; -5 gives the default 180.
    QTest::newRow("negative height") << QByteArray("Visina=-5") << QByteArray("MaskEdit5") << QStringLiteral("180");
    QTest::newRow("start weight nan") << QByteArray("tezina-start=nan") << QByteArray("MaskEdit1")
                                      << QStringLiteral("100");
    QTest::newRow("huge current weight") << QByteArray("tezina-trenutna=2147483647") << QByteArray("MaskEdit3")
                                         << QStringLiteral("100");
    // Ages are shown padded to three characters, so the default 18 appears as " 18".
    QTest::newRow("huge age") << QByteArray("Age=2147483647") << QByteArray("MaskEdit6") << QStringLiteral(" 18");
    // A four-digit goal does not fit its field, so 1000 gives way to the default " 70".
    QTest::newRow("four-digit goal") << QByteArray("tezina-cilj=1000") << QByteArray("MaskEdit2")
                                     << QStringLiteral(" 70");
    // A lifestyle the list does not have: the list shows its first entry, and the budget uses its factor 1.
    for (const char* index : {"-5", "6", "-1"})
        QTest::newRow(QByteArray("lifestyle ").append(index).constData())
            << QByteArray("LifeStyle=").append(index) << QByteArray("ComboBoxEx1")
            << QStringLiteral("Lying in bed (BMR)");
    // An own budget its field would refuse is no own budget: the field is empty and the computed budget counts.
    for (const char* value : {"0", "499", "10000", "-2200", "2200kcal"})
        QTest::newRow(QByteArray("own budget ").append(value).constData())
            << QByteArray("OwnBudget=").append(value) << QByteArray("OwnBudget") << QStringLiteral("    ");
}

void TestProfilePage::handEditedNumbersReadAsDefaults()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, field);
    QFETCH(QString, shown);
    ProgramFolder folder;
    // Every row also seeds min=0xFFFFFFFF under [Settings], so the Edit_Trajanje_Aktivnosti check
    // below runs against the same value in each row. The row's own line is appended under
    // [Morvin].
    folder.writeIni("[Settings]\nmin=0xFFFFFFFF\n[Morvin]\nime=Ana\nGender=1\n" + line + "\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();

    // First, the bad value must have been replaced in the control it feeds.
    QCOMPARE(shownIn(w, field.constData()), shown);
    QCOMPARE(textOf(w, "Edit_Trajanje_Aktivnosti"), QStringLiteral(" 60")); // written back as 60, not 1 or -1
    // With every value at its default: female, 18 years, 180 cm, 100 kg.
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::StartWeight), QStringLiteral("Start: 100 kg"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::GoalWeight), QStringLiteral("Goal: 70 kg"));
    // The default 100 kg at 180 cm: 100 / 3.24 = 30.864, shown as 30.86.
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmi), QStringLiteral("BMI: 30.86"));
    QVERIFY(panelText(w, "acHeaderPanel_BMI").startsWith(QStringLiteral("[B]Your BMI is 30.86 kg/m2[] ")));
    // 100*9.5634 + 655.0955 + 180*1.8496 - 18*4.6756 = 1860.2027, at the factor 1 of lifestyle 0.
    QCOMPARE(w->session().metrics().budget, 1860);
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1860 kcal"));
    // A minus sign or nan in either panel would mean a bad stored value got past the defaults.
    for (const char* name : {"acHeaderPanel_BMI", "acHeaderPanel_BMR"})
        QVERIFY2(!panelText(w, name).contains(u'-') && !panelText(w, name).contains(QStringLiteral("nan")),
                 qPrintable(panelText(w, name)));
    // A nan start weight must not reach the status cell either.
    QVERIFY(!statusBarOf(w)->cellText(StatusCell::StartWeight).contains(QStringLiteral("nan")));
}

void TestProfilePage::budgetBelowZeroShowsAnEmptyBar()
{
    // An age of 999 drives the equations far below zero.
    ProgramFolder folder;
    // Age 999 with 150 cm and 50 kg.
    folder.writeIni("[Morvin]\nime=Ana\nGender=0\nAge=999\nVisina=150\ntezina-trenutna=50\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage7");
    auto* bar = child<QProgressBar>(w, "AdvProgressBar1");
    // A range of 0 to 0 would be drawn as a busy animation.
    QVERIFY(bar->maximum() > bar->minimum());
    // The bar rests at its minimum and so is drawn empty.
    QCOMPARE(bar->value(), bar->minimum());
    // The negative budget is shown as 0 in the label and the status cell, and the panel shows no
    // minus sign.
    QCOMPARE(textOf(w, "Label_BMR"), QStringLiteral("0"));
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 0 kcal"));
    QVERIFY2(!panelText(w, "acHeaderPanel_BMR").contains(u'-'), qPrintable(panelText(w, "acHeaderPanel_BMR")));
}

void TestProfilePage::ownBudgetStoredAndReadBack()
{
    ProgramFolder folder;
    // LifeStyle=3 gives the factor 1.55 of "Moderate exercise", as the steps text below spells
    // out.
    folder.writeIni("[Morvin]\nime=Ana\nGender=1\ntezina-trenutna=70\nVisina=170\nAge=30\nLifeStyle=3\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage3");
    // Female, 70 kg, 170 cm, 30 years, moderate exercise: 1498.6975 x 1.55 = 2323.
    const QString computedSteps = QStringLiteral(
        "[B]Basal metabolic rate[] by the Harris-Benedict equation for women:\n"
        u"9.5634 \u00D7 70 kg + 655.0955 + 1.8496 \u00D7 170 cm \u2212 4.6756 \u00D7 30 years = [B]1498.7 kcal[]\n\n"
        "[B]Daily budget[] with the lifestyle factor of \"Moderate exercise\":\n"
        u"1498.7 kcal \u00D7 1.55 = [B]2323 kcal a day[]");
    // The whole text is compared, including the × and − signs and the [B] markers.
    QCOMPARE(panelText(w, "BudgetSteps"), computedSteps);
    // No own budget is stored, so the field is blank.
    QCOMPARE(textOf(w, "OwnBudget").trimmed(), QString());

    typeInto(w, "OwnBudget", QStringLiteral("1650"));
    QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
    // The own budget is stored through the ordinary My Data Save.
    QCOMPARE(BalloonHint::current()->header(), QStringLiteral("Success"));
    QCOMPARE(lineOf(folder.readIni(), "OwnBudget"), QStringLiteral("1650"));
    const QString ownSteps = computedSteps
        + QStringLiteral("\n\n[B]Your own daily budget of 1650 kcal[] replaces the computed one: the Planner and the "
                         "Progress page use it.");
    // With an own budget the computed steps stay, and one sentence is appended.
    QCOMPARE(panelText(w, "BudgetSteps"), ownSteps);
    // The status cell marks an own budget with "(own)".
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1650 kcal (own)"));
    // The session's budget is the own 1650, not the computed 2323.
    QCOMPARE(w->session().metrics().budget, 1650);
    // The BMR panel still tells what the body needs.
    QVERIFY(panelText(w, "acHeaderPanel_BMR").contains(QStringLiteral("[B]Basal Metabolic Rate is 2323 KCal[].")));

    // A change of the way of life moves the computed steps, not the own budget.
    auto* list = child<QComboBox>(w, "ComboBoxEx1");
    QApplication::setActiveWindow(w);
    list->setFocus();
    // One step down moves to the entry after index 3, and the steps at once show the new computed
    // budget: 2585 kcal, about 1.725 times the 1498.7 kcal base.
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(panelText(w, "BudgetSteps").contains(QStringLiteral("[B]2585 kcal a day[]")));
    // The own budget still wins in the status cell after the lifestyle change.
    QCOMPARE(statusBarOf(w)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1650 kcal (own)"));

    // The next start reads it back.
    p = {};
    RunningProgram again = startProgram(folder);
    MainWindow* w2 = again.window.get();
    // The stored own budget fills its field again on start and is the budget in force.
    QCOMPARE(textOf(w2, "OwnBudget"), QStringLiteral("1650"));
    QCOMPARE(statusBarOf(w2)->cellText(StatusCell::Bmr), QStringLiteral("BMR: 1650 kcal (own)"));
    QCOMPARE(w2->session().metrics().budget, 1650);
}

void TestProfilePage::ownBudgetOutsideItsRangeIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    // Both values lie below 500, the lower bound the message names.
    QTest::newRow("0") << QStringLiteral("0");
    QTest::newRow("499") << QStringLiteral("499");
}

void TestProfilePage::ownBudgetOutsideItsRangeIsRefused()
{
    QFETCH(QString, typed);
    ProgramFolder folder;
    // Starts with an own budget of 2000 already in force.
    const QByteArray ini = "[Morvin]\nime=Ana\nGender=1\nOwnBudget=2000\n";
    folder.writeIni(ini);
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage3");
    typeInto(w, "MaskEdit3", QStringLiteral("80")); // changed too, and not stored either
    typeInto(w, "OwnBudget", typed);
    QTest::mouseClick(child<QPushButton>(w, "Button_MojiPodaciPrimeni"), Qt::LeftButton);
    BalloonHint* balloon = BalloonHint::current();
    QVERIFY(balloon);
    QCOMPARE(balloon->header(), QStringLiteral("Error"));
    QCOMPARE(balloon->text(),
             QStringLiteral("Enter your own daily budget as a whole number from 500 to 9999 kcal, or "
                            "leave the field empty to use the computed budget."));
    QCOMPARE(balloon->iconName(), QStringLiteral("error"));
    QCOMPARE(balloon->anchor()->objectName(), QStringLiteral("OwnBudget"));
    // The file is byte-identical: neither the new own budget nor the changed weight is written, so
    // a refused save stores none of its fields.
    QCOMPARE(folder.readIni(), ini);
    // The budget in force stays the stored own budget of 2000.
    QCOMPARE(w->session().metrics().budget, 2000);
    QVERIFY(!Dialogs::lastShown());
}

void TestProfilePage::serbianPanelsHaveNoEnglish()
{
    ProgramFolder folder;
    // Lang and DB_Prefix are both sr. LifeStyle=1 with the same body as in the lifestyle test, so
    // the BMR is again 1798.
    folder.writeIni("[Settings]\nLang=sr\nDB_Prefix=sr\n[Morvin]\nime=Ana\nGender=1\ntezina-trenutna=70\nVisina=170\n"
                    "Age=30\nLifeStyle=1\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage4");
    QCOMPARE(panelText(w, "acHeaderPanel_BMR"),
             QStringLiteral("Uz vaš način života, vaš [B]bazalni metabolizam iznosi 1798 kcal[].\n\n"
                            "[I]To je količina energije koja je vašem telu potrebna da bi zadržalo istu težinu.[]"));
    // No English word left in any sentence of the panels.
    static const QStringList english = {QStringLiteral("the"),  QStringLiteral("your"),   QStringLiteral("is"),
                                        QStringLiteral("and"),  QStringLiteral("that"),   QStringLiteral("of"),
                                        QStringLiteral("body"), QStringLiteral("weight"), QStringLiteral("my")};
    for (const char* panel : {"acHeaderPanel_BMI", "acHeaderPanel_BMR", "acHeaderPanel_IdealWeight", "BudgetSteps"}) {
        const QString text = panelText(w, panel);
        QVERIFY(!text.isEmpty());
        // The text is lower-cased, then split at every run of non-letters. \p{L} keeps letters
        // such as š or č inside their words, and whole-word matching means "is" inside "iznosi"
        // does not count.
        const QStringList words = text.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}]+")),
                                                       Qt::SkipEmptyParts);
        for (const QString& word : english)
            QVERIFY2(!words.contains(word), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(panel), text)));
    }
}

// QTEST_MAIN supplies main, which creates the QApplication the widgets need and runs every slot;
// the .moc include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestProfilePage)
#include "tst_profilepage.moc"
