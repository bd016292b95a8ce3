#include "planner/core/diarycsv.h"

#include "core/numbers.h"
#include "core/safewrite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zv::planner {

namespace {

QByteArrayView kindText(store::DiaryRowView::Kind kind)
{
    switch (kind) {
    case store::DiaryRowView::Kind::Food:
        return "food";
    case store::DiaryRowView::Kind::Activity:
        return "activity";
    case store::DiaryRowView::Kind::Weight:
        break;
    }
    return "weight";
}

QByteArrayView unitText(store::DiaryRowView::Kind kind)
{
    switch (kind) {
    case store::DiaryRowView::Kind::Food:
        return "g";
    case store::DiaryRowView::Kind::Activity:
        return "min";
    case store::DiaryRowView::Kind::Weight:
        break;
    }
    return "kg";
}

// The file is written as bytes from the start, a line straight into its place, the names as the store holds them:
// building it as UTF-16 text and converting it at the end, or appending it a piece at a time, cost more than
// reading the diary. Each writer takes the line's end and returns the new one.

// The most a cell of `size` bytes can take: an apostrophe, two quotes, every byte doubled.
constexpr qsizetype cellRoom(qsizetype size) { return 2 * size + 3; }

char* putText(char* p, QByteArrayView text)
{
    std::memcpy(p, text.data(), size_t(text.size()));
    return p + text.size();
}

char* putCell(char* p, QByteArrayView utf8)
{
    const bool formula = !utf8.isEmpty() && QByteArrayView("=+-@\t\r").contains(utf8.front());
    bool quote = false;
    for (const char c : utf8)
        quote = quote || c == ',' || c == '"' || c == '\r' || c == '\n';
    if (quote)
        *p++ = '"';
    if (formula)
        *p++ = '\'';
    if (!quote)
        return putText(p, utf8);
    for (const char c : utf8) {
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
    return p;
}

char* putNumber(char* p, qint64 value) { return std::to_chars(p, p + 20, value).ptr; }

// A nutrient amount is kept unrounded; ten significant digits drop the float's noise (6.940000000000001) and keep
// every digit a label could show.
constexpr qsizetype kAmountRoom = 24;
char* putAmount(char* p, double value)
{
    return std::to_chars(p, p + kAmountRoom, value, std::chars_format::general, 10).ptr;
}

} // namespace

QStringList csvHeader()
{
    // Column names stay English in every interface language: they are keys for the programs that read the file.
    // The nutrients carry their unit in their name, as the official data gives them.
    QStringList header{QStringLiteral("type"),     QStringLiteral("date"), QStringLiteral("name"),
                       QStringLiteral("quantity"), QStringLiteral("unit"), QStringLiteral("kcal"),
                       QStringLiteral("ndb_no")};
    for (const store::DiaryNutrientInfo& info : store::kDiaryNutrientInfo)
        header.append(QLatin1String(info.column) + (info.milligrams ? QLatin1String("_mg") : QLatin1String("_g")));
    return header;
}

QString csvCell(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray cell(cellRoom(utf8.size()), Qt::Uninitialized);
    cell.truncate(putCell(cell.data(), utf8) - cell.data());
    return QString::fromUtf8(cell);
}

DiaryCsv::DiaryCsv()
{
    m_bytes = csvHeader().join(u',').toLatin1();
    m_bytes += "\r\n";
}

void DiaryCsv::add(const store::DiaryRowView& row)
{
    // A weight's general format is the one part not written in place; the rest has a known most.
    const QByteArray weight = row.quantity == std::trunc(row.quantity) && std::abs(row.quantity) < 1e15
        ? QByteArray()
        : formatGeneral(row.quantity, 15, QLocale::c()).toLatin1();
    const qsizetype start = m_bytes.size();
    // Kind, unit and the separators; three numbers; two cells.
    m_bytes.resize(start + 32 + 3 * 20 + weight.size() + cellRoom(row.date.size()) + cellRoom(row.name.size())
                   + store::kDiaryNutrientCount * (kAmountRoom + 1));
    char* const begin = m_bytes.data() + start;
    char* p = putText(begin, kindText(row.kind));
    *p++ = ',';
    // A date as the program writes it needs no quotes; one edited by hand into the file is a cell like any other.
    p = putCell(p, row.date);
    *p++ = ',';
    p = putCell(p, row.name);
    *p++ = ',';
    // Grams and minutes are whole numbers; only a weight needs the general format.
    p = weight.isNull() ? putNumber(p, qint64(row.quantity)) : putText(p, weight);
    *p++ = ',';
    p = putText(p, unitText(row.kind));
    *p++ = ',';
    if (row.kcal)
        p = putNumber(p, *row.kcal);
    *p++ = ',';
    if (row.ndbNo)
        p = putNumber(p, *row.ndbNo);
    // Empty where the food has no value, and for an activity or a weight.
    for (const std::optional<double>& amount : row.nutrients.amounts) {
        *p++ = ',';
        if (amount)
            p = putAmount(p, *amount);
    }
    *p++ = '\r';
    *p++ = '\n';
    m_bytes.truncate(start + (p - begin));
}

CsvExport writeDiaryCsv(const store::Diary& diary, const QDate& from, const QDate& to, const QString& path,
                        const std::function<bool(const QDate& reached)>& goOn)
{
    // A piece as large as the system takes in one write without ado, small beside the whole file.
    constexpr qsizetype kPieceBytes = 1 << 20;
    FileReplacement out(path);
    if (!out.open())
        return {CsvExport::End::NotWritten, 0, out.cause()};
    DiaryCsv csv;
    bool failed = false;
    bool cancelled = false;
    qint64 untilReport = kCsvProgressRows;
    const qint64 rows = diary.forEachBetween(
        from, to,
        [&](const store::DiaryRowView& row) {
            csv.add(row);
            if (csv.bytes().size() >= kPieceBytes) {
                failed = !out.write(csv.bytes());
                csv.clearBytes();
            }
            if (--untilReport == 0) {
                untilReport = kCsvProgressRows;
                const QByteArrayView day = row.date.first(std::min<qsizetype>(10, row.date.size()));
                cancelled = goOn && !goOn(QDate::fromString(QString::fromLatin1(day), Qt::ISODate));
            }
        },
        [&] { return failed || cancelled; });
    if (cancelled)
        return {CsvExport::End::Cancelled, rows, QString()};
    if (failed || !out.write(csv.bytes()) || !out.commit())
        return {CsvExport::End::NotWritten, rows, out.cause()};
    return {CsvExport::End::Written, rows, QString()};
}

} // namespace zv::planner
