// The check of compiled catalogs before gettext sees them: the Serbian catalog of this build, damaged in the ways
// a disk, a copy or a hand edit damages a file, must be refused and leave the texts English, never crash the
// look-up or show bytes from elsewhere as a text.

#include "common/catalogfolder.h"
#include "core/mofile.h"
#include "core/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

const QString BuiltCatalog = QStringLiteral(ZV_TEST_APPDIR "locale/sr/LC_MESSAGES/default.mo");

// Header words of the format.
constexpr qsizetype RevisionAt = 4;
constexpr qsizetype CountAt = 8;
constexpr qsizetype OriginalsAt = 12;
constexpr qsizetype TranslationsAt = 16;
constexpr qsizetype HashSizeAt = 20;
constexpr qsizetype HashOffsetAt = 24;

// msgfmt writes the byte order of the machine; the built catalog is read and damaged in that order.
quint32 word(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

void setWord(QByteArray& bytes, qsizetype at, quint32 value) { qToLittleEndian<quint32>(value, bytes.data() + at); }

QByteArray builtCatalog()
{
    QFile file(BuiltCatalog);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same catalog in the other byte order: every word of the header and the tables turned round.
QByteArray bigEndian(QByteArray bytes)
{
    const quint32 count = word(bytes, CountAt);
    QList<qsizetype> words;
    for (qsizetype at = 0; at < 28; at += 4)
        words << at;
    for (const qsizetype table : {qsizetype(word(bytes, OriginalsAt)), qsizetype(word(bytes, TranslationsAt))}) {
        for (quint32 i = 0; i < 2 * count; ++i)
            words << table + 4 * i;
    }
    for (quint32 i = 0; i < word(bytes, HashSizeAt); ++i)
        words << qsizetype(word(bytes, HashOffsetAt)) + 4 * i;
    for (const qsizetype at : words)
        qToBigEndian<quint32>(word(bytes, at), bytes.data() + at);
    return bytes;
}

// The (length, offset) entry of string `index` in the original or translation table.
qsizetype entryAt(const QByteArray& bytes, qsizetype tableAt, quint32 index)
{
    return qsizetype(word(bytes, tableAt)) + 8 * qsizetype(index);
}

QByteArray withWord(QByteArray bytes, qsizetype at, quint32 value)
{
    setWord(bytes, at, value);
    return bytes;
}

// 64 bytes of noise from a fixed seed, so that a failure repeats.
QByteArray withNoise(QByteArray bytes, qsizetype at, quint32 seed)
{
    QRandomGenerator random(seed);
    for (qsizetype i = 0; i < 64; ++i)
        bytes[at + i] = char(random.bounded(256));
    return bytes;
}

QByteArray withoutNul(QByteArray bytes, qsizetype entry)
{
    bytes[qsizetype(word(bytes, entry + 4) + word(bytes, entry))] = 'x';
    return bytes;
}

// The catalog's first message whose id is `id`: its index in the tables.
quint32 indexOf(const QByteArray& bytes, const QByteArray& id)
{
    for (quint32 i = 0; i < word(bytes, CountAt); ++i) {
        const qsizetype entry = entryAt(bytes, OriginalsAt, i);
        if (bytes.mid(word(bytes, entry + 4), word(bytes, entry)) == id)
            return i;
    }
    return quint32(-1);
}

using ProgramFolder = zvtest::CatalogFolder;

// Without msgfmt: the header and one message, no hash table. `firstId` is the header's message id, empty for a
// catalog that has one.
QByteArray smallCatalog(const QByteArray& error, const QByteArray& header = "Content-Type: text/plain; charset=UTF-8\n",
                        const QByteArray& firstId = QByteArray())
{
    const QByteArray strings = firstId + '\0' + "Error" + '\0' + header + '\0' + error + '\0';
    const quint32 texts = 28 + 32;
    QByteArray out(28 + 32, '\0');
    setWord(out, 0, 0x950412de);
    setWord(out, CountAt, 2);
    setWord(out, OriginalsAt, 28);
    setWord(out, TranslationsAt, 28 + 16);
    setWord(out, HashOffsetAt, texts);
    const quint32 lengths[] = {quint32(firstId.size()), 5, quint32(header.size()), quint32(error.size())};
    quint32 offset = texts;
    for (int i = 0; i < 4; ++i) {
        setWord(out, 28 + 8 * i, lengths[i]);
        setWord(out, 28 + 8 * i + 4, offset);
        offset += lengths[i] + 1;
    }
    return out + strings;
}

} // namespace

class TestMoFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void goodCatalogIsUsed_data();
    void goodCatalogIsUsed();
    void damagedCatalogIsRefused_data();
    void damagedCatalogIsRefused();
    void damagedFallbackIsRefusedToo();

private:
    QByteArray m_good;
};

void TestMoFile::initTestCase()
{
    m_good = builtCatalog();
    QVERIFY2(!m_good.isEmpty(), qPrintable(BuiltCatalog + QStringLiteral(" is missing (zv_locale target)")));
    QCOMPARE(word(m_good, 0), 0x950412deu);
    // The damage below needs the hash table that msgfmt writes by default, and room in each table.
    QVERIFY(word(m_good, HashSizeAt) > 32);
    QVERIFY(word(m_good, CountAt) > 32);
    QCOMPARE(indexOf(m_good, QByteArray()), 0u);
}

void TestMoFile::goodCatalogIsUsed_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("built") << m_good;
    QTest::newRow("big-endian") << bigEndian(m_good);
    QTest::newRow("without hash table") << withWord(m_good, HashSizeAt, 0);
    QTest::newRow("written by hand") << smallCatalog("Greška");
}

void TestMoFile::goodCatalogIsUsed()
{
    QFETCH(QByteArray, bytes);

    const std::optional<zv::MoFileProblem> problem = zv::moFileProblem(bytes);
    QVERIFY2(!problem, qPrintable(problem ? problem->detail : QString()));

    ProgramFolder program;
    QVERIFY(program.add(QStringLiteral("sr"), bytes));
    QVERIFY(zv::translation::useLanguage(program.appDir(), QStringLiteral("sr")));
    QCOMPARE(zv::translation::languageInForce(), QStringLiteral("sr"));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška"));
}

using Fault = zv::MoFileProblem::Fault;
constexpr int AnyDamage = -1; // noise: which check meets it first depends on the bytes

void TestMoFile::damagedCatalogIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("fault");

    const QByteArray& good = m_good;
    const auto size = quint32(good.size());
    const quint32 count = word(good, CountAt);
    const quint32 error = indexOf(good, "Error");
    const qsizetype originalError = entryAt(good, OriginalsAt, error);
    const qsizetype translatedError = entryAt(good, TranslationsAt, error);
    const qsizetype translatedHeader = entryAt(good, TranslationsAt, 0);
    const qsizetype hash = word(good, HashOffsetAt);
    const quint32 hashSize = word(good, HashSizeAt);

    QTest::newRow("original offset beyond the file")
        << withWord(good, originalError + 4, size + 100) << int(Fault::BadOffsets);
    QTest::newRow("translation offset beyond the file")
        << withWord(good, translatedError + 4, size + 100) << int(Fault::BadOffsets);
    QTest::newRow("translation runs to the end of the file")
        << withWord(good, translatedError, size - word(good, translatedError + 4)) << int(Fault::BadOffsets);
    QTest::newRow("original string without NUL") << withoutNul(good, originalError) << int(Fault::BadOffsets);
    QTest::newRow("translation without NUL") << withoutNul(good, translatedError) << int(Fault::BadOffsets);
    QTest::newRow("cut after the header string")
        << good.left(word(good, translatedHeader + 4) + word(good, translatedHeader) + 1) << int(Fault::CutShort);
    QTest::newRow("cut inside the hash table") << good.left(hash + 4 * (hashSize / 2)) << int(Fault::CutShort);
    for (const quint32 seed : {1u, 2u, 3u}) {
        QTest::addRow("noise over the hash table, seed %u", seed)
            << withNoise(good, hash + 4 * (hashSize / 2), seed) << AnyDamage;
        QTest::addRow("noise over the original table, seed %u", seed)
            << withNoise(good, entryAt(good, OriginalsAt, count / 2), seed) << AnyDamage;
        QTest::addRow("noise over the translation table, seed %u", seed)
            << withNoise(good, entryAt(good, TranslationsAt, count / 2), seed) << AnyDamage;
    }
    QTest::newRow("bad magic") << withWord(good, 0, 0x12345678) << int(Fault::NotACatalog);
    QTest::newRow("revision 1.0") << withWord(good, RevisionAt, 0x10000) << int(Fault::UnsupportedFormat);
    // Revision 0.1 reads the words after the header as tables of system-dependent strings.
    QTest::newRow("revision 0.1") << withWord(good, RevisionAt, 1) << int(Fault::UnsupportedFormat);
    // 8 * N wraps to a small number in 32 bits.
    QTest::newRow("N wraps the table size") << withWord(good, CountAt, 0x20000000) << int(Fault::BadOffsets);
    QTest::newRow("N at its largest") << withWord(good, CountAt, 0xffffffff) << int(Fault::BadOffsets);
    QTest::newRow("N one more than the tables hold")
        << withWord(good, CountAt, (size - word(good, TranslationsAt)) / 8 + 1) << int(Fault::BadOffsets);
    QTest::newRow("original table beyond the file") << withWord(good, OriginalsAt, size - 8) << int(Fault::BadOffsets);
    QTest::newRow("original table off alignment")
        << withWord(good, OriginalsAt, word(good, OriginalsAt) + 1) << int(Fault::BadOffsets);
    QTest::newRow("hash table beyond the file") << withWord(good, HashOffsetAt, size - 8) << int(Fault::BadOffsets);
    QTest::newRow("hash table size beyond the file")
        << withWord(good, HashSizeAt, (size - hash) / 4 + 1) << int(Fault::BadOffsets);
    QTest::newRow("hash entry one past the last string")
        << withWord(good, hash + 4, count + 1) << int(Fault::BadHashTable);
    // A look-up that meets no empty entry never ends; nor may one whose steps skip every empty entry.
    QByteArray full = good;
    for (quint32 i = 0; i < hashSize; ++i) {
        if (word(full, hash + 4 * i) == 0)
            setWord(full, hash + 4 * i, 1);
    }
    QTest::newRow("hash table without empty entry") << full << int(Fault::BadHashTable);
    QTest::newRow("hash table size not a prime")
        << withWord(good, HashSizeAt, hashSize - 1) << int(Fault::BadHashTable);

    // A copy that stopped early, wherever it stopped.
    QTest::newRow("empty file") << QByteArray() << int(Fault::CutShort);
    QTest::newRow("cut inside the header") << good.left(20) << int(Fault::CutShort);
    QTest::newRow("cut inside the original table") << good.left(28 + 8 * 10 + 3) << int(Fault::CutShort);
    QTest::newRow("cut inside the last text") << good.left(good.size() - 3) << int(Fault::CutShort);
    // A whole catalog that cannot be used as it is.
    QTest::newRow("header in ISO-8859-2")
        << smallCatalog("Gre\xb9ka", "Content-Type: text/plain; charset=ISO-8859-2\n") << int(Fault::NotUtf8);
    QTest::newRow("header without character set")
        << smallCatalog("Greška", "Content-Type: text/plain\n") << int(Fault::NotUtf8);
    QTest::newRow("header without Content-Type") << smallCatalog("Greška", "Language: sr\n") << int(Fault::NotUtf8);
    QTest::newRow("no header entry") << smallCatalog("Greška", "Content-Type: text/plain; charset=UTF-8\n", "Zelvora")
                                     << int(Fault::NoHeader);
}

void TestMoFile::damagedCatalogIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, fault);

    const std::optional<zv::MoFileProblem> problem = zv::moFileProblem(bytes);
    QVERIFY(problem.has_value());
    if (fault != AnyDamage)
        QVERIFY2(problem->fault == Fault(fault), qPrintable(problem->detail));

    // Serbian in force first, so that the refusal is seen to turn translation off.
    ProgramFolder good;
    QVERIFY(good.add(QStringLiteral("sr"), m_good));
    QVERIFY(zv::translation::useLanguage(good.appDir(), QStringLiteral("sr")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška"));

    ProgramFolder program;
    QVERIFY(program.add(QStringLiteral("sr"), bytes));
    zv::translation::CatalogRefusal refusal;
    QVERIFY(!zv::translation::useLanguage(program.appDir(), QStringLiteral("sr"), &refusal));
    QVERIFY(zv::translation::languageInForce().isEmpty());
    // The start-up box names the file and says what is wrong with it, in so many words.
    const QString path = program.appDir() + QStringLiteral("locale/sr/LC_MESSAGES/default.mo");
    QCOMPARE(refusal.path, path);
    QCOMPARE(refusal.problem.fault, problem->fault);
    QCOMPARE(zv::translation::refusalMessage(refusal),
             QStringLiteral("The message catalog %1 cannot be used: %2. The program goes on in English.")
                 .arg(path, zv::moFaultText(problem->fault)));
    QCOMPARE(zv::translation::refusalMessage(refusal).contains(QStringLiteral("UTF-8")),
             problem->fault == Fault::NotUtf8);
    QCOMPARE(zv::_("Error"), QStringLiteral("Error"));
    QCOMPARE(zv::_(QStringLiteral("Pick a date...")), QStringLiteral("Pick a date..."));
}

void TestMoFile::damagedFallbackIsRefusedToo()
{
    // gettext looks up what the regional catalog lacks in the language's own one.
    ProgramFolder both;
    QVERIFY(both.add(QStringLiteral("sr_RS"), smallCatalog("Greška (RS)")));
    QVERIFY(both.add(QStringLiteral("sr"), m_good));
    QVERIFY(zv::translation::useLanguage(both.appDir(), QStringLiteral("sr_RS")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Greška (RS)"));
    QCOMPARE(zv::_("Pick a date..."), QStringLiteral("Izaberite datum..."));

    ProgramFolder damaged;
    QVERIFY(damaged.add(QStringLiteral("sr_RS"), smallCatalog("Greška (RS)")));
    QVERIFY(damaged.add(QStringLiteral("sr"),
                        withWord(m_good, entryAt(m_good, TranslationsAt, indexOf(m_good, "Pick a date...")) + 4,
                                 quint32(m_good.size()) + 100)));
    QVERIFY(!zv::translation::useLanguage(damaged.appDir(), QStringLiteral("sr_RS")));
    QCOMPARE(zv::_("Error"), QStringLiteral("Error"));
    QCOMPARE(zv::_("Pick a date..."), QStringLiteral("Pick a date..."));
}

QTEST_GUILESS_MAIN(TestMoFile)
#include "tst_mofile.moc"
