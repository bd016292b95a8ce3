/*
 * Parses PO text line by line into PoEntry records with a small state machine. A keyword line
 * starts or extends an entry, and a quoted line continues the string last read. A blank line, an
 * obsolete line, or a comment, msgctxt or msgid after a msgstr closes the entry. The first line it
 * cannot read stops the parse and leaves its text in error(). messages() and header() then split
 * the entries into the real messages, keyed by context and id, and the catalog header.
 */
#pragma once

// A reader for the PO files that xgettext and translators write, shared by the tests that check the catalog.

#include <QFile>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace zvtest {

struct PoEntry {
    QString context;
    QString id;
    QString idPlural;
    QStringList translations; // msgstr, or msgstr[0..n] of a plural entry
    bool fuzzy = false;
    // One-based line of the msgid.
    int line = 0;

    bool translated() const
    {
        // A plural entry with msgstr[0] filled but msgstr[1] empty is not translated.
        if (translations.isEmpty())
            return false;
        for (const QString& t : translations) {
            if (t.isEmpty())
                return false;
        }
        return true;
    }
};

inline QString unescape(const QString& quoted, bool* ok)
{
    // quoted is the text between the outer quotes of one PO string line.
    QString out;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        const QChar c = quoted.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i >= quoted.size()) {
            *ok = false;
            return out;
        }
        switch (quoted.at(i).unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '"':
            out += QLatin1Char('"');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        default:
            *ok = false;
            return out;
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
        // Group 1 is the keyword and group 3 the string. The greedy (.*) runs to the last quote.
        // The msgstr index in group 2 is not checked, and forms are appended in file order.
        static const QRegularExpression keyword(
            QStringLiteral(R"re(^(msgctxt|msgid|msgid_plural|msgstr(?:\[(\d+)\])?)\s+"(.*)"\s*$)re"));
        static const QRegularExpression continuation(QStringLiteral(R"re(^"(.*)"\s*$)re"));

        PoEntry current;
        bool open = false;     // current holds at least a msgid
        bool afterStr = false; // a msgstr has been read, so the next keyword starts a new entry
        bool nextFuzzy = false;
        // The string that a continuation line appends to, or null when no string has been read.
        QString* target = nullptr;

        // Keeps the entry only when it has a msgid. nextFuzzy is not reset, so a fuzzy flag
        // survives a blank line.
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
                // A comment after msgstr belongs to the next entry.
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
                // Starts a new entry in files that put no blank line between entries.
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
                // Entries flushed before the bad line, and those from earlier calls, stay in
                // m_entries, because parse never clears it.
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
        // The file is decoded as UTF-8 whatever its header says.
        return parse(QString::fromUtf8(file.readAll()));
    }

    QString error() const { return m_error; }
    const QList<PoEntry>& entries() const { return m_entries; }

    // The messages without the header (the entry of the empty id), by context and id.
    QMap<QString, PoEntry> messages() const
    {
        QMap<QString, PoEntry> map;
        for (const PoEntry& e : m_entries) {
            // Of two entries with the same context and id, the later one replaces the earlier.
            if (!e.id.isEmpty())
                map.insert(key(e), e);
        }
        return map;
    }

    QString header() const
    {
        for (const PoEntry& e : m_entries) {
            // The first entry with empty context and id gives its first msgstr.
            if (e.id.isEmpty() && e.context.isEmpty() && !e.translations.isEmpty())
                return e.translations.first();
        }
        return {};
    }

    // Joins context and id with the character 4, the separator gettext puts between them. The
    // context "menu" with the id "Open" gives "menu\x04Open".
    static QString key(const PoEntry& e) { return e.context + QChar(4) + e.id; }

private:
    QList<PoEntry> m_entries;
    QString m_error;
};

} // namespace zvtest
