#include "core/inifile.h"

#include "core/error.h"
#include "core/safewrite.h"
#include "core/translation.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <limits>
#include <optional>
#include <utility>

namespace zv {

namespace {

// Longer values are cut when read: the file format's traditional limit, which older copies of the file respect.
constexpr qsizetype maxTextLength = 2047;

// The file as lines of raw bytes, split at "\n". A line keeps its own "\r", so lines a write does not touch go
// back byte for byte, whatever their line end and whatever bytes (valid UTF-8 or not) they hold.
struct IniLines {
    QList<QByteArray> lines;
    bool crlf = false; // line-end style for lines the write adds
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;             // section or key name, trimmed
    qsizetype valueStart = 0; // Key: byte offset of the value's first non-blank byte
};

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

QByteArray withoutLineEnd(const QByteArray& line) { return line.endsWith('\r') ? line.chopped(1) : line; }

ParsedLine parseLine(QByteArray line, bool first)
{
    ParsedLine parsed;
    line = withoutLineEnd(line);
    if (first && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3); // a BOM some editors put in front
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
        return parsed;
    if (trimmed.startsWith('[')) {
        const qsizetype close = trimmed.lastIndexOf(']');
        if (close < 0)
            return parsed; // a broken header: junk, the previous section goes on
        parsed.kind = LineKind::Section;
        parsed.name = QString::fromUtf8(trimmed.mid(1, close - 1)).trimmed();
        return parsed;
    }
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return parsed;
    const QString key = QString::fromUtf8(line.left(eq)).trimmed();
    if (key.isEmpty())
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = key;
    qsizetype start = eq + 1;
    while (start < line.size() && isBlankByte(line.at(start)))
        ++start;
    parsed.valueStart = start;
    return parsed;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where a key lives, or where it would go.
struct Location {
    qsizetype keyLine = -1;          // the first line holding the key in a section of that name
    qsizetype firstSectionLine = -1; // the header of the first section of that name
    qsizetype lastLineOfFirst = -1;  // the last header or key line of that first section
};

Location locate(const IniLines& file, const QString& section, const QString& key)
{
    Location where;
    bool inSection = false;
    bool inFirst = false;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const ParsedLine line = parseLine(file.lines.at(i), i == 0);
        if (line.kind == LineKind::Section) {
            inSection = sameName(line.name, section);
            inFirst = inSection && where.firstSectionLine < 0;
            if (inFirst) {
                where.firstSectionLine = i;
                where.lastLineOfFirst = i;
            }
        } else if (line.kind == LineKind::Key && inSection) {
            if (inFirst)
                where.lastLineOfFirst = i;
            if (where.keyLine < 0 && sameName(line.name, key))
                where.keyLine = i;
        }
        if (where.keyLine >= 0)
            break; // the section's end only matters for a key that is not there
    }
    return where;
}

IniLines splitLines(const QByteArray& bytes)
{
    IniLines file;
    if (bytes.isEmpty())
        return file;
    const qsizetype firstEnd = bytes.indexOf('\n');
    file.crlf = firstEnd > 0 && bytes.at(firstEnd - 1) == '\r';
    file.lines = bytes.split('\n');
    // The last element is what follows the last "\n": empty when the file ends with a line end. A write leaves
    // the file ending with one, in the file's own style.
    if (file.lines.last().isEmpty())
        file.lines.removeLast();
    else if (file.crlf && !file.lines.last().endsWith('\r'))
        file.lines.last() += '\r';
    return file;
}

std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

int replaces = 0;

std::optional<QString> readRaw(const std::optional<QByteArray>& bytes, const QString& section, const QString& key)
{
    if (!bytes)
        return std::nullopt;
    const IniLines file = splitLines(*bytes);
    const Location where = locate(file, section, key);
    if (where.keyLine < 0)
        return std::nullopt;
    const QByteArray line = withoutLineEnd(file.lines.at(where.keyLine));
    const ParsedLine parsed = parseLine(line, where.keyLine == 0);
    return QString::fromUtf8(line.mid(parsed.valueStart)).trimmed();
}

std::optional<int> toInteger(const QString& text)
{
    qsizetype i = 0;
    int base = 10;
    bool negative = false;
    if (text.size() > 2 && text.at(0) == u'0' && (text.at(1) == u'x' || text.at(1) == u'X')) {
        base = 16;
        i = 2;
    } else if (!text.isEmpty() && (text.at(0) == u'-' || text.at(0) == u'+')) {
        negative = text.at(0) == u'-';
        i = 1;
    }
    if (i >= text.size())
        return std::nullopt;
    qint64 value = 0;
    // Hexadecimal covers the 32 bits an integer setting has, so "0xFFFFFFFF" reads as -1.
    const qint64 limit = base == 16 ? qint64(0xFFFFFFFF) : qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    if (base == 16)
        return static_cast<int>(static_cast<quint32>(value));
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

[[noreturn]] void failWrite(const QString& path) { throw zv::Error(zv::_("Unable to write to ") + path); }

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) { }

const std::optional<QByteArray>& IniFile::bytes() const
{
    if (!m_loaded) {
        m_bytes = readBytes(m_path);
        m_loaded = true;
    }
    return m_bytes;
}

int IniFile::replaceCount() { return replaces; }

bool IniFile::exists() const { return QFileInfo(m_path).isFile(); }

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const std::optional<QString> raw = readRaw(bytes(), section, key);
    if (!raw)
        return defaultValue;
    QString text = *raw;
    if (text.size() > maxTextLength) {
        qsizetype cut = maxTextLength;
        if (text.at(cut - 1).isHighSurrogate())
            --cut; // never leave half a character behind
        text.truncate(cut);
    }
    return text;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const std::optional<QString> raw = readRaw(bytes(), section, key);
    if (!raw)
        return defaultValue;
    return toInteger(*raw).value_or(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue, int minimum, int maximum) const
{
    const int value = readInteger(section, key, defaultValue);
    return value >= minimum && value <= maximum ? value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) const
{
    write({{section, key, value}});
}

void IniFile::write(const QList<Entry>& entries) const
{
    IniLines file;
    const QFileInfo info(m_path);
    if (info.exists()) {
        if (info.isDir())
            failWrite(m_path);
        // Read afresh: a write must not put back what the file held before another action changed it.
        const std::optional<QByteArray> current = readBytes(m_path);
        if (!current)
            failWrite(m_path); // rewriting a file we cannot read would lose everything else in it
        file = splitLines(*current);
    }
    const QByteArray lineEnd = file.crlf ? QByteArrayLiteral("\r") : QByteArray();

    for (const Entry& entry : entries) {
        // A line end inside the value would end the line early and turn the rest into keys of their own.
        QString clean = entry.value;
        clean.replace(u'\r', u' ').replace(u'\n', u' ');
        const Location where = locate(file, entry.section, entry.key);
        if (where.keyLine >= 0) {
            const QByteArray old = file.lines.at(where.keyLine);
            const bool hadCr = old.endsWith('\r');
            const ParsedLine parsed = parseLine(old, where.keyLine == 0);
            file.lines[where.keyLine] = old.left(parsed.valueStart) + clean.toUtf8() + (hadCr ? "\r" : "");
        } else {
            const QByteArray keyLine = entry.key.toUtf8() + '=' + clean.toUtf8() + lineEnd;
            if (where.firstSectionLine >= 0) {
                file.lines.insert(where.lastLineOfFirst + 1, keyLine);
            } else {
                if (!file.lines.isEmpty() && !withoutLineEnd(file.lines.last()).trimmed().isEmpty())
                    file.lines.append(lineEnd);
                file.lines.append('[' + entry.section.toUtf8() + ']' + lineEnd);
                file.lines.append(keyLine);
            }
        }
    }

    QByteArray bytes;
    for (const QByteArray& line : std::as_const(file.lines)) {
        bytes += line;
        bytes += '\n';
    }

    // The settings file holds the user's personal data (weight, height, age): a new one is the user's alone.
    if (!replaceFileWhole(m_path, bytes, nullptr, NewFileAccess::OwnerOnly))
        failWrite(m_path);
    ++replaces;
    m_bytes = bytes;
    m_loaded = true;
}

QString IniFile::read(const keys::TextKey& key) const
{
    return readString(QLatin1String(key.section), QLatin1String(key.name), QString::fromUtf8(key.defaultValue));
}

int IniFile::read(const keys::IntegerKey& key) const
{
    return readInteger(QLatin1String(key.section), QLatin1String(key.name), key.defaultValue, key.minimum, key.maximum);
}

bool IniFile::read(const keys::FlagKey& key) const
{
    return readBool(QLatin1String(key.section), QLatin1String(key.name), key.defaultValue);
}

std::optional<int> IniFile::read(const keys::OptionalIntegerKey& key) const
{
    const std::optional<QString> raw = readRaw(bytes(), QLatin1String(key.section), QLatin1String(key.name));
    if (!raw)
        return std::nullopt;
    const std::optional<int> value = toInteger(*raw);
    if (!value || *value < key.minimum || *value > key.maximum)
        return std::nullopt;
    return value;
}

IniFile::Entry IniFile::entry(const keys::TextKey& key, const QString& value)
{
    return {QLatin1String(key.section), QLatin1String(key.name), value};
}

IniFile::Entry IniFile::entry(const keys::IntegerKey& key, int value)
{
    return {QLatin1String(key.section), QLatin1String(key.name), QString::number(value)};
}

IniFile::Entry IniFile::entry(const keys::IntegerKey& key, const QString& fieldText)
{
    return {QLatin1String(key.section), QLatin1String(key.name), fieldText};
}

IniFile::Entry IniFile::entry(const keys::OptionalIntegerKey& key, std::optional<int> value)
{
    return {QLatin1String(key.section), QLatin1String(key.name), value ? QString::number(*value) : QString()};
}

IniFile::Entry IniFile::entry(const keys::FlagKey& key, bool value)
{
    return {QLatin1String(key.section), QLatin1String(key.name), value ? QStringLiteral("1") : QStringLiteral("0")};
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) const
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) const
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace zv
