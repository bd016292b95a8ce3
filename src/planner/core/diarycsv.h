#pragma once

// The diary as comma-separated values (RFC 4180): one file for the foods, activities and weights of a date range,
// told apart by a `type` column, so that one save and one file hold the whole period and a spreadsheet sorts or
// filters it by date or kind. UTF-8, CR LF line ends, a header row, ISO dates, "." as the decimal point.

#include "store/diary.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace zv::planner {

// The header line's cells.
QStringList csvHeader();

// One cell: quoted when it holds a comma, a quote, a CR or an LF (quotes doubled). A text that a spreadsheet would
// take for a formula (starting with =, +, -, @, a tab or a CR) gets a leading apostrophe, so the file can never
// make a spreadsheet run anything.
QString csvCell(const QString& text);

// The file, built a line at a time as the diary is read: the header, then one line per row added, in the order
// added (the store gives them by date).
class DiaryCsv {
public:
    DiaryCsv();
    void add(const store::DiaryRowView& row);
    const QByteArray& bytes() const { return m_bytes; }
    // The bytes so far have been written out: the next line starts an empty buffer, which keeps its room.
    void clearBytes() { m_bytes.resize(0); }

private:
    QByteArray m_bytes;
};

// How an export to a file ended.
struct CsvExport {
    enum class End {
        Written,    // the file is in place
        Cancelled,  // asked to stop: nothing written, a file that was there is as it was
        NotWritten, // the system refused a step: nothing written either
    };
    End end = End::Written;
    qint64 rows = 0; // the diary's rows in the file
    QString cause;   // why it was not written, for the user (zv::writeFailureCause())
};

// How often writeDiaryCsv() reports, in rows: often enough for a window kept responsive through it to answer
// within a few hundredths of a second, seldom enough to cost nothing beside the rows.
inline constexpr qint64 kCsvProgressRows = 4096;

// The diary's rows from `from` to `to` as one CSV file at `path`, replacing it whole (zv::FileReplacement): the
// lines go out in pieces as the diary is read, so a decade costs no more memory than a piece. Every
// kCsvProgressRows rows `goOn` (when given) hears the day the export has reached, and ends it by returning false.
CsvExport writeDiaryCsv(const store::Diary& diary, const QDate& from, const QDate& to, const QString& path,
                        const std::function<bool(const QDate& reached)>& goOn = {});

} // namespace zv::planner
