/*
 * Reads and writes the activity and food exchange files. An import reads the file's bytes within
 * MaxFileSize, decodes them and splits them into lines. It then parses each line with the kind's
 * line parser and counts the lines that fail. An export passes each record's name through
 * travellingName, joins the kind's lines into CR LF terminated UTF-8, checks the size against the
 * import's limit and replaces the target file whole. parseFile and writeRecords serve both kinds,
 * which differ only in record type and line function. The rest builds the dialog texts, the export
 * path and the messages shown afterwards.
 */
#include "exchange/exchangefile.h"

#include "core/safewrite.h"
#include "core/translation.h"
#include "exchange/textcodec.h"

#include <QFile>
#include <QFileInfo>

namespace zv::exchange {

namespace {

// Both helpers throw, so their callers need no return after an if that calls them.
[[noreturn]] void failWrite(const QString& path) { throw FileError(zv::_("Unable to write to ") + path); }

[[noreturn]] void failRead(const QString& path) { throw FileError(zv::_("Unable to read %1").arg(path)); }

QByteArray readBytes(const QString& path)
{
    // The size is checked before opening, so an oversized file is never read into memory. A
    // missing path or a folder counts as unreadable.
    const QFileInfo info(path);
    if (!info.isFile())
        failRead(path);
    if (info.size() > MaxFileSize)
        throw FileError(zv::_("The file %1 is larger than 10 MB and was not imported.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failRead(path);
    // One byte more than allowed tells a file that grew since it was measured.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    // A read error partway through throws instead of handing a partial file to the parser.
    if (file.error() != QFileDevice::NoError)
        failRead(path);
    if (bytes.size() > MaxFileSize)
        throw FileError(zv::_("The file %1 is larger than 10 MB and was not imported.").arg(path));
    return bytes;
}

// A line of blanks and control characters is no record to count as skipped: the zero bytes between the CR and
// the LF of a UTF-16 file read without its mark are such lines, as are stray form feeds.
bool holdsNothing(const QString& line)
{
    // An empty line makes the loop run zero times and returns true, so empty lines are passed over
    // as well.
    for (const QChar c : line)
        if (!c.isSpace() && c.unicode() >= 0x20)
            return false;
    return true;
}

template <typename Record, typename Parse> FileContents<Record> parseFile(const QByteArray& bytes, Parse parse)
{
    FileContents<Record> file;
    // Bytes that begin with either UTF-16 byte-order mark are decoded as UTF-16, where zero bytes
    // are normal, so the flag stays false for them.
    file.zeroBytes = !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && holdsZeroBytes(bytes);
    const QStringList lines = splitLines(decodeExchangeText(bytes));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (holdsNothing(line))
            continue;
        if (const auto record = parse(line)) {
            file.records.append(*record);
        } else {
            if (file.skippedLines == 0)
                file.firstSkippedLine = static_cast<int>(i + 1);
            ++file.skippedLines;
        }
    }
    return file;
}

template <typename Record, typename Line>
ExportResult writeRecords(const QString& chosenPath, FileKind kind, const QList<Record>& records, Line line)
{
    ExportResult result;
    QStringList lines;
    lines.reserve(records.size());
    // The record is a copy, so its name can be replaced without touching the caller's list.
    for (Record record : records) {
        bool changed = false;
        record.name = travellingName(record.name, &changed);
        if (changed)
            ++result.changedNames;
        lines.append(line(record));
    }
    const QByteArray bytes = fileBytes(lines);
    // What the import would refuse is not written: the user would find out only on the other machine.
    if (bytes.size() > MaxFileSize)
        throw FileError(zv::_("The %1 records would make a file of %2 bytes, but an import takes files of at most "
                              "%3 bytes (10 MB). Nothing was written.")
                            .arg(records.size())
                            .arg(bytes.size())
                            .arg(MaxFileSize));
    // The derived path, not the chosen one, is the one written and returned, so the caller can
    // name the real file.
    result.path = exchangeFilePath(chosenPath, kind);
    if (!replaceFileWhole(result.path, bytes))
        failWrite(result.path);
    return result;
}

} // namespace

QString extension(FileKind kind)
{
    return kind == FileKind::Activities ? QStringLiteral(".morvina") : QStringLiteral(".morvinn");
}

QString exchangeFilePath(const QString& chosenPath, FileKind kind)
{
    const qsizetype slash = chosenPath.lastIndexOf(u'/');
    const qsizetype dot = chosenPath.lastIndexOf(u'.');
    // The dot counts only after the last slash. "data.v2.txt" gives the stem "data.v2", and with
    // no "/" and no "." both indexes are -1 and the whole name stays.
    const QString stem = dot > slash ? chosenPath.left(dot) : chosenPath;
    return stem + extension(kind);
}

QString saveDialogTitle() { return zv::_("Save a morvin file"); }

QString openDialogTitle() { return zv::_("Load a morvin file"); }

QString filterText(FileKind kind)
{
    return kind == FileKind::Activities ? zv::_("ZV activity files (*.morvina)|*.morvina")
                                        : zv::_("ZV foodstuff files (*.morvinn)|*.morvinn");
}

QString dialogNameFilter(FileKind kind)
{
    const QString text = filterText(kind);
    const qsizetype bar = text.indexOf(u'|');
    // A filter text without a bar, as a translation may leave it, is passed on unchanged.
    if (bar < 0)
        return text;
    const QString description = text.left(bar).trimmed();
    QString patterns = text.mid(bar + 1).trimmed();
    // QFileDialog separates patterns with blanks, so "Files|*.a;*.b" becomes "Files (*.a *.b)".
    patterns.replace(u';', u' ');
    // QFileDialog takes its patterns from the parentheses of the description.
    if (description.contains(u'(' + patterns + u')'))
        return description;
    return description + QStringLiteral(" (") + patterns + u')';
}

QByteArray fileBytes(const QStringList& lines)
{
    // An empty list gives an empty array.
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

void writeLines(const QString& path, const QStringList& lines)
{
    // Unlike writeRecords, this writes the lines as given: no name is changed and no size limit
    // applies.
    if (!replaceFileWhole(path, fileBytes(lines)))
        failWrite(path);
}

ExportResult writeActivityFile(const QString& chosenPath, const QList<store::ActivityRecord>& records)
{
    return writeRecords(chosenPath, FileKind::Activities, records, activityLine);
}

ExportResult writeFoodFile(const QString& chosenPath, const QList<store::FoodRecord>& records)
{
    return writeRecords(chosenPath, FileKind::Foods, records, foodLine);
}

QString exportMessage(int changedNames)
{
    // Zero and negative counts both give the empty text, which the caller takes as "show nothing".
    if (changedNames <= 0)
        return QString();
    if (changedNames == 1)
        return zv::_("The file was written. One name held a line break, a tab, another control character or the "
                     "text \"|delimiter|\"; it was written with blanks in their place.");
    return zv::_("The file was written. %1 names held line breaks, tabs, other control characters or the text "
                 "\"|delimiter|\"; they were written with blanks in their place.")
        .arg(changedNames);
}

// For example, "a\r\n\r\nb\r" gives "a", "" and "b". The final CR leaves start equal to n, so no
// empty line is added. LF followed by CR counts as two breaks, with an empty line between them.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

ActivityFile parseActivityFile(const QByteArray& bytes)
{
    return parseFile<store::ActivityRecord>(bytes, parseActivityLine);
}

FoodFile parseFoodFile(const QByteArray& bytes) { return parseFile<store::FoodRecord>(bytes, parseFoodLine); }

ActivityFile readActivityFile(const QString& path) { return parseActivityFile(readBytes(path)); }

FoodFile readFoodFile(const QString& path) { return parseFoodFile(readBytes(path)); }

QString importMessage(qsizetype records, int skippedLines, int firstSkippedLine, bool zeroBytes)
{
    QString text;
    // Records found take priority over the zero-byte flag. Both the zero-byte branch and the
    // no-entries branch return early, so they never get the skipped-line sentence.
    if (records > 0)
        text = zv::_("The import of the user's activities successfully completed. Click OK and wait until the "
                     "data from the base are loaded.");
    else if (zeroBytes)
        return zv::_("Nothing was imported: the file holds zero bytes, so it is no text in UTF-8 or Windows-1250. "
                     "A file in UTF-16 must begin with its byte-order mark.");
    else if (skippedLines == 0)
        return zv::_("Nothing was imported: the file holds no entries.");
    else
        text = zv::_("Nothing was imported: no line of the file holds a valid entry.");
    // This sentence follows only the success text or the "no valid entry" text. With skippedLines
    // at 0, nothing is added.
    if (skippedLines == 1)
        text += u' ' + zv::_("One line was skipped because it holds no valid entry: line %1.").arg(firstSkippedLine);
    else if (skippedLines > 1)
        text += u' '
            + zv::_("%1 lines were skipped because they hold no valid entry; the first is line %2.")
                  .arg(skippedLines)
                  .arg(firstSkippedLine);
    return text;
}

} // namespace zv::exchange
