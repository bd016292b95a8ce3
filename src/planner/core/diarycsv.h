#pragma once

// The diary as comma-separated values (RFC 4180): one file for the foods, activities and weights of a date range,
// told apart by a `type` column, so that one save and one file hold the whole period and a spreadsheet sorts or
// filters it by date or kind. UTF-8, CR LF line ends, a header row, ISO dates, "." as the decimal point.

#include "store/diary.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zv::planner {

// One line of the export.
struct CsvRow {
    enum class Kind { Food, Activity, Weight };
    Kind kind = Kind::Food;
    QDate date;
    QString name;                // the food or activity; empty for a weight
    double quantity = 0;         // grams, minutes or kilograms
    std::optional<qint64> kcal;  // eaten or burnt; none for a weight
    std::optional<qint64> ndbNo; // the official food's number; none for local foods, activities and weights
};

// The header line's cells.
QStringList csvHeader();

// One cell: quoted when it holds a comma, a quote, a CR or an LF (quotes doubled). A text that a spreadsheet would
// take for a formula (starting with =, +, -, @, a tab or a CR) gets a leading apostrophe, so the file can never
// make a spreadsheet run anything.
QString csvCell(const QString& text);

// The diary's rows of a range in one list by date: each day's foods, then its activities, then its weight, each
// kind in the order given (the store gives them by date and in the order added). A food without an official
// number (none or 0, a local food) has none.
QList<CsvRow> diaryCsvRows(const QList<store::DiaryEntry>& foods, const QList<store::ActivityEntry>& activities,
                           const QList<std::pair<QDate, double>>& weights);

// The whole file: the header and one line per row, in the order given.
QByteArray diaryCsv(const QList<CsvRow>& rows);

} // namespace zv::planner
