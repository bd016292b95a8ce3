/*
 * Reads the four tab-separated catalog sources into row structs and reports every fault to
 * Diagnostics instead of stopping at the first one. parseTsv decodes and splits the lines. Each
 * parse function then creates its own RowChecker, which remembers the ids and names seen in that
 * one file, so a duplicate is reported along with the line where it first appeared. Activities are
 * checked against the categories passed in, and foods against the food category keys and the Usda
 * tables, so the categories must be parsed first. Rows whose field values are bad are still
 * returned; an id that failed to parse becomes 0.
 */
#include "catalog.h"

#include "sourcetext.h"
#include "usda.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace zv::gendata {

// Index 0 is English and index 1 is Serbian, the same order as Names and every loop over
// Languages.
const std::array<QString, Languages> LanguagePrefixes{QStringLiteral("en"), QStringLiteral("sr")};
const std::array<QString, Languages> LanguageNames{QStringLiteral("English"), QStringLiteral("Serbian")};
// This exact text must be a food category name in the English column and in the Serbian column
// alike; parseFoodCategories checks both.
const QString CustomFoodCategory = QStringLiteral("Moje namirnice");

std::vector<TsvRow> parseTsv(const QString& path, const QByteArray& content, const QStringList& header,
                             Diagnostics& diagnostics)
{
    const std::vector<QByteArray> lines = splitLines(content);
    std::vector<TsvRow> rows;
    const int expected = static_cast<int>(header.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        // A fresh stateless decoder for each line makes hasError describe this line's bytes alone.
        // The test runs before the header test, so it applies to the header line as well.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(lines[i]);
        if (decoder.hasError()) {
            diagnostics.error(path, lineNo, QStringLiteral("not valid UTF-8"));
            continue;
        }
        // The header must match exactly, including case and order, because the parsers read fields
        // by position. A mismatch returns no rows at all.
        if (i == 0) {
            if (line.split(QLatin1Char('\t')) != header) {
                diagnostics.error(path, lineNo,
                                  QStringLiteral("the header must be ") + quoted(header.join(QStringLiteral("<TAB>"))));
                return {};
            }
            continue;
        }
        if (line.isEmpty()) {
            diagnostics.error(path, lineNo, QStringLiteral("empty line"));
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        // The count must equal the header's length. For example, a five-name header and the line
        // "1<TAB>Run<TAB>Trčanje" give "expected 5 tab-separated fields, found 3", and the line is
        // dropped.
        if (fields.size() != expected) {
            diagnostics.error(
                path, lineNo,
                QStringLiteral("expected %1 tab-separated fields, found %2").arg(expected).arg(fields.size()));
            continue;
        }
        rows.push_back({lineNo, fields});
    }
    // "no rows" is added only while diagnostics.failed() is false, so a file whose rows were all
    // dropped for their own faults does not also get this message.
    if (lines.empty())
        diagnostics.error(path, 1, QStringLiteral("the header line is missing"));
    else if (rows.empty() && !diagnostics.failed())
        diagnostics.error(path, QStringLiteral("no rows"));
    return rows;
}

namespace {

// Checks shared by the four catalog files; each reports against file and line.
class RowChecker {
public:
    RowChecker(QString path, Diagnostics& diagnostics) : m_path(std::move(path)), m_diagnostics(diagnostics) { }

    void error(int line, const QString& what) { m_diagnostics.error(m_path, line, what); }

    // The text must parse, be above 0 and pass isDigitsOnly; "0" fails the bound. On failure the
    // caller gets nullopt, turns it into id 0 and still keeps the row.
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

    void uniqueId(int line, int id)
    {
        // m_ids keeps the first line for each id, so a second and a third use are both reported
        // against the first line.
        if (const auto it = m_ids.find(id); it != m_ids.end())
            error(line, QStringLiteral("id %1 is used again (first on line %2)").arg(id).arg(it->second));
        else
            m_ids.emplace(id, line);
    }

    // Names are the keys of every look-up the program makes, so they must be unique per language and free of
    // stray blanks.
    void names(int line, const Names& names)
    {
        for (int l = 0; l < Languages; ++l) {
            const QString& name = names[static_cast<std::size_t>(l)];
            const QString column = l == 0 ? QStringLiteral("name_en") : QStringLiteral("name_sr");
            // A blank or empty name is reported and then skipped, so it is not recorded for the
            // duplicate check.
            if (name.trimmed().isEmpty()) {
                error(line, column + QStringLiteral(" is empty"));
                continue;
            }
            if (name != name.trimmed())
                error(line, QStringLiteral("%1 %2 has leading or trailing blanks").arg(column, quoted(name)));
            // The loop stops after the first control character, so a name gets at most one such
            // report.
            for (const QChar c : name)
                if (c.category() == QChar::Other_Control) {
                    error(line, QStringLiteral("%1 %2 holds a control character").arg(column, quoted(name)));
                    break;
                }
            // There is one map per language, so the same text in both columns is allowed:
            // "Aerobik" as name_en and as name_sr raises nothing.
            auto& seen = m_names[static_cast<std::size_t>(l)];
            if (const auto it = seen.find(name); it != seen.end())
                error(
                    line,
                    QStringLiteral("%1 %2 is used again (first on line %3)").arg(column, quoted(name)).arg(it->second));
            else
                seen.emplace(name, line);
        }
    }

    void coefficient(int line, const QString& text, bool required)
    {
        // An empty coefficient is a fault only when required. Activity categories pass false and
        // activities pass true.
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

    void picture(int line, const QString& name, const PictureSet& pictures)
    {
        // An empty picture name means the row has no picture and is not checked.
        if (name.isEmpty())
            return;
        // Only lower-case base names pass, so "Run" is reported. A well-formed name with no file
        // reports the path it expected, for example dir/run.svg.
        static const QRegularExpression re(QStringLiteral("^[a-z0-9_-]+$"));
        if (!re.match(name).hasMatch())
            error(line,
                  QStringLiteral("picture %1 must be a base name of lower-case letters, digits, \"_\" and \"-\"")
                      .arg(quoted(name)));
        else if (!pictures.names.contains(name))
            error(line,
                  QStringLiteral("picture %1 has no %2")
                      .arg(quoted(name), QDir(pictures.dir).filePath(name + QStringLiteral(".svg"))));
    }

private:
    QString m_path;
    Diagnostics& m_diagnostics;
    // Maps each id to the line where it first appeared, for this file only.
    std::map<int, int> m_ids;
    // Maps each name to the line where it first appeared, with one map per language.
    std::array<std::map<QString, int>, Languages> m_names;
};

} // namespace

std::vector<ActivityCategory> parseActivityCategories(const QString& path, const QByteArray& content,
                                                      const PictureSet& pictures, Diagnostics& diagnostics)
{
    std::vector<ActivityCategory> categories;
    RowChecker check(path, diagnostics);
    // A new RowChecker for each file keeps duplicate checks of ids and names within that file.
    for (const TsvRow& row : parseTsv(path, content,
                                      {QStringLiteral("id"), QStringLiteral("name_en"), QStringLiteral("name_sr"),
                                       QStringLiteral("picture"), QStringLiteral("coefficient")},
                                      diagnostics)) {
        const auto id = check.id(row.line, QStringLiteral("id"), row.fields[0]);
        // The struct is built before any check, with id 0 when the id failed. uniqueId runs only
        // for parsed ids, so several bad ids do not collide as 0.
        ActivityCategory c{row.line, id.value_or(0), {row.fields[1], row.fields[2]}, row.fields[3], row.fields[4]};
        if (id)
            check.uniqueId(row.line, *id);
        check.names(row.line, c.name);
        check.picture(row.line, c.picture, pictures);
        // Categories may leave the coefficient empty; dbwriter then stores it as NULL.
        check.coefficient(row.line, c.coefficient, false);
        categories.push_back(c);
    }
    // The category with id 47 must exist, and user-added activities later carry it as
    // id_kategorije. The fault names only the path. It is also raised when parseTsv returned no
    // rows.
    const bool hasCustom = std::any_of(categories.begin(), categories.end(),
                                       [](const ActivityCategory& c) { return c.id == CustomActivityCategory; });
    if (!hasCustom)
        diagnostics.error(path,
                          QStringLiteral("no category has the id %1, where the user's own activities go")
                              .arg(CustomActivityCategory));
    return categories;
}

std::vector<Activity> parseActivities(const QString& path, const QByteArray& content,
                                      const std::vector<ActivityCategory>& categories, const PictureSet& pictures,
                                      Diagnostics& diagnostics)
{
    std::set<int> categoryIds;
    for (const ActivityCategory& c : categories)
        categoryIds.insert(c.id);

    std::vector<Activity> activities;
    RowChecker check(path, diagnostics);
    for (const TsvRow& row : parseTsv(path, content,
                                      {QStringLiteral("id"), QStringLiteral("category_id"),
                                       QStringLiteral("compendium_code"), QStringLiteral("coefficient"),
                                       QStringLiteral("name_en"), QStringLiteral("name_sr"), QStringLiteral("picture")},
                                      diagnostics)) {
        const auto id = check.id(row.line, QStringLiteral("id"), row.fields[0]);
        // Both ids are read with the same check, so a bad category_id is reported even when the id
        // itself is fine.
        const auto categoryId = check.id(row.line, QStringLiteral("category_id"), row.fields[1]);
        Activity a{row.line,     id.value_or(0), categoryId.value_or(0), row.fields[3], {row.fields[4], row.fields[5]},
                   row.fields[6]};
        if (id)
            check.uniqueId(row.line, *id);
        // Membership is tested only when category_id parsed, so one bad field does not produce two
        // messages.
        if (categoryId && !categoryIds.contains(*categoryId))
            check.error(row.line,
                        QStringLiteral("category_id %1 is not a category of activity_categories.tsv").arg(*categoryId));
        const QString& code = row.fields[2];
        // An empty compendium_code is allowed. Otherwise isDigits with a length of 5 decides, as
        // the message asks for five digits.
        if (!code.isEmpty() && !isDigits(code, 5))
            check.error(row.line,
                        QStringLiteral("compendium_code must be empty or five digits, found ") + quoted(code));
        // Unlike categories, every activity must have a coefficient.
        check.coefficient(row.line, a.coefficient, true);
        check.names(row.line, a.name);
        check.picture(row.line, a.picture, pictures);
        activities.push_back(a);
    }
    return activities;
}

std::vector<FoodCategory> parseFoodCategories(const QString& path, const QByteArray& content,
                                              const PictureSet& pictures, Diagnostics& diagnostics)
{
    std::vector<FoodCategory> categories;
    RowChecker check(path, diagnostics);
    // Keys may hold upper-case letters, unlike picture names.
    static const QRegularExpression keyPattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    for (const TsvRow& row : parseTsv(
             path, content,
             {QStringLiteral("key"), QStringLiteral("name_en"), QStringLiteral("name_sr"), QStringLiteral("picture")},
             diagnostics)) {
        FoodCategory c{row.line, row.fields[0], {row.fields[1], row.fields[2]}, row.fields[3]};
        if (!keyPattern.match(c.key).hasMatch())
            check.error(row.line,
                        QStringLiteral("key must be letters, digits, \"_\" and \"-\", found ") + quoted(c.key));
        check.names(row.line, c.name);
        check.picture(row.line, c.picture, pictures);
        categories.push_back(c);
    }
    // Duplicate keys are found in a second pass over the collected list, so these reports come
    // after every fault in the rows.
    std::map<QString, int> keyLines;
    for (const FoodCategory& c : categories) {
        if (const auto it = keyLines.find(c.key); it != keyLines.end())
            check.error(c.line,
                        QStringLiteral("key %1 is used again (first on line %2)").arg(quoted(c.key)).arg(it->second));
        else
            keyLines.emplace(c.key, c.line);
    }
    // Each language column is searched on its own, so "Moje namirnice" must appear in both name_en
    // and name_sr. The check is skipped when the list is empty.
    for (int l = 0; l < Languages; ++l) {
        const bool found = std::any_of(categories.begin(), categories.end(), [l](const FoodCategory& c) {
            return c.name[static_cast<std::size_t>(l)] == CustomFoodCategory;
        });
        if (!found && !categories.empty())
            diagnostics.error(path,
                              QStringLiteral("no category is named %1 in %2, where the user's own foods go")
                                  .arg(quoted(CustomFoodCategory), LanguageNames[static_cast<std::size_t>(l)]));
    }
    return categories;
}

std::vector<Food> parseFoods(const QString& path, const QByteArray& content,
                             const std::vector<FoodCategory>& categories, const Usda& usda, Diagnostics& diagnostics)
{
    // The set is built from every parsed category, including those whose key was reported as
    // malformed.
    std::set<QString> categoryKeys;
    for (const FoodCategory& c : categories)
        categoryKeys.insert(c.key);

    std::vector<Food> foods;
    RowChecker check(path, diagnostics);
    for (const TsvRow& row : parseTsv(path, content,
                                      {QStringLiteral("id"), QStringLiteral("category_key"), QStringLiteral("ndb_no"),
                                       QStringLiteral("name_en"), QStringLiteral("name_sr")},
                                      diagnostics)) {
        const auto id = check.id(row.line, QStringLiteral("id"), row.fields[0]);
        Food f{row.line, id.value_or(0), row.fields[1], row.fields[2], {row.fields[3], row.fields[4]}};
        if (id)
            check.uniqueId(row.line, *id);
        if (!categoryKeys.contains(f.categoryKey))
            check.error(
                row.line,
                QStringLiteral("category_key %1 is not a key of food_categories.tsv").arg(quoted(f.categoryKey)));
        // The else-if chain stops at the first failing step, either the format, the ABBREV.txt
        // look-up or the required values. A bad ndb_no therefore gets one message.
        if (!isDigits(f.ndb, 5)) {
            check.error(row.line, QStringLiteral("ndb_no must be five digits, found ") + quoted(f.ndb));
        } else if (const UsdaRow* values = usda.abbrevRow(f.ndb); !values) {
            check.error(row.line, QStringLiteral("ndb_no %1 is not a food of ABBREV.txt").arg(f.ndb));
        } else {
            // Field numbers count from 1, hence the minus one. Fat is not required because
            // dbwriter writes an empty fat as NULL.
            for (const int field : {AbbrevEnergy, AbbrevProtein, AbbrevCarbohydrate})
                if (values->fields[field - 1].isEmpty())
                    check.error(row.line,
                                QStringLiteral("ndb_no %1 has no %2 in ABBREV.txt")
                                    .arg(f.ndb, abbrevLayout().fields[static_cast<std::size_t>(field - 1)].first));
        }
        // Foods have no picture column, so only names are checked after the USDA values.
        check.names(row.line, f.name);
        foods.push_back(f);
    }
    return foods;
}

} // namespace zv::gendata
