/*
 * Wraps the Firebird client API for bulk loading. FbDatabase attaches using a parameter buffer
 * built from the user, the password, the UTF8 character set and an optional forced-writes flag. It
 * runs one-off statements and single-column queries, each in its own transaction. BulkTable opens
 * a transaction and prepares one parameterized INSERT in its constructor. Each row is then bound
 * value by value through typed setters that share nextVar, and insert() sends it. finish() must be
 * called to drop the statement and commit; without it the destructor rolls back every row. Every
 * client error becomes std::runtime_error carrying the interpreted status text.
 */
#include "FbBulk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace bench
{

namespace
{

// The Firebird epoch of ISC_DATE: 17 November 1858 is day 0.
const qint64 kJulianDayOfDateZero = 2400001;

// Joins every message fb_interpret can decode from the status vector, one per line. fb_interpret
// moves the vector pointer past each message it consumes, so the loop ends when no message is
// left. Each message is limited to the 512-byte buffer.
std::string statusText(const ISC_STATUS* status)
{
    std::string text;
    char buffer[512];
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector)) {
        if (!text.empty())
            text += '\n';
        text += buffer;
    }
    return text;
}

void check(const ISC_STATUS* status, const std::string& what)
{
    // A status vector holds an error when its first element is 1 and its second is a non-zero
    // code. Any other content means success, and nothing is thrown.
    if (status[0] == 1 && status[1] != 0)
        throw std::runtime_error(what + ": " + statusText(status));
}

// Appends one parameter-buffer item: the tag, one length byte, then the raw bytes.
void addText(std::vector<char>& dpb, char tag, const QByteArray& value)
{
    dpb.push_back(tag);
    dpb.push_back(static_cast<char>(value.size()));
    dpb.insert(dpb.end(), value.begin(), value.end());
}

// A read-write transaction that keeps no undo log: a table's rows are loaded once and a
// failure throws the whole database away.
isc_tr_handle startTransaction(ISC_STATUS* status, isc_db_handle* db)
{
    // Concurrency gives the transaction a snapshot. Nowait makes a lock conflict fail at once
    // instead of waiting.
    static const char tpb[]
        = { isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait, isc_tpb_no_auto_undo };
    isc_tr_handle tr = 0;
    isc_start_transaction(status, &tr, 1, db, static_cast<unsigned short>(sizeof tpb), tpb);
    check(status, "start transaction");
    return tr;
}

const short kUtf8 = 4; // the character set id of UTF8

} // namespace

FbDatabase::FbDatabase(const QString& path, const QString& user, const QString& password, int forcedWrites)
{
    // The version byte must come first in the buffer, before any item.
    std::vector<char> dpb { isc_dpb_version1 };
    addText(dpb, isc_dpb_user_name, user.toUtf8());
    addText(dpb, isc_dpb_password, password.toUtf8());
    addText(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    // A negative forcedWrites leaves the item out, so the database keeps its current mode. Any
    // other value is sent as one byte: 0 stays 0, and 5 becomes 1.
    if (forcedWrites >= 0) {
        dpb.push_back(isc_dpb_force_write);
        dpb.push_back(1);
        dpb.push_back(static_cast<char>(forcedWrites ? 1 : 0));
    }
    ISC_STATUS_ARRAY status {};
    const QByteArray file = path.toLocal8Bit();
    isc_attach_database(status, 0, file.constData(), &m_db, static_cast<short>(dpb.size()), dpb.data());
    check(status, "attach " + file.toStdString());
}

FbDatabase::~FbDatabase()
{
    ISC_STATUS_ARRAY status {};
    // Detach errors go into a local status vector and are ignored, so the destructor never throws.
    if (m_db)
        isc_detach_database(status, &m_db);
}

void FbDatabase::execute(const std::string& sql)
{
    ISC_STATUS_ARRAY status {};
    isc_tr_handle tr = startTransaction(status, &m_db);
    isc_dsql_execute_immediate(status, &m_db, &tr, 0, sql.c_str(), SQL_DIALECT_V6, nullptr);
    // The error text is taken before the rollback. The rollback uses its own status vector, so the
    // original error is not overwritten.
    if (status[0] == 1 && status[1] != 0) {
        const std::string text = statusText(status);
        ISC_STATUS_ARRAY ignored {};
        isc_rollback_transaction(ignored, &tr);
        throw std::runtime_error(sql + ": " + text);
    }
    isc_commit_transaction(status, &tr);
    check(status, "commit");
}

std::vector<std::string> FbDatabase::column(const std::string& sql)
{
    ISC_STATUS_ARRAY status {};
    isc_tr_handle tr = startTransaction(status, &m_db);
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(status, &m_db, &stmt);
    check(status, "allocate");
    // Room for one output variable, zeroed by calloc.
    XSQLDA* out = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(1)));
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    isc_dsql_prepare(status, &tr, &stmt, 0, sql.c_str(), SQL_DIALECT_V6, out);
    check(status, sql);
    // A two-byte length prefix followed by up to 1024 bytes of text, matching the sqllen set
    // below.
    char buffer[2 + 1024];
    short nullFlag = 0;
    XSQLVAR& var = out->sqlvar[0];
    // The described type is replaced by a nullable UTF8 VARCHAR(1024), so the engine converts the
    // first column to text. The +1 on sqltype marks it nullable, which makes the client fill
    // nullFlag.
    var.sqltype = SQL_VARYING + 1;
    var.sqllen = 1024;
    var.sqlsubtype = kUtf8;
    var.sqldata = buffer;
    var.sqlind = &nullFlag;
    isc_dsql_execute(status, &tr, &stmt, SQL_DIALECT_V6, nullptr);
    check(status, sql);
    std::vector<std::string> values;
    ISC_STATUS fetched = 0;
    // isc_dsql_fetch returns 0 for each row and 100 once the cursor is exhausted. Any other value
    // is an error, which check reports.
    while ((fetched = isc_dsql_fetch(status, &stmt, SQL_DIALECT_V6, out)) == 0) {
        short length = 0;
        // The prefix is read in native byte order. For example, 'abc' arrives as length 3 followed
        // by its three bytes.
        std::memcpy(&length, buffer, 2);
        // A NULL comes back as an empty string, the same as an empty text.
        values.emplace_back(nullFlag ? std::string() : std::string(buffer + 2, length));
    }
    if (fetched != 100)
        check(status, sql);
    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    std::free(out);
    isc_commit_transaction(status, &tr);
    check(status, "commit");
    return values;
}

BulkTable::BulkTable(FbDatabase& db, const char* table, std::initializer_list<const char*> columns)
    : m_db(db)
    , m_table(table)
{
    // Builds, for columns A and B, INSERT INTO T (A, B) VALUES (?, ?). The separators go before
    // every name but the first.
    std::string sql = "INSERT INTO " + m_table + " (";
    std::string marks;
    for (const char* column : columns) {
        if (!marks.empty()) {
            sql += ", ";
            marks += ", ";
        }
        sql += column;
        marks += "?";
    }
    sql += ") VALUES (" + marks + ")";

    // The transaction stays open until finish() or the destructor, and every row of the table goes
    // into it.
    m_tr = startTransaction(m_status, m_db.handle());
    isc_dsql_allocate_statement(m_status, m_db.handle(), &m_stmt);
    check(m_status, "allocate");
    const short n = static_cast<short>(columns.size());
    // calloc sizes the descriptor for n variables and zeroes scale, subtype and the other fields
    // not set below.
    m_in = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    m_in->version = SQLDA_VERSION1;
    m_in->sqln = n;
    m_in->sqld = n;
    // Prepared without an output descriptor, since an INSERT returns no row. The input descriptor
    // is filled in by hand below.
    isc_dsql_prepare(m_status, &m_tr, &m_stmt, 0, sql.c_str(), SQL_DIALECT_V6, nullptr);
    check(m_status, sql);
    m_buffers.resize(n);
    // m_nulls is sized once and never resized, so the sqlind pointers into it stay valid.
    m_nulls.assign(n, 0);
    for (short i = 0; i < n; ++i) {
        // 16 bytes hold any fixed-size value, which is at most 8 bytes. Text grows the buffer
        // later in nextVar.
        m_buffers[i].resize(16);
        XSQLVAR& var = m_in->sqlvar[i];
        var.sqlind = &m_nulls[i];
        // Until the first value says otherwise, a column is a nullable integer.
        var.sqltype = SQL_INT64 + 1;
        var.sqllen = 8;
        var.sqldata = m_buffers[i].data();
    }
}

BulkTable::~BulkTable()
{
    // Reached with live handles only when finish() did not complete. Dropping the statement and
    // rolling back then discards every row inserted.
    ISC_STATUS_ARRAY status {};
    if (m_stmt)
        isc_dsql_free_statement(status, &m_stmt, DSQL_drop);
    if (m_tr)
        isc_rollback_transaction(status, &m_tr);
    std::free(m_in);
}

void BulkTable::fail(const char* what) const
{
    throw std::runtime_error(m_table + ": " + what);
}

XSQLVAR& BulkTable::nextVar(short type, size_t bytes, short scale)
{
    // m_column is the next parameter slot of the current row; only insert() resets it to 0.
    if (m_column >= m_in->sqld)
        fail("more values than columns");
    const int i = m_column++;
    XSQLVAR& var = m_in->sqlvar[i];
    std::vector<char>& buffer = m_buffers[i];
    if (buffer.size() < bytes) {
        // A described length is a short: a text buffer never grows past it.
        buffer.resize(std::min<size_t>(std::max(bytes, buffer.size() * 2), 32767));
        var.sqldata = buffer.data();
    }
    // The client rebuilds its message only when a column's description changes, so a
    // text column is described with its buffer's length, which only grows.
    var.sqltype = static_cast<short>(type + 1);
    // For text, sqllen excludes the two-byte prefix, so a 100-byte buffer is described as 98.
    // Fixed types use their exact size.
    var.sqllen = static_cast<short>(type == SQL_VARYING ? buffer.size() - 2 : bytes);
    var.sqlscale = scale;
    // For text, the subtype carries the character set id.
    var.sqlsubtype = type == SQL_VARYING ? kUtf8 : 0;
    // Clears a NULL that null() left in an earlier row.
    m_nulls[i] = 0;
    return var;
}

BulkTable& BulkTable::integer(std::int64_t value)
{
    XSQLVAR& var = nextVar(SQL_INT64, 8, 0);
    std::memcpy(var.sqldata, &value, 8);
    return *this;
}

BulkTable& BulkTable::cents(std::int64_t value)
{
    // Scale -2 marks the integer as hundredths, so 12345 is sent as 123.45 and the engine converts
    // it to the column's type.
    XSQLVAR& var = nextVar(SQL_INT64, 8, -2);
    std::memcpy(var.sqldata, &value, 8);
    return *this;
}

BulkTable& BulkTable::real(double value)
{
    XSQLVAR& var = nextVar(SQL_DOUBLE, 8, 0);
    std::memcpy(var.sqldata, &value, 8);
    return *this;
}

BulkTable& BulkTable::date(const QDate& value)
{
    // Subtracting the epoch's Julian day gives the count ISC_DATE stores: the epoch date itself
    // gives 0, and the next day gives 1.
    const ISC_DATE days = static_cast<ISC_DATE>(value.toJulianDay() - kJulianDayOfDateZero);
    XSQLVAR& var = nextVar(SQL_TYPE_DATE, 4, 0);
    std::memcpy(var.sqldata, &days, 4);
    return *this;
}

BulkTable& BulkTable::text(std::string_view value)
{
    // The limit keeps value.size() + 2 below the 32767 cap in nextVar and the length within a
    // short.
    if (value.size() > 32000)
        fail("text too long");
    const short length = static_cast<short>(value.size());
    XSQLVAR& var = nextVar(SQL_VARYING, value.size() + 2, 0);
    std::memcpy(var.sqldata, &length, 2);
    std::memcpy(var.sqldata + 2, value.data(), value.size());
    return *this;
}

BulkTable& BulkTable::null()
{
    if (m_column >= m_in->sqld)
        fail("more values than columns");
    // An indicator of -1 sends NULL. The slot's type and data stay as an earlier row left them.
    m_nulls[m_column++] = -1;
    return *this;
}

void BulkTable::insert()
{
    // A row must set every column. A short row is refused before anything is sent.
    if (m_column != m_in->sqld)
        fail("fewer values than columns");
    isc_dsql_execute(m_status, &m_tr, &m_stmt, SQL_DIALECT_V6, m_in);
    // If this throws, m_column is not reset, so further values on this object fail with "more
    // values than columns".
    check(m_status, m_table);
    m_column = 0;
    ++m_rows;
}

std::int64_t BulkTable::finish()
{
    // Each handle is zeroed only after its step succeeds. A failed step leaves the handle for the
    // destructor to release or roll back.
    isc_dsql_free_statement(m_status, &m_stmt, DSQL_drop);
    check(m_status, m_table);
    m_stmt = 0;
    isc_commit_transaction(m_status, &m_tr);
    check(m_status, m_table + " commit");
    m_tr = 0;
    return m_rows;
}

} // namespace bench
