#pragma once

// The one statement of a file of the common shape, when it is a text of its own: read as it
// stands, over the run's period, or up to the period's end; and the statements of a file of
// another shape that reads one text once, as it stands.
#include "CourtFile.h"

#include <QString>
#include <functional>

namespace generator::files
{

// `sql` as it stands, in every run.
inline std::function<Statement(const Run&)> readAsWritten(const QString& sql)
{
    return [sql](const Run&) { return Statement { sql }; };
}

// `sql` over the run's period: it takes the period's first and last day, `times` times over
// (once per part of a UNION).
inline std::function<Statement(const Run&)> readInPeriod(const QString& sql, int times = 1)
{
    return [sql, times](const Run& run) { return inPeriod(sql, run, times); };
}

// `sql` up to the period's last day, which it takes once.
inline std::function<Statement(const Run&)> readUpToPeriodEnd(const QString& sql)
{
    return [sql](const Run& run) { return upToPeriodEnd(sql, run); };
}

// `sql` as it stands, read once in every run by a file of another shape.
inline std::function<QVector<Statement>(const Run&)> readOnceAsWritten(const QString& sql)
{
    return [sql](const Run&) { return QVector<Statement> { { sql } }; };
}

} // namespace generator::files
