#pragma once

#include "Layout.h"
#include "Record.h"

#include <QVariantList>
#include <functional>

namespace generator
{

class Run;

// A statement with its parameters bound in order.
struct Statement {
    QString sql;
    QVariantList params = {};
};

// Which entities' rows a statement that returns EMPRESA keeps.
enum class EntityFilter {
    ChosenEntity, // the chosen entity's rows only (every entity's when the choice is "all")
    AllEntities, // every row, whatever its entity
};

// What makes one court file: its layout and how its records are made. A file of the
// common shape gives one statement and how a result row becomes a record; a file of
// another shape (several statements, records grouped in memory, one record from several
// rows) gives the whole routine instead. Either way the run starts the file before and
// writes and closes it after.
struct CourtFile {
    Layout layout;

    // ---- the common shape: one record per result row
    std::function<Statement(const Run&)> statement = {};
    EntityFilter entities = EntityFilter::ChosenEntity;
    // Sets the record's fields from the row and records the findings.
    std::function<void(Run&, const Row&, Record&)> fill = {};

    // ---- any other shape: adds the file's records; false when the run was cancelled
    // (the file is then left unwritten).
    std::function<bool(Run&, Records&)> produce = {};
    // Every statement such a file sends in a run, in order.
    std::function<QVector<Statement>(const Run&)> statements = {};

    // Called once the file is written whole, with its record count.
    std::function<void(Run&, int)> written = {};
};

// A statement reading the rows dated in the run's period: `sql` takes the period's first and
// last day, `times` times over (once per part of a UNION).
Statement inPeriod(const QString& sql, const Run& run, int times = 1);
// A statement reading the rows up to the period's last day: `sql` takes that day.
Statement upToPeriodEnd(const QString& sql, const Run& run);

// The statement keeping the rows of one entity only (the statement names EMPRESA), as the
// run sends it to read one entity's rows; entity 0 keeps the rows of every entity.
Statement ofEntity(const Statement& statement, int entidade);

// Every statement a court file sends in a run, exactly as the run sends it (the entity
// filter included): the schema test prepares them all and the run benchmark replays them.
QVector<Statement> statementsOf(const CourtFile& file, const Run& run);

// Which runs write a court file.
enum class RunsIn {
    Every, // every run, with the relational files
    Budget, // the initial budget ("00")
    Period, // the bimesters and the rendering of accounts ("01" to "07")
    Last, // every run, after all others (the remittance header)
    OwnButton, // only through "Gerar Exigibilidade"
};

// One row of the court's fixed order of files.
struct CourtFileRow {
    QString step; // the step's name in the court's order
    QString fileName; // the file written
    QString caption; // the file's caption in the list and in its findings
    RunsIn runs;
    const CourtFile* file;

    bool runsFor(const QString& reference) const;
};

} // namespace generator
