#pragma once

#include "core/error.h"
#include "exchange/records.h"
#include "store/catalog.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::exchange {

// Exchange files of the user's own activities (".morvina") and foods (".morvinn"): one record per line, the
// fields joined by "|delimiter|" (records.h), every line ended by CR LF, UTF-8 without a byte-order mark, no
// header. What the page controller does with them:
//
//   Export:  records = catalog.exportActivities();
//            path = QFileDialog with saveDialogTitle() and dialogNameFilter(FileKind::Activities); cancelled: stop;
//            result = writeActivityFile(path, records);     // throws FileError, shown with its message
//            when exportMessage(result.changedNames) is not empty: an information box with it.
//   Import:  path = QFileDialog with openDialogTitle() and the same filter; cancelled: stop;
//            const ActivityFile file = readActivityFile(path); // throws FileError
//            catalog.importActivities(file.records);        // one transaction; throws store::DatabaseError
//            information box with importMessage(file) (a warning when file.records is empty); then rebuild the
//            trees.
//
// Foods alike with writeFoodFile, readFoodFile and importFoods.

// A file that cannot be read or written, or is too large; the message names the file.
class FileError : public zv::Error {
public:
    using zv::Error::Error;
};

// ".morvina" for activities, ".morvinn" for foods.
QString extension(FileKind kind);

// The path an export writes to: the extension of the chosen file name (from its last "." after the last "/")
// replaced by the kind's, or the kind's appended when the name has none ("list.txt" -> "list.morvina",
// "list" -> "list.morvina", "a.b/list" -> "a.b/list.morvina").
QString exchangeFilePath(const QString& chosenPath, FileKind kind);

// Texts of the file dialogs, translated. filterText() is the filter as one text, "description|pattern"
// ("ZV activity files (*.morvina)|*.morvina"); dialogNameFilter() is the same in the form QFileDialog takes
// ("ZV activity files (*.morvina)").
QString saveDialogTitle();
QString openDialogTitle();
QString filterText(FileKind kind);
QString dialogNameFilter(FileKind kind);

// ----- Writing -------------------------------------------------------------------------------------------------

// The file's bytes: each line in UTF-8 followed by CR LF, the last one included; no lines give no bytes.
QByteArray fileBytes(const QStringList& lines);

// Writes the lines to `path` whole or not at all: into a temporary file in the same folder, flushed and synced,
// then renamed over `path` (an existing file is replaced without asking). Throws FileError naming the path when
// any step fails (a folder that refuses the file, a full disk, a path that is a folder); no part of a file is
// left behind then, and an old file at `path` stays as it was.
void writeLines(const QString& path, const QStringList& lines);

// What an export did: the path written and how many names it had to change (travellingName()) so that every
// record stays one line of the right number of fields.
struct ExportResult {
    QString path;
    int changedNames = 0;
};

// Export: writes the records to exchangeFilePath(chosenPath, kind), each name through travellingName() (names
// stored before the add dialogs refused line breaks may hold them). Throws FileError when the file cannot be
// written, and before anything is written when it would be larger than MaxFileSize, which the import refuses: the
// message names the number of records, the size and the limit.
ExportResult writeActivityFile(const QString& chosenPath, const QList<store::ActivityRecord>& records);
ExportResult writeFoodFile(const QString& chosenPath, const QList<store::FoodRecord>& records);

// The message after an export that changed names, saying how many; empty when none was changed (no message).
QString exportMessage(int changedNames);

// ----- Reading -------------------------------------------------------------------------------------------------

// Files above this size (10 MB) are refused before they are read, and an export that would be larger is not
// written: no exchange file of real use comes near it, and one limit for both keeps every export importable.
inline constexpr qint64 MaxFileSize = 10 * 1024 * 1024;

// What an import reads from a file: the records that hold a valid entry (parseActivityLine, parseFoodLine) in
// file order, and the lines skipped because they do not. Empty lines (and lines of blanks and control
// characters) are passed over silently and not counted. firstSkippedLine is the 1-based number of the first
// skipped line, 0 when none was.
// zeroBytes tells a file that holds zero bytes and has no UTF-16 byte-order mark: no text in UTF-8 or
// Windows-1250 (UTF-16 without its mark, or no text at all); its lines are what they are, usually all skipped.
template <typename Record> struct FileContents {
    QList<Record> records;
    int skippedLines = 0;
    int firstSkippedLine = 0;
    bool zeroBytes = false;
};
using ActivityFile = FileContents<store::ActivityRecord>;
using FoodFile = FileContents<store::FoodRecord>;

// The lines of a text: split at CR LF, LF or CR; a line break at the very end does not start another line.
QStringList splitLines(const QString& text);

// From the file's bytes, decoded by decodeExchangeText() (UTF-16 with its mark; else UTF-8, and Windows-1250 for
// the lines that are not UTF-8).
ActivityFile parseActivityFile(const QByteArray& bytes);
FoodFile parseFoodFile(const QByteArray& bytes);

// From a file. Throws FileError when the file cannot be read or is larger than MaxFileSize.
ActivityFile readActivityFile(const QString& path);
FoodFile readFoodFile(const QString& path);

// The message after an import (the same for both kinds). With records: the success text, and when lines were
// skipped a second sentence saying how many and which was the first. Without records it says that nothing was
// imported and why, never that the import succeeded: the file holds zero bytes (no text), holds no entries, or
// no line holds a valid entry (followed by the skipped-line sentence).
QString importMessage(qsizetype records, int skippedLines, int firstSkippedLine, bool zeroBytes = false);

template <typename Record> QString importMessage(const FileContents<Record>& file)
{
    return importMessage(file.records.size(), file.skippedLines, file.firstSkippedLine, file.zeroBytes);
}

} // namespace zv::exchange
