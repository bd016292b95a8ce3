// zv::_ and the choice of the catalog, on program folders made in temporary directories: the Serbian catalog
// of this build, catalogs written byte by byte for the odd cases, and the system locales a user may run under.

#include "common/catalogfolder.h"
#include "core/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdlib>
#include <memory>

namespace {

// Compiled Serbian catalog produced by the build, taken from the program folder the test build
// points at. ZV_TEST_APPDIR is joined to the rest as a string literal, so it must end with a
// separator. initTestCase stops the run if the file is absent.
const QString BuiltCatalog = QStringLiteral(ZV_TEST_APPDIR "locale/sr/LC_MESSAGES/default.mo");

using zvtest::catalogPath;
using zvtest::writeFile;

// Writes the value as four bytes, least significant first, so every word of the catalog is
// little-endian; for example, 28 becomes 1c 00 00 00.
void appendWord(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A compiled catalog in the GNU format (little-endian, no hash table), written without msgfmt so that a test
// can give it any header, charset included.
QByteArray moFile(const QMap<QByteArray, QByteArray>& messages)
{
    // The fixed header is seven words (28 bytes), so the table of originals starts at 28. Each
    // table entry is a length and an offset (8 bytes). For two messages, translations start at 44
    // and the strings at 60.
    const auto count = quint32(messages.size());
    const quint32 originals = 28;
    const quint32 translations = originals + 8 * count;
    quint32 strings = translations + 8 * count;

    QByteArray tables;
    QByteArray texts;
    QByteArray translationTable;
    // QMap iterates in sorted byte order, so the originals come out sorted and the empty header id
    // is first. Lengths leave out the NUL appended after each text, and offsets count from the
    // start of the file.
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        appendWord(tables, quint32(it.key().size()));
        appendWord(tables, strings + quint32(texts.size()));
        texts.append(it.key()).append('\0');
    }
    // Translations go into the same text area after all the originals, in the same key order, so
    // entry i of this table pairs with original i.
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        appendWord(translationTable, quint32(it.value().size()));
        appendWord(translationTable, strings + quint32(texts.size()));
        texts.append(it.value()).append('\0');
    }

    QByteArray out;
    // The fields follow the catalog format's header order: magic, revision, count, the two table
    // offsets, then hash size and offset. With size 0, the hash offset is never read, and it
    // simply points at the strings.
    appendWord(out, 0x950412de);
    appendWord(out, 0); // revision
    appendWord(out, count);
    appendWord(out, originals);
    appendWord(out, translations);
    appendWord(out, 0); // hash table size
    appendWord(out, strings);
    // The concatenation order must match the offsets computed above: header, originals,
    // translations, texts.
    return out + tables + translationTable + texts;
}

// Builds the catalog header, which is stored as the translation of the empty id. An empty
// contentType leaves the Content-Type line out altogether.
QByteArray header(const QByteArray& contentType)
{
    QByteArray h = "Project-Id-Version: test\nMIME-Version: 1.0\n";
    if (!contentType.isEmpty())
        h += "Content-Type: " + contentType + "\n";
    return h + "Content-Transfer-Encoding: 8bit\nLanguage: sr\n";
}

// Adds two ways to put a catalog into the temporary program folder: the built Serbian file copied
// as is, or one assembled by moFile.
class ProgramFolder : public zvtest::CatalogFolder {
public:
    bool addBuiltSerbian(const QString& folder = QStringLiteral("sr")) const
    {
        const QString target = catalogPath(appDir(), folder);
        // mkpath runs first because QFile::copy does not create directories. QFile::copy also
        // refuses to overwrite, so adding "sr" twice to one folder fails.
        return QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(BuiltCatalog, target);
    }
    bool addCatalog(const QString& folder, const QMap<QByteArray, QByteArray>& messages) const
    {
        return add(folder, moFile(messages));
    }
};

// The environment and C locale of one case, given back afterwards.
class LocaleScope {
public:
    // Only variables that are set are saved. This lets the destructor tell an unset variable from
    // one set to an empty value.
    LocaleScope()
    {
        for (const char* name : Names) {
            if (qEnvironmentVariableIsSet(name))
                m_saved.insert(name, qgetenv(name));
        }
    }
    ~LocaleScope()
    {
        for (const char* name : Names) {
            if (m_saved.contains(name))
                qputenv(name, m_saved.value(name));
            else
                qunsetenv(name);
        }
        // Re-reads the restored environment, so the C locale of later cases matches it again.
        std::setlocale(LC_ALL, "");
    }

    // Both the scope and worksUnderAnySystemLocale walk this list, so a name added here is both
    // saved and cleared for each row.
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

private:
    QMap<QByteArray, QByteArray> m_saved;
};

} // namespace

// QtTest runs the private slots in their declared order, and the language in force is
// process-wide. withoutCatalogTextsAreTheirIds must stay first to see the untouched state.
class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void withoutCatalogTextsAreTheirIds();
    void chooseCatalog_data();
    void chooseCatalog();
    void catalogMustDeclareUtf8_data();
    void catalogMustDeclareUtf8();
    void secondChoiceReplacesTheFirst();
    void worksUnderAnySystemLocale_data();
    void worksUnderAnySystemLocale();
    void qtTextsComeFromTheCatalog();
    void calendarLocaleFollowsTheLanguage();
};

void TestTranslation::initTestCase()
{
    QVERIFY2(QFile::exists(BuiltCatalog), qPrintable(BuiltCatalog + QStringLiteral(" is missing (zv_locale target)")));
}

void TestTranslation::withoutCatalogTextsAreTheirIds()
{
    // Nothing chosen yet in this process.
    QCOMPARE(zv::_("Error"), QStringLiteral("Error"));
    // Both overloads of zv::_, the const char* one and the QString one, are checked, because
    // either could hold its own lookup.
    QCOMPARE(zv::_(QStringLiteral("Error")), QStringLiteral("Error"));
    QCOMPARE(zv::_(""), QString());
    QVERIFY(zv::translation::languageInForce().isEmpty());

    ProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.addBuiltSerbian());
    // A catalog is loaded here, so the rest of this case shows the empty id and absent ids while
    // one is in force.
    QVERIFY(zv::translation::useLanguage(folder.appDir(), QStringLiteral("sr")));
    // The empty id is the catalog's header and must never come back as a text.
    QCOMPARE(zv::_(""), QString());
    QCOMPARE(zv::_(QString()), QString());
    // A text that the catalog lacks comes back unchanged, non-ASCII letters included.
    QCOMPARE(zv::_("Jogging"), QStringLiteral("Jogging"));
    QCOMPARE(zv::_(QStringLiteral("Ćevapi čorba")), QStringLiteral("Ćevapi čorba"));
}

void TestTranslation::chooseCatalog_data()
{
    // code is what useLanguage is given, inForce is what languageInForce must then report, and
    // error is the expected text for "Error".
    QTest::addColumn<QStringList>("folders"); // catalogs in the program folder: "sr" is the built one
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("inForce");
    QTest::addColumn<QString>("error");

    const QStringList serbian{QStringLiteral("sr")};
    QTest::newRow("sr") << serbian << "sr"
                        << "sr"
                        << "Greška";
    // No sr_RS folder exists, so the language part alone is used. languageInForce reports the
    // folder that was found ("sr"), not the code that was asked for.
    QTest::newRow("sr_RS falls back to sr") << serbian << "sr_RS"
                                            << "sr"
                                            << "Greška";
    // Any folder other than "sr" gets a written catalog whose "Error" is "Greška (RS)". The
    // expected text therefore shows which catalog was loaded.
    QTest::newRow("sr_RS has its own") << QStringList{"sr", "sr_RS"} << "sr_RS"
                                       << "sr_RS"
                                       << "Greška (RS)";
    QTest::newRow("sr with a regional one beside it") << QStringList{"sr", "sr_RS"} << "sr"
                                                      << "sr"
                                                      << "Greška";
    QTest::newRow("de without catalog") << serbian << "de"
                                        << ""
                                        << "Error";
    QTest::newRow("en_US without catalog") << serbian << "en_US"
                                           << ""
                                           << "Error";
    QTest::newRow("empty code") << serbian << ""
                                << ""
                                << "Error";
    QTest::newRow("no locale folder") << QStringList{} << "sr"
                                      << ""
                                      << "Error";
    // A code holding a path or a colon-separated list is not used as a folder name, yet
    // useLanguage still succeeds and leaves English.
    QTest::newRow("path in the code") << serbian << "sr/../sr"
                                      << ""
                                      << "Error";
    QTest::newRow("language list in the code") << serbian << "de:sr"
                                               << ""
                                               << "Error";
}

void TestTranslation::chooseCatalog()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, code);
    QFETCH(QString, inForce);
    QFETCH(QString, error);

    ProgramFolder program;
    QVERIFY(program.isValid());
    for (const QString& f : folders) {
        if (f == QLatin1String("sr"))
            QVERIFY(program.addBuiltSerbian());
        else
            QVERIFY(program.addCatalog(f, {{"", header("text/plain; charset=UTF-8")}, {"Error", "Greška (RS)"}}));
    }

    // A missing catalog is no error: English.
    QVERIFY(zv::translation::useLanguage(program.appDir(), code));
    // Checked before the texts, so a failure first tells which folder was chosen.
    QCOMPARE(zv::translation::languageInForce(), inForce);
    QCOMPARE(zv::_("Error"), error);
    QCOMPARE(zv::_(QStringLiteral("Error")), error);
}

void TestTranslation::catalogMustDeclareUtf8_data()
{
    QTest::addColumn<QByteArray>("contents"); // the catalog file's bytes
    QTest::addColumn<bool>("accepted");

    // The same bytes serve both single-byte charset rows. Refusal must come from the declared
    // charset alone, whatever the text holds.
    const QByteArray latin2Error = "Gre\xb9ka";
    QTest::newRow("UTF-8") << moFile({{"", header("text/plain; charset=UTF-8")}, {"Error", "Greška"}}) << true;
    // The charset name is compared without regard to case.
    QTest::newRow("utf-8 in small letters")
        << moFile({{"", header("text/plain; charset=utf-8")}, {"Error", "Greška"}}) << true;
    QTest::newRow("ISO-8859-2") << moFile({{"", header("text/plain; charset=ISO-8859-2")}, {"Error", latin2Error}})
                                << false;
    QTest::newRow("CP1250") << moFile({{"", header("text/plain; charset=CP1250")}, {"Error", latin2Error}}) << false;
    QTest::newRow("no charset") << moFile({{"", header("text/plain")}, {"Error", "Greška"}}) << false;
    QTest::newRow("no Content-Type") << moFile({{"", header({})}, {"Error", "Greška"}}) << false;
    // Without the empty id there is no header at all, so no charset is declared.
    QTest::newRow("no header") << moFile({{"Error", "Greška"}}) << false;
    // Source text instead of a compiled catalog, so the magic word does not match.
    QTest::newRow("not a catalog") << QByteArray("msgid \"Error\"\nmsgstr \"Greška\"\n") << false;
    QByteArray truncated = moFile({{"", header("text/plain; charset=UTF-8")}, {"Error", "Greška"}});
    // With two messages, the strings start at offset 60 (28 + 16 + 16). Keeping 40 bytes leaves
    // the header and part of the originals table, with offsets pointing past the end.
    truncated.truncate(40);
    QTest::newRow("cut short") << truncated << false;
}

void TestTranslation::catalogMustDeclareUtf8()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, accepted);

    // Serbian in force first, so that refusing a catalog is seen to turn translation off.
    ProgramFolder good;
    QVERIFY(good.addBuiltSerbian());
    QVERIFY(zv::translation::useLanguage(good.appDir(), QStringLiteral("sr")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška"));

    ProgramFolder program;
    // Raw bytes are written where the Serbian catalog would be. Asking for sr_RS then reaches this
    // file through the fallback to sr.
    QVERIFY(writeFile(catalogPath(program.appDir(), QStringLiteral("sr")), contents));
    // Unlike a missing catalog, a refused one makes useLanguage return false. The Serbian catalog
    // chosen before is not kept: text and language fall back to English.
    QCOMPARE(zv::translation::useLanguage(program.appDir(), QStringLiteral("sr_RS")), accepted);
    QCOMPARE(zv::_("Error"), accepted ? QStringLiteral("Greška") : QStringLiteral("Error"));
    QCOMPARE(zv::translation::languageInForce(), accepted ? QStringLiteral("sr") : QString());
}

// Folders differ while the code stays "sr", so a catalog must be reloaded on each call rather than
// reused because the language matches.
void TestTranslation::secondChoiceReplacesTheFirst()
{
    ProgramFolder first;
    QVERIFY(first.addBuiltSerbian());
    ProgramFolder second;
    QVERIFY(second.addCatalog(QStringLiteral("sr"),
                              {{"", header("text/plain; charset=UTF-8")}, {"Error", "Druga greška"}}));

    QVERIFY(zv::translation::useLanguage(first.appDir(), QStringLiteral("sr")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška"));
    QVERIFY(zv::translation::useLanguage(second.appDir(), QStringLiteral("sr")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Druga greška"));
    QVERIFY(zv::translation::useLanguage(first.appDir(), QStringLiteral("en_US")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Error"));
    QVERIFY(zv::translation::useLanguage(first.appDir(), QStringLiteral("sr")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška"));

    // Two catalogs in one program folder: only the language changes between the calls, not the folder.
    ProgramFolder both;
    QVERIFY(both.addBuiltSerbian());
    QVERIFY(both.addCatalog(QStringLiteral("sr_RS"),
                            {{"", header("text/plain; charset=UTF-8")}, {"Error", "Greška (RS)"}}));
    QVERIFY(zv::translation::useLanguage(both.appDir(), QStringLiteral("sr")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška"));
    QVERIFY(zv::translation::useLanguage(both.appDir(), QStringLiteral("sr_RS")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška (RS)"));
    QVERIFY(zv::translation::useLanguage(both.appDir(), QStringLiteral("sr")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška"));
}

void TestTranslation::worksUnderAnySystemLocale_data()
{
    // Variables to set; those not named are unset.
    QTest::addColumn<QStringList>("environment");

    // Rows cover the C and POSIX locales, C.UTF-8, a LANGUAGE list pointing elsewhere, and a
    // locale that may not exist on the machine. In each, the chosen "sr_RS" must still give
    // Serbian.
    QTest::newRow("nothing set") << QStringList{};
    QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C"};
    QTest::newRow("LANG=C") << QStringList{"LANG=C"};
    QTest::newRow("LANG=POSIX") << QStringList{"LANG=POSIX"};
    QTest::newRow("LC_MESSAGES=C under C.UTF-8") << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=C"};
    QTest::newRow("C.UTF-8") << QStringList{"LC_ALL=C.UTF-8"};
    QTest::newRow("user's LANGUAGE list") << QStringList{"LANG=C.UTF-8", "LANGUAGE=de:fr"};
    QTest::newRow("LANGUAGE under C") << QStringList{"LC_ALL=C", "LANGUAGE=de"};
    QTest::newRow("locale not installed") << QStringList{"LANG=de_DE.UTF-8"};
}

void TestTranslation::worksUnderAnySystemLocale()
{
    QFETCH(QStringList, environment);

    // Made before anything is changed. Its destructor also runs when a QVERIFY returns early, so
    // the next row and later tests get the environment back.
    LocaleScope scope;
    // Everything in Names is cleared first, so only the row's own variables are in effect.
    for (const char* name : LocaleScope::Names)
        qunsetenv(name);
    for (const QString& assignment : environment) {
        // Split at the first '=', so a value may itself contain '='.
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        qputenv(assignment.left(eq).toLatin1().constData(), assignment.mid(eq + 1).toLatin1());
    }
    // As the application object does when it starts.
    std::setlocale(LC_ALL, "");
    // Copied at once, because the string setlocale returns can be overwritten by later setlocale
    // calls.
    const QByteArray numericBefore = std::setlocale(LC_NUMERIC, nullptr);

    ProgramFolder program;
    QVERIFY(program.addBuiltSerbian());
    QVERIFY(zv::translation::useLanguage(program.appDir(), QStringLiteral("sr_RS")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška"));
    QCOMPARE(zv::_("Pick a date..."), QStringLiteral("Izaberite datum..."));
    // Numbers keep the system's form: only the messages category may have been changed.
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), numericBefore);

    // Switching to English must work after the environment changes above, too.
    QVERIFY(zv::translation::useLanguage(program.appDir(), QStringLiteral("en_US")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Error"));
}

void TestTranslation::qtTextsComeFromTheCatalog()
{
    // QTEST_GUILESS_MAIN creates the QCoreApplication, so instance() is not null here.
    zv::translation::installQtBridge(QCoreApplication::instance());
    zv::translation::installQtBridge(QCoreApplication::instance()); // a second call installs nothing more

    ProgramFolder program;
    QVERIFY(program.addBuiltSerbian());
    QVERIFY(zv::translation::useLanguage(program.appDir(), QStringLiteral("sr")));
    // Qt looks texts up by context and source text. The catalog must answer for each Qt class's
    // context, not only for the application's own ids.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("U redu"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Da"));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Poništi"));
    QCOMPARE(QCoreApplication::translate("QCalendarWidget", "Previous Month"), QStringLiteral("Prethodni mesec"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Traži u:"));
    // The file dialog's list and its question before saving over a file, a text of two lines.
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Fascikla"));
    QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Computer"), QStringLiteral("Računar"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
             QStringLiteral("%1 već postoji.\nDa li želite da je zamenite?"));
    // Qt's texts that the catalog lacks stay as Qt has them.
    QCOMPARE(QCoreApplication::translate("QShortcut", "Ctrl"), QStringLiteral("Ctrl"));
    // An empty source text must not return the catalog header, just as with zv::_.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", ""), QString());

    // The bridge follows the language in force, so English turns Qt's texts back to their
    // originals with no new install.
    QVERIFY(zv::translation::useLanguage(program.appDir(), QStringLiteral("en_US")));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
}

void TestTranslation::calendarLocaleFollowsTheLanguage()
{
    // Taken before useLanguage to show afterwards that the default QLocale was not changed.
    const QLocale defaultBefore;
    ProgramFolder program;
    QVERIFY(program.addBuiltSerbian());

    QVERIFY(zv::translation::useLanguage(program.appDir(), QStringLiteral("sr")));
    const QLocale serbian = zv::translation::uiLocale();
    QCOMPARE(serbian.language(), QLocale::Serbian);
    QCOMPARE(serbian.script(), QLocale::LatinScript);
    // Qt counts months from 1 and weekdays from Monday as 1, so 3 is March and 4 is Thursday.
    QCOMPARE(serbian.monthName(3), QStringLiteral("mart"));
    QCOMPARE(serbian.dayName(4), QStringLiteral("četvrtak"));
    // The default locale, which formats numbers, is left alone.
    QCOMPARE(QLocale(), defaultBefore);

    QVERIFY(zv::translation::useLanguage(program.appDir(), QStringLiteral("en_US")));
    // With no catalog in force, the calendar locale is the system's again.
    QCOMPARE(zv::translation::uiLocale(), QLocale::system());
}

// Provides main with a QCoreApplication and no GUI. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTranslation)
#include "tst_translation.moc"
