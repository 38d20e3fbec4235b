#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <ibase.h>
#include <string>
#include <string_view>
#include <vector>

// Bulk loading of a Firebird database through the client library itself: one prepared
// INSERT per table, values bound in place, one transaction per table. Used by the year
// generator of the benchmarks, where Qt's driver would spend more time converting values
// than the engine spends storing them.
namespace bench
{

// An attachment in the UTF8 connection character set (the engine transliterates to the
// database's own). Every failure raises std::runtime_error with the client's text.
class FbDatabase
{
public:
    // Attaches; with `forcedWrites` given, the database's forced-writes mode is set first
    // (it stays in the database's header).
    FbDatabase(const QString& path, const QString& user, const QString& password, int forcedWrites = -1);
    ~FbDatabase();
    FbDatabase(const FbDatabase&) = delete;
    FbDatabase& operator=(const FbDatabase&) = delete;

    // Runs one statement without parameters in a transaction of its own.
    void execute(const std::string& sql);
    // The first column of every row of a query, as text.
    std::vector<std::string> column(const std::string& sql);

    isc_db_handle* handle() { return &m_db; }

private:
    isc_db_handle m_db = 0;
};

// One table's INSERT, prepared once. Each row gives its values in column order and ends
// with insert(); finish() commits the table's transaction.
class BulkTable
{
public:
    BulkTable(FbDatabase& db, const char* table, std::initializer_list<const char*> columns);
    ~BulkTable();
    BulkTable(const BulkTable&) = delete;
    BulkTable& operator=(const BulkTable&) = delete;

    BulkTable& integer(std::int64_t value);
    // An amount in cents, for a NUMERIC or a floating-point column alike.
    BulkTable& cents(std::int64_t value);
    BulkTable& real(double value);
    BulkTable& date(const QDate& value);
    // UTF-8 text, also for a text BLOB column.
    BulkTable& text(std::string_view value);
    BulkTable& null();
    void insert();

    // Commits; returns the rows inserted.
    std::int64_t finish();
    const std::string& name() const { return m_table; }

private:
    XSQLVAR& nextVar(short type, size_t bytes, short scale);
    void fail(const char* what) const;

    FbDatabase& m_db;
    std::string m_table;
    isc_tr_handle m_tr = 0;
    isc_stmt_handle m_stmt = 0;
    XSQLDA* m_in = nullptr;
    std::vector<std::vector<char>> m_buffers;
    std::vector<short> m_nulls;
    int m_column = 0;
    std::int64_t m_rows = 0;
    ISC_STATUS_ARRAY m_status {};
};

} // namespace bench
