// The fixed-asset files: "AtivoPermanente.xml", every asset movement of the period with the
// asset, its sector, the movement's kind, value and accounting code, and "BemVinculado.xml",
// the same movements with the asset's number and the commitment linked to it. The chosen
// entity plays no part: each record carries the header of the entity of the asset's
// department.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Run.h"

#include <QHash>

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

// Each asset's links to commitments, the first link (the lowest link code) first, with the
// linked commitment. The links have no index by asset: looking up the first link of each
// movement's asset would read them all once a movement, so they are read once a file.
const QString kLigacoes = QStringLiteral(R"(SELECT E.CODIGO_PAT_PTE, R.NEMPG AS NUMEMPENHO,
EXTRACT(MONTH FROM R.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM R.DATAE) AS ANOEMPENHO
FROM PT_CADPAT_EMPEN E
LEFT JOIN DESPES R ON R.PKEMP = E.PKEMP_PTE
WHERE E.CODIGO_PAT_PTE IS NOT NULL
ORDER BY E.CODIGO_PAT_PTE, E.CODIGO_PTE)");

// The movements of every entity dated in the period, both ends included.
const QString kPeriodo
    = QStringLiteral("WHERE M.TIPO_MOV IN ('A', 'B', 'R') AND (M.DATA_MOV >= ? AND M.DATA_MOV <= ?) ");

const QString kAtivoPermanente
    = QStringLiteral(R"(SELECT D.EMPRESA_DES AS EMPRESA, T.CGC AS CODUNDGESTORA, D.CODIGO_DES,
D.PODER_DES AS CODORGAO, (D.ORGAO_DES||D.UNIDADE_DES) AS CODUNDORCAMENTARIA,
P.CODIGO_PAT, (P.CODIGO_GRU_PAT||P.CHAPA_PAT) AS NUMERO, P.DISCR_PAT,
M.DATA_MOV, M.CODIGO_SET_MOV, S.NOSET_SET, M.CODIGO_CPL_MOV, CAST(2 AS INTEIRO) AS ESTADOBEM,
M.VALOR_MOV, M.PERCENTUAL_MOV,
)") + kTipoMovimento
    + kOrigem
    + QStringLiteral(
        "LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER_DES AND U.ORGAO = D.ORGAO_DES AND U.UNIDADE = "
        "D.UNIDADE_DES\n")
    + kPeriodo;

const QString kBemVinculado = QStringLiteral(R"(SELECT T.CGC AS CODUNDGESTORA, D.EMPRESA_DES AS EMPRESA,
D.PODER_DES AS CODORGAO, (D.ORGAO_DES||D.UNIDADE_DES) AS CODUNDORCAMENTARIA,
P.CODIGO_PAT, (P.CODIGO_GRU_PAT||P.CHAPA_PAT) AS NUMERO)")
    + kOrigem + kPeriodo;

// The linked commitment's own year, month and number when it is of the run's year;
// "0" for an asset without link or linked to a commitment of another year.
QString empenhoDoBem(const Run& run, const Row& link)
{
    if (link.text("ANOEMPENHO") != run.period().Ano)
        return QStringLiteral("0");
    return NumEmpenho(link.text("ANOEMPENHO"), link.integer("MESEMPENHO"), link.integer("NUMEMPENHO"));
}

// The commitment number of each linked asset's first link; an asset missing here is sent
// with "0".
using EmpenhosDosBens = QHash<qint64, QString>;

EmpenhosDosBens empenhosDosBens(Run& run)
{
    EmpenhosDosBens empenhos;
    run.readRows({ kLigacoes }, [&](const Row& link) {
        const qint64 bem = link.integer("CODIGO_PAT_PTE");
        if (!empenhos.contains(bem))
            empenhos.insert(bem, empenhoDoBem(run, link));
    });
    return empenhos;
}

QString empenhoDe(const EmpenhosDosBens& empenhos, const Row& row)
{
    return empenhos.value(row.integer("CODIGO_PAT"), QStringLiteral("0"));
}

// The department's organ and budget unit after the common header.
void unidade(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    setUnidadeOrcamentaria(record, row);
}

Statement statement(const QString& sql, const Run& run)
{
    return inPeriod(sql, run);
}

// One record per movement of the period, each with its asset's linked commitment.
using FillBem = void (*)(Run&, const Row&, const QString& empenho, Record&);

bool produceBens(Run& run, Records& records, const QString& movimentos, FillBem fill)
{
    const EmpenhosDosBens empenhos = empenhosDosBens(run);
    return run.forEachRow(statement(movimentos, run), EntityFilter::AllEntities, [&](const Row& row) {
        records.add([&](Record& record) { fill(run, row, empenhoDe(empenhos, row), record); });
    });
}

QVector<Statement> statementsDosBens(const QString& movimentos, const Run& run)
{
    return { { kLigacoes }, statement(movimentos, run) };
}

void fillAtivoPermanente(Run& run, const Row& row, const QString& empenho, Record& record)
{
    unidade(run, row, record);
    record.set("NumBem", row["NUMERO"]);
    record.set("Descricao", row["DISCR_PAT"]);
    record.set("DataInscricao", row["DATA_MOV"]);
    record.set("NumEmpenho", empenho);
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
}

bool produceAtivoPermanente(Run& run, Records& records)
{
    return produceBens(run, records, kAtivoPermanente, fillAtivoPermanente);
}

QVector<Statement> statementsAtivoPermanente(const Run& run)
{
    return statementsDosBens(kAtivoPermanente, run);
}

void fillBemVinculado(Run& run, const Row& row, const QString& empenho, Record& record)
{
    unidade(run, row, record);
    record.set("NumBem", row["NUMERO"]);
    record.set("NumTombamento", row["NUMERO"]);
    record.set("NumEmpenho", empenho);
}

bool produceBemVinculado(Run& run, Records& records)
{
    return produceBens(run, records, kBemVinculado, fillBemVinculado);
}

QVector<Statement> statementsBemVinculado(const Run& run)
{
    return statementsDosBens(kBemVinculado, run);
}

} // namespace

const CourtFile AtivoPermanente {
    // The layout's dataset is one letter shorter than the file's name.
    .layout = { QStringLiteral("AtivoPemanente"),
        withHeader({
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
        }) },
    .produce = produceAtivoPermanente,
    .statements = statementsAtivoPermanente,
};

const CourtFile BemVinculado {
    .layout = { QStringLiteral("BemVinculado"),
        withHeader({
            text("CodOrgao", 2, Format::S),
            text("CodUndOrcamentaria", 4, Format::S),
            text("NumBem", 15, Format::I),
            text("NumTombamento", 50, Format::I),
            text("NumEmpenho", 13, Format::S),
        }) },
    .produce = produceBemVinculado,
    .statements = statementsBemVinculado,
};

} // namespace generator::files
