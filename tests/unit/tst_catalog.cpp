// The Serbian catalog against the texts that the program marks for translation: every marked text must have a
// finished Serbian translation, every Serbian entry must still be marked, and every translation must keep the
// markup that the program relies on (panel bracket tags, rich-text tags, placeholders, line feeds at either end).

#include "common/pofile.h"

#include <QTest>

using zvtest::PoEntry;
using zvtest::PoFile;

namespace {

// Collects every whole match of pattern in text and sorts it, so two texts compare equal when they
// hold the same matches in any order. Duplicates are kept, so "[B]a[B]" against "[B]a" still
// differs. For example, "[BU]you are obese[]." gives ["[BU]", "[]"], because 'B' sorts before ']'.
QStringList sortedMatches(const QRegularExpression& pattern, const QString& text)
{
    QStringList found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(0));
    found.sort();
    return found;
}

// Counts line feeds only up to the first other character, so "\n\nab" gives 2, an empty string
// gives 0, and inner line feeds are never counted.
int leadingLineFeeds(const QString& s)
{
    int n = 0;
    while (n < s.size() && s.at(n) == QLatin1Char('\n'))
        ++n;
    return n;
}

// Mirrors leadingLineFeeds from the end: "Note \n" gives 1 and "Napomena " gives 0, which is why
// the "trailing line feed lost" row fails. A string made only of line feeds counts fully at both
// ends.
int trailingLineFeeds(const QString& s)
{
    int n = 0;
    while (n < s.size() && s.at(s.size() - 1 - n) == QLatin1Char('\n'))
        ++n;
    return n;
}

// What a translation must keep of its message id, as a list of faults (empty when it keeps everything).
QStringList markupFaults(const QString& id, const QString& translation)
{
    // Panel tags: "[B]", "[BU]", "[]", colour names; language codes in brackets ("[en_US]") are kept alike.
    static const QRegularExpression bracketTag(QStringLiteral(R"(\[[A-Za-z_]*\])"));
    // Matches opening and closing tags whose name starts with a letter, such as "<I>" and "</I>".
    // A "<" followed by a space or a digit is not a tag.
    static const QRegularExpression richTag(QStringLiteral(R"(</?[A-Za-z][^>]*>)"));
    // Accepts %1 to %99, %s, %d, %n and %L1 to %L9. "%10" matches as one placeholder, while "%
    // proteins" has a space after the sign and matches nothing.
    static const QRegularExpression placeholder(QStringLiteral(R"(%(?:[1-9][0-9]?|s|d|n|L[1-9]))"));

    // The checks are independent, so one translation can collect several faults at once.
    QStringList faults;
    if (sortedMatches(bracketTag, id) != sortedMatches(bracketTag, translation))
        faults << QStringLiteral("bracket tags differ");
    if (sortedMatches(richTag, id) != sortedMatches(richTag, translation))
        faults << QStringLiteral("rich-text tags differ");
    if (sortedMatches(placeholder, id) != sortedMatches(placeholder, translation))
        faults << QStringLiteral("placeholders differ");
    // Line feeds are compared only at the two ends, so inner ones may move or multiply, as the
    // "a\n\nb" row shows.
    if (leadingLineFeeds(id) != leadingLineFeeds(translation))
        faults << QStringLiteral("leading line feeds differ");
    if (trailingLineFeeds(id) != trailingLineFeeds(translation))
        faults << QStringLiteral("trailing line feeds differ");
    return faults;
}

// Quotes the id and writes each line feed as the two characters \n, so a multi-line id stays on
// one report line. For example, "Note \n" is shown as "Note \n" in quotes. Other characters,
// quotes included, are left as they are.
QString shown(const QString& id)
{
    QString s = id;
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

// QTest runs the private slots in their declared order. initTestCase runs first and loads both
// catalogs once, and if it fails, no test function runs.
class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readerUnderstandsPoSyntax();
    void markupCheckCatchesChangedMarkup_data();
    void markupCheckCatchesChangedMarkup();

    void headerDeclaresSerbianInUtf8();
    void everyMarkedTextHasASerbianTranslation();
    void everySerbianTextIsStillMarked();
    void translationsKeepTheirMarkup();

private:
    // Texts extracted from the sources; m_serbian holds the translations that are compared with
    // them.
    PoFile m_template;
    PoFile m_serbian;
};

void TestCatalog::initTestCase()
{
    // The path is joined with the build macro at compile time, so the template is read from next
    // to the test's application directory.
    const QString templatePath = QStringLiteral(ZV_TEST_APPDIR "../locale/default.pot");
    QVERIFY2(m_template.load(templatePath),
             qPrintable(m_template.error() + QStringLiteral(" (the template is made by the zv_locale target)")));
    QVERIFY2(m_serbian.load(QStringLiteral(ZV_SOURCE_DIR "data/locale/sr.po")), qPrintable(m_serbian.error()));
    // A template without marked texts would make the comparison below pass without comparing anything.
    QVERIFY2(m_template.messages().size() > 40, "the template holds too few texts: is extraction scanning src/?");
}

// Feeds the parser a small inline catalog. Keys are the context, QChar(4) and the id, so an entry
// without context is QChar(4) followed by the id. The header entry and the "#~" obsolete entry are
// left out, which leaves 4 messages.
void TestCatalog::readerUnderstandsPoSyntax()
{
    PoFile po;
    QVERIFY2(po.parse(QStringLiteral(R"po(# comment
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: src/a.cpp:1
#, fuzzy, no-c-format
msgid "Old"
msgstr "Staro"

msgid ""
"two\n"
"lines \"quoted\""
msgstr "dve\nlinije"
msgid "Empty"
msgstr ""

msgctxt "menu"
msgid "File"
msgid_plural "Files"
msgstr[0] "Datoteka"
msgstr[1] "Datoteke"
msgstr[2] ""

#~ msgid "Gone"
#~ msgstr "Nestalo"
)po")),
             qPrintable(po.error()));

    const QMap<QString, PoEntry> messages = po.messages();
    QCOMPARE(messages.size(), 4);
    QCOMPARE(po.header(), QStringLiteral("Content-Type: text/plain; charset=UTF-8\n"));

    // The fuzzy flag must be found among the other flags on the same "#," line.
    const PoEntry old = messages.value(QChar(4) + QStringLiteral("Old"));
    QVERIFY(old.fuzzy);
    QCOMPARE(old.translations, QStringList{QStringLiteral("Staro")});

    // Adjacent quoted pieces are joined, and the \n and \" escapes are decoded.
    const PoEntry twoLines = messages.value(QChar(4) + QStringLiteral("two\nlines \"quoted\""));
    QVERIFY(!twoLines.fuzzy);
    QCOMPARE(twoLines.translations, QStringList{QStringLiteral("dve\nlinije")});

    QVERIFY(!messages.value(QChar(4) + QStringLiteral("Empty")).translated());

    const PoEntry plural = messages.value(QStringLiteral("menu") + QChar(4) + QStringLiteral("File"));
    QCOMPARE(plural.idPlural, QStringLiteral("Files"));
    // All three plural forms are kept, the empty one included, and the empty one makes the whole
    // entry untranslated.
    QCOMPARE(plural.translations.size(), 3);
    QVERIFY(!plural.translated()); // one plural form is missing

    QVERIFY(!messages.contains(QChar(4) + QStringLiteral("Gone")));

    // An unknown escape such as \q makes parsing fail instead of being passed through.
    QVERIFY(!po.parse(QStringLiteral("msgid \"bad \\q escape\"\nmsgstr \"\"\n")));
}

// In each row, "keeps" is true when markupFaults finds nothing.
void TestCatalog::markupCheckCatchesChangedMarkup_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("keeps");

    QTest::newRow("tags kept, order changed") << "[B]Your BMI is"
                                              << "[B]Vaš ITM je" << true;
    QTest::newRow("closing tag lost") << "[BU]you are obese[]."
                                      << "[BU]gojazni ste." << false;
    // The sorted lists differ: ["[BU]", "[]"] against ["[B]", "[]"].
    QTest::newRow("tag changed") << "[BU]you are obese[]."
                                 << "[B]gojazni ste[]." << false;
    QTest::newRow("language code kept") << "Serbian [sr]"
                                        << "Srpski [sr]" << true;
    QTest::newRow("rich text kept") << "Draw <I>(slower)</I>"
                                    << "Iscrtaj <I>(sporije)</I>" << true;
    QTest::newRow("rich text lost") << "Draw <I>(slower)</I>"
                                    << "Iscrtaj (sporije)" << false;
    QTest::newRow("placeholder kept") << "'%1' is not a number"
                                      << "'%1' nije broj" << true;
    QTest::newRow("placeholder lost") << "'%1' is not a number"
                                      << "nije broj" << false;
    QTest::newRow("percent sign is no placeholder") << "% proteins"
                                                    << "% proteina" << true;
    // Both texts start and end without a line feed, so only the ends are equal and that is all the
    // check needs.
    QTest::newRow("inner line feeds may move") << "a\n\nb"
                                               << "x\ny\n\nz" << true;
    QTest::newRow("trailing line feed lost") << "Note \n"
                                             << "Napomena " << false;
    QTest::newRow("leading line feed added") << "Note"
                                             << "\nNapomena" << false;
}

void TestCatalog::markupCheckCatchesChangedMarkup()
{
    QFETCH(QString, id);
    QFETCH(QString, translation);
    QFETCH(bool, keeps);
    // Checks only whether any fault is found, not which one.
    QCOMPARE(markupFaults(id, translation).isEmpty(), keeps);
}

// The trailing "\n" in each search pins the whole value. For example, "Language: sr_Latn" would
// not pass, while for Plural-Forms only the start of the line is fixed.
void TestCatalog::headerDeclaresSerbianInUtf8()
{
    const QString header = m_serbian.header();
    QVERIFY2(header.contains(QLatin1String("Content-Type: text/plain; charset=UTF-8\n")), qPrintable(header));
    QVERIFY2(header.contains(QLatin1String("Language: sr\n")), qPrintable(header));
    QVERIFY2(header.contains(QLatin1String("Plural-Forms: nplurals=3;")), qPrintable(header));
}

// Looks up each template entry under the same context-plus-id key. An entry that is absent or has
// an empty form counts as missing, and fuzzy is checked only for translated entries. Both lists
// are gathered so that one failure reports every text.
void TestCatalog::everyMarkedTextHasASerbianTranslation()
{
    const QMap<QString, PoEntry> serbian = m_serbian.messages();
    QStringList missing;
    QStringList fuzzy;
    for (const PoEntry& e : m_template.messages()) {
        const auto it = serbian.constFind(PoFile::key(e));
        if (it == serbian.constEnd() || !it->translated())
            missing << shown(e.id);
        else if (it->fuzzy)
            fuzzy << shown(e.id);
    }
    QString report;
    if (!missing.isEmpty())
        report += QStringLiteral("\nNo Serbian translation in data/locale/sr.po for:\n  ")
            + missing.join(QLatin1String("\n  "));
    if (!fuzzy.isEmpty())
        report += QStringLiteral("\nFuzzy (unchecked) Serbian translation for:\n  ")
            + fuzzy.join(QLatin1String("\n  "));
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestCatalog::everySerbianTextIsStillMarked()
{
    // A text that reaches _() without being marked lives in the catalog only until the next merge drops it; one
    // that nothing shows any more is dead weight for the translators.
    const QMap<QString, PoEntry> marked = m_template.messages();
    QStringList unmarked;
    for (const PoEntry& e : m_serbian.messages()) {
        if (!marked.contains(PoFile::key(e)))
            unmarked << QStringLiteral("sr.po:%1 %2").arg(e.line).arg(shown(e.id));
    }
    // One line each: a long failure message would be cut short.
    for (const QString& line : std::as_const(unmarked))
        qWarning().noquote() << "marked nowhere in the sources:" << line;
    QVERIFY2(unmarked.isEmpty(),
             qPrintable(QStringLiteral("%1 entries of data/locale/sr.po are marked nowhere in the sources: mark each "
                                       "with _() or N_() where it is shown, or remove it")
                            .arg(unmarked.size())));
}

// Every plural form is compared with the singular id e.id. Empty forms are skipped here, because
// the translation test reports them for marked texts.
void TestCatalog::translationsKeepTheirMarkup()
{
    QStringList faults;
    for (const PoEntry& e : m_serbian.messages()) {
        for (const QString& translation : e.translations) {
            if (translation.isEmpty())
                continue;
            const QStringList found = markupFaults(e.id, translation);
            if (!found.isEmpty())
                faults
                    << QStringLiteral("sr.po:%1 %2: %3").arg(e.line).arg(shown(e.id), found.join(QLatin1String(", ")));
        }
    }
    // The leading line feed puts the first fault on its own line, under QTest's own prefix.
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

// Runs the tests without a GUI application. The moc include is needed because Q_OBJECT is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
