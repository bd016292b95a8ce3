#include "store/database.h"

#include "core/translation.h"
#include "store/schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::store {

namespace {

QString lockedMessage(const QString& fileName)
{
    return zv::_("The database \"%1\" is locked by another connection or program. Close it and try again.")
        .arg(fileName);
}

// The engine makes its work files beside the database, so a folder this process may not write in makes the
// database unusable, whatever the file's own modes.
bool folderWritable(const QString& fileName)
{
    return ::access(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), W_OK) == 0;
}

// Every engine error leaves here, in words the user can act on where there are such words.
[[noreturn]] void raise(int rc, const QString& engineMessage, const QString& fileName, bool keyed)
{
    const bool folderOk = (rc & 0xff) != SQLITE_CANTOPEN || folderWritable(fileName);
    throw DatabaseError(engineErrorText(rc, engineMessage, fileName, folderOk, keyed));
}

[[noreturn]] void raise(sqlite3* db, int rc, const QString& fileName, bool keyed)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    raise(rc, message, fileName, keyed);
}

// The engine copies bound text and blobs (SQLITE_TRANSIENT), spelt without the header's C-style cast.
sqlite3_destructor_type transient() { return reinterpret_cast<sqlite3_destructor_type>(static_cast<intptr_t>(-1)); }

// Which file a path names: a file deleted, or another one moved or restored over it, has another identity.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool exists = false;

    bool operator==(const FileId&) const = default;
};

FileId fileIdOf(const QString& fileName)
{
    struct stat status { };
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return {};
    return {status.st_dev, status.st_ino, true};
}

// The statements of one connection, prepared once and kept between uses: preparing one costs more than running
// most of them (a click on a day runs three). A statement is taken out while in use, so no two users share one;
// once the connection is closed, a statement coming back is finalized instead.
struct StatementPool {
    struct Idle {
        sqlite3_stmt* stmt = nullptr;
        QStringList names;
    };
    // The program's statements are a few dozen texts; values are bound, never spliced in.
    static constexpr qsizetype kMostKept = 128;

    sqlite3* db = nullptr;
    QHash<QString, Idle> idle;

    ~StatementPool() { drain(); }

    void drain()
    {
        for (const Idle& i : std::as_const(idle))
            sqlite3_finalize(i.stmt);
        idle.clear();
        db = nullptr;
    }
};

} // namespace

QString engineErrorText(int code, const QString& engineMessage, const QString& fileName, bool folderWritable,
                        bool keyed)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return lockedMessage(fileName);
    case SQLITE_NOTADB:
        // SQLCipher cannot tell a wrong key from a file that is no database; without a key only the second is left.
        return keyed ? zv::_("Cannot open the database \"%1\": the password is wrong or the file is not a database.")
                           .arg(fileName)
                     : zv::_("Cannot open the database \"%1\": the file is not a database.").arg(fileName);
    case SQLITE_CANTOPEN:
        if (!folderWritable)
            return zv::_("Cannot use the database \"%1\": its folder \"%2\" is not writable, and the database "
                         "needs to keep its work files there.")
                .arg(fileName, QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()));
        break;
    default:
        break;
    }
    return QStringLiteral("Database \"%1\": %2").arg(fileName, engineMessage);
}

// ---------------------------------------------------------------------------------------------------------------
// Database

struct Database::Impl {
    sqlite3* db = nullptr;
    bool healthy = false;  // opened and read: the handle may be checkpointed
    bool readOnly = false; // as it is open now, which a newer layout makes so
    Options options;       // as open() was asked, for opening the file at the path again
    QString notice;
    FileId file;
    std::shared_ptr<StatementPool> pool; // this connection's; a new connection starts a new one

    ~Impl() { close(); }

    bool keyed() const { return !options.password.isEmpty(); }

    void close()
    {
        if (!db)
            return;
        if (healthy && !readOnly)
            checkpoint();
        if (pool)
            pool->drain();
        pool.reset();
        // close_v2 waits for statements still alive, so a Statement may outlive its Database object safely.
        sqlite3_close_v2(db);
        db = nullptr;
        healthy = false;
    }

    void checkpoint() const
    {
        // Waiting for another connection's readers would hold the user up for nothing: the next one catches up.
        sqlite3_busy_timeout(db, 0);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_busy_timeout(db, options.busyTimeoutMs);
    }

    // Opens the file at the path into `db`: the engine's connection, the key, and a first read. On failure no
    // connection is left.
    void connect(bool asReadOnly, bool create)
    {
        const QString& fileName = options.fileName;
        int flags = asReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (create && !asReadOnly)
            flags |= SQLITE_OPEN_CREATE;
        // A connection lives and is used on the thread that opened it, so the engine need not lock it for every
        // call; the locking was a tenth of the time of a long read.
        flags |= SQLITE_OPEN_NOMUTEX;
        const QByteArray name = fileName.toUtf8();
        readOnly = asReadOnly;
        // The handle is ours from here on, also when the open fails.
        int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);

        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, options.busyTimeoutMs);

        if (keyed()) {
            const QByteArray key = options.password.toUtf8();
            rc = sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
            if (rc != SQLITE_OK)
                fail(rc);
        }

        // The key is only tried at the first read: do it now, so a wrong password fails here and not in the
        // middle of some later handler. The first read is also where a folder without room for the work files
        // shows.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        healthy = true;
        file = fileIdOf(fileName);
        pool = std::make_shared<StatementPool>();
        pool->db = db;
    }

    [[noreturn]] void fail(int rc)
    {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        db = nullptr;
        raise(rc, message, options.fileName, keyed());
    }
};

Database::Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

Database Database::open(const Options& options)
{
    Database result;
    result.d = std::make_unique<Impl>();
    result.d->options = options;
    result.attach(options.create);
    return result;
}

void Database::attach(bool createMissing) const
{
    const Options& options = d->options;
    d->notice.clear();
    const bool missing = !QFileInfo::exists(options.fileName);
    if (missing && !createMissing)
        throw DatabaseError(zv::_("Cannot open the database \"%1\": the file does not exist.").arg(options.fileName));
    d->connect(options.readOnly, createMissing);

    const Schema* schema = options.schema;
    if (!schema || options.readOnly)
        return;
    try {
        if (missing && schema->create)
            schema->create(*this);
        const int found = schemaVersion(*this);
        const int known = schema->version();
        if (found > known) {
            // Written by a newer program: this one may read it, but any change of its could break what that one
            // expects, so the file is opened again in a way that cannot change it.
            d->close();
            d->connect(/*asReadOnly=*/true, /*create=*/false);
            d->notice = newerSchemaMessage(options.fileName, found, known);
        } else if (found < known) {
            if (options.beforeUpgrade)
                options.beforeUpgrade(found, known);
            upgradeSchema(*this, *schema);
        }
    } catch (...) {
        // A file this program cannot bring to its layout is not used at all.
        d->close();
        throw;
    }
}

const QString& Database::fileName() const
{
    static const QString none;
    return d ? d->options.fileName : none;
}

bool Database::isOpen() const { return d && d->db; }

const QString& Database::notice() const
{
    static const QString none;
    return d ? d->notice : none;
}

sqlite3* Database::handle() const { return d ? d->db : nullptr; }

void Database::requireSameFile() const
{
    if (!d)
        throw DatabaseError(QStringLiteral("No database is open"));
    // A backup copied over the file in place keeps its identity; with the log emptied after every change, the
    // engine then simply reads what the file holds.
    if (d->healthy && d->file.exists && fileIdOf(d->options.fileName) == d->file)
        return;
    const QString& fileName = d->options.fileName;
    const bool there = QFileInfo::exists(fileName);
    const bool canMake = d->options.schema && d->options.schema->create && !d->options.readOnly;
    QString what = there ? zv::_("The database \"%1\" was replaced by another file while the program was running, "
                                 "so nothing was stored in it.")
                               .arg(fileName)
                         : zv::_("The database \"%1\" was deleted while the program was running, so nothing was "
                                 "stored in it.")
                               .arg(fileName);
    // The old connection goes first: its write-ahead log lies at the same path as the new file's.
    d->close();
    if (!there && !canMake)
        throw DatabaseError(what);
    try {
        attach(/*createMissing=*/!there);
    } catch (const zv::Error& e) {
        throw DatabaseError(what + QLatin1Char('\n') + e.message());
    }
    what += QLatin1Char(' ');
    what += there ? zv::_("The file now in its place has been opened: try again.")
                  : zv::_("A new, empty database has been made in its place: try again.");
    if (!d->notice.isEmpty())
        what += QLatin1Char('\n') + d->notice;
    throw DatabaseError(what);
}

void Database::checkpoint() const
{
    if (d && d->healthy && !d->readOnly)
        d->checkpoint();
}

struct detail::StatementState {
    StatementState() = default;
    StatementState(const StatementState&) = delete;
    StatementState& operator=(const StatementState&) = delete;

    sqlite3_stmt* stmt = nullptr;
    QString fileName;
    QString readOnlyReason; // the database's notice: why a write is refused
    bool keyed = false;
    QStringList names;
    bool started = false; // stepped since the last reset: binding must reset first
    bool hasRow = false;
    std::shared_ptr<StatementPool> pool; // where it goes back to, by its text
    QString sql;

    ~StatementState()
    {
        if (stmt && pool && pool->db && pool->idle.size() < StatementPool::kMostKept && !pool->idle.contains(sql)) {
            // Reset, it holds no read open; its values are let go, so none is kept alive in it.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            pool->idle.insert(sql, {stmt, names});
            return;
        }
        sqlite3_finalize(stmt);
    }

    bool valid(int column) const { return hasRow && column >= 0 && column < names.size(); }

    void reset()
    {
        sqlite3_reset(stmt);
        started = false;
        hasRow = false;
    }

    void step()
    {
        started = true;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            hasRow = true;
            return;
        }
        hasRow = false;
        if (rc == SQLITE_DONE)
            return;
        const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
        sqlite3_reset(stmt);
        started = false;
        if ((rc & 0xff) == SQLITE_READONLY && !readOnlyReason.isEmpty())
            throw DatabaseError(readOnlyReason);
        raise(rc, message, fileName, keyed);
    }
};

Statement Database::prepare(const QString& sql) const
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("No database is open for the statement: %1").arg(sql));
    auto impl = std::make_unique<detail::StatementState>();
    impl->fileName = fileName();
    impl->readOnlyReason = notice();
    impl->keyed = d->keyed();
    impl->pool = d->pool;
    impl->sql = sql;
    if (const auto kept = d->pool->idle.find(sql); kept != d->pool->idle.end()) {
        impl->stmt = kept->stmt;
        impl->names = kept->names;
        d->pool->idle.erase(kept);
        return Statement(std::move(impl));
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(d->db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        raise(d->db, rc, fileName(), d->keyed());
    }
    if (!stmt)
        throw DatabaseError(QStringLiteral("Database \"%1\": empty statement").arg(fileName()));
    impl->stmt = stmt;
    const int count = sqlite3_column_count(stmt);
    impl->names.reserve(count);
    for (int i = 0; i < count; ++i)
        impl->names.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    return Statement(std::move(impl));
}

void Database::exec(const QString& sql, const QVariantList& values) const
{
    Statement statement = prepare(sql);
    statement.bindAll(values);
    statement.exec();
}

Statement Database::query(const SqlQuery& query) const
{
    Statement statement = prepare(query.sql);
    statement.bindAll(query.values);
    statement.exec();
    return statement;
}

qint64 Database::changes() const { return isOpen() ? sqlite3_changes(d->db) : 0; }

// ---------------------------------------------------------------------------------------------------------------
// Transaction

ReadSnapshot::ReadSnapshot(const Database& db) : m_db(db)
{
    if (m_db.isOpen() && sqlite3_get_autocommit(m_db.handle()) != 0) {
        m_db.exec(QStringLiteral("BEGIN"));
        m_began = true;
    }
}

ReadSnapshot::~ReadSnapshot()
{
    // Nothing was written: ending it only lets the read go. A statement left unfinished would hold it.
    if (m_began && m_db.isOpen() && sqlite3_get_autocommit(m_db.handle()) == 0)
        sqlite3_exec(m_db.handle(), "COMMIT", nullptr, nullptr, nullptr);
}

Transaction::Transaction(const Database& db) : m_db(db)
{
    // The outermost one is a transaction proper: undone, it leaves the file exactly as it was, whereas releasing a
    // savepoint rolled back to would still commit (and rewrite) the pages it had touched.
    m_outermost = m_db.isOpen() && sqlite3_get_autocommit(m_db.handle()) != 0;
    m_db.exec(m_outermost ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT zv_transaction"));
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        if (m_outermost) {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } else {
            m_db.exec(QStringLiteral("ROLLBACK TO zv_transaction"));
            m_db.exec(QStringLiteral("RELEASE zv_transaction"));
        }
    } catch (const DatabaseError&) {
        // Nothing sensible is left to do from a destructor; the connection rolls back when it closes.
    }
}

void Transaction::commit()
{
    m_db.exec(m_outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE zv_transaction"));
    m_open = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Statement

Statement::Statement(std::unique_ptr<detail::StatementState> state) : d(std::move(state)) { }

Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

Statement& Statement::bind(int position, const QVariant& value)
{
    if (d->started)
        d->reset();
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(d->stmt, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(d->stmt, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(d->stmt, position, value.toDouble());
            break;
        default: {
            // Dates are stored as ISO 8601 text, which sorts and compares as dates whatever the locale.
            const QString text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                                                    : value.toString();
            const QByteArray utf8 = text.toUtf8();
            // A null QString still binds as empty text, never as NULL.
            rc = sqlite3_bind_text(d->stmt, position, utf8.isNull() ? "" : utf8.constData(),
                                   static_cast<int>(utf8.size()), transient());
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        raise(rc, QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(" (parameter %1)").arg(position), d->fileName,
              d->keyed);
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

Statement& Statement::exec()
{
    d->reset();
    d->step();
    return *this;
}

bool Statement::atEnd() const { return !d->hasRow; }

void Statement::next()
{
    if (d->hasRow)
        d->step();
}

int Statement::columnCount() const { return static_cast<int>(d->names.size()); }

QString Statement::columnName(int column) const
{
    return column >= 0 && column < d->names.size() ? d->names.at(column) : QString();
}

int Statement::columnIndex(const QString& name) const
{
    for (int i = 0; i < d->names.size(); ++i)
        if (d->names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Statement::isNull(int column) const
{
    return !d->valid(column) || sqlite3_column_type(d->stmt, column) == SQLITE_NULL;
}

QString Statement::text(int column) const
{
    if (!d->valid(column))
        return QString();
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(d->stmt, column));
    if (!data)
        return QString();
    return QString::fromUtf8(data, sqlite3_column_bytes(d->stmt, column));
}

QByteArrayView Statement::utf8(int column) const
{
    if (!d->valid(column))
        return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(d->stmt, column));
    return data ? QByteArrayView(data, sqlite3_column_bytes(d->stmt, column)) : QByteArrayView();
}

QDate Statement::date(int column) const
{
    const QByteArrayView text = utf8(column);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || (text.size() > 10 && isDigit(text[10])))
        return {};
    const auto number = [&](qsizetype at, qsizetype count) {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (!isDigit(text[i]))
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

qint64 Statement::integer(int column) const { return d->valid(column) ? sqlite3_column_int64(d->stmt, column) : 0; }

double Statement::real(int column) const { return d->valid(column) ? sqlite3_column_double(d->stmt, column) : 0.0; }

std::optional<double> Statement::number(int column) const
{
    if (!d->valid(column))
        return std::nullopt;
    const int type = sqlite3_column_type(d->stmt, column);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return std::nullopt;
    return sqlite3_column_double(d->stmt, column);
}

QVariant Statement::value(int column) const
{
    if (!d->valid(column))
        return QVariant();
    switch (sqlite3_column_type(d->stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(d->stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(d->stmt, column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(d->stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(d->stmt, column)));
    }
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(text(column));
    }
}

bool Statement::isNull(const QString& name) const { return isNull(columnIndex(name)); }

QString Statement::text(const QString& name) const { return text(columnIndex(name)); }

qint64 Statement::integer(const QString& name) const { return integer(columnIndex(name)); }

double Statement::real(const QString& name) const { return real(columnIndex(name)); }

} // namespace zv::store
