// The Activities page and the local food tree as a user drives them: picking activities and calculating, adding
// and removing one's own activities, exchange files, and what the catalog trees show after a rebuild.
#include "activities/addactivitydialog.h"
#include "app/mainwindow.h"
#include "exchange/exchangefile.h"
#include "foods/foodspage.h"
#include "session/session.h"
#include "store/catalog.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

using namespace zvtest;
using zv::ui::BalloonHint;
using zv::ui::Dialogs;
using zv::ui::MaskedEdit;

namespace {

const QString MyActivities = QStringLiteral("My activities");

// A tree as the user finds it: the food tree is made with the Foods page, when that is first opened.
QTreeWidget* tree(QWidget* window, const char* name)
{
    // The FoodsPage lookup runs on every call, but build() is called only when it finds a
    // FoodsPage and the name asked for is "TreeView2". Any other tree name goes straight to the
    // lookup below, so callers that reach TreeView1 never touch the Foods page.
    if (auto* foods = window->findChild<zv::foods::FoodsPage*>(); foods && qstrcmp(name, "TreeView2") == 0)
        foods->build();
    return child<QTreeWidget>(window, name);
}

// Scans only the top level and compares column 0 exactly, with no trimming and no case folding. It
// returns the first match, or null when no category has that caption.
QTreeWidgetItem* categoryNode(QTreeWidget* t, const QString& caption)
{
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->text(0) == caption)
            return t->topLevelItem(i);
    return nullptr;
}

// When the category is missing, the null parent ends the loop at once and null comes back. So null
// means either no such category or no such child, and the caller cannot tell which.
QTreeWidgetItem* node(QTreeWidget* t, const QString& category, const QString& caption)
{
    QTreeWidgetItem* parent = categoryNode(t, category);
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == caption)
            return parent->child(i);
    return nullptr;
}

// A missing category and an empty one both give an empty list. The isEmpty() checks below
// therefore pass whether "My activities" was never created or simply holds nothing. Captions come
// back in tree order, which is what the alphabet tests compare.
QStringList captionsUnder(QTreeWidget* t, const QString& category)
{
    QStringList captions;
    QTreeWidgetItem* parent = categoryNode(t, category);
    for (int i = 0; parent && i < parent->childCount(); ++i)
        captions << parent->child(i)->text(0);
    return captions;
}

// Clicks like a user: the row must be on screen, or visualItemRect() is empty and the click lands
// on the wrong place. Only the direct parent is expanded, which is enough for the two-level
// category/item trees used here. A failed QVERIFY only returns from this helper; the caller goes
// on, but the test is already marked failed.
void clickNode(QTreeWidget* t, QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(item);
    if (item->parent())
        t->expandItem(item->parent());
    t->scrollToItem(item);
    QTest::mouseClick(t->viewport(), button, {}, t->visualItemRect(item).center());
}

// Fills weight and duration, then presses Calculate. Selection is not touched, so the result uses
// whatever activity the tree last reported.
void calculate(QWidget* window, const QString& weight, const QString& minutes)
{
    typeInto(window, "Edit_Vasa_Tezina", weight, false);
    typeInto(window, "Edit_Trajanje_Aktivnosti", minutes, false);
    QTest::mouseClick(child<QPushButton>(window, "Button_SracunajAktivnost"), Qt::LeftButton);
}

// qobject_cast yields null when no top-level widget of that name exists or it is of another type,
// which is why every caller checks the pointer before use.
AddActivityDialog* openAddDialog(QWidget* window)
{
    QTest::mouseClick(child<QPushButton>(window, "AdvGlowButton1"), Qt::LeftButton);
    return qobject_cast<AddActivityDialog*>(topLevel("Form_DodajAktivnost"));
}

// The final check that the dialog has closed is what tells an accepted add apart from one the
// dialog refused and kept open.
void addActivity(QWidget* window, const QString& name, const QString& coefficient)
{
    AddActivityDialog* dialog = openAddDialog(window);
    QVERIFY(dialog && dialog->isVisible());
    typeInto(dialog, "ImeAktivnosti", name, false);
    typeInto(dialog, "Koeficijent", coefficient, false);
    QTest::mouseClick(child<QPushButton>(dialog, "AdvGlowButton2"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

// Whether the node shows that picture of the program folder, pixel for pixel.
bool showsPicture(const QTreeWidgetItem* item, const QString& file)
{
    // A node without an icon never matches, so a missing picture file or pictures turned off reads
    // as "shows no picture".
    const QIcon icon = item->icon(0);
    if (icon.isNull())
        return false;
    // Both sides are converted to ARGB32 so that a difference in pixel format alone cannot make
    // identical pictures compare unequal. The icon is rendered at the file's own size.
    const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
    return icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32) == expected;
}

// Looks at two levels only, categories and their direct children, which is the depth these trees
// are built to. It stops at the first icon found.
bool anyNodeHasPicture(QTreeWidget* t)
{
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = t->topLevelItem(i);
        if (!top->icon(0).isNull())
            return true;
        for (int j = 0; j < top->childCount(); ++j)
            if (!top->child(j)->icon(0).isNull())
                return true;
    }
    return false;
}

// CRLF settings text; the later tests that use it expect Serbian captions such as "Moje
// aktivnosti". It is also the base that LoadImages=0 is appended to, inside the same section.
const QByteArray SerbianIni = "[Settings]\r\nLang=sr\r\nDB_Prefix=sr\r\n";

// Truncate makes the file hold exactly these bytes even if a file of that name already exists. The
// QFile destructor closes and flushes it before the program reads it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Each slot starts its own program in a fresh ProgramFolder, so catalogs and settings changed by
// one test do not reach the next.
class TestActivitiesPage : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() before every test function and before every data row, so Dialogs state
    // is reset for each case.
    void init() { Dialogs::reset(); }
    void workedExampleThroughOwnActivity();
    void categoryNodes_data();
    void categoryNodes();
    void clickOnEmptySpaceKeepsTheLastActivity();
    void emptyFieldsComeBeforeTheMissingActivity();
    void addDialogRefuses_data();
    void addDialogRefuses();
    void nameWithBracketsShownAsTyped();
    void nameWithQuotesAndBlanksShownAndRemoved();
    void escapeClosesWithoutAddingAndNextOpeningIsEmpty();
    void exportThenImportIntoAnEmptySet();
    void importReportsSkippedLines();
    void exportMendsNamesOfAnOlderCatalog();
    void foodExportImportThroughFoodButtons();
    void fatIcons_data();
    void fatIcons();
    void missingPictureFileAndPicturesOff();
    void treesFollowTheAlphabet_data();
    void treesFollowTheAlphabet();
    void rebuildDisablesRemoveAndScrollsToTop();
    void englishFoodTreeWaitsForAChange_data();
    void englishFoodTreeWaitsForAChange();
    void pleaseWaitFollowsTheBox();
    void ownActivityButtonsStayPut();
    void closedCatalogButtonsSayWhy_data();
    void closedCatalogButtonsSayWhy();
};

// Worked example: coefficient 5.994 at 70 kg for 60 minutes gives 5.994 × 70 × 1 = 419.58, shown
// as 420 kcal. The catalog's Jogging at 7.0 gives 7 × 70 = 490.
void TestActivitiesPage::workedExampleThroughOwnActivity()
{
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    QTreeWidget* t = tree(w, "TreeView1");

    // An own activity named like the catalog's "Jogging", which has another coefficient.
    addActivity(w, QStringLiteral("Jogging"), QStringLiteral("5.994"));
    // The own activity does not replace the catalog row of the same name: "Running" still holds
    // its Jogging.
    QVERIFY(node(t, QStringLiteral("Running"), QStringLiteral("Jogging")));
    // Right after an add nothing of one's own is selected, so Remove starts disabled.
    QVERIFY(!child<QPushButton>(w, "AdvGlowButton2")->isEnabled());

    clickNode(t, node(t, MyActivities, QStringLiteral("Jogging")));
    QCOMPARE(child<zv::ui::HeaderPanel>(w, "acHeaderPanel_KalkulatorAktivnosti")->rightCaption(),
             QStringLiteral("Jogging"));
    // Remove becomes enabled only when the selected node lies under "My activities".
    QVERIFY(child<QPushButton>(w, "AdvGlowButton2")->isEnabled());
    calculate(w, QStringLiteral("70"), QStringLiteral("60"));
    QCOMPARE(panelText(w, "acHeaderPanel_UtrosiliSte").split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("[B]Jogging, 60 min[]"), QString(),
                          QStringLiteral("You have burnt [B]420 kcal[]"), QStringLiteral("420 kcal = [B]1758 KJ[]")}));
    QCOMPARE(panelText(w, "acHeaderPanel_Hint").split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("Did you know..."), QStringLiteral("1758 KJ of energy can:"),
                          QStringLiteral("- run a car for 39 seconds at 80 Km/h"),
                          QStringLiteral("- drive a light bulb of 60W for 502 minutes")}));

    // The catalog's Jogging keeps its own coefficient (7.0: 490 kcal) and cannot be removed.
    clickNode(t, node(t, QStringLiteral("Running"), QStringLiteral("Jogging")), Qt::RightButton);
    QVERIFY(!child<QPushButton>(w, "AdvGlowButton2")->isEnabled());
    // No new weight or duration is typed; the 70 and 60 entered earlier are used again.
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajAktivnost"), Qt::LeftButton);
    QVERIFY2(panelText(w, "acHeaderPanel_UtrosiliSte").contains(QStringLiteral("[B]490 kcal[]")),
             qPrintable(panelText(w, "acHeaderPanel_UtrosiliSte")));

    // Removing the own one leaves the catalog's row; Calculate still uses the removed activity.
    clickNode(t, node(t, MyActivities, QStringLiteral("Jogging")));
    // The queued Yes answers the confirmation that Remove asks. The text checked next shows which
    // name the question was about.
    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Are you sure you want to delete Jogging?"));
    QVERIFY(!node(t, MyActivities, QStringLiteral("Jogging")));
    QVERIFY(node(t, QStringLiteral("Running"), QStringLiteral("Jogging")));
    QVERIFY(!child<QPushButton>(w, "AdvGlowButton2")->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajAktivnost"), Qt::LeftButton);
    QVERIFY(panelText(w, "acHeaderPanel_UtrosiliSte").contains(QStringLiteral("[B]420 kcal[]")));
    // A Catalog in "en" over the session's store. Exactly one "Jogging" must be left, the
    // catalog's own, so the removal deleted only the user's row.
    const zv::store::Catalog catalog(*program.window->session().catalog(), QStringLiteral("en"));
    QCOMPARE(catalog.activitiesByName(QStringLiteral("Jogging")).size(), 1);
}

// Category nodes are selectable. Whether one computes depends on the catalog's data for that
// category, not on the node being a category.
void TestActivitiesPage::categoryNodes_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("resultStart");
    // Aerobics carries a coefficient of its own (7.3: 70 kg for 60 minutes burn 511 kcal); Walking does not.
    QTest::newRow("with a coefficient") << QStringLiteral("Aerobics")
                                        << QStringLiteral("[B]Aerobics, 60 min[]\n\nYou have burnt [B]511 kcal[]");
    // For a category without a coefficient, Calculate behaves as if nothing were chosen.
    QTest::newRow("without") << QStringLiteral("Walking") << QStringLiteral("Please, select an activity.");
}

void TestActivitiesPage::categoryNodes()
{
    QFETCH(QString, category);
    QFETCH(QString, resultStart);
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    clickNode(tree(w, "TreeView1"), categoryNode(tree(w, "TreeView1"), category));
    // A category is never one's own activity, so Remove stays off.
    QVERIFY(!child<QPushButton>(w, "AdvGlowButton2")->isEnabled());
    calculate(w, QStringLiteral("70"), QStringLiteral("60"));
    QVERIFY2(panelText(w, "acHeaderPanel_UtrosiliSte").startsWith(resultStart),
             qPrintable(panelText(w, "acHeaderPanel_UtrosiliSte")));
    // Only the refusing row checks the hint panel; it must be empty when no result was computed.
    if (resultStart.startsWith(QLatin1String("Please")))
        QCOMPARE(panelText(w, "acHeaderPanel_Hint"), QString());
}

// A click below every row must not lose the activity already chosen for Calculate, yet it clears
// the name that Remove works with.
void TestActivitiesPage::clickOnEmptySpaceKeepsTheLastActivity()
{
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    QTreeWidget* t = tree(w, "TreeView1");
    clickNode(t, node(t, QStringLiteral("Running"), QStringLiteral("Jogging")));
    // Collapsing everything and scrolling to the end leaves free space at the foot of the
    // viewport. The point 2 pixels above the bottom edge is then checked to hold no row before it
    // is clicked; if the tree ever filled the viewport, the test would stop here instead of
    // clicking a node.
    t->collapseAll();
    t->scrollToBottom();
    const QPoint below(5, t->viewport()->height() - 2);
    QVERIFY(!t->itemAt(below));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, below);

    calculate(w, QStringLiteral("70"), QStringLiteral("60"));
    QVERIFY(panelText(w, "acHeaderPanel_UtrosiliSte").startsWith(QStringLiteral("[B]Jogging, 60 min[]")));
    // The click emptied the selected name: Remove has nothing to remove.
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    // The empty-space click leaves Remove disabled, so the test turns it on directly. This reaches
    // the Remove handler's own check for an empty name, which answers with a warning box.
    child<QPushButton>(w, "AdvGlowButton2")->setEnabled(true);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Warning);
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Please, choose one of your activities."));
}

// With no activity chosen and both fields empty, the balloon error on the calculator panel comes
// first, and the result panel is left as it was. Only once both fields hold values does the
// missing activity get reported.
void TestActivitiesPage::emptyFieldsComeBeforeTheMissingActivity()
{
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    const QString resultBefore = panelText(w, "acHeaderPanel_UtrosiliSte");
    calculate(w, QString(), QString());
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->header(), QStringLiteral("Error"));
    QCOMPARE(BalloonHint::current()->iconName(), QStringLiteral("error"));
    QCOMPARE(BalloonHint::current()->anchor(), child<QWidget>(w, "acHeaderPanel_KalkulatorAktivnosti"));
    QCOMPARE(panelText(w, "acHeaderPanel_UtrosiliSte"), resultBefore);

    calculate(w, QStringLiteral("70"), QStringLiteral("60"));
    QCOMPARE(panelText(w, "acHeaderPanel_UtrosiliSte"), QStringLiteral("Please, select an activity."));
}

// "field" is the objectName of the edit that the balloon must point at and that must get the
// focus. The rows fix the order of the checks.
void TestActivitiesPage::addDialogRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("no name") << QString() << QStringLiteral("5.994") << QByteArray("ImeAktivnosti")
                             << QStringLiteral("You must enter the type of the activity.");
    // A name of blanks only counts as no name, so the name is trimmed at least for this check.
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("5.994") << QByteArray("ImeAktivnosti")
                                 << QStringLiteral("You must enter the type of the activity.");
    // The name is checked first.
    QTest::newRow("neither") << QStringLiteral(" ") << QString() << QByteArray("ImeAktivnosti")
                             << QStringLiteral("You must enter the type of the activity.");
    // No coefficient with a valid name moves the error to Koeficijent.
    QTest::newRow("no digit") << QStringLiteral("Rowing") << QString() << QByteArray("Koeficijent")
                              << QStringLiteral("You  must enter the coefficient.");
    // A name that an exchange file could not carry.
    QTest::newRow("delimiter in the name")
        << QStringLiteral("Row|delimiter|ing") << QStringLiteral("5.994") << QByteArray("ImeAktivnosti")
        << QStringLiteral("The name must not hold the text \"|delimiter|\", "
                          "which separates the fields of exchange files.");
}

void TestActivitiesPage::addDialogRefuses()
{
    QFETCH(QString, name);
    QFETCH(QString, coefficient);
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    AddActivityDialog* dialog = openAddDialog(w);
    QVERIFY(dialog && dialog->isVisible());
    typeInto(dialog, "ImeAktivnosti", name, false);
    typeInto(dialog, "Koeficijent", coefficient, false);
    // Checked before the Add click, while typing has left the focus in the coefficient field.
    QVERIFY2(child<QLabel>(dialog, "Label2")->isVisible(), "the note shows while the coefficient has the focus");
    QTest::mouseClick(child<QPushButton>(dialog, "AdvGlowButton2"), Qt::LeftButton);

    // A refused add keeps the dialog open with the balloon on the offending field.
    QVERIFY(dialog->isVisible());
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->header(), QStringLiteral("Error"));
    QCOMPARE(BalloonHint::current()->text(), text);
    QCOMPARE(BalloonHint::current()->anchor()->objectName(), QString::fromLatin1(field));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(field));
    // No row at all may reach "My activities" in any refused case.
    QVERIFY(captionsUnder(tree(w, "TreeView1"), MyActivities).isEmpty());
}

// The name goes through the panel's markup, then through QTextDocument::toPlainText(). Equality
// with the raw name proves the bracket tags were escaped rather than applied.
void TestActivitiesPage::nameWithBracketsShownAsTyped()
{
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    QTreeWidget* t = tree(w, "TreeView1");
    // Panel tags in a name (as an exchange file may bring them) are part of the name, not formatting.
    const QString name = QStringLiteral("Run [B]fast[] [red]now [[I]");
    // Coefficient 6 at 70 kg for 60 minutes gives 6 × 70 × 1 = 420 kcal, which the second check
    // expects.
    addActivity(w, name, QStringLiteral("6"));
    clickNode(t, node(t, MyActivities, name));
    calculate(w, QStringLiteral("70"), QStringLiteral("60"));
    auto* panel = child<zv::ui::HeaderPanel>(w, "acHeaderPanel_UtrosiliSte");
    QTextDocument shown;
    shown.setHtml(panel->textLabel()->text());
    QCOMPARE(shown.toPlainText().split(u'\n').value(0), name + QStringLiteral(", 60 min"));
    QVERIFY(shown.toPlainText().contains(QStringLiteral("You have burnt 420 kcal")));
}

void TestActivitiesPage::nameWithQuotesAndBlanksShownAndRemoved()
{
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    QTreeWidget* t = tree(w, "TreeView1");
    // Two leading blanks and one trailing blank, quotes, a semicolon and "--". The list comparison
    // shows the name is stored and shown without trimming or escaping losses.
    const QString name = QStringLiteral("  Bob's \"fast\" run; -- ");
    addActivity(w, name, QStringLiteral("8.2"));
    QCOMPARE(captionsUnder(t, MyActivities), QStringList{name});
    // The comparison panel is emptied after an add.
    QCOMPARE(panelText(w, "acHeaderPanel_Hint"), QString());

    clickNode(t, node(t, MyActivities, name));
    QVERIFY(child<QPushButton>(w, "AdvGlowButton2")->isEnabled());
    // Not confirmed: nothing changes.
    Dialogs::setNextAnswer(Dialogs::Result::No);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    // After the No, the own activity is still listed unchanged.
    QCOMPARE(captionsUnder(t, MyActivities), QStringList{name});

    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    // The question quotes the name exactly, blanks included.
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Are you sure you want to delete ") + name + QLatin1Char('?'));
    QVERIFY(captionsUnder(t, MyActivities).isEmpty());
}

void TestActivitiesPage::escapeClosesWithoutAddingAndNextOpeningIsEmpty()
{
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    AddActivityDialog* dialog = openAddDialog(w);
    typeInto(dialog, "ImeAktivnosti", QStringLiteral("Rowing"), false);
    typeInto(dialog, "Koeficijent", QStringLiteral("8.2"), false);
    // Escape is pressed in the coefficient field itself, so the dialog closes even while a masked
    // edit holds the focus.
    QTest::keyClick(child<MaskedEdit>(dialog, "Koeficijent"), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(captionsUnder(tree(w, "TreeView1"), MyActivities).isEmpty());

    // The same dialog is looked up again. It must open cleared, not with "Rowing" and "8.2" left
    // from the escaped attempt.
    dialog = openAddDialog(w);
    QVERIFY(dialog->isVisible());
    QCOMPARE(child<QLineEdit>(dialog, "ImeAktivnosti")->text(), QString());
    // The masked coefficient edit shows only its decimal point when empty; the trimming removes
    // the blank digit places around it.
    QCOMPARE(child<MaskedEdit>(dialog, "Koeficijent")->text().trimmed(), QStringLiteral("."));
    child<QPushButton>(dialog, "AdvGlowButton_Help")->click();
    QVERIFY(BalloonHint::current());
    QCOMPARE(BalloonHint::current()->text(), AddActivityDialog::helpText());
    QCOMPARE(BalloonHint::current()->iconName(), QStringLiteral("information"));
    // Closed here so the help balloon and the dialog do not stay open when the program is torn
    // down.
    dialog->close();
}

// The records exported before are compared with those after a full remove and re-import, name and
// coefficient in order.
void TestActivitiesPage::exportThenImportIntoAnEmptySet()
{
    ProgramFolder folder;
    QTemporaryDir files;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    QTreeWidget* t = tree(w, "TreeView1");
    const zv::store::Catalog catalog(*program.window->session().catalog(), QStringLiteral("en"));
    // The blanks around " Evening walk " must survive the file: the captions after import still
    // hold them.
    addActivity(w, QStringLiteral(" Evening walk "), QStringLiteral("2.5"));
    addActivity(w, QStringLiteral("Rowing"), QStringLiteral("8.2"));
    const QList<zv::store::ActivityRecord> before = catalog.exportActivities();

    // The chosen name ends in .txt, yet the file must appear as list.morvina. So the export
    // replaces the extension with its own instead of keeping the one given.
    Dialogs::setNextFileName(files.filePath(QStringLiteral("list.txt")));
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton3"), Qt::LeftButton);
    QCOMPARE(Dialogs::lastFileDialog()->filter, QStringLiteral("ZV activity files (*.morvina)"));
    const QString file = files.filePath(QStringLiteral("list.morvina"));
    QVERIFY(QFile::exists(file));

    for (const QString& name : {QStringLiteral(" Evening walk "), QStringLiteral("Rowing")}) {
        clickNode(t, node(t, MyActivities, name));
        Dialogs::setNextAnswer(Dialogs::Result::Yes);
        QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    }
    QVERIFY(catalog.exportActivities().isEmpty());
    // Taken after both removals, so every imported row must get a new id above it. The import
    // inserts rows; it does not restore the old ones.
    const qint64 lastId = catalog.lastId(zv::store::Catalog::Table::Activities);

    Dialogs::setNextFileName(file);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton4"), Qt::LeftButton);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Information);
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("The import of the user's activities successfully completed. Click OK and wait until "
                            "the data from the base are loaded."));
    // " Evening walk " sorts before "Rowing" because its leading blank comes before any letter.
    QCOMPARE(captionsUnder(t, MyActivities), (QStringList{QStringLiteral(" Evening walk "), QStringLiteral("Rowing")}));
    const QList<zv::store::ActivityRecord> after = catalog.exportActivities();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].name, before[i].name);
        QCOMPARE(after[i].coefficient, before[i].coefficient);
    }
    // Every imported "Rowing" is new (id above lastId), sits under category id 47 and is marked
    // custom.
    for (const zv::store::Activity& a : catalog.activitiesByName(QStringLiteral("Rowing")))
        QVERIFY(a.id > lastId && a.categoryId == 47 && a.custom);
}

// Four lines: two valid and two without separators. The blank before " 8.200" and its trailing
// zeros do not make a line invalid.
void TestActivitiesPage::importReportsSkippedLines()
{
    ProgramFolder folder;
    QTemporaryDir files;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    const QString file = files.filePath(QStringLiteral("mixed.morvina"));
    writeFile(file, "Evening walk|delimiter|2.5\r\nno fields here\r\nRowing|delimiter| 8.200\r\nnor here\r\n");

    Dialogs::setNextFileName(file);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton4"), Qt::LeftButton);
    // The text must equal importMessage(2, 2, 2) word for word, and it also has to mention the two
    // skipped lines.
    QCOMPARE(Dialogs::lastShown()->text, zv::exchange::importMessage(2, 2, 2));
    QVERIFY(Dialogs::lastShown()->text.contains(QStringLiteral("2 lines were skipped")));
    QCOMPARE(captionsUnder(tree(w, "TreeView1"), MyActivities),
             (QStringList{QStringLiteral("Evening walk"), QStringLiteral("Rowing")}));

    // A file without a valid line: a warning that nothing was imported, never a success.
    const QString bad = files.filePath(QStringLiteral("bad.morvina"));
    writeFile(bad, "no fields here\r\nRowing|delimiter|1 0\r\n");
    Dialogs::setNextFileName(bad);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton4"), Qt::LeftButton);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Warning);
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("Nothing was imported: no line of the file holds a valid entry. 2 lines were skipped "
                            "because they hold no valid entry; the first is line 1."));
    // Still 2: the failed import neither added nor duplicated anything.
    QCOMPARE(captionsUnder(tree(w, "TreeView1"), MyActivities).size(), 2);

    // A file that cannot be read: the error box names it, nothing is added.
    Dialogs::setNextFileName(files.filePath(QStringLiteral("missing.morvina")));
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton4"), Qt::LeftButton);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::lastShown()->text.contains(QStringLiteral("missing.morvina")));
    QCOMPARE(captionsUnder(tree(w, "TreeView1"), MyActivities).size(), 2);
}

// Catalog::addActivity writes straight to the store and bypasses the dialog. That is how names
// holding a line break or a tab get in here.
void TestActivitiesPage::exportMendsNamesOfAnOlderCatalog()
{
    ProgramFolder folder;
    QTemporaryDir files;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    // Names an older version stored: a line break and a tab.
    const zv::store::Catalog catalog(*program.window->session().catalog(), QStringLiteral("en"));
    QVERIFY(catalog.addActivity(QStringLiteral("Morning\nwalk"), QStringLiteral("2.5")));
    QVERIFY(catalog.addActivity(QStringLiteral("Tab\there"), QStringLiteral("3")));
    QVERIFY(catalog.addActivity(QStringLiteral("Rowing"), QStringLiteral("8.2")));

    // Given without an extension, the export writes "old.morvina".
    Dialogs::setNextFileName(files.filePath(QStringLiteral("old")));
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton3"), Qt::LeftButton);
    // Zero pending answers shows that the Ok queued above was taken by the box the export showed.
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Information);
    // The count 2 covers both names: the one with the line break and the one with the tab.
    QVERIFY2(Dialogs::lastShown()->text.startsWith(QStringLiteral("The file was written. 2 names held line breaks")),
             qPrintable(Dialogs::lastShown()->text));
    const zv::exchange::ActivityFile file = zv::exchange::readActivityFile(
        files.filePath(QStringLiteral("old.morvina")));
    // Read back through the exchange reader: all 3 records parse, none are skipped, and each break
    // or tab has become a single blank.
    QCOMPARE(file.skippedLines, 0);
    QCOMPARE(file.records.size(), 3);
    QCOMPARE(file.records.at(0).name, QStringLiteral("Morning walk"));
    QCOMPARE(file.records.at(1).name, QStringLiteral("Tab here"));
}

// Foods take the same route as activities through their own buttons and the .morvinn extension.
void TestActivitiesPage::foodExportImportThroughFoodButtons()
{
    ProgramFolder folder;
    folder.writeIni(SerbianIni);
    QTemporaryDir files;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    openPage(program.window.get(), "AdvOfficePage2");
    const QString in = files.filePath(QStringLiteral("in.morvinn"));
    // One food line with five fields joined by the separator text, ended by CRLF.
    writeFile(in, "Pasta|delimiter|100|delimiter|1.5|delimiter|20|delimiter|3.2\r\n");

    Dialogs::setNextFileName(in);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton7"), Qt::LeftButton);
    QVERIFY(Dialogs::lastFileDialog()->filter.endsWith(QStringLiteral("(*.morvinn)")));
    QCOMPARE(captionsUnder(tree(w, "TreeView2"), QStringLiteral("Moje namirnice")),
             QStringList{QStringLiteral("Pasta")});

    // Exported to "out" without an extension; the file is written as out.morvinn.
    Dialogs::setNextFileName(files.filePath(QStringLiteral("out")));
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton6"), Qt::LeftButton);
    QFile out(files.filePath(QStringLiteral("out.morvinn")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    // The export reproduces the imported line byte for byte, number formats and CRLF included.
    QCOMPARE(out.readAll(), QByteArray("Pasta|delimiter|100|delimiter|1.5|delimiter|20|delimiter|3.2\r\n"));
}

// The second and third columns name the picture file under images/ that foods with 29.9 and 30 fat
// should show. An empty name means no icon. With threshold 30, 29.9 is low and 30 is already high,
// so a value equal to the threshold counts as high.
void TestActivitiesPage::fatIcons_data()
{
    QTest::addColumn<QString>("fatLevel");
    QTest::addColumn<QString>("icon29_9");
    QTest::addColumn<QString>("icon30");
    QTest::newRow("threshold 30") << QStringLiteral("30") << QStringLiteral("fatlow") << QStringLiteral("fathi");
    // With threshold 0, every number reaches it, so both foods show the high picture.
    QTest::newRow("threshold 0") << QStringLiteral("0") << QStringLiteral("fathi") << QStringLiteral("fathi");
    // With an empty fat-level field, no food gets a fat icon.
    QTest::newRow("no number") << QString() << QString() << QString();
}

void TestActivitiesPage::fatIcons()
{
    QFETCH(QString, fatLevel);
    QFETCH(QString, icon29_9);
    QFETCH(QString, icon30);
    ProgramFolder folder;
    folder.writeIni(SerbianIni);
    QTemporaryDir files;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    // Got before the import, so the build of the food tree has already happened through tree().
    QTreeWidget* t = tree(w, "TreeView2");

    // The fat level as the My Data field shows it, saved or not.
    typeInto(w, "MaskEdit4", fatLevel, false);
    const QString file = files.filePath(QStringLiteral("fat.morvinn"));
    writeFile(file,
              "Fat 29.9|delimiter|100|delimiter|1|delimiter|29.9|delimiter|1\r\n"
              "Fat 30|delimiter|100|delimiter|1|delimiter|30|delimiter|1\r\n");
    // A stored fat that is not a number, which no dialog or file lets in, shows up with the import's rebuild.
    QVERIFY(zv::store::Catalog(*program.window->session().catalog(), QStringLiteral("sr"))
                .addFood(QStringLiteral("Fat x"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("x"),
                         QStringLiteral("1")));
    // The import rebuilds the food tree. That rebuild is where the fat level typed above and the
    // directly stored "Fat x" both come into effect.
    Dialogs::setNextFileName(file);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton7"), Qt::LeftButton);

    const QString category = QStringLiteral("Moje namirnice");
    // Fails with the food's name when its node is missing. When a picture is expected, it compares
    // the node's icon pixel for pixel with the picture file in the program folder.
    const auto expectIcon = [&](const QString& food, const QString& picture) {
        QTreeWidgetItem* item = node(t, category, food);
        QVERIFY2(item, qPrintable(food));
        if (picture.isEmpty())
            QVERIFY2(item->icon(0).isNull(), qPrintable(food));
        else
            QVERIFY2(showsPicture(item, folder.file(QStringLiteral("images/") + picture + QStringLiteral(".png"))),
                     qPrintable(food + QLatin1String(" shows no ") + picture));
    };
    expectIcon(QStringLiteral("Fat 29.9"), icon29_9);
    expectIcon(QStringLiteral("Fat 30"), icon30);
    // A fat value that is no number never gets an icon, whatever the threshold.
    expectIcon(QStringLiteral("Fat x"), QString());
    // Category nodes of the food tree never get a fat icon.
    QVERIFY(!showsPicture(categoryNode(t, category), folder.file(QStringLiteral("images/fathi.png"))));
}

// Two separate programs: one with a single picture file deleted, one with pictures turned off in
// the settings.
void TestActivitiesPage::missingPictureFileAndPicturesOff()
{
    {
        ProgramFolder folder;
        // With this file gone, only the nodes that would use it lose their icon. The catalog's
        // Jogging still shows its own picture.
        QVERIFY(QFile::remove(folder.file(QStringLiteral("images/korisnik.png"))));
        RunningProgram program = startProgram(folder);
        QWidget* w = program.window.get();
        QTreeWidget* t = tree(w, "TreeView1");
        addActivity(w, QStringLiteral("Rowing"), QStringLiteral("8.2"));
        QVERIFY(node(t, MyActivities, QStringLiteral("Rowing"))->icon(0).isNull());
        QVERIFY(categoryNode(t, MyActivities)->icon(0).isNull());
        QVERIFY(showsPicture(node(t, QStringLiteral("Running"), QStringLiteral("Jogging")),
                             folder.file(QStringLiteral("images/trcanje.png"))));
    }
    {
        ProgramFolder folder;
        // Appended after DB_Prefix, so LoadImages=0 lands in the same [Settings] section.
        folder.writeIni(SerbianIni + "LoadImages=0\r\n");
        RunningProgram program = startProgram(folder);
        QWidget* w = program.window.get();
        // The trees are still filled; only the pictures are left out.
        QVERIFY(tree(w, "TreeView1")->topLevelItemCount() > 0);
        QVERIFY(tree(w, "TreeView2")->topLevelItemCount() > 0);
        QVERIFY(!anyNodeHasPicture(tree(w, "TreeView1")));
        QVERIFY(!anyNodeHasPicture(tree(w, "TreeView2")));
        // The icon size of 0×0 means no room is kept for pictures in the rows either.
        QCOMPARE(tree(w, "TreeView1")->iconSize(), QSize(0, 0));
        // The rebuild after an add must not bring pictures back.
        addActivity(w, QStringLiteral("Rowing"), QStringLiteral("8.2"));
        QVERIFY(!anyNodeHasPicture(tree(w, "TreeView1")));
        QVERIFY(!anyNodeHasPicture(tree(w, "TreeView2")));
    }
}

void TestActivitiesPage::englishFoodTreeWaitsForAChange_data()
{
    QTest::addColumn<bool>("changeFirst");
    QTest::newRow("no change: empty") << false;
    QTest::newRow("a change before the Foods page is opened: built") << true;
}

// Without a language setting, the food tree stays empty on first opening of the Foods page. An add
// before opening triggers a rebuild that fills it.
void TestActivitiesPage::englishFoodTreeWaitsForAChange()
{
    QFETCH(bool, changeFirst);
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    if (changeFirst)
        addActivity(w, QStringLiteral("Rowing"), QStringLiteral("8.2"));
    openPage(program.window.get(), "AdvOfficePage2");
    // Compares emptiness with the data row: filled only when an add came first.
    QCOMPARE(tree(w, "TreeView2")->topLevelItemCount() > 0, changeFirst);
}

// Each row names the settings to use (empty means none are written), the tree, a category caption
// and the exact order of its children.
void TestActivitiesPage::treesFollowTheAlphabet_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("treeName");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("captions");
    // Names starting with Č, Ć or Š belong among the C and S names, not after Z; Lj sorts as one letter after L.
    QTest::newRow("Serbian activities") << SerbianIni << QByteArray("TreeView1") << QStringLiteral("Hobi i igre")
                                        << QStringList{QStringLiteral("Bilijar"),
                                                       QStringLiteral("Boćanje"),
                                                       QStringLiteral("Crtanje ili slikanje"),
                                                       QStringLiteral("Društvene igre"),
                                                       QStringLiteral("Gledanje utakmice na stadionu"),
                                                       QStringLiteral("Kartanje"),
                                                       QStringLiteral("Kuglanje"),
                                                       QStringLiteral("Navijanje na utakmici"),
                                                       QStringLiteral("Pikado"),
                                                       QStringLiteral("Pletenje ili ručno šivenje"),
                                                       QStringLiteral("Šah"),
                                                       QStringLiteral("Video igre")};
    QTest::newRow("Serbian foods") << SerbianIni << QByteArray("TreeView2") << QStringLiteral("Roštilj")
                                   << QStringList{QStringLiteral("Ćevapi"),
                                                  QStringLiteral("Jagnjetina sa ražnja"),
                                                  QStringLiteral("Mesni uštipci"),
                                                  QStringLiteral("Piletina na žaru"),
                                                  QStringLiteral("Pljeskavica"),
                                                  QStringLiteral("Pljeskavica u lepinji"),
                                                  QStringLiteral("Prasetina sa ražnja"),
                                                  QStringLiteral("Roštilj kobasica"),
                                                  QStringLiteral("Svinjska rebarca"),
                                                  QStringLiteral("Svinjski ražnjići"),
                                                  QStringLiteral("Vešalica")};
    // English keeps the plain text order: capitals before small letters.
    QTest::newRow("English activities") << QByteArray() << QByteArray("TreeView1")
                                        << QStringLiteral("Hobbies and games")
                                        << QStringList{QStringLiteral("Billiards"),
                                                       QStringLiteral("Board games"),
                                                       QStringLiteral("Boules (bocce)"),
                                                       QStringLiteral("Bowling (alley)"),
                                                       QStringLiteral("Cheering at a match"),
                                                       QStringLiteral("Chess"),
                                                       QStringLiteral("Darts"),
                                                       QStringLiteral("Drawing or painting"),
                                                       QStringLiteral("Knitting or hand sewing"),
                                                       QStringLiteral("Playing cards"),
                                                       QStringLiteral("Video games"),
                                                       QStringLiteral("Watching a match from the stands")};
}

void TestActivitiesPage::treesFollowTheAlphabet()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, treeName);
    QFETCH(QString, category);
    QFETCH(QStringList, captions);
    ProgramFolder folder;
    // An empty ini leaves the program folder's settings as they are.
    if (!ini.isEmpty())
        folder.writeIni(ini);
    RunningProgram program = startProgram(folder);
    QCOMPARE(captionsUnder(tree(program.window.get(), treeName.constData()), category), captions);
}

// Removing an own activity rebuilds both trees. Afterwards both Remove buttons are off and both
// trees show their first top-level item at the top.
void TestActivitiesPage::rebuildDisablesRemoveAndScrollsToTop()
{
    ProgramFolder folder;
    folder.writeIni(SerbianIni);
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    QTreeWidget* activities = tree(w, "TreeView1");
    QTreeWidget* foods = tree(w, "TreeView2");
    // The start-up build already shows both trees with their pictures, the food tree in Serbian only.
    QVERIFY(foods->topLevelItemCount() > 0);
    QVERIFY(anyNodeHasPicture(activities));
    QVERIFY(anyNodeHasPicture(foods));

    addActivity(w, QStringLiteral("Veslanje"), QStringLiteral("8.2"));
    clickNode(activities, node(activities, QStringLiteral("Moje aktivnosti"), QStringLiteral("Veslanje")));
    QVERIFY(child<QPushButton>(w, "AdvGlowButton2")->isEnabled());
    // Picking a food is the food page's work; here its Remove only has to be on before the rebuild.
    child<QPushButton>(w, "AdvGlowButton5")->setEnabled(true);
    // Switches AdvOfficePager2 to AdvOfficePage6 before the rebuild, so it happens with that page
    // showing.
    child<QTabWidget>(w, "AdvOfficePager2")->setCurrentWidget(child<QWidget>(w, "AdvOfficePage6"));
    for (QTreeWidget* t : {activities, foods}) {
        t->expandAll();
        t->scrollToBottom();
    }
    // Proves the activity tree really was scrolled, so the zero checked later comes from the
    // rebuild.
    QVERIFY(activities->verticalScrollBar()->value() > 0);

    Dialogs::setNextAnswer(Dialogs::Result::Yes);
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton2"), Qt::LeftButton);
    QVERIFY(!child<QPushButton>(w, "AdvGlowButton2")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "AdvGlowButton5")->isEnabled());
    for (QTreeWidget* t : {activities, foods}) {
        QCOMPARE(t->verticalScrollBar()->value(), 0);
        // The row at the very top of the viewport must be the first top-level item, not merely a
        // scroll value of 0.
        QCOMPARE(t->itemAt(QPoint(5, 2)), t->topLevelItem(0));
    }
}

// An add with pictures on raises busyChanged twice, true then false. With the pictures box
// unchecked the same add raises it not at all.
void TestActivitiesPage::pleaseWaitFollowsTheBox()
{
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    // Spy on the session's busy signal; each emission carries the new busy state as its first
    // argument.
    QSignalSpy busy(&program.window->session(), &zv::Session::busyChanged);
    addActivity(w, QStringLiteral("Rowing"), QStringLiteral("8.2"));
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);

    child<QCheckBox>(w, "CheckBox_IscrtajSlike")->setChecked(false);
    busy.clear();
    addActivity(w, QStringLiteral("Rafting"), QStringLiteral("5"));
    // No busy signal, yet the add still happened: both names are listed, Rafting before Rowing.
    QCOMPARE(busy.size(), 0);
    QCOMPARE(captionsUnder(tree(w, "TreeView1"), MyActivities),
             (QStringList{QStringLiteral("Rafting"), QStringLiteral("Rowing")}));
}

// The hint panel keeps its size when it empties, so the buttons under it do not move.
void TestActivitiesPage::ownActivityButtonsStayPut()
{
    ProgramFolder folder;
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    auto* add = child<QPushButton>(w, "AdvGlowButton1");
    auto* hint = w->findChild<QWidget*>(QStringLiteral("acHeaderPanel_Hint"));
    auto* buttons = w->findChild<QWidget*>(QStringLiteral("acHeaderPanel_AkcijeAktivnosti"));
    QVERIFY(hint && buttons);
    // Where the buttons are, and the hint panel's height above them, which is what pushes them down.
    const auto place = [&] {
        QApplication::processEvents();
        return QList<QRect>{QRect(add->mapTo(w, QPoint(0, 0)), add->size()), buttons->geometry(),
                            QRect(hint->pos(), QSize(hint->width(), hint->height()))};
    };
    const QList<QRect> before = place();
    // The hint must hold text at start, or the later empty state would prove nothing.
    QVERIFY(!panelText(w, "acHeaderPanel_Hint").isEmpty());

    // An add empties the hint panel; the panel keeps its room and the buttons below it their place.
    addActivity(w, QStringLiteral("Rowing"), QStringLiteral("8.2"));
    QVERIFY(panelText(w, "acHeaderPanel_Hint").isEmpty());
    QCOMPARE(place(), before);

    // So does a calculation without an activity.
    typeInto(w, "Edit_Vasa_Tezina", QStringLiteral("60"));
    typeInto(w, "Edit_Trajanje_Aktivnosti", QStringLiteral("30"));
    QTest::mouseClick(child<QPushButton>(w, "Button_SracunajAktivnost"), Qt::LeftButton);
    QCOMPARE(panelText(w, "acHeaderPanel_UtrosiliSte"), QStringLiteral("Please, select an activity."));
    QCOMPARE(place(), before);
}

// "missing" deletes exercise.db; false overwrites it with 4096 'x' bytes, so a file is there but
// cannot be opened as a catalog. "expected" is text the warning must hold besides the file name:
// the name itself in English, a Serbian phrase with the Serbian settings.
void TestActivitiesPage::closedCatalogButtonsSayWhy_data()
{
    QTest::addColumn<bool>("missing"); // or damaged
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expected");
    const QString english = QStringLiteral("exercise.db");
    QTest::newRow("missing") << true << QByteArray() << english;
    QTest::newRow("damaged") << false << QByteArray() << english;
    QTest::newRow("missing, Serbian") << true << SerbianIni << QStringLiteral("nije mogao da se otvori");
}

void TestActivitiesPage::closedCatalogButtonsSayWhy()
{
    QFETCH(bool, missing);
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    ProgramFolder folder;
    if (!ini.isEmpty())
        folder.writeIni(ini);
    QFile catalog(folder.file(QStringLiteral("exercise.db")));
    if (missing) {
        QVERIFY(catalog.remove());
    } else {
        QVERIFY(catalog.open(QIODevice::WriteOnly | QIODevice::Truncate));
        catalog.write(QByteArray(4096, 'x'));
        catalog.close();
    }
    // Opening a missing or damaged catalog shows an error box at start. The queued Ok answers it,
    // and zero pending answers afterwards shows that the box was shown.
    Dialogs::setNextAnswer(Dialogs::Result::Ok); // the start's error box
    RunningProgram program = startProgram(folder);
    QWidget* w = program.window.get();
    QCOMPARE(Dialogs::pendingAnswers(), 0);

    // Add, Export and Import of activities, then of foods: each says why it does nothing.
    const char* const buttons[] = {"AdvGlowButton1", "AdvGlowButton3", "AdvGlowButton4",
                                   "AdvGlowButton8", "AdvGlowButton6", "AdvGlowButton7"};
    for (const char* name : buttons) {
        // The foods buttons live on the Foods page, which is opened once, just before the first of
        // them.
        if (qstrcmp(name, "AdvGlowButton8") == 0)
            openPage(program.window.get(), "AdvOfficePage2");
        // Cleared each time so a box from the button before cannot pass the check for this one.
        Dialogs::clearLastShown();
        Dialogs::setNextAnswer(Dialogs::Result::Ok);
        QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
        QVERIFY2(Dialogs::lastShown(), name);
        QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Warning);
        QVERIFY2(Dialogs::lastShown()->text.contains(QStringLiteral("exercise.db"))
                     && Dialogs::lastShown()->text.contains(expected),
                 qPrintable(Dialogs::lastShown()->text));
        // No file name was queued, so none may be left over after the click.
        QCOMPARE(Dialogs::pendingFileNames(), 0);
        // No modal window may be left open after the warning has been answered.
        QVERIFY2(!QApplication::activeModalWidget(), name);
    }
    // No add dialog came up in the place of the message.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible() || !qobject_cast<QDialog*>(top), qPrintable(top->objectName()));
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot. The moc
// include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestActivitiesPage)
#include "tst_activitiespage.moc"
