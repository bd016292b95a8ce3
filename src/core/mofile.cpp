#include "core/mofile.h"

#include "core/translation.h"

#include <QList>

namespace zv {

namespace {

constexpr quint32 Magic = 0x950412deu;
constexpr quint32 SwappedMagic = 0xde120495u;
constexpr quint64 HeaderSize = 28;
// Minor revisions from 1 on add the fields of system-dependent strings after the first seven words.
constexpr quint64 ExtendedHeaderSize = 48;

// The file's bytes as 32-bit words in the byte order its magic number gives. Callers check the range first.
class Words {
public:
    Words(const QByteArray& bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) { }

    quint64 size() const { return quint64(m_bytes.size()); }

    quint32 at(quint64 offset) const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.constData() + offset);
        if (m_bigEndian)
            return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | quint32(p[0]);
    }

    char byte(quint64 offset) const { return m_bytes.at(qsizetype(offset)); }

    QByteArray string(quint64 entry) const { return m_bytes.mid(qsizetype(at(entry + 4)), qsizetype(at(entry))); }

private:
    const QByteArray& m_bytes;
    bool m_bigEndian;
};

// Where the header puts the tables.
struct Layout {
    quint64 headerSize = HeaderSize;
    quint64 count = 0;
    quint64 originals = 0;
    quint64 translations = 0;
    quint64 hashSize = 0;
    quint64 hashOffset = 0;
};

struct Span {
    quint64 begin;
    quint64 end;
};

// A part of the catalog reaches past the end of the file: was the file cut short, or does an offset or a length
// point astray? A cut leaves everything before it whole and in place: one part runs across the end (or starts
// right at it), every other part that reaches past the end starts after it, and it overlaps none of the parts
// that lie inside. An offset or a length gone wrong makes a part start beyond the end, or run over others.
MoFileProblem::Fault outsideFault(const Words& words, const Layout& layout)
{
    const quint64 size = words.size();
    QList<Span> spans{{0, layout.headerSize},
                      {layout.originals, layout.originals + 8 * layout.count},
                      {layout.translations, layout.translations + 8 * layout.count}};
    if (layout.hashSize > 0)
        spans.append({layout.hashOffset, layout.hashOffset + 4 * layout.hashSize});
    for (const quint64 table : {layout.originals, layout.translations}) {
        // Only the entries that the file holds name a text.
        for (quint64 i = 0; i < layout.count && table + 8 * i + 8 <= size; ++i) {
            const quint64 offset = words.at(table + 8 * i + 4);
            spans.append({offset, offset + words.at(table + 8 * i) + 1});
        }
    }
    const Span* first = nullptr;
    for (const Span& span : spans) {
        if (span.end > size && (first == nullptr || span.begin < first->begin))
            first = &span;
    }
    if (first == nullptr || first->begin > size)
        return MoFileProblem::Fault::BadOffsets;
    for (const Span& span : spans) {
        if (span.end <= size && span.begin < first->end && first->begin < span.end)
            return MoFileProblem::Fault::BadOffsets;
    }
    return MoFileProblem::Fault::CutShort;
}

bool isPrime(quint64 n)
{
    if (n < 2)
        return false;
    for (quint64 d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

class Checker {
public:
    Checker(const Words& words, const Layout& layout) : m_words(words), m_layout(layout) { }

    std::optional<MoFileProblem> table(const char* table, quint64 offset, quint64 count, quint64 entrySize) const
    {
        if (offset + count * entrySize > m_words.size())
            return outside(QStringLiteral("the %1 table (offset %2, %3 entries) lies outside the file")
                               .arg(QLatin1String(table))
                               .arg(offset)
                               .arg(count));
        // msgfmt aligns every table, and gettext reads the words in place.
        if (count > 0 && offset % 4 != 0)
            return MoFileProblem{
                MoFileProblem::Fault::BadOffsets,
                QStringLiteral("the %1 table (offset %2) is not aligned").arg(QLatin1String(table)).arg(offset)};
        return std::nullopt;
    }

    // The string of a table entry (length, offset): inside the file and ended by the NUL that gettext relies on.
    std::optional<MoFileProblem> string(const char* table, quint64 index, quint64 entry) const
    {
        const quint64 length = m_words.at(entry);
        const quint64 offset = m_words.at(entry + 4);
        if (offset + length + 1 > m_words.size())
            return outside(QStringLiteral("%1 string %2 (offset %3, length %4) lies outside the file")
                               .arg(QLatin1String(table))
                               .arg(index)
                               .arg(offset)
                               .arg(length));
        if (m_words.byte(offset + length) != '\0')
            return MoFileProblem{
                MoFileProblem::Fault::BadOffsets,
                QStringLiteral("%1 string %2 does not end with a NUL byte").arg(QLatin1String(table)).arg(index)};
        return std::nullopt;
    }

    // gettext probes the hash table from the hash of the message id in steps of 1 + hash % (size - 2) until it
    // meets the id or an empty entry. With a prime size every step reaches every entry, so one empty entry ends
    // every look-up; any other table could send a look-up round in circles for ever.
    std::optional<MoFileProblem> hash() const
    {
        const quint64 offset = m_layout.hashOffset;
        const quint64 size = m_layout.hashSize;
        if (auto problem = table("hash", offset, size, 4))
            return problem;
        if (size <= 2)
            return std::nullopt; // gettext does not use so small a table
        auto bad = [](const QString& detail) { return MoFileProblem{MoFileProblem::Fault::BadHashTable, detail}; };
        bool empty = false;
        for (quint64 i = 0; i < size; ++i) {
            const quint64 entry = m_words.at(offset + 4 * i);
            if (entry > m_layout.count)
                return bad(QStringLiteral("hash entry %1 names string %2 of %3").arg(i).arg(entry).arg(m_layout.count));
            empty = empty || entry == 0;
        }
        if (!isPrime(size))
            return bad(QStringLiteral("the hash table size %1 is not a prime").arg(size));
        if (!empty)
            return bad(QStringLiteral("the hash table has no empty entry"));
        return std::nullopt;
    }

private:
    MoFileProblem outside(const QString& detail) const { return {outsideFault(m_words, m_layout), detail}; }

    const Words& m_words;
    const Layout& m_layout;
};

// The header's Content-Type line must name UTF-8.
std::optional<MoFileProblem> charsetProblem(const QByteArray& header)
{
    auto notUtf8 = [](const QString& detail) { return MoFileProblem{MoFileProblem::Fault::NotUtf8, detail}; };
    for (const QByteArray& rawLine : header.split('\n')) {
        const QByteArray line = rawLine.trimmed().toLower();
        if (!line.startsWith("content-type:"))
            continue;
        const qsizetype at = line.indexOf("charset=");
        if (at < 0)
            return notUtf8(QStringLiteral("the header names no character set"));
        QByteArray charset = line.mid(at + 8);
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        charset = charset.trimmed();
        if (charset == "utf-8" || charset == "utf8")
            return std::nullopt;
        return notUtf8(
            QStringLiteral("the header names the character set \"%1\", not UTF-8").arg(QString::fromLatin1(charset)));
    }
    return notUtf8(QStringLiteral("the header has no Content-Type line"));
}

} // namespace

std::optional<MoFileProblem> moFileProblem(const QByteArray& bytes)
{
    using Fault = MoFileProblem::Fault;
    const auto fileSize = quint64(bytes.size());
    if (fileSize < HeaderSize)
        return MoFileProblem{Fault::CutShort,
                             QStringLiteral("the file is too short for a catalog (%1 bytes)").arg(fileSize)};

    const quint32 magic = Words(bytes, false).at(0);
    if (magic != Magic && magic != SwappedMagic)
        return MoFileProblem{Fault::NotACatalog,
                             QStringLiteral("the file is not a compiled catalog (magic number 0x%1)")
                                 .arg(magic, 8, 16, QLatin1Char('0'))};
    const Words words(bytes, magic == SwappedMagic);

    Layout layout;
    const quint32 revision = words.at(4);
    if (revision >> 16 != 0)
        return MoFileProblem{
            Fault::UnsupportedFormat,
            QStringLiteral("catalog revision %1.%2 is not supported").arg(revision >> 16).arg(revision & 0xffff)};
    if ((revision & 0xffff) != 0) {
        if (fileSize < ExtendedHeaderSize)
            return MoFileProblem{
                Fault::CutShort,
                QStringLiteral("the file is too short for a catalog of revision 0.%1").arg(revision & 0xffff)};
        // System-dependent strings (printf macros of inttypes.h) never occur in this program's texts.
        if (words.at(36) != 0)
            return MoFileProblem{Fault::UnsupportedFormat,
                                 QStringLiteral("the catalog holds system-dependent strings")};
        layout.headerSize = ExtendedHeaderSize;
    }

    layout.count = words.at(8);
    layout.originals = words.at(12);
    layout.translations = words.at(16);
    layout.hashSize = words.at(20);
    layout.hashOffset = words.at(24);
    const Checker check(words, layout);

    if (auto problem = check.table("original", layout.originals, layout.count, 8))
        return problem;
    if (auto problem = check.table("translation", layout.translations, layout.count, 8))
        return problem;
    qsizetype header = -1;
    for (quint64 i = 0; i < layout.count; ++i) {
        if (auto problem = check.string("original", i, layout.originals + 8 * i))
            return problem;
        if (auto problem = check.string("translation", i, layout.translations + 8 * i))
            return problem;
        if (header < 0 && words.at(layout.originals + 8 * i) == 0)
            header = qsizetype(i);
    }
    if (auto problem = check.hash())
        return problem;

    if (header < 0)
        return MoFileProblem{Fault::NoHeader, QStringLiteral("the catalog has no header entry")};
    return charsetProblem(words.string(layout.translations + 8 * quint64(header)));
}

QString moFaultText(MoFileProblem::Fault fault)
{
    using Fault = MoFileProblem::Fault;
    switch (fault) {
    case Fault::Unreadable:
        return _("the file cannot be read");
    case Fault::CutShort:
        return _("the file is cut short");
    case Fault::NotACatalog:
        return _("the file is not a compiled message catalog");
    case Fault::UnsupportedFormat:
        return _("the catalog is in a format this program does not read");
    case Fault::BadOffsets:
        return _("the positions or lengths of its texts are damaged");
    case Fault::BadHashTable:
        return _("its look-up table is damaged");
    case Fault::NoHeader:
        return _("it has no header entry");
    case Fault::NotUtf8:
        return _("it does not declare the UTF-8 character set");
    }
    return QString();
}

} // namespace zv
