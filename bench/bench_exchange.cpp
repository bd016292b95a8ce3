// What an import costs before the database sees a record: reading and checking a file of 436,906 records, the
// most that fits under the 10 MB limit with short names. Once all in UTF-8, once with one line in Windows-1250,
// which sends the decoding line by line.

#include "exchange/exchangefile.h"

#include <QByteArray>
#include <QTest>

namespace {

constexpr int Records = 436906;

// 24 bytes a record: an 8-character name, the delimiter, the coefficient, CR LF.
QByteArray bigFile(bool oneWindows1250Line)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(Records) * 24);
    for (int i = 0; i < Records; ++i) {
        bytes += QByteArray::number(10000000 + i);
        bytes += "|delimiter|2.5\r\n";
    }
    if (oneWindows1250Line)
        bytes.replace(0, 8, "\x8Atetnja1"); // "Šetnja1" with Š as the Windows-1250 byte 0x8A
    return bytes;
}

} // namespace

class BenchExchange : public QObject {
    Q_OBJECT

private slots:
    void parseUtf8()
    {
        const QByteArray bytes = bigFile(false);
        QVERIFY(bytes.size() <= zv::exchange::MaxFileSize);
        QBENCHMARK
        {
            const zv::exchange::ActivityFile file = zv::exchange::parseActivityFile(bytes);
            QCOMPARE(file.records.size(), Records);
        }
    }

    void parseWithOneWindows1250Line()
    {
        const QByteArray bytes = bigFile(true);
        QBENCHMARK
        {
            const zv::exchange::ActivityFile file = zv::exchange::parseActivityFile(bytes);
            QCOMPARE(file.records.size(), Records);
        }
    }
};

QTEST_GUILESS_MAIN(BenchExchange)
#include "bench_exchange.moc"
