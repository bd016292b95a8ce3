// zv_gendata: builds the program folder's generated files from the text sources under data/.
//
//   zv_gendata nutrition <usda-dir> <nutrition.db>
//   zv_gendata exercise  <catalog-dir> <usda-dir> <images-dir> <installation-dir> <exercise.db>
//   zv_gendata planner   <planner.db>
//   zv_gendata images    <images-dir> <output-dir>
//
// Every input row is checked before anything is written. A bad row stops the build with "file:line: what is
// wrong" on stderr, as a compiler would, and exit status 1. A database is built in a temporary file beside its
// target and renamed over it only when complete, so the program never finds half a database.

#include "core/installation.h"
#include "store/database.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

using zv::store::Database;

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Diagnostics

constexpr int MaxErrors = 50;

// Errors go to stderr as they are found, so one run shows every bad row (up to a limit), not just the first.
class Report {
public:
    // Counts every error but prints only the first MaxErrors, then a single notice. Later errors
    // are still counted, so failed() stays true. Example: with MaxErrors at 50, the 51st error
    // prints the notice and the 52nd prints nothing.
    void error(const QString& where, const QString& what)
    {
        ++m_count;
        if (m_count <= MaxErrors)
            std::fprintf(stderr, "%s: %s\n", qPrintable(where), qPrintable(what));
        else if (m_count == MaxErrors + 1)
            std::fprintf(stderr, "zv_gendata: too many errors, the rest are not shown\n");
    }
    // Formats the location as "file:line", for example "ABBREV.txt:12", which is the form
    // compilers use and editors can jump to.
    void error(const QString& file, int line, const QString& what)
    {
        error(QStringLiteral("%1:%2").arg(file).arg(line), what);
    }
    // True after any counted error, including the ones that were not printed. run checks it after
    // loading so the build stops before any file is written.
    bool failed() const { return m_count > 0; }

private:
    int m_count = 0;
};

// A fault that is not about one input row: a file that cannot be read, a database that cannot be written.
struct Fatal {
    // Already holds the path and the reason, and main prints it as it stands, with no program
    // prefix.
    QString message;
};

// Quoting makes an empty value show as "" and keeps leading or trailing blanks visible in a
// message.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Reads the whole file at once. A missing or unreadable file throws Fatal instead of counting as a
// row error, since none of its rows can be checked.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Fatal{QStringLiteral("%1: cannot read: %2").arg(path, file.errorString())};
    return file.readAll();
}

// Splits into lines, dropping a CR before each LF. A final line end does not start another line.
std::vector<QByteArray> splitLines(const QByteArray& data)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    // Each pass takes the bytes up to the next LF, or to the end for a last line without one.
    // Example: "a\r\n\nb" gives "a", "" and "b". The empty middle line is kept so later line
    // numbers stay right and callers can report it.
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArray line = data.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        // Steps past the LF. When the LF was the last byte, start equals the size and the loop
        // ends, so "a\n" gives only "a". Empty data gives no lines at all.
        start = end + 1;
    }
    return lines;
}

// Built once and shared. "12" and "0.25" match, while "12.", ".5", "-1", "1e3" and "1,5" do not.
const QRegularExpression& decimalPattern()
{
    // As the sources write numbers: digits with an optional fraction after a point, no sign, no exponent.
    static const QRegularExpression re(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return re;
}

bool isDecimal(const QString& text)
{
    return decimalPattern().match(text).hasMatch();
}

// Needs the exact length and ASCII digits only. isDigits("01001", 5) is true, while "1001" and
// "01a01" are false. Leading zeros count, which is why codes are kept as strings.
bool isDigits(const QString& text, int count)
{
    if (text.size() != count)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// USDA Standard Reference files: "^" between fields, text fields in "~", an empty numeric field for "no value".

enum class Kind { Text, Number };

// readUsda checks each row against this list, so its length is the field count every row must
// have, and its kinds decide how each field is checked.
struct UsdaLayout {
    QString fileName;
    std::vector<std::pair<QString, Kind>> fields; // USDA field name and kind, in file order
};

// line is the 1-based line in the file and is kept for every later message. An accepted row always
// has one entry per layout field, so later code indexes fields by position without checks.
struct UsdaRow {
    int line = 0;
    QStringList fields; // without the "~" of text fields; decoded from Latin-1
};

// The positions here are the indexes that fillNutrition's sources read: index 2 is Long_Desc,
// index 8 Refuse, and so on. Reordering this list changes which value lands in which column.
const UsdaLayout& foodDesLayout()
{
    static const UsdaLayout layout{QStringLiteral("FOOD_DES.txt"),
                                   {{QStringLiteral("NDB_No"), Kind::Text},
                                    {QStringLiteral("FdGrp_Cd"), Kind::Text},
                                    {QStringLiteral("Long_Desc"), Kind::Text},
                                    {QStringLiteral("Shrt_Desc"), Kind::Text},
                                    {QStringLiteral("ComName"), Kind::Text},
                                    {QStringLiteral("ManufacName"), Kind::Text},
                                    {QStringLiteral("Survey"), Kind::Text},
                                    {QStringLiteral("Ref_desc"), Kind::Text},
                                    {QStringLiteral("Refuse"), Kind::Number},
                                    {QStringLiteral("SciName"), Kind::Text},
                                    {QStringLiteral("N_Factor"), Kind::Number},
                                    {QStringLiteral("Pro_Factor"), Kind::Number},
                                    {QStringLiteral("Fat_Factor"), Kind::Number},
                                    {QStringLiteral("CHO_Factor"), Kind::Number}}};
    return layout;
}

const UsdaLayout& fdGroupLayout()
{
    // Two text fields: the four-digit group code and its description.
    static const UsdaLayout layout{
        QStringLiteral("FD_GROUP.txt"),
        {{QStringLiteral("FdGrp_Cd"), Kind::Text}, {QStringLiteral("FdGrp_Desc"), Kind::Text}}};
    return layout;
}

const UsdaLayout& abbrevLayout()
{
    // The layout is built once from the name list. NDB_No, Shrt_Desc and the GmWt_Desc fields are
    // text, and every other field is a number. The order must match the file, because the Abbrev
    // constants and Nutrients point into it by position.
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
            const bool text = n == QLatin1String("NDB_No") || n == QLatin1String("Shrt_Desc")
                              || n.startsWith(QLatin1String("GmWt_Desc"));
            l.fields.emplace_back(n, text ? Kind::Text : Kind::Number);
        }
        return l;
    }();
    return layout;
}

// ABBREV.txt positions (1-based, as the USDA documentation counts them).
constexpr int AbbrevEnergy = 4;
// These 1-based positions become list indexes by subtracting one wherever a row is read.
// AbbrevProtein 5 reads fields[4], which is "Protein" in abbrevLayout.
constexpr int AbbrevProtein = 5;
constexpr int AbbrevFat = 6;
constexpr int AbbrevCarbohydrate = 8;

// A nutrient number paired with the 1-based ABBREV.txt position of its value; fillNutrition writes
// one nut_data row per pair that has a value.
struct NutrientField {
    int nutrNo;
    int abbrevField;
};

// The nutrients the program shows, with the ABBREV.txt field that holds each.
constexpr std::array<NutrientField, 10> Nutrients{{{208, AbbrevEnergy},
                                                   {204, AbbrevFat},
                                                   {606, 43},
                                                   {601, 46},
                                                   {203, AbbrevProtein},
                                                   {307, 16},
                                                   {205, AbbrevCarbohydrate},
                                                   {291, 9},
                                                   {269, 10},
                                                   {301, 11}}};

// Checks every field of every line against the layout, so one run reports all bad rows. A row with
// any fault is reported and left out. Every returned row therefore has exactly the layout's field
// count, with each field well formed for its kind.
std::vector<UsdaRow> readUsda(const QString& dir, const UsdaLayout& layout, Report& report)
{
    const QString path = QDir(dir).filePath(layout.fileName);
    const std::vector<QByteArray> lines = splitLines(readAll(path));
    std::vector<UsdaRow> rows;
    rows.reserve(lines.size());
    const int expected = static_cast<int>(layout.fields.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        // The published files are Latin-1 (a few accented letters in manufacturer names).
        const QString line = QString::fromLatin1(lines[i]);
        // A blank line between rows is a fault. A single line end after the last row is not, since
        // splitLines drops it.
        if (line.isEmpty()) {
            report.error(path, lineNo, QStringLiteral("empty line"));
            continue;
        }
        // Splits on every "^" with no quoting or escaping, so a "^" inside a text field shows up
        // as a wrong field count.
        const QStringList raw = line.split(QLatin1Char('^'));
        if (raw.size() != expected) {
            report.error(
                path, lineNo,
                QStringLiteral("expected %1 fields separated by \"^\", found %2").arg(expected).arg(raw.size()));
            continue;
        }
        UsdaRow row{lineNo, {}};
        bool ok = true;
        // Checks every field even after one has failed, because continue moves on to the next
        // field. A row with two bad fields gives two messages.
        for (int f = 0; f < expected; ++f) {
            const auto& [name, kind] = layout.fields[static_cast<std::size_t>(f)];
            const QString& value = raw[f];
            const QString field = QStringLiteral("field %1 (%2)").arg(f + 1).arg(name);
            if (kind == Kind::Text) {
                // A text field must be at least "~~" (which yields an empty text) and hold no "~"
                // between its ends. "~Butter~" gives Butter, while "Butter", "~" and "~a~b~" are
                // faults.
                if (value.size() < 2 || !value.startsWith(QLatin1Char('~')) || !value.endsWith(QLatin1Char('~'))
                    || value.mid(1, value.size() - 2).contains(QLatin1Char('~'))) {
                    report.error(path, lineNo,
                                 field + QStringLiteral(" must be text enclosed in \"~\", found ") + quoted(value));
                    ok = false;
                    continue;
                }
                row.fields.append(value.mid(1, value.size() - 2));
            } else {
                // An empty field is allowed and stays empty, meaning "no value". Anything else
                // must be a plain decimal, so "-1" and "1e2" fail here.
                if (!value.isEmpty() && !isDecimal(value)) {
                    report.error(path, lineNo, field + QStringLiteral(" is not a number: ") + quoted(value));
                    ok = false;
                    continue;
                }
                row.fields.append(value);
            }
        }
        if (ok)
            rows.push_back(std::move(row));
    }
    // Fires only for a file with no lines at all. A file whose lines were all rejected has already
    // had each of them reported.
    if (lines.empty())
        report.error(path, QStringLiteral("no rows"));
    return rows;
}

struct Usda {
    QString dir;
    std::vector<UsdaRow> groups;
    std::vector<UsdaRow> foods;
    std::vector<UsdaRow> abbrev;
    // Points into abbrev, so abbrev must not be reassigned or grown once loadAbbrev has filled
    // this index.
    QHash<QString, const UsdaRow*> abbrevByNdb;
};

QString usdaPath(const Usda& usda, const UsdaLayout& layout)
{
    return QDir(usda.dir).filePath(layout.fileName);
}

// Reads ABBREV.txt: every NDB_No five digits and unique.
void loadAbbrev(Usda& usda, Report& report)
{
    // The file is read in full before any pointer is taken. The pointers stay valid because abbrev
    // is not changed afterwards.
    usda.abbrev = readUsda(usda.dir, abbrevLayout(), report);
    const QString path = usdaPath(usda, abbrevLayout());
    for (const UsdaRow& row : usda.abbrev) {
        const QString& ndb = row.fields[0];
        // A malformed number is reported and left out of the index, so later look-ups treat that
        // food as absent. The row itself stays in abbrev.
        if (!isDigits(ndb, 5)) {
            report.error(path, row.line, QStringLiteral("NDB_No must be five digits, found ") + quoted(ndb));
            continue;
        }
        // value() gives nullptr for an unseen key, so a non-null result means a duplicate. The
        // first row keeps the key, and the message names its line.
        if (const UsdaRow* first = usda.abbrevByNdb.value(ndb)) {
            report.error(path, row.line,
                         QStringLiteral("NDB_No %1 is used again (first on line %2)").arg(ndb).arg(first->line));
            continue;
        }
        usda.abbrevByNdb.insert(ndb, &row);
    }
}

// Reads all three files and checks them against each other: group codes and food numbers well formed and unique,
// every food in a listed group, every food with its nutrient row and every nutrient row with its food.
void loadAllUsda(Usda& usda, Report& report)
{
    // All three files are read before any cross-check, so faults in each are reported in one run.
    // ABBREV.txt has to be indexed before the food loop below looks rows up in abbrevByNdb.
    usda.groups = readUsda(usda.dir, fdGroupLayout(), report);
    usda.foods = readUsda(usda.dir, foodDesLayout(), report);
    loadAbbrev(usda, report);

    const QString groupPath = usdaPath(usda, fdGroupLayout());
    // Maps each code to the line where it first appears. It serves both to find duplicates and as
    // the set of known groups for FOOD_DES.txt.
    QHash<QString, int> groupLines;
    for (const UsdaRow& row : usda.groups) {
        const QString& code = row.fields[0];
        if (!isDigits(code, 4))
            report.error(groupPath, row.line, QStringLiteral("FdGrp_Cd must be four digits, found ") + quoted(code));
        else if (groupLines.contains(code))
            report.error(
                groupPath, row.line,
                QStringLiteral("FdGrp_Cd %1 is used again (first on line %2)").arg(code).arg(groupLines.value(code)));
        else
            groupLines.insert(code, row.line);
        // Checked whether or not the code was valid. A description made only of blanks counts as
        // empty.
        if (row.fields[1].trimmed().isEmpty())
            report.error(groupPath, row.line, QStringLiteral("FdGrp_Desc is empty"));
    }

    const QString foodPath = usdaPath(usda, foodDesLayout());
    QHash<QString, int> foodLines;
    for (const UsdaRow& row : usda.foods) {
        const QString& ndb = row.fields[0];
        const QString& group = row.fields[1];
        if (!isDigits(ndb, 5))
            report.error(foodPath, row.line, QStringLiteral("NDB_No must be five digits, found ") + quoted(ndb));
        else if (foodLines.contains(ndb))
            report.error(
                foodPath, row.line,
                QStringLiteral("NDB_No %1 is used again (first on line %2)").arg(ndb).arg(foodLines.value(ndb)));
        else
            foodLines.insert(ndb, row.line);
        // Compared as written, so "100" does not match "0100". Only well-formed codes are in
        // groupLines, so a food in a malformed group is reported here too.
        if (!groupLines.contains(group))
            report.error(
                foodPath, row.line,
                QStringLiteral("FdGrp_Cd %1 is not a group of %2").arg(quoted(group), fdGroupLayout().fileName));
        if (row.fields[2].trimmed().isEmpty())
            report.error(foodPath, row.line, QStringLiteral("Long_Desc is empty"));
        // Checked only for a well-formed number, so a malformed one gets a single message rather
        // than two.
        if (isDigits(ndb, 5) && !usda.abbrevByNdb.contains(ndb))
            report.error(foodPath, row.line,
                         QStringLiteral("NDB_No %1 has no row in %2").arg(ndb, abbrevLayout().fileName));
    }

    const QString abbrevPath = usdaPath(usda, abbrevLayout());
    // This is the reverse check. Together with the one above, the two files list the same
    // well-formed foods, which fillNutrition relies on when it looks up ABBREV.txt rows without
    // testing for null.
    for (const UsdaRow& row : usda.abbrev)
        if (isDigits(row.fields[0], 5) && !foodLines.contains(row.fields[0]))
            report.error(abbrevPath, row.line,
                         QStringLiteral("NDB_No %1 is not a food of %2").arg(row.fields[0], foodDesLayout().fileName));
}

// ---------------------------------------------------------------------------------------------------------------
// Databases

QVariant textOrNull(const QString& text)
{
    // Turns an empty text into SQL NULL instead of an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant numberOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text.toDouble());
}

void removeIfPresent(const QString& path)
{
    // A file that does not exist is fine. One that exists but cannot be removed stops the build.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw Fatal{QStringLiteral("%1: cannot remove a stale file").arg(path)};
}

// Builds a database in "<target>.part" and renames it over the target only when fill() has finished, so a failed
// or interrupted run leaves the previous file (or none) in place and never half of a new one.
void buildAtomically(const QString& target, const QString& password, const std::function<void(Database&)>& fill)
{
    const QFileInfo info(target);
    // Creates the target's folder first, because the .part file is made beside the target.
    if (!QDir().mkpath(info.absolutePath()))
        throw Fatal{QStringLiteral("%1: cannot create the folder").arg(info.absolutePath())};
    const QString part = target + QStringLiteral(".part");
    // Removes a .part or -journal file left behind by an earlier interrupted run, so the new
    // database starts from nothing.
    removeIfPresent(part);
    removeIfPresent(part + QStringLiteral("-journal"));
    // Any exception from open or fill removes the partial files and is rethrown unchanged. main
    // then reports it, and the target is left as it was.
    try {
        // The Database lives only inside this try block, so it is destroyed before the rename
        // below.
        Database db = Database::open({part, password, false, true});
        fill(db);
    } catch (...) {
        QFile::remove(part);
        QFile::remove(part + QStringLiteral("-journal"));
        throw;
    }
    std::error_code ec;
    // encodeName gives the paths in the file system's encoding. The rename replaces an existing
    // target in one step, so a reader sees either the old file or the new one.
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), ec);
    // If the rename fails, the finished .part is removed and the target stays as it was.
    if (ec) {
        QFile::remove(part);
        throw Fatal{
            QStringLiteral("%1: cannot rename %2 over it: %3").arg(target, part, QString::fromStdString(ec.message()))};
    }
}

// Returns the table's column names, lower-cased, in schema order. That order is the one food_des
// inserts use, and the names are the keys looked up in fillNutrition's sources.
QStringList tableColumns(const Database& db, const QString& table)
{
    QStringList names;
    // The table name is one of ours, never input; the engine here is too old for pragma_table_info().
    auto st = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (st.exec(); !st.atEnd(); st.next())
        names.append(st.text(QStringLiteral("name")).toLower());
    if (names.isEmpty())
        throw Fatal{QStringLiteral("%1: the schema made no table %2").arg(db.fileName(), table)};
    return names;
}

// Prepares "INSERT INTO table (columns) VALUES (?1, ...)".
zv::store::Statement prepareInsert(const Database& db, const QString& table, const QStringList& columns)
{
    // Example: table t with columns a and b gives INSERT INTO t ("a", "b") VALUES (?1, ?2). Values
    // are bound by position, so every value list must follow the column order.
    QStringList quotedColumns;
    QStringList params;
    for (int i = 0; i < columns.size(); ++i) {
        quotedColumns.append(QLatin1Char('"') + columns[i] + QLatin1Char('"'));
        params.append(QStringLiteral("?%1").arg(i + 1));
    }
    return db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, quotedColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
}

// The same prepared statement is bound and run again for each row of a table.
void insertRow(zv::store::Statement& insert, const QVariantList& values)
{
    insert.bindAll(values);
    insert.exec();
}

// In fillNutrition this only sees codes that passed the four-digit check, so "0100" becomes 100.
// Group rows and food rows go through the same conversion, so the codes in fd_group and food_des
// agree.
int groupCode(const QString& fourDigits)
{
    // The program and its users write group codes as numbers: 0300 is 300.
    return fourDigits.toInt();
}

void fillNutrition(Database& db, const Usda& usda)
{
    // One transaction for all rows: one write to disk instead of one per row.
    zv::store::Transaction transaction(db);
    // The tables are created inside the transaction, so they are committed together with their
    // rows.
    zv::store::createNutritionTables(db);

    auto groupInsert =
        prepareInsert(db, QStringLiteral("fd_group"), {QStringLiteral("fdgrp_cd"), QStringLiteral("fdgrp_desc")});
    for (const UsdaRow& row : usda.groups)
        insertRow(groupInsert, {groupCode(row.fields[0]), row.fields[1]});

    // food_des gets every column of the schema that FOOD_DES.txt has a field for; a column the generator does not
    // know how to fill is a fault, not something to leave silently empty.
    using FieldValue = std::function<QVariant(const UsdaRow&)>;
    // text(i) and number(i) each make a column reader for field i that turns an empty field into
    // NULL.
    const auto text = [](int field) {
        return FieldValue([field](const UsdaRow& r) { return textOrNull(r.fields[field]); });
    };
    const auto number = [](int field) {
        return FieldValue([field](const UsdaRow& r) { return numberOrNull(r.fields[field]); });
    };
    // Keys are lower-case because tableColumns lower-cases the schema's names. ndb_no stays text
    // so that leading zeros survive, as in "01001". desc and long_desc both take Long_Desc, which
    // the load has checked is not empty.
    const std::map<QString, FieldValue> sources{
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
    const QStringList columns = tableColumns(db, QStringLiteral("food_des"));
    std::vector<FieldValue> fill;
    // Walks the schema's columns, not the map's. A column without a source stops the build, while
    // a source whose column the schema lacks is simply unused.
    for (const QString& column : columns) {
        const auto it = sources.find(column);
        if (it == sources.end())
            throw Fatal{QStringLiteral("%1: food_des has a column %2 that no field of FOOD_DES.txt fills")
                            .arg(db.fileName(), quoted(column))};
        fill.push_back(it->second);
    }
    auto foodInsert = prepareInsert(db, QStringLiteral("food_des"), columns);
    for (const UsdaRow& row : usda.foods) {
        QVariantList values;
        for (const FieldValue& f : fill)
            values.append(f(row));
        insertRow(foodInsert, values);
    }

    auto nutrientInsert =
        prepareInsert(db, QStringLiteral("nut_data"),
                      {QStringLiteral("ndb_no"), QStringLiteral("nutr_no"), QStringLiteral("nutr_val")});
    // Rows come from FOOD_DES.txt. The cross-check has reported any food without an ABBREV.txt
    // row, and the build stops on any report, so the look-up is not null here.
    for (const UsdaRow& row : usda.foods) {
        const UsdaRow* values = usda.abbrevByNdb.value(row.fields[0]);
        for (const NutrientField& n : Nutrients) {
            // Converts the 1-based position to an index. Energy at 4 reads fields[3], which is
            // "Energ_Kcal" in abbrevLayout.
            const QString& value = values->fields[n.abbrevField - 1];
            // An empty field is "no value", which is not zero: no row at all.
            if (!value.isEmpty())
                insertRow(nutrientInsert, {row.fields[0], n.nutrNo, value.toDouble()});
        }
    }
    // Commits every table and row at once. buildAtomically renames the file only after fill
    // returns.
    transaction.commit();
}

// ---------------------------------------------------------------------------------------------------------------
// Catalog: UTF-8, tab-separated, a header line first.

struct TsvRow {
    int line = 0;
    QStringList fields;
};

// The first line must equal the header exactly, tab by tab. A wrong header stops reading that file
// with a single message, since the field positions would not mean what the callers expect.
std::vector<TsvRow> readTsv(const QString& path, const QStringList& header, Report& report)
{
    const std::vector<QByteArray> lines = splitLines(readAll(path));
    std::vector<TsvRow> rows;
    const int expected = static_cast<int>(header.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        // A new stateless decoder per line ties an invalid byte sequence to its own line number.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(lines[i]);
        if (decoder.hasError()) {
            report.error(path, lineNo, QStringLiteral("not valid UTF-8"));
            continue;
        }
        if (i == 0) {
            if (line.split(QLatin1Char('\t')) != header) {
                report.error(path, lineNo,
                             QStringLiteral("the header must be ") + quoted(header.join(QStringLiteral("<TAB>"))));
                return {};
            }
            continue;
        }
        if (line.isEmpty()) {
            report.error(path, lineNo, QStringLiteral("empty line"));
            continue;
        }
        // Splits on every tab with no quoting. A trailing tab adds an empty field and so changes
        // the field count.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != expected) {
            report.error(path, lineNo,
                         QStringLiteral("expected %1 tab-separated fields, found %2").arg(expected).arg(fields.size()));
            continue;
        }
        // Each kept row has exactly the header's field count, so callers index fields by position
        // without checks.
        rows.push_back({lineNo, fields});
    }
    if (lines.empty())
        report.error(path, 1, QStringLiteral("the header line is missing"));
    else if (rows.empty() && !report.failed())
        report.error(path, QStringLiteral("no rows"));
    return rows;
}

// Index l into every per-language array: 0 goes with name_en and the "en" tables, 1 with name_sr
// and the "sr" tables.
constexpr int Languages = 2; // 0: English ("en" tables), 1: Serbian ("sr" tables)
const std::array<QString, Languages> Prefixes{QStringLiteral("en"), QStringLiteral("sr")};
const std::array<QString, Languages> LanguageNames{QStringLiteral("English"), QStringLiteral("Serbian")};

// The category of the user's own activities and the food category of the user's own foods: the program files
// entries there by this id and this name, whatever the language.
constexpr int CustomActivityCategory = 47;
// loadCatalog requires some food category to carry exactly this name, checked separately in each
// language's name column.
const QString CustomFoodCategory = QStringLiteral("Moje namirnice");

// Holds the fields as the TSV gives them. id is 0 when the text was not a valid number, which has
// already been reported.
struct ActivityCategory {
    int line;
    int id;
    std::array<QString, Languages> name;
    QString picture;
    // Kept as the source text, because fillExercise stores it as text, or as NULL when it is
    // empty.
    QString coefficient; // empty: not itself an activity
};

struct Activity {
    int line;
    int id;
    int categoryId;
    QString coefficient;
    std::array<QString, Languages> name;
    QString picture;
};

struct FoodCategory {
    int line;
    QString key;
    std::array<QString, Languages> name;
    QString picture;
};

// ndb names the ABBREV.txt row whose energy, protein, fat and carbohydrate are copied when the
// database is built. categoryKey must be a key from food_categories.tsv.
struct Food {
    int line;
    int id;
    QString categoryKey;
    QString ndb;
    std::array<QString, Languages> name;
};

struct Catalog {
    std::vector<ActivityCategory> activityCategories;
    std::vector<Activity> activities;
    std::vector<FoodCategory> foodCategories;
    std::vector<Food> foods;
};

// Checks shared by the four catalog files; each reports against file and line.
class RowChecker {
public:
    // There is one checker per file, so the id and name maps are per file. The same id in two
    // different files is not a clash.
    RowChecker(QString path, Report& report) : m_path(std::move(path)), m_report(report) {}

    void error(int line, const QString& what) { m_report.error(m_path, line, what); }

    // Returns a value only for a positive number written in ASCII digits alone. "007" gives 7,
    // while "0", "-3", "+3" and numbers too large for int are reported and give nullopt.
    std::optional<int> id(int line, const QString& column, const QString& text)
    {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value <= 0 || !isDigitsOnly(text)) {
            error(line, QStringLiteral("%1 must be a positive whole number, found %2").arg(column, quoted(text)));
            return std::nullopt;
        }
        return value;
    }

    // Keeps the first line for each id, so a later duplicate can name it.
    void uniqueId(int line, int id)
    {
        if (const auto it = m_ids.find(id); it != m_ids.end())
            error(line, QStringLiteral("id %1 is used again (first on line %2)").arg(id).arg(it->second));
        else
            m_ids.emplace(id, line);
    }

    // Names are the keys of every look-up the program makes, so they must be unique per language and free of
    // stray blanks.
    void names(int line, const std::array<QString, Languages>& names)
    {
        for (int l = 0; l < Languages; ++l) {
            const QString& name = names[static_cast<std::size_t>(l)];
            const QString column = l == 0 ? QStringLiteral("name_en") : QStringLiteral("name_sr");
            // A name that is empty or only blanks is reported once and skips the other checks for
            // that language.
            if (name.trimmed().isEmpty()) {
                error(line, column + QStringLiteral(" is empty"));
                continue;
            }
            if (name != name.trimmed())
                error(line, QStringLiteral("%1 %2 has leading or trailing blanks").arg(column, quoted(name)));
            // Reports only the first control character of a name, for example a stray CR inside
            // the text.
            for (const QChar c : name)
                if (c.category() == QChar::Other_Control) {
                    error(line, QStringLiteral("%1 %2 holds a control character").arg(column, quoted(name)));
                    break;
                }
            // Names are compared exactly as written, so two names that differ only in case both
            // pass.
            auto& seen = m_names[static_cast<std::size_t>(l)];
            if (const auto it = seen.find(name); it != seen.end())
                error(
                    line,
                    QStringLiteral("%1 %2 is used again (first on line %3)").arg(column, quoted(name)).arg(it->second));
            else
                seen.emplace(name, line);
        }
    }

    // required is false for activity categories, where an empty coefficient means the category is
    // not itself an activity, and true for activities. "3.5" passes, while "0", "0.0", "3,5" and
    // "-1" are reported.
    void coefficient(int line, const QString& text, bool required)
    {
        if (text.isEmpty()) {
            if (required)
                error(line, QStringLiteral("coefficient is empty"));
            return;
        }
        if (!isDecimal(text) || text.toDouble() <= 0)
            error(line,
                  QStringLiteral("coefficient must be a number greater than 0 with \".\" as the decimal point, found ")
                      + quoted(text));
    }

    // An empty name means no picture. Otherwise the name must match the pattern and have an .svg
    // file in svgs, so "run" needs run.svg in imagesDir.
    void picture(int line, const QString& name, const QSet<QString>& svgs, const QString& imagesDir)
    {
        if (name.isEmpty())
            return;
        static const QRegularExpression re(QStringLiteral("^[a-z0-9_-]+$"));
        if (!re.match(name).hasMatch())
            error(line, QStringLiteral("picture %1 must be a base name of lower-case letters, digits, \"_\" and \"-\"")
                            .arg(quoted(name)));
        else if (!svgs.contains(name))
            error(line, QStringLiteral("picture %1 has no %2")
                            .arg(quoted(name), QDir(imagesDir).filePath(name + QStringLiteral(".svg"))));
    }

private:
    // id() uses this as well as toInt, because toInt on its own accepts a leading sign.
    static bool isDigitsOnly(const QString& text)
    {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    }

    QString m_path;
    Report& m_report;
    std::map<int, int> m_ids;
    std::array<std::map<QString, int>, Languages> m_names;
};

// Collects the base names of the .svg files directly in the folder (completeBaseName, so "a.b.svg"
// gives "a.b"). A missing folder is fatal, since every picture check would fail against it.
QSet<QString> svgNames(const QString& imagesDir)
{
    QSet<QString> names;
    const QDir dir(imagesDir);
    if (!dir.exists())
        throw Fatal{QStringLiteral("%1: no such folder").arg(imagesDir)};
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.svg")}, QDir::Files))
        names.insert(info.completeBaseName());
    return names;
}

// Reads the four catalog files in dependency order: activity categories before activities, and
// food categories before foods, with ABBREV.txt already indexed in usda. Rows are kept even when
// they have faults, because run stops on any report before the catalog is used.
Catalog loadCatalog(const QString& catalogDir, const QString& imagesDir, const Usda& usda, Report& report)
{
    const QSet<QString> svgs = svgNames(imagesDir);

    Catalog catalog;
    const QDir dir(catalogDir);

    // Activity categories.
    const QString categoriesPath = dir.filePath(QStringLiteral("activity_categories.tsv"));
    // Filled only after the loop, so the pointers into activityCategories are taken once the
    // vector no longer grows.
    std::map<int, const ActivityCategory*> categoryById;
    {
        RowChecker check(categoriesPath, report);
        for (const TsvRow& row : readTsv(categoriesPath,
                                         {QStringLiteral("id"), QStringLiteral("name_en"), QStringLiteral("name_sr"),
                                          QStringLiteral("picture"), QStringLiteral("coefficient")},
                                         report)) {
            const auto id = check.id(row.line, QStringLiteral("id"), row.fields[0]);
            // The row is built even when the id is invalid (it is then 0), so every other column
            // is still checked.
            ActivityCategory c{row.line, id.value_or(0), {row.fields[1], row.fields[2]}, row.fields[3], row.fields[4]};
            if (id)
                check.uniqueId(row.line, *id);
            check.names(row.line, c.name);
            check.picture(row.line, c.picture, svgs, imagesDir);
            check.coefficient(row.line, c.coefficient, false);
            catalog.activityCategories.push_back(c);
        }
        // emplace keeps the first category for a duplicate id.
        for (const ActivityCategory& c : catalog.activityCategories)
            categoryById.emplace(c.id, &c);
        // Reported without a line number, because the fault is a row that is missing.
        if (!categoryById.contains(CustomActivityCategory))
            report.error(categoriesPath, QStringLiteral("no category has the id %1, where the user's own activities go")
                                             .arg(CustomActivityCategory));
    }

    // Activities.
    const QString activitiesPath = dir.filePath(QStringLiteral("activities.tsv"));
    {
        RowChecker check(activitiesPath, report);
        for (const TsvRow& row :
             readTsv(activitiesPath,
                     {QStringLiteral("id"), QStringLiteral("category_id"), QStringLiteral("compendium_code"),
                      QStringLiteral("coefficient"), QStringLiteral("name_en"), QStringLiteral("name_sr"),
                      QStringLiteral("picture")},
                     report)) {
            const auto id = check.id(row.line, QStringLiteral("id"), row.fields[0]);
            const auto categoryId = check.id(row.line, QStringLiteral("category_id"), row.fields[1]);
            Activity a{
                row.line,     id.value_or(0), categoryId.value_or(0), row.fields[3], {row.fields[4], row.fields[5]},
                row.fields[6]};
            if (id)
                check.uniqueId(row.line, *id);
            if (categoryId && !categoryById.contains(*categoryId))
                check.error(
                    row.line,
                    QStringLiteral("category_id %1 is not a category of activity_categories.tsv").arg(*categoryId));
            // The code is only checked for its shape; fillExercise does not write it.
            const QString& code = row.fields[2];
            if (!code.isEmpty() && !isDigits(code, 5))
                check.error(row.line,
                            QStringLiteral("compendium_code must be empty or five digits, found ") + quoted(code));
            check.coefficient(row.line, a.coefficient, true);
            check.names(row.line, a.name);
            check.picture(row.line, a.picture, svgs, imagesDir);
            catalog.activities.push_back(a);
        }
    }

    // Food categories.
    const QString foodCategoriesPath = dir.filePath(QStringLiteral("food_categories.tsv"));
    // Like categoryById, this map is filled only after the vector is complete.
    std::map<QString, const FoodCategory*> foodCategoryByKey;
    {
        RowChecker check(foodCategoriesPath, report);
        // Keys may hold upper-case letters, unlike picture names.
        static const QRegularExpression keyPattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
        for (const TsvRow& row : readTsv(foodCategoriesPath,
                                         {QStringLiteral("key"), QStringLiteral("name_en"), QStringLiteral("name_sr"),
                                          QStringLiteral("picture")},
                                         report)) {
            FoodCategory c{row.line, row.fields[0], {row.fields[1], row.fields[2]}, row.fields[3]};
            if (!keyPattern.match(c.key).hasMatch())
                check.error(row.line,
                            QStringLiteral("key must be letters, digits, \"_\" and \"-\", found ") + quoted(c.key));
            check.names(row.line, c.name);
            check.picture(row.line, c.picture, svgs, imagesDir);
            catalog.foodCategories.push_back(c);
        }
        // Duplicate keys are found after reading, in the same pass that fills the look-up map.
        // emplace keeps the first category for a repeated key.
        std::map<QString, int> keyLines;
        for (const FoodCategory& c : catalog.foodCategories) {
            if (const auto it = keyLines.find(c.key); it != keyLines.end())
                check.error(
                    c.line,
                    QStringLiteral("key %1 is used again (first on line %2)").arg(quoted(c.key)).arg(it->second));
            else
                keyLines.emplace(c.key, c.line);
            foodCategoryByKey.emplace(c.key, &c);
        }
        // In each language, some category must be named exactly CustomFoodCategory. The check is
        // skipped when no categories were read, since that has already been reported.
        for (int l = 0; l < Languages; ++l) {
            const bool found =
                std::any_of(catalog.foodCategories.begin(), catalog.foodCategories.end(), [l](const FoodCategory& c) {
                    return c.name[static_cast<std::size_t>(l)] == CustomFoodCategory;
                });
            if (!found && !catalog.foodCategories.empty())
                report.error(foodCategoriesPath,
                             QStringLiteral("no category is named %1 in %2, where the user's own foods go")
                                 .arg(quoted(CustomFoodCategory), LanguageNames[static_cast<std::size_t>(l)]));
        }
    }

    // Local foods: values from the USDA food they name.
    const QString foodsPath = dir.filePath(QStringLiteral("foods.tsv"));
    {
        RowChecker check(foodsPath, report);
        for (const TsvRow& row :
             readTsv(foodsPath,
                     {QStringLiteral("id"), QStringLiteral("category_key"), QStringLiteral("ndb_no"),
                      QStringLiteral("name_en"), QStringLiteral("name_sr")},
                     report)) {
            const auto id = check.id(row.line, QStringLiteral("id"), row.fields[0]);
            Food f{row.line, id.value_or(0), row.fields[1], row.fields[2], {row.fields[3], row.fields[4]}};
            if (id)
                check.uniqueId(row.line, *id);
            if (!foodCategoryByKey.contains(f.categoryKey))
                check.error(
                    row.line,
                    QStringLiteral("category_key %1 is not a key of food_categories.tsv").arg(quoted(f.categoryKey)));
            // A malformed number gets a single message and skips the look-up.
            if (!isDigits(f.ndb, 5)) {
                check.error(row.line, QStringLiteral("ndb_no must be five digits, found ") + quoted(f.ndb));
            } else if (const UsdaRow* values = usda.abbrevByNdb.value(f.ndb); !values) {
                check.error(row.line, QStringLiteral("ndb_no %1 is not a food of ABBREV.txt").arg(f.ndb));
            } else {
                // Energy, protein and carbohydrate must have values because fillExercise writes
                // them as they stand. Fat may be empty and is then written as NULL.
                for (const int field : {AbbrevEnergy, AbbrevProtein, AbbrevCarbohydrate})
                    if (values->fields[field - 1].isEmpty())
                        check.error(row.line,
                                    QStringLiteral("ndb_no %1 has no %2 in ABBREV.txt")
                                        .arg(f.ndb, abbrevLayout().fields[static_cast<std::size_t>(field - 1)].first));
            }
            check.names(row.line, f.name);
            catalog.foods.push_back(f);
        }
    }
    return catalog;
}

// For each language, creates the same set of tables under that language's prefix and fills them
// with the same rows; only the names differ. Everything is written in one transaction.
void fillExercise(Database& db, const Catalog& catalog, const Usda& usda)
{
    zv::store::Transaction transaction(db);
    for (int l = 0; l < Languages; ++l) {
        const auto lang = static_cast<std::size_t>(l);
        const QString& prefix = Prefixes[lang];
        zv::store::createCatalogTables(db, prefix);

        auto categoryInsert = prepareInsert(
            db, prefix + QStringLiteral("_potrosnja_kategorije"),
            {QStringLiteral("id"), QStringLiteral("ime"), QStringLiteral("slika"), QStringLiteral("koeficijent")});
        for (const ActivityCategory& c : catalog.activityCategories)
            insertRow(categoryInsert, {c.id, c.name[lang], c.picture, textOrNull(c.coefficient)});

        auto activityInsert = prepareInsert(
            db, prefix + QStringLiteral("_potrosnja_podkategorije"),
            {QStringLiteral("id"), QStringLiteral("id_kategorije"), QStringLiteral("koeficijent"),
             QStringLiteral("ime"), QStringLiteral("slika"), QStringLiteral("demo"), QStringLiteral("custom")});
        for (const Activity& a : catalog.activities)
            insertRow(activityInsert, {a.id, a.categoryId, a.coefficient, a.name[lang], a.picture, 0, 0});

        auto foodCategoryInsert = prepareInsert(db, prefix + QStringLiteral("_unos_kategorije"),
                                                {QStringLiteral("ime"), QStringLiteral("slika")});
        // Food categories are inserted without an id, and foods refer to them by this language's
        // name. This maps each key to that name.
        std::map<QString, QString> categoryName;
        for (const FoodCategory& c : catalog.foodCategories) {
            insertRow(foodCategoryInsert, {c.name[lang], c.picture});
            categoryName.emplace(c.key, c.name[lang]);
        }

        auto foodInsert =
            prepareInsert(db, prefix + QStringLiteral("_unos_podkategorije"),
                          {QStringLiteral("id"), QStringLiteral("ime"), QStringLiteral("kcal"), QStringLiteral("prot"),
                           QStringLiteral("masti"), QStringLiteral("UH"), QStringLiteral("kategorija"),
                           QStringLiteral("slika"), QStringLiteral("demo"), QStringLiteral("custom")});
        for (const Food& f : catalog.foods) {
            // Not null here: loadCatalog reported any food whose number is not in the index, and
            // run stops on any report.
            const QStringList& v = usda.abbrevByNdb.value(f.ndb)->fields;
            // Texts exactly as the source writes them, "." included, as the program itself stores decimals here.
            // An empty slika makes the tree show the fat icon.
            insertRow(foodInsert,
                      {f.id, f.name[lang], v[AbbrevEnergy - 1], v[AbbrevProtein - 1], textOrNull(v[AbbrevFat - 1]),
                       v[AbbrevCarbohydrate - 1], categoryName.at(f.categoryKey), QString(QLatin1String("")), 0, 0});
        }
    }
    transaction.commit();
}

// ---------------------------------------------------------------------------------------------------------------
// Pictures

// Qt's SVG renderer reports what it cannot draw only as warnings; here they fail the build instead of leaving a
// picture with a part missing.
QStringList* svgWarnings = nullptr;

// main installs this only for the images command. Debug and info messages are always dropped.
// While svgWarnings points at a list, every warning or worse message goes into that list.
// Otherwise warnings are dropped, and critical or fatal messages are printed, prefixed by their
// category when there is one.
void collectSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (svgWarnings) {
        svgWarnings->append(message);
        return;
    }
    // Outside rendering only real failures are worth a line in the build log (not the offscreen platform's
    // remarks about the session it runs in).
    if (type == QtWarningMsg)
        return;
    std::fprintf(stderr, "%s%s%s\n", context.category ? context.category : "", context.category ? ": " : "",
                 qPrintable(message));
}

// Pictures the program loads by name, whether or not the catalog mentions them.
const QStringList RequiredPictures{QStringLiteral("korisnik"),   QStringLiteral("fatlow"),
                                   QStringLiteral("fathi"),      QStringLiteral("users-female"),
                                   QStringLiteral("users-male"), QStringLiteral("users-none"),
                                   QStringLiteral("splash"),     QStringLiteral("zelvora")};

// Reports faulty pictures and returns 0 or 1 instead of throwing, so every SVG is checked. Valid
// pictures are still written when others fail.
int renderImages(const QString& svgDir, const QString& outDir, Report& report)
{
    const QSet<QString> svgs = svgNames(svgDir);
    // Checks the required names first. A missing one is reported, but the other pictures are still
    // rendered.
    for (const QString& name : RequiredPictures)
        if (!svgs.contains(name))
            report.error(QDir(svgDir).filePath(name + QStringLiteral(".svg")),
                         QStringLiteral("missing; the program shows this picture"));
    if (!QDir().mkpath(outDir))
        throw Fatal{QStringLiteral("%1: cannot create the folder").arg(outDir)};

    static const QRegularExpression namePattern(QStringLiteral("^[a-z0-9_-]+$"));
    const QDir dir(svgDir);
    // Files are sorted by name, so errors come out in a stable order.
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        const QString path = info.filePath();
        const QString name = info.completeBaseName();
        if (!namePattern.match(name).hasMatch()) {
            report.error(path, QStringLiteral("the name must be lower-case letters, digits, \"_\" and \"-\""));
            continue;
        }
        QStringList warnings;
        // Capture starts before the renderer loads the file and ends right after drawing. Load and
        // draw messages for this file, and only this file, land in warnings.
        svgWarnings = &warnings;
        QSvgRenderer renderer(path);
        const QSize size = renderer.defaultSize();
        // Falls back to a 1x1 image when the picture gives no valid size. The image is written
        // only if every check below passes.
        QImage image(size.isValid() ? size : QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Draws at the renderer's default size, so the PNG has those pixel dimensions; a 48x48
        // default gives a 48x48 PNG.
        if (renderer.isValid() && !size.isEmpty()) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        svgWarnings = nullptr;
        // Checks run in this order: an invalid file, then a missing size, then any captured
        // warning. Each gives one message and skips writing the PNG.
        if (!renderer.isValid()) {
            report.error(path, QStringLiteral("not a valid SVG picture")
                                   + (warnings.isEmpty() ? QString()
                                                         : QStringLiteral(": ") + warnings.join(QStringLiteral("; "))));
            continue;
        }
        if (size.isEmpty()) {
            report.error(path, QStringLiteral("the picture must give its width and height"));
            continue;
        }
        if (!warnings.isEmpty()) {
            report.error(path, warnings.join(QStringLiteral("; ")));
            continue;
        }
        // QSaveFile writes to a temporary file and replaces the PNG only on commit. The image is
        // converted from premultiplied to plain ARGB32 before it is saved.
        QSaveFile out(QDir(outDir).filePath(name + QStringLiteral(".png")));
        if (!out.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_ARGB32).save(&out, "PNG")
            || !out.commit())
            throw Fatal{QStringLiteral("%1: cannot write: %2").arg(out.fileName(), out.errorString())};
    }
    return report.failed() ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------------------

int usage()
{
    // The return value 2 tells a wrong command line apart from a data error, which exits with 1.
    std::fputs("usage: zv_gendata nutrition <usda-dir> <nutrition.db>\n"
               "       zv_gendata exercise <catalog-dir> <usda-dir> <images-dir> <installation-dir> <exercise.db>\n"
               "       zv_gendata planner <planner.db>\n"
               "       zv_gendata images <images-dir> <output-dir>\n",
               stderr);
    return 2;
}

// args[0] is the program, so the argument counts include it. nutrition needs 4 entries: program,
// command and two paths.
int run(const QStringList& args)
{
    Report report;
    // value(1) is empty when no command was given, and that case falls through to usage.
    const QString command = args.value(1);

    if (command == QLatin1String("nutrition") && args.size() == 4) {
        // Only dir is given here; loadAllUsda fills the row vectors and the index.
        Usda usda{args[2], {}, {}, {}, {}};
        loadAllUsda(usda, report);
        // Stops before any file is created when any row was bad.
        if (report.failed())
            return 1;
        buildAtomically(args[3], QString(), [&](Database& db) { fillNutrition(db, usda); });
        return 0;
    }

    if (command == QLatin1String("exercise") && args.size() == 7) {
        Usda usda{args[3], {}, {}, {}, {}};
        // The exercise command needs only ABBREV.txt, indexed by NDB_No for the food look-ups.
        // FOOD_DES.txt and FD_GROUP.txt are not read.
        loadAbbrev(usda, report);
        const Catalog catalog = loadCatalog(args[2], args[4], usda, report);
        // A trailing slash is added because the ini path below is built by plain concatenation.
        QString installationDir = args[5];
        if (!installationDir.endsWith(QLatin1Char('/')))
            installationDir += QLatin1Char('/');
        const QString iniPath = installationDir + zv::Installation::fileName();
        if (!QFileInfo::exists(iniPath))
            throw Fatal{QStringLiteral("%1: no such file").arg(iniPath)};
        // The password keys the exercise database. An empty one is reported as an error rather
        // than thrown, so catalog errors are still shown alongside it.
        const QString password = zv::Installation::load(installationDir).catalogPassword;
        if (password.isEmpty())
            report.error(iniPath, QStringLiteral("[Catalog] Password is empty; the catalog must be keyed"));
        if (report.failed())
            return 1;
        buildAtomically(args[6], password, [&](Database& db) { fillExercise(db, catalog, usda); });
        return 0;
    }

    if (command == QLatin1String("planner") && args.size() == 3) {
        // Needs no input files, because the database holds only the diary table.
        buildAtomically(args[2], QString(), [](Database& db) { zv::store::createDiaryTable(db); });
        return 0;
    }

    // renderImages returns its own exit status.
    if (command == QLatin1String("images") && args.size() == 4)
        return renderImages(args[2], args[3], report);

    return usage();
}

} // namespace

// argv is checked for "images" before any Qt application object exists, since the choice decides
// which application class is created.
int main(int argc, char* argv[])
{
    // Only the pictures need the GUI side of Qt (fonts for the splash text), and then without a display.
    const bool images = argc > 1 && qstrcmp(argv[1], "images") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (images) {
        // Uses the offscreen platform unless the caller has already chosen one, so rendering works
        // without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The handler is installed before QGuiApplication is created, so messages from its startup
        // also pass through the handler.
        qInstallMessageHandler(collectSvgWarnings);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    // Fatal already names its file, while zv::Error and other std::exception messages get the
    // program name as a prefix. Every caught exception exits with 1, the same status as a data
    // error.
    try {
        return run(QCoreApplication::arguments());
    } catch (const Fatal& fatal) {
        std::fprintf(stderr, "%s\n", qPrintable(fatal.message));
    } catch (const zv::Error& error) {
        std::fprintf(stderr, "zv_gendata: %s\n", qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zv_gendata: %s\n", error.what());
    }
    return 1;
}
