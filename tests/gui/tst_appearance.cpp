// The colour styles of the main window: what each paints on the header panels, the looks of the status bar,
// the page tabs and the tool bar, a stored index the list does not know, and the way back to the designed colours.
#include "support/programfolder.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/pagekit.h"

#include <QComboBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace zvtest;
using zv::ui::Dialogs;
using zv::ui::HeaderPanel;

namespace {

const char* const Panels[] = {"acHeaderPanel_BMI",
                              "acHeaderPanel_BMR",
                              "acHeaderPanel_MojMorvin",
                              "acHeaderPanel_MojePostavke",
                              "acHeaderPanel_Namirnica",
                              "acHeaderPanel_UneliSte",
                              "acHeaderPanel_KalkulatorObroka",
                              "acHeaderPanel_Hint",
                              "acHeaderPanel_UtrosiliSte",
                              "acHeaderPanel_KalkulatorAktivnosti",
                              "acHeaderPanel_AkcijeNamirnice",
                              "acHeaderPanel_AkcijeAktivnosti",
                              "acHeaderPanel_IdealWeight",
                              "BudgetSteps"};

struct PanelColours {
    QColor from, to, border;
    bool operator==(const PanelColours&) const = default;
};

// Everything a style sets, so that two states of the window can be compared whole.
struct Painted {
    QList<PanelColours> panels;
    QString statusBar, tabs, toolBar;
    bool operator==(const Painted&) const = default;
};

Painted paintedOf(MainWindow* w)
{
    Painted p;
    for (const char* name : Panels) {
        auto* panel = child<HeaderPanel>(w, name);
        if (!panel) {
            qWarning("no panel %s", name);
            p.panels << PanelColours{};
            continue;
        }
        p.panels << PanelColours{panel->gradientFrom(), panel->gradientTo(), panel->borderColor()};
    }
    p.statusBar = w->statusBar()->styleSheet();
    p.tabs = w->pager()->tabBar()->styleSheet();
    p.toolBar = child<QToolBar>(w, "AdvToolBar1")->styleSheet();
    return p;
}

PanelColours coloursOf(const HeaderPanel* panel)
{
    return {panel->gradientFrom(), panel->gradientTo(), panel->borderColor()};
}

// A page of a feature the appearance knows nothing of, making its panel when it is first shown.
class NewLazyPage : public zv::ui::LazyPage {
public:
    HeaderPanel* panel = nullptr;

protected:
    void makeControls() override
    {
        panel = new HeaderPanel(this);
        panel->setObjectName(QStringLiteral("NewFeatureLazyPanel"));
        (new QVBoxLayout(this))->addWidget(panel);
    }
};

// The user picks a style in the theme list.
void choose(MainWindow* w, int index)
{
    auto* list = child<QComboBox>(w, "ComboBox1");
    list->setCurrentIndex(index);
    emit list->activated(index);
}

QByteArray storedStyle(const ProgramFolder& folder)
{
    for (const QByteArray& line : folder.readIni().split('\n'))
        if (line.startsWith("ColorStyle="))
            return line.mid(11).trimmed();
    return "<missing>";
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT

private slots:
    void init() { Dialogs::reset(); }
    void storedStyleIsApplied_data();
    void storedStyleIsApplied();
    void choosingAStyleStoresAndAppliesIt();
    void looksDifferBetweenStyles();
    void ubuntuThenVistaGivesBackTheDesign();
    void panelsOfAnyPageTakeTheStyle();
};

void TestAppearance::storedStyleIsApplied_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("listIndex");
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("toolBarFrom");
    QTest::addColumn<QColor>("toolBarTo");

    QTest::newRow("Vista") << QByteArray("ColorStyle=0\n") << 0 << QColor(0x494949) << QColor(0xC0C0C0)
                           << QColor(0x8CA3E6) << QColor(0x7E7E7E) << QColor(0x535353);
    QTest::newRow("The funny thing") << QByteArray("ColorStyle=1\n") << 1 << QColor(0xD9D9CA) << QColor(0xFBFBF7)
                                     << QColor(0xC0C0A9) << QColor(0xC4C4AD) << QColor(0x9D9D85);
    QTest::newRow("no setting: The funny thing") << QByteArray() << 1 << QColor(0xD9D9CA) << QColor(0xFBFBF7)
                                                 << QColor(0xC0C0A9) << QColor(0xC4C4AD) << QColor(0x9D9D85);
    QTest::newRow("Ubuntu") << QByteArray("ColorStyle=2\n") << 2 << QColor(0xC44F00) << QColor(0xF6C04B)
                            << QColor(0xCE8945) << QColor(0xF6C04B) << QColor(0xC44F00);
    QTest::newRow("5: Ubuntu, nothing in the list")
        << QByteArray("ColorStyle=5\n") << -1 << QColor(0xC44F00) << QColor(0xF6C04B) << QColor(0xCE8945)
        << QColor(0xF6C04B) << QColor(0xC44F00);
    QTest::newRow("-1: Ubuntu, nothing in the list")
        << QByteArray("ColorStyle=-1\n") << -1 << QColor(0xC44F00) << QColor(0xF6C04B) << QColor(0xCE8945)
        << QColor(0xF6C04B) << QColor(0xC44F00);
}

void TestAppearance::storedStyleIsApplied()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, listIndex);
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(QColor, border);
    QFETCH(QColor, toolBarFrom);
    QFETCH(QColor, toolBarTo);

    ProgramFolder folder;
    folder.writeIni("[Settings]\n" + stored + "[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();

    QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentIndex(), listIndex);
    openPage(w, "AdvOfficePage2"); // its panels are made, and take the style, when it is first opened
    const Painted painted = paintedOf(w);
    for (qsizetype i = 0; i < painted.panels.size(); ++i) {
        const QByteArray name = Panels[i];
        QVERIFY2(painted.panels[i] == (PanelColours{from, to, border}), name);
    }
    // The tool bar's background runs from the style's first colour at the top to its second.
    const QString toolBar = painted.toolBar;
    const qsizetype first = toolBar.indexOf(QStringLiteral("stop:0 ") + toolBarFrom.name());
    QVERIFY2(first >= 0, qPrintable(toolBar));
    QVERIFY2(toolBar.indexOf(QStringLiteral("stop:1 ") + toolBarTo.name()) > first, qPrintable(toolBar));
}

void TestAppearance::choosingAStyleStoresAndAppliesIt()
{
    ProgramFolder folder;
    folder.writeIni("[Settings]\nColorStyle=1\n[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();

    choose(w, 2);
    QCOMPARE(storedStyle(folder), QByteArray("2"));
    auto* bmi = child<HeaderPanel>(w, "acHeaderPanel_BMI");
    QCOMPARE(bmi->gradientFrom(), QColor(0xC44F00));
    choose(w, 0);
    QCOMPARE(storedStyle(folder), QByteArray("0"));
    QCOMPARE(bmi->borderColor(), QColor(0x8CA3E6));
}

void TestAppearance::looksDifferBetweenStyles()
{
    ProgramFolder folder;
    folder.writeIni("[Settings]\nColorStyle=0\n[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage2"); // the Foods panels exist once the page has been opened

    QList<Painted> styles;
    for (int index : {0, 1, 2}) {
        w->applyColorStyle(index);
        styles << paintedOf(w);
    }
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            const QByteArray pair = QByteArray::number(a) + " and " + QByteArray::number(b);
            QVERIFY2(styles[a].statusBar != styles[b].statusBar, pair);
            QVERIFY2(styles[a].tabs != styles[b].tabs, pair);
            QVERIFY2(styles[a].toolBar != styles[b].toolBar, pair);
        }
    }
    // The custom tabs of "Ubuntu" carry its two colours.
    QVERIFY2(styles[2].tabs.contains(QStringLiteral("#c44f00")) && styles[2].tabs.contains(QStringLiteral("#f6c04b")),
             qPrintable(styles[2].tabs));
    // Any unknown index is "Ubuntu" in every part, not only on the panels.
    w->applyColorStyle(7);
    QVERIFY(paintedOf(w) == styles[2]);
}

void TestAppearance::ubuntuThenVistaGivesBackTheDesign()
{
    ProgramFolder folder;
    folder.writeIni("[Settings]\nColorStyle=0\n[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    openPage(w, "AdvOfficePage2");
    const Painted designed = paintedOf(w);
    // The panels as they are built, before any style: the design.
    const HeaderPanel fresh;
    QCOMPARE(designed.panels.first(), (PanelColours{fresh.gradientFrom(), fresh.gradientTo(), fresh.borderColor()}));

    choose(w, 2);
    QVERIFY(!(paintedOf(w) == designed));
    choose(w, 0);
    QVERIFY(paintedOf(w) == designed);
}

void TestAppearance::panelsOfAnyPageTakeTheStyle()
{
    ProgramFolder folder;
    folder.writeIni("[Settings]\nColorStyle=1\n[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();
    const HeaderPanel fresh;
    const PanelColours designed = coloursOf(&fresh);
    const PanelColours ubuntu{QColor(0xC44F00), QColor(0xF6C04B), QColor(0xCE8945)};
    const PanelColours funny{QColor(0xD9D9CA), QColor(0xFBFBF7), QColor(0xC0C0A9)};

    // Pages added to the window after its start, with names nobody lists.
    auto* plainPage = new QWidget;
    auto* plainPanel = new HeaderPanel(plainPage);
    plainPanel->setObjectName(QStringLiteral("NewFeaturePanel"));
    auto* keptPanel = new HeaderPanel(plainPage);
    keptPanel->setProperty(zv::ui::KeepsDesignedColours, true);
    w->pager()->addTab(plainPage, QStringLiteral("New"));
    auto* lazyPage = new NewLazyPage;
    lazyPage->setObjectName(QStringLiteral("NewLazyPage"));
    w->pager()->addTab(lazyPage, QStringLiteral("Later"));
    QCOMPARE(coloursOf(plainPanel), designed);

    choose(w, 2);
    QCOMPARE(coloursOf(plainPanel), ubuntu);
    QCOMPARE(coloursOf(keptPanel), designed);
    QVERIFY(!lazyPage->panel);

    // A page that makes its panel at its first showing gives it the style in force then.
    choose(w, 1);
    openPage(w, "NewLazyPage");
    QVERIFY(lazyPage->panel);
    QCOMPARE(coloursOf(lazyPage->panel), funny);
    QCOMPARE(coloursOf(plainPanel), funny);
    QCOMPARE(coloursOf(keptPanel), designed);
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
