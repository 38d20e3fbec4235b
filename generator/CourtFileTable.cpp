/*
 * Builds the court's fixed order of files once, from the COLVANE_COURT_FILES list, and lets
 * setRunTable put another table in its place for every later lookup. It also builds the statements
 * that files send: inPeriod and upToPeriodEnd bind the period's dates, ofEntity wraps a statement
 * in an outer filter on EMPRESA, and statementsOf combines these the way a run does. runsFor,
 * runTableRow and filesInRun all answer from runTable, so an override changes all three.
 */
#include "CourtFileTable.h"

#include "Run.h"

namespace generator
{

const QVector<CourtFileRow>& courtFileTable()
{
// Each entry's step names both the row's step string and the files:: object the row points to.
#define COLVANE_COURT_FILE_ROW(step, fileName, caption, runs)                                                \
    CourtFileRow { QStringLiteral(#step), QStringLiteral(fileName), QStringLiteral(caption), RunsIn::runs,   \
        &files::step },
    static const QVector<CourtFileRow> rows = { COLVANE_COURT_FILES(COLVANE_COURT_FILE_ROW) };
#undef COLVANE_COURT_FILE_ROW
    return rows;
}

namespace
{
// Null means the built table. setRunTable keeps the pointer without copying the table, so the
// caller's vector must outlive its use.
const QVector<CourtFileRow>* g_override = nullptr;
} // namespace

Statement inPeriod(const QString& sql, const Run& run, int times)
{
    Statement statement { sql };
    // With times = 2 the parameters are dtini, dtfim, dtini, dtfim, one pair for each part of a
    // UNION.
    for (int i = 0; i < times; ++i)
        statement.params << run.period().dtini << run.period().dtfim;
    return statement;
}

Statement upToPeriodEnd(const QString& sql, const Run& run)
{
    return { sql, { run.period().dtfim } };
}

Statement ofEntity(const Statement& statement, int entidade)
{
    if (entidade == 0)
        return statement;
    // The inner statement's parameters stay first and the entity is appended last, matching the
    // order of the placeholders.
    Statement filtered { QStringLiteral("SELECT * FROM (\n") + statement.sql
            + QStringLiteral("\n) WHERE EMPRESA = ?"),
        statement.params };
    filtered.params.append(entidade);
    return filtered;
}

QVector<Statement> statementsOf(const CourtFile& file, const Run& run)
{
    // A file's own statements list takes precedence over its single statement, and that statement
    // then gets no entity filter.
    if (file.statements)
        return file.statements(run);
    if (!file.statement)
        return {};
    const Statement statement = file.statement(run);
    return { file.entities == EntityFilter::ChosenEntity ? ofEntity(statement, run.period().Entidade)
                                                         : statement };
}

bool CourtFileRow::runsFor(const QString& reference) const
{
    switch (runs) {
    case RunsIn::Every:
    case RunsIn::Last:
        return true;
    case RunsIn::Budget:
        return reference == QLatin1String("00");
    case RunsIn::Period:
        // Every reference except "00" runs these rows, "07" included.
        return reference != QLatin1String("00");
    case RunsIn::OwnButton:
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

const QVector<CourtFileRow>& runTable()
{
    return g_override ? *g_override : courtFileTable();
}

void setRunTable(const QVector<CourtFileRow>* rows)
{
    g_override = rows;
}

const CourtFileRow* runTableRow(const QString& step)
{
    for (const CourtFileRow& row : runTable()) {
        if (row.step == step)
            return &row;
    }
    return nullptr;
}

int filesInRun(const QString& reference)
{
    int n = 0;
    for (const CourtFileRow& row : runTable())
        n += row.runsFor(reference) ? 1 : 0;
    return n;
}

} // namespace generator
