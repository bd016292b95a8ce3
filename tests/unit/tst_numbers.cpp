/*
 * These tests check the number helpers against exact expected results. roundHalfEven rounds to a
 * whole qint64, roundTo rounds to a count of decimals, formatGeneral formats with a count of
 * significant digits in a given locale, and formatShortest formats in the system locale. Each
 * _data slot builds rows that the slot of the same name fetches and compares. The rows cover ties,
 * values one ulp either side of a tie, saturation beyond qint64, NaN and infinity, negative zero,
 * and the decimal and group signs of other locales.
 */
#include "core/numbers.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void roundTo_data();
    void roundTo();
    void formatGeneral_data();
    void formatGeneral();
    void formatShortest_data();
    void formatShortest();
};

// Ties go to the even neighbour: 2.5→2, 3.5→4, 0.5→0, -2.5→-2. A value one ulp off the tie goes to
// its nearest whole instead, so 2.4999999999999996→2 and 2.5000000000000004→3.
void TestNumbers::roundHalfEven_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("2.5 to even below") << 2.5 << qint64(2);
    QTest::newRow("3.5 to even above") << 3.5 << qint64(4);
    QTest::newRow("262.5") << 262.5 << qint64(262);
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-3.5") << -3.5 << qint64(-4);
    QTest::newRow("below half") << 2.4999999999999996 << qint64(2);
    QTest::newRow("above half") << 2.5000000000000004 << qint64(3);
    QTest::newRow("negative above half") << -1.6 << qint64(-2);
    // These are ordinary cases that are not ties: 1798.437→1798 and 2220.637→2221.
    QTest::newRow("budget 1798.437") << 1798.437 << qint64(1798);
    QTest::newRow("budget 2220.637") << 2220.637 << qint64(2221);
    QTest::newRow("whole") << 1860.0 << qint64(1860);
    // Above 2^53 doubles are spaced 2 apart. 9007199254740994 is exactly representable and must
    // come back as that very integer.
    QTest::newRow("beyond 2^53 kept") << 9007199254740994.0 << qint64(9007199254740994LL);
    // Values past qint64's range clamp to its max or min, and +infinity clamps to the max. NaN
    // gives 0 instead of failing.
    QTest::newRow("too large saturates") << 1e300 << std::numeric_limits<qint64>::max();
    QTest::newRow("too small saturates") << -1e300 << std::numeric_limits<qint64>::min();
    QTest::newRow("infinity saturates") << std::numeric_limits<double>::infinity()
                                        << std::numeric_limits<qint64>::max();
    QTest::newRow("nan is 0") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void TestNumbers::roundHalfEven()
{
    QFETCH(double, x);
    QFETCH(qint64, expected);
    QCOMPARE(zv::roundHalfEven(x), expected);
}

// roundTo uses the same tie rule at the requested decimal. With -1 decimals it rounds to tens: 125
// → 12.5 tens, a tie, so 12 → 120. With 0 decimals 2.5→2, and 0.25 at one decimal is 2.5 tenths,
// which gives 0.2.
void TestNumbers::roundTo_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    // 0.125 / 0.01 and 0.135 / 0.01 land on exact halves in binary, so the even neighbour decides.
    QTest::newRow("0.125 to 0.12") << 0.125 << 2 << 0.12;
    QTest::newRow("0.135 to 0.14") << 0.135 << 2 << 0.14;
    // 100/0.45359237 = 220.462… rounds to 220.5 at one decimal, and 70/0.45359237 = 154.323…
    // rounds to 154.3.
    QTest::newRow("ideal bmi 21.5885") << 21.588581314878892 << 2 << 21.59;
    QTest::newRow("ideal weight 62.391") << 62.3910000000000 << 2 << 62.39;
    QTest::newRow("pounds 220.46") << 100 / 0.45359237 << 1 << 220.5;
    QTest::newRow("pounds 154.32") << 70 / 0.45359237 << 1 << 154.3;
    QTest::newRow("one decimal half to even") << 0.25 << 1 << 0.2;
    // The double nearest -1.005 lies slightly closer to -1.00 than to -1.01, so the result is -1.0
    // with no tie involved.
    QTest::newRow("negative") << -1.005 << 2 << -1.0;
    QTest::newRow("no decimals") << 2.5 << 0 << 2.0;
    QTest::newRow("tens") << 125.0 << -1 << 120.0;
}

void TestNumbers::roundTo()
{
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    // Exact equality: the recipe must give the very double the literal gives, not one a few bits off.
    QCOMPARE(zv::roundTo(x, decimals), expected);
    // For doubles QCOMPARE compares fuzzily, so this plain == is the check that demands the exact
    // double.
    QVERIFY(zv::roundTo(x, decimals) == expected);
}

// The rows expect no trailing zeros and no point for whole results (25.0 → "25"), and never a
// group separator in any locale. They also expect the locale's decimal sign and an empty string
// for infinity and NaN. With 4 digits, 1234.5678 prints as "1235" and 29.99999 as "30".
void TestNumbers::formatGeneral_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("30.8642") << 30.8642 << 4 << "C"
                             << "30.86";
    QTest::newRow("18.5") << 18.5 << 4 << "C"
                          << "18.5";
    QTest::newRow("25.0 has no separator") << 25.0 << 4 << "C"
                                           << "25";
    // 70/(1.75·1.75) = 22.857… and 97/(1.8·1.8) = 29.938…, which give 22.86 and 29.94 at 4
    // significant digits.
    QTest::newRow("22.857") << 70 / (1.75 * 1.75) << 4 << "C"
                            << "22.86";
    QTest::newRow("29.938") << 97 / (1.8 * 1.8) << 4 << "C"
                            << "29.94";
    QTest::newRow("rounding up to a whole") << 29.99999 << 4 << "C"
                                            << "30";
    QTest::newRow("4 digits before the point") << 1234.5678 << 4 << "C"
                                               << "1235";
    QTest::newRow("no thousands separator") << 1860.0 << 15 << "C"
                                            << "1860";
    QTest::newRow("trailing zero dropped") << 62.30 << 15 << "C"
                                           << "62.3";
    // At 15 digits, 0.1 + 0.2 (0.30000000000000004) prints as "0.3", and -0.0 prints with no minus
    // sign.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << 15 << "C"
                                         << "0.3";
    QTest::newRow("negative") << -5.25 << 15 << "C"
                              << "-5.25";
    QTest::newRow("negative zero") << -0.0 << 15 << "C"
                                   << "0";
    QTest::newRow("de_DE comma") << 30.8642 << 4 << "de_DE"
                                 << "30,86";
    QTest::newRow("de_DE no group separator") << 12345.5 << 15 << "de_DE"
                                              << "12345,5";
    QTest::newRow("en_US no group separator") << 1234567.0 << 15 << "en_US"
                                              << "1234567";
    QTest::newRow("infinity is empty") << std::numeric_limits<double>::infinity() << 4 << "C"
                                       << "";
    QTest::newRow("nan is empty") << std::numeric_limits<double>::quiet_NaN() << 4 << "C"
                                  << "";
}

void TestNumbers::formatGeneral()
{
    QFETCH(double, x);
    QFETCH(int, digits);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(zv::formatGeneral(x, digits, QLocale(locale)), expected);
}

// Each row expects the shortest decimal text of its value: 62.30 → "62.3", 1860 with no point, and
// 1498.6975 with all four decimals.
void TestNumbers::formatShortest_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1860") << 1860.0 << "1860";
    QTest::newRow("62.30") << 62.30 << "62.3";
    QTest::newRow("rounded ideal weight") << 62.39 << "62.39";
    QTest::newRow("Bmr") << 1498.6975 << "1498.6975";
}

void TestNumbers::formatShortest()
{
    // The tests run under C.UTF-8, so the system locale's separator is ".".
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(zv::formatShortest(x), expected);
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
