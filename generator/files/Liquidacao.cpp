// "Liquidacao.xml": the liquidation entries of the year up to the period's end.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Funcoes.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

// Liquidation entries of budget lines dated in the year up to the period's last day. A reinforcement or an
// annulment is numbered with its parent commitment's year and month but keeps its own number; the amount
// travels unsigned beside its sign.
const QString kLiquidacao = QStringLiteral(
    R"(SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
CASE WHEN B.REFORCO = 'S' OR B.VADEM < 0 THEN EXTRACT(YEAR FROM COALESCE(F.DATAE, B.DATAE))
ELSE EXTRACT(YEAR FROM B.DATAE) END AS ANOEMPENHO,
CASE WHEN B.REFORCO = 'S' OR B.VADEM < 0 THEN EXTRACT(MONTH FROM COALESCE(F.DATAE, B.DATAE))
ELSE EXTRACT(MONTH FROM B.DATAE) END AS MESEMPENHO,
B.NEMPG AS NUMEROEMPENHO, A.NUMSUB AS NUMLIQUIDACAO, A.DATAE AS DATA,
CASE WHEN A.VADEM < 0 THEN A.VADEM * -1 ELSE A.VADEM END AS VALOR,
CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL,
CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO,
'000' AS CODOPERACAO, B.NEMPG AS NUMPROCESSO, E.INSMF AS CODCREDOR, E.CODTIP, B.DATAE AS REFERENCIA
FROM VIEWLIQ A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
INNER JOIN DESDIS C ON C.FICHA = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
INNER JOIN DESFOR E ON E.CODIF = B.CODIF
LEFT JOIN DESPES F ON F.PKEMP = B.PKEMPA
WHERE C.EXTRA = 'N' AND A.VADEM <> 0
AND A.DATAE <= ?
AND EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI))");

void fill(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    record.set("NumEmpenho", numeroDoEmpenho(row, "NUMEROEMPENHO"));
    record.set("NumLiquidacao", NumeroTreze(row.integer("NUMLIQUIDACAO")));
    record.set("DataLiquidacao", row["DATA"]);
    setValorComSinal(record, row);
    record.set("CodOperacao", row["CODOPERACAO"]);
    record.set("NumProcesso", shell::StrZero(row.integer("NUMPROCESSO"), 15));
    // Keyed as in the creditors file, so that the court finds the creditor.
    record.set("CodCredor", row["CODCREDOR"], LarguraCodCredor(row.text("CODTIP")));
    // The commitment's own month and year, whatever the parent.
    record.set("Referencia",
        row.isNull("REFERENCIA") ? QString() : row.date("REFERENCIA").toString(QStringLiteral("MM/yyyy")));
    record.set("Historico", row["HISTORICO"]);
}

} // namespace

const CourtFile Liquidacao {
    .layout = { QStringLiteral("Liquidacao"),
        withHeader({
            text("NumEmpenho", 13, Format::S),
            text("NumLiquidacao", 13, Format::S),
            text("DataLiquidacao", 10, Format::D),
            valorComSinal(20),
            text("CodOperacao", 3, Format::S),
            text("NumProcesso", 15, Format::S),
            text("CodCredor", 14, Format::I),
            text("Referencia", 7, Format::S),
            historico(),
        }) },
    .statement = readUpToPeriodEnd(kLiquidacao),
    .fill = fill,
};

} // namespace generator::files
