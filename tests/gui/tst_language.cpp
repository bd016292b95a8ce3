// The interface language as a user meets it: a start in Serbian, the language menu, and a broken catalog.
#include "activities/activitiescontroller.h"
#include "activities/addactivitydialog.h"
#include "app/mainwindow.h"
#include "common/pofile.h"
#include "core/translation.h"
#include "foods/addfooddialog.h"
#include "foods/foodscontroller.h"
#include "planner/plannercontroller.h"
#include "session/session.h"
#include "support/programfolder.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/pickdatedialog.h"
#include "ui/system.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

using namespace zvtest;
using zv::ui::Dialogs;

namespace {

// msgid -> msgstr of the Serbian catalog source.
QHash<QString, QString> serbianCatalog()
{
    // The Serbian catalog is read from the source tree. A failed load gives an empty map, which
    // makes the size check in serbianStartTranslatesEveryWindow fail, so the window checks never
    // run against no catalog at all.
    zvtest::PoFile po;
    if (!po.load(QStringLiteral(ZV_SOURCE_DIR "data/locale/sr.po")))
        return {};
    // Each entry maps its id to its first translation. value(0) gives an empty string when an
    // entry has none, and untranslated skips empty translations. An id seen twice keeps the entry
    // read last.
    QHash<QString, QString> map;
    for (const zvtest::PoEntry& e : po.messages())
        map.insert(e.id, e.translations.value(0));
    return map;
}

// Every text a user sees on a window's controls.
QStringList visibleTexts(QWidget* window)
{
    // The title comes first, so a dialog's caption is checked along with its controls.
    QStringList texts{window->windowTitle()};
    // findChildren leaves out the window itself. It is prepended so that its own actions are
    // gathered too.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Only the first matching kind is read from each widget. A button gives both its text and
        // its tool tip; a combo box and a tab widget give every item.
        if (auto* l = qobject_cast<QLabel*>(w))
            texts << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            texts << b->text() << b->toolTip();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            texts << g->title();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                texts << t->tabText(i);
        else if (auto* p = qobject_cast<zv::ui::HeaderPanel*>(w))
            texts << p->caption() << p->rightCaption() << p->text();
        // The actions of every widget are taken whatever its kind, with their tool tips, so
        // toolbar and context actions are checked as well.
        for (QAction* a : w->actions())
            texts << a->text() << a->toolTip();
    }
    // Menu items are taken from every menu found under the window, by text only.
    for (QMenu* m : window->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            texts << a->text();
    // Empty strings are dropped so that an untitled window or a button without text is never
    // looked up in the catalog.
    texts.removeAll(QString());
    return texts;
}

// The texts still shown in English although the catalog translates them.
QStringList untranslated(QWidget* window, const QHash<QString, QString>& catalog)
{
    // A text is missed when the catalog has it with a translation that is not empty and differs
    // from it. An entry translated as itself is never flagged, since showing it unchanged is
    // right.
    QStringList missed;
    for (const QString& t : visibleTexts(window)) {
        const auto it = catalog.constFind(t);
        if (it != catalog.constEnd() && !it->isEmpty() && *it != t)
            missed << t;
    }
    // Duplicates are removed so that a failure message names each English text once, however many
    // controls show it.
    missed.removeDuplicates();
    return missed;
}

// This is what the hooks set in init record in place of opening a page or starting a program: each
// URL asked for, and each program file asked to start.
struct Recorded {
    QStringList urls;
    QStringList programs;
};

} // namespace

// Each test starts the whole program in its own folder. Dialog answers are queued beforehand
// through Dialogs, and what the hooks recorded is checked afterwards.
class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    // Clears the queued answers and the last shown box, then swaps in recording hooks. The start
    // hook returns true, so a restart counts as having worked.
    void init();
    void cleanup();
    void serbianStartTranslatesEveryWindow();
    void serbianTextsOverEnglishTables();
    void onlyExactlySrIsSerbian();
    void choosingTheLanguageInForceOnlyTellsSo();
    void choosingTheOtherLanguageWritesBothAndRestarts_data();
    void choosingTheOtherLanguageWritesBothAndRestarts();
    void closingTheRestartBoxChangesNothingElse();
    void failedRestartKeepsTheProgram();
    void helpUsTranslateOpensThePage();
    void catalogWithoutUtf8IsReported();
    void cutCatalogIsReportedAsCut();

private:
    Recorded m_recorded;
};

void TestLanguage::init()
{
    Dialogs::reset();
    m_recorded = {};
    zv::sys::setHooks({[this](const QString& url) { m_recorded.urls << url; },
                       [this](const QString& program, const QStringList&) {
                           m_recorded.programs << program;
                           return true;
                       }});
}

// The hooks are dropped and English is restored, so a language used by one test is not in force in
// the next.
void TestLanguage::cleanup()
{
    zv::sys::setHooks({});
    zv::translation::useLanguage(QString(), QStringLiteral("en_US"));
}

// A start with Lang=sr and DB_Prefix=sr must translate the main window, the splash and three
// dialogs. No text the catalog translates may remain in English.
void TestLanguage::serbianStartTranslatesEveryWindow()
{
    const QHash<QString, QString> catalog = serbianCatalog();
    // More than 100 entries shows that the real catalog was read. An empty map would make the
    // window checks below pass with nothing to compare.
    QVERIFY(catalog.size() > 100);
    ProgramFolder folder;
    folder.writeIni("[Settings]\nLang=sr\nDB_Prefix=sr\n[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    MainWindow* w = p.window.get();

    QVERIFY(w->serbianAction()->isChecked());
    QVERIFY(!w->englishAction()->isChecked());
    QCOMPARE(w->session().tablePrefix(), QStringLiteral("sr"));
    QCOMPARE(w->pager()->tabText(0), catalog.value(QStringLiteral("Activities")));
    // The foods page makes its controls only when first opened, so it is opened before its tab and
    // panels are looked at.
    openPage(w, "AdvOfficePage2"); // made, and translated, at its first opening
    auto* foodsPager = child<QTabWidget>(w, "AdvOfficePager2");
    // In Serbian the Serbian Database tab is shown; onlyExactlySrIsSerbian checks that it is
    // hidden otherwise.
    QVERIFY(foodsPager->isTabVisible(foodsPager->indexOf(child<QWidget>(w, "AdvOfficePage6"))));
    QVERIFY(!child<QWidget>(w, "acHeaderPanel_AkcijeNamirnice")->isHidden());
    // Only the first 20 characters are compared, so the panel's text need only begin with the
    // translated sentence.
    QCOMPARE(child<zv::ui::HeaderPanel>(w, "acHeaderPanel_Hint")->text().left(20),
             catalog.value(QStringLiteral("Zelvora currently contains")).left(20));

    // The windows are fetched from the running program, so they are the instances the program made
    // under the Serbian language.
    QWidget* windows[] = {w, p.splash.get(), w->findChild<zv::activities::ActivitiesController*>()->addDialog(),
                          w->findChild<zv::foods::FoodsController*>()->addDialog(),
                          zv::ui::PickDateDialog::forWindow(w)};
    for (QWidget* window : windows) {
        // A failure names the window by object name and lists its English leftovers joined by " |
        // ".
        const QStringList missed = untranslated(window, catalog);
        QVERIFY2(missed.isEmpty(),
                 qPrintable(window->objectName() + QStringLiteral(": ") + missed.join(QStringLiteral(" | "))));
    }
    // The please-wait window keeps its English text.
    QCOMPARE(textOf(reinterpret_cast<QWidget*>(w->pleaseWait()), "PleaseWaitLabel"), QStringLiteral("Please wait..."));
}

// The interface language and the table prefix are independent: Serbian texts can run over English
// tables.
void TestLanguage::serbianTextsOverEnglishTables()
{
    ProgramFolder folder;
    folder.writeIni("[Settings]\nLang=sr\nDB_Prefix=en\n[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    QVERIFY(p.window->serbianAction()->isChecked());
    QCOMPARE(p.window->session().tablePrefix(), QStringLiteral("en"));
    // zv::_ translates under the language now in force. The next line shows that the result really
    // differs from the English text.
    QCOMPARE(p.window->pager()->tabText(0), zv::_("Activities"));
    QVERIFY(p.window->pager()->tabText(0) != QStringLiteral("Activities"));
}

// Only the exact value "sr" selects Serbian. "SR" leaves English checked, hides the Serbian
// Database tab and shows no error box.
void TestLanguage::onlyExactlySrIsSerbian()
{
    ProgramFolder folder;
    folder.writeIni("[Settings]\nLang=SR\n[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    QVERIFY(p.window->englishAction()->isChecked());
    QCOMPARE(p.window->pager()->tabText(0), QStringLiteral("Activities"));
    openPage(p.window.get(), "AdvOfficePage2");
    auto* foodsPager = child<QTabWidget>(p.window.get(), "AdvOfficePager2");
    QVERIFY(!foodsPager->isTabVisible(foodsPager->indexOf(child<QWidget>(p.window.get(), "AdvOfficePage6"))));
    QVERIFY(!Dialogs::lastShown()); // a missing catalog is no error
}

// Choosing the language already in force only shows an information box. The ini stays byte for
// byte as written and no restart is asked for.
void TestLanguage::choosingTheLanguageInForceOnlyTellsSo()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    p.window->englishAction()->trigger();
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("This language is already in use."));
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Information);
    QCOMPARE(folder.readIni(), QByteArray("[Morvin]\nime=Ana\n"));
    QVERIFY(p.window->englishAction()->isChecked()); // the mark stays
    QVERIFY(m_recorded.programs.isEmpty());
}

// Each row gives the starting ini, which language is chosen, and the exact ini expected
// afterwards. A missing Settings section is appended after a blank line; an existing one has both
// values replaced in place, English writing Lang=en_US and DB_Prefix=en.
void TestLanguage::choosingTheOtherLanguageWritesBothAndRestarts_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("chooseSerbian");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("to Serbian") << QByteArray("[Morvin]\nime=Ana\n") << true
                                << QByteArray("[Morvin]\nime=Ana\n\n[Settings]\nLang=sr\nDB_Prefix=sr\n");
    QTest::newRow("to English") << QByteArray("[Settings]\nLang=sr\nDB_Prefix=sr\n[Morvin]\nime=Ana\n") << false
                                << QByteArray("[Settings]\nLang=en_US\nDB_Prefix=en\n[Morvin]\nime=Ana\n");
}

void TestLanguage::choosingTheOtherLanguageWritesBothAndRestarts()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, chooseSerbian);
    QFETCH(QByteArray, written);
    ProgramFolder folder;
    folder.writeIni(ini);
    RunningProgram p = startProgram(folder);
    // Dialogs is reset after the start, so lastShown can only be the restart box raised by the
    // menu choice.
    Dialogs::reset();
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    (chooseSerbian ? p.window->serbianAction() : p.window->englishAction())->trigger();
    QCOMPARE(Dialogs::lastShown()->text, zv::_("Zelvora must be restarted to reflect all changes."));
    QCOMPARE(Dialogs::lastShown()->buttons, Dialogs::Buttons::Ok);
    QCOMPARE(folder.readIni(), written);
    // The restart asks to start the running executable's own file, once.
    QCOMPARE(m_recorded.programs, QStringList{QCoreApplication::applicationFilePath()});
}

// Closing the restart box starts nothing and leaves the check marks where they were. The ini
// already holds Lang=sr, so it is written before the box is shown.
void TestLanguage::closingTheRestartBoxChangesNothingElse()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    Dialogs::setNextAnswer(Dialogs::Result::Closed);
    p.window->serbianAction()->trigger();
    QVERIFY(m_recorded.programs.isEmpty());
    QVERIFY(p.window->englishAction()->isChecked());
    QVERIFY(!p.window->serbianAction()->isChecked());
    QVERIFY(folder.readIni().contains("Lang=sr"));
    // The mark has not moved, so Serbian is offered again rather than "already in use".
    Dialogs::setNextAnswer(Dialogs::Result::Closed);
    // Because the mark did not move, the second choice of Serbian again brings the restart box and
    // not "already in use".
    p.window->serbianAction()->trigger();
    QCOMPARE(Dialogs::lastShown()->text, QStringLiteral("Zelvora must be restarted to reflect all changes."));
    QVERIFY(p.window->isVisible());
}

// A start hook that fails must leave the program running and report the failure in a second box,
// after the restart box.
void TestLanguage::failedRestartKeepsTheProgram()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    // These hooks replace the recording ones from init, so nothing is recorded in m_recorded from
    // here on.
    zv::sys::setHooks({{}, [](const QString&, const QStringList&) { return false; }});
    Dialogs::setNextAnswer(Dialogs::Result::Ok); // the restart box
    Dialogs::setNextAnswer(Dialogs::Result::Ok); // the error that follows
    p.window->serbianAction()->trigger();
    // Both queued answers are used, which shows that exactly the two boxes were shown.
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QCOMPARE(Dialogs::lastShown()->kind, Dialogs::Kind::Error);
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("Zelvora could not be started again. Please close it and start it yourself."));
    QVERIFY(p.window->isVisible());
    QVERIFY(folder.readIni().contains("Lang=sr")); // the new language still applies at the next start
}

void TestLanguage::helpUsTranslateOpensThePage()
{
    ProgramFolder folder;
    folder.writeIni("[Morvin]\nime=Ana\n");
    RunningProgram p = startProgram(folder);
    p.window->helpTranslateAction()->trigger();
    // The page opened is the installation's translation page. The next check rules out two empty
    // strings comparing equal.
    QCOMPARE(m_recorded.urls, QStringList{p.window->session().installation().translationPage});
    QVERIFY(!p.window->session().installation().translationPage.isEmpty());
}

// A catalog compiled from a .po that declares a charset other than UTF-8 must be refused at start,
// with a box naming the .mo file.
void TestLanguage::catalogWithoutUtf8IsReported()
{
    ProgramFolder folder;
    // The catalog is placed at locale/<lang>/LC_MESSAGES/default.mo inside the program folder,
    // where Lang=xx makes the program look.
    const QString dir = folder.file(QStringLiteral("locale/xx/LC_MESSAGES"));
    QVERIFY(QDir().mkpath(dir));
    {
        QFile po(dir + QStringLiteral("/default.po"));
        QVERIFY(po.open(QIODevice::WriteOnly));
        po.write("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-2\\n\"\n\n"
                 "msgid \"Activities\"\nmsgstr \"Aktivnosti\"\n");
    }
    // msgfmt must be on the PATH; the test fails here when it is missing or refuses the file.
    QCOMPARE(QProcess::execute(
                 QStringLiteral("msgfmt"),
                 {QStringLiteral("-o"), dir + QStringLiteral("/default.mo"), dir + QStringLiteral("/default.po")}),
             0);
    folder.writeIni("[Settings]\nLang=xx\n[Morvin]\nime=Ana\n");
    // The answer is queued before the start, because the box appears while the program starts.
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    RunningProgram p = startProgram(folder);
    // The box is shown while the splash is made; nothing after it shows another.
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->title, QStringLiteral("Localization problem"));
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("The message catalog %1 cannot be used: it does not declare the UTF-8 character set. The "
                            "program goes on in English.")
                 .arg(dir + QStringLiteral("/default.mo")));
    // After the refusal the interface is in English.
    QCOMPARE(p.window->pager()->tabText(0), QStringLiteral("Activities"));
}

void TestLanguage::cutCatalogIsReportedAsCut()
{
    // A copy of the Serbian catalog that stopped half way: the box says so, not that the character set is wrong.
    ProgramFolder folder;
    // The program folder holds a copy of the Serbian .mo. The size check below confirms that a
    // real catalog is there before it is halved.
    const QString path = folder.file(QStringLiteral("locale/sr/LC_MESSAGES/default.mo"));
    QFile catalog(path);
    QVERIFY(catalog.open(QIODevice::ReadWrite));
    QVERIFY(catalog.size() > 1000);
    // Halving a catalog of more than 1000 bytes leaves a file that ends partway through.
    QVERIFY(catalog.resize(catalog.size() / 2));
    // The file is closed before the start so that the shortened size is what the program reads.
    catalog.close();
    folder.writeIni("[Settings]\nLang=sr\n[Morvin]\nime=Ana\n");
    Dialogs::setNextAnswer(Dialogs::Result::Ok);
    RunningProgram p = startProgram(folder);
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QVERIFY(Dialogs::lastShown());
    QCOMPARE(Dialogs::lastShown()->title, QStringLiteral("Localization problem"));
    QCOMPARE(Dialogs::lastShown()->text,
             QStringLiteral("The message catalog %1 cannot be used: the file is cut short. "
                            "The program goes on in English.")
                 .arg(path));
    // A cut catalog is refused like a wrong charset, and the program goes on in English.
    QCOMPARE(p.window->pager()->tabText(0), QStringLiteral("Activities"));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
