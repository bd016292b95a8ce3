#pragma once

// The diary as comma-separated values (RFC 4180): one file for the foods, activities and weights of a date range,
// told apart by a `type` column, so that one save and one file hold the whole period and a spreadsheet sorts or
// filters it by date or kind. UTF-8, CR LF line ends, a header row, ISO dates, "." as the decimal point.

#include "store/diary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

private:
    QByteArray m_bytes;
};

} // namespace zv::planner
