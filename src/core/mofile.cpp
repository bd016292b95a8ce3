#include "core/mofile.h"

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
    Words(const QByteArray& bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    quint64 size() const { return quint64(m_bytes.size()); }

    quint32 at(quint64 offset) const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.constData() + offset);
        if (m_bigEndian)
            return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | quint32(p[0]);
    }

    // The string of a table entry (length, offset): inside the file and ended by the NUL that gettext relies on.
    std::optional<QString> stringProblem(const char* table, quint64 index, quint64 entry) const
    {
        const quint64 length = at(entry);
        const quint64 offset = at(entry + 4);
        if (offset + length + 1 > size())
            return QStringLiteral("%1 string %2 (offset %3, length %4) lies outside the file")
                .arg(QLatin1String(table))
                .arg(index)
                .arg(offset)
                .arg(length);
        if (m_bytes.at(qsizetype(offset + length)) != '\0')
            return QStringLiteral("%1 string %2 does not end with a NUL byte").arg(QLatin1String(table)).arg(index);
        return std::nullopt;
    }

    QByteArray string(quint64 entry) const { return m_bytes.mid(qsizetype(at(entry + 4)), qsizetype(at(entry))); }

private:
    const QByteArray& m_bytes;
    bool m_bigEndian;
};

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

std::optional<QString> tableProblem(const char* table, quint64 offset, quint64 count, quint64 entrySize,
                                    quint64 fileSize)
{
    if (offset + count * entrySize > fileSize)
        return QStringLiteral("the %1 table (offset %2, %3 entries) lies outside the file")
            .arg(QLatin1String(table))
            .arg(offset)
            .arg(count);
    // msgfmt aligns every table, and gettext reads the words in place.
    if (count > 0 && offset % 4 != 0)
        return QStringLiteral("the %1 table (offset %2) is not aligned").arg(QLatin1String(table)).arg(offset);
    return std::nullopt;
}

// gettext probes the hash table from the hash of the message id in steps of 1 + hash % (size - 2) until it
// meets the id or an empty entry. With a prime size every step reaches every entry, so one empty entry ends
// every look-up; any other table could send a look-up round in circles for ever.
std::optional<QString> hashProblem(const Words& words, quint64 offset, quint64 size, quint64 count)
{
    if (auto problem = tableProblem("hash", offset, size, 4, words.size()))
        return problem;
    if (size <= 2)
        return std::nullopt; // gettext does not use so small a table
    bool empty = false;
    for (quint64 i = 0; i < size; ++i) {
        const quint64 entry = words.at(offset + 4 * i);
        if (entry > count)
            return QStringLiteral("hash entry %1 names string %2 of %3").arg(i).arg(entry).arg(count);
        empty = empty || entry == 0;
    }
    if (!isPrime(size))
        return QStringLiteral("the hash table size %1 is not a prime").arg(size);
    if (!empty)
        return QStringLiteral("the hash table has no empty entry");
    return std::nullopt;
}

// The header's Content-Type line must name UTF-8.
std::optional<QString> charsetProblem(const QByteArray& header)
{
    for (const QByteArray& rawLine : header.split('\n')) {
        const QByteArray line = rawLine.trimmed().toLower();
        if (!line.startsWith("content-type:"))
            continue;
        const qsizetype at = line.indexOf("charset=");
        if (at < 0)
            return QStringLiteral("the header names no character set");
        QByteArray charset = line.mid(at + 8);
        const qsizetype end = charset.indexOf(';');
        if (end >= 0)
            charset.truncate(end);
        charset = charset.trimmed();
        if (charset == "utf-8" || charset == "utf8")
            return std::nullopt;
        return QStringLiteral("the header names the character set \"%1\", not UTF-8")
            .arg(QString::fromLatin1(charset));
    }
    return QStringLiteral("the header has no Content-Type line");
}

} // namespace

std::optional<QString> moFileProblem(const QByteArray& bytes)
{
    const auto fileSize = quint64(bytes.size());
    if (fileSize < HeaderSize)
        return QStringLiteral("the file is too short for a catalog (%1 bytes)").arg(fileSize);

    const quint32 magic = Words(bytes, false).at(0);
    if (magic != Magic && magic != SwappedMagic)
        return QStringLiteral("the file is not a compiled catalog (magic number 0x%1)")
            .arg(magic, 8, 16, QLatin1Char('0'));
    const Words words(bytes, magic == SwappedMagic);

    const quint32 revision = words.at(4);
    if (revision >> 16 != 0)
        return QStringLiteral("catalog revision %1.%2 is not supported").arg(revision >> 16).arg(revision & 0xffff);
    if ((revision & 0xffff) != 0) {
        if (fileSize < ExtendedHeaderSize)
            return QStringLiteral("the file is too short for a catalog of revision 0.%1").arg(revision & 0xffff);
        // System-dependent strings (printf macros of inttypes.h) never occur in this program's texts.
        if (words.at(36) != 0)
            return QStringLiteral("the catalog holds system-dependent strings");
    }

    const quint64 count = words.at(8);
    const quint64 originals = words.at(12);
    const quint64 translations = words.at(16);
    const quint64 hashSize = words.at(20);
    const quint64 hashOffset = words.at(24);

    if (auto problem = tableProblem("original", originals, count, 8, fileSize))
        return problem;
    if (auto problem = tableProblem("translation", translations, count, 8, fileSize))
        return problem;
    qsizetype header = -1;
    for (quint64 i = 0; i < count; ++i) {
        if (auto problem = words.stringProblem("original", i, originals + 8 * i))
            return problem;
        if (auto problem = words.stringProblem("translation", i, translations + 8 * i))
            return problem;
        if (header < 0 && words.at(originals + 8 * i) == 0)
            header = qsizetype(i);
    }
    if (auto problem = hashProblem(words, hashOffset, hashSize, count))
        return problem;

    if (header < 0)
        return QStringLiteral("the catalog has no header entry");
    return charsetProblem(words.string(translations + 8 * quint64(header)));
}

} // namespace zv
