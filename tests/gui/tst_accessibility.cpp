// The window for a keyboard user and a screen-reader user: every interactive control in the accessibility tree
// has a name, Tab alone walks every page and leaves every grid and tree, the focus is seen, the keyboard picks
// and adds what the mouse does, and grey texts are readable.
#include "app/mainwindow.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/weightlog.h"
#include "support/mnemonics.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/focusring.h"
#include "ui/headerpanel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace zvtest;
using zv::ui::BalloonHint;
using zv::ui::Dialogs;

namespace {

const char* const kPages[] = {"AdvOfficePage1", "AdvOfficePage2", "AdvOfficePage7",
                              "AdvOfficePage4", "AdvOfficePage3", "ProgressPage"};

QByteArray iniFor(const QByteArray& language)
{
    QByteArray ini = "[Morvin]\nime=Ana\ntezina-start=80\ntezina-cilj=70\ntezina-trenutna=75\nvisina=170\n"
                     "Age=30\nGender=1\n";
    if (language == "sr")
        ini += "[Settings]\nLang=sr\nDB_Prefix=sr\n";
    return ini;
}

// Roles a user acts on; each needs a name a screen reader can say.
bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ProgressBar:
    case QAccessible::Link:
    case QAccessible::Chart:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface* iface)
{
    QObject* o = iface->object();
    return QStringLiteral("%1 (%2, role %3)")
        .arg(o ? o->objectName() : QStringLiteral("?"), o ? QLatin1String(o->metaObject()->className()) : QString())
        .arg(int(iface->role()));
}

// Walks the tree below `iface`; a grid's or tree's rows are data, not controls, and are not walked.
void findUnnamed(QAccessibleInterface* iface, QStringList& unnamed, QStringList& internalColumns, int depth = 0)
{
    if (!iface || depth > 60 || iface->state().invisible)
        return;
    const QAccessible::Role role = iface->role();
    if (isInteractive(role) && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(iface);
    if (role == QAccessible::Table || role == QAccessible::Tree || role == QAccessible::List) {
        if (QAccessibleTableInterface* table = iface->tableInterface()) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString header = table->columnDescription(c);
                if (header.contains(QLatin1String("rowid"), Qt::CaseInsensitive))
                    internalColumns << describe(iface) + QStringLiteral(": ") + header;
            }
        }
        return;
    }
    for (int i = 0; i < iface->childCount(); ++i)
        findUnnamed(iface->child(i), unnamed, internalColumns, depth + 1);
}

// The controls Tab can reach on a page: enabled, shown, taking the focus by Tab.
QList<QWidget*> tabStops(QWidget* page)
{
    QList<QWidget*> stops;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr
            && w->objectName() != QLatin1String("FocusRing"))
            stops << w;
    }
    return stops;
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The WCAG 2.1 relative luminance and contrast ratio.
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a picture of text: its most common colour is the background, the pixel furthest from it the
// text's colour.
double inkContrast(const QImage& picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(background)));
    return best;
}

// What `widget` shows, painted with `under` behind it, which draws the background it stands on.
QImage shownArea(QWidget* widget, QWidget* under)
{
    return under->grab(QRect(widget->mapTo(under, QPoint(0, 0)), widget->size())).toImage();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no control has the focus");
    QTest::keyClick(focus, key, modifiers);
}

void typeKeys(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no control has the focus");
    QTest::keyClicks(focus, text);
}

// Empties the focused field with the keyboard (Ctrl+A, Delete) and types `text`.
void replaceTyped(const QString& text)
{
    pressKey(Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_Delete);
    typeKeys(text);
}

// Presses Tab until the focus is on a control that `reached` accepts, at most `limit` times.
bool tabUntil(QWidget* root, const std::function<bool(QWidget*)>& reached, int limit = 80)
{
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && reached(focus))
            return true;
        QTest::keyClick(focus ? focus : root, Qt::Key_Tab);
    }
    return false;
}

// Presses Tab until the focus reaches `name` (under `root`).
bool tabTo(QWidget* root, const char* name)
{
    return tabUntil(root, [root, name](QWidget* focus) {
        return focus->objectName() == QLatin1String(name) && root->isAncestorOf(focus);
    });
}

// Presses Tab until the focus reaches `control`.
bool tabTo(QWidget* root, QWidget* control)
{
    return tabUntil(root, [control](QWidget* focus) { return focus == control; });
}

// Space on the focused button opens its menu; the menu, opened from the keyboard, marks its first command, and
// Enter takes it.
void chooseFirstFromMenu(QMenu* menu)
{
    QVERIFY(menu);
    // The menu runs its own event loop once open: the keys of the user's next step wait in a timer.
    auto marked = std::make_shared<std::optional<bool>>();
    QTimer::singleShot(0, menu, [menu, marked] {
        *marked = menu->isVisible() && menu->activeAction() != nullptr;
        QTest::keyClick(menu, Qt::Key_Return);
    });
    pressKey(Qt::Key_Space);
    QTRY_VERIFY(marked->has_value() && !menu->isVisible());
    QVERIFY2(**marked, "the menu opened from the keyboard marked no command");
}

// The offscreen platform makes every window it shows, a popup menu too, the active one, and gives the
// activation back to no window when the menu closes; a desktop's window manager never moves it to a menu.
// The window takes it back, as on a desktop, and the test waits until the application sees it so: the
// window's own "active" already holds while the closed menu, its transient child, has the activation.
bool takeBackFromMenu(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// The program for one test: a folder of its own with a profile in `language` (and any further settings), and
// the program started from it.
class StartedProgram {
public:
    explicit StartedProgram(const QByteArray& language, const QByteArray& moreSettings = {})
    {
        m_folder.writeIni(iniFor(language) + moreSettings);
        m_program = startProgram(m_folder);
    }

    MainWindow* window() const { return m_program.window.get(); }
    const ProgramFolder& folder() const { return m_folder; }

    // The window in front and active, as a user at the keyboard has it: keys go to the active window only.
    [[nodiscard]] bool activate() const
    {
        window()->activateWindow();
        return QTest::qWaitForWindowActive(window());
    }

private:
    ProgramFolder m_folder;
    RunningProgram m_program;
};

// Brings each page to the front in turn and hands it to `visit`.
void forEachPage(MainWindow* w, const std::function<void(const char* name, QWidget* page)>& visit)
{
    for (const char* name : kPages) {
        openPage(w, name);
        visit(name, w->pager()->currentWidget());
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void init()
    {
        Dialogs::reset();
        if (BalloonHint* b = BalloonHint::current())
            b->close();
    }

    void everyControlHasAName_data();
    void everyControlHasAName();
    void tabWalksEveryControlOnceAndLeavesGrids_data();
    void tabWalksEveryControlOnceAndLeavesGrids();
    void treesPickWithTheKeyboard();
    void keyboardOnly_data();
    void keyboardOnly();
    void pagesSwitchFromAnywhere();
    void pageTabsTellTheShownPage();
    void focusIsSeenInEveryStyle_data();
    void focusIsSeenInEveryStyle();
    void categoryColumnIsReadable_data();
    void categoryColumnIsReadable();
    void greyTextsAreReadable_data();
    void greyTextsAreReadable();
    void movingTheFocusOpensNoBox();
    void mnemonicsAreUniquePerPage_data();
    void mnemonicsAreUniquePerPage();
};

void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("English") << QByteArray("en");
    QTest::newRow("Serbian") << QByteArray("sr");
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(QByteArray, language);
    StartedProgram started(language);
    MainWindow* w = started.window();

    QStringList unnamed;
    QStringList internal;
    forEachPage(
        w, [&](const char*, QWidget*) { findUnnamed(QAccessible::queryAccessibleInterface(w), unnamed, internal); });
    // The dialogs: the export range, the own activity (and in Serbian the own food).
    openPage(w, "AdvOfficePage7");
    child<QAction>(w, "ExportDiary")->trigger();
    QWidget* exportDialog = topLevel("ExportRangeDialog");
    QVERIFY(exportDialog);
    findUnnamed(QAccessible::queryAccessibleInterface(exportDialog), unnamed, internal);
    exportDialog->close();
    openPage(w, "AdvOfficePage1");
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QWidget* activityDialog = topLevel("Form_DodajAktivnost");
    QVERIFY(activityDialog);
    findUnnamed(QAccessible::queryAccessibleInterface(activityDialog), unnamed, internal);
    activityDialog->close();
    if (language == "sr") {
        openPage(w, "AdvOfficePage2");
        QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton8"), Qt::LeftButton);
        QWidget* foodDialog = topLevel("Form_DodajNamirnicu");
        QVERIFY(foodDialog);
        findUnnamed(QAccessible::queryAccessibleInterface(foodDialog), unnamed, internal);
        foodDialog->close();
    }
    QVERIFY2(unnamed.isEmpty(),
             qPrintable(QStringLiteral("without a name:\n  ") + unnamed.join(QStringLiteral("\n  "))));
    QVERIFY2(internal.isEmpty(), qPrintable(internal.join(QLatin1Char('\n'))));

    // Charts and pictures say what they show.
    openPage(w, "AdvOfficePage7");
    QWidget* monthChart = child<QWidget>(w, "AdvOfficePage7")->findChild<QWidget*>(QStringLiteral("Chart1"));
    if (monthChart)
        QVERIFY(!monthChart->accessibleDescription().isEmpty());
    openPage(w, "AdvOfficePage3");
    for (const char* picture : {"Image2", "Image_FatLowLegend", "Image_FatHiLegend"})
        QVERIFY2(!child<QWidget>(w, picture)->accessibleName().isEmpty(), picture);
    // The status bar's cells are text a reader can say.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w->statusBar());
    QStringList cellTexts;
    std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* i) {
        if (!i)
            return;
        cellTexts << i->text(QAccessible::Name) + i->text(QAccessible::Value);
        for (int c = 0; c < i->childCount(); ++c)
            collect(i->child(c));
    };
    collect(bar);
    QVERIFY2(cellTexts.join(QString()).contains(QLatin1String("75")), qPrintable(cellTexts.join(QLatin1Char('|'))));
}

void TestAccessibility::tabWalksEveryControlOnceAndLeavesGrids_data()
{
    QTest::addColumn<QByteArray>("page");
    for (const char* page : kPages)
        QTest::newRow(page) << QByteArray(page);
}

void TestAccessibility::tabWalksEveryControlOnceAndLeavesGrids()
{
    QFETCH(QByteArray, page);
    StartedProgram started("en");
    MainWindow* w = started.window();
    // Rows in every grid: a grid with rows is where Tab used to stay.
    zv::store::Diary diary(*w->session().diary().database());
    const QDate today = QDate::currentDate();
    diary.insert({150, QStringLiteral("Apples, raw"), 78, today, 9003});
    diary.insertActivity({today, QStringLiteral("Cycling"), 30, 200});
    zv::store::WeightLog(*w->session().diary().database()).put({today, 75});
    openPage(w, page.constData());
    QWidget* shown = child<QWidget>(w, page.constData());
    QVERIFY(started.activate());

    const QList<QWidget*> stops = tabStops(shown);
    // A page of text only (Ideal Weight) has no stop, not even a container's: Tab passes it by.
    if (stops.isEmpty())
        return;
    stops.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    // Round the window once: the page's controls, the page tabs and the tool bar.
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "the focus was lost");
        if (shown->isAncestorOf(focus)) {
            if (!visited.isEmpty() && visited.last() == focus)
                QFAIL(qPrintable(QStringLiteral("Tab stays in %1").arg(nameOf(focus))));
            if (visited.contains(focus))
                break;
            visited << focus;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        QVERIFY2(!Dialogs::lastShown(), qPrintable(QStringLiteral("a box on Tab: ") + Dialogs::lastShown()->text));
    }
    QStringList missed;
    for (QWidget* stop : stops) {
        // Radio buttons of one group are one stop, at the chosen one; the arrow keys move between them.
        const auto sameGroup = [stop](QWidget* v) {
            return qobject_cast<QRadioButton*>(stop) && qobject_cast<QRadioButton*>(v)
                && v->parentWidget() == stop->parentWidget();
        };
        if (!visited.contains(stop) && std::none_of(visited.begin(), visited.end(), sameGroup))
            missed << nameOf(stop);
    }
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not reached by Tab: ") + missed.join(QStringLiteral(", "))));
    // Once round, and back where it started.
    QCOMPARE(visited.size(), int(QSet<QWidget*>(visited.begin(), visited.end()).size()));
}

void TestAccessibility::treesPickWithTheKeyboard()
{
    StartedProgram started("sr");
    MainWindow* w = started.window();
    QVERIFY(started.activate());

    // The activity tree: a node the arrows make current is picked, as a click picks it.
    auto* tree = child<QTreeWidget>(w, "TreeView1");
    tree->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tree, Qt::Key_Home);
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_Down);
    QVERIFY(tree->currentItem() && tree->currentItem()->parent());
    QCOMPARE(child<zv::ui::HeaderPanel>(w, "acHeaderPanel_KalkulatorAktivnosti")->rightCaption(),
             tree->currentItem()->text(0));

    // The local food tree likewise: the food's text in the nutrient panel.
    openPage(w, "AdvOfficePage2");
    auto* tabs = child<QTabWidget>(w, "AdvOfficePager2");
    tabs->setCurrentWidget(child<QWidget>(w, "AdvOfficePage6"));
    auto* foods = child<QTreeWidget>(w, "TreeView2");
    foods->setFocus(Qt::TabFocusReason);
    QTest::keyClick(foods, Qt::Key_Home);
    QTest::keyClick(foods, Qt::Key_Right);
    QTest::keyClick(foods, Qt::Key_Down);
    QVERIFY(foods->currentItem() && foods->currentItem()->parent());
    QVERIFY2(panelText(w, "acHeaderPanel_Namirnica").contains(foods->currentItem()->text(0)),
             qPrintable(panelText(w, "acHeaderPanel_Namirnica")));
    QVERIFY(!Dialogs::lastShown());
}

void TestAccessibility::keyboardOnly_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("English") << QByteArray("en");
    QTest::newRow("Serbian") << QByteArray("sr");
}

void TestAccessibility::keyboardOnly()
{
    QFETCH(QByteArray, language);
    StartedProgram started(language);
    MainWindow* w = started.window();
    QVERIFY(started.activate());
    const QDate today = QDate::currentDate();
    zv::store::Diary diary(*w->session().diary().database());

    // Activities: Tab into the tree, pick an activity with the arrows, Tab to the duration, Enter calculates.
    QVERIFY(tabTo(w, "TreeView1"));
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Down);
    QVERIFY(tabTo(w, "Edit_Trajanje_Aktivnosti"));
    replaceTyped(QStringLiteral("30"));
    pressKey(Qt::Key_Return);
    QVERIFY2(!panelText(w, "acHeaderPanel_UtrosiliSte").isEmpty(), "no result after Enter");
    QVERIFY(!Dialogs::lastShown());

    // Foods: Ctrl+Tab to the page, find a food, arrows in the list, Tab to the portion, Enter, add for today.
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w->pager()->currentWidget()->objectName(), QStringLiteral("AdvOfficePage2"));
    QWidget* foodsPage = w->pager()->currentWidget();
    QVERIFY(tabTo(foodsPage, "JvDBFindEdit1"));
    typeKeys(QStringLiteral("apples, raw"));
    QTest::qWait(400); // the find box narrows once typing pauses
    QVERIFY(tabTo(foodsPage, "DBAdvGrid1"));
    pressKey(Qt::Key_Down);
    QVERIFY(tabTo(foodsPage, "Edit_Porcija"));
    replaceTyped(QStringLiteral("150"));
    pressKey(Qt::Key_Return);
    QVERIFY2(!panelText(w, "acHeaderPanel_UneliSte").isEmpty(), "no portion result after Enter");
    QVERIFY(tabTo(foodsPage, "AdvGlowButton_AddToPlanner"));
    auto* addButton = child<QPushButton>(w, "AdvGlowButton_AddToPlanner");
    chooseFirstFromMenu(addButton->menu());
    QTRY_VERIFY(diary.dayTotal(today) > 0);
    QVERIFY(!Dialogs::lastShown());
    // The menu closed: the window is active again and the focus back on the button that opened it.
    QVERIFY(takeBackFromMenu(w));
    QCOMPARE(QApplication::focusWidget(), addButton);

    // Planner: Ctrl+PageDown to it, the calendar's arrows move the day.
    pressKey(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(w->pager()->currentWidget()->objectName(), QStringLiteral("AdvOfficePage7"));
    QWidget* planner = w->pager()->currentWidget();
    auto* calendar = child<QCalendarWidget>(planner, "MonthCalendar1");
    QVERIFY(tabTo(planner, "qt_calendar_calendarview"));
    pressKey(Qt::Key_Left);
    QCOMPARE(calendar->selectedDate(), today.addDays(-1));
    pressKey(Qt::Key_Right);
    QCOMPARE(calendar->selectedDate(), today);

    // Progress: Tab to the page tabs, Down along them to the page, a weight typed, Enter adds it.
    QVERIFY(tabTo(w, w->pager()->tabBar()));
    for (int i = 0; i < w->pager()->count() && w->pager()->currentWidget()->objectName() != "ProgressPage"; ++i)
        pressKey(Qt::Key_Down);
    QCOMPARE(w->pager()->currentWidget()->objectName(), QStringLiteral("ProgressPage"));
    QWidget* progress = w->pager()->currentWidget();
    QVERIFY(tabTo(progress, "WeightKg"));
    replaceTyped(QStringLiteral("74"));
    pressKey(Qt::Key_Return);
    QVERIFY(!Dialogs::lastShown());
    QCOMPARE(zv::store::WeightLog(*w->session().diary().database()).weightOn(today), std::optional<double>(74));

    // Planner again, Ctrl+PageUp back to it: the diary's menu from the keyboard, export, the range dialog's OK
    // by Enter.
    while (w->pager()->currentWidget() != planner && w->pager()->currentIndex() > 0)
        pressKey(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(w->pager()->currentWidget(), planner);
    QVERIFY(tabTo(planner, "DiaryMenuButton"));
    const QString file = started.folder().file(QStringLiteral("diary.csv"));
    Dialogs::setNextFileName(file);
    chooseFirstFromMenu(child<QToolButton>(planner, "DiaryMenuButton")->menu());
    QTRY_VERIFY(topLevel("ExportRangeDialog") && topLevel("ExportRangeDialog")->isVisible());
    QWidget* range = topLevel("ExportRangeDialog");
    QTRY_COMPARE(QApplication::activeWindow(), range);
    QVERIFY(range->isAncestorOf(QApplication::focusWidget()));
    pressKey(Qt::Key_Return);
    QTRY_VERIFY(QFile::exists(file));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray written = csv.readAll();
    QVERIFY2(written.contains("Apples, raw") || written.contains("Apples"), written.constData());
    QVERIFY(!Dialogs::lastShown());
}

void TestAccessibility::pagesSwitchFromAnywhere()
{
    StartedProgram started("en");
    MainWindow* w = started.window();
    QVERIFY(started.activate());
    // From inside the tree, Ctrl+PageDown and Ctrl+Tab go on, Ctrl+PageUp and Ctrl+Shift+Tab back.
    child<QTreeWidget>(w, "TreeView1")->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(w->pager()->currentIndex(), 1);
    pressKey(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w->pager()->currentIndex(), 2);
    pressKey(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(w->pager()->currentIndex(), 1);
    pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w->pager()->currentIndex(), 0);
    // The vertical tabs follow Up and Down.
    w->pager()->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->pager()->tabBar(), Qt::Key_Down);
    QCOMPARE(w->pager()->currentIndex(), 1);
    QTest::keyClick(w->pager()->tabBar(), Qt::Key_Up);
    QCOMPARE(w->pager()->currentIndex(), 0);
}

void TestAccessibility::pageTabsTellTheShownPage()
{
    StartedProgram started("sr");
    MainWindow* w = started.window();
    QVERIFY(started.activate());
    QTabBar* tabs = w->pager()->tabBar();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs);
    QVERIFY(bar);
    QCOMPARE(bar->childCount(), tabs->count());
    const auto selectedTabs = [bar] {
        QList<int> selected;
        for (int i = 0; i < bar->childCount(); ++i) {
            if (bar->child(i)->state().selected)
                selected << i;
        }
        return selected;
    };
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* tab = bar->child(i);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QVERIFY(tab->state().selectable);
        QCOMPARE(tab->text(QAccessible::Name), tabs->tabText(i).remove(QLatin1Char('&')));
        QCOMPARE(bar->indexOfChild(tab), i);
    }
    QCOMPARE(selectedTabs(), QList<int>{tabs->currentIndex()});

    // Down on the tab bar shows the next page: its tab is the selected one now, and the focused one.
    tabs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs, Qt::Key_Down);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(selectedTabs(), QList<int>{1});
    QVERIFY(bar->child(1)->state().checked);
    QVERIFY(!bar->child(0)->state().checked);
    QVERIFY(bar->child(1)->state().focused);
    QCOMPARE(bar->focusChild(), bar->child(1));
    // Away from the tab bar, the shown page's tab stays selected but is not the focus.
    child<QWidget>(w, "Edit_Porcija")->setFocus(Qt::TabFocusReason);
    QVERIFY(bar->child(1)->state().selected);
    QVERIFY(!bar->child(1)->state().focused);

    // A reader's "press" on a tab shows its page.
    QAccessibleActionInterface* press = bar->child(3)->actionInterface();
    QVERIFY(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(selectedTabs(), QList<int>{3});
}

void TestAccessibility::focusIsSeenInEveryStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("Vista") << 0;
    QTest::newRow("The funny thing") << 1;
    QTest::newRow("Ubuntu") << 2;
}

void TestAccessibility::focusIsSeenInEveryStyle()
{
    QFETCH(int, style);
    StartedProgram started("en", "[Settings]\nColorStyle=" + QByteArray::number(style) + "\n");
    MainWindow* w = started.window();
    QVERIFY(started.activate());
    QStringList unseen;
    forEachPage(w, [&](const char* page, QWidget* shown) {
        QList<QWidget*> controls = tabStops(shown);
        for (QToolButton* b : w->findChildren<QToolButton*>()) {
            if (b->isVisible() && !shown->isAncestorOf(b) && (b->focusPolicy() & Qt::TabFocus))
                controls << b;
        }
        for (QWidget* control : std::as_const(controls)) {
            if (!control->isVisible())
                continue;
            w->pager()->tabBar()->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            const QImage before = control->grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage after = control->grab().toImage();
            if (before == after)
                unseen << QStringLiteral("%1 on %2").arg(nameOf(control), QLatin1String(page));
        }
    });
    QVERIFY2(unseen.isEmpty(), qPrintable(QStringLiteral("focus not seen: ") + unseen.join(QStringLiteral(", "))));
}

void TestAccessibility::categoryColumnIsReadable_data() { focusIsSeenInEveryStyle_data(); }

void TestAccessibility::categoryColumnIsReadable()
{
    QFETCH(int, style);
    StartedProgram started("en", "[Settings]\nColorStyle=" + QByteArray::number(style) + "\n");
    MainWindow* w = started.window();
    openPage(w, "AdvOfficePage2");
    auto* grid = child<QTableView>(w, "DBAdvGrid1");
    QVERIFY(grid->model() && grid->model()->rowCount() > 2);
    // The colours the grid's delegate paints the grey columns with, on both row colours.
    for (int column : {1, 2}) {
        for (int row : {0, 1}) {
            const QModelIndex index = grid->model()->index(row, column);
            QStyleOptionViewItem option;
            option.initFrom(grid->viewport());
            option.features |= row % 2 ? QStyleOptionViewItem::Alternate : QStyleOptionViewItem::None;
            // The delegate's own colouring, as the grid paints the cell.
            option.widget = grid;
            auto* delegate = grid->itemDelegate();
            QVERIFY(delegate);
            const QImage cell = [&] {
                QImage image(grid->visualRect(index).size(), QImage::Format_RGB32);
                image.fill(row % 2 ? grid->palette().color(QPalette::AlternateBase)
                                   : grid->palette().color(QPalette::Base));
                QPainter painter(&image);
                option.rect = image.rect();
                delegate->paint(&painter, option, index);
                return image;
            }();
            // The text's colour is the darkest pixel; the background the most common.
            QColor background = cell.pixelColor(0, 0);
            QColor darkest = background;
            for (int y = 0; y < cell.height(); ++y) {
                for (int x = 0; x < cell.width(); ++x) {
                    const QColor c = cell.pixelColor(x, y);
                    if (luminance(c) < luminance(darkest))
                        darkest = c;
                }
            }
            const double ratio = contrast(darkest, background);
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("column %1 row %2: %3 on %4 is %5:1")
                                    .arg(column)
                                    .arg(row)
                                    .arg(darkest.name(), background.name())
                                    .arg(ratio, 0, 'f', 2)));
        }
    }
}

void TestAccessibility::greyTextsAreReadable_data() { focusIsSeenInEveryStyle_data(); }

void TestAccessibility::greyTextsAreReadable()
{
    QFETCH(int, style);
    StartedProgram started("en", "[Settings]\nColorStyle=" + QByteArray::number(style) + "\n");
    MainWindow* w = started.window();
    QVERIFY(started.activate());
    const auto readable = [](double ratio, const QString& what) {
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 at %2:1").arg(what).arg(ratio, 0, 'f', 2)));
    };

    // The grey hint in an empty field, on the field's colour, as it is drawn (a style's hint colour may be the
    // text's, half transparent).
    const QPalette palette = QApplication::palette();
    const QColor hint = palette.color(QPalette::PlaceholderText);
    const QColor field = palette.color(QPalette::Base);
    const auto over = [a = hint.alphaF()](float top, float below) { return top * a + below * (1 - a); };
    const QColor drawn = QColor::fromRgbF(over(hint.redF(), field.redF()), over(hint.greenF(), field.greenF()),
                                          over(hint.blueF(), field.blueF()));
    readable(contrast(drawn, field), QStringLiteral("placeholder text"));

    // The own-activity dialog's note under the coefficient, shown while the field has the focus.
    openPage(w, "AdvOfficePage1");
    QTest::mouseClick(child<QPushButton>(w, "AdvGlowButton1"), Qt::LeftButton);
    QWidget* dialog = topLevel("Form_DodajAktivnost");
    QVERIFY(dialog);
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    child<QWidget>(dialog, "Koeficijent")->setFocus(Qt::TabFocusReason);
    auto* note = child<QLabel>(dialog, "Label2");
    QTRY_VERIFY(note->isVisible());
    readable(inkContrast(shownArea(note, dialog)), QStringLiteral("the coefficient's note"));
    dialog->close();

    // A header panel's text greyed while the panel is disabled, on the panel's card.
    auto* panel = child<zv::ui::HeaderPanel>(w, "acHeaderPanel_Hint");
    panel->setText(QStringLiteral("Text [b]greyed[/b] while the panel is disabled"));
    panel->setEnabled(false);
    QApplication::processEvents();
    readable(inkContrast(shownArea(panel->textLabel(), panel)), QStringLiteral("a disabled panel's text"));
}

void TestAccessibility::movingTheFocusOpensNoBox()
{
    // Through the Progress page's empty pound field and My Data's weight fields emptied, by Tab alone.
    StartedProgram started("en");
    MainWindow* w = started.window();
    QVERIFY(started.activate());
    openPage(w, "ProgressPage");
    QWidget* progress = w->pager()->currentWidget();
    QVERIFY(tabTo(progress, "WeightLb"));
    QCOMPARE(QApplication::focusWidget()->property("text").toString().trimmed(), QStringLiteral("."));
    pressKey(Qt::Key_Tab);
    QVERIFY2(!Dialogs::lastShown(), Dialogs::lastShown() ? qPrintable(Dialogs::lastShown()->text) : "");
    QVERIFY(!BalloonHint::current());

    openPage(w, "AdvOfficePage3");
    QWidget* myData = w->pager()->currentWidget();
    QVERIFY(tabTo(myData, "MaskEdit7"));
    pressKey(Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_Delete);
    pressKey(Qt::Key_Tab);
    QVERIFY2(!Dialogs::lastShown(), Dialogs::lastShown() ? qPrintable(Dialogs::lastShown()->text) : "");
    QCOMPARE(textOf(w, "MaskEdit1"), QStringLiteral(" 80"));
}

void TestAccessibility::mnemonicsAreUniquePerPage_data() { everyControlHasAName_data(); }

void TestAccessibility::mnemonicsAreUniquePerPage()
{
    QFETCH(QByteArray, language);
    StartedProgram started(language);
    MainWindow* w = started.window();
    QVERIFY(started.activate());
    // The tool bar's buttons answer their Alt+letter on every page: each page's marks and the tool bar's are one
    // set, in which no letter stands twice.
    const QStringList toolBar{"LanguageButton", "AdvToolBarButton4", "AdvToolBarButton3", "AdvToolBarButton1",
                              "AdvToolBarButton2"};
    // The main controls of each page, by their Alt+letter (through their label for a field).
    const QHash<QByteArray, QStringList> marked{
        {"AdvOfficePage1",
         {"Edit_Vasa_Tezina", "Edit_Trajanje_Aktivnosti", "Button_SracunajAktivnost", "AddActivityToDiary",
          "AdvGlowButton1", "AdvGlowButton2", "AdvGlowButton3", "AdvGlowButton4"}},
        {"AdvOfficePage2",
         {"AdvComboBox1", "JvDBFindEdit1", "Edit_Porcija", "Button_SracunajNamirnicu", "AdvGlowButton_AddToPlanner"}},
        {"AdvOfficePage7",
         {"AdvGlowButton10", "SaveAsDishButton", "RemoveActivity", "DiaryMenuButton", "HTMLCheckBox_3D"}},
        {"AdvOfficePage4", {}},
        {"AdvOfficePage3",
         {"Edit1", "MaskEdit6", "MaskEdit5", "MaskEdit1", "MaskEdit2", "MaskEdit3", "OwnBudget", "RadioButton_Zena",
          "RadioButton_Muskarac", "Button_MojiPodaciPrimeni", "Button_MojePostavkeZapamti", "ComboBox1", "ComboBoxEx1",
          "MaskEdit4"}},
        {"ProgressPage", {"WeightDate", "WeightKg", "WeightAdd", "WeightRemove", "ProgressRange"}},
    };
    auto* toolBarWidget = child<QWidget>(w, "AdvToolBar1");
    for (auto it = marked.cbegin(); it != marked.cend(); ++it) {
        openPage(w, it.key().constData());
        const QString where = QLatin1String(it.key());
        const Marks marks = marksUnder({w->pager()->currentWidget(), toolBarWidget});
        checkMarks(marks, it.value() + toolBar, where);
        if (QTest::currentTestFailed())
            return;
    }

    // The own-activity dialog: its fields through their groups' titles, and its button.
    openPage(w, "AdvOfficePage1");
    // Alt+letter of the custom activities' Add opens the dialog.
    auto* addOwn = child<QPushButton>(w, "AdvGlowButton1");
    QTest::keyClick(w, letterKey(mnemonicOf(addOwn->text())), Qt::AltModifier);
    QTRY_VERIFY(topLevel("Form_DodajAktivnost") && topLevel("Form_DodajAktivnost")->isVisible());
    QWidget* dialog = topLevel("Form_DodajAktivnost");
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    checkMarks(marksUnder({dialog}), {"GroupBox1", "GroupBox2", "AdvGlowButton2"}, QStringLiteral("the dialog"));
    // Alt+letter of a group's title takes the focus to its field.
    QTest::keyClick(dialog, letterKey(mnemonicOf(child<QGroupBox>(dialog, "GroupBox2")->title())), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(dialog, "Koeficijent"));
    dialog->close();

    // Alt+letter of the portion's label takes the focus to the portion.
    QVERIFY(started.activate());
    openPage(w, "AdvOfficePage2");
    QWidget* portion = child<QWidget>(w, "Edit_Porcija");
    QTest::keyClick(w, letterKey(mnemonicOf(child<QLabel>(w, "LabelCap_Porcija")->text())), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), portion);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
