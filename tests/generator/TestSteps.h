#pragma once

#include "FileSteps.h"
#include "Gerador.h"

#include <QStringList>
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

using RowHook = std::function<void(generator::TFrmGerador&, int record)>;

inline generator::FileStep step(
    const QString& file, generator::RunsIn runs, const QString& query, bool filter = true, RowHook hook = {})
{
    generator::CourtFile court;
    court.name = file;
    court.dataset = QStringLiteral("Teste");
    court.query = query;
    court.entityFilter = filter;
    auto counter = std::make_shared<int>(0);
    court.fillRecord = [hook, counter](generator::TFrmGerador& g, platform::ClientDataSet& row,
                           platform::ClientDataSet& record) {
        g.setRecordHeader(record, row.fieldByName(QStringLiteral("CGC")).asString(),
            row.fieldByName(QStringLiteral("EMPRESA")).asString());
        const QString codigo = row.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        generator::TFrmGerador::setField(record, QStringLiteral("Codigo"), QStringLiteral("S"), codigo, 10);
        for (QChar kind : row.fieldByName(QStringLiteral("ACHADOS")).asString().trimmed())
            g.LOG(
                QString(kind), QStringLiteral("Problema em ") + codigo, QStringLiteral("Corrija ") + codigo);
        if (hook)
            hook(g, ++*counter);
    };
    generator::FileStep s;
    s.method = file.section(QLatin1Char('.'), 0, 0);
    s.fileName = file;
    s.rowCaption = file;
    s.dataset = court.dataset;
    s.runs = runs;
    s.run = [court](generator::TFrmGerador& g) { g.runCourtFile(court); };
    return s;
}

} // namespace teststeps
