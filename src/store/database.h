#pragma once

#include "core/error.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace zv::store {

// An engine error; what() carries the engine's own message (and, for opening, the file's name).
class DatabaseError : public zv::Error {
public:
    using zv::Error::Error;
};

class Statement;
struct Schema;

namespace detail {
// What a prepared statement holds; defined where the engine is, so no engine header reaches the callers.
struct StatementState;
} // namespace detail

// What an engine error is reported as: `code` is SQLite's (extended) result code, `engineMessage` the engine's own
// words, `folderWritable` whether this process may make files in the database's folder, where the engine keeps its
// work files (the write-ahead log and its index, a rollback journal), and `keyed` whether the file was opened with a
// password. A file that cannot be opened because of its folder names the folder; a file that is no database says
// so, and blames the password only when there was one.
QString engineErrorText(int code, const QString& engineMessage, const QString& fileName, bool folderWritable,
                        bool keyed);

// A statement's text with the values bound to its positional parameters (?1, ?2, ...), kept together so a table
// model can run it again on refresh.
struct SqlQuery {
    QString sql;
    QVariantList values;
};

// One connection to a database file through SQLCipher's SQLite. Opening a file that does not exist fails with an
// error naming the file: a missing database is never created by accident. A password, when given, is the
// SQLCipher key; a wrong one fails at open with a clear message.
//
// With a schema, open() reads the file's layout version: an older file is upgraded in one transaction (a connection
// opened read-only leaves it as it is), and a newer one is opened read-only and never altered, with notice() saying
// why; a write to it fails with the same text.
class Database {
public:
    struct Options {
        QString fileName = QString();
        QString password = QString(); // empty: no key
        bool readOnly = false;
        bool create = false;            // only the build-time generator creates files
        const Schema* schema = nullptr; // the file's layout by versions; none: the file is taken as it is
        int busyTimeoutMs = 5000;       // how long a statement waits for another connection's lock before failing
        // Called with the file's version and the schema's just before an older file is upgraded, so that a long
        // upgrade can be announced; none: nothing is called.
        std::function<void(int fileVersion, int schemaVersion)> beforeUpgrade = {};
    };

    static Database open(const Options& options);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    const QString& fileName() const;
    bool isOpen() const;
    // Why the file was opened otherwise than asked (a newer layout: read-only), for the user; empty normally.
    const QString& notice() const;

    // For a file that the user may delete or replace while the program runs (the diary); call it before every
    // change. While the file at fileName() is the one this connection opened, it does nothing. Otherwise the
    // change must not happen: it opens the file that is there now, or, when there is none and the schema can make
    // one, a new empty one, and throws DatabaseError naming the file and saying what happened. The object stays
    // the connection to the same path, so whoever holds it follows.
    void requireSameFile() const;
    // Moves what the write-ahead log holds into the file and empties the log, so that no frames wait there to be
    // read into a file put in this one's place. Best effort: it does not wait for other connections' readers.
    // A connection does it at close as well.
    void checkpoint() const;
    // One change of a file that may be moved or replaced under the program: requireSameFile(), then `work` in one
    // transaction, then checkpoint(). Returns what `work` returns.
    template <class Work> auto change(Work&& work) const;

    Statement prepare(const QString& sql) const;
    // Runs a statement that returns no rows, with its values bound in order (?1, ?2, ...).
    void exec(const QString& sql, const QVariantList& values = {}) const;
    // Prepares, binds and runs a statement that returns rows; the result stands on its first row.
    Statement query(const SqlQuery& query) const;
    qint64 changes() const;

    sqlite3* handle() const;

private:
    Database();
    // Opens the file at the path as options say, makes it when it is missing and `createMissing`, and brings its
    // layout in line with the schema.
    void attach(bool createMissing) const;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Several reads that see one state of the file, and start the engine's read once instead of once each: a
// deferred transaction that changes nothing and ends with the object. Inside a transaction already open it does
// nothing, that one gives the same.
class ReadSnapshot {
public:
    explicit ReadSnapshot(const Database& db);
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
    ~ReadSnapshot();

private:
    const Database& m_db;
    bool m_began = false;
};

// A unit of work on one connection: everything done while it lives is kept by commit() and undone when it ends
// without. Inside another transaction it is a savepoint, so it nests. Many changes inside one also cost one write
// to disk instead of one each.
class Transaction {
public:
    explicit Transaction(const Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    const Database& m_db;
    bool m_outermost = false;
    bool m_open = true;
};

// A prepared statement with bound parameters and first/next/end iteration. After exec() (or first()) the
// statement stands on its first row, or atEnd() is true for no rows. Reading a null, or a column that does not
// exist in the result, gives empty text and 0.
class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    // Binds by 1-based position. A null QVariant binds NULL; integers bind as integers, doubles as reals,
    // everything else as text.
    Statement& bind(int position, const QVariant& value);
    Statement& bindAll(const QVariantList& values);

    // Runs the statement from the start and stands on the first row.
    Statement& exec();
    Statement& first() { return exec(); }
    bool atEnd() const;
    void next();

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const; // -1 when absent; compared without regard to case

    bool isNull(int column) const;
    QString text(int column) const;
    // The text as the engine holds it, UTF-8, without a copy: valid until the next step. For the long reads
    // (an export of years) that would otherwise convert every cell to UTF-16 and back.
    QByteArrayView utf8(int column) const;
    // The column as a date in the form bind() stores dates, "yyyy-MM-dd", read from the engine's bytes: a long
    // read would spend more on QString and QDate::fromString than on its rows. As QDate::fromString reads it, text
    // after the date counts only when it does not go on with digits. Invalid for anything else.
    QDate date(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // The column as a number when the engine holds one there (an integer or a real); nothing for text, a blob or
    // null, which real() would read as 0.
    std::optional<double> number(int column) const;
    QVariant value(int column) const;

    bool isNull(const QString& name) const;
    QString text(const QString& name) const;
    qint64 integer(const QString& name) const;
    double real(const QString& name) const;

    // Made by Database::prepare(); the state's type is known only inside the store, so nobody else can make one.
    explicit Statement(std::unique_ptr<detail::StatementState> state);

private:
    std::unique_ptr<detail::StatementState> d;
};

template <class Work> auto Database::change(Work&& work) const
{
    requireSameFile();
    Transaction transaction(*this);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        transaction.commit();
        checkpoint();
    } else {
        auto result = work();
        transaction.commit();
        checkpoint();
        return result;
    }
}

} // namespace zv::store
