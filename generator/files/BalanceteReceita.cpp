// "BalanceteReceita.xml": the revenue budget execution of the chosen entity for the
// period, one record per revenue account of each level 1 to 10, in code order.
#include "ReceitaContas.h"
#include "CourtFileTable.h"
#include "Run.h"

#include <algorithm>

namespace generator::files
{

namespace
{

const NivelReceita kNiveis[] = {
    { 1, 1, "000.00.00.00.00.00.00.00" },
    { 2, 2, "00.00.00.00.00.00.00.00" },
    { 3, 3, "0.00.00.00.00.00.00.00" },
    { 4, 4, ".00.00.00.00.00.00.00" },
    { 5, 8, "00.00.00.00.00.00" },
    { 6, 11, "00.00.00.00.00" },
    { 7, 14, "00.00.00.00" },
    { 8, 17, "00.00.00" },
    { 9, 20, "00.00" },
    { 10, 23, "00" },
};

const QString kCodigoInformado
    = QStringLiteral("(CASE WHEN Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)");

// An imported code, or a valid local code whose origin is an imported synthetic code.
const QString kContas = QStringLiteral(R"(FROM RECTAB A
LEFT JOIN RECTAB Z ON Z.CODRE = A.CODRE_ORIGEM AND Z.TIPO = 'S'
WHERE (A.VALIDO = 'S')
AND ((A.IMPORTADO = 'S') OR EXISTS (SELECT 1 FROM RECTAB L WHERE L.IMPORTADO = 'N' AND L.VALIDO = 'S'
 AND EXISTS (SELECT 1 FROM RECTAB Y WHERE Y.IMPORTADO = 'S' AND L.VALIDO = 'S' AND Y.TIPO = 'S'
 AND Y.CODRE = L.CODRE_ORIGEM) AND A.CODRE = L.CODRE))
AND (COALESCE(A.ENVIADO_TCE,'N') <> 'S')
AND (A.NIVEL = %1))");

// Deduction ('95') and '9999' lines never enter the sums of an account.
const QString kForaDasSomas = QStringLiteral("SUBSTRING(RECTAB.CODRE FROM 1 FOR 4) NOT IN ('9999') AND "
                                             "SUBSTRING(RECTAB.CODRE FROM 1 FOR 2) NOT IN ('95')");

// Columns of the chosen entity and of the reported code's own row. %1 entity, %2 reported
// code, %3 level code.
const QString kColunas = QStringLiteral(R"(SELECT DISTINCT
(SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = %1) AS EMPRESA,
(SELECT CGC FROM TABEMPRESA WHERE EMPRESA = %1) AS CODUNDGESTORA,
(SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
CASE WHEN SUBSTRING(%2 FROM 1 FOR 1) = '9' THEN '62131000000000000' ELSE '62120000000000000' END AS BALCO_TCE,
CASE WHEN SUBSTRING(%2 FROM 1 FOR 3) = '917' THEN '105' ELSE '000' END AS CARACTERISTICA,
'%4' AS CODORGAO, '%5' AS CODUNDORCAMENTARIA,
%3 AS CODCONTARECEITA,
(SELECT RECTAB.TIPO FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %2) AS TIPO)");

// The balance's own columns. %1 entity, %2 reported code, %3 level code, %4 lines under
// the account, %5 lines not left out, %6 first month, %7 last month, %8 last day.
const QString kColunasBalancete = QStringLiteral(R"(,
(SELECT RECTAB.NOMRE FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %2) AS NOMRE,
(SELECT RECTAB.NIVEL FROM RECTAB WHERE (RECTAB.VALIDO = 'S') AND RECTAB.CODRE = %2) AS NIVEL,
COALESCE((SELECT FIRST 1 VINCODIGO.VINCULO_TCE FROM RECDIS
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 LEFT JOIN VINCODIGO ON RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND RECDIS.VINCODIGO = VINCODIGO.VINCODIGO
 WHERE RECTAB.CODRE_ORIGEM = %3 AND %5), '001000000') AS VINCULO,
(SELECT CAST(COALESCE(SUM(RECORC.TOTOR), 0) AS NUMERIC(14,2)) FROM RECORC
 INNER JOIN RECTAB ON RECTAB.CODRE = RECORC.CODRE
 WHERE %4 AND RECORC.EMPRESA = %1) AS ORC_INCIAL,
(SELECT CAST(COALESCE(SUM(RECORC.TOTOR), 0) AS NUMERIC(14,2)) FROM RECORC
 INNER JOIN RECTAB ON RECTAB.CODRE = RECORC.CODRE
 WHERE %4 AND RECORC.EMPRESA = %1)
+ (SELECT CAST(COALESCE(SUM(RECALP.VALOR), 0) AS NUMERIC(14,2)) FROM RECALP
 INNER JOIN RECDIS ON RECDIS.FICHA = RECALP.FICHA
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 WHERE %4 AND RECDIS.EMPRESA = %1 AND (RECALP.DTLAN <= '%8') ) AS ORC_ATUAL,
(SELECT CAST(COALESCE(SUM(RECEIT.VAREC), 0) AS NUMERIC(14,2)) FROM RECEIT
 INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 WHERE %4 AND RECDIS.EMPRESA = %1 AND (EXTRACT(MONTH FROM RECEIT.DTLAN) IN (%6,%7))) AS BIMESTRE,
(SELECT CAST(COALESCE(SUM(RECEIT.VAREC), 0) AS NUMERIC(14,2)) FROM RECEIT
 INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA
 INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
 WHERE %4 AND RECDIS.EMPRESA = %1 AND (DTLAN <= '%8') ) AS BIM_ACUMULADO
)");

// The period's months and last day go into the statement as the suite writes them.
Statement consulta(const Run& run, const NivelReceita& n)
{
    const QString e = QString::number(run.Entidade);
    const QString informado = receita::codigoInformado();
    const QString codigo = receita::codigoNivel(n);
    return { receita::colunas(run, n)
        + kColunasBalancete.arg(e, informado, codigo, receita::linhasDaConta(n), kForaDasSomas,
            QString::number(run.dtini.month()).rightJustified(2, QLatin1Char('0')),
            QString::number(run.dtfim.month()).rightJustified(2, QLatin1Char('0')), run.dataFim())
        + receita::contasDoNivel(n) };
}

void preenche(Run& run, const Row& row, Record& record)
{
    run.setRecordHeader(record, row["CODUNDGESTORA"], row["EMPRESA"]);
    record.set("CodOrgao", row["CODORGAO"]);
    record.set("CodUndOrcamentaria", row["CODUNDORCAMENTARIA"]);
    record.set("CodContaReceita", row["CODCONTARECEITA"]);
    record.set("CodContaContabil", row["BALCO_TCE"]);
    record.set("PrevInicialReceita", row["ORC_INCIAL"]);
    record.set("PrevAtualizadaReceita", row["ORC_ATUAL"]);
    record.set("ReceitaRealizada", row["BIM_ACUMULADO"]);
    record.set("MetaArrecadacaoBimestral", row["BIMESTRE"]);
    const QString tipo = row.text("TIPO");
    record.set("TipoNivelConta", tipo);
    record.set("NumNivelConta", row["NIVEL"]);
    // Only an analytic account carries its budget lines' resource link.
    record.set("CodRecVinculado", tipo == QLatin1String("A") ? row["VINCULO"] : QVariant(QStringLiteral("000000000")));
    record.set("Descricao", row["NOMRE"]);
    record.set("CaracPeculiar", row["CARACTERISTICA"]);
}

QVector<Statement> consultas(const Run& run)
{
    QVector<Statement> statements;
    for (const NivelReceita& n : kNiveis)
        statements.append(consulta(run, n));
    return statements;
}

} // namespace

const NivelReceita& nivelReceita(int nivel)
{
    return kNiveis[std::clamp(nivel, 1, 10) - 1];
}

namespace receita
{

QString codigoInformado()
{
    return kCodigoInformado;
}

QString codigoNivel(const NivelReceita& n)
{
    return QStringLiteral("(SUBSTRING(%1 FROM 1 FOR %2) || '%3')")
        .arg(kCodigoInformado)
        .arg(n.prefixo)
        .arg(QLatin1String(n.zeros));
}

QString colunas(const Run& run, const NivelReceita& n)
{
    return kColunas.arg(QString::number(run.Entidade), kCodigoInformado, codigoNivel(n), run.CodOrgaoPadrao,
        run.CodUndOrcamentariaPadrao);
}

QString contasDoNivel(const NivelReceita& n)
{
    return kContas.arg(n.nivel);
}

QString linhasDaConta(const NivelReceita& n)
{
    // Below an imported synthetic code the lines are found by their own code, otherwise by
    // their origin code.
    return QStringLiteral(
        "(SUBSTRING((case when z.TIPO = 'S' then RECTAB.CODRE else RECTAB.CODRE_ORIGEM end) "
        "FROM 1 FOR %1) = SUBSTRING(%2 FROM 1 FOR %1)) AND %3")
        .arg(n.prefixo)
        .arg(kCodigoInformado, kForaDasSomas);
}

} // namespace receita

const CourtFile BalanceteReceita {
    .layout = { QStringLiteral("BalanceteReceita"),
        {
            text("CodUndGestora", 14, Format::I),
            text("CodigoUA", 4, Format::S),
            integer("Bimestre", Format::I, 1),
            text("Exercicio", 4, Format::S),
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("CodContaReceita", 17, Format::I, 16),
            text("CodContaContabil", 17, Format::I),
            text("PrevInicialReceita", 17, Format::V),
            text("PrevAtualizadaReceita", 17, Format::V),
            text("ReceitaRealizada", 17, Format::V),
            text("MetaArrecadacaoBimestral", 15, Format::V),
            text("TipoNivelConta", 1, Format::S),
            integer("NumNivelConta", Format::I, 2),
            text("CodRecVinculado", 9, Format::S),
            text("Descricao", 255, Format::S),
            text("CaracPeculiar", 3, Format::S),
        },
        // The court reads the accounts in code order: an account before those below it.
        QStringLiteral("CodContaReceita") },
    .produce =
        [](Run& run, Records& records) {
            for (const Statement& statement : consultas(run)) {
                if (!run.forEachRow(statement, true, [&](const Row& row) {
                        records.add([&](Record& record) { preenche(run, row, record); });
                    }))
                    return false;
            }
            return true;
        },
    .statements = consultas,
};

} // namespace generator::files
