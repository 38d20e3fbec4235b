#pragma once

#include "ClientDataSet.h"

#include <QHash>
#include <QSqlQuery>
#include <QVector>

namespace platform
{

class Connection;

// A query's rows read once, forward only, one row held at a time, with the values a
// ClientDataSet filled from the same query would hold (texts cut to their size, one type per
// column). For results too large to keep: the rows are read as they come.
class ResultStream
{
public:
    // Runs the statement; DatabaseError with the driver's text when it fails.
    ResultStream(Connection& connection, const QString& sql, const QVariantList& params = {});

    // Moves to the next row; false after the last one.
    bool next();
    // The column of that name (case-insensitive), or -1.
    int indexOf(const QString& column) const;
    // The column's value in the current row (null when null, and after the last row). It
    // is made as it is asked for, so that columns a reader never asks for cost nothing.
    QVariant value(int column) const;
    const FieldDef& column(int index) const { return m_columns.at(index); }
    int columnCount() const { return int(m_columns.size()); }

private:
    Connection* m_connection;
    QSqlQuery m_query;
    QVector<FieldDef> m_columns;
    QHash<QString, int> m_index;
    bool m_onRow = false;
};

} // namespace platform
