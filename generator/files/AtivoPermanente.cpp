// The fixed-asset files: "AtivoPermanente.xml", every asset movement of the period with the
// asset, its sector, the movement's kind, value and accounting code, and "BemVinculado.xml",
// the same movements with the asset's number and the commitment linked to it. The chosen
// entity plays no part: each record carries the header of the entity of the asset's
// department.
#include "CourtFileTable.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// The movement kinds the court knows: acquisition, depreciation, revaluation, write-off.
const QString kTipoMovimento = QStringLiteral(R"(CASE
WHEN M.TIPO_MOV = 'A' THEN '01'
WHEN ((M.TIPO_MOV = 'R') AND (M.DEPRECIACAO_MOV = 'S')) THEN '02'
WHEN ((M.TIPO_MOV = 'R') AND (COALESCE(M.DEPRECIACAO_MOV, 'N') <> 'S')) THEN '06'
WHEN M.TIPO_MOV = 'B' THEN '11'
END AS TIPOMOV)");

// The movement's asset, sector, department and entity, and the commitment of the asset's
// first link (the lowest link code).
const QString kOrigem = QStringLiteral(R"(
FROM PT_MOVBEM M
INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV
INNER JOIN PT_CADPATS S ON S.CODIGO_SET = M.CODIGO_SET_MOV
INNER JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET
INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA_DES
)");

const QString kEmpenhoDoBem = QStringLiteral(
    R"(LEFT JOIN DESPES R ON R.PKEMP = (SELECT FIRST 1 E.PKEMP_PTE FROM PT_CADPAT_EMPEN E WHERE E.CODIGO_PAT_PTE = P.CODIGO_PAT ORDER BY E.CODIGO_PTE)
)");

// The movements of every entity dated in the period, both ends included.
const QString kPeriodo
    = QStringLiteral("WHERE M.TIPO_MOV IN ('A', 'B', 'R') AND (M.DATA_MOV >= ? AND M.DATA_MOV <= ?) ");

const QString kAtivoPermanente
    = QStringLiteral(R"(SELECT D.EMPRESA_DES AS EMPRESA, T.CGC AS CODUNDGESTORA, D.CODIGO_DES,
D.PODER_DES AS CODORGAO, (D.ORGAO_DES||D.UNIDADE_DES) AS CODUNDORCAMENTARIA,
(P.CODIGO_GRU_PAT||P.CHAPA_PAT) AS NUMERO, P.DISCR_PAT,
R.NEMPG AS NUMEMPENHO, EXTRACT(MONTH FROM R.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM R.DATAE) AS ANOEMPENHO,
M.DATA_MOV, M.CODIGO_SET_MOV, S.NOSET_SET, M.CODIGO_CPL_MOV, CAST(2 AS INTEIRO) AS ESTADOBEM,
M.VALOR_MOV, M.PERCENTUAL_MOV,
)") + kTipoMovimento
    + kOrigem
    + QStringLiteral(
        "LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER_DES AND U.ORGAO = D.ORGAO_DES AND U.UNIDADE = "
        "D.UNIDADE_DES\n")
    + kEmpenhoDoBem + kPeriodo;

const QString kBemVinculado = QStringLiteral(R"(SELECT T.CGC AS CODUNDGESTORA, D.EMPRESA_DES AS EMPRESA,
D.PODER_DES AS CODORGAO, (D.ORGAO_DES||D.UNIDADE_DES) AS CODUNDORCAMENTARIA,
(P.CODIGO_GRU_PAT||P.CHAPA_PAT) AS NUMERO,
R.NEMPG AS NUMEMPENHO, EXTRACT(MONTH FROM R.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM R.DATAE) AS ANOEMPENHO)")
    + kOrigem + kEmpenhoDoBem + kPeriodo;

// The linked commitment's own year, month and number when it is of the run's year;
// "0" for an asset without link or linked to a commitment of another year.
QString empenhoDoBem(const Run& run, const Row& row)
{
    if (row.text("ANOEMPENHO") != run.Ano)
        return QStringLiteral("0");
    return NumEmpenho(row.text("ANOEMPENHO"), row.integer("MESEMPENHO"), row.integer("NUMEMPENHO"));
}

// The department's organ and budget unit after the common header.
void unidade(Run& run, const Row& row, Record& record)
{
    run.setRecordHeader(record, row["CODUNDGESTORA"], row["EMPRESA"]);
    record.set("CodOrgao", row["CODORGAO"]);
    record.set("CodUndOrcamentaria", row["CODUNDORCAMENTARIA"]);
}

Statement consulta(const QString& sql, const Run& run)
{
    return { sql, { run.dtini, run.dtfim } };
}

} // namespace

const CourtFile AtivoPermanente {
    // The layout's dataset is one letter shorter than the file's name.
    .layout = { QStringLiteral("AtivoPemanente"),
        {
            text("CodUndGestora", 14, Format::I),
            text("CodigoUA", 4, Format::S),
            text("Bimestre", 1, Format::I),
            text("Exercicio", 4, Format::S),
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            // A whole number: written without its leading zeros.
            integer("NumBem", Format::I, 20),
            text("Descricao", 255, Format::S),
            text("DataInscricao", 10, Format::D),
            text("NumEmpenho", 13, Format::S),
            text("NumDocumentoFiscal", 30, Format::Plain),
            text("DataDocumentoFiscal", 10, Format::Plain),
            text("TipoDocumentoFiscal", 1, Format::Plain),
            text("ValorBem", 15, Format::V),
            text("Quantidade", 10, Format::I),
            text("Setor", 255, Format::S),
            text("NumTombamento", 15, Format::I),
            text("CodContaContabil", 17, Format::S),
            text("EstadoBem", 2, Format::S),
            text("AlteracaoBemAtivoPermanente", 2, Format::S),
            text("DataAlteracao", 10, Format::D),
            text("ValorAlteracao", 15, Format::V),
            // The percentage's digits: its decimal separator is dropped.
            text("Percentual", 17, Format::I),
        } },
    .statement = [](const Run& run) { return consulta(kAtivoPermanente, run); },
    .entityFilter = false,
    .fill =
        [](Run& run, const Row& row, Record& record) {
            unidade(run, row, record);
            record.set("NumBem", row["NUMERO"]);
            record.set("Descricao", row["DISCR_PAT"]);
            record.set("DataInscricao", row["DATA_MOV"]);
            record.set("NumEmpenho", empenhoDoBem(run, row));
            record.set("NumDocumentoFiscal", QStringLiteral("00"));
            record.set("ValorBem", row["VALOR_MOV"]);
            record.set("Quantidade", QStringLiteral("1"));
            record.set("Setor", row["NOSET_SET"]);
            record.set("NumTombamento", row["NUMERO"]);
            record.set("CodContaContabil", row["CODIGO_CPL_MOV"]);
            record.set("EstadoBem", row["ESTADOBEM"]);
            record.set("AlteracaoBemAtivoPermanente", row["TIPOMOV"]);
            record.set("DataAlteracao", row["DATA_MOV"]);
            record.set("ValorAlteracao", row["VALOR_MOV"]);
            record.set("Percentual", row["PERCENTUAL_MOV"]);
        },
};

const CourtFile BemVinculado {
    .layout = { QStringLiteral("BemVinculado"),
        {
            text("CodUndGestora", 14, Format::I),
            text("CodigoUA", 4, Format::S),
            text("Bimestre", 1, Format::I),
            text("Exercicio", 4, Format::S),
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("NumBem", 15, Format::I),
            text("NumTombamento", 50, Format::I),
            text("NumEmpenho", 13, Format::S),
        } },
    .statement = [](const Run& run) { return consulta(kBemVinculado, run); },
    .entityFilter = false,
    .fill =
        [](Run& run, const Row& row, Record& record) {
            unidade(run, row, record);
            record.set("NumBem", row["NUMERO"]);
            record.set("NumTombamento", row["NUMERO"]);
            record.set("NumEmpenho", empenhoDoBem(run, row));
        },
};

} // namespace generator::files
