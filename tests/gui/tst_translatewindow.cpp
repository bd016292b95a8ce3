// Translating a window into Serbian with the catalog of this build: every kind of layout text is replaced,
// data and excluded parts are not, and Qt's own texts (context menus, message boxes, file dialogs, calendar)
// come out Serbian through the bridge.

#include "core/translation.h"
#include "ui/headerpanel.h"
#include "ui/translatewindow.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Action texts of a context menu without the shortcut that Qt appends after a tab.
QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator())
            texts << a->text().section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

} // namespace

// Each slot builds its own widgets and either runs translateWindow on them or reads Qt's own
// widgets directly. initTestCase runs before every slot and loads the Serbian catalog and the
// bridge, so any slot run without it sees English texts.
class TestTranslateWindow : public QObject {
    Q_OBJECT

private slots:
    // If a QVERIFY fails here, Qt Test skips all the slots below, because they would only fail for
    // lack of a catalog.
    void initTestCase();

    void everyLayoutTextBecomesSerbian();
    void dataAndExcludedPartsKeepTheirTexts();
    void actionToolTipsFollowTheirTexts();
    void qtOwnTextsAreSerbian();
    void calendarSpeaksSerbian();

private:
    // The temporary folder acts as the program folder. It lives as long as the test object, so the
    // copied catalog stays on disk for every slot, and the file dialog test also opens in it.
    QTemporaryDir m_program;
};

void TestTranslateWindow::initTestCase()
{
    QVERIFY(m_program.isValid());
    // The trailing slash lets the relative locale paths below be joined to the folder by plain
    // concatenation.
    const QString appDir = m_program.path() + QLatin1Char('/');
    // QFile::copy does not create missing folders, so the whole locale/sr/LC_MESSAGES chain must
    // exist first.
    QVERIFY(QDir().mkpath(appDir + QStringLiteral("locale/sr/LC_MESSAGES")));
    // ZV_TEST_APPDIR is joined to the path at compile time as adjacent string literals, so it must
    // itself end with a slash.
    QVERIFY(QFile::copy(QStringLiteral(ZV_TEST_APPDIR "locale/sr/LC_MESSAGES/default.mo"),
                        appDir + QStringLiteral("locale/sr/LC_MESSAGES/default.mo")));
    QVERIFY(zv::translation::useLanguage(appDir, QStringLiteral("sr")));
    // The bridge is installed on the running application after the language is chosen. It is what
    // makes Qt's context menus, message boxes and file dialogs come out Serbian in
    // qtOwnTextsAreSerbian.
    zv::translation::installQtBridge(QCoreApplication::instance());
}

void TestTranslateWindow::everyLayoutTextBecomesSerbian()
{
    // The window is on the stack. Every widget added to its layout becomes its child and is
    // destroyed with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Add an activity"));
    auto* layout = new QVBoxLayout(&window);

    // A text with its Alt+letter mark ("&") is one message with it; the translation carries its own.
    auto* plainLabel = new QLabel(QStringLiteral("&Your weight:"));
    auto* richLabel = new QLabel(QStringLiteral("Draw pictures at start up <I>(slower)</I>"));
    // The catalog gives no Serbian for this text, so it is expected back unchanged, e.g. "Jogging"
    // stays "Jogging".
    auto* unknownLabel = new QLabel(QStringLiteral("Jogging"));
    auto* button = new QPushButton(QStringLiteral("&Calculate"));
    button->setToolTip(QStringLiteral("Apply Filter"));
    // What a screen reader says of a control.
    button->setAccessibleName(QStringLiteral("Weight in pounds"));
    button->setAccessibleDescription(QStringLiteral("Picture of the gender"));
    button->setStatusTip(QStringLiteral("Add to Planner..."));

    auto* group = new QGroupBox(QStringLiteral("The activity &coefficient"));
    // This label is a child of the group box, not of the window's layout, so it is reached only
    // inside the group. The "_6.6" part survives translation untouched.
    auto* groupLabel = new QLabel(QStringLiteral("Example: _6.6"), group);

    auto* combo = new QComboBox;
    // Each item is a separate message and is checked by its index, 0 to 2.
    combo->addItems({QStringLiteral("Show All"), QStringLiteral("Baby Foods"), QStringLiteral("Sweets")});

    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, QStringLiteral("Activities"));
    // The index is kept so that the text and the tooltip of the same tab can both be checked.
    const int foodsTab = tabs->addTab(new QWidget, QStringLiteral("Foods"));
    tabs->setTabToolTip(foodsTab, QStringLiteral("Official Database"));

    // A drop-down button whose menu belongs to no widget of the window.
    auto* addButton = new QPushButton(QStringLiteral("Add"));
    // The menu has no parent and is owned by the unique_ptr, because QPushButton::setMenu does not
    // take ownership. The submenu and its actions are owned by this menu.
    auto addMenu = std::make_unique<QMenu>();
    QAction* today = addMenu->addAction(QStringLiteral("Add for Today"));
    addMenu->addSeparator();
    QMenu* more = addMenu->addMenu(QStringLiteral("Remove"));
    QAction* removeAll = more->addAction(QStringLiteral("Remove all"));
    addButton->setMenu(addMenu.get());

    // The panel's caption, right caption, marked-up text and a label placed in its body are all
    // expected in Serbian. The markers around the text stay where they were, e.g. "[BU]you are
    // obese[]." becomes "[BU]gojazni ste[].".
    auto* panel = new zv::ui::HeaderPanel;
    panel->setCaption(QStringLiteral("Calculator"));
    panel->setRightCaption(QStringLiteral("per 100 gr"));
    panel->setText(QStringLiteral("[BU]you are obese[]."));
    auto* panelBodyLabel = new QLabel(QStringLiteral("&Portion:"));
    panel->bodyLayout()->addWidget(panelBodyLabel);

    auto* edit = new QLineEdit;
    edit->setPlaceholderText(QStringLiteral("Find in the list"));

    // Adding each piece to the one layout makes it a child of window, so the single
    // translateWindow call below covers all of them.
    for (QWidget* w : std::initializer_list<QWidget*>{plainLabel, richLabel, unknownLabel, button, group, combo, tabs,
                                                      addButton, panel, edit})
        layout->addWidget(w);

    zv::translateWindow(&window);

    QCOMPARE(window.windowTitle(), QStringLiteral("Dodaj aktivnost"));
    QCOMPARE(plainLabel->text(), QStringLiteral("&Vaša težina:"));
    QCOMPARE(richLabel->text(), QStringLiteral("Iscrtaj slike pri pokretanju <I>(sporije)</I>"));
    QCOMPARE(unknownLabel->text(), QStringLiteral("Jogging"));
    QCOMPARE(button->text(), QStringLiteral("&Izračunaj"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Težina u funtama"));
    QCOMPARE(button->accessibleDescription(), QStringLiteral("Slika pola"));
    QCOMPARE(button->toolTip(), QStringLiteral("Primeni filter"));
    QCOMPARE(button->statusTip(), QStringLiteral("Dodaj u planer..."));
    QCOMPARE(group->title(), QStringLiteral("&Koeficijent aktivnosti"));
    QCOMPARE(groupLabel->text(), QStringLiteral("Primer: _6.6"));
    QCOMPARE(combo->itemText(0), QStringLiteral("Prikaži sve"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Hrana za bebe"));
    QCOMPARE(combo->itemText(2), QStringLiteral("Slatkiši"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Aktivnosti"));
    QCOMPARE(tabs->tabText(foodsTab), QStringLiteral("Namirnice"));
    QCOMPARE(tabs->tabToolTip(foodsTab), QStringLiteral("Zvanična baza podataka"));
    QCOMPARE(addButton->text(), QStringLiteral("Dodaj"));
    QCOMPARE(today->text(), QStringLiteral("Dodaj za danas"));
    QCOMPARE(more->title(), QStringLiteral("Ukloni"));
    QCOMPARE(removeAll->text(), QStringLiteral("Ukloni sve"));
    QCOMPARE(panel->caption(), QStringLiteral("Kalkulator"));
    QCOMPARE(panel->rightCaption(), QStringLiteral("na 100 g"));
    QCOMPARE(panel->text(), QStringLiteral("[BU]gojazni ste[]."));
    // Only containment is checked for the label's shown text; on failure the actual text is
    // printed.
    QVERIFY2(panel->textLabel()->text().contains(QStringLiteral("gojazni ste")),
             qPrintable(panel->textLabel()->text()));
    QCOMPARE(panelBodyLabel->text(), QStringLiteral("&Porcija:"));
    QCOMPARE(edit->placeholderText(), QStringLiteral("Traži u listi"));
}

void TestTranslateWindow::dataAndExcludedPartsKeepTheirTexts()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);

    // A grid over a model: its column headers stay English, its cells are data.
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Foods"), QStringLiteral("Category"), QStringLiteral("No.")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Sweets")));
    auto* grid = new QTableView;
    grid->setModel(&model);
    // The grid's tooltip is expected to stay English while its accessible name below is
    // translated, so the two properties are treated differently on the same widget.
    grid->setToolTip(QStringLiteral("Foods"));
    // Its name for a screen reader is a message like any other.
    grid->setAccessibleName(QStringLiteral("Foods of the day"));

    auto* tree = new QTreeWidget;
    tree->setHeaderLabel(QStringLiteral("Activities"));
    // The tree's header and its items count as data like the grid's, so both keep English.
    auto* node = new QTreeWidgetItem(tree, {QStringLiteral("Beverages")});

    // What the user typed is data.
    auto* edit = new QLineEdit(QStringLiteral("&Calculate"));

    auto* excluded = new QWidget;
    // The property on a container keeps its own tooltip and the texts of every widget in its
    // layout, e.g. "&Save" and "Remove" stay as they are.
    excluded->setProperty("zvNoTranslate", true);
    excluded->setToolTip(QStringLiteral("&Save"));
    auto* excludedLayout = new QVBoxLayout(excluded);
    auto* excludedLabel = new QLabel(QStringLiteral("&Save"));
    auto* excludedButton = new QPushButton(QStringLiteral("Remove"));
    excludedLayout->addWidget(excludedLabel);
    excludedLayout->addWidget(excludedButton);

    auto* excludedLabelAlone = new QLabel(QStringLiteral("Close"));
    excludedLabelAlone->setProperty("zvNoTranslate", true);
    // Both labels hold the same message, "Close". The property works only on the widget that
    // carries it and its children, so the neighbour still becomes "Zatvori".
    auto* translatedNeighbour = new QLabel(QStringLiteral("Close"));

    for (QWidget* w :
         std::initializer_list<QWidget*>{grid, tree, edit, excluded, excludedLabelAlone, translatedNeighbour})
        layout->addWidget(w);
    // The object name is set to a text the catalog knows, to show that object names are not
    // translated.
    window.setObjectName(QStringLiteral("&Save"));

    zv::translateWindow(&window);

    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Foods"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Category"));
    QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("No."));
    QCOMPARE(model.item(0, 0)->text(), QStringLiteral("Sweets"));
    QCOMPARE(grid->toolTip(), QStringLiteral("Foods"));
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Activities"));
    QCOMPARE(node->text(0), QStringLiteral("Beverages"));
    QCOMPARE(edit->text(), QStringLiteral("&Calculate"));
    QCOMPARE(grid->accessibleName(), QStringLiteral("Namirnice dana"));
    QCOMPARE(excluded->toolTip(), QStringLiteral("&Save"));
    QCOMPARE(excludedLabel->text(), QStringLiteral("&Save"));
    QCOMPARE(excludedButton->text(), QStringLiteral("Remove"));
    QCOMPARE(excludedLabelAlone->text(), QStringLiteral("Close"));
    QCOMPARE(translatedNeighbour->text(), QStringLiteral("Zatvori"));
    QCOMPARE(window.objectName(), QStringLiteral("&Save"));
}

void TestTranslateWindow::actionToolTipsFollowTheirTexts()
{
    QWidget window;
    auto* toolButton = new QToolButton(&window);
    // This action has no tooltip of its own, so Qt derives one from its text without the "&".
    // After translation the tooltip follows, e.g. "A&žuriranje" gives "Ažuriranje".
    auto* implicitTip = new QAction(QStringLiteral("Updat&e"), &window);
    auto* ownTip = new QAction(QStringLiteral("We&b site"), &window);
    // An explicit tooltip is its own message and is translated separately from the action's text.
    ownTip->setToolTip(QStringLiteral("Help us translate..."));
    toolButton->setDefaultAction(implicitTip);
    // This action hangs on the window's action list rather than on a button, so it is reached
    // through the window alone.
    window.addAction(ownTip);

    zv::translateWindow(&window);

    QCOMPARE(implicitTip->text(), QStringLiteral("A&žuriranje"));
    QCOMPARE(implicitTip->toolTip(), QStringLiteral("Ažuriranje"));
    // A tool button shows its action's text without the Alt+letter's mark, as Qt's icon text has it.
    QCOMPARE(toolButton->text(), QStringLiteral("Ažuriranje"));
    QCOMPARE(ownTip->text(), QStringLiteral("Ve&b-sajt"));
    QCOMPARE(ownTip->toolTip(), QStringLiteral("Pomozite nam oko prevoda..."));
}

void TestTranslateWindow::qtOwnTextsAreSerbian()
{
    QLineEdit edit;
    // createStandardContextMenu returns a menu owned by the caller, and the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList texts = actionTexts(menu.get());
    // The expected texts are UTF-8 literals and are converted with fromUtf8 because of their
    // non-ASCII letters. Only their presence is checked, not their order, and all texts are
    // printed on failure.
    for (const char* expected : {"&Poništi", "P&onovi", "&Iseci", "&Kopiraj", "&Nalepi", "Obriši", "Izaberi sve"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(QLatin1String(" | "))));

    // The standard buttons are created by the constructor, and their texts come from Qt's own
    // translations through the bridge.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zelvora"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Da"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Ne"));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("U redu"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Otkaži"));
    QCOMPARE(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Zatvori"));

    QFileDialog dialog(nullptr, QStringLiteral("Load a morvin file"), m_program.path());
    // With the native dialog off, Qt builds its own widgets, so findChild can reach them by their
    // object names.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn != nullptr);
    QCOMPARE(lookIn->text(), QStringLiteral("Traži u:"));
    auto* back = dialog.findChild<QToolButton*>(QStringLiteral("backButton"));
    QVERIFY(back != nullptr);
    QCOMPARE(back->toolTip(), QStringLiteral("Nazad"));
    auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    QVERIFY(fileName != nullptr);
    QCOMPARE(fileName->text(), QStringLiteral("&Ime datoteke:"));
    QStringList buttonTexts;
    // All push buttons are scanned and only their texts are compared, so the test does not depend
    // on which button is which.
    for (const QPushButton* b : dialog.findChildren<QPushButton*>())
        buttonTexts << b->text();
    QVERIFY2(buttonTexts.contains(QStringLiteral("&Otvori")), qPrintable(buttonTexts.join(QLatin1String(" | "))));
    QVERIFY2(buttonTexts.contains(QStringLiteral("Otkaži")), qPrintable(buttonTexts.join(QLatin1String(" | "))));
}

void TestTranslateWindow::calendarSpeaksSerbian()
{
    QCalendarWidget calendar;
    // The UI locale is set on this calendar only, and the month button takes its name from it.
    calendar.setLocale(zv::translation::uiLocale());
    // A date in March fixes the expected month name, "mart".
    calendar.setSelectedDate(QDate(2024, 3, 15));
    calendar.show();
    // The calendar is shown and waited on before its month button is read.
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));

    auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month != nullptr);
    QCOMPARE(month->text(), QStringLiteral("mart"));
    // Numbers keep the form of the application's default locale.
    QCOMPARE(QLocale().toString(1.5), QLocale::system().toString(1.5));
}

// QTEST_MAIN creates the QApplication that initTestCase installs the bridge on, then runs the
// slots. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTranslateWindow)
#include "tst_translatewindow.moc"
