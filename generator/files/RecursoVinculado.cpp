// "RecursoVinculado.xml": the court's resource links that the entity's budget lines,
// revenue lines or bank and cash accounts use through the suite's link codes.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Run.h"
#include "TextRules.h"

namespace generator::files
{

namespace
{

// A court link counts once per entity when a suite link code mapped to it is used by a
// budget expense line, a budget revenue line or a bank or cash account. The sphere
// "02 - Estadual" is sent as its second character. Only the links of the run's year and the
// links made in the links window (without year) count: a database that received the
// court's tables for a second year holds a copy of each link per year.
// The links used by the rows of one table (%1) through their suite link code.
const QString kVinculosUsados
    = QStringLiteral(R"(SELECT DISTINCT C.EMPRESA, D.CGC AS CODUNDGESTORA, A.VINCULO_TCE AS CODRECVINCULADO,
A.DESCRICAO AS NOME, A.FINALIDADE, SUBSTRING(A.TIPO FROM 2 FOR 1) AS TIPO
FROM RARIZ_VINCULO A
INNER JOIN VINCODIGO B ON B.VINCULO_TCE = A.VINCULO_TCE
INNER JOIN %1 C ON C.VINGRUPO = B.VINGRUPO AND B.VINCODIGO = C.VINCODIGO
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
WHERE (A.ANO = ? OR A.ANO IS NULL))");

// Budget expense lines, budget revenue lines, bank and cash accounts; the year is bound once
// per table.
QString recursosVinculados()
{
    QStringList tables;
    for (const char* table : { "DESORC", "RECORC", "DESCON" })
        tables << kVinculosUsados.arg(QLatin1String(table));
    return tables.join(QStringLiteral("\nUNION\n"));
}

const QString kRecursoVinculado = recursosVinculados();

const QString kCorrecao = QStringLiteral("Clique no botão Cadatro de Vinculos e efetue o acerto.");

Statement statement(const Run& run)
{
    const int ano = run.period().Ano.toInt();
    return Statement { kRecursoVinculado, { ano, ano, ano } };
}

void fill(Run& run, const Row& row, Record& record)
{
    const QString codigo = row.text("CODRECVINCULADO");
    setHeader(run, row, record);
    record.set("CodRecVinculado", codigo);
    record.set("Nome", row["NOME"]);
    record.set("Finalidade", row["FINALIDADE"]);
    if (Trim(row.text("FINALIDADE")).isEmpty())
        run.LOG(QStringLiteral("I"),
            QStringLiteral("Finalidade do Vinculo do RAR/IZ (") + codigo + QStringLiteral(") vazio!!!"),
            kCorrecao);
    record.set("Tipo", row["TIPO"]);
    if (Trim(row.text("TIPO")).isEmpty())
        run.LOG(QStringLiteral("E"),
            QStringLiteral("Tipo do Vinculo do RAR/IZ (") + codigo
                + QStringLiteral(") não pode ser vazio!!!"),
            kCorrecao);
}

} // namespace

const CourtFile RecursoVinculado {
    .layout = { QStringLiteral("RecursoVinculado"),
        withHeader({
            text("CodRecVinculado", 9, Format::S),
            text("Nome", 100, Format::S),
            text("Finalidade", 255, Format::S),
            text("Tipo", 1, Format::I),
        }) },
    .statement = statement,
    .fill = fill,
};

} // namespace generator::files
