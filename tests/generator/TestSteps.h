#pragma once

#include "CourtFileTable.h"
#include "GeneratorFixture.h"
#include "Run.h"

#include <QStringList>
#include <deque>
#include <functional>

// Court files that exist only in the tests. Each writes one record per result row
// into the layout "Teste"; the row's ACHADOS column lists the findings to record for
// it, in order ("I" indicative, "E" impeditive).
namespace teststeps
{

struct Row {
    int empresa;
    QString codigo;
    QString achados;
};

// A query returning the rows (CGC of entity 1 for every row).
inline QString rowsQuery(const QList<Row>& rows)
{
    if (rows.isEmpty())
        return QStringLiteral(
            "SELECT 1 AS EMPRESA, '12.345.678/0001-95' AS CGC, 'X' AS CODIGO, '' AS ACHADOS "
            "FROM RDB$DATABASE WHERE 1 = 0");
    QStringList parts;
    for (const Row& r : rows)
        parts << QStringLiteral(
            "SELECT %1 AS EMPRESA, CAST('12.345.678/0001-95' AS VARCHAR(18)) AS CGC, CAST('%2' "
            "AS VARCHAR(10)) AS CODIGO, CAST('%3' AS VARCHAR(4)) AS ACHADOS FROM RDB$DATABASE")
                     .arg(r.empresa)
                     .arg(r.codigo, r.achados);
    return parts.join(QStringLiteral(" UNION ALL "));
}

// A query of n rows of entity 1 without findings.
inline QString manyRowsQuery(int n)
{
    return QStringLiteral(
        "WITH RECURSIVE N AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N "
        "WHERE I < 99) SELECT 1 AS EMPRESA, '12.345.678/0001-95' AS CGC, CAST(A.I * 100 + B.I AS "
        "VARCHAR(10)) AS CODIGO, '' AS ACHADOS FROM N A CROSS JOIN N B WHERE A.I * 100 + B.I < %1")
        .arg(n);
}

// Called after each record of a file with the record's number, from 1.
using RowHook = std::function<void(generator::Run&, int record)>;

// Keeps a test's court file for the rest of the program, since the rows of a run's table
// point to their files.
inline const generator::CourtFile& keep(generator::CourtFile file)
{
    static std::deque<generator::CourtFile> files;
    files.push_back(std::move(file));
    return files.back();
}

// The table row of a test court file: step and caption are the file's name.
inline generator::CourtFileRow row(const QString& file, generator::RunsIn runs, generator::CourtFile court)
{
    return { file.section(QLatin1Char('.'), 0, 0), file, file, runs, &keep(std::move(court)) };
}

// A file of the common shape: one record per row of `query`.
inline generator::CourtFileRow step(
    const QString& file, generator::RunsIn runs, const QString& query, bool filter = true, RowHook hook = {})
{
    generator::CourtFile court;
    court.layout = testLayout();
    court.statement = [query](const generator::Run&) { return generator::Statement { query }; };
    court.entities = filter ? generator::EntityFilter::ChosenEntity : generator::EntityFilter::AllEntities;
    auto counter = std::make_shared<int>(0);
    court.fill = [hook, counter](generator::Run& run, const generator::Row& row, generator::Record& record) {
        run.setRecordHeader(record, row["CGC"], row["EMPRESA"]);
        const QString codigo = row.text("CODIGO").trimmed();
        record.set(QStringLiteral("Codigo"), codigo);
        for (QChar kind : row.text("ACHADOS").trimmed())
            run.LOG(
                QString(kind), QStringLiteral("Problema em ") + codigo, QStringLiteral("Corrija ") + codigo);
        if (hook)
            hook(run, ++*counter);
    };
    return row(file, runs, std::move(court));
}

// A file of its own shape: `produce` adds its records.
inline generator::CourtFileRow producing(const QString& file, generator::RunsIn runs,
    std::function<bool(generator::Run&, generator::Records&)> produce)
{
    generator::CourtFile court;
    court.layout = testLayout();
    court.produce = std::move(produce);
    return row(file, runs, std::move(court));
}

} // namespace teststeps
