#include "store/database.h"

#include "core/translation.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QFileInfo>
#include <QStringList>

namespace zv::store {

namespace {

bool isLockedCode(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString lockedMessage(const QString& fileName)
{
    return zv::_("The database \"%1\" is locked by another connection or program. Close it and try again.")
        .arg(fileName);
}

// Every engine error leaves here: a lock gets a message the user can act on, anything else the engine's own words
// with the file they concern.
[[noreturn]] void raise(int rc, const QString& engineMessage, const QString& fileName)
{
    if (isLockedCode(rc))
        throw DatabaseError(lockedMessage(fileName));
    throw DatabaseError(QStringLiteral("Database \"%1\": %2").arg(fileName, engineMessage));
}

[[noreturn]] void raise(sqlite3* db, int rc, const QString& fileName)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    raise(rc, message, fileName);
}

// The engine copies bound text and blobs (SQLITE_TRANSIENT), spelt without the header's C-style cast.
sqlite3_destructor_type transient()
{
    return reinterpret_cast<sqlite3_destructor_type>(static_cast<intptr_t>(-1));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Database

struct Database::Impl {
    sqlite3* db = nullptr;
    QString fileName;

    ~Impl()
    {
        // close_v2 waits for statements still alive, so a Statement may outlive its Database object safely.
        if (db)
            sqlite3_close_v2(db);
    }
};

Database::Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

Database Database::open(const Options& options)
{
    const QString& fileName = options.fileName;
    if (!options.create && !QFileInfo::exists(fileName))
        throw DatabaseError(zv::_("Cannot open the database \"%1\": the file does not exist.").arg(fileName));

    Database result;
    result.d = std::make_unique<Impl>();
    result.d->fileName = fileName;

    int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (options.create && !options.readOnly)
        flags |= SQLITE_OPEN_CREATE;
    const QByteArray name = fileName.toUtf8();
    int rc = sqlite3_open_v2(name.constData(), &result.d->db, flags, nullptr);
    if (rc != SQLITE_OK)
        raise(result.d->db, rc, fileName);

    sqlite3_extended_result_codes(result.d->db, 1);
    sqlite3_busy_timeout(result.d->db, options.busyTimeoutMs);

    if (!options.password.isEmpty()) {
        const QByteArray key = options.password.toUtf8();
        rc = sqlite3_key(result.d->db, key.constData(), static_cast<int>(key.size()));
        if (rc != SQLITE_OK)
            raise(result.d->db, rc, fileName);
    }

    // The key is only tried at the first read: do it now, so a wrong password fails here and not in the middle
    // of some later handler.
    rc = sqlite3_exec(result.d->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_NOTADB)
        throw DatabaseError(
            zv::_("Cannot open the database \"%1\": the password is wrong or the file is not a database.")
                .arg(fileName));
    if (rc != SQLITE_OK)
        raise(result.d->db, rc, fileName);
    return result;
}

const QString& Database::fileName() const
{
    static const QString none;
    return d ? d->fileName : none;
}

bool Database::isOpen() const
{
    return d && d->db;
}

sqlite3* Database::handle() const
{
    return d ? d->db : nullptr;
}

Statement Database::prepare(const QString& sql) const
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("No database is open for the statement: %1").arg(sql));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(d->db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        raise(d->db, rc, d->fileName);
    }
    if (!stmt)
        throw DatabaseError(QStringLiteral("Database \"%1\": empty statement").arg(d->fileName));
    return Statement(*this, stmt);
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

qint64 Database::changes() const
{
    return isOpen() ? sqlite3_changes(d->db) : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction(const Database& db) : m_db(db)
{
    m_db.exec(QStringLiteral("SAVEPOINT zv_transaction"));
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_db.exec(QStringLiteral("ROLLBACK TO zv_transaction"));
        m_db.exec(QStringLiteral("RELEASE zv_transaction"));
    } catch (const DatabaseError&) {
        // Nothing sensible is left to do from a destructor; the connection rolls back when it closes.
    }
}

void Transaction::commit()
{
    m_db.exec(QStringLiteral("RELEASE zv_transaction"));
    m_open = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Statement

struct Statement::Impl {
    sqlite3_stmt* stmt = nullptr;
    QString fileName;
    QStringList names;
    bool started = false; // stepped since the last reset: binding must reset first
    bool hasRow = false;

    ~Impl() { sqlite3_finalize(stmt); }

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
        raise(rc, message, fileName);
    }
};

Statement::Statement(const Database& db, sqlite3_stmt* stmt) : d(std::make_unique<Impl>())
{
    d->stmt = stmt;
    d->fileName = db.fileName();
    const int count = sqlite3_column_count(stmt);
    d->names.reserve(count);
    for (int i = 0; i < count; ++i)
        d->names.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
}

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
        raise(rc, QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(" (parameter %1)").arg(position),
              d->fileName);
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

bool Statement::atEnd() const
{
    return !d->hasRow;
}

void Statement::next()
{
    if (d->hasRow)
        d->step();
}

int Statement::columnCount() const
{
    return static_cast<int>(d->names.size());
}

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

qint64 Statement::integer(int column) const
{
    return d->valid(column) ? sqlite3_column_int64(d->stmt, column) : 0;
}

double Statement::real(int column) const
{
    return d->valid(column) ? sqlite3_column_double(d->stmt, column) : 0.0;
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

bool Statement::isNull(const QString& name) const
{
    return isNull(columnIndex(name));
}

QString Statement::text(const QString& name) const
{
    return text(columnIndex(name));
}

qint64 Statement::integer(const QString& name) const
{
    return integer(columnIndex(name));
}

double Statement::real(const QString& name) const
{
    return real(columnIndex(name));
}

} // namespace zv::store
