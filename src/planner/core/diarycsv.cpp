#include "planner/core/diarycsv.h"

#include "core/numbers.h"

#include <cmath>

namespace zv::planner {

namespace {

QString kindText(CsvRow::Kind kind)
{
    switch (kind) {
    case CsvRow::Kind::Food:
        return QStringLiteral("food");
    case CsvRow::Kind::Activity:
        return QStringLiteral("activity");
    case CsvRow::Kind::Weight:
        break;
    }
    return QStringLiteral("weight");
}

QString unitText(CsvRow::Kind kind)
{
    switch (kind) {
    case CsvRow::Kind::Food:
        return QStringLiteral("g");
    case CsvRow::Kind::Activity:
        return QStringLiteral("min");
    case CsvRow::Kind::Weight:
        break;
    }
    return QStringLiteral("kg");
}

void appendLine(QString& out, const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            out += u',';
        out += cells.at(i);
    }
    out += QLatin1String("\r\n");
}

} // namespace

QStringList csvHeader()
{
    // Column names stay English in every interface language: they are keys for the programs that read the file.
    return {QStringLiteral("type"), QStringLiteral("date"), QStringLiteral("name"),  QStringLiteral("quantity"),
            QStringLiteral("unit"), QStringLiteral("kcal"), QStringLiteral("ndb_no")};
}

QString csvCell(const QString& text)
{
    QString cell = text;
    if (!cell.isEmpty()) {
        const QChar first = cell.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            cell.prepend(u'\'');
    }
    const bool quote = cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
    if (!quote)
        return cell;
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

QList<CsvRow> diaryCsvRows(const QList<store::DiaryEntry>& foods, const QList<store::ActivityEntry>& activities,
                           const QList<std::pair<QDate, double>>& weights)
{
    QList<CsvRow> rows;
    rows.reserve(foods.size() + activities.size() + weights.size());
    qsizetype f = 0, a = 0, w = 0;
    while (f < foods.size() || a < activities.size() || w < weights.size()) {
        // The earliest date among the three heads; foods before activities before weights on a tie.
        QDate next;
        const auto consider = [&next](const QDate& d) {
            if (!next.isValid() || d < next)
                next = d;
        };
        if (f < foods.size())
            consider(foods.at(f).date);
        if (a < activities.size())
            consider(activities.at(a).date);
        if (w < weights.size())
            consider(weights.at(w).first);
        for (; f < foods.size() && foods.at(f).date == next; ++f) {
            const store::DiaryEntry& e = foods.at(f);
            rows.append({CsvRow::Kind::Food, e.date, e.foodTitle, double(e.volumeGr), e.kcal,
                         e.ndbNo && *e.ndbNo ? e.ndbNo : std::nullopt});
        }
        for (; a < activities.size() && activities.at(a).date == next; ++a) {
            const store::ActivityEntry& e = activities.at(a);
            rows.append({CsvRow::Kind::Activity, e.date, e.title, double(e.minutes), e.kcal, std::nullopt});
        }
        for (; w < weights.size() && weights.at(w).first == next; ++w)
            rows.append({CsvRow::Kind::Weight, next, QString(), weights.at(w).second, std::nullopt, std::nullopt});
    }
    return rows;
}

QByteArray diaryCsv(const QList<CsvRow>& rows)
{
    QString out;
    out.reserve(64 * (rows.size() + 1));
    appendLine(out, csvHeader());
    // One line after another straight into the text: a list of cells per line costs more than the rest together.
    for (const CsvRow& r : rows) {
        out += kindText(r.kind);
        out += u',';
        out += r.date.toString(Qt::ISODate);
        out += u',';
        out += csvCell(r.name);
        out += u',';
        // Grams and minutes are whole numbers; only a weight needs the general format.
        const double whole = std::trunc(r.quantity);
        if (whole == r.quantity && std::abs(whole) < 1e15)
            out += QString::number(qint64(whole));
        else
            out += formatGeneral(r.quantity, 15, QLocale::c());
        out += u',';
        out += unitText(r.kind);
        out += u',';
        if (r.kcal)
            out += QString::number(*r.kcal);
        out += u',';
        if (r.ndbNo)
            out += QString::number(*r.ndbNo);
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

} // namespace zv::planner
