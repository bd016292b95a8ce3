#include "planner/core/diarycsv.h"

#include "core/numbers.h"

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
    return {QStringLiteral("type"), QStringLiteral("date"), QStringLiteral("name"), QStringLiteral("quantity"),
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

QByteArray diaryCsv(const QList<CsvRow>& rows)
{
    QString out;
    out.reserve(64 * (rows.size() + 1));
    appendLine(out, csvHeader());
    for (const CsvRow& r : rows) {
        appendLine(out, {kindText(r.kind), r.date.toString(Qt::ISODate), csvCell(r.name),
                         formatGeneral(r.quantity, 15, QLocale::c()), unitText(r.kind),
                         r.kcal ? QString::number(*r.kcal) : QString(),
                         r.ndbNo ? QString::number(*r.ndbNo) : QString()});
    }
    return out.toUtf8();
}

} // namespace zv::planner
