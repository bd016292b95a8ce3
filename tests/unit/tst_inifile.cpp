/*
 * Tests zv::IniFile, which reads and edits a settings file of bracketed sections and key=value
 * lines. Most tests put chosen bytes on disk in a temporary folder, make one IniFile call, then
 * check both the returned value and the exact bytes of the file afterwards. That pins the parsing
 * rules: names match without regard to case, values are trimmed, text is cut at 2047 units and
 * integers must be whole and strict. It also pins the editing rules: keep spellings, line ends,
 * comments and unknown lines. Other tests cover permissions, refused or failed writes that must
 * leave the old file whole, the zv::keys table, and the typed read/write calls built on that
 * table, which the readTyped and defaultOf helpers bring to one QVariant form.
 */
#include "core/error.h"
#include "core/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using zv::IniFile;
using zv::keys::KeyInfo;

namespace {

// Reads a key of the table by its name through the typed read of its own type.
QVariant readTyped(const IniFile& ini, const QString& name)
{
    namespace k = zv::keys;
    // Each loop lists the keys of one C++ key type, so that ini.read(key) resolves to that type's
    // overload at compile time; a name is looked up by exact, case-sensitive equality with
    // key.name.
    for (const k::TextKey& key : {k::Language, k::TablePrefix, k::Name, k::NutrientReference})
        if (name == QLatin1String(key.name))
            return ini.read(key);
    // The four lists hold 4 + 10 + 5 + 10 = 29 keys, the same count that settingsTableIsConsistent
    // demands of the table.
    for (const k::IntegerKey& key : {k::Duration, k::FatLevel, k::ColorStyle, k::Portion, k::Age, k::Height,
                                     k::StartWeight, k::GoalWeight, k::CurrentWeight, k::LifeStyle})
        if (name == QLatin1String(key.name))
            return ini.read(key);
    for (const k::FlagKey& key : {k::LoadImages, k::StartMaximized, k::Chart3D, k::Female, k::NutrientReferenceScaled})
        if (name == QLatin1String(key.name))
            return ini.read(key);
    // Optional integers come back as std::optional<int> and need their own conversion below.
    for (const k::OptionalIntegerKey& key :
         {k::OwnBudget, k::OwnFat, k::OwnSaturatedFat, k::OwnCholesterol, k::OwnProtein, k::OwnSodium,
          k::OwnCarbohydrate, k::OwnFiber, k::OwnSugars, k::OwnCalcium})
        if (name == QLatin1String(key.name)) {
            const std::optional<int> value = ini.read(key);
            // An unset optional becomes a null QVariant, the same value defaultOf gives for this
            // type and the "unset" rows of typedRead_data expect.
            return value ? QVariant(*value) : QVariant();
        }
    // A name found in none of the lists returns this marker text, so a data row or table entry
    // without a typed key shows up in the failing compare by its name.
    return QStringLiteral("<no typed key %1>").arg(name);
}

// Turns a table entry's default, stored as text, into the QVariant that readTyped returns for that
// key's type, so the two can be compared directly.
QVariant defaultOf(const KeyInfo& key)
{
    switch (key.type) {
    case KeyInfo::Type::Integer:
        // For example, a default text of "60" gives the int 60.
        return key.defaultValue.toInt();
    case KeyInfo::Type::Flag:
        // Any default text other than "0" counts as true, so "1" gives true and "0" gives false.
        return key.defaultValue != QLatin1String("0");
    case KeyInfo::Type::OptionalInteger:
        return QVariant(); // unset
    case KeyInfo::Type::Text:
        break;
    }
    // Text keys, and any type the switch does not handle, keep the default text as it is.
    return key.defaultValue;
}

// Chooses the untyped read or write overload a data row exercises; rows carry it as int because
// the data column is declared int.
enum Kind { Text, Integer, Boolean };

// Returns a null array when the file cannot be opened, so a missing file compares equal to a null
// or empty expected array.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Truncate makes sure that bytes left by an earlier row are fully replaced; on failure the path is
// printed.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    // A short write would leave a different file than the row describes, so the written count must
    // equal the full size.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Whether the current user can still create files in a folder after its write permission was taken away (root
// can); then a read-only folder proves nothing.
bool canCreateIn(const QString& dir)
{
    // Tries to create a file named probe in the folder. When that succeeds, the file is removed
    // again so the folder holds only what the test put there.
    QFile probe(dir + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

} // namespace

// QTest runs the private slots in their declared order; a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void cutsLongTextWithoutSplittingACharacter();

    void write_data();
    void write();
    void heightWrittenByHandIsReplacedBySave();
    void closeWritesOnlyDurationAndPortion();
    void writtenValuesReadBack();
    // Checks that a value of 1 << 20 units is written whole, while reading it gives only the first
    // 2047 units.
    void hugeValueIsStoredWholeAndReadCut();
    void keepsFilePermissions();
    void aNewFileIsTheOwnersAlone();

    void refusedWrite_data();
    void refusedWrite();
    // Checks that a write stopped by a file-size limit throws and leaves the old file and the
    // folder as they were.
    void failedWriteLeavesOldFileWhole();

    // Checks the zv::keys table: entry count, sections, names unique without regard to case, and
    // defaults within range.
    void settingsTableIsConsistent();
    void missingKeysReadAsTheirDefaults();
    void typedRead_data();
    void typedRead();
    void typedEntriesReadBack();

private:
    // One folder for the whole test object, removed with it. Tests that change folder permissions
    // make a folder of their own instead.
    QTemporaryDir m_dir;
    // Most tests share the one name zv.ini, so each test removes or overwrites that file before
    // relying on its content.
    QString iniPath(const QString& name = QStringLiteral("zv.ini")) const { return m_dir.filePath(name); }
};

void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("content"); // a null array: no file at all
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    // The fallback handed to the read call; expected is what the call must return.
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("expected");

    // Shared content for the row that asks for a key the section lacks.
    const QByteArray morvin = "[Morvin]\nGender=1\nAge=30\nime=Ana\n";

    // Both the section and the key are matched without regard to case: "[MORVIN]" and "VISINA"
    // answer "Morvin" and "Visina".
    QTest::newRow("section and key in another case") << QByteArray("[MORVIN]\nVISINA=172\n") << "Morvin"
                                                     << "Visina" << int(Integer) << QVariant(180) << QVariant(172);
    // The same match holds the other way round, so a lower-case key written by a save is found
    // under its capitalised name.
    QTest::newRow("key spelled as written by save") << QByteArray("[Morvin]\nvisina=175\n") << "Morvin"
                                                    << "Visina" << int(Integer) << QVariant(180) << QVariant(175);
    // Blanks around the section name inside the brackets, around the key, and around the value
    // (tab included) are dropped; the inner blank of the value stays.
    QTest::newRow("value and names trimmed") << QByteArray("  [ Morvin ]  \n  ime  =   Ana Marija \t \n") << "Morvin"
                                             << "ime" << int(Text) << QVariant("") << QVariant("Ana Marija");
    // Only the first '=' separates key from value; later ones belong to the value.
    QTest::newRow("value keeps inner equals signs") << QByteArray("[S]\nurl=a=b=c\n") << "S"
                                                    << "url" << int(Text) << QVariant("") << QVariant("a=b=c");
    // 2047 is the longest text kept: 2047 letters come back whole.
    QTest::newRow("text 2047 kept whole") << QByteArray("[S]\nt=" + QByteArray(2047, 'a') + "\n") << "S"
                                          << "t" << int(Text) << QVariant("") << QVariant(QString(2047, u'a'));
    // 2050 letters come back cut to the first 2047.
    QTest::newRow("text cut at 2047") << QByteArray("[S]\nt=" + QByteArray(2047, 'a') + "bcd\n") << "S"
                                      << "t" << int(Text) << QVariant("") << QVariant(QString(2047, u'a'));
    // A key that is present with an empty value returns the empty text, not the fallback.
    QTest::newRow("empty text is empty, not the default") << QByteArray("[Morvin]\nime=\n") << "Morvin"
                                                          << "ime" << int(Text) << QVariant("nobody") << QVariant("");
    QTest::newRow("text missing key") << morvin << "Morvin"
                                      << "tezina-start" << int(Text) << QVariant("100") << QVariant("100");
    // The value bytes are decoded as UTF-8.
    QTest::newRow("utf-8 text") << QByteArray("[Morvin]\nime=\xc4\x90or\xc4\x91\x65 \xc5\xa0\xc4\x87\x65pan\n")
                                << "Morvin"
                                << "ime" << int(Text) << QVariant("") << QVariant(QStringLiteral(u"Đorđe Šćepan"));
    // A byte that is not valid UTF-8 becomes U+FFFD instead of failing the read.
    QTest::newRow("invalid utf-8 decodes with replacement")
        << QByteArray("[Morvin]\nime=Ana\xff\n") << "Morvin"
        << "ime" << int(Text) << QVariant("") << QVariant(QStringLiteral(u"Ana\uFFFD"));
    // The UTF-8 byte order mark is skipped, so the first line is still seen as a section header.
    QTest::newRow("byte order mark before first section") << QByteArray("\xEF\xBB\xBF[Morvin]\nAge=30\n") << "Morvin"
                                                          << "Age" << int(Integer) << QVariant(18) << QVariant(30);

    // A 0x prefix reads hex: 3 * 16 + 12 = 60.
    QTest::newRow("hex 0x3C") << QByteArray("[Settings]\nmin=0x3C\n") << "Settings"
                              << "min" << int(Integer) << QVariant(60) << QVariant(60);
    // Prefix and hex digits are accepted in either case; the fallback of 1 shows that the 60 came
    // from the file.
    QTest::newRow("hex 0X3c") << QByteArray("[Settings]\nmin=0X3c\n") << "Settings"
                              << "min" << int(Integer) << QVariant(1) << QVariant(60);
    // A prefix with no digits after it is not a number, so the fallback is returned.
    QTest::newRow("0x alone is no number") << QByteArray("[Settings]\nmin=0x\n") << "Settings"
                                           << "min" << int(Integer) << QVariant(60) << QVariant(60);
    QTest::newRow("bad hex digit") << QByteArray("[Settings]\nmin=0x3G\n") << "Settings"
                                   << "min" << int(Integer) << QVariant(60) << QVariant(60);
    // Eight hex digits are taken as a 32-bit pattern, so 0xFFFFFFFF gives -1 rather than the
    // fallback.
    QTest::newRow("hex fills 32 bits") << QByteArray("[Settings]\nmin=0xFFFFFFFF\n") << "Settings"
                                       << "min" << int(Integer) << QVariant(60) << QVariant(-1);
    QTest::newRow("negative") << QByteArray("[Settings]\nmin=-5\n") << "Settings"
                              << "min" << int(Integer) << QVariant(60) << QVariant(-5);
    // A leading plus sign is accepted.
    QTest::newRow("plus sign") << QByteArray("[Settings]\nmin=+7\n") << "Settings"
                               << "min" << int(Integer) << QVariant(60) << QVariant(7);
    QTest::newRow("sign alone") << QByteArray("[Settings]\nmin=-\n") << "Settings"
                                << "min" << int(Integer) << QVariant(60) << QVariant(60);
    // The whole value must be a number: trailing letters, an inner blank, a decimal point or an
    // empty value each give the fallback.
    QTest::newRow("trailing letters") << QByteArray("[Settings]\nmin=12abc\n") << "Settings"
                                      << "min" << int(Integer) << QVariant(60) << QVariant(60);
    QTest::newRow("blank inside digits") << QByteArray("[Settings]\nmin=1 2\n") << "Settings"
                                         << "min" << int(Integer) << QVariant(60) << QVariant(60);
    QTest::newRow("decimal point") << QByteArray("[Settings]\nmin=1.5\n") << "Settings"
                                   << "min" << int(Integer) << QVariant(60) << QVariant(60);
    QTest::newRow("empty integer") << QByteArray("[Settings]\nmin=\n") << "Settings"
                                   << "min" << int(Integer) << QVariant(60) << QVariant(60);
    QTest::newRow("largest integer") << QByteArray("[Settings]\nmin=2147483647\n") << "Settings"
                                     << "min" << int(Integer) << QVariant(60) << QVariant(2147483647);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit int before negation.
    QTest::newRow("smallest integer") << QByteArray("[Settings]\nmin=-2147483648\n") << "Settings"
                                      << "min" << int(Integer) << QVariant(60) << QVariant(int(-2147483647 - 1));
    // One past the int range is treated as no number, not wrapped, so the fallback is returned.
    QTest::newRow("integer overflow") << QByteArray("[Settings]\nmin=2147483648\n") << "Settings"
                                      << "min" << int(Integer) << QVariant(60) << QVariant(60);

    // Booleans are read as integers: 0 is false and any other number is true.
    QTest::newRow("gender 0 is male") << QByteArray("[Morvin]\nGender=0\n") << "Morvin"
                                      << "Gender" << int(Boolean) << QVariant(true) << QVariant(false);
    QTest::newRow("gender 2 is female") << QByteArray("[Morvin]\nGender=2\n") << "Morvin"
                                        << "Gender" << int(Boolean) << QVariant(false) << QVariant(true);
    // The hex form counts for booleans too, so 0x1 is true.
    QTest::newRow("gender hex is female") << QByteArray("[Morvin]\nGender=0x1\n") << "Morvin"
                                          << "Gender" << int(Boolean) << QVariant(false) << QVariant(true);
    // Words such as male or true are not numbers, so the fallback is returned whatever it is.
    QTest::newRow("gender male gives default true") << QByteArray("[Morvin]\nGender=male\n") << "Morvin"
                                                    << "Gender" << int(Boolean) << QVariant(true) << QVariant(true);
    QTest::newRow("bool true text gives default false")
        << QByteArray("[Settings]\nStartMaximized=true\n") << "Settings"
        << "StartMaximized" << int(Boolean) << QVariant(false) << QVariant(false);

    // A null content means that no file is written; the fallback is returned and exists() is
    // false.
    QTest::newRow("missing file") << QByteArray() << "Morvin"
                                  << "Age" << int(Integer) << QVariant(18) << QVariant(18);
    QTest::newRow("missing file bool") << QByteArray() << "Morvin"
                                       << "Gender" << int(Boolean) << QVariant(true) << QVariant(true);
    // An empty file exists but holds nothing, so the fallback is returned.
    QTest::newRow("empty file") << QByteArray("") << "Morvin"
                                << "Age" << int(Integer) << QVariant(18) << QVariant(18);
    QTest::newRow("missing section") << QByteArray("[Settings]\nAge=40\n") << "Morvin"
                                     << "Age" << int(Integer) << QVariant(18) << QVariant(18);
    // A key above the first header belongs to no section and is not found under Morvin.
    QTest::newRow("key before any section belongs to none") << QByteArray("Age=40\n[Morvin]\nGender=1\n") << "Morvin"
                                                            << "Age" << int(Integer) << QVariant(18) << QVariant(18);
    // A section ends at the next header, so Age under Settings is not seen from Morvin.
    QTest::newRow("key of the next section is not ours")
        << QByteArray("[Morvin]\nGender=1\n[Settings]\nAge=40\n") << "Morvin"
        << "Age" << int(Integer) << QVariant(18) << QVariant(18);

    // The CR of a CR LF line end is not part of the value.
    QTest::newRow("CR LF text has no CR") << QByteArray("[Morvin]\r\nime=Ana\r\nAge=30\r\n") << "Morvin"
                                          << "ime" << int(Text) << QVariant("") << QVariant("Ana");
    QTest::newRow("CR LF integer") << QByteArray("[Morvin]\r\nime=Ana\r\nAge=30\r\n") << "Morvin"
                                   << "Age" << int(Integer) << QVariant(18) << QVariant(30);
    QTest::newRow("last line without line end") << QByteArray("[Morvin]\nAge=30") << "Morvin"
                                                << "Age" << int(Integer) << QVariant(18) << QVariant(30);
    // Lines starting with ';' or '#' and lines without '=' are skipped. "[broken" has no closing
    // bracket and does not start a section, so Age=31 still counts as part of Morvin.
    QTest::newRow("comments and junk are skipped")
        << QByteArray("; Age=1\n[Morvin]\njunk without equals\n; Age=2\n# Age=3\n[broken\nAge=31\n") << "Morvin"
        << "Age" << int(Integer) << QVariant(18) << QVariant(31);
    // Of two keys that differ only in case, the one earlier in the file is returned: 30, not 40.
    QTest::newRow("duplicate key: first wins") << QByteArray("[Morvin]\nAge=30\nage=40\n") << "Morvin"
                                               << "AGE" << int(Integer) << QVariant(18) << QVariant(30);
    // Sections that repeat under any case are all searched in file order, so Age=30 in [morvin]
    // wins over Age=40 in [MORVIN].
    QTest::newRow("duplicate section: first key wins")
        << QByteArray("[Morvin]\nGender=1\n[Settings]\nmin=5\n[morvin]\nAge=30\n[MORVIN]\nAge=40\n") << "Morvin"
        << "Age" << int(Integer) << QVariant(18) << QVariant(30);
}

void TestIniFile::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, expected);

    const QString path = iniPath();
    // Removing first keeps a file from an earlier row from standing in for a row that wants no
    // file.
    QFile::remove(path);
    if (!content.isNull())
        writeAll(path, content);
    const IniFile ini(path);
    // exists() must follow whether the row wrote a file; reading does not create one.
    QCOMPARE(ini.exists(), !content.isNull());

    switch (kind) {
    case Text:
        QCOMPARE(ini.readString(section, key, defaultValue.toString()), expected.toString());
        break;
    case Integer:
        QCOMPARE(ini.readInteger(section, key, defaultValue.toInt()), expected.toInt());
        break;
    case Boolean:
        QCOMPARE(ini.readBool(section, key, defaultValue.toBool()), expected.toBool());
        break;
    }
    // QByteArray compares null and empty alike, so together with exists() above this also covers
    // the missing-file rows.
    QCOMPARE(readAll(path), content); // reading never changes the file
}

void TestIniFile::cutsLongTextWithoutSplittingACharacter()
{
    // 2046 letters and then a character outside the 16-bit range: cutting after 2047 UTF-16 units would leave
    // half of it.
    const QString path = iniPath();
    // 2046 letters plus a two-unit UTF-16 pair would need 2048 units; the cut drops the whole pair
    // instead of keeping half of it, leaving 2046 letters.
    writeAll(path, "[S]\nt=" + QByteArray(2046, 'a') + "\xF0\x9F\x98\x80" + "b\n");
    const QString text = IniFile(path).readString(QStringLiteral("S"), QStringLiteral("t"), QString());
    QCOMPARE(text, QString(2046, u'a'));
}

void TestIniFile::write_data()
{
    // The file before the write; after is the exact byte content the write must leave.
    QTest::addColumn<QByteArray>("before"); // a null array: no file yet
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("after");

    // Shared start content with a comment, two sections and a blank separating line.
    const QByteArray full = "; Zelvora\n[Settings]\nLang=sr\nColorStyle=2\nmin=30\n\n[Morvin]\nime=Ana\ngr=150\n";

    // "MIN" finds min without regard to case; only the value changes and the line keeps its own
    // spelling.
    QTest::newRow("replace in place") << full << "Settings"
                                      << "MIN" << int(Integer) << QVariant(45)
                                      << QByteArray("; Zelvora\n[Settings]\nLang=sr\nColorStyle=2\nmin=45\n\n"
                                                    "[Morvin]\nime=Ana\ngr=150\n");
    // The key's spelling and the blanks around '=' are kept; the old value and its trailing blanks
    // give way to the new value.
    QTest::newRow("replace keeps key spelling and spacing")
        << QByteArray("[Morvin]\nVisina = 172  \nAge=30\n") << "Morvin"
        << "visina" << int(Integer) << QVariant(180) << QByteArray("[Morvin]\nVisina = 180\nAge=30\n");
    // A new key goes right after the section's last key line, ahead of the blank line that
    // separates the sections.
    QTest::newRow("add key after the section's last key")
        << full << "Settings"
        << "LoadImages" << int(Boolean) << QVariant(false)
        << QByteArray("; Zelvora\n[Settings]\nLang=sr\nColorStyle=2\nmin=30\nLoadImages=0\n\n[Morvin]\nime=Ana\n"
                      "gr=150\n");
    // A comment line just above the next header stays with that header; the new key goes above it.
    QTest::newRow("add key before a comment that opens the next section")
        << QByteArray("[Settings]\nLang=sr\n; personal data\n[Morvin]\n") << "Settings"
        << "min" << int(Integer) << QVariant(60)
        << QByteArray("[Settings]\nLang=sr\nmin=60\n; personal data\n[Morvin]\n");
    // In a section with no keys, the new key follows the header directly.
    QTest::newRow("add key to a section without keys")
        << QByteArray("[Morvin]\n[Settings]\nLang=sr\n") << "Morvin"
        << "Age" << int(Integer) << QVariant(30) << QByteArray("[Morvin]\nAge=30\n[Settings]\nLang=sr\n");
    // The section name matches without regard to case, and a new key in the last section is
    // appended at the end of the file.
    QTest::newRow("add key to the last section")
        << full << "morvin"
        << "Gender" << int(Boolean) << QVariant(true) << QByteArray(full + "Gender=1\n");
    // A new section is appended after one blank line.
    QTest::newRow("add section at the end")
        << QByteArray("[Settings]\nLang=sr\n") << "Morvin"
        << "ime" << int(Text) << QVariant("Ana") << QByteArray("[Settings]\nLang=sr\n\n[Morvin]\nime=Ana\n");
    // When the file already ends with a blank line, no second blank line is added.
    QTest::newRow("add section after a trailing blank line")
        << QByteArray("[Settings]\nLang=sr\n\n") << "Morvin"
        << "ime" << int(Text) << QVariant("Ana") << QByteArray("[Settings]\nLang=sr\n\n[Morvin]\nime=Ana\n");
    // A missing final line end is supplied before the new line is added.
    QTest::newRow("file without final line end")
        << QByteArray("[Settings]\nLang=sr") << "Settings"
        << "min" << int(Integer) << QVariant(60) << QByteArray("[Settings]\nLang=sr\nmin=60\n");
    QTest::newRow("create file") << QByteArray() << "Morvin"
                                 << "ime" << int(Text) << QVariant("Ana") << QByteArray("[Morvin]\nime=Ana\n");
    // An empty file gets the section and key with no leading blank line.
    QTest::newRow("empty file") << QByteArray("") << "Settings"
                                << "3DChart" << int(Boolean) << QVariant(false)
                                << QByteArray("[Settings]\n3DChart=0\n");
    QTest::newRow("negative integer as digits")
        << QByteArray() << "Morvin"
        << "LifeStyle" << int(Integer) << QVariant(-1) << QByteArray("[Morvin]\nLifeStyle=-1\n");
    // Text is stored exactly as given; only reading trims it.
    QTest::newRow("text with leading blanks stored as given")
        << QByteArray() << "Settings"
        << "FatLevel" << int(Text) << QVariant(" 5") << QByteArray("[Settings]\nFatLevel= 5\n");
    // Text is encoded as UTF-8 on write.
    QTest::newRow("utf-8 text") << QByteArray() << "Morvin"
                                << "ime" << int(Text) << QVariant(QStringLiteral(u"Đorđe"))
                                << QByteArray("[Morvin]\nime=\xc4\x90or\xc4\x91\x65\n");
    // Each CR and each LF in a value becomes one blank, so CR LF becomes two blanks and the value
    // stays on its own line instead of starting a new section.
    QTest::newRow("line ends in a value cannot add keys") << QByteArray("[Morvin]\nime=Ana\n") << "Morvin"
                                                          << "ime" << int(Text) << QVariant("Bo\r\n[Settings]\nLang=xx")
                                                          << QByteArray("[Morvin]\nime=Bo  [Settings] Lang=xx\n");

    // A replaced line keeps its CR LF ending.
    QTest::newRow("CR LF replace") << QByteArray("[Settings]\r\nmin=30\r\nLang=sr\r\n") << "Settings"
                                   << "min" << int(Integer) << QVariant(90)
                                   << QByteArray("[Settings]\r\nmin=90\r\nLang=sr\r\n");
    // A key added to a CR LF file gets CR LF too, and the blank separating line stays after it.
    QTest::newRow("CR LF add key") << QByteArray("[Settings]\r\nLang=sr\r\n\r\n[Morvin]\r\nAge=30\r\n") << "Settings"
                                   << "min" << int(Integer) << QVariant(60)
                                   << QByteArray("[Settings]\r\nLang=sr\r\nmin=60\r\n\r\n[Morvin]\r\nAge=30\r\n");
    QTest::newRow("CR LF add section") << QByteArray("[Settings]\r\nLang=sr\r\n") << "Morvin"
                                       << "gr" << int(Integer) << QVariant(100)
                                       << QByteArray("[Settings]\r\nLang=sr\r\n\r\n[Morvin]\r\ngr=100\r\n");
    QTest::newRow("CR LF without final line end")
        << QByteArray("[Settings]\r\nLang=sr") << "Settings"
        << "min" << int(Integer) << QVariant(60) << QByteArray("[Settings]\r\nLang=sr\r\nmin=60\r\n");
    // Each untouched line keeps its own ending, and the edited line keeps the ending it had.
    QTest::newRow("mixed line ends kept line by line")
        << QByteArray("[A]\r\nx=1\ny=2\r\nz=3\n") << "A"
        << "y" << int(Integer) << QVariant(5) << QByteArray("[A]\r\nx=1\ny=5\r\nz=3\n");

    const QByteArray commented = "; Zelvora settings\n# written by hand\n[Morvin]\n; the name\nime=Ana\n"
                                 "this line is junk\nunknown=key\n\n[Unknown]\nthing=1\n";
    // Comments, junk lines, unknown keys and unknown sections are left byte for byte; only the
    // target line changes.
    QTest::newRow("comments, junk and unknown keys stay")
        << commented << "Morvin"
        << "ime" << int(Text) << QVariant("Marko")
        << QByteArray("; Zelvora settings\n# written by hand\n[Morvin]\n; the name\nime=Marko\n"
                      "this line is junk\nunknown=key\n\n[Unknown]\nthing=1\n");
    // Of two case-equal keys, only the earlier one is replaced; the later one is left as it was.
    QTest::newRow("duplicate key: first replaced")
        << QByteArray("[Morvin]\nAge=30\nage=40\n") << "Morvin"
        << "Age" << int(Integer) << QVariant(50) << QByteArray("[Morvin]\nAge=50\nage=40\n");
    // A key that lives in a later copy of the section is replaced where it stands.
    QTest::newRow("duplicate section: key replaced where it is")
        << QByteArray("[Morvin]\nime=Ana\n[Settings]\nLang=sr\n[morvin]\nAge=30\n") << "Morvin"
        << "Age" << int(Integer) << QVariant(31)
        << QByteArray("[Morvin]\nime=Ana\n[Settings]\nLang=sr\n[morvin]\nAge=31\n");
    // A key that is in none of the copies is added to the first copy of the section.
    QTest::newRow("duplicate section: new key goes to the first")
        << QByteArray("[Morvin]\nime=Ana\n[Settings]\nLang=sr\n[morvin]\nAge=30\n") << "Morvin"
        << "gr" << int(Integer) << QVariant(100)
        << QByteArray("[Morvin]\nime=Ana\ngr=100\n[Settings]\nLang=sr\n[morvin]\nAge=30\n");
    // Lines that are not valid UTF-8 come out unchanged, so untouched lines are not decoded and
    // encoded again.
    QTest::newRow("invalid utf-8 bytes of other lines survive")
        << QByteArray("[Morvin]\nnote=\xff\xfe raw \xc3\n\xef\xbb\nime=Ana\n") << "Morvin"
        << "ime" << int(Text) << QVariant("Marko")
        << QByteArray("[Morvin]\nnote=\xff\xfe raw \xc3\n\xef\xbb\nime=Marko\n");
    // A leading byte order mark survives the edit.
    QTest::newRow("byte order mark stays")
        << QByteArray("\xEF\xBB\xBF[Morvin]\nAge=30\n") << "Morvin"
        << "Age" << int(Integer) << QVariant(31) << QByteArray("\xEF\xBB\xBF[Morvin]\nAge=31\n");
}

void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, after);

    const QString path = iniPath();
    QFile::remove(path);
    if (!before.isNull())
        writeAll(path, before);
    // The write calls are made on a const IniFile.
    const IniFile ini(path);

    switch (kind) {
    case Text:
        ini.writeString(section, key, value.toString());
        break;
    case Integer:
        ini.writeInteger(section, key, value.toInt());
        break;
    case Boolean:
        ini.writeBool(section, key, value.toBool());
        break;
    }
    QCOMPARE(readAll(path), after);
    // After any write, including the one that creates the file, the file exists.
    QVERIFY(ini.exists());
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"zv.ini"});
}

// A key spelled by hand in another case is updated in its existing line, not duplicated under a
// second spelling.
void TestIniFile::heightWrittenByHandIsReplacedBySave()
{
    const QString path = iniPath();
    writeAll(path, "[Morvin]\nVisina=172\nAge=30\n");
    const IniFile ini(path);
    QCOMPARE(ini.readInteger(QStringLiteral("Morvin"), QStringLiteral("Visina"), 180), 172);

    ini.writeInteger(QStringLiteral("Morvin"), QStringLiteral("visina"), 168);
    QCOMPARE(ini.readInteger(QStringLiteral("Morvin"), QStringLiteral("Visina"), 180), 168);
    QCOMPARE(ini.readInteger(QStringLiteral("Morvin"), QStringLiteral("visina"), 180), 168);
    const QByteArray bytes = readAll(path);
    // Exactly one line carries the name in any case after the save.
    QCOMPARE(bytes.toLower().count("visina"), 1);
    QCOMPARE(bytes, QByteArray("[Morvin]\nVisina=168\nAge=30\n"));
}

// Two writes into a CR LF file with odd spacing must change only the two values; every other byte
// must stay as it was.
void TestIniFile::closeWritesOnlyDurationAndPortion()
{
    const QByteArray before = "[Settings]\r\nLang=sr\r\nDB_Prefix=sr\r\nColorStyle=0\r\nmin=30\r\nFatLevel= 5\r\n"
                              "LoadImages=0\r\n\r\n[Morvin]\r\nGender=0\r\nLifeStyle=3\r\ngr=250\r\n"
                              "ime=  Ana\r\ntezina-start=90\r\n";
    const QString path = iniPath();
    writeAll(path, before);
    const IniFile ini(path);
    ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("min"), 75);
    ini.writeInteger(QStringLiteral("Morvin"), QStringLiteral("gr"), 120);

    QByteArray expected = before;
    // The expected bytes are the old file with just min=30 and gr=250 swapped for the new values.
    expected.replace("min=30", "min=75").replace("gr=250", "gr=120");
    QCOMPARE(readAll(path), expected);
}

// Builds a file from nothing through five untyped writes, then reads each value back and checks
// the exact bytes.
void TestIniFile::writtenValuesReadBack()
{
    const QString path = iniPath();
    QFile::remove(path);
    const IniFile ini(path);
    QVERIFY(!ini.exists());
    ini.writeString(QStringLiteral("Morvin"), QStringLiteral("ime"), QStringLiteral(u"Šćepan Đurić"));
    ini.writeInteger(QStringLiteral("Morvin"), QStringLiteral("tezina-start"), -12);
    ini.writeBool(QStringLiteral("Morvin"), QStringLiteral("Gender"), false);
    ini.writeBool(QStringLiteral("Settings"), QStringLiteral("LoadImages"), true);
    ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("ColorStyle"), 2);

    // The section and key are read back under other cases than they were written with.
    QCOMPARE(ini.readString(QStringLiteral("morvin"), QStringLiteral("IME"), QString()),
             QStringLiteral(u"Šćepan Đurić"));
    QCOMPARE(ini.readInteger(QStringLiteral("Morvin"), QStringLiteral("tezina-start"), 100), -12);
    QCOMPARE(ini.readBool(QStringLiteral("Morvin"), QStringLiteral("Gender"), true), false);
    QCOMPARE(ini.readBool(QStringLiteral("Settings"), QStringLiteral("LoadImages"), false), true);
    QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("ColorStyle"), 1), 2);
    // Sections appear in the order first written, the second one after a blank line; booleans are
    // stored as 0 and 1.
    QCOMPARE(readAll(path),
             QByteArray("[Morvin]\nime=\xc5\xa0\xc4\x87\x65pan \xc4\x90uri\xc4\x87\ntezina-start=-12\n"
                        "Gender=0\n\n[Settings]\nLoadImages=1\nColorStyle=2\n"));
}

void TestIniFile::hugeValueIsStoredWholeAndReadCut()
{
    const QString path = iniPath();
    QFile::remove(path);
    const IniFile ini(path);
    // 1 << 20 = 1048576 units, far past the 2047-unit read limit.
    const QString huge(1 << 20, u'x');
    ini.writeString(QStringLiteral("Morvin"), QStringLiteral("ime"), huge);
    ini.writeInteger(QStringLiteral("Morvin"), QStringLiteral("Age"), 40);

    // The value is stored whole and a key written after it lands on the next line; toLatin1
    // matches the UTF-8 bytes because the text is plain ASCII.
    QCOMPARE(readAll(path), QByteArray("[Morvin]\nime=" + huge.toLatin1() + "\nAge=40\n"));
    // Only the read is cut, and Age after the long line is still found.
    QCOMPARE(ini.readString(QStringLiteral("Morvin"), QStringLiteral("ime"), QString()), QString(2047, u'x'));
    QCOMPARE(ini.readInteger(QStringLiteral("Morvin"), QStringLiteral("Age"), 18), 40);
}

void TestIniFile::keepsFilePermissions()
{
    // The file may hold a name the user keeps private; replacing it through a new file must not widen access.
    const QString path = iniPath();
    writeAll(path, "[Morvin]\nime=Ana\n");
    // Owner read and write only, no access for group or others.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    IniFile(path).writeString(QStringLiteral("Morvin"), QStringLiteral("ime"), QStringLiteral("Marko"));
    // The User bits describe the current user and follow the owner bits here, so they are masked
    // out. What is left shows that group and others still have no access after the file was
    // replaced.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(readAll(path), QByteArray("[Morvin]\nime=Marko\n"));
}

void TestIniFile::aNewFileIsTheOwnersAlone()
{
    // The settings hold the user's weight, height and age: a file made by a write is not for other users' eyes,
    // whatever the file-creation mask says.
    const QString path = iniPath(QStringLiteral("new.ini"));
    // A fresh name in the shared folder; it stays there afterwards, which is why write, declared
    // earlier, still finds only zv.ini beside it.
    QVERIFY(!QFile::exists(path));
    IniFile(path).writeString(QStringLiteral("Morvin"), QStringLiteral("ime"), QStringLiteral("Ana"));
    // Owner read and write only, whatever the process file-creation mask allows.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(readAll(path), QByteArray("[Morvin]\nime=Ana\n"));
}

// Four ways the target cannot be written; each must throw and leave the old content where it was.
void TestIniFile::refusedWrite_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("path is a folder") << "folder";
    QTest::newRow("path under a file") << "under-file";
    QTest::newRow("read-only folder") << "readonly-folder";
    QTest::newRow("read-only file") << "readonly-file";
}

void TestIniFile::refusedWrite()
{
    QFETCH(QString, setup);
    // A folder of its own, because the setups change permissions or put unusual entries at the
    // path.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old = "[Settings]\nLang=sr\nmin=30\n\n[Morvin]\nime=Ana\n";
    QString path = dir.filePath(QStringLiteral("zv.ini"));

    if (setup == QLatin1String("folder")) {
        // zv.ini is itself a folder, with a file inside it holding the old content to check later.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("zv.ini")));
        writeAll(path + QStringLiteral("/keep"), old);
    } else if (setup == QLatin1String("under-file")) {
        // program is a plain file, so no path below it can be created.
        writeAll(dir.filePath(QStringLiteral("program")), old);
        path = dir.filePath(QStringLiteral("program/zv.ini"));
    } else if (setup == QLatin1String("readonly-folder")) {
        writeAll(path, old);
        // The folder keeps read and search rights but loses write, so no new entry can be made in
        // it.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        if (canCreateIn(dir.path())) {
            // Write access is restored before skipping so the temporary folder can still be
            // removed.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user can write into a read-only folder");
        }
    } else if (setup == QLatin1String("readonly-file")) {
        writeAll(path, old);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QFile probe(path);
        // Append mode is used so that a probe that succeeds does not truncate the old content.
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            QSKIP("this user can write into a read-only file");
        }
    }

    const IniFile ini(path);
    try {
        ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("min"), 45);
        // Reached only when no exception was thrown.
        QFAIL("the write did not fail");
    } catch (const zv::Error& error) {
        // The message names the path the IniFile was given.
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + path);
    }

    // Restored before any compare can end the test, so the folder can be removed afterwards.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The old content is checked where each setup put it.
    if (setup == QLatin1String("folder"))
        QCOMPARE(readAll(path + QStringLiteral("/keep")), old);
    else if (setup == QLatin1String("under-file"))
        QCOMPARE(readAll(dir.filePath(QStringLiteral("program"))), old);
    else
        QCOMPARE(readAll(path), old);
}

void TestIniFile::failedWriteLeavesOldFileWhole()
{
    // A disk that fills up half-way through the write (a file size limit binds root as well): the old file must
    // stay as it was, not truncated or half replaced, and no temporary file may be left behind.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zv.ini"));
    // About 4000 extra bytes take the file well past the 1024-byte limit set below, so writing a
    // replacement stops part way through.
    const QByteArray old = "[Settings]\nLang=sr\nmin=30\n\n[Morvin]\nime=Ana\ngr=100\n" + QByteArray(4000, ';') + "\n";
    writeAll(path, old);

    // The current limit is saved so it can be restored.
    struct rlimit saved { };
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // Without ignoring SIGXFSZ, going past RLIMIT_FSIZE would end the test process; ignored, the
    // write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, so the saved limit can be set again below.
    limited.rlim_cur = 1024;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);

    QString message;
    try {
        IniFile(path).writeInteger(QStringLiteral("Settings"), QStringLiteral("min"), 45);
    } catch (const zv::Error& error) {
        message = error.message();
    }
    // Restored before any QCOMPARE, because a failing compare returns at once and would leave the
    // limit and the signal handler in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(message, QStringLiteral("Unable to write to ") + path);
    QCOMPARE(readAll(path), old);
    // A partly written temporary file must be gone as well.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"zv.ini"});
}

void TestIniFile::settingsTableIsConsistent()
{
    const QList<KeyInfo>& table = zv::keys::table();
    // 29 is the number of keys readTyped lists.
    QCOMPARE(table.size(), 29);
    for (qsizetype i = 0; i < table.size(); ++i) {
        const KeyInfo& key = table.at(i);
        const QByteArray name = key.name.toUtf8();
        // Every key lives in one of the two sections the file uses.
        QVERIFY2(key.section == QLatin1String("Settings") || key.section == QLatin1String("Morvin"), name);
        // The file compares names without regard to case: two keys differing only in case would be one.
        for (qsizetype j = i + 1; j < table.size(); ++j)
            QVERIFY2(key.section.compare(table.at(j).section, Qt::CaseInsensitive) != 0
                         || key.name.compare(table.at(j).name, Qt::CaseInsensitive) != 0,
                     name);
        if (key.type == KeyInfo::Type::Integer) {
            // An integer default must lie within the key's own minimum and maximum, so it is a
            // value a typed read can return.
            QVERIFY2(key.minimum <= key.defaultValue.toInt() && key.defaultValue.toInt() <= key.maximum, name);
        }
        // An optional number has no default but "unset", which an empty value stands for.
        if (key.type == KeyInfo::Type::OptionalInteger)
            QVERIFY2(key.defaultValue.isEmpty() && key.minimum <= key.maximum, name);
    }
}

void TestIniFile::missingKeysReadAsTheirDefaults()
{
    // Every key of the table, read through its typed read from a file that has none of them, gives the table's
    // default; the same from no file at all.
    const QString path = iniPath();
    // Runs once with a file whose two sections hold only an unrelated key, then once with no file
    // at all.
    for (const bool fileExists : {true, false}) {
        QFile::remove(path);
        if (fileExists)
            writeAll(path, "[Settings]\nother=1\n[Morvin]\nother=2\n");
        const IniFile ini(path);
        for (const KeyInfo& key : zv::keys::table())
            QCOMPARE(readTyped(ini, key.name), defaultOf(key));
    }
}

void TestIniFile::typedRead_data()
{
    QTest::addColumn<QByteArray>("content");
    // readTyped matches this name against the table exactly, so it must be spelled as the table
    // spells it even when the file spells it otherwise.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    // The lifestyle list has six entries; any other index reads as the first, never as the highest factor.
    QTest::newRow("lifestyle -5") << QByteArray("[Morvin]\nLifeStyle=-5\n") << "LifeStyle" << QVariant(0);
    // -1 and 6 lie just outside the six entries 0 to 5 and read as 0; 5 is the last valid one.
    QTest::newRow("lifestyle -1") << QByteArray("[Morvin]\nLifeStyle=-1\n") << "LifeStyle" << QVariant(0);
    QTest::newRow("lifestyle 6") << QByteArray("[Morvin]\nLifeStyle=6\n") << "LifeStyle" << QVariant(0);
    QTest::newRow("lifestyle 5") << QByteArray("[Morvin]\nLifeStyle=5\n") << "LifeStyle" << QVariant(5);
    // 1000 is out of range and reads as 100; 999 is kept.
    QTest::newRow("weight over three digits")
        << QByteArray("[Morvin]\ntezina-start=1000\n") << "tezina-start" << QVariant(100);
    QTest::newRow("weight 999") << QByteArray("[Morvin]\ntezina-cilj=999\n") << "tezina-cilj" << QVariant(999);
    // -5 is out of range and reads as 180. The row below shows that a file spelling "Visina" is
    // still found under the table's lower-case name.
    QTest::newRow("negative height") << QByteArray("[Morvin]\nVisina=-5\n") << "visina" << QVariant(180);
    QTest::newRow("height as the old file spells it")
        << QByteArray("[Morvin]\nVisina=172\n") << "visina" << QVariant(172);
    // The blank the field writes before the number is trimmed, so " 7" reads as 7; 100 is out of
    // range and reads as 30.
    QTest::newRow("fat level as its field writes it")
        << QByteArray("[Settings]\nFatLevel= 7\n") << "FatLevel" << QVariant(7);
    QTest::newRow("fat level 100") << QByteArray("[Settings]\nFatLevel=100\n") << "FatLevel" << QVariant(30);
    // 0xFFFFFFFF parses to -1 (see the read rows), which is out of range, so 60 is returned.
    QTest::newRow("duration 0xFFFFFFFF is -1") << QByteArray("[Settings]\nmin=0xFFFFFFFF\n") << "min" << QVariant(60);
    // 10000 reads as 100; 9999 is kept.
    QTest::newRow("portion 10000") << QByteArray("[Morvin]\ngr=10000\n") << "gr" << QVariant(100);
    QTest::newRow("portion 9999") << QByteArray("[Morvin]\ngr=9999\n") << "gr" << QVariant(9999);
    // The theme list shows no choice for a style it does not know, and the window paints the last style.
    QTest::newRow("colour style has no range")
        << QByteArray("[Settings]\nColorStyle=7\n") << "ColorStyle" << QVariant(7);
    QTest::newRow("male") << QByteArray("[Morvin]\nGender=0\n") << "Gender" << QVariant(false);
    QTest::newRow("3D chart off") << QByteArray("[Settings]\n3DChart=0\n") << "3DChart" << QVariant(false);
    QTest::newRow("name") << QByteArray("[Morvin]\nime=  Ana  \n") << "ime" << QVariant("Ana");
    // Age is a Morvin key, so a value under Settings is ignored and 18 is returned.
    QTest::newRow("key in the other section") << QByteArray("[Settings]\nAge=40\n") << "Age" << QVariant(18);
    // The own budget: unset unless the value is a number its field would accept.
    QTest::newRow("own budget empty") << QByteArray("[Morvin]\nOwnBudget=\n") << "OwnBudget" << QVariant();
    // 0 through 499 read as unset, 500 through 9999 as numbers, 10000 and above as unset.
    QTest::newRow("own budget 0") << QByteArray("[Morvin]\nOwnBudget=0\n") << "OwnBudget" << QVariant();
    QTest::newRow("own budget 499") << QByteArray("[Morvin]\nOwnBudget=499\n") << "OwnBudget" << QVariant();
    QTest::newRow("own budget 500") << QByteArray("[Morvin]\nOwnBudget=500\n") << "OwnBudget" << QVariant(500);
    // The key is matched without regard to case and the leading blank of the value is trimmed.
    QTest::newRow("own budget 9999") << QByteArray("[Morvin]\nownbudget= 9999\n") << "OwnBudget" << QVariant(9999);
    QTest::newRow("own budget 10000") << QByteArray("[Morvin]\nOwnBudget=10000\n") << "OwnBudget" << QVariant();
    // Negative values and values with trailing text also read as unset.
    QTest::newRow("own budget -2000") << QByteArray("[Morvin]\nOwnBudget=-2000\n") << "OwnBudget" << QVariant();
    QTest::newRow("own budget not a number")
        << QByteArray("[Morvin]\nOwnBudget=2000 kcal\n") << "OwnBudget" << QVariant();
}

void TestIniFile::typedRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    const QString path = iniPath();
    writeAll(path, content);
    // writeAll truncates, so every row starts from only its own content.
    QCOMPARE(readTyped(IniFile(path), key), expected);
}

void TestIniFile::typedEntriesReadBack()
{
    namespace k = zv::keys;
    const QString path = iniPath();
    QFile::remove(path);
    const IniFile ini(path);
    // replaceCount is shared by all IniFile objects, so the test counts the change from a saved
    // value rather than an absolute number.
    const int before = IniFile::replaceCount();
    // One write of a list of entries counts as one file replacement, like the single-key write
    // below: two calls add 2.
    ini.write({IniFile::entry(k::Name, QStringLiteral(u"Šćepan")), IniFile::entry(k::Age, 41),
               IniFile::entry(k::Female, false), IniFile::entry(k::FatLevel, QStringLiteral(" 7")),
               IniFile::entry(k::Chart3D, false), IniFile::entry(k::OwnBudget, 2100)});
    ini.write(k::LifeStyle, 4);
    QCOMPARE(IniFile::replaceCount(), before + 2);
    // A fresh object sees the stored 2100, so the value is on disk and not only in the first
    // object.
    QCOMPARE(IniFile(path).read(k::OwnBudget), std::optional<int>(2100));
    // An empty optional keeps the key in the file with an empty value, which reads back as unset.
    ini.write(k::OwnBudget, std::optional<int>()); // unset again

    const IniFile again(path);
    QCOMPARE(again.read(k::Name), QStringLiteral(u"Šćepan"));
    QCOMPARE(again.read(k::Age), 41);
    QCOMPARE(again.read(k::Female), false);
    // FatLevel is written as the text " 7" and read back through its integer type as 7.
    QCOMPARE(again.read(k::FatLevel), 7);
    QCOMPARE(again.read(k::Chart3D), false);
    QCOMPARE(again.read(k::LifeStyle), 4);
    QCOMPARE(again.read(k::OwnBudget), std::nullopt);
    // Morvin comes first because the first entry belongs to it. Lines keep the order written,
    // LifeStyle is appended after OwnBudget, and Settings follows after a blank line.
    QCOMPARE(readAll(path),
             QByteArray("[Morvin]\nime=\xc5\xa0\xc4\x87\x65pan\nAge=41\nGender=0\nOwnBudget=\nLifeStyle=4\n\n"
                        "[Settings]\nFatLevel= 7\n3DChart=0\n"));
}

// Runs the tests with a non-GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
