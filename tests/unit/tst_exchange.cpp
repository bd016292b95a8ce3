// Exchange files of the user's own activities and foods: the field splitter, what a line must hold to be
// imported, the bytes written, the encodings read, the safe write, and a round trip through a real catalog.

#include "exchange/exchangefile.h"
#include "exchange/records.h"
#include "exchange/splittext.h"
#include "exchange/textcodec.h"
#include "store/catalog.h"
#include "store/database.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <iconv.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using zv::exchange::FileError;
using zv::exchange::FileKind;
using zv::store::ActivityRecord;
using zv::store::Catalog;
using zv::store::Database;
using zv::store::FoodRecord;

namespace {

// Returns a marker instead of an empty array when the file cannot be opened, so a check that
// expects an empty file, as the no-records case in bytesWritten does, fails rather than passing on
// a file that was never there.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only when the file opens and every byte is written; a short write counts as a failure, so
// the read tests never run on a truncated input.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lists hidden and system entries too, sorted by name, without "." and "..", so a stray file left
// beside the target by a write, hidden or not, makes the comparison with the expected list fail.
QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Takes any list whose elements have a `name` member, so it serves both activity and food records;
// comparing names as one list shows the order and every difference in one failure message.
QStringList namesOf(const auto& records)
{
    QStringList names;
    for (const auto& r : records)
        names.append(r.name);
    return names;
}

// Files may grow no larger than `bytes` while it lives: writes beyond fail as on a full disk.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered: a write past RLIMIT_FSIZE otherwise raises
    // that signal, whose default action ends the process; ignored, the write fails with an error
    // the code under test can report. Only the soft limit rlim_cur changes and the hard limit
    // stays, so the destructor can raise it back. If getrlimit fails, m_ok stays false and no
    // limit is set, but the signal stays ignored until the destructor.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            return;
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Puts the old limit back only if it was changed, and always restores the signal disposition
    // taken in the constructor, so a failed setup still leaves signals as they were.
    ~FileSizeLimit()
    {
        if (m_ok)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    bool ok() const { return m_ok; }

private:
    // The limits in force before the constructor, written back by the destructor.
    rlimit m_old{};
    // The disposition std::signal returned for SIGXFSZ, restored on destruction.
    void (*m_signal)(int) = nullptr;
    // Set only when setrlimit succeeded; callers check it through ok() before relying on the
    // limit.
    bool m_ok = false;
};

} // namespace

// Every test writes under the one temporary directory m_dir, each in its own subfolder from
// freshDir(), so the checks on folder contents see only that test's files.
class TestExchange : public QObject {
    Q_OBJECT

private slots:
    // All file tests need m_dir; if it could not be created, stopping here saves every later test
    // from failing for that reason alone.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void splitText_data();
    void splitText();

    void activityLines_data();
    void activityLines();
    void foodLines_data();
    void foodLines();

    void filePath_data();
    void filePath();
    void dialogTexts();

    void bytesWritten();
    void writeReplacesWhole();
    void refusedWriteLeavesNothing_data();
    void refusedWriteLeavesNothing();
    void fullDiskKeepsTheOldFile();

    void utf8Validity_data();
    void utf8Validity();
    void windows1250MatchesTheSystemTable();
    void encodingsRead_data();
    void encodingsRead();

    void oneWindows1250LineKeepsTheRest();
    void skippedLinesAreCountedAndNamed();
    void nothingImportedSaysWhy_data();
    void nothingImportedSaysWhy();
    void importMessage_data();
    void importMessage();
    void oversizedFileIsRefused();
    void exportTheImportWouldRefuseIsNotWritten();
    void exportMakesOlderNamesTravel();
    void missingFileIsAnError();

    void exportThenImportIntoAnEmptySet();
    void foodsRoundTrip();

private:
    QTemporaryDir m_dir;
    int m_case = 0;

    // m_case is raised before use, so the first folder is case1, then case2 and so on; a new
    // folder each call keeps one test's leftovers out of another's entriesOf comparison.
    QString freshDir()
    {
        const QString path = m_dir.filePath(QStringLiteral("case%1").arg(++m_case));
        QDir().mkpath(path);
        return path;
    }
};

// ----- SplitText -----------------------------------------------------------------------------------------------

void TestExchange::splitText_data()
{
    // A maximum of 0 puts no limit on the fields; a maximum n gives at most n fields, the last
    // holding the unsplit rest. A delimiter at the very end yields no empty last field, one in the
    // middle or at the start does, and empty text gives no fields at all.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("empty text") << "" << 0 << QStringList{};
    QTest::newRow("empty text, maximum") << "" << 2 << QStringList{};
    QTest::newRow("no delimiter") << "Walking" << 0 << QStringList{"Walking"};
    QTest::newRow("two fields") << "Evening walk|delimiter|2.5" << 0 << QStringList{"Evening walk", "2.5"};
    QTest::newRow("blanks kept") << " Rowing |delimiter| 8.200" << 0 << QStringList{" Rowing ", " 8.200"};
    QTest::newRow("two in a row") << "a|delimiter||delimiter|b" << 0 << QStringList{"a", "", "b"};
    QTest::newRow("at the start") << "|delimiter|a" << 0 << QStringList{"", "a"};
    QTest::newRow("at the end: no empty last field") << "a|delimiter|" << 0 << QStringList{"a"};
    QTest::newRow("empty field before the end") << "a|delimiter||delimiter|" << 0 << QStringList{"a", ""};
    // A lone delimiter is a delimiter at the start (one empty field) that is also at the end (no
    // field after it), so exactly one empty field remains.
    QTest::newRow("only a delimiter") << "|delimiter|" << 0 << QStringList{""};
    // Once the second field is reached the rest is taken verbatim: "b|delimiter|c" stays whole.
    QTest::newRow("maximum 2 keeps the rest") << "a|delimiter|b|delimiter|c" << 2 << QStringList{"a", "b|delimiter|c"};
    QTest::newRow("maximum 5 of seven") << "n|delimiter|1|delimiter|2|delimiter|3|delimiter|4|delimiter|5|delimiter|6"
                                        << 5 << QStringList{"n", "1", "2", "3", "4|delimiter|5|delimiter|6"};
    QTest::newRow("maximum not reached") << "a|delimiter|b" << 5 << QStringList{"a", "b"};
    QTest::newRow("maximum 1") << "a|delimiter|b" << 1 << QStringList{"a|delimiter|b"};
    // After "a" the rest is empty, which counts as a trailing delimiter and adds no field,
    // whatever the maximum.
    QTest::newRow("maximum 2, delimiter at the end") << "a|delimiter|" << 2 << QStringList{"a"};
    // The first delimiter gives the empty field ""; the maximum is then reached, so the remaining
    // text is kept as it stands even though it is a whole delimiter.
    QTest::newRow("maximum 2, rest is a delimiter") << "|delimiter||delimiter|" << 2 << QStringList{"", "|delimiter|"};
    // Matching is case-sensitive: "|Delimiter|" is plain text.
    QTest::newRow("case counts") << "a|Delimiter|b" << 0 << QStringList{"a|Delimiter|b"};
    QTest::newRow("part of a delimiter") << "a|delimiter" << 0 << QStringList{"a|delimiter"};
    // The search finds the delimiter that starts at the second bar, so the first bar stays with
    // "a" and the first field is "a|".
    QTest::newRow("overlapping bars") << "a||delimiter|b" << 0 << QStringList{"a|", "b"};
}

void TestExchange::splitText()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(QStringList, fields);
    // The rows spell the delimiter out as "|delimiter|", so they also hold zv::exchange::Delimiter
    // to that exact text.
    QCOMPARE(zv::exchange::SplitText(zv::exchange::Delimiter, text, maximum), fields);
}

// ----- What a line must hold -----------------------------------------------------------------------------------

void TestExchange::activityLines_data()
{
    // The expected name keeps its outer blanks and the coefficient stays text. A blank next to the
    // decimal point is dropped, a blank between two digits rejects the line, and only plain
    // decimal numbers from 0 to 99.999 pass: no sign, comma or exponent, and at least one digit.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("coefficient");

    QTest::newRow("plain") << "Evening walk|delimiter|2.5" << true << "Evening walk"
                           << "2.5";
    QTest::newRow("as the mask stores it") << "Rowing|delimiter| 8.200" << true << "Rowing"
                                           << " 8.200";
    QTest::newRow("name with blanks around") << "  Hiking  |delimiter|6" << true << "  Hiking  "
                                             << "6";
    // The blank before the point goes, the leading blank stays: " 2 .5" becomes " 2.5".
    QTest::newRow("blank inside the number") << "Yoga|delimiter| 2 .5" << true << "Yoga"
                                             << " 2.5";
    QTest::newRow("only decimals") << "Yoga|delimiter|  .5  " << true << "Yoga"
                                   << "  .5  ";
    QTest::newRow("zero") << "Rest|delimiter|0" << true << "Rest"
                          << "0";
    QTest::newRow("highest") << "Sprint|delimiter|99.999" << true << "Sprint"
                             << "99.999";
    QTest::newRow("three fields") << "a|delimiter|b|delimiter|c" << false << ""
                                  << "";
    QTest::newRow("three fields, numbers") << "a|delimiter|5|delimiter|3" << false << ""
                                           << "";
    QTest::newRow("name only") << "Walking" << false << ""
                               << "";
    QTest::newRow("empty last field") << "Walking|delimiter|" << false << ""
                                      << "";
    QTest::newRow("empty name") << "|delimiter|5" << false << ""
                                << "";
    QTest::newRow("blank name") << "   |delimiter|5" << false << ""
                                << "";
    QTest::newRow("not a number") << "Walking|delimiter|fast" << false << ""
                                  << "";
    QTest::newRow("comma") << "Walking|delimiter|2,5" << false << ""
                           << "";
    QTest::newRow("negative") << "Walking|delimiter|-1" << false << ""
                              << "";
    QTest::newRow("exponent") << "Walking|delimiter|1e1" << false << ""
                              << "";
    // 100 is above the 99.999 ceiling, though it is a plain number.
    QTest::newRow("above 99.999") << "Walking|delimiter|100" << false << ""
                                  << "";
    QTest::newRow("no digit") << "Walking|delimiter|  .   " << false << ""
                              << "";
    // A blank between two digits is no number: "1 0" is neither 10 nor 1.
    QTest::newRow("blank between digits") << "Walking|delimiter|1 0" << false << ""
                                          << "";
    QTest::newRow("blank between decimals") << "Walking|delimiter|5.9 4" << false << ""
                                            << "";
    // The blank right after the point is dropped like one before it: "5. 5" becomes "5.5".
    QTest::newRow("blank after the point") << "Walking|delimiter|5. 5" << true << "Walking"
                                           << "5.5";
    // A name of exactly MaxNameLength characters passes and one more fails; the row titles give
    // that length as 200.
    const QString longest(zv::exchange::MaxNameLength, u'x');
    QTest::newRow("name of 200 characters") << longest + "|delimiter|5" << true << longest << "5";
    QTest::newRow("name of 201 characters") << longest + "x|delimiter|5" << false << ""
                                            << "";
    // Characters beyond the 16-bit range count once, though they take two UTF-16 units.
    QString faces;
    // Each U+1F600 is two UTF-16 units, so the string holds 400 units but 200 characters, and the
    // line must still be accepted.
    for (int i = 0; i < zv::exchange::MaxNameLength; ++i)
        faces += QStringLiteral("\U0001F600");
    QTest::newRow("200 characters beyond 16 bits") << faces + "|delimiter|5" << true << faces << "5";
    // An older version stored names with tabs: the import reads them as an export now writes them.
    QTest::newRow("tab in the name") << "Hi\tking|delimiter|6" << true << "Hi king"
                                     << "6";
    // A name made of nothing but control characters is refused, just as a blank name is.
    QTest::newRow("only control characters") << "\t\x01|delimiter|6" << false << ""
                                             << "";
}

// Rows for invalid lines carry empty name and coefficient columns; they are only read when the
// line is valid.
void TestExchange::activityLines()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    QFETCH(QString, name);
    QFETCH(QString, coefficient);

    // An empty optional means the line broke one of the rules above; no partial record comes back.
    const std::optional<ActivityRecord> record = zv::exchange::parseActivityLine(line);
    QCOMPARE(record.has_value(), valid);
    if (valid) {
        QCOMPARE(record->name, name);
        QCOMPARE(record->coefficient, coefficient);
    }
}

// A food line needs exactly five fields: a name, kcal up to 999.9, and protein, fat and carbs up
// to 99.9 each. Each number field follows the activity rules for blanks.
void TestExchange::foodLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("fields"); // name, kcal, protein, fat, carbs

    QTest::newRow("Pasta") << "Pasta|delimiter|100|delimiter|1.5|delimiter|20|delimiter|3.2" << true
                           << QStringList{"Pasta", "100", "1.5", "20", "3.2"};
    // Every field keeps its outer blanks, while "2 .0" loses the blank beside the point, as in the
    // activity rows.
    QTest::newRow("masked texts") << " Burek |delimiter|300.0|delimiter| 8.5|delimiter|  .5|delimiter|2 .0" << true
                                  << QStringList{" Burek ", "300.0", " 8.5", "  .5", "2.0"};
    QTest::newRow("highest") << "Mast|delimiter|999.9|delimiter|99.9|delimiter|99.9|delimiter|99.9" << true
                             << QStringList{"Mast", "999.9", "99.9", "99.9", "99.9"};
    QTest::newRow("more than five fields")
        << "Pasta|delimiter|100|delimiter|1.5|delimiter|20|delimiter|3.2|delimiter|9" << false << QStringList{};
    QTest::newRow("four fields") << "Pasta|delimiter|100|delimiter|1.5|delimiter|20" << false << QStringList{};
    QTest::newRow("empty fat") << "Pasta|delimiter|100|delimiter|1.5|delimiter||delimiter|3.2" << false
                               << QStringList{};
    QTest::newRow("kcal above 999.9") << "Pasta|delimiter|1000|delimiter|1.5|delimiter|20|delimiter|3.2" << false
                                      << QStringList{};
    QTest::newRow("protein above 99.9") << "Pasta|delimiter|100|delimiter|100|delimiter|20|delimiter|3.2" << false
                                        << QStringList{};
    QTest::newRow("carbs not a number") << "Pasta|delimiter|100|delimiter|1.5|delimiter|20|delimiter|x" << false
                                        << QStringList{};
    QTest::newRow("blank name") << " |delimiter|100|delimiter|1.5|delimiter|20|delimiter|3.2" << false << QStringList{};
    // Any number field with a blank between digits.
    QTest::newRow("kcal 1 00") << "Pasta|delimiter|1 00|delimiter|1.5|delimiter|20|delimiter|3.2" << false
                               << QStringList{};
    QTest::newRow("protein 1 5") << "Pasta|delimiter|100|delimiter|1 5|delimiter|20|delimiter|3.2" << false
                                 << QStringList{};
    QTest::newRow("fat 2 0") << "Pasta|delimiter|100|delimiter|1.5|delimiter|2 0|delimiter|3.2" << false
                             << QStringList{};
    QTest::newRow("carbs 2 1.0") << "Pasta|delimiter|100|delimiter|1.5|delimiter|20|delimiter|2 1.0" << false
                                 << QStringList{};
    QTest::newRow("name of 201 characters")
        << QString(zv::exchange::MaxNameLength + 1, u'x') + "|delimiter|100|delimiter|1.5|delimiter|20|delimiter|3.2"
        << false << QStringList{};
}

// All five fields go into one list, so a failure prints the whole record at once.
void TestExchange::foodLines()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    QFETCH(QStringList, fields);

    const std::optional<FoodRecord> record = zv::exchange::parseFoodLine(line);
    QCOMPARE(record.has_value(), valid);
    if (valid)
        QCOMPARE((QStringList{record->name, record->kcal, record->protein, record->fat, record->carbs}), fields);
}

// ----- File names and dialogs ----------------------------------------------------------------------------------

void TestExchange::filePath_data()
{
    // The last extension of the file name is replaced, or added if there is none: .morvina for
    // activities and .morvinn for foods. Only the last path part counts, so a dot in a folder name
    // is no extension, and a trailing dot is an empty extension that gets replaced.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QString>("written");

    QTest::newRow("other extension") << "/home/u/list.txt" << FileKind::Activities << "/home/u/list.morvina";
    QTest::newRow("no extension") << "/home/u/list" << FileKind::Activities << "/home/u/list.morvina";
    QTest::newRow("already right") << "/home/u/list.morvina" << FileKind::Activities << "/home/u/list.morvina";
    QTest::newRow("the other kind's") << "/home/u/list.morvina" << FileKind::Foods << "/home/u/list.morvinn";
    QTest::newRow("only the last extension") << "/home/u/list.tar.gz" << FileKind::Foods << "/home/u/list.tar.morvinn";
    QTest::newRow("dot in a folder name") << "/home/u.v/list" << FileKind::Activities << "/home/u.v/list.morvina";
    QTest::newRow("trailing dot") << "/home/u/list." << FileKind::Activities << "/home/u/list.morvina";
    QTest::newRow("relative") << "list.txt" << FileKind::Foods << "list.morvinn";
}

void TestExchange::filePath()
{
    QFETCH(QString, chosen);
    QFETCH(FileKind, kind);
    QFETCH(QString, written);
    QCOMPARE(zv::exchange::exchangeFilePath(chosen, kind), written);
}

// filterText uses the "description|pattern" form, while dialogNameFilter gives the description
// alone with the pattern inside its parentheses.
void TestExchange::dialogTexts()
{
    QCOMPARE(zv::exchange::filterText(FileKind::Activities), QStringLiteral("ZV activity files (*.morvina)|*.morvina"));
    QCOMPARE(zv::exchange::filterText(FileKind::Foods), QStringLiteral("ZV foodstuff files (*.morvinn)|*.morvinn"));
    // QFileDialog reads the patterns from the parentheses; a second copy would show twice.
    QCOMPARE(zv::exchange::dialogNameFilter(FileKind::Activities), QStringLiteral("ZV activity files (*.morvina)"));
    QCOMPARE(zv::exchange::dialogNameFilter(FileKind::Foods), QStringLiteral("ZV foodstuff files (*.morvinn)"));
    QCOMPARE(zv::exchange::saveDialogTitle(), QStringLiteral("Save a morvin file"));
    QCOMPARE(zv::exchange::openDialogTitle(), QStringLiteral("Load a morvin file"));
}

// ----- Writing -------------------------------------------------------------------------------------------------

void TestExchange::bytesWritten()
{
    // The chosen name ends in .txt; the returned path is where the file really went, with the food
    // extension in its place.
    const QString dir = freshDir();
    const QString foods = zv::exchange::writeFoodFile(
                              dir + QStringLiteral("/mine.txt"),
                              {{QStringLiteral("Pasta"), QStringLiteral("100"), QStringLiteral("1.5"),
                                QStringLiteral("20"), QStringLiteral("3.2")}})
                              .path;
    QCOMPARE(foods, dir + QStringLiteral("/mine.morvinn"));
    QCOMPARE(readAll(foods), QByteArray("Pasta|delimiter|100|delimiter|1.5|delimiter|20|delimiter|3.2\r\n"));

    const QString activities = zv::exchange::writeActivityFile(dir + QStringLiteral("/list.txt"),
                                                               {{QStringLiteral("Evening walk"), QStringLiteral("2.5")},
                                                                {QStringLiteral("Rowing"), QStringLiteral(" 8.200")},
                                                                {QStringLiteral("Šetnja"), QStringLiteral("3")}})
                                   .path;
    QCOMPARE(activities, dir + QStringLiteral("/list.morvina"));
    // UTF-8 without a byte-order mark, CR LF after every line, the last included.
    QCOMPARE(readAll(activities),
             QByteArray("Evening walk|delimiter|2.5\r\nRowing|delimiter| 8.200\r\n\xC5\xA0"
                        "etnja|delimiter|3\r\n"));

    // No records: an empty file.
    const QString empty = zv::exchange::writeActivityFile(dir + QStringLiteral("/none"), {}).path;
    QVERIFY(QFileInfo(empty).isFile());
    QCOMPARE(readAll(empty), QByteArray());
    // Exactly the three written files: no .txt file under the chosen name and nothing else left
    // beside them.
    QCOMPARE(entriesOf(dir), (QStringList{"list.morvina", "mine.morvinn", "none.morvina"}));
}

// The second content is shorter than the first, so an in-place overwrite would leave the tail of
// the first line behind; only a whole replacement gives exactly one line.
void TestExchange::writeReplacesWhole()
{
    const QString dir = freshDir();
    const QString path = dir + QStringLiteral("/a.morvina");
    zv::exchange::writeLines(path,
                             {QStringLiteral("a long first line|delimiter|1"), QStringLiteral("second|delimiter|2")});
    zv::exchange::writeLines(path, {QStringLiteral("x|delimiter|1")});
    QCOMPARE(readAll(path), QByteArray("x|delimiter|1\r\n"));
    // The replacement leaves no extra file beside the target.
    QCOMPARE(entriesOf(dir), QStringList{"a.morvina"});
}

// Three ways the target cannot be written: its parent is a regular file, its folder is read-only,
// or a folder already has the target's name.
void TestExchange::refusedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("parent is a file") << "file";
    QTest::newRow("read-only folder") << "readonly";
    QTest::newRow("target is a folder") << "folder";
}

void TestExchange::refusedWriteLeavesNothing()
{
    QFETCH(QString, where);
    const QString dir = freshDir();
    QString target;
    if (where == QLatin1String("file")) {
        // A regular file "plain" stands where the target's folder should be, so no file can be
        // created beneath it.
        QVERIFY(writeFile(dir + QStringLiteral("/plain"), "x"));
        target = dir + QStringLiteral("/plain/list.morvina");
    } else if (where == QLatin1String("readonly")) {
        // Owner may read and enter the folder but not write into it.
        QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // A superuser writes into it all the same; then this row shows nothing.
        if (::access(QFile::encodeName(dir).constData(), W_OK) == 0) {
            // Write permission comes back before skipping, or the QTemporaryDir could not remove
            // this folder at the end.
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user may write into a read-only folder");
        }
        target = dir + QStringLiteral("/list.morvina");
    } else {
        target = dir + QStringLiteral("/list.morvina");
        // A folder takes the exact target name, so the file itself cannot be created there.
        QVERIFY(QDir().mkdir(target));
    }
    // The folder's contents before the write, compared after it to show the refused write added
    // nothing.
    const QStringList before = entriesOf(dir);

    try {
        zv::exchange::writeActivityFile(target, {{QStringLiteral("Walk"), QStringLiteral("2.5")}});
        // Permissions are restored in both branches before the checks, because QFAIL and a failing
        // QVERIFY2 return at once and would otherwise leave the folder read-only.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFAIL("the refused write did not fail");
    } catch (const FileError& e) {
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The error must name the target path, so the user can tell which file could not be
        // written.
        QVERIFY2(e.message().contains(target), qPrintable(e.message()));
    }
    QCOMPARE(entriesOf(dir), before);
}

// Each generated line is at least 35 bytes, so 2000 lines make over 70,000 bytes, far past the
// 4096-byte limit set below. The old one-line file must survive the failed write untouched.
void TestExchange::fullDiskKeepsTheOldFile()
{
    const QString dir = freshDir();
    const QString path = dir + QStringLiteral("/big.morvina");
    zv::exchange::writeLines(path, {QStringLiteral("old|delimiter|1")});

    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines.append(QStringLiteral("activity number %1|delimiter|5.994").arg(i));
    // Set in the catch, so the check after the block runs once the limit is gone.
    bool failed = false;
    {
        // Inside its own block the limit ends before readAll and the checks run; an early return
        // from QVERIFY still runs the destructor.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.ok());
        try {
            zv::exchange::writeLines(path, lines);
        } catch (const FileError&) {
            failed = true;
        }
    }
    QVERIFY2(failed, "a write beyond the space left was reported as done");
    // The old content is intact, so the failed write never truncated or overwrote the existing
    // file.
    QCOMPARE(readAll(path), QByteArray("old|delimiter|1\r\n"));
    // No partly written file remains next to the old one.
    QCOMPARE(entriesOf(dir), QStringList{"big.morvina"});
}

// ----- Encodings -----------------------------------------------------------------------------------------------

void TestExchange::utf8Validity_data()
{
    // Strict UTF-8: the empty array is valid, while overlong forms, surrogates, code points above
    // U+10FFFF, cut-off sequences, lone continuation bytes and FF are not.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ascii") << QByteArray("Walk|delimiter|2.5\r\n") << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("z caron") << QByteArray("\xC5\xBE") << true;
    QTest::newRow("euro sign") << QByteArray("\xE2\x82\xAC") << true;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("windows-1250 z caron") << QByteArray("Vo\x9Enja") << false;
    QTest::newRow("windows-1250 c acute at the end") << QByteArray("Kuc\xE6") << false;
    QTest::newRow("truncated") << QByteArray("\xE2\x82") << false;
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80z") << false;
    QTest::newRow("byte FF") << QByteArray("\xFF") << false;
}

void TestExchange::utf8Validity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(zv::exchange::isValidUtf8(bytes), valid);
}

// The table of our own against the C library's converter, byte by byte.
void TestExchange::windows1250MatchesTheSystemTable()
{
    // Converts CP1250 bytes to UTF-16LE units; iconv_open returns (iconv_t)-1 when the C library
    // has no such converter, and the test then skips.
    const iconv_t cd = ::iconv_open("UTF-16LE", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        QSKIP("the C library has no CP1250 converter here");
    QStringList differences;
    // Only the upper half of the byte range is compared.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char in = static_cast<char>(byte);
        // Room for two UTF-16 units, more than one byte can need.
        char16_t out[2] = {0, 0};
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // A byte iconv cannot convert is expected as U+FFFD, the replacement character, so
        // windows1250Char must give U+FFFD for the same bytes.
        const char16_t expected = done == static_cast<size_t>(-1) ? char16_t(0xFFFD) : out[0];
        const char16_t ours = zv::exchange::windows1250Char(static_cast<unsigned char>(byte));
        // Every mismatch is collected and reported together, instead of stopping at the first.
        if (ours != expected)
            differences << QStringLiteral("0x%1: U+%2, the system says U+%3")
                               .arg(byte, 2, 16)
                               .arg(int(ours), 4, 16, QLatin1Char('0'))
                               .arg(int(expected), 4, 16, QLatin1Char('0'));
    }
    ::iconv_close(cd);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void TestExchange::encodingsRead_data()
{
    // Every row holds the same three records; only the encoding, the mark and the line ends
    // change, so each must read to the same names.
    QTest::addColumn<QByteArray>("bytes");
    // "Kućni poslovi" (ć 0xE6) and "Vožnja bicikla" (ž 0x9E), and "Čišćenje" (Č 0xC8, š 0x9A, ć 0xE6).
    QTest::newRow("windows-1250") << QByteArray(
        "Ku\xE6ni poslovi|delimiter|3.5\r\nVo\x9Enja bicikla|delimiter|8\r\n\xC8i\x9A\xE6"
        "enje|delimiter| 3.300\r\n");
    const QByteArray utf8 = QStringLiteral("Kućni poslovi|delimiter|3.5\r\nVožnja bicikla|delimiter|8\r\nČišćenje"
                                           "|delimiter| 3.300\r\n")
                                .toUtf8();
    QTest::newRow("utf-8") << utf8;
    QTest::newRow("utf-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + utf8;
    // LF alone must end lines as CR LF does.
    QTest::newRow("utf-8, LF line ends") << QByteArray(utf8).replace("\r\n", "\n");
    // chopped(2) drops the final CR LF: the last line must still be read.
    QTest::newRow("utf-8, no line end at the end") << utf8.chopped(2);
    // UTF-8 lines with one Windows-1250 line among them: the encoding is decided line by line, not
    // once for the whole file.
    QTest::newRow("utf-8 with one windows-1250 line") << QStringLiteral("Kućni poslovi|delimiter|3.5\r\n").toUtf8()
            + QByteArray("Vo\x9Enja bicikla|delimiter|8\r\n")
            + QStringLiteral("Čišćenje|delimiter| 3.300\r\n").toUtf8();
    const QString text = QString::fromUtf8(utf8);
    QByteArray little("\xFF\xFE");
    QByteArray big("\xFE\xFF");
    // A QString yields UTF-16 units; every letter here fits in one unit, so two bytes per
    // character in each byte order give valid UTF-16 after the matching mark.
    for (const QChar c : text) {
        little += char(c.unicode() & 0xFF);
        little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xFF);
    }
    QTest::newRow("utf-16 little-endian with its mark") << little;
    QTest::newRow("utf-16 big-endian with its mark") << big;
}

// Goes through readActivityFile, so the whole path is tested: the file is read from disk, then
// decoded and split.
void TestExchange::encodingsRead()
{
    QFETCH(QByteArray, bytes);
    const QString path = freshDir() + QStringLiteral("/in.morvina");
    QVERIFY(writeFile(path, bytes));
    const zv::exchange::ActivityFile file = zv::exchange::readActivityFile(path);
    QCOMPARE(file.skippedLines, 0);
    QCOMPARE(
        namesOf(file.records),
        (QStringList{QStringLiteral("Kućni poslovi"), QStringLiteral("Vožnja bicikla"), QStringLiteral("Čišćenje")}));
    // The coefficient keeps its leading blank through every encoding.
    QCOMPARE(file.records.at(2).coefficient, QStringLiteral(" 3.300"));
}

// ----- Reading -------------------------------------------------------------------------------------------------

void TestExchange::oneWindows1250LineKeepsTheRest()
{
    // A record pasted from an older file into a new one: "Vožnja" with ž as the Windows-1250 byte 0x9E.
    const QByteArray bytes = QStringLiteral("Šetnja čćžđš|delimiter|3\r\n").toUtf8()
        + QByteArray("Vo\x9Enja|delimiter|8\r\n") + QStringLiteral("Đački ručak|delimiter|2\r\n").toUtf8();
    // parseActivityFile takes the bytes directly, with no file on disk.
    const zv::exchange::ActivityFile file = zv::exchange::parseActivityFile(bytes);
    QCOMPARE(file.skippedLines, 0);
    QCOMPARE(namesOf(file.records),
             (QStringList{QStringLiteral("Šetnja čćžđš"), QStringLiteral("Vožnja"), QStringLiteral("Đački ručak")}));
}

void TestExchange::skippedLinesAreCountedAndNamed()
{
    // Empty and blank-only lines neither import nor count as skipped, yet they still count in the
    // line numbers, which start at 1: the first skipped line is therefore 3.
    const QByteArray bytes = "Good|delimiter|2.5\r\n"          // 1
                             "\r\n"                            // 2 empty: passed over silently
                             "no delimiter here\r\n"           // 3 skipped
                             "Bad|delimiter|fast\r\n"          // 4 skipped
                             "   \r\n"                         // 5 blanks: passed over silently
                             "a|delimiter|b|delimiter|c\r\n"   // 6 skipped
                             "Also good|delimiter| 3.000\r\n"; // 7
    const zv::exchange::ActivityFile file = zv::exchange::parseActivityFile(bytes);
    QCOMPARE(namesOf(file.records), (QStringList{"Good", "Also good"}));
    QCOMPARE(file.skippedLines, 3);
    QCOMPARE(file.firstSkippedLine, 3);

    // The valid lines reach the catalog; the skipped ones do not.
    const QString path = freshDir() + QStringLiteral("/exercise.db");
    // Opens a database file in the fresh folder; the catalog tables for the language code are
    // created next, before the Catalog uses them.
    const Database db = Database::open({path, QString(), false, true});
    zv::store::createCatalogTables(db, QStringLiteral("en"));
    const Catalog catalog(db, QStringLiteral("en"));
    // The count returned is the number of records imported, one per valid line.
    QCOMPARE(catalog.importActivities(file.records), 2);
    QCOMPARE(namesOf(catalog.exportActivities()), (QStringList{"Good", "Also good"}));
    // The coefficient is kept as the text read, leading blank included.
    QCOMPARE(catalog.exportActivities().at(1).coefficient, QStringLiteral(" 3.000"));

    const zv::exchange::FoodFile foods = zv::exchange::parseFoodFile(
        "\n\nPasta|delimiter|100|delimiter|1.5|delimiter|20\nPasta|delimiter|100|"
        "delimiter|1.5|delimiter|20|delimiter|3.2\n");
    QCOMPARE(foods.records.size(), 1);
    QCOMPARE(foods.skippedLines, 1);
    QCOMPARE(foods.firstSkippedLine, 3);

    // Empty input: no records, nothing skipped, and 0 as the first skipped line, since no line
    // exists.
    const zv::exchange::ActivityFile none = zv::exchange::parseActivityFile(QByteArray());
    QVERIFY(none.records.isEmpty());
    QCOMPARE(none.skippedLines, 0);
    QCOMPARE(none.firstSkippedLine, 0);
}

// A skipped count of -1 means the row does not check it: what random bytes split into is not
// fixed.
void TestExchange::nothingImportedSaysWhy_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("message");

    const QString notText = QStringLiteral("Nothing was imported: the file holds zero bytes, so it is no text in UTF-8 "
                                           "or Windows-1250. A file in UTF-16 must begin with its byte-order mark.");
    // A fixed seed of 7 gives the same 4096 bytes on every run, so a failure can be repeated.
    QByteArray noise(4096, '\0');
    QRandomGenerator random(7);
    for (char& c : noise)
        c = char(random.bounded(256));
    QTest::newRow("random bytes") << noise << -1 << notText;
    // Two records in UTF-16 without the mark: two lines skipped, not one more for each half of every line end.
    QByteArray utf16;
    for (const char c : QByteArray("Walking|delimiter|3.5\r\nRowing|delimiter|8\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    QTest::newRow("utf-16 without its mark") << utf16 << 2 << notText;
    QTest::newRow("empty") << QByteArray() << 0 << QStringLiteral("Nothing was imported: the file holds no entries.");
    QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n\t\r\n") << 0
                                      << QStringLiteral("Nothing was imported: the file holds no entries.");
    QTest::newRow("no valid line") << QByteArray("Walking\r\n\r\nRowing|delimiter|fast\r\n") << 2
                                   << QStringLiteral("Nothing was imported: no line of the file holds a valid entry. "
                                                     "2 lines were skipped because they hold no valid entry; the "
                                                     "first is line 1.");
}

// The same bytes go through both parsers, and each importMessage overload must give the same text.
void TestExchange::nothingImportedSaysWhy()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, skipped);
    QFETCH(QString, message);
    const zv::exchange::ActivityFile activities = zv::exchange::parseActivityFile(bytes);
    QVERIFY(activities.records.isEmpty());
    if (skipped >= 0)
        QCOMPARE(activities.skippedLines, skipped);
    QCOMPARE(zv::exchange::importMessage(activities), message);
    // No message for an import that brought nothing may speak of success.
    QVERIFY(!message.contains(QStringLiteral("success"), Qt::CaseInsensitive));
    const zv::exchange::FoodFile foods = zv::exchange::parseFoodFile(bytes);
    QVERIFY(foods.records.isEmpty());
    QCOMPARE(zv::exchange::importMessage(foods), message);
}

// One skipped line takes the singular wording and names its line; more give the count and the
// first line.
void TestExchange::importMessage_data()
{
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("message");
    const QString done = QStringLiteral("The import of the user's activities successfully completed. Click OK and wait "
                                        "until the data from the base are loaded.");
    QTest::newRow("nothing skipped") << 0 << 0 << done;
    QTest::newRow("one") << 1 << 4
                         << done + QStringLiteral(" One line was skipped because it holds no valid entry: line 4.");
    QTest::newRow("three") << 3 << 3
                           << done
            + QStringLiteral(" 3 lines were skipped because they hold no valid entry; the first is line 3.");
}

void TestExchange::importMessage()
{
    QFETCH(int, skipped);
    QFETCH(int, first);
    QFETCH(QString, message);
    // The imported count of 2 appears in none of the expected texts; only the skipped count and
    // the first skipped line change the message.
    QCOMPARE(zv::exchange::importMessage(2, skipped, first), message);
}

void TestExchange::oversizedFileIsRefused()
{
    const QString dir = freshDir();
    const QString largest = dir + QStringLiteral("/largest.morvina");
    const QString over = dir + QStringLiteral("/over.morvina");
    {
        // Sparse files of the sizes around the limit: zero bytes, which are no text.
        QFile a(largest);
        // resize fills with zero bytes, and a file system may store them without using blocks;
        // MaxFileSize is the largest size still read.
        QVERIFY(a.open(QIODevice::WriteOnly) && a.resize(zv::exchange::MaxFileSize));
        QFile b(over);
        QVERIFY(b.open(QIODevice::WriteOnly) && b.resize(zv::exchange::MaxFileSize + 1));
    }
    const zv::exchange::ActivityFile file = zv::exchange::readActivityFile(largest);
    QCOMPARE(file.records.size(), 0);
    // A file of exactly MaxFileSize is read whole, then refused as text because it holds zero
    // bytes; no line is counted as skipped.
    QVERIFY(file.zeroBytes); // read whole, and reported as no text
    QCOMPARE(file.skippedLines, 0);

    try {
        // One byte more is refused before any reading, with the limit named in the message.
        zv::exchange::readActivityFile(over);
        QFAIL("a file above the limit was read");
    } catch (const FileError& e) {
        QCOMPARE(e.message(), QStringLiteral("The file %1 is larger than 10 MB and was not imported.").arg(over));
    }
    // The food reader keeps the same size limit.
    QVERIFY_THROWS_EXCEPTION(FileError, zv::exchange::readFoodFile(over));
}

void TestExchange::exportTheImportWouldRefuseIsNotWritten()
{
    const QString dir = freshDir();
    // Names of 180 characters: 60,000 records make about 11.9 MB.
    const QString name(180, u'n');
    const QList<ActivityRecord> many(60000, ActivityRecord{name, QStringLiteral("2.5")});
    // Each line is the 180-character name, 11 for the delimiter, 3 for "2.5" and 2 for CR LF, 196
    // bytes; 60,000 lines make 11,760,000 bytes, above the 10,485,760 an import takes.
    const qint64 size = 60000LL * (180 + 11 + 3 + 2);
    try {
        zv::exchange::writeActivityFile(dir + QStringLiteral("/many"), many);
        QFAIL("an export larger than the import takes was written");
    } catch (const FileError& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("The 60000 records would make a file of %1 bytes, but an import takes "
                                "files of at most 10485760 bytes (10 MB). Nothing was written.")
                     .arg(size));
    }
    // The refused export leaves the folder empty: no target and no partial file.
    QCOMPARE(entriesOf(dir), QStringList());

    // Right at the limit the file is written and reads back whole.
    const qsizetype line = 180 + 11 + 3 + 2;
    // 10,485,760 / 196 gives 53,498 full lines, which take 10,485,608 bytes and leave 152; a last
    // name of 152 - 16 = 136 characters fills the file to exactly MaxFileSize.
    QList<ActivityRecord> fitting(zv::exchange::MaxFileSize / line, ActivityRecord{name, QStringLiteral("2.5")});
    const qsizetype rest = zv::exchange::MaxFileSize % line;
    fitting.append(ActivityRecord{QString(rest - 11 - 3 - 2, u'r'), QStringLiteral("2.5")});
    const QString path = zv::exchange::writeActivityFile(dir + QStringLiteral("/fits"), fitting).path;
    QCOMPARE(QFileInfo(path).size(), zv::exchange::MaxFileSize);
    // All 53,499 records read back: the exact limit is accepted on both sides.
    QCOMPARE(zv::exchange::readActivityFile(path).records.size(), fitting.size());
}

void TestExchange::exportMakesOlderNamesTravel()
{
    // Names an older version let through, as the catalog holds them.
    const QString dir = freshDir();
    // Names held in the catalog with a CR LF, a tab, the delimiter text, a bell character and
    // U+2028; only the last name travels unchanged, so four names count as changed.
    const QList<ActivityRecord> stored{{QStringLiteral("Morning\r\nwalk"), QStringLiteral("2.5")},
                                       {QStringLiteral("Tab\there"), QStringLiteral("3")},
                                       {QStringLiteral("a|delimiter|b"), QStringLiteral("4")},
                                       {QStringLiteral("Bell\x07 and line\u2028separator"), QStringLiteral("5")},
                                       {QStringLiteral("Šetnja"), QStringLiteral("6")}};
    const zv::exchange::ExportResult written = zv::exchange::writeActivityFile(dir + QStringLiteral("/old"), stored);
    QCOMPARE(written.changedNames, 4);
    QCOMPARE(zv::exchange::exportMessage(written.changedNames),
             QStringLiteral("The file was written. 4 names held line breaks, tabs, other control characters or the "
                            "text \"|delimiter|\"; they were written with blanks in their place."));
    // Five records and five CR LF: no name breaks a line of the file.
    QCOMPARE(readAll(written.path).count("\r\n"), 5);

    const zv::exchange::ActivityFile file = zv::exchange::readActivityFile(written.path);
    QCOMPARE(file.skippedLines, 0);
    // Each control character turns into one blank, so CR LF gives two blanks and the bell next to
    // a blank gives two; the delimiter's bars give way to blanks, leaving "a delimiter b".
    QCOMPARE(namesOf(file.records),
             (QStringList{QStringLiteral("Morning  walk"), QStringLiteral("Tab here"), QStringLiteral("a delimiter b"),
                          QStringLiteral("Bell  and line separator"), QStringLiteral("Šetnja")}));
    // With the delimiter text gone from the name, the line splits into two fields and the
    // coefficient stays "4".
    QCOMPARE(file.records.at(2).coefficient, QStringLiteral("4"));

    // The same chosen name "old" gets the food extension, so the activity file written above is
    // not replaced.
    const zv::exchange::ExportResult foods = zv::exchange::writeFoodFile(
        dir + QStringLiteral("/old"),
        {{QStringLiteral("Pita\n"), QStringLiteral("100"), QStringLiteral("1.5"), QStringLiteral("20"),
          QStringLiteral("3.2")}});
    QCOMPARE(foods.changedNames, 1);
    QCOMPARE(readAll(foods.path), QByteArray("Pita |delimiter|100|delimiter|1.5|delimiter|20|delimiter|3.2\r\n"));
    QCOMPARE(zv::exchange::exportMessage(1),
             QStringLiteral("The file was written. One name held a line break, a tab, another control character or "
                            "the text \"|delimiter|\"; it was written with blanks in their place."));
    // Names that travel as they are give no message.
    QCOMPARE(zv::exchange::writeActivityFile(dir + QStringLiteral("/new"), stored.mid(4)).changedNames, 0);
    QCOMPARE(zv::exchange::exportMessage(0), QString());
}

void TestExchange::missingFileIsAnError()
{
    const QString dir = freshDir();
    const QString missing = dir + QStringLiteral("/missing.morvina");
    try {
        zv::exchange::readActivityFile(missing);
        QFAIL("a missing file was read");
    } catch (const FileError& e) {
        // The message names the path that could not be read.
        QCOMPARE(e.message(), QStringLiteral("Unable to read %1").arg(missing));
    }
    // A folder in place of a file fails the same way as a missing file.
    QVERIFY_THROWS_EXCEPTION(FileError, zv::exchange::readFoodFile(dir)); // a folder
}

// ----- Round trips through a catalog ---------------------------------------------------------------------------

void TestExchange::exportThenImportIntoAnEmptySet()
{
    // A catalog row with custom 0 and id 500 comes first; the export below never includes it, and
    // it sets the highest id the imported rows follow.
    const QString dir = freshDir();
    const Database db = Database::open({dir + QStringLiteral("/exercise.db"), QString(), false, true});
    zv::store::createCatalogTables(db, QStringLiteral("en"));
    db.exec(QStringLiteral("INSERT INTO en_potrosnja_podkategorije (id, id_kategorije, koeficijent, ime, slika, demo, "
                           "custom) VALUES (500, 3, '4', 'Catalog row', 'x', 1, 0)"));
    const Catalog catalog(db, QStringLiteral("en"));
    const QList<ActivityRecord> mine{{QStringLiteral("  Hiking  "), QStringLiteral(" 8.200")},
                                     {QStringLiteral("Kućni poslovi"), QStringLiteral("  .5  ")},
                                     {QStringLiteral("Evening walk"), QStringLiteral("2.5")}};
    for (const ActivityRecord& r : mine)
        QVERIFY(catalog.addActivity(r.name, r.coefficient));

    const QString path =
        zv::exchange::writeActivityFile(dir + QStringLiteral("/mine"), catalog.exportActivities()).path;
    for (const ActivityRecord& r : mine)
        QVERIFY(catalog.removeActivity(r.name));
    QVERIFY(catalog.exportActivities().isEmpty());
    // After the three removals the highest id left is that of the catalog row, 500.
    const qint64 highest = catalog.lastId(Catalog::Table::Activities);
    QCOMPARE(highest, 500);

    const zv::exchange::ActivityFile file = zv::exchange::readActivityFile(path);
    QCOMPARE(file.skippedLines, 0);
    // Importing into a set with none of the user's rows must give back all three.
    QCOMPARE(catalog.importActivities(file.records), 3);

    const QList<ActivityRecord> again = catalog.exportActivities();
    QCOMPARE(namesOf(again), namesOf(mine));
    for (qsizetype i = 0; i < mine.size(); ++i) {
        QCOMPARE(again.at(i).coefficient, mine.at(i).coefficient);
        const auto rows = catalog.activitiesByName(mine.at(i).name);
        QCOMPARE(rows.size(), 1);
        // Imported rows get the next ids in file order: 501, 502 and 503.
        QCOMPARE(rows.at(0).id, highest + 1 + i);
        // Each imported row is filed under the custom activity category, with the picture name
        // "korisnik" and the custom flag set.
        QCOMPARE(rows.at(0).categoryId, Catalog::CustomActivityCategoryId);
        QCOMPARE(rows.at(0).picture, QStringLiteral("korisnik"));
        QVERIFY(rows.at(0).custom);
    }
}

void TestExchange::foodsRoundTrip()
{
    const QString dir = freshDir();
    const Database db = Database::open({dir + QStringLiteral("/exercise.db"), QString(), false, true});
    // Catalog tables for the "sr" language code, so the round trip also runs on a catalog other
    // than "en".
    zv::store::createCatalogTables(db, QStringLiteral("sr"));
    const Catalog catalog(db, QStringLiteral("sr"));
    QVERIFY(catalog.addFood(QStringLiteral(" Burek sa sirom "), QStringLiteral("300.0"), QStringLiteral(" 8.5"),
                            QStringLiteral("20.1"), QStringLiteral("  .5")));
    QVERIFY(catalog.addFood(QStringLiteral("Pasta"), QStringLiteral("100"), QStringLiteral("1.5"), QStringLiteral("20"),
                            QStringLiteral("3.2")));
    const QList<FoodRecord> before = catalog.exportFoods();

    const QString path = zv::exchange::writeFoodFile(dir + QStringLiteral("/hrana.txt"), before).path;
    // The chosen .txt name is written with the food extension.
    QCOMPARE(path, dir + QStringLiteral("/hrana.morvinn"));
    const zv::exchange::FoodFile file = zv::exchange::readFoodFile(path);
    QCOMPARE(file.skippedLines, 0);
    QCOMPARE(catalog.importFoods(file.records), 2);

    const QList<FoodRecord> after = catalog.exportFoods();
    // The import adds rows next to the two already there: two before, four after.
    QCOMPARE(after.size(), 4);
    for (qsizetype i = 0; i < 2; ++i) {
        const FoodRecord& a = before.at(i);
        // The imported rows come after the original two in the export, so record i is compared
        // with record i + 2.
        const FoodRecord& b = after.at(i + 2);
        QCOMPARE((QStringList{b.name, b.kcal, b.protein, b.fat, b.carbs}),
                 (QStringList{a.name, a.kcal, a.protein, a.fat, a.carbs}));
    }
    // Two rows named "Pasta": the import adds rows without checking for existing names.
    QCOMPARE(catalog.foodsByName(QStringLiteral("Pasta")).size(), 2); // no comparison with existing rows
}

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
