// The pages and dialogs of the activities, foods and planner subsystems: every control the rest of the program
// finds by name exists with its kind and text, the dialogs' own behaviour works, and the pages fit the smallest
// window without overlaps or clipped texts, also with texts as long as the Serbian ones.

#include "activities/activitiespage.h"
#include "activities/addactivitydialog.h"
#include "core/clock.h"
#include "foods/addfooddialog.h"
#include "foods/core/foodgroups.h"
#include "foods/foodspage.h"
#include "planner/plannerpage.h"
#include "session/session.h"
#include "store/weightlog.h"
#include "support/programfolder.h"
#include "ui/balloonhint.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pickdatedialog.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsObject>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>

#include <functional>
#include <memory>

namespace {

// The page area of the main window at its smallest (800 x 500) and at its usual size (924 x 656).
const QSize kMinimumPage(760, 420);
// Both sizes are what the pager gives a page, so pagesFit resizes the page itself to them and not
// the main window.
const QSize kUsualPage(884, 576);

// Makes a fresh page or dialog from the object name used in the test rows. Any other name gives
// null, which namedControls stops at with QVERIFY(root).
std::unique_ptr<QWidget> makeWindow(const QString& which)
{
    if (which == QLatin1String("AdvOfficePage1"))
        return std::make_unique<zv::activities::ActivitiesPage>();
    if (which == QLatin1String("AdvOfficePage2")) {
        // The page makes its controls at its first showing, or when asked.
        auto page = std::make_unique<zv::foods::FoodsPage>();
        page->build();
        return page;
    }
    if (which == QLatin1String("AdvOfficePage7")) {
        // The planner page is given ZV_TEST_APPDIR as its program folder, then built at once like
        // the foods page, since both make their controls lazily.
        auto page = std::make_unique<zv::planner::PlannerPage>(QStringLiteral(ZV_TEST_APPDIR));
        page->build();
        return page;
    }
    if (which == QLatin1String("Form_DodajAktivnost"))
        return std::make_unique<AddActivityDialog>();
    if (which == QLatin1String("Form_DodajNamirnicu"))
        return std::make_unique<AddFoodDialog>();
    if (which == QLatin1String("Form_PickDate"))
        return std::make_unique<zv::ui::PickDateDialog>();
    return nullptr;
}

// What a control shows: a label's or button's text, a group's title, a panel's caption, a field's mask.
QString shownText(QObject* object)
{
    // The casts are tried in order and the first match decides: a check box answers as a button. A
    // masked edit answers with its mask (for example "!999;1;_"). A top-level widget such as a
    // dialog answers with its title, because only windows reach that last branch.
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    if (auto* panel = qobject_cast<zv::ui::HeaderPanel*>(object))
        return panel->caption();
    if (auto* masked = qobject_cast<zv::ui::MaskedEdit*>(object))
        return masked->mask();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
        return widget->windowTitle();
    return {};
}

// Stretches every layout text by 40 %, as long as a Serbian translation may make it, line by line.
QString stretched(const QString& text)
{
    // Each line grows by ceil(40 %) of its length, filled by repeating the line itself: "kg" (2)
    // gains (2*2+4)/5 = 1 character and becomes "kgk"; "Calculator" (10) gains 24/5 = 4 and
    // becomes "CalculatorCalc". Lines that trim to under two characters, and the "---" placeholder
    // of a value label, are left alone.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.size() < 2 || trimmed == QLatin1String("---"))
            continue;
        const qsizetype extra = (line.size() * 2 + 4) / 5;
        QString more;
        while (more.size() < extra)
            more += line;
        line += more.left(extra);
    }
    return lines.join(QLatin1Char('\n'));
}

// True when an ancestor below root is a calendar, combo box, item view or line edit, so the widget
// is one of the parts Qt builds inside them, such as a calendar's navigation buttons. Root itself
// is not tested, so a calendar used as root still has its parts checked.
bool isQtsInnerPart(QWidget* w, QWidget* root)
{
    for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<QCalendarWidget*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p)
            || qobject_cast<QLineEdit*>(p))
            return true;
    return false;
}

// Lengthens the texts of root and every widget under it in place, so the layout checks run on
// texts as long as translations may make them. Qt's inner parts are skipped, so a calendar's own
// buttons keep their width.
void stretchTexts(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (isQtsInnerPart(w, root))
            continue;
        // A header panel's captions are stretched through the panel. Labels whose parent's name
        // begins with HeaderPanel are left to it, so they are not stretched a second time.
        if (auto* panel = qobject_cast<zv::ui::HeaderPanel*>(w)) {
            panel->setCaption(stretched(panel->caption()));
            panel->setRightCaption(stretched(panel->rightCaption()));
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->parentWidget() || !label->parentWidget()->objectName().startsWith(QLatin1String("HeaderPanel")))
                label->setText(stretched(label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty())
                button->setText(stretched(button->text()));
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            group->setTitle(stretched(group->title()));
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // Tab texts are reached through each QTabBar, which a QTabWidget holds as a child,
            // since tab widgets are not listed as inner parts.
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, stretched(tabs->tabText(i)));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, stretched(combo->itemText(i)));
        }
    }
}

// The controls of a window that the program knows by name, Qt's own inner parts left out.
QList<QWidget*> namedControls(QWidget* root)
{
    // Unnamed widgets, Qt's own "qt_" children and widgets hidden relative to root are left out.
    // The pages of tabs not shown and the focus hints not yet shown are therefore never measured.
    // Root itself is not in the list.
    QList<QWidget*> named;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisibleTo(root))
            continue;
        if (!isQtsInnerPart(w, root))
            named << w;
    }
    return named;
}

// Walks w's parents up to the top, so both direct and deeper ancestors count.
bool isAncestor(const QWidget* ancestor, const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == ancestor)
            return true;
    return false;
}

// Returns the nearest scroll area between w and root, or null when w does not scroll.
QScrollArea* scrollAreaOf(QWidget* w, QWidget* root)
{
    for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            return area;
    return nullptr;
}

// Maps the top-left corner into root's coordinates and keeps w's own size, so rectangles of
// controls at any depth can be compared.
QRect rectIn(QWidget* w, QWidget* root) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); }

// Everything wrong with a laid-out window, one line per fault.
QStringList layoutFaults(QWidget* root)
{
    // Every fault found is appended rather than stopping at the first, so one failure message
    // lists them all.
    QStringList faults;
    const QList<QWidget*> named = namedControls(root);
    const QRect area = root->rect();
    for (QWidget* w : named) {
        const QRect r = rectIn(w, root);
        // The column's content starts where the scrolled widget starts and is as wide as the
        // viewport and as high as the widget. A control below the visible part passes; one
        // reaching past the sides does not.
        if (QScrollArea* scroll = scrollAreaOf(w, root)) {
            // In a scrolling column only the width must fit: the column scrolls up and down.
            const QRect content(scroll->widget()->mapTo(root, QPoint(0, 0)),
                                QSize(scroll->viewport()->width(), scroll->widget()->height()));
            if (r.left() < content.left() || r.right() > content.right())
                faults << QStringLiteral("%1 sticks out of its column sideways").arg(w->objectName());
        } else if (!area.contains(r)) {
            faults << QStringLiteral("%1 (%2,%3 %4x%5) lies outside the window")
                          .arg(w->objectName())
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height());
        }
        // A control laid out to zero width or height is reported on its own, even when it lies
        // inside the window.
        if (w->width() <= 0 || w->height() <= 0)
            faults << QStringLiteral("%1 has no room at all").arg(w->objectName());

        // Texts must be whole: a one-line label or a button as wide as its text needs, a wrapping label as high.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // The panel's right-hand caption label and empty labels are not measured. continue
            // skips only this control's size checks; the overlap pass below still includes it.
            if (label->objectName() == QLatin1String("HeaderPanelRightCaption") || label->text().isEmpty())
                continue;
            // A wrapping label needs the height that its present width calls for. It is not
            // required to reach its one-line width.
            if (label->wordWrap()) {
                if (label->height() < label->heightForWidth(label->width()))
                    faults << QStringLiteral("%1 is cut at the bottom").arg(w->objectName());
            } else if (label->width() < label->sizeHint().width() || label->height() < label->sizeHint().height()) {
                faults << QStringLiteral("%1 \"%2\" is cut (%3 < %4)")
                              .arg(w->objectName(), label->text())
                              .arg(label->width())
                              .arg(label->sizeHint().width());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // The text and the icon with a little padding; the style's wish for wide buttons is no need.
            // A mnemonic's "&" is not drawn: the letter after it is underlined.
            const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width()
                + (button->icon().isNull() ? 0 : button->iconSize().width() + 4) + 8;
            // A bare check box (its label beside it) draws no text to be high enough for.
            const bool tallEnough = button->text().isEmpty() || button->height() >= button->fontMetrics().height() + 4;
            // For example, text 40 pixels wide beside a 16-pixel icon needs 40 + 16 + 4 + 8 = 68
            // pixels. A button with text also needs the font height plus 4.
            if (button->width() < needed || !tallEnough)
                faults << QStringLiteral("%1 \"%2\" is cut (%3 < %4)")
                              .arg(w->objectName(), button->text())
                              .arg(button->width())
                              .arg(needed);
        } else if (auto* bar = qobject_cast<QProgressBar*>(w); bar && !bar->isTextVisible()) {
            // A bar without its text shows only a proportion: the room for a text it does not draw is no need.
            if (bar->width() < bar->minimumWidth())
                faults << QStringLiteral("%1 is narrower than its least width").arg(w->objectName());
        } else {
            // A control whose height follows its width (wrapped text) needs the height of the width it has; its
            // least size is that of its narrowest, tallest form. A container of such controls is only an estimate
            // of theirs, and they are checked themselves.
            QSize needed = w->minimumSizeHint();
            // A control with a layout whose height follows its width gets no height need at all,
            // only its width is checked. A plain one needs heightForWidth of the width it has.
            if (w->hasHeightForWidth())
                needed.setHeight(w->layout() ? 0 : w->heightForWidth(w->width()));
            // Any other control must meet its minimumSizeHint in both directions, adjusted as
            // above.
            if (w->width() < needed.width() || w->height() < needed.height())
                faults << QStringLiteral("%1 is smaller than it needs (%2x%3 < %4x%5)")
                              .arg(w->objectName())
                              .arg(w->width())
                              .arg(w->height())
                              .arg(needed.width())
                              .arg(needed.height());
        }
    }
    // Controls side by side never cover each other (the "3D" box lies on the chart's corner by design: a child
    // of the page, so that a screen reader finds it).
    const auto laidOver = [](const QWidget* a, const QWidget* b) {
        // Only the pair of the 3D check box over Chart1 is excused. It is called both ways round
        // below, since either may come first in the list.
        return a->objectName() == QLatin1String("HTMLCheckBox_3D") && b->objectName() == QLatin1String("Chart1");
    };
    // Each pair is tested once (j > i). A control and its ancestor always share area, so those
    // pairs are skipped.
    for (int i = 0; i < named.size(); ++i) {
        for (int j = i + 1; j < named.size(); ++j) {
            QWidget* a = named[i];
            QWidget* b = named[j];
            if (isAncestor(a, b) || isAncestor(b, a) || laidOver(a, b) || laidOver(b, a))
                continue;
            // intersects is false for rectangles that only touch at an edge, so neighbours laid
            // out edge to edge pass.
            if (rectIn(a, root).intersects(rectIn(b, root)))
                faults << QStringLiteral("%1 and %2 overlap").arg(a->objectName(), b->objectName());
        }
    }
    // An empty list means the window passed every check.
    return faults;
}

// Shows the window and waits until it is on screen. Events are processed twice, so that events
// posted while the first round is handled, such as the layout requests a resize raises, are dealt
// with before measuring. A failed QVERIFY here returns only from this helper; the failure is
// recorded and the caller goes on.
void settle(QWidget* window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A returning user's settings, in English or Serbian.
void writeReturningUser(zvtest::ProgramFolder& folder, bool serbian)
{
    // The [Morvin] section is always written. The [Settings] section is appended only for Serbian,
    // with both Lang and DB_Prefix set to sr; without it the start is in English.
    folder.writeIni(QByteArray("[Morvin]\nime=Ana\nGender=1\ntezina-start=100\ntezina-cilj=80\n"
                               "tezina-trenutna=95\nVisina=170\nAge=30\nLifeStyle=1\n")
                    + (serbian ? QByteArray("[Settings]\nLang=sr\nDB_Prefix=sr\n") : QByteArray()));
}

// Pictures of the windows for a look by eye, only when a folder is named in ZV_LAYOUT_SHOTS.
void saveShot(QWidget* window, const QString& name)
{
    // With ZV_LAYOUT_SHOTS unset or empty nothing is saved, so ordinary runs leave no files.
    const QString folder = qEnvironmentVariable("ZV_LAYOUT_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // grab renders the widget as it is laid out now, and the picture is saved as <name>.png in the
    // named folder, which is created first.
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

namespace {
// A page's control by its objectName; the test fails at once when it is missing.
template <class T> T* ctl(QObject* page, const char* name)
{
    // findChild searches every level below page. qFatal ends the whole test program, not only the
    // running test, so a renamed control stops the run at once.
    T* control = page->findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return control;
}
} // namespace

// Works on the pages and dialogs alone, built by makeWindow without the main window, except the
// last two tests, which start the whole program.
class TestLayouts : public QObject {
    Q_OBJECT

private slots:
    // Every test runs with the Fusion style, so measured sizes do not follow the platform's own
    // style.
    void init();
    void cleanup();

    void namedControls_data();
    void namedControls();
    void controlsStartAsTheProgramExpects();
    void catalogTreesKeepOneBranchOpen();
    void foodListColumnWidths();
    void enterInTheActivityFieldsCalculates();

    void addActivityDialog();
    void addActivityDialogHintFollowsTheFocus();
    void addFoodDialog();
    void addFoodDialogHintsFollowTheFocus_data();
    void addFoodDialogHintsFollowTheFocus();
    void pickDateDialog();

    void pagesFit_data();
    void pagesFit();
    void dialogsShowWholeTexts_data();
    void dialogsShowWholeTexts();
    void progressAndMyDataFitTheSmallestWindow_data();
    void progressAndMyDataFitTheSmallestWindow();
    void everyPageFitsTheWindowAsItStarts_data();
    void everyPageFitsTheWindowAsItStarts();
};

void TestLayouts::init() { QApplication::setStyle(QStringLiteral("Fusion")); }

// A help balloon left open by one test is closed, so BalloonHint::current starts out empty in the
// next.
void TestLayouts::cleanup()
{
    if (zv::ui::BalloonHint* balloon = zv::ui::BalloonHint::current())
        balloon->close();
}

// Each row names a window, a control, the class it must inherit and the text it must show. A row
// without a text argument passes a null string and its text is not compared. A row given "" passes
// an empty but non-null string, so that control must show no text, as AdvGlowButton1 in the
// grocery dialog does.
void TestLayouts::namedControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");

    // Rows are named "<window>/<control>", for example "AdvOfficePage1/TreeView1", so a failure
    // names both.
    auto row = [](const char* window, const char* name, const char* kind, const QString& text = QString()) {
        QTest::addRow("%s/%s", window, name)
            << QString::fromLatin1(window) << QString::fromLatin1(name) << QString::fromLatin1(kind) << text;
    };

    const char* page = "AdvOfficePage1";
    // The first row of each window is the window itself, which namedControls matches by root's own
    // object name.
    row(page, "AdvOfficePage1", "QWidget");
    row(page, "TreeView1", "QTreeWidget");
    row(page, "acHeaderPanel_KalkulatorAktivnosti", "zv::ui::HeaderPanel", "Calculator");
    row(page, "Edit_Vasa_Tezina", "zv::ui::MaskedEdit", "!999;1;_");
    row(page, "LabelCap_Vasa_Tezina", "QLabel", "&Your weight:");
    row(page, "LabelUnit_Vasa_Tezina", "QLabel", "kg");
    row(page, "Edit_Trajanje_Aktivnosti", "zv::ui::MaskedEdit", "!999;1;_");
    row(page, "LabelCap_Trajanje_Aktivnosti", "QLabel", "&Duration of the activity:");
    row(page, "LabelUnit_Trajanje_Aktivnosti", "QLabel", "min");
    row(page, "Button_SracunajAktivnost", "QPushButton", "&Calculate");
    row(page, "acHeaderPanel_UtrosiliSte", "zv::ui::HeaderPanel", "You have burnt...");
    row(page, "acHeaderPanel_Hint", "zv::ui::HeaderPanel", "Did you know?");
    row(page, "acHeaderPanel_AkcijeAktivnosti", "zv::ui::HeaderPanel", "Custom activities");
    row(page, "AdvGlowButton1", "QPushButton", "&Add");
    row(page, "AdvGlowButton2", "QPushButton", "Re&move");
    row(page, "AdvGlowButton3", "QPushButton", "E&xport");
    row(page, "AdvGlowButton4", "QPushButton", "&Import");

    page = "Form_DodajAktivnost";
    row(page, "Form_DodajAktivnost", "QDialog", "Add an activity");
    row(page, "GroupBox1", "QGroupBox", "&The type of the activity");
    row(page, "ImeAktivnosti", "QLineEdit");
    row(page, "GroupBox2", "QGroupBox", "The activity &coefficient");
    row(page, "Koeficijent", "zv::ui::MaskedEdit", "!99.999;1;_");
    row(page, "Label2", "QLabel", "Kcal burnt during 60 min, per 1kg of body weight.\nExample:_5.994");
    row(page, "AdvGlowButton_Help", "QPushButton", "?");
    row(page, "AdvGlowButton2", "QPushButton", "&Add an activity");

    page = "AdvOfficePage2";
    row(page, "AdvOfficePage2", "QWidget");
    row(page, "AdvOfficePager2", "QTabWidget");
    row(page, "AdvOfficePage5", "QWidget");
    row(page, "Label_Category", "QLabel", "Categor&y:");
    row(page, "AdvComboBox1", "QComboBox");
    row(page, "Label6", "QLabel", "&Filter:");
    row(page, "JvDBFindEdit1", "QLineEdit");
    row(page, "AdvGlowButton9", "QPushButton", "Fil&ter");
    row(page, "DBAdvGrid1", "QTableView");
    row(page, "FindEdit", "QLineEdit");
    row(page, "FindNext", "QPushButton", "Find &next");
    row(page, "FindPrevious", "QPushButton", "Find pre&vious");
    row(page, "Label12", "QLabel", "n groceries");
    row(page, "AdvOfficePage6", "QWidget");
    row(page, "TreeView2", "QTreeWidget");
    row(page, "RecentFoodsPage", "QWidget");
    row(page, "RecentFoods", "QTableView");
    row(page, "acHeaderPanel_KalkulatorObroka", "zv::ui::HeaderPanel", "Calculator");
    row(page, "LabelCap_Porcija", "QLabel", "&Portion:");
    row(page, "Edit_Porcija", "zv::ui::MaskedEdit", "!9999;1;_");
    row(page, "LabelUnit_Porcija", "QLabel", "g");
    row(page, "Button_SracunajNamirnicu", "QPushButton", "&Calculate");
    row(page, "acHeaderPanel_UneliSte", "zv::ui::HeaderPanel", "You have consumed...");
    row(page, "acHeaderPanel_Namirnica", "zv::ui::HeaderPanel", "Nutritive value");
    // Each nutrient yields three rows: LabelCap_<name> with its caption, Label_<name> with the
    // "---" shown before any food is picked, and LabelUnit_<name> with its unit. Fat gives
    // LabelCap_Fat "Fat:", Label_Fat "---" and LabelUnit_Fat "g"; the ten entries give 30 rows.
    const struct {
        const char* name;
        const char* caption;
        const char* unit;
    } nutrients[] = {{"Calories", "Calories:", "kcal"}, {"Fat", "Fat:", "g"},
                     {"SFat", "Saturated Fat:", "g"},   {"Cholesterol", "Cholesterol:", "mg"},
                     {"Protein", "Protein:", "g"},      {"Sodium", "Sodium:", "mg"},
                     {"Carbs", "Carbohydrates:", "g"},  {"Fiber", "Fiber:", "g"},
                     {"Sugar", "Sugar:", "g"},          {"Calcium", "Calcium:", "mg"}};
    for (const auto& n : nutrients) {
        const QByteArray caption = QByteArray("LabelCap_") + n.name;
        const QByteArray value = QByteArray("Label_") + n.name;
        const QByteArray unit = QByteArray("LabelUnit_") + n.name;
        QTest::addRow("%s/%s", page, caption.constData()) << QString::fromLatin1(page) << QString::fromLatin1(caption)
                                                          << QStringLiteral("QLabel") << QString::fromLatin1(n.caption);
        QTest::addRow("%s/%s", page, value.constData()) << QString::fromLatin1(page) << QString::fromLatin1(value)
                                                        << QStringLiteral("QLabel") << QStringLiteral("---");
        QTest::addRow("%s/%s", page, unit.constData()) << QString::fromLatin1(page) << QString::fromLatin1(unit)
                                                       << QStringLiteral("QLabel") << QString::fromLatin1(n.unit);
    }
    row(page, "Shape4", "QFrame");
    row(page, "Image_Fat", "QLabel");
    row(page, "Label_FatHiLow", "QLabel", "- Fat -");
    row(page, "AdvGlowButton_AddToPlanner", "QPushButton", "&Add");
    row(page, "AddforToday1", "QAction", "Add for Today");
    row(page, "AddforYesterday1", "QAction", "Add for Yesterday");
    row(page, "Addforotherdate1", "QAction", "Add for other date...");
    row(page, "acHeaderPanel_AkcijeNamirnice", "zv::ui::HeaderPanel", "Custom foods");
    row(page, "AdvGlowButton8", "QPushButton", "A&dd");
    row(page, "AdvGlowButton5", "QPushButton", "&Remove");
    row(page, "AdvGlowButton6", "QPushButton", "E&xport");
    row(page, "AdvGlowButton7", "QPushButton", "I&mport");

    page = "Form_DodajNamirnicu";
    row(page, "Form_DodajNamirnicu", "QDialog", "Add a grocery");
    row(page, "GroupBox1", "QGroupBox", "The type of the &grocery:");
    row(page, "imenamirnice", "QLineEdit");
    row(page, "GroupBox2", "QGroupBox", "100 gr contains:");
    row(page, "kcal", "zv::ui::MaskedEdit", "!999.9;1;_");
    row(page, "Label_kcal", "QLabel", "&kcal");
    row(page, "proetini", "zv::ui::MaskedEdit", "!99.9;1;_");
    row(page, "Label_proetini", "QLabel", "&proteins (gr)");
    row(page, "uhidrati", "zv::ui::MaskedEdit", "!99.9;1;_");
    row(page, "Label_uhidrati", "QLabel", "&carbo-hydrates (gr)");
    row(page, "masti", "zv::ui::MaskedEdit", "!99.9;1;_");
    row(page, "Label_masti", "QLabel", "&fats (gr)");
    row(page, "Primer1", "QLabel", "Example: 522.0");
    row(page, "Primer2", "QLabel", "Example: _6.6");
    row(page, "Primer3", "QLabel", "Example: 59.5");
    row(page, "Primer4", "QLabel", "Example: 28.6");
    row(page, "AdvGlowButton1", "QPushButton", "");
    row(page, "AdvGlowButton2", "QPushButton", "&Add");

    page = "AdvOfficePage7";
    row(page, "AdvOfficePage7", "QWidget");
    row(page, "MonthCalendar1", "QCalendarWidget");
    row(page, "DBAdvGrid3", "QTableView");
    row(page, "Label24", "QLabel", "Budget:");
    row(page, "Label_BMR", "QLabel");
    row(page, "Label_Intake", "QLabel");
    row(page, "AdvProgressBar1", "QProgressBar");
    row(page, "Label8", "QLabel", "");
    row(page, "AdvGlowButton10", "QPushButton", "&Remove");
    row(page, "Removeselected1", "QAction", "Remove selected");
    row(page, "Removeall1", "QAction", "Remove all");
    row(page, "Chart1", "QChartView");
    row(page, "HTMLCheckBox_3D", "QCheckBox", "&3D");

    page = "Form_PickDate";
    row(page, "Form_PickDate", "QDialog", "Pick a date...");
    row(page, "PlannerCalendar1", "QCalendarWidget");
    row(page, "Button1", "QPushButton", "OK");
}

// Builds the row's window afresh, finds the control and checks its class and, when the row gives
// one, its text.
void TestLayouts::namedControls()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);

    const std::unique_ptr<QWidget> root = makeWindow(window);
    QVERIFY(root);
    // The window itself is matched by its own name, since findChildren searches only below it.
    QObject* control = root->objectName() == name ? root.get() : nullptr;
    if (!control) {
        const QList<QObject*> found = root->findChildren<QObject*>(name);
        // findChildren over QObject also finds actions, chart parts and widgets of every kind.
        // Exactly one match is required, so a name used twice in one window fails here.
        QCOMPARE(found.size(), 1); // each name once per window
        control = found.first();
    }
    // inherits compares moc class names, so namespaced classes appear fully qualified in the rows,
    // as "zv::ui::HeaderPanel". A failure reports the class actually found.
    QVERIFY2(
        control->inherits(kind.toLatin1().constData()),
        qPrintable(QStringLiteral("%1 is a %2").arg(name, QString::fromLatin1(control->metaObject()->className()))));
    if (!text.isNull())
        QCOMPARE(shownText(control), text);
}

// The settings each control starts with, as the code that uses them expects.
void TestLayouts::controlsStartAsTheProgramExpects()
{
    zv::activities::ActivitiesPage activities;
    // Add starts enabled and Remove disabled, with nothing picked.
    QVERIFY(ctl<QPushButton>(&activities, "AdvGlowButton1")->isEnabled());
    QVERIFY(!ctl<QPushButton>(&activities, "AdvGlowButton2")->isEnabled());

    zv::foods::FoodsPage foods;
    // Before build, the foods page has neither the built flag nor any child widget.
    QVERIFY(!foods.isBuilt() && !foods.findChild<QWidget*>()); // nothing until it is first shown
    foods.build();
    // Both catalog trees are set up alike.
    for (QTreeWidget* tree : {ctl<QTreeWidget>(&activities, "TreeView1"), ctl<QTreeWidget>(&foods, "TreeView2")}) {
        QVERIFY(tree->isHeaderHidden());
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(tree->hasMouseTracking());
        QCOMPARE(tree->indentation(), 20);
        QCOMPARE(tree->iconSize(), QSize(24, 24));
        QCOMPARE(tree->frameShape(), QFrame::NoFrame);
    }
    QVERIFY(!ctl<QPushButton>(&foods, "AdvGlowButton5")->isEnabled());
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->tabPosition(), QTabWidget::South);
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->count(), 4);
    // The four sub-pages are checked by position, each with its widget and its tab text, and the
    // first is current at start.
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->widget(0), ctl<QWidget>(&foods, "AdvOfficePage5"));
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->tabText(0), QStringLiteral("Official Database"));
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->widget(1), ctl<QWidget>(&foods, "AdvOfficePage6"));
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->tabText(1), QStringLiteral("Serbian Database"));
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->widget(2), ctl<QWidget>(&foods, "RecentFoodsPage"));
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->tabText(2), QStringLiteral("Recent"));
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->widget(3), ctl<QWidget>(&foods, "DishesPage"));
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->tabText(3), QStringLiteral("Dishes"));
    QCOMPARE(ctl<QTabWidget>(&foods, "AdvOfficePager2")->currentIndex(), 0);
    QCOMPARE(ctl<zv::ui::HeaderPanel>(&foods, "acHeaderPanel_Namirnica")->rightCaption(), QStringLiteral("per 100 gr"));
    QCOMPARE(ctl<QPushButton>(&foods, "AdvGlowButton9")->toolTip(), QStringLiteral("Apply Filter"));
    QCOMPARE(ctl<QPushButton>(&foods, "AdvGlowButton_AddToPlanner")->toolTip(), QStringLiteral("Add to Planner..."));
    QCOMPARE(ctl<QPushButton>(&foods, "AdvGlowButton_AddToPlanner")->menu()->actions(),
             (QList<QAction*>{ctl<QAction>(&foods, "AddforToday1"), ctl<QAction>(&foods, "AddforYesterday1"),
                              ctl<QAction>(&foods, "Addforotherdate1")}));
    // The fat indicator is a square frame holding the 32 x 32 image and the high/low label.
    QCOMPARE(ctl<QLabel>(&foods, "Image_Fat")->size(), QSize(32, 32));
    QVERIFY(ctl<QFrame>(&foods, "Shape4")->isAncestorOf(ctl<QLabel>(&foods, "Image_Fat"))
            && ctl<QFrame>(&foods, "Shape4")->isAncestorOf(ctl<QLabel>(&foods, "Label_FatHiLow")));
    QCOMPARE(ctl<QFrame>(&foods, "Shape4")->width(), ctl<QFrame>(&foods, "Shape4")->height());
    // The category list by position, as the category clause is chosen.
    QCOMPARE(ctl<QComboBox>(&foods, "AdvComboBox1")->count(), 25);
    QCOMPARE(ctl<QComboBox>(&foods, "AdvComboBox1")->itemText(0), QStringLiteral("Show All"));
    QCOMPARE(ctl<QComboBox>(&foods, "AdvComboBox1")->itemText(11), QStringLiteral("Finfish and Shellfish Products"));
    QCOMPARE(ctl<QComboBox>(&foods, "AdvComboBox1")->itemText(24), QStringLiteral("Vegetables and Vegetable Products"));
    // The combo box and the food-group list must agree in count and text at every index, so a
    // group is found by the combo box's position alone.
    QCOMPARE(ctl<QComboBox>(&foods, "AdvComboBox1")->count(), zv::foods::kFoodGroupItemCount);
    for (int i = 0; i < zv::foods::kFoodGroupItemCount; ++i)
        QCOMPARE(ctl<QComboBox>(&foods, "AdvComboBox1")->itemText(i), zv::foods::foodGroupTexts().at(i));

    zv::planner::PlannerPage planner(QStringLiteral(ZV_TEST_APPDIR));
    QVERIFY(!planner.isBuilt() && !planner.findChild<QWidget*>()); // nothing until it is first shown
    planner.build();
    // Both grids are read-only, select whole rows and show their column headers.
    for (QTableView* grid : {ctl<QTableView>(&foods, "DBAdvGrid1"), ctl<QTableView>(&planner, "DBAdvGrid3")}) {
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!grid->horizontalHeader()->isHidden());
    }
    // One food is picked at a time; the day's foods are chosen together for a dish.
    QCOMPARE(ctl<QTableView>(&foods, "DBAdvGrid1")->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(ctl<QTableView>(&planner, "DBAdvGrid3")->selectionMode(), QAbstractItemView::ExtendedSelection);

    QVERIFY(ctl<QCalendarWidget>(&planner, "MonthCalendar1")->isGridVisible());
    QCOMPARE(ctl<QCalendarWidget>(&planner, "MonthCalendar1")->verticalHeaderFormat(),
             QCalendarWidget::NoVerticalHeader);
    QCOMPARE(ctl<QPushButton>(&planner, "AdvGlowButton10")->menu()->actions(),
             (QList<QAction*>{ctl<QAction>(&planner, "Removeselected1"), ctl<QAction>(&planner, "Removeall1")}));
    // The 3D switch starts checked.
    QVERIFY(ctl<QCheckBox>(&planner, "HTMLCheckBox_3D")->isChecked());
    {
        // The switch lies over the chart's corner, a control of the page itself (the accessibility tree finds it).
        auto* chart = ctl<QChartView>(&planner, "Chart1");
        auto* box = ctl<QCheckBox>(&planner, "HTMLCheckBox_3D");
        // The box is not inside the chart, yet its centre lies within the chart's rectangle in
        // page coordinates.
        QVERIFY(!chart->isAncestorOf(box));
        QVERIFY(QRect(chart->mapTo(&planner, QPoint(0, 0)), chart->size())
                    .contains(QRect(box->mapTo(&planner, QPoint(0, 0)), box->size()).center()));
    }
    QCOMPARE(ctl<QChartView>(&planner, "Chart1")->rubberBand(), QChartView::RectangleRubberBand);
    // The series are checked in order, one bar series and then two line series, each found by its
    // object name among the chart's children.
    QCOMPARE(ctl<QChartView>(&planner, "Chart1")->chart()->series(),
             (QList<QAbstractSeries*>{ctl<QBarSeries>(ctl<QChartView>(&planner, "Chart1")->chart(), "Series1"),
                                      ctl<QLineSeries>(ctl<QChartView>(&planner, "Chart1")->chart(), "Series2"),
                                      ctl<QLineSeries>(ctl<QChartView>(&planner, "Chart1")->chart(), "Series3")}));
    QCOMPARE(ctl<QBarSeries>(ctl<QChartView>(&planner, "Chart1")->chart(), "Series1")->name(), QStringLiteral("Kcal"));
    QCOMPARE(ctl<QBarSeries>(ctl<QChartView>(&planner, "Chart1")->chart(), "Series1")->barSets(),
             QList<QBarSet*>{ctl<QBarSet>(ctl<QChartView>(&planner, "Chart1")->chart(), "Series1Bars")});
    // Each bar's value is drawn by the chart's own label item, above the 3D faces, in place of the series' labels.
    QVERIFY(!ctl<QBarSeries>(ctl<QChartView>(&planner, "Chart1")->chart(), "Series1")->isLabelsVisible());
    {
        // The chart's graphics items are searched for the one named Chart1_values. When several
        // match, the last one's visibility decides.
        bool valueLabels = false;
        for (QGraphicsItem* item : ctl<QChartView>(&planner, "Chart1")->chart()->childItems())
            if (QGraphicsObject* o = item->toGraphicsObject(); o && o->objectName() == QLatin1String("Chart1_values"))
                valueLabels = o->isVisible();
        QVERIFY(valueLabels);
    }
    QCOMPARE(ctl<QLineSeries>(ctl<QChartView>(&planner, "Chart1")->chart(), "Series2")->name(), QStringLiteral("BMR"));
    QVERIFY(!ctl<QChartView>(&planner, "Chart1")->chart()->legend()->isVisible());
    QCOMPARE(ctl<QValueAxis>(ctl<QChartView>(&planner, "Chart1")->chart(), "AxisLeft")->titleText(),
             QStringLiteral("Kcal"));
    QCOMPARE(ctl<QBarCategoryAxis>(ctl<QChartView>(&planner, "Chart1")->chart(), "AxisBottom")->titleText(),
             QStringLiteral("Date"));
    QCOMPARE(planner.chartTitle(), QStringLiteral("This month..."));
    // Every series is attached to both axes, the value axis and the date axis.
    for (QAbstractSeries* series : ctl<QChartView>(&planner, "Chart1")->chart()->series())
        QCOMPARE(series->attachedAxes().size(), 2);
    // The chart title can be set and read back as given.
    planner.setChartTitle(QStringLiteral("Your Energy Breakdown for the current month (March)"));
    QCOMPARE(planner.chartTitle(), QStringLiteral("Your Energy Breakdown for the current month (March)"));
}

// Two branches with a child each, and a leaf with no children.
void TestLayouts::catalogTreesKeepOneBranchOpen()
{
    zv::activities::ActivitiesPage page;
    QTreeWidget* tree = ctl<QTreeWidget>(&page, "TreeView1");
    auto* running = new QTreeWidgetItem(tree, {QStringLiteral("Running")});
    auto* jogging = new QTreeWidgetItem(running, {QStringLiteral("Jogging")});
    auto* cycling = new QTreeWidgetItem(tree, {QStringLiteral("Cycling")});
    auto* mountain = new QTreeWidgetItem(cycling, {QStringLiteral("Mountain biking")});
    new QTreeWidgetItem(tree, {QStringLiteral("Sleeping")});

    tree->setCurrentItem(running);
    QVERIFY(running->isExpanded());
    tree->setCurrentItem(jogging);
    QVERIFY(running->isExpanded());
    // Another branch: it opens and the open one closes.
    tree->setCurrentItem(cycling);
    QVERIFY(cycling->isExpanded());
    QVERIFY(!running->isExpanded());
    tree->setCurrentItem(mountain);
    QVERIFY(cycling->isExpanded());
    QVERIFY(!running->isExpanded());
    // A node of a branch that is closed, picked from code: its branch opens, the other closes.
    tree->setCurrentItem(jogging);
    QVERIFY(running->isExpanded());
    QVERIFY(!cycling->isExpanded());
}

// Before a model is set the call does nothing. With three columns it sets 410, 200 and 50 pixels
// and leaves every column resizable by the user.
void TestLayouts::foodListColumnWidths()
{
    zv::foods::FoodsPage page;
    page.build();
    page.applyFoodListColumnWidths(); // no model yet: nothing to do, no crash
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Foods"), QStringLiteral("Category"), QStringLiteral("No.")});
    ctl<QTableView>(&page, "DBAdvGrid1")->setModel(&model);
    page.applyFoodListColumnWidths();
    QCOMPARE(ctl<QTableView>(&page, "DBAdvGrid1")->columnWidth(0), 410);
    QCOMPARE(ctl<QTableView>(&page, "DBAdvGrid1")->columnWidth(1), 200);
    QCOMPARE(ctl<QTableView>(&page, "DBAdvGrid1")->columnWidth(2), 50);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(ctl<QTableView>(&page, "DBAdvGrid1")->horizontalHeader()->sectionResizeMode(c),
                 QHeaderView::Interactive);
}

// Both Return and the keypad's Enter in either field press Calculate. The window must be active
// for key clicks to reach the focused field.
void TestLayouts::enterInTheActivityFieldsCalculates()
{
    zv::activities::ActivitiesPage page;
    settle(&page);
    QSignalSpy clicked(ctl<QPushButton>(&page, "Button_SracunajAktivnost"), &QPushButton::clicked);
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    ctl<zv::ui::MaskedEdit>(&page, "Edit_Vasa_Tezina")->setFocus();
    QTest::keyClick(ctl<zv::ui::MaskedEdit>(&page, "Edit_Vasa_Tezina"), Qt::Key_Return);
    QCOMPARE(clicked.size(), 1);
    ctl<zv::ui::MaskedEdit>(&page, "Edit_Trajanje_Aktivnosti")->setFocus();
    QTest::keyClick(ctl<zv::ui::MaskedEdit>(&page, "Edit_Trajanje_Aktivnosti"), Qt::Key_Enter);
    QCOMPARE(clicked.size(), 2);
}

// The add-activity dialog: where the focus starts, clearing on each showing, the add signal, the
// help balloon and Escape.
void TestLayouts::addActivityDialog()
{
    AddActivityDialog dialog;
    QSignalSpy add(&dialog, &AddActivityDialog::addRequested);
    auto* name = ctl<QLineEdit>(&dialog, "ImeAktivnosti");
    auto* coefficient = ctl<zv::ui::MaskedEdit>(&dialog, "Koeficijent");
    auto* addButton = ctl<QPushButton>(&dialog, "AdvGlowButton2");
    auto* helpButton = ctl<QPushButton>(&dialog, "AdvGlowButton_Help");
    settle(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.focusWidget(), name);
    QVERIFY(!dialog.isModal());
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    // Typed values are gone at the next showing.
    QTest::keyClicks(name, QStringLiteral("Rowing"));
    // After a hide and a new showing the name is empty and the coefficient reads as its decimal
    // point alone once trimmed, which is how an emptied masked field appears.
    coefficient->setValue(QStringLiteral("5.994"));
    QVERIFY(!coefficient->text().trimmed().isEmpty());
    dialog.hide();
    settle(&dialog);
    QVERIFY(name->text().isEmpty());
    QCOMPARE(coefficient->text().trimmed(), QStringLiteral("."));

    // Add only emits addRequested; the dialog stays open, since storing and closing are left to
    // the controller.
    QTest::mouseClick(addButton, Qt::LeftButton);
    QCOMPARE(add.size(), 1);
    QVERIFY(dialog.isVisible()); // storing and closing are the controller's

    // The help balloon: one message of four paragraphs.
    QCOMPARE(helpButton->toolTip(), QStringLiteral("In more detail..."));
    QTest::mouseClick(helpButton, Qt::LeftButton);
    zv::ui::BalloonHint* balloon = zv::ui::BalloonHint::current();
    QVERIFY(balloon);
    QCOMPARE(balloon->anchor(), helpButton);
    QCOMPARE(balloon->header(), QStringLiteral("In more detail..."));
    QCOMPARE(balloon->iconName(), QStringLiteral("information"));
    // The paragraphs are separated by blank lines; the third holds the worked example 500 / 75 =
    // 6.667.
    const QStringList paragraphs = balloon->text().split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 4);
    QVERIFY(paragraphs[0].startsWith(QStringLiteral("The activity coefficient is the number of calories")));
    QCOMPARE(paragraphs[2], QStringLiteral("500 / 75 = 6.667"));
    QVERIFY(paragraphs[3].endsWith(QStringLiteral("apply to a 60 minute long activity.")));
    balloon->close();

    // Escape closes it from a field, and nothing is asked for.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(add.size(), 1);
}

// The coefficient's note shows only while the coefficient has the focus, and the dialog keeps its
// size as it comes and goes.
void TestLayouts::addActivityDialogHintFollowsTheFocus()
{
    AddActivityDialog dialog;
    auto* name = ctl<QLineEdit>(&dialog, "ImeAktivnosti");
    auto* coefficient = ctl<zv::ui::MaskedEdit>(&dialog, "Koeficijent");
    auto* note = ctl<QLabel>(&dialog, "Label2");
    settle(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QSize size = dialog.size();
    QVERIFY(!note->isVisible());
    coefficient->setFocus(Qt::TabFocusReason);
    QVERIFY(note->isVisible());
    name->setFocus(Qt::TabFocusReason);
    QVERIFY(!note->isVisible());
    QCOMPARE(dialog.size(), size); // the note's place is kept, the dialog does not jump
}

// Controls are looked up with findChild and checked together, so a missing control fails only this
// test rather than the whole run as ctl would.
void TestLayouts::addFoodDialog()
{
    AddFoodDialog dialog;
    QSignalSpy add(&dialog, &AddFoodDialog::addRequested);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("imenamirnice"));
    auto* kcal = dialog.findChild<zv::ui::MaskedEdit*>(QStringLiteral("kcal"));
    auto* proteins = dialog.findChild<zv::ui::MaskedEdit*>(QStringLiteral("proetini"));
    auto* carbs = dialog.findChild<zv::ui::MaskedEdit*>(QStringLiteral("uhidrati"));
    auto* fats = dialog.findChild<zv::ui::MaskedEdit*>(QStringLiteral("masti"));
    auto* reset = dialog.findChild<QPushButton*>(QStringLiteral("AdvGlowButton1"));
    auto* addButton = dialog.findChild<QPushButton*>(QStringLiteral("AdvGlowButton2"));
    QVERIFY(name && kcal && proteins && carbs && fats && reset && addButton);
    settle(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.focusWidget(), name);
    QVERIFY(!dialog.isModal());
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // The reset button shows only an icon, and its tool tip tells what it does.
    QVERIFY(reset->text().isEmpty());
    QVERIFY(!reset->icon().isNull());
    QCOMPARE(reset->toolTip(), QStringLiteral("Reset all the boxes to the initial values..."));

    // The number fields in their order, one after the other by Tab.
    for (QWidget* next : std::initializer_list<QWidget*>{kcal, proteins, carbs, fats, addButton}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    auto fill = [&] {
        name->setText(QStringLiteral("Ajvar"));
        kcal->setValue(QStringLiteral("522.0"));
        proteins->setValue(QStringLiteral("6.6"));
        carbs->setValue(QStringLiteral("59.5"));
        fats->setValue(QStringLiteral("28.6"));
    };
    // An emptied number field reads as a lone decimal point once trimmed.
    auto isEmpty = [&] {
        for (zv::ui::MaskedEdit* field : {kcal, proteins, carbs, fats})
            if (field->text().trimmed() != QLatin1String("."))
                return false;
        return name->text().isEmpty();
    };

    // The reset button empties everything and goes back to the name.
    fill();
    QVERIFY(!isEmpty());
    // The focus is moved off the name first, so its return after the click is the reset's doing.
    fats->setFocus();
    QTest::mouseClick(reset, Qt::LeftButton);
    QVERIFY(isEmpty());
    QCOMPARE(dialog.focusWidget(), name);

    // So does a new showing.
    fill();
    dialog.hide();
    settle(&dialog);
    QVERIFY(isEmpty());

    // Add emits once here, and Escape from a number field below hides the dialog without a second
    // emission.
    QTest::mouseClick(addButton, Qt::LeftButton);
    QCOMPARE(add.size(), 1);

    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    proteins->setFocus();
    QTest::keyClick(proteins, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(add.size(), 1);
}

// Each number field with the example label shown while it has the focus.
void TestLayouts::addFoodDialogHintsFollowTheFocus_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("hint");
    QTest::newRow("kcal") << "kcal"
                          << "Primer1";
    QTest::newRow("proetini") << "proetini"
                              << "Primer2";
    QTest::newRow("uhidrati") << "uhidrati"
                              << "Primer3";
    QTest::newRow("masti") << "masti"
                           << "Primer4";
}

void TestLayouts::addFoodDialogHintsFollowTheFocus()
{
    QFETCH(QString, field);
    QFETCH(QString, hint);
    AddFoodDialog dialog;
    settle(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QSize size = dialog.size();
    auto* edit = dialog.findChild<QWidget*>(field);
    auto* name = dialog.findChild<QWidget*>(QStringLiteral("imenamirnice"));
    QVERIFY(edit && name);
    // Lists the object names of the visible labels whose names begin with Primer.
    auto shownHints = [&dialog] {
        QStringList shown;
        for (const QLabel* primer : dialog.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Primer"))))
            if (primer->isVisible())
                shown << primer->objectName();
        return shown;
    };
    QCOMPARE(shownHints(), QStringList());
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(shownHints(), QStringList{hint});
    name->setFocus(Qt::TabFocusReason);
    QCOMPARE(shownHints(), QStringList());
    // Hints coming and going leave the dialog's size unchanged.
    QCOMPARE(dialog.size(), size);
}

// The date dialog stays on top, has only a close button, is not modal, starts on today and keeps
// the date picked last.
void TestLayouts::pickDateDialog()
{
    zv::ui::PickDateDialog dialog;
    auto* calendar = dialog.findChild<QCalendarWidget*>(QStringLiteral("PlannerCalendar1"));
    QVERIFY(calendar);
    QCOMPARE(dialog.input(), QDate::currentDate());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!dialog.isModal());

    QSignalSpy ok(&dialog, &zv::ui::PickDateDialog::datePicked);
    settle(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // A day other than today, so a changed input() can only come from the calendar.
    const QDate picked = QDate::currentDate().addDays(-3);
    calendar->setSelectedDate(picked);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(ok.size(), 1);
    QCOMPARE(dialog.input(), picked);

    // Escape closes it even while the calendar has the focus; the day picked last stays.
    calendar->setFocus();
    // The key goes to whatever widget holds the focus, here the calendar, so Escape must close the
    // dialog from inside it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ok.size(), 1);
    QCOMPARE(dialog.input(), picked);
}

// Three pages, each at the smallest and the usual size, with their own texts and with stretched
// texts: twelve rows.
void TestLayouts::pagesFit_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("longTexts");
    for (const char* page : {"AdvOfficePage1", "AdvOfficePage2", "AdvOfficePage7"}) {
        QTest::addRow("%s smallest", page) << QString::fromLatin1(page) << kMinimumPage << false;
        QTest::addRow("%s smallest long texts", page) << QString::fromLatin1(page) << kMinimumPage << true;
        QTest::addRow("%s usual", page) << QString::fromLatin1(page) << kUsualPage << false;
        QTest::addRow("%s usual long texts", page) << QString::fromLatin1(page) << kUsualPage << true;
    }
}

void TestLayouts::pagesFit()
{
    QFETCH(QString, page);
    QFETCH(QSize, size);
    QFETCH(bool, longTexts);

    const std::unique_ptr<QWidget> window = makeWindow(page);
    // Texts are stretched before the sample data below is set, so only the layout's own texts
    // grow.
    if (longTexts)
        stretchTexts(window.get());
    // The planner gets 31 days of bars. Every third day is zero (day 3 gives 0, day 4 gives 1500 +
    // 37 * 4 = 1648), with a flat BMR line at x = d - 1 and a value axis from 0 to 3000.
    if (auto* planner = qobject_cast<zv::planner::PlannerPage*>(window.get())) {
        // A month of diary data and a full budget sentence, as the page shows them in use.
        QStringList days;
        for (int d = 1; d <= 31; ++d) {
            days << QString::number(d);
            *ctl<QBarSet>(ctl<QChartView>(planner, "Chart1")->chart(), "Series1Bars") << (d % 3 ? 1500 + 37 * d : 0);
            ctl<QLineSeries>(ctl<QChartView>(planner, "Chart1")->chart(), "Series2")->append(d - 1, 1798.437);
        }
        ctl<QBarCategoryAxis>(ctl<QChartView>(planner, "Chart1")->chart(), "AxisBottom")->append(days);
        ctl<QValueAxis>(ctl<QChartView>(planner, "Chart1")->chart(), "AxisLeft")->setRange(0, 3000);
        ctl<QLabel>(planner, "Label8")
            ->setText(QStringLiteral("You have used up 523 cals out of your budget of\n 1798; 1275 cals "
                                     "left today (15/03/2024)"));
        ctl<QLabel>(planner, "Label_BMR")->setText(QStringLiteral("1798"));
        ctl<QLabel>(planner, "Label_Intake")->setText(QStringLiteral("523"));
        ctl<QProgressBar>(planner, "AdvProgressBar1")->setRange(0, 1798);
        ctl<QProgressBar>(planner, "AdvProgressBar1")->setValue(523);
    }
    // The foods page gets a long panel text, three rows of food data and a four-digit sodium
    // value, so the widths are measured with real content.
    if (auto* foods = qobject_cast<zv::foods::FoodsPage*>(window.get())) {
        ctl<zv::ui::HeaderPanel>(foods, "acHeaderPanel_UneliSte")
            ->setText(
                QStringLiteral("[B]Apples, raw, with skin, 150 gr:[]\n\n78 kcal (327 KJ)\n0.45 gr proteins\n20.7 gr "
                               "carbo-hydrates\n0.26 gr fats"));
        ctl<zv::ui::HeaderPanel>(foods, "acHeaderPanel_KalkulatorObroka")
            ->setRightCaption(QStringLiteral("Apples, raw, with skin (Includes ..."));
        // The model is parented to the window, so it is destroyed with it.
        auto* model = new QStandardItemModel(3, 3, window.get());
        model->setHorizontalHeaderLabels({QStringLiteral("Foods"), QStringLiteral("Category"), QStringLiteral("No.")});
        const char* rows[3][3] = {{"Apples, raw, with skin", "Fruits and Fruit Juices", "9003"},
                                  {"Bread, wheat", "Baked Products", "18064"},
                                  {"Cheese, cheddar", "Dairy and Egg Products", "1009"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                model->setItem(r, c, new QStandardItem(QString::fromLatin1(rows[r][c])));
        ctl<QTableView>(foods, "DBAdvGrid1")->setModel(model);
        // Column widths are applied after the model is set, since the call needs a model to act
        // on.
        foods->applyFoodListColumnWidths();
        ctl<QLabel>(foods, "Label_Calories")->setText(QStringLiteral("52"));
        ctl<QLabel>(foods, "Label_Sodium")->setText(QStringLiteral("1234.56"));
    }
    // A tree with one open branch and sample texts in the activity panels.
    if (auto* activities = qobject_cast<zv::activities::ActivitiesPage*>(window.get())) {
        auto* category = new QTreeWidgetItem(ctl<QTreeWidget>(activities, "TreeView1"), {QStringLiteral("Bicycling")});
        new QTreeWidgetItem(category, {QStringLiteral("Bicycling, mountain, uphill, vigorous")});
        new QTreeWidgetItem(ctl<QTreeWidget>(activities, "TreeView1"), {QStringLiteral("Conditioning exercise")});
        ctl<QTreeWidget>(activities, "TreeView1")->setCurrentItem(category);
        ctl<zv::ui::HeaderPanel>(activities, "acHeaderPanel_UtrosiliSte")
            ->setText(QStringLiteral("[B]Jogging, 60 min[]\n\nYou have burnt [B]420 kcal[]\n420 kcal = [B]1758 KJ[]"));
        ctl<zv::ui::HeaderPanel>(activities, "acHeaderPanel_Hint")
            ->setText(QStringLiteral(
                "Did you know...\n1758 KJ of energy can:\n- run a car for 39 seconds at 80 Km/h\n- drive "
                "a light bulb of 60W for 502 minutes"));
        ctl<zv::ui::HeaderPanel>(activities, "acHeaderPanel_KalkulatorAktivnosti")
            ->setRightCaption(QStringLiteral("Jogging"));
    }

    // Inside the pager the page gets this much room and no more: it must need no more than that.
    const QSize needed = window->minimumSizeHint();
    QVERIFY2(needed.width() <= size.width() && needed.height() <= size.height(),
             qPrintable(QStringLiteral("needs %1x%2").arg(needed.width()).arg(needed.height())));
    window->resize(size);
    settle(window.get());
    // The size reached equals the one asked for, so no minimum size on the page enlarged it.
    QCOMPARE(window->size(), size);

    // Faults are collected and the picture saved before the check, so a failing layout still
    // leaves a picture.
    const QStringList faults = layoutFaults(window.get());
    saveShot(window.get(),
             QStringLiteral("%1-%2x%3%4").arg(page).arg(size.width()).arg(size.height()).arg(longTexts ? "-long" : ""));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // On the Foods page every sub-page fits, the local tree's and the recent list's too.
    if (auto* foods = qobject_cast<zv::foods::FoodsPage*>(window.get())) {
        // Tabs 1 (the local tree) and 2 (the recent list) are made current in turn and checked
        // again. Tab 0 was checked above; tab 3 is not checked here.
        for (int tab : {1, 2}) {
            ctl<QTabWidget>(foods, "AdvOfficePager2")->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            const QStringList tabFaults = layoutFaults(window.get());
            QVERIFY2(tabFaults.isEmpty(), qPrintable(tabFaults.join(QLatin1Char('\n'))));
        }
    }
}

// Three dialogs, each with its own and with stretched texts: six rows.
void TestLayouts::dialogsShowWholeTexts_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("longTexts");
    for (const char* dialog : {"Form_DodajAktivnost", "Form_DodajNamirnicu", "Form_PickDate"}) {
        QTest::addRow("%s", dialog) << QString::fromLatin1(dialog) << false;
        QTest::addRow("%s long texts", dialog) << QString::fromLatin1(dialog) << true;
    }
}

void TestLayouts::dialogsShowWholeTexts()
{
    QFETCH(QString, dialog);
    QFETCH(bool, longTexts);
    const std::unique_ptr<QWidget> window = makeWindow(dialog);
    if (longTexts)
        stretchTexts(window.get());
    // The dialog is shown first and then its focus hints, so the hints are measured at their place
    // in the laid-out dialog.
    settle(window.get());
    // The hints that come and go with the focus are measured shown.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->objectName() == QLatin1String("Label2") || label->objectName().startsWith(QLatin1String("Primer")))
            label->show();
    QCoreApplication::processEvents();
    const QStringList faults = layoutFaults(window.get());
    saveShot(window.get(), dialog + (longTexts ? QStringLiteral("-long") : QString()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestLayouts::progressAndMyDataFitTheSmallestWindow_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::newRow("English") << false;
    QTest::newRow("Serbian") << true;
}

// In the narrowest window (a page of about 760 x 520) the weight list shows its dates and numbers whole, and My
// Data reaches its Settings panel without scrolling sideways, in both languages.
void TestLayouts::progressAndMyDataFitTheSmallestWindow()
{
    QFETCH(bool, serbian);
    zvtest::ProgramFolder folder;
    writeReturningUser(folder, serbian);
    zvtest::RunningProgram program = zvtest::startProgram(folder);
    MainWindow* w = program.window.get();
    // The log takes no day after today: today is the last of the weighings.
    const zv::clock::FixedToday today(QDate(2026, 12, 28));
    // The widest dates of the year: two-digit days of the longest month names.
    const zv::store::WeightLog log(*w->session().diary().database());
    // Eight daily weighings back from the fixed today, from 90.5 down by 0.3 a day (the eighth,
    // seven days back, is 88.4), and one older entry: nine rows in all, as checked below.
    for (int d = 0; d < 8; ++d)
        log.put({QDate(2026, 12, 28).addDays(-d), 90.5 - d * 0.3});
    log.put({QDate(2026, 9, 30), 96.2});

    // The window at its narrowest leaves a page of about 760 pixels (less with the longer Serbian tabs), 520 high.
    const auto showAtSmallest = [&](const char* name) -> QWidget* {
        zvtest::openPage(w, name);
        QWidget* shown = w->findChild<QWidget*>(QString::fromLatin1(name));
        if (!shown)
            return nullptr;
        for (int i = 0; i < 3; ++i) {
            w->resize(w->minimumWidth(), w->height() + 520 - shown->height());
            QCoreApplication::processEvents();
        }
        return shown;
    };
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    QWidget* progress = showAtSmallest("ProgressPage");
    QVERIFY(progress);
    QCOMPARE(progress->height(), 520);
    // 772 leaves a little over the 760 of the narrowest page, and the Serbian tabs make it
    // narrower still.
    QVERIFY2(progress->width() <= 772, qPrintable(QString::number(progress->width())));
    auto* list = ctl<QTableView>(progress, "WeightList");
    QCOMPARE(list->model()->rowCount(), 9);
    // Every cell's text plus 8 pixels of margin must fit its column, so no date or weight is cut.
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            const QString text = list->model()->index(r, c).data().toString();
            // The text and the cell's margins of the style.
            const int needed = list->fontMetrics().horizontalAdvance(text) + 8;
            QVERIFY2(
                needed <= list->columnWidth(c),
                qPrintable(QStringLiteral("\"%1\" needs %2, has %3").arg(text).arg(needed).arg(list->columnWidth(c))));
        }
    }
    saveShot(w, QStringLiteral("progress-760x520%1").arg(serbian ? "-sr" : ""));

    QWidget* myData = showAtSmallest("AdvOfficePage3");
    QVERIFY(myData);
    QCOMPARE(myData->height(), 520);
    // The first scroll area found on the page holds the My Data column.
    auto* scroll = myData->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QCoreApplication::processEvents();
    // A scrolled widget no wider than its viewport needs no sideways scrolling.
    QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(),
             qPrintable(QStringLiteral("the page is %1 wide in a view of %2")
                            .arg(scroll->widget()->width())
                            .arg(scroll->viewport()->width())));
    auto* settings = ctl<zv::ui::HeaderPanel>(myData, "acHeaderPanel_MojePostavke");
    // The Settings panel is mapped into the viewport's coordinates, and its right edge must lie
    // within the viewport's width.
    const QRect settingsRect(settings->mapTo(scroll->viewport(), QPoint(0, 0)), settings->size());
    QVERIFY2(settingsRect.right() <= scroll->viewport()->width(), "the Settings panel is cut at the right");
    saveShot(w, QStringLiteral("mydata-760x520%1").arg(serbian ? "-sr" : ""));
}

// The same two rows, English and Serbian.
void TestLayouts::everyPageFitsTheWindowAsItStarts_data() { progressAndMyDataFitTheSmallestWindow_data(); }

// The whole window as a returning user's start shows it, on a screen of its own size: every page, opened in turn,
// shows its controls and texts whole inside the window, which stays on the screen. Run with larger fonts
// (QT_FONT_DPI=144) on a screen of 1280 x 1024, and with ZV_LAYOUT_SHOTS naming a folder, it leaves a picture of
// each page to look at.
void TestLayouts::everyPageFitsTheWindowAsItStarts()
{
    QFETCH(bool, serbian);
    zvtest::ProgramFolder folder;
    writeReturningUser(folder, serbian);
    zvtest::RunningProgram program = zvtest::startProgram(folder);
    MainWindow* w = program.window.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The smallest screen the program is made for; the offscreen platform's own is smaller still.
    const QSize screen(1280, 1024);

    QTabWidget* pager = w->pager();
    // At least six pages are required, so a pager that lost pages fails here rather than checking
    // less.
    QVERIFY(pager->count() >= 6);
    for (int i = 0; i < pager->count(); ++i) {
        pager->setCurrentIndex(i);
        QWidget* page = pager->currentWidget();
        settle(w);
        // The frame geometry is widened to the minimum size, so a window kept smaller than its
        // minimum by the platform is still counted at the size it needs.
        const QSize window = w->frameGeometry().size().expandedTo(w->minimumSize());
        QVERIFY2(window.width() <= screen.width() && window.height() <= screen.height(),
                 qPrintable(QStringLiteral("the window needs %1x%2 on %3")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(page->objectName())));
        // The faults are sought within the current page only, so the message names that page with
        // its faults.
        const QStringList faults = layoutFaults(page);
        saveShot(w, QStringLiteral("window-%1-%2").arg(i).arg(serbian ? "sr" : "en"));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(page->objectName() + QLatin1String(": ") + faults.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
