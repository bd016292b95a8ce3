// The Serbian catalog against the texts that the program marks for translation: every marked text must have a
// finished Serbian translation, and every translation must keep the markup that the program relies on (panel
// bracket tags, rich-text tags, placeholders, line feeds at either end).

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace {

struct PoEntry {
    QString context;
    QString id;
    QString idPlural;
    QStringList translations; // msgstr, or msgstr[0..n] of a plural entry
    bool fuzzy = false;
    int line = 0;

    bool translated() const
    {
        if (translations.isEmpty())
            return false;
        for (const QString& t : translations) {
            if (t.isEmpty())
                return false;
        }
        return true;
    }
};

QString unescape(const QString& quoted, bool* ok)
{
    // quoted is the text between the outer quotes of one PO string line.
    QString out;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        const QChar c = quoted.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= quoted.size()) {
            *ok = false;
            return out;
        }
        switch (quoted.at(i).unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '"': out += QLatin1Char('"'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: *ok = false; return out;
        }
    }
    return out;
}

// A reader for the PO files that xgettext and translators write: comments, flags, msgctxt, msgid,
// msgid_plural, msgstr and msgstr[n], strings continued over several lines. Obsolete entries (#~) are left out.
class PoFile {
public:
    bool parse(const QString& text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        static const QRegularExpression keyword(
            QStringLiteral(R"re(^(msgctxt|msgid|msgid_plural|msgstr(?:\[(\d+)\])?)\s+"(.*)"\s*$)re"));
        static const QRegularExpression continuation(QStringLiteral(R"re(^"(.*)"\s*$)re"));

        PoEntry current;
        bool open = false;     // current holds at least a msgid
        bool afterStr = false; // a msgstr has been read, so the next keyword starts a new entry
        bool nextFuzzy = false;
        QString* target = nullptr;

        auto flush = [&]() {
            if (open)
                m_entries.append(current);
            current = PoEntry();
            open = false;
            afterStr = false;
            target = nullptr;
        };

        for (int n = 0; n < lines.size(); ++n) {
            const QString line = lines.at(n).trimmed();
            if (line.isEmpty()) {
                flush();
                continue;
            }
            if (line.startsWith(QLatin1String("#~"))) {
                flush();
                continue;
            }
            if (line.startsWith(QLatin1Char('#'))) {
                if (afterStr)
                    flush();
                if (line.startsWith(QLatin1String("#,")) && line.contains(QLatin1String("fuzzy")))
                    nextFuzzy = true;
                continue;
            }
            bool ok = true;
            if (const auto m = keyword.match(line); m.hasMatch()) {
                const QString word = m.captured(1);
                const QString value = unescape(m.captured(3), &ok);
                if ((word == QLatin1String("msgctxt") || word == QLatin1String("msgid")) && afterStr)
                    flush();
                if (word == QLatin1String("msgctxt")) {
                    current.context = value;
                    target = &current.context;
                } else if (word == QLatin1String("msgid")) {
                    current.id = value;
                    current.line = n + 1;
                    current.fuzzy = nextFuzzy;
                    nextFuzzy = false;
                    open = true;
                    target = &current.id;
                } else if (word == QLatin1String("msgid_plural")) {
                    current.idPlural = value;
                    target = &current.idPlural;
                } else {
                    current.translations.append(value);
                    target = &current.translations.last();
                    afterStr = true;
                }
            } else if (const auto c = continuation.match(line); c.hasMatch() && target != nullptr) {
                *target += unescape(c.captured(1), &ok);
            } else {
                ok = false;
            }
            if (!ok) {
                m_error = QStringLiteral("line %1: cannot read \"%2\"").arg(n + 1).arg(line);
                return false;
            }
        }
        flush();
        return true;
    }

    bool load(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        return parse(QString::fromUtf8(file.readAll()));
    }

    QString error() const { return m_error; }
    const QList<PoEntry>& entries() const { return m_entries; }

    // The messages without the header (the entry of the empty id), by context and id.
    QMap<QString, PoEntry> messages() const
    {
        QMap<QString, PoEntry> map;
        for (const PoEntry& e : m_entries) {
            if (!e.id.isEmpty())
                map.insert(key(e), e);
        }
        return map;
    }

    QString header() const
    {
        for (const PoEntry& e : m_entries) {
            if (e.id.isEmpty() && e.context.isEmpty() && !e.translations.isEmpty())
                return e.translations.first();
        }
        return {};
    }

    static QString key(const PoEntry& e) { return e.context + QChar(4) + e.id; }

private:
    QList<PoEntry> m_entries;
    QString m_error;
};

QStringList sortedMatches(const QRegularExpression& pattern, const QString& text)
{
    QStringList found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(0));
    found.sort();
    return found;
}

int leadingLineFeeds(const QString& s)
{
    int n = 0;
    while (n < s.size() && s.at(n) == QLatin1Char('\n'))
        ++n;
    return n;
}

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
    static const QRegularExpression richTag(QStringLiteral(R"(</?[A-Za-z][^>]*>)"));
    static const QRegularExpression placeholder(QStringLiteral(R"(%(?:[1-9][0-9]?|s|d|n|L[1-9]))"));

    QStringList faults;
    if (sortedMatches(bracketTag, id) != sortedMatches(bracketTag, translation))
        faults << QStringLiteral("bracket tags differ");
    if (sortedMatches(richTag, id) != sortedMatches(richTag, translation))
        faults << QStringLiteral("rich-text tags differ");
    if (sortedMatches(placeholder, id) != sortedMatches(placeholder, translation))
        faults << QStringLiteral("placeholders differ");
    if (leadingLineFeeds(id) != leadingLineFeeds(translation))
        faults << QStringLiteral("leading line feeds differ");
    if (trailingLineFeeds(id) != trailingLineFeeds(translation))
        faults << QStringLiteral("trailing line feeds differ");
    return faults;
}

QString shown(const QString& id)
{
    QString s = id;
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void readerUnderstandsPoSyntax();
    void markupCheckCatchesChangedMarkup_data();
    void markupCheckCatchesChangedMarkup();

    void headerDeclaresSerbianInUtf8();
    void everyMarkedTextHasASerbianTranslation();
    void translationsKeepTheirMarkup();

private:
    PoFile m_template;
    PoFile m_serbian;
};

void TestCatalog::initTestCase()
{
    const QString templatePath = QStringLiteral(ZV_TEST_APPDIR "../locale/default.pot");
    QVERIFY2(m_template.load(templatePath),
             qPrintable(m_template.error() + QStringLiteral(" (the template is made by the zv_locale target)")));
    QVERIFY2(m_serbian.load(QStringLiteral(ZV_SOURCE_DIR "data/locale/sr.po")), qPrintable(m_serbian.error()));
    // A template without marked texts would make the comparison below pass without comparing anything.
    QVERIFY2(m_template.messages().size() > 40, "the template holds too few texts: is extraction scanning src/?");
}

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

    const PoEntry old = messages.value(QChar(4) + QStringLiteral("Old"));
    QVERIFY(old.fuzzy);
    QCOMPARE(old.translations, QStringList{QStringLiteral("Staro")});

    const PoEntry twoLines = messages.value(QChar(4) + QStringLiteral("two\nlines \"quoted\""));
    QVERIFY(!twoLines.fuzzy);
    QCOMPARE(twoLines.translations, QStringList{QStringLiteral("dve\nlinije")});

    QVERIFY(!messages.value(QChar(4) + QStringLiteral("Empty")).translated());

    const PoEntry plural = messages.value(QStringLiteral("menu") + QChar(4) + QStringLiteral("File"));
    QCOMPARE(plural.idPlural, QStringLiteral("Files"));
    QCOMPARE(plural.translations.size(), 3);
    QVERIFY(!plural.translated()); // one plural form is missing

    QVERIFY(!messages.contains(QChar(4) + QStringLiteral("Gone")));

    QVERIFY(!po.parse(QStringLiteral("msgid \"bad \\q escape\"\nmsgstr \"\"\n")));
}

void TestCatalog::markupCheckCatchesChangedMarkup_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("keeps");

    QTest::newRow("tags kept, order changed") << "[B]Your BMI is" << "[B]Vaš ITM je" << true;
    QTest::newRow("closing tag lost") << "[BU]you are obese[]." << "[BU]gojazni ste." << false;
    QTest::newRow("tag changed") << "[BU]you are obese[]." << "[B]gojazni ste[]." << false;
    QTest::newRow("language code kept") << "Serbian [sr]" << "Srpski [sr]" << true;
    QTest::newRow("rich text kept") << "Draw <I>(slower)</I>" << "Iscrtaj <I>(sporije)</I>" << true;
    QTest::newRow("rich text lost") << "Draw <I>(slower)</I>" << "Iscrtaj (sporije)" << false;
    QTest::newRow("placeholder kept") << "'%1' is not a number" << "'%1' nije broj" << true;
    QTest::newRow("placeholder lost") << "'%1' is not a number" << "nije broj" << false;
    QTest::newRow("percent sign is no placeholder") << "% proteins" << "% proteina" << true;
    QTest::newRow("inner line feeds may move") << "a\n\nb" << "x\ny\n\nz" << true;
    QTest::newRow("trailing line feed lost") << "Note \n" << "Napomena " << false;
    QTest::newRow("leading line feed added") << "Note" << "\nNapomena" << false;
}

void TestCatalog::markupCheckCatchesChangedMarkup()
{
    QFETCH(QString, id);
    QFETCH(QString, translation);
    QFETCH(bool, keeps);
    QCOMPARE(markupFaults(id, translation).isEmpty(), keeps);
}

void TestCatalog::headerDeclaresSerbianInUtf8()
{
    const QString header = m_serbian.header();
    QVERIFY2(header.contains(QLatin1String("Content-Type: text/plain; charset=UTF-8\n")), qPrintable(header));
    QVERIFY2(header.contains(QLatin1String("Language: sr\n")), qPrintable(header));
    QVERIFY2(header.contains(QLatin1String("Plural-Forms: nplurals=3;")), qPrintable(header));
}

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

void TestCatalog::translationsKeepTheirMarkup()
{
    QStringList faults;
    for (const PoEntry& e : m_serbian.messages()) {
        for (const QString& translation : e.translations) {
            if (translation.isEmpty())
                continue;
            const QStringList found = markupFaults(e.id, translation);
            if (!found.isEmpty())
                faults << QStringLiteral("sr.po:%1 %2: %3")
                              .arg(e.line)
                              .arg(shown(e.id), found.join(QLatin1String(", ")));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
