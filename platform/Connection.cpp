/*
 * Keeps a named Qt QIBASE connection and drives the Firebird client directly on the driver's own
 * attachment handle. Reads run through QSqlQuery. Statements whose first word is INSERT, UPDATE,
 * DELETE or MERGE go to write(), which prepares them, binds them through Parameters and executes
 * them in the explicit transaction or in one begun and committed around the call; their row count
 * is returned inside a WriteResult. The flags m_wanted and m_lost are shared by open, reopen,
 * raise and checkAttachment: a failure that a ping confirms marks the connection lost and drops
 * its transaction, and the next query, prepare or startTransaction reopens it first.
 */
#include "Connection.h"

#include "Errors.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ibase.h>
#include <vector>

namespace platform
{

// Holds the client's transaction handle, zero until isc_start_transaction fills it; inTransaction
// is simply whether one of these exists.
struct Connection::Transaction {
    isc_tr_handle handle = 0;
};

namespace
{
// Numbers connections made without a name, so each gets its own Qt connection name ("colvane-0",
// "colvane-1", ...).
QAtomicInt g_counter;
const char* kDriver = "QIBASE";
// What a lost connection says when the driver gives no text of its own.
const QString kLostText = QStringLiteral("A conexão com o banco de dados foi perdida.");

// The engine's text of a failed call, its lines joined as the driver joins them.
QString engineText(const ISC_STATUS* status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS* vector = status;
    // fb_interpret moves vector through the status array one message at a time and returns zero
    // when none are left, so a status with no messages gives an empty string.
    while (fb_interpret(buffer, sizeof buffer, &vector)) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(buffer);
    }
    return text;
}

// The attachment of the driver, on which this connection's transactions are begun.
isc_db_handle attachmentOf(const QSqlDatabase& d)
{
    const QVariant handle = d.isOpen() && d.driver() ? d.driver()->handle() : QVariant();
    // The driver exposes its attachment as a QVariant holding an isc_db_handle; a closed database
    // or a handle of another type throws here instead of passing a zero handle to the client.
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        throw DatabaseError(QStringLiteral("O banco de dados não está conectado."));
    return *static_cast<const isc_db_handle*>(handle.constData());
}

// A write's result for QSqlQuery: no rows, the number of rows changed.
class WriteResult : public QSqlResult
{
public:
    // setSelect(false) and setActive(true) make the QSqlQuery report an active non-select result:
    // numRowsAffected gives the count and every fetch below fails, so next() finds no rows.
    WriteResult(const QSqlDriver* driver, int rows)
        : QSqlResult(driver)
        , m_rows(rows)
    {
        setSelect(false);
        setActive(true);
    }

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString&) override { return false; }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return m_rows; }

private:
    int m_rows;
};

// The input parameters of one statement with the storage their values point into.
class Parameters
{
public:
    // Starts with room for one parameter; write() describes the statement with this and resizes
    // when the engine reports more markers (sqld > sqln).
    Parameters() { resize(1); }
    ~Parameters() { std::free(m_sqlda); }
    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;

    void resize(short count)
    {
        // Replaces the descriptor with a zeroed one for count entries, so it must come before any
        // bind; pointers set into the old descriptor are lost.
        std::free(m_sqlda);
        m_sqlda = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count)));
        m_sqlda->version = SQLDA_VERSION1;
        m_sqlda->sqln = count;
    }
    XSQLDA* sqlda() { return m_sqlda; }

    // Gives the parameter the value, in a type the engine converts to the column's.
    void bind(int index, const QVariant& value, isc_db_handle db, isc_tr_handle tr)
    {
        XSQLVAR& var = m_sqlda->sqlvar[index];
        // Both vectors get sqld entries at the first bind and keep that size afterwards, so the
        // sqlind and sqldata pointers set by earlier binds stay valid.
        m_indicators.resize(size_t(m_sqlda->sqld));
        m_data.resize(size_t(m_sqlda->sqld));
        QByteArray& data = m_data[size_t(index)];
        short& indicator = m_indicators[size_t(index)];
        const bool null = value.isNull();
        // -1 tells the engine the value is SQL NULL; each case below still fills a placeholder
        // buffer.
        indicator = null ? -1 : 0;
        var.sqlind = &indicator;
        // The low bit of sqltype is the nullable flag; masking it picks the case by base type, and
        // each case sets the type back with | 1 so the indicator is read.
        switch (var.sqltype & ~1) {
        case SQL_TEXT:
        case SQL_VARYING: {
            // Text is always sent as VARYING, a two-byte length followed by the bytes, whatever
            // the column declared: "abc" becomes length 3 then the three bytes. Anything past
            // 32765 bytes is cut.
            const QByteArray text = value.metaType().id() == QMetaType::QByteArray
                ? value.toByteArray()
                : value.toString().toUtf8();
            const short length = short(qMin<qsizetype>(text.size(), 32765));
            data.resize(qsizetype(sizeof(short)) + length);
            std::memcpy(data.data(), &length, sizeof(short));
            std::memcpy(data.data() + sizeof(short), text.constData(), size_t(length));
            var.sqltype = SQL_VARYING | 1;
            var.sqllen = length;
            break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            // Every integer or fixed-point column gets a 64-bit value; sqlscale is left as
            // described, so the number must already be in the column's units.
            const qint64 number = null ? 0 : scaledInteger(value, var);
            data.resize(sizeof(qint64));
            std::memcpy(data.data(), &number, sizeof number);
            var.sqltype = SQL_INT64 | 1;
            var.sqllen = sizeof(qint64);
            break;
        }
        case SQL_FLOAT:
        case SQL_DOUBLE: {
            bool ok = true;
            // ok turns false for text that is not a number, and that is refused rather than sent
            // as 0.
            const double number = null ? 0.0 : value.toDouble(&ok);
            if (!ok)
                throw DriverError(
                    QStringLiteral("conversion error from string \"%1\"").arg(value.toString()));
            data.resize(sizeof(double));
            std::memcpy(data.data(), &number, sizeof number);
            var.sqltype = SQL_DOUBLE | 1;
            var.sqllen = sizeof(double);
            break;
        }
        case SQL_TYPE_DATE: {
            // One day after the engine's day zero (18 November 1858) gives 1.
            const ISC_DATE date = null ? 0 : ISC_DATE(dayNumber(value.toDate()));
            data.resize(sizeof date);
            std::memcpy(data.data(), &date, sizeof date);
            var.sqltype = SQL_TYPE_DATE | 1;
            var.sqllen = sizeof date;
            break;
        }
        case SQL_TYPE_TIME: {
            // 00:00:01.5 is 1500 ms, sent as 15000.
            const ISC_TIME time = null ? 0 : timeOfDay(value.toTime());
            data.resize(sizeof time);
            std::memcpy(data.data(), &time, sizeof time);
            var.sqltype = SQL_TYPE_TIME | 1;
            var.sqllen = sizeof time;
            break;
        }
        case SQL_TIMESTAMP: {
            // Zero-initialised, so a null timestamp sends day zero at midnight beside indicator
            // -1.
            ISC_TIMESTAMP stamp {};
            if (!null) {
                const QDateTime moment = value.toDateTime();
                stamp.timestamp_date = ISC_DATE(dayNumber(moment.date()));
                stamp.timestamp_time = timeOfDay(moment.time());
            }
            data.resize(sizeof stamp);
            std::memcpy(data.data(), &stamp, sizeof stamp);
            var.sqltype = SQL_TIMESTAMP | 1;
            var.sqllen = sizeof stamp;
            break;
        }
        case SQL_BOOLEAN: {
            // A null value sends false beside indicator -1.
            const FB_BOOLEAN flag = !null && value.toBool() ? FB_TRUE : FB_FALSE;
            data.resize(sizeof flag);
            std::memcpy(data.data(), &flag, sizeof flag);
            var.sqltype = SQL_BOOLEAN | 1;
            var.sqllen = sizeof flag;
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id {};
            // The blob is created and written in this transaction before the statement runs; the
            // parameter carries only its id.
            if (!null)
                id = writeBlob(value, db, tr);
            data.resize(sizeof id);
            std::memcpy(data.data(), &id, sizeof id);
            var.sqltype = SQL_BLOB | 1;
            var.sqllen = sizeof id;
            break;
        }
        default:
            // Any other column type, such as an array, cannot be bound and fails before the
            // statement executes.
            throw DatabaseError(QStringLiteral("Unsupported parameter type %1").arg(var.sqltype & ~1));
        }
        // sqldata points into the QByteArray in m_data, which lives as long as this Parameters
        // object.
        var.sqldata = data.data();
    }

private:
    // A value for an integer or fixed-point column, in the column's units (cents for a
    // NUMERIC(15,2)). A value beyond what the column holds is refused, never wrapped.
    static qint64 scaledInteger(const QVariant& value, const XSQLVAR& var)
    {
        const int type = var.sqltype & ~1;
        // The largest value the column's storage holds; the smallest is -largest - 1.
        const qint64 largest = type == SQL_SHORT ? 32767 : type == SQL_LONG ? 2147483647 : INT64_MAX;
        // Only non-floating values bound to columns with no decimal places take the exact integer
        // path; all others go through a double.
        const bool whole = value.metaType().id() != QMetaType::Double
            && value.metaType().id() != QMetaType::Float && var.sqlscale >= 0;
        bool ok = true;
        // Unsigned 64-bit values are checked apart, since converting one above INT64_MAX to qint64
        // would turn it negative.
        if (whole && value.metaType().id() == QMetaType::ULongLong) {
            const quint64 number = value.toULongLong();
            if (number > quint64(largest))
                throw DriverError(outOfRange(value));
            return qint64(number);
        }
        if (whole) {
            const qint64 number = value.toLongLong(&ok);
            if (ok) {
                // 40000 for a SMALLINT column is refused here rather than cut to 16 bits.
                if (number > largest || number < -largest - 1)
                    throw DriverError(outOfRange(value));
                return number;
            }
            // A whole number beyond 64 bits is out of range, never a real rounded into them.
            static const QRegularExpression wholeText(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
            // Text such as "99999999999999999999" fails toLongLong but matches, so it is refused
            // instead of reaching the double path.
            if (wholeText.match(value.toString()).hasMatch())
                throw DriverError(outOfRange(value));
        }
        // Amounts keep their cents: half a cent goes away from zero.
        const double scaled = value.toDouble(&ok) * std::pow(10.0, -qMin<int>(var.sqlscale, 0));
        if (!ok)
            throw DriverError(QStringLiteral("conversion error from string \"%1\"").arg(value.toString()));
        const double rounded = std::round(scaled);
        // -largest - 1 and largest + 1 are powers of two, exact as doubles.
        if (!(rounded >= -double(largest) - 1.0 && rounded < double(largest) + 1.0))
            throw DriverError(outOfRange(value));
        return qint64(rounded);
    }

    static QString outOfRange(const QVariant& value)
    {
        return QStringLiteral("O valor %1 está fora da faixa que a coluna admite").arg(value.toString());
    }

    // Days since 17 November 1858, the engine's day zero.
    static qint64 dayNumber(const QDate& date) { return QDate(1858, 11, 17).daysTo(date); }
    // Ten-thousandths of a second since midnight.
    static ISC_TIME timeOfDay(const QTime& time) { return ISC_TIME(QTime(0, 0).msecsTo(time)) * 10; }

    // Text goes in UTF-8 (the attachment's character set), other values as their bytes.
    static ISC_QUAD writeBlob(const QVariant& value, isc_db_handle db, isc_tr_handle tr)
    {
        // Converted the same way as text parameters.
        const QByteArray bytes = value.metaType().id() == QMetaType::QByteArray ? value.toByteArray()
                                                                                : value.toString().toUtf8();
        ISC_STATUS_ARRAY status {};
        isc_blob_handle blob = 0;
        ISC_QUAD id {};
        // The blob is created with no parameter buffer, so it is stored as given.
        if (isc_create_blob2(status, &db, &tr, &blob, &id, 0, nullptr))
            throw DriverError(engineText(status));
        for (qsizetype at = 0; at < bytes.size();) {
            // Pieces stay below the unsigned short limit of a segment: 70000 bytes go as 32000,
            // 32000 and 6000.
            const unsigned short piece
                = static_cast<unsigned short>(qMin<qsizetype>(bytes.size() - at, 32000));
            if (isc_put_segment(status, &blob, piece, bytes.constData() + at)) {
                // The message is read before isc_cancel_blob reuses the status array; cancelling
                // discards the partly written blob.
                const QString text = engineText(status);
                isc_cancel_blob(status, &blob);
                throw DriverError(text);
            }
            at += piece;
        }
        if (isc_close_blob(status, &blob))
            throw DriverError(engineText(status));
        return id;
    }

    XSQLDA* m_sqlda = nullptr;
    std::vector<short> m_indicators;
    std::vector<QByteArray> m_data;
};

// The rows a statement changed, by its kind.
int changedRows(isc_stmt_handle& statement)
{
    ISC_STATUS_ARRAY status {};
    // Asks for the statement type and its record counts in a single call.
    const char items[] = { isc_info_sql_stmt_type, isc_info_sql_records };
    char buffer[128] {};
    if (isc_dsql_sql_info(status, &statement, sizeof items, items, sizeof buffer, buffer))
        throw DriverError(engineText(status));
    long type = 0, inserted = 0, updated = 0, deleted = 0;
    const char* p = buffer;
    const char* const end = buffer + sizeof buffer;
    // Each item is a one-byte code, a two-byte length read by isc_vax_integer, then the value; p +
    // 3 <= end keeps the header inside the buffer.
    while (p + 3 <= end && *p != isc_info_end) {
        const char item = *p++;
        const short length = short(isc_vax_integer(p, 2));
        p += 2;
        if (item == isc_info_sql_stmt_type) {
            type = isc_vax_integer(p, length);
        } else if (item == isc_info_sql_records) {
            const char* q = p;
            // The records item holds sub-items in the same layout, one for each kind of count.
            while (q + 3 <= p + length && *q != isc_info_end) {
                const char count = *q++;
                const short size = short(isc_vax_integer(q, 2));
                q += 2;
                const long value = isc_vax_integer(q, size);
                q += size;
                if (count == isc_info_req_insert_count)
                    inserted = value;
                else if (count == isc_info_req_update_count)
                    updated = value;
                else if (count == isc_info_req_delete_count)
                    deleted = value;
            }
        }
        p += length;
    }
    // An UPDATE that changed three rows returns 3; a statement of any other type returns the sum
    // of the three counts.
    switch (type) {
    case isc_info_sql_stmt_insert:
        return int(inserted);
    case isc_info_sql_stmt_update:
        return int(updated);
    case isc_info_sql_stmt_delete:
        return int(deleted);
    default:
        return int(inserted + updated + deleted);
    }
}

} // namespace

Connection::Connection(const QString& name)
    : m_name(name.isEmpty() ? QStringLiteral("colvane-%1").arg(g_counter.fetchAndAddRelaxed(1)) : name)
{
    // Registers an unopened entry under m_name; when QIBASE cannot be loaded the entry is invalid
    // and open() reports it.
    QSqlDatabase::addDatabase(QLatin1String(kDriver), m_name);
}

Connection::~Connection()
{
    // The transaction runs on the driver's attachment, so it is rolled back while that attachment
    // is still open.
    dropTransaction();
    {
        // The copy is scoped so it is destroyed before removeDatabase, which warns while a
        // QSqlDatabase for the name still exists.
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::db() const
{
    // false: looking up the connection never opens it.
    return QSqlDatabase::database(m_name, false);
}

QString Connection::driverText(const QSqlError& error)
{
    // The engine's own text is preferred; the driver's text is used only when the engine gave
    // none.
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return text;
}

void Connection::open()
{
    // A lost connection goes through reopen, which closes the old attachment before opening again.
    if (m_lost) {
        reopen();
        return;
    }
    if (isOpen())
        return;
    // Runs before the parameters are copied into the driver, so it can still set them.
    if (beforeConnect)
        beforeConnect(*this);
    QSqlDatabase d = db();
    if (!d.isValid())
        throw DriverError(QStringLiteral("Driver QIBASE not loaded"));
    d.setDatabaseName(database);
    d.setUserName(userName);
    d.setPassword(password);
    QStringList options;
    if (!roleName.isEmpty())
        options << QStringLiteral("ISC_DPB_SQL_ROLE_NAME=%1").arg(roleName);
    d.setConnectOptions(options.join(QLatin1Char(';')));
    if (!d.open()) {
        const QString text = driverText(d.lastError());
        // A failed opening of a connection opened before counts as lost and is retried at the next
        // use; a first opening fails as a plain DriverError.
        if (m_wanted) {
            m_lost = true;
            throw ConnectionLost(text.isEmpty() ? kLostText : text, true);
        }
        throw DriverError(text);
    }
    m_wanted = true;
    m_lost = false;
}

void Connection::reopen()
{
    // The old attachment is dropped without a word: it is gone, or about to be replaced.
    dropTransaction();
    {
        QSqlDatabase d = db();
        if (d.isOpen())
            d.close();
    }
    // Setting m_wanted makes a failure inside open() raise ConnectionLost; clearing m_lost keeps
    // open() from calling reopen again.
    const bool wanted = m_wanted || m_lost;
    m_lost = false;
    m_wanted = wanted;
    try {
        open();
    } catch (const ConnectionLost&) {
        throw;
    } catch (const AppError& e) {
        // A before-connect step that refuses, or an attachment the server refuses: the
        // connection stays lost and the next use tries again.
        m_lost = true;
        throw ConnectionLost(e.message().isEmpty() ? kLostText : e.message(), true);
    }
}

void Connection::close()
{
    dropTransaction();
    // Clearing both flags means a connection closed on purpose is never reopened by its next use.
    m_wanted = false;
    m_lost = false;
    QSqlDatabase d = db();
    if (d.isOpen())
        d.close();
}

bool Connection::attachmentGone() const
{
    const QSqlDatabase d = db();
    const QVariant handle = d.isOpen() && d.driver() ? d.driver()->handle() : QVariant();
    // With no attachment handle, the connection is gone only when it is wanted, so a closed
    // connection is not reported as gone.
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        return m_wanted;
    isc_db_handle attachment = *static_cast<const isc_db_handle*>(handle.constData());
    ISC_STATUS_ARRAY status {};
    // fb_ping returns nonzero when the attachment no longer answers.
    return fb_ping(status, &attachment) != 0;
}

void Connection::checkAttachment()
{
    // Only a wanted connection not already marked lost is pinged.
    if (m_wanted && !m_lost && attachmentGone()) {
        dropTransaction();
        m_lost = true;
    }
}

void Connection::raise(const QString& text)
{
    // A call that failed on a live attachment, such as a syntax error, ends in DriverError; the
    // ping is what tells a lost connection from a failed statement.
    if (m_lost || attachmentGone()) {
        dropTransaction();
        m_lost = true;
        throw ConnectionLost(text.isEmpty() ? kLostText : text);
    }
    throw DriverError(text);
}

// A connection found lost, or closed by a reopening that failed, is opened again before
// the statement that needs it.
void Connection::reopenWhenLost()
{
    if (m_lost || (m_wanted && !db().isOpen()))
        reopen();
}

// Undoes an open transaction without a word: the connection is closing (or already lost).
void Connection::dropTransaction()
{
    if (!m_transaction)
        return;
    ISC_STATUS_ARRAY status {};
    // The rollback's status is ignored: the handle is discarded whether the engine accepted the
    // rollback or not.
    isc_rollback_transaction(status, &m_transaction->handle);
    m_transaction.reset();
}

bool Connection::isOpen() const
{
    return db().isOpen();
}

bool Connection::inTransaction() const
{
    return static_cast<bool>(m_transaction);
}

void Connection::startTransaction()
{
    // Transactions do not nest: a second start fails before anything reaches the engine.
    if (m_transaction)
        throw DatabaseError(QStringLiteral("Could not start transaction: a transaction is already active"));
    reopenWhenLost();
    isc_db_handle attachment = attachmentOf(db());
    // Snapshot isolation, as the driver's own transactions had; waits for a locked row
    // at most lockTimeout seconds.
    const quint32 seconds = quint32(qMax(1, lockTimeout));
    // The lock timeout follows its length byte as four bytes in little-endian order: 10 seconds is
    // 10, 0, 0, 0.
    const char parameters[] = { isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait,
        isc_tpb_lock_timeout, 4, char(seconds & 0xFF), char((seconds >> 8) & 0xFF),
        char((seconds >> 16) & 0xFF), char((seconds >> 24) & 0xFF) };
    ISC_STATUS_ARRAY status {};
    auto transaction = std::make_unique<Transaction>();
    if (isc_start_transaction(status, &transaction->handle, 1, &attachment, sizeof parameters, parameters))
        raise(engineText(status));
    // Stored only once the engine began it, so a failed start leaves inTransaction false.
    m_transaction = std::move(transaction);
}

void Connection::commit()
{
    if (!m_transaction)
        throw DatabaseError(QStringLiteral("Unable to commit transaction: no transaction is active"));
    ISC_STATUS_ARRAY status {};
    if (isc_commit_transaction(status, &m_transaction->handle)) {
        // The text is taken first, then the transaction is undone, and only then is the failure
        // raised.
        const QString text = engineText(status);
        dropTransaction();
        raise(text);
    }
    m_transaction.reset();
}

void Connection::rollback()
{
    if (!m_transaction)
        throw DatabaseError(QStringLiteral("Unable to rollback transaction: no transaction is active"));
    ISC_STATUS_ARRAY status {};
    const bool ok = !isc_rollback_transaction(status, &m_transaction->handle);
    // A transaction that cannot be rolled back (a lost connection) is gone all the same.
    m_transaction.reset();
    if (!ok)
        raise(engineText(status));
}

bool Connection::isWrite(const QString& sql)
{
    int i = 0;
    const int n = int(sql.size());
    // Blanks and comments before the first word.
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const int end = int(sql.indexOf(QLatin1Char('\n'), i));
            i = end < 0 ? n : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    const QString word = sql.mid(i, j - i).toUpper();
    return word == QLatin1String("INSERT") || word == QLatin1String("UPDATE")
        || word == QLatin1String("DELETE") || word == QLatin1String("MERGE");
}

int Connection::write(const QString& sql, const QVariantList& params)
{
    // Taken before any transaction is begun, so a closed connection throws here with nothing to
    // undo.
    isc_db_handle attachment = attachmentOf(db());
    const bool own = !m_transaction;
    if (own)
        startTransaction();
    // A reference into m_transaction, valid until the transaction is committed or dropped below.
    isc_tr_handle& transaction = m_transaction->handle;
    ISC_STATUS_ARRAY status {};
    isc_stmt_handle statement = 0;
    // Release frees the statement handle on every way out of this function, including throws.
    struct Release {
        isc_stmt_handle& statement;
        ~Release()
        {
            ISC_STATUS_ARRAY ignored {};
            if (statement)
                isc_dsql_free_statement(ignored, &statement, DSQL_drop);
        }
    } release { statement };
    int rows = 0;
    try {
        const QByteArray text = sql.toUtf8();
        Parameters in;
        if (isc_dsql_allocate_statement(status, &attachment, &statement)
            || isc_dsql_prepare(
                status, &transaction, &statement, 0, text.constData(), SQL_DIALECT_V6, nullptr)
            || isc_dsql_describe_bind(status, &statement, SQL_DIALECT_V6, in.sqlda()))
            throw DriverError(engineText(status));
        // The first describe used room for one parameter; with more markers the descriptor is
        // rebuilt and described again.
        if (in.sqlda()->sqld > in.sqlda()->sqln) {
            in.resize(in.sqlda()->sqld);
            if (isc_dsql_describe_bind(status, &statement, SQL_DIALECT_V6, in.sqlda()))
                throw DriverError(engineText(status));
        }
        // Fewer values than markers are allowed: the missing ones are bound as NULL.
        if (params.size() > in.sqlda()->sqld) {
            throw DatabaseError(QStringLiteral("Parameter mismatch, expected %1, got %2 parameters")
                                    .arg(in.sqlda()->sqld)
                                    .arg(params.size()));
        }
        for (int i = 0; i < in.sqlda()->sqld; ++i)
            in.bind(i, i < params.size() ? params[i] : QVariant(), attachment, transaction);
        if (isc_dsql_execute(status, &transaction, &statement, SQL_DIALECT_V6, in.sqlda()))
            throw DriverError(engineText(status));
        // The counts are read from the statement before the transaction that ran it is committed.
        rows = changedRows(statement);
    } catch (...) {
        // Only a transaction begun by this call is undone; an explicit one is left for the caller
        // to roll back.
        if (own)
            dropTransaction();
        throw;
    }
    if (own)
        commit();
    return rows;
}

QSqlQuery Connection::query(const QString& sql, const QVariantList& params)
{
    // Both paths below need the attachment, so a lost connection is reopened before either.
    reopenWhenLost();
    if (isWrite(sql)) {
        int rows = 0;
        try {
            rows = write(sql, params);
        } catch (const ConnectionLost&) {
            throw;
        } catch (const DriverError& e) {
            raise(e.message());
        }
        return QSqlQuery(new WriteResult(db().driver(), rows));
    }
    QSqlQuery q(db());
    // Forward-only: rows are read once in order and not kept for going back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        raise(driverText(q.lastError()));
    // Values are bound by position, in the order of the statement's markers.
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        raise(driverText(q.lastError()));
    return q;
}

void Connection::execute(const QString& sql, const QVariantList& params)
{
    query(sql, params);
}

void Connection::prepare(const QString& sql)
{
    reopenWhenLost();
    QSqlQuery q(db());
    if (!q.prepare(sql))
        raise(driverText(q.lastError()));
}

QStringList Connection::splitScript(const QString& script)
{
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    int i = 0;
    const int n = script.size();
    // Ends the statement collected so far; a "SET TERM x" statement only changes the terminator,
    // so "SET TERM ^ ;" makes later statements end at "^" until "SET TERM ; ^" restores ";".
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty()) {
            const QString upper = s.toUpper();
            if (upper.startsWith(QLatin1String("SET TERM"))) {
                QString rest = s.mid(8).trimmed();
                terminator = rest;
            } else {
                statements << s;
            }
        }
        current.clear();
    };
    while (i < n) {
        const QChar c = script[i];
        // A quoted span is copied whole, so a terminator inside it does not split the statement; a
        // quote that never closes takes the rest of the script.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = script.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            const int end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const int end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            // "SET TERM ^ ;" ends with the old terminator; the statement text holds the new one.
            flush();
        } else {
            current += c;
            ++i;
        }
    }
    // A last statement with no terminator is still added.
    flush();
    return statements;
}

void Connection::executeScript(const QString& script)
{
    for (const QString& statement : splitScript(script)) {
        QSqlQuery q(db());
        // Each statement runs through the driver in a transaction of its own; the error carries
        // the first 200 characters of the failing statement.
        if (!q.exec(statement))
            throw DriverError(driverText(q.lastError()) + QStringLiteral("\n") + statement.left(200));
    }
}

namespace
{
int refuseSignalShutdown(const int reason, const int, void*)
{
    // Nonzero for a shutdown caused by a signal refuses it; shutdowns for other reasons are
    // allowed.
    return reason == fb_shutrsn_signal ? 1 : 0;
}
} // namespace

void Connection::keepAttachmentsOnSignals()
{
    static bool registered = false;
    if (registered)
        return;
    ISC_STATUS_ARRAY status {};
    // registered becomes true only when registration succeeds, so a failed one is tried again at
    // the next call.
    registered = !fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
}

void Connection::createDatabase(const QString& path, const QString& userName, const QString& password)
{
    const QByteArray sql = QStringLiteral(
        "CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252")
                               .arg(path, userName, password)
                               .toUtf8();
    ISC_STATUS_ARRAY status {};
    // Both handles start at zero: the CREATE DATABASE statement fills dbHandle with an attachment
    // to the new file, which is detached at the end.
    isc_db_handle dbHandle = 0;
    isc_tr_handle trHandle = 0;
    if (isc_dsql_execute_immediate(status, &dbHandle, &trHandle, 0, sql.constData(), 3, nullptr)) {
        char buffer[512];
        const ISC_STATUS* vector = status;
        QString text;
        // Lines are joined with newlines and read in the local 8-bit encoding, not the UTF-8 that
        // engineText uses.
        while (fb_interpret(buffer, sizeof buffer, &vector)) {
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += QString::fromLocal8Bit(buffer);
        }
        throw DriverError(text);
    }
    isc_detach_database(status, &dbHandle);
}

} // namespace platform
