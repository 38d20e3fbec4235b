/*
 * Wraps a query run through Connection. The constructor reads the column definitions once and maps
 * each name to its position. next() advances the query and raises a driver error through the
 * connection rather than letting it pass as the end of the rows. value() normalises one cell only
 * when it is asked for.
 */
#include "ResultStream.h"

#include "Connection.h"
#include "Errors.h"

#include <QSqlError>
#include <QSqlRecord>

namespace platform
{

ResultStream::ResultStream(Connection& connection, const QString& sql, const QVariantList& params)
    : m_connection(&connection)
    , m_query(connection.query(sql, params))
{
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i) {
        m_columns.append(columnDef(record.field(i)));
        // The first of two columns of one name is the one a name finds.
        if (!m_index.contains(m_columns.last().name))
            m_index.insert(m_columns.last().name, i);
    }
}

bool ResultStream::next()
{
    m_onRow = m_query.next();
    // A false result without a driver error is the plain end of the rows.
    if (!m_onRow && m_query.lastError().isValid())
        m_connection->raise(Connection::driverText(m_query.lastError()));
    return m_onRow;
}

QVariant ResultStream::value(int column) const
{
    const FieldDef& def = m_columns.at(column);
    return m_onRow ? normalise(def.kind, def.size, m_query.value(column)) : QVariant();
}

int ResultStream::indexOf(const QString& column) const
{
    // The name is upper-cased before lookup; an unknown column gives -1.
    return m_index.value(column.toUpper(), -1);
}

} // namespace platform
