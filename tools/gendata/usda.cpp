/*
 * Reads the caret-separated, tilde-quoted USDA text tables into rows of strings, checks them, and
 * turns their cells into typed values. Each table's column names and kinds come from a static
 * layout, and parseUsda splits a file by that layout, dropping malformed lines with a diagnostic.
 * indexAbbrev must run on the parsed ABBREV rows before abbrevRow can find anything.
 * crossCheckUsda relies on that index to tie foods to nutrient rows and nutrient rows back to
 * foods. foodDesField and nutrientValues then read validated row strings by position, treating
 * empty cells as missing.
 */
#include "usda.h"

#include "sourcetext.h"

#include <QDir>

#include <map>

namespace zv::gendata {

const UsdaLayout& foodDesLayout()
{
    static const UsdaLayout layout{QStringLiteral("FOOD_DES.txt"),
                                   {{QStringLiteral("NDB_No"), FieldKind::Text},
                                    {QStringLiteral("FdGrp_Cd"), FieldKind::Text},
                                    {QStringLiteral("Long_Desc"), FieldKind::Text},
                                    {QStringLiteral("Shrt_Desc"), FieldKind::Text},
                                    {QStringLiteral("ComName"), FieldKind::Text},
                                    {QStringLiteral("ManufacName"), FieldKind::Text},
                                    {QStringLiteral("Survey"), FieldKind::Text},
                                    {QStringLiteral("Ref_desc"), FieldKind::Text},
                                    {QStringLiteral("Refuse"), FieldKind::Number},
                                    {QStringLiteral("SciName"), FieldKind::Text},
                                    {QStringLiteral("N_Factor"), FieldKind::Number},
                                    {QStringLiteral("Pro_Factor"), FieldKind::Number},
                                    {QStringLiteral("Fat_Factor"), FieldKind::Number},
                                    {QStringLiteral("CHO_Factor"), FieldKind::Number}}};
    return layout;
}

const UsdaLayout& fdGroupLayout()
{
    static const UsdaLayout layout{
        QStringLiteral("FD_GROUP.txt"),
        {{QStringLiteral("FdGrp_Cd"), FieldKind::Text}, {QStringLiteral("FdGrp_Desc"), FieldKind::Text}}};
    return layout;
}

const UsdaLayout& abbrevLayout()
{
    // Built once by a lambda from 51 names. Only NDB_No, Shrt_Desc and the GmWt_Desc columns are
    // text; every other column is numeric.
    static const UsdaLayout layout = [] {
        UsdaLayout l{QStringLiteral("ABBREV.txt"), {}};
        const char* const names[] = {
            "NDB_No",      "Shrt_Desc",  "Water",       "Energ_Kcal", "Protein",   "Lipid_Tot",  "Ash",
            "Carbohydrt",  "Fiber_TD",   "Sugar_Tot",   "Calcium",    "Iron",      "Magnesium",  "Phosphorus",
            "Potassium",   "Sodium",     "Zinc",        "Copper",     "Manganese", "Selenium",   "Vit_C",
            "Thiamin",     "Riboflavin", "Niacin",      "Panto_Acid", "Vit_B6",    "Folate_Tot", "Folic_Acid",
            "Food_Folate", "Folate_DFE", "Choline_Tot", "Vit_B12",    "Vit_A_IU",  "Vit_A_RAE",  "Retinol",
            "Alpha_Carot", "Beta_Carot", "Beta_Crypt",  "Lycopene",   "Lut+Zea",   "Vit_E",      "Vit_K",
            "FA_Sat",      "FA_Mono",    "FA_Poly",     "Cholestrl",  "GmWt_1",    "GmWt_Desc1", "GmWt_2",
            "GmWt_Desc2",  "Refuse_Pct"};
        for (const char* name : names) {
            const QString n = QString::fromLatin1(name);
            // For example, "GmWt_Desc1" is text, while "GmWt_1" fails the prefix test and becomes
            // a number.
            const bool text = n == QLatin1String("NDB_No") || n == QLatin1String("Shrt_Desc")
                || n.startsWith(QLatin1String("GmWt_Desc"));
            l.fields.emplace_back(n, text ? FieldKind::Text : FieldKind::Number);
        }
        return l;
    }();
    return layout;
}

std::vector<UsdaRow> parseUsda(const QString& path, const QByteArray& content, const UsdaLayout& layout,
                               Diagnostics& diagnostics)
{
    const std::vector<QByteArray> lines = splitLines(content);
    std::vector<UsdaRow> rows;
    // The line count is an upper bound on kept rows, because rejected lines are skipped.
    rows.reserve(lines.size());
    const int expected = static_cast<int>(layout.fields.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Line numbers are 1-based. They are stored in each row so later checks can point back to
        // the source line.
        const int lineNo = static_cast<int>(i) + 1;
        // A few accented letters in manufacturer names are the only bytes above ASCII.
        const QString line = QString::fromLatin1(lines[i]);
        if (line.isEmpty()) {
            diagnostics.error(path, lineNo, QStringLiteral("empty line"));
            continue;
        }
        // Empty parts are kept, so an empty numeric cell between two carets still counts as a
        // field. A stray trailing caret adds one more field and fails the count.
        const QStringList raw = line.split(QLatin1Char('^'));
        if (raw.size() != expected) {
            diagnostics.error(
                path, lineNo,
                QStringLiteral("expected %1 fields separated by \"^\", found %2").arg(expected).arg(raw.size()));
            continue;
        }
        UsdaRow row{lineNo, {}};
        bool ok = true;
        // After a bad field the loop continues, so every bad field on the line is reported, but
        // the whole row is then dropped.
        for (int f = 0; f < expected; ++f) {
            const auto& [name, kind] = layout.fields[static_cast<std::size_t>(f)];
            const QString& value = raw[f];
            const QString field = QStringLiteral("field %1 (%2)").arg(f + 1).arg(name);
            if (kind == FieldKind::Text) {
                // The length test rejects a lone "~", which both starts and ends with a tilde.
                // "~~" passes as an empty string, and "~01001~" yields "01001".
                if (value.size() < 2 || !value.startsWith(QLatin1Char('~')) || !value.endsWith(QLatin1Char('~'))
                    || value.mid(1, value.size() - 2).contains(QLatin1Char('~'))) {
                    diagnostics.error(path, lineNo,
                                      field + QStringLiteral(" must be text enclosed in \"~\", found ")
                                          + quoted(value));
                    ok = false;
                    continue;
                }
                row.fields.append(value.mid(1, value.size() - 2));
            } else {
                // An empty numeric cell is accepted and kept as an empty string; numberOrNull and
                // nutrientValues later treat it as missing.
                if (!value.isEmpty() && !isDecimal(value)) {
                    diagnostics.error(path, lineNo, field + QStringLiteral(" is not a number: ") + quoted(value));
                    ok = false;
                    continue;
                }
                row.fields.append(value);
            }
        }
        if (ok)
            rows.push_back(std::move(row));
    }
    // This fires only for a file with no lines at all. A file whose lines were all rejected
    // returns no rows without this message.
    if (lines.empty())
        diagnostics.error(path, QStringLiteral("no rows"));
    return rows;
}

QString Usda::path(const UsdaLayout& layout) const { return QDir(dir).filePath(layout.fileName); }

const UsdaRow* Usda::abbrevRow(const QString& ndb) const
{
    const auto it = abbrevIndex.constFind(ndb);
    // The index holds positions into abbrev, so it is only valid while abbrev is unchanged since
    // the last indexAbbrev.
    return it == abbrevIndex.cend() ? nullptr : &abbrev[static_cast<std::size_t>(*it)];
}

// Rebuilds the index from scratch. Rows with a malformed or repeated NDB_No are left out, so the
// first occurrence wins and abbrevRow will not find the others.
void indexAbbrev(Usda& usda, Diagnostics& diagnostics)
{
    const QString path = usda.path(abbrevLayout());
    usda.abbrevIndex.clear();
    for (std::size_t i = 0; i < usda.abbrev.size(); ++i) {
        const UsdaRow& row = usda.abbrev[i];
        const QString& ndb = row.fields[0];
        if (!isDigits(ndb, 5)) {
            diagnostics.error(path, row.line, QStringLiteral("NDB_No must be five digits, found ") + quoted(ndb));
            continue;
        }
        // The lookup sees only the rows indexed so far, so a hit means an earlier line already
        // used this NDB_No.
        if (const UsdaRow* first = usda.abbrevRow(ndb)) {
            diagnostics.error(path, row.line,
                              QStringLiteral("NDB_No %1 is used again (first on line %2)").arg(ndb).arg(first->line));
            continue;
        }
        usda.abbrevIndex.insert(ndb, static_cast<qsizetype>(i));
    }
}

// Groups are checked first because the food loop needs groupLines. A malformed or repeated code is
// not recorded, but the row still gets its description check.
void crossCheckUsda(const Usda& usda, Diagnostics& diagnostics)
{
    const QString groupPath = usda.path(fdGroupLayout());
    QHash<QString, int> groupLines;
    for (const UsdaRow& row : usda.groups) {
        const QString& code = row.fields[0];
        if (!isDigits(code, 4))
            diagnostics.error(groupPath, row.line,
                              QStringLiteral("FdGrp_Cd must be four digits, found ") + quoted(code));
        else if (groupLines.contains(code))
            diagnostics.error(
                groupPath, row.line,
                QStringLiteral("FdGrp_Cd %1 is used again (first on line %2)").arg(code).arg(groupLines.value(code)));
        else
            groupLines.insert(code, row.line);
        if (row.fields[1].trimmed().isEmpty())
            diagnostics.error(groupPath, row.line, QStringLiteral("FdGrp_Desc is empty"));
    }

    const QString foodPath = usda.path(foodDesLayout());
    QHash<QString, int> foodLines;
    for (const UsdaRow& row : usda.foods) {
        const QString& ndb = row.fields[0];
        const QString& group = row.fields[1];
        if (!isDigits(ndb, 5))
            diagnostics.error(foodPath, row.line, QStringLiteral("NDB_No must be five digits, found ") + quoted(ndb));
        else if (foodLines.contains(ndb))
            diagnostics.error(
                foodPath, row.line,
                QStringLiteral("NDB_No %1 is used again (first on line %2)").arg(ndb).arg(foodLines.value(ndb)));
        else
            foodLines.insert(ndb, row.line);
        // A food whose group code was malformed in FD_GROUP fails here too, because only
        // well-formed codes enter groupLines. A repeated group code still matches its first row.
        if (!groupLines.contains(group))
            diagnostics.error(
                foodPath, row.line,
                QStringLiteral("FdGrp_Cd %1 is not a group of %2").arg(quoted(group), fdGroupLayout().fileName));
        if (row.fields[2].trimmed().isEmpty())
            diagnostics.error(foodPath, row.line, QStringLiteral("Long_Desc is empty"));
        // Only well-formed numbers are looked up. If indexAbbrev has not run, the index is empty
        // and every food is reported as missing.
        if (isDigits(ndb, 5) && !usda.abbrevRow(ndb))
            diagnostics.error(foodPath, row.line,
                              QStringLiteral("NDB_No %1 has no row in %2").arg(ndb, abbrevLayout().fileName));
    }

    const QString abbrevPath = usda.path(abbrevLayout());
    // This is the reverse check: each well-formed ABBREV number must appear among the first
    // occurrences of well-formed FOOD_DES numbers.
    for (const UsdaRow& row : usda.abbrev)
        if (isDigits(row.fields[0], 5) && !foodLines.contains(row.fields[0]))
            diagnostics.error(
                abbrevPath, row.line,
                QStringLiteral("NDB_No %1 is not a food of %2").arg(row.fields[0], foodDesLayout().fileName));
}

// Leading zeros are dropped, so "0100" becomes 100. The input is not checked here; a string that
// is not a number gives 0.
int groupCode(const QString& fourDigits) { return fourDigits.toInt(); }

namespace {

// An empty cell becomes a null QVariant, so an absent value stays distinct from a stored empty
// string.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant numberOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text.toDouble()); }

} // namespace

// Returns an extractor for a lowercase column name; an unknown name yields a default-constructed
// FoodDesField. ndb_no stays a string, keeping its leading zeros. desc and long_desc both read
// field 2 and keep an empty string rather than null.
FoodDesField foodDesField(const QString& column)
{
    // Each helper captures the field index by value, so every map entry reads its own column.
    const auto text = [](int field) {
        return FoodDesField([field](const UsdaRow& r) { return textOrNull(r.fields[field]); });
    };
    const auto number = [](int field) {
        return FoodDesField([field](const UsdaRow& r) { return numberOrNull(r.fields[field]); });
    };
    // The map is built on the first call only and shared by all later calls.
    static const std::map<QString, FoodDesField> sources{
        {QStringLiteral("ndb_no"), [](const UsdaRow& r) { return QVariant(r.fields[0]); }},
        {QStringLiteral("fdgrp_cd"), [](const UsdaRow& r) { return QVariant(groupCode(r.fields[1])); }},
        {QStringLiteral("desc"), [](const UsdaRow& r) { return QVariant(r.fields[2]); }},
        {QStringLiteral("long_desc"), [](const UsdaRow& r) { return QVariant(r.fields[2]); }},
        {QStringLiteral("shrt_desc"), text(3)},
        {QStringLiteral("comname"), text(4)},
        {QStringLiteral("manufacname"), text(5)},
        {QStringLiteral("survey"), text(6)},
        {QStringLiteral("ref_desc"), text(7)},
        {QStringLiteral("refuse"), number(8)},
        {QStringLiteral("sciname"), text(9)},
        {QStringLiteral("n_factor"), number(10)},
        {QStringLiteral("pro_factor"), number(11)},
        {QStringLiteral("fat_factor"), number(12)},
        {QStringLiteral("cho_factor"), number(13)},
    };
    const auto it = sources.find(column);
    return it == sources.end() ? FoodDesField() : it->second;
}

// abbrevField is used as a 1-based column position, so 1 reads fields[0]. Empty cells are skipped
// rather than stored as zero, so the result can hold fewer entries than Nutrients.
std::vector<NutrientValue> nutrientValues(const UsdaRow& abbrevRow)
{
    std::vector<NutrientValue> values;
    for (const NutrientField& n : Nutrients) {
        const QString& value = abbrevRow.fields[n.abbrevField - 1];
        if (!value.isEmpty())
            values.push_back({n.nutrNo, value.toDouble()});
    }
    return values;
}

} // namespace zv::gendata
