// The SQLite wrapper (connection, statements, reading), the table model and the table prefix guard, on real files.

#include "common/errorof.h"
#include "store/database.h"
#include "store/querymodel.h"
#include "store/schema.h"
#include "store/tableprefix.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

using zv::store::Database;
using zv::store::DatabaseError;
using zv::store::QueryModel;
using zv::store::SqlQuery;
using zv::store::Statement;

using zvtest::errorOf;

class TestStore : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves the whole run and is removed with the test object. Data rows
    // reuse the same file names in it, so tests clear what earlier rows left.
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The option fields here are file, password, read-only and whether the file may be made. The
    // last is true, so a missing file is created; missingFileFailsNamingItAndIsNotCreated passes
    // false instead.
    Database create(const QString& name, const QString& password = {}) const
    {
        return Database::open({path(name), password, false, true});
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void boundTextIsStoredAndFoundAsTyped_data()
    {
        // These texts would change a statement if pasted into it; together with empty and blank
        // ones, they must pass through binding untouched.
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes and blanks") << QStringLiteral("  O'Brien \"x\"  ");
        QTest::newRow("statement text") << QStringLiteral("x'); DROP TABLE t; --");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ");
        QTest::newRow("non-ASCII") << QStringLiteral("Ćevapi, šljivovica — žđč");
        QTest::newRow("parameter marks") << QStringLiteral("?1 ?2 :a @b $c");
    }
    void boundTextIsStoredAndFoundAsTyped()
    {
        QFETCH(QString, text);
        const Database db = create(QStringLiteral("bound.db"));
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, name TEXT)"));
        // Every row uses bound.db, so the table is made once and emptied for each row.
        db.exec(QStringLiteral("DELETE FROM t"));
        // A second row makes the WHERE clause prove that it matches only the bound text.
        db.exec(QStringLiteral("INSERT INTO t (id, name) VALUES (?1, ?2)"), {1, QStringLiteral("other")});
        db.exec(QStringLiteral("INSERT INTO t (id, name) VALUES (?1, ?2)"), {2, text});

        Statement s = db.query({QStringLiteral("SELECT id, name, typeof(name) FROM t WHERE name = ?1"), {text}});
        QVERIFY(!s.atEnd());
        QCOMPARE(s.integer(0), 2);
        QCOMPARE(s.text(QStringLiteral("name")), text);
        QCOMPARE(s.text(2), QStringLiteral("text")); // an empty text stays text, not NULL
        s.next();
        QVERIFY(s.atEnd());
        // Two rows, with the table still there, show the statement-like text was stored and never
        // run.
        QCOMPARE(db.query({QStringLiteral("SELECT count(*) FROM t"), {}}).integer(0), 2);
    }

    // Dates are read back in the form they are bound: a bound QDate comes back as it went in; text that is no
    // plain date (a hand edit) reads as invalid, never as some other day.
    void datesReadAsTheyAreBound_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("read");
        QTest::newRow("bound date") << QVariant(QDate(2024, 2, 29)) << QDate(2024, 2, 29);
        QTest::newRow("ISO text") << QVariant(QStringLiteral("1999-12-31")) << QDate(1999, 12, 31);
        // Text with a time after the date reads as its day, yet an eleventh digit is refused, so
        // what follows the ten date characters matters too.
        QTest::newRow("time after it") << QVariant(QStringLiteral("2024-03-01T10:00")) << QDate(2024, 3, 1);
        QTest::newRow("no such day") << QVariant(QStringLiteral("2023-02-29")) << QDate();
        QTest::newRow("a digit too many") << QVariant(QStringLiteral("2024-03-011")) << QDate();
        QTest::newRow("two-digit year") << QVariant(QStringLiteral("24-03-01")) << QDate();
        QTest::newRow("other separators") << QVariant(QStringLiteral("2024.03.01")) << QDate();
        QTest::newRow("letters") << QVariant(QStringLiteral("2024-0a-01")) << QDate();
        QTest::newRow("NULL") << QVariant() << QDate();
    }
    void datesReadAsTheyAreBound()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, read);
        const Database db = create(QStringLiteral("dates.db"));
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS d (day TEXT)"));
        db.exec(QStringLiteral("DELETE FROM d"));
        // The value is bound as given: a QDate, text or NULL.
        db.exec(QStringLiteral("INSERT INTO d VALUES (?1)"), {stored});
        QCOMPARE(db.query({QStringLiteral("SELECT day FROM d"), {}}).date(0), read);
    }

    void nullAndMissingColumnsReadEmptyAndZero()
    {
        const Database db = create(QStringLiteral("null.db"));
        db.exec(QStringLiteral("CREATE TABLE n (a TEXT, b INTEGER, c REAL)"));
        db.exec(QStringLiteral("INSERT INTO n VALUES (?1, ?2, ?3)"), {QVariant(), QVariant(), QVariant()});

        const Statement s = db.query({QStringLiteral("SELECT a, b, c FROM n"), {}});
        QVERIFY(!s.atEnd());
        // For each column, whatever its declared type, a NULL reads as empty text, 0, 0.0 and an
        // invalid QVariant.
        for (int column = 0; column < 3; ++column) {
            QVERIFY(s.isNull(column));
            QCOMPARE(s.text(column), QString());
            QCOMPARE(s.integer(column), 0);
            QCOMPARE(s.real(column), 0.0);
            QVERIFY(!s.value(column).isValid());
        }
        // Absent columns, by name or by index, read the same way.
        QCOMPARE(s.columnIndex(QStringLiteral("nosuch")), -1);
        QCOMPARE(s.text(QStringLiteral("nosuch")), QString());
        QCOMPARE(s.integer(QStringLiteral("nosuch")), 0);
        QCOMPARE(s.text(7), QString());
        // An index past the last column or below zero yields the same defaults instead of failing.
        QCOMPARE(s.integer(-1), 0);
    }

    void readsByIndexAndNameAndIterates()
    {
        const Database db = create(QStringLiteral("iterate.db"));
        db.exec(QStringLiteral("CREATE TABLE r (id INTEGER, coef TEXT, val REAL)"));
        for (int i = 1; i <= 3; ++i)
            db.exec(QStringLiteral("INSERT INTO r VALUES (?1, ?2, ?3)"), {i, QStringLiteral("%1.25").arg(i), i + 0.5});

        Statement s = db.prepare(QStringLiteral("SELECT id, coef, val FROM r WHERE id >= ?1 ORDER BY id"));
        QVERIFY(s.atEnd()); // not run yet
        // bind returns the statement so exec can follow. Parameters count from 1 as in SQLite,
        // while columns count from 0.
        s.bind(1, 2).exec();
        // Column names are found regardless of case.
        QCOMPARE(s.columnIndex(QStringLiteral("COEF")), 1);
        QList<qint64> ids;
        for (; !s.atEnd(); s.next()) {
            ids.append(s.integer(QStringLiteral("id")));
            QCOMPARE(s.text(QStringLiteral("coef")), QStringLiteral("%1.25").arg(s.integer(0)));
            // real() parses the text column, so "2.25" reads as 2.25.
            QCOMPARE(s.real(QStringLiteral("coef")), s.integer(0) + 0.25);
            QCOMPARE(s.real(2), s.integer(0) + 0.5);
        }
        // Only ids from 2 up match the bound 2.
        QCOMPARE(ids, (QList<qint64>{2, 3}));

        // Binding again after a run starts over with the new value.
        s.bind(1, 3).first();
        // With 3 bound, only id 3 matches, so a single next reaches the end.
        QCOMPARE(s.integer(0), 3);
        s.next();
        QVERIFY(s.atEnd());
        s.next(); // past the end stays there
        QVERIFY(s.atEnd());
    }

    void engineErrorsCarryTheEngineMessage()
    {
        const Database db = create(QStringLiteral("errors.db"));
        // The error text carries both the engine's own words and the file's path.
        const QString noTable = errorOf([&] { db.prepare(QStringLiteral("SELECT * FROM nosuchtable")); });
        QVERIFY2(noTable.contains(QLatin1String("no such table: nosuchtable")), qPrintable(noTable));
        QVERIFY2(noTable.contains(path(QStringLiteral("errors.db"))), qPrintable(noTable));

        db.exec(QStringLiteral("CREATE TABLE u (id INTEGER PRIMARY KEY)"));
        db.exec(QStringLiteral("INSERT INTO u VALUES (1)"));
        // Inserting id 1 a second time breaks the primary key.
        const QString unique = errorOf([&] { db.exec(QStringLiteral("INSERT INTO u VALUES (?1)"), {1}); });
        QVERIFY2(unique.contains(QLatin1String("UNIQUE constraint failed")), qPrintable(unique));

        // SELECT ?1 has a single parameter, so binding position 2 is out of range and fails at
        // bind time.
        const QString range = errorOf([&] { db.prepare(QStringLiteral("SELECT ?1")).bind(2, 5); });
        QVERIFY2(range.contains(QLatin1String("range")), qPrintable(range));
    }

    void missingFileFailsNamingItAndIsNotCreated_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-write") << false;
        QTest::newRow("read-only") << true;
    }
    void missingFileFailsNamingItAndIsNotCreated()
    {
        QFETCH(bool, readOnly);
        const QString file = path(QStringLiteral("missing.db"));
        // The fourth option is false: the file must not be made, in read-write mode no more than
        // in read-only.
        const QString message = errorOf([&] { Database::open({file, QString(), readOnly, false}); });
        QVERIFY2(message.contains(file), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("does not exist")), qPrintable(message));
        // A failed open must not leave an empty file behind.
        QVERIFY(!QFile::exists(file));
    }

    void keyedDatabaseNeedsTheRightPassword()
    {
        const QString file = path(QStringLiteral("keyed.db"));
        // The password has quotes and a non-ASCII letter; the reopen at the end only works if it
        // reaches the engine unaltered.
        const QString password = QStringLiteral("k3y'\"Šx");
        {
            const Database db = create(QStringLiteral("keyed.db"), password);
            db.exec(QStringLiteral("CREATE TABLE secret (v TEXT)"));
            db.exec(QStringLiteral("INSERT INTO secret VALUES (?1)"), {QStringLiteral("hidden")});
        }
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // The plain SQLite header is missing, and neither the value nor the schema text can be
        // read in the raw bytes.
        QVERIFY(!bytes.startsWith("SQLite format 3"));
        QVERIFY(!bytes.contains("hidden"));
        QVERIFY(!bytes.contains("CREATE TABLE secret"));

        // A prefix of the password and the password with a trailing blank are both refused, so
        // neither trimming nor partial matching takes place.
        for (const QString& wrong : {QStringLiteral("k3y"), password + QLatin1Char(' ')}) {
            const QString message = errorOf([&] { Database::open({file, wrong}); });
            QVERIFY2(message.contains(file), qPrintable(message));
            QVERIFY2(message.contains(QLatin1String("password is wrong")), qPrintable(message));
        }
        // Without a password a keyed file cannot be told from any other file that is no database.
        const QString message = errorOf([&] { Database::open({file}); });
        QVERIFY2(message.contains(file) && message.contains(QLatin1String("not a database")), qPrintable(message));

        // The right password opens the file, here read-only, and the stored row reads back.
        const Database db = Database::open({file, password, true});
        QCOMPARE(db.query({QStringLiteral("SELECT v FROM secret"), {}}).text(0), QStringLiteral("hidden"));
    }

    void fileThatIsNoDatabaseSaysSo_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray random(8192, '\0');
        // A fixed seed makes the random content the same on every run.
        QRandomGenerator generator(20241217);
        for (char& c : random)
            c = static_cast<char>(generator.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("a text file") << QByteArray("Monday: bread 250 g, apple 100 g\nTuesday: rice 200 g\n");
        QTest::newRow("one short line") << QByteArray("planner");
    }
    void fileThatIsNoDatabaseSaysSo()
    {
        QFETCH(QByteArray, content);
        const QString file = path(QStringLiteral("planner.db"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        // A file without a password cannot have a wrong one: that would send the user looking for one.
        for (const Database::Options& options :
             {Database::Options{file}, Database::Options{file, {}, true},
              Database::Options{file, {}, false, false, &zv::store::diarySchema()}}) {
            // A plain open, a read-only open and an open that checks the diary schema must all
            // give this answer without speaking of a password.
            const QString message = errorOf([&] { Database::open(options); });
            QVERIFY2(message.contains(file) && message.contains(QLatin1String("the file is not a database"))
                         && !message.contains(QLatin1String("password")),
                     qPrintable(message));
        }
        // The same size afterwards shows that the open neither wrote to the file nor truncated it.
        QCOMPARE(QFile(file).size(), qint64(content.size())); // left as it was
    }

    void engineErrorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("unwanted");
        // The folder is expected in the platform's native separators.
        const QString folder = QDir::toNativeSeparators(m_dir.path());
        QTest::newRow("work files cannot be made")
            << SQLITE_CANTOPEN << false << false << QStringLiteral("its folder \"%1\" is not writable").arg(folder)
            << QStringLiteral("unable to open");
        QTest::newRow("same, keyed file")
            << SQLITE_CANTOPEN << false << true << QStringLiteral("its folder \"%1\" is not writable").arg(folder)
            << QStringLiteral("password");
        QTest::newRow("cannot open, folder writable")
            << SQLITE_CANTOPEN << true << false << QStringLiteral("unable to open database file")
            << QStringLiteral("not writable");
        QTest::newRow("no database, no key")
            << SQLITE_NOTADB << true << false << QStringLiteral("the file is not a database")
            << QStringLiteral("password");
        QTest::newRow("no database, keyed")
            << SQLITE_NOTADB << true << true << QStringLiteral("the password is wrong or the file is not a database")
            << QString();
        QTest::newRow("locked") << SQLITE_BUSY << true << false << QStringLiteral("is locked") << QString();
    }
    void engineErrorTexts()
    {
        QFETCH(int, code);
        QFETCH(bool, folderWritable);
        QFETCH(bool, keyed);
        QFETCH(QString, expected);
        QFETCH(QString, unwanted);
        const QString file = path(QStringLiteral("planner.db"));
        // engineErrorText is fed SQLite's own text for each code, so the wording is checked
        // without making the engine fail for real.
        const QString engine = QString::fromUtf8(sqlite3_errstr(code));
        const QString text = zv::store::engineErrorText(code, engine, file, folderWritable, keyed);
        QVERIFY2(text.contains(file) && text.contains(expected), qPrintable(text));
        // An empty unwanted text means the row only checks what must appear.
        if (!unwanted.isEmpty())
            QVERIFY2(!text.contains(unwanted), qPrintable(text));
    }

    void readOnlyFolderIsNamed()
    {
        const QString folder = path(QStringLiteral("locked-folder"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/planner.db");
        {
            // The file is made first, while the folder is still writable, with the diary table in
            // it.
            const Database db = Database::open({file, QString(), false, true});
            zv::store::createDiaryTable(db);
        }
        // Mode 0555: the folder can be read and entered but not written.
        QVERIFY(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::ExeOther));
        // Write permission is restored on leaving, so the temporary folder can still be removed.
        const auto restore = qScopeGuard(
            [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            QSKIP("this process may write in a folder of mode 0555 (it runs as root): engineErrorTexts covers the "
                  "message");
        // Opening without creating, but with the diary schema to check, must fail with a message
        // that names the folder, not the file.
        const QString message = errorOf([&] {
            Database::open({file, QString(), false, false, &zv::store::diarySchema()});
        });
        QVERIFY2(message.contains(QStringLiteral("its folder \"%1\" is not writable").arg(folder)),
                 qPrintable(message));
    }

    void lockedDatabaseGivesAClearMessage()
    {
        const QString file = path(QStringLiteral("locked.db"));
        // holder keeps its connection for the whole test, taking and releasing the locks.
        const Database holder = create(QStringLiteral("locked.db"));
        holder.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));

        Database::Options options{file};
        // A 50 ms busy timeout makes blocked work fail quickly instead of waiting long.
        options.busyTimeoutMs = 50;
        const Database other = Database::open(options);

        // A pending write keeps other writers out; readers may still read.
        holder.exec(QStringLiteral("BEGIN IMMEDIATE"));
        holder.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        // The immediate transaction holds the write lock, so the other connection's insert fails
        // once its timeout runs out.
        QString message = errorOf([&] { other.exec(QStringLiteral("INSERT INTO t VALUES (2)")); });
        QVERIFY2(message.contains(file) && message.contains(QLatin1String("locked")), qPrintable(message));
        holder.exec(QStringLiteral("COMMIT"));

        // An exclusive lock keeps even the check at open out.
        holder.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        holder.exec(QStringLiteral("INSERT INTO t VALUES (3)"));
        // A fresh open with the same options fails as well, since the exclusive lock shuts out
        // reading too.
        message = errorOf([&] { Database::open(options); });
        QVERIFY2(message.contains(file) && message.contains(QLatin1String("locked")), qPrintable(message));
        holder.exec(QStringLiteral("COMMIT"));

        // Once the lock is gone the same connection works.
        other.exec(QStringLiteral("INSERT INTO t VALUES (4)"));
        // Rows 1, 3 and 4 are there; the insert of 2 was refused.
        QCOMPARE(other.query({QStringLiteral("SELECT count(*) FROM t"), {}}).integer(0), 3);
    }

    void readOnlyConnectionRefusesWrites()
    {
        {
            const Database db = create(QStringLiteral("ro.db"));
            db.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
        }
        // The third option is true: read-only.
        const Database db = Database::open({path(QStringLiteral("ro.db")), QString(), true});
        const QString message = errorOf([&] { db.exec(QStringLiteral("INSERT INTO t VALUES (1)")); });
        // The engine's own word for the refusal appears in the message.
        QVERIFY2(message.contains(QLatin1String("readonly")), qPrintable(message));
    }

    void statementOutlivesItsDatabaseObject()
    {
        // The statement is held outside the block where its Database object lives.
        std::optional<Statement> s;
        {
            const Database db = create(QStringLiteral("outlive.db"));
            db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (v TEXT)"));
            db.exec(QStringLiteral("INSERT INTO t VALUES ('a'), ('b')"));
            s.emplace(db.query({QStringLiteral("SELECT v FROM t ORDER BY v"), {}}));
        }
        // Both rows still read after db is gone, so the statement keeps what it needs of the
        // connection itself.
        QCOMPARE(s->text(0), QStringLiteral("a"));
        s->next();
        QCOMPARE(s->text(0), QStringLiteral("b"));
    }

    // Statements are kept for their next use: two alive at once with the same text step apart, and one taken up
    // again starts from its first row with the new values, none of the old ones left bound.
    void keptStatementsStartAfresh()
    {
        const Database db = create(QStringLiteral("kept.db"));
        db.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
        db.exec(QStringLiteral("INSERT INTO t VALUES (1), (2), (3)"));
        const QString sql = QStringLiteral("SELECT v FROM t WHERE v >= ?1 ORDER BY v");
        {
            Statement a = db.query({sql, {2}});
            Statement b = db.query({sql, {1}});
            // a steps to its second row while b, made from the same text, stays on its first: they
            // do not share one cursor.
            a.next();
            QCOMPARE(a.integer(0), 3);
            QCOMPARE(b.integer(0), 1);
        }
        // After both are gone, the same text used again with 3 bound starts from its first
        // matching row.
        QCOMPARE(db.query({sql, {3}}).integer(0), 3);
        // Prepared without any bind after the earlier uses, so parameter 1 must hold no value left
        // from them.
        Statement unbound = db.prepare(sql);
        unbound.exec();
        QVERIFY(unbound.atEnd()); // NULL bound: no row is >= NULL
    }

    // A snapshot's reads see the file as it was when the first of them ran, whatever another connection commits
    // meanwhile; the next read after it sees the commit.
    void snapshotSeesOneState()
    {
        const Database db = create(QStringLiteral("snapshot.db"));
        // WAL journaling lets one connection go on reading an older state while another commits.
        db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        db.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
        db.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        // A second connection to the same file makes the commit that the snapshot must not see.
        const Database writer = Database::open({path(QStringLiteral("snapshot.db"))});
        const auto count = [&db] { return db.query({QStringLiteral("SELECT count(*) FROM t"), {}}).integer(0); };
        {
            const zv::store::ReadSnapshot snapshot(db);
            QCOMPARE(count(), 1);
            writer.exec(QStringLiteral("INSERT INTO t VALUES (2)"));
            QCOMPARE(count(), 1);
        }
        QCOMPARE(count(), 2);
    }

    void transactionKeepsOnlyWhatIsCommitted()
    {
        const Database db = create(QStringLiteral("transaction.db"));
        db.exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
        {
            zv::store::Transaction outer(db);
            db.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
            {
                // An inner transaction left without commit drops only its own insert; the outer
                // one goes on.
                zv::store::Transaction inner(db);
                db.exec(QStringLiteral("INSERT INTO t VALUES (2)"));
            } // not committed: 2 goes
            {
                zv::store::Transaction inner(db);
                db.exec(QStringLiteral("INSERT INTO t VALUES (3)"));
                inner.commit();
            }
            outer.commit();
        }
        {
            // An outer transaction left without commit drops its insert of 4.
            zv::store::Transaction dropped(db);
            db.exec(QStringLiteral("INSERT INTO t VALUES (4)"));
        }
        // A separate connection reads what reached the file: only 1 and 3.
        const Database reader = Database::open({path(QStringLiteral("transaction.db"))});
        QCOMPARE(reader.query({QStringLiteral("SELECT group_concat(v) FROM (SELECT v FROM t ORDER BY v)"), {}}).text(0),
                 QStringLiteral("1,3"));
    }

    void modelShowsRefreshesAndClears()
    {
        const Database db = create(QStringLiteral("model.db"));
        db.exec(QStringLiteral("CREATE TABLE f (name TEXT, cat TEXT, no INTEGER, hidden TEXT)"));
        // Cheese starts hidden as y and has no category, so the first query shows only Apple and
        // Bread.
        const QVariantList rows[] = {{QStringLiteral("Bread"), QStringLiteral("Baked"), 18001, QStringLiteral("x")},
                                     {QStringLiteral("Apple"), QStringLiteral("Fruit"), 9003, QStringLiteral("x")},
                                     {QStringLiteral("Cheese"), QVariant(), 1001, QStringLiteral("y")}};
        for (const QVariantList& row : rows)
            db.exec(QStringLiteral("INSERT INTO f VALUES (?1, ?2, ?3, ?4)"), row);

        QueryModel model;
        // Checks every signal and answer of the model against the item-model contract while the test drives it.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const SqlQuery query{QStringLiteral("SELECT name, cat, no FROM f WHERE hidden = ?1 ORDER BY name"),
                             {QStringLiteral("x")}};
        // Labels are given for the first two columns only.
        model.setQuery(db, query, {QStringLiteral("Foods"), QStringLiteral("Category")});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Foods"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Category"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("no")); // no label: the column's name
        QCOMPARE(model.cellText(0, 0), QStringLiteral("Apple"));
        // Ordered by name, row 1 is Bread, so its column 2 shows 18001.
        QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("18001"));
        // A row outside the model reads as empty text.
        QCOMPARE(model.cellText(5, 0), QString());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

        db.exec(QStringLiteral("UPDATE f SET hidden = 'x' WHERE name = 'Cheese'"));
        QCOMPARE(model.rowCount(), 2); // shows what it read until refreshed
        // The spy is made after the rows were first read, so it counts only the refresh.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.refresh();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.cellText(2, 0), QStringLiteral("Cheese"));
        QCOMPARE(model.cellText(2, 1), QString()); // null

        // A formatter on column 2 changes the text that both cellText and data return.
        model.setColumnFormatter(2, [](const QString& text) { return QStringLiteral("#") + text; });
        QCOMPARE(model.cellText(2, 2), QStringLiteral("#1001"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("#9003"));

        // Clearing drops the rows yet keeps the columns and the query, so the next refresh reads
        // all three rows again.
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 3);
        model.refresh();
        QCOMPARE(model.rowCount(), 3);

        // A failing statement leaves the model empty and reports the error.
        const QString message = errorOf([&] { model.setQuery(db, {QStringLiteral("SELECT * FROM nosuch"), {}}); });
        QVERIFY(message.contains(QLatin1String("no such table")));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
    }

    void prefixGuard_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("plain");
        // Plain means a letter or underscore first, then letters, digits or underscores, ASCII
        // only, as these rows accept and refuse.
        QTest::newRow("en") << QStringLiteral("en") << true;
        QTest::newRow("sr") << QStringLiteral("sr") << true;
        QTest::newRow("underscore and digit") << QStringLiteral("x_1") << true;
        QTest::newRow("leading underscore") << QStringLiteral("_de") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("statement") << QStringLiteral("en; DROP TABLE x") << false;
        QTest::newRow("leading digit") << QStringLiteral("1a") << false;
        QTest::newRow("hyphen") << QStringLiteral("e-n") << false;
        QTest::newRow("trailing blank") << QStringLiteral("sr ") << false;
        QTest::newRow("quote") << QStringLiteral("en\"") << false;
        QTest::newRow("non-ASCII letter") << QStringLiteral("šr") << false;
    }
    void prefixGuard()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, plain);
        QCOMPARE(zv::store::isPlainIdentifier(prefix), plain);
        // A prefix that is not plain is replaced by en; a plain one is used as given.
        QCOMPARE(zv::store::safeTablePrefix(prefix), plain ? prefix : QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
