// "Pagamento.xml": the payments of the year up to the period's end, per commitment,
// liquidation, payment order and date.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Funcoes.h"
#include "ParentPayment.h"
#include "Run.h"
#include "Statements.h"

namespace generator::files
{

namespace
{

// Each apportionment row counts once. A row without its own liquidation takes a liquidation
// of the parent commitment, and a row without its own order the order that paid it (see
// liquidacaoDoPai); a parent liquidation that no order paid comes last. Joining all of them
// would add the row's amount once per parent liquidation.
const QString kApportionments
    = QStringLiteral(R"(SELECT a.EMPRESA, e.CGC AS CODUNDGESTORA, a.NEMPG AS NUMEMPENHO,
EXTRACT(MONTH FROM d.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM d.DATAE) AS ANOEMPENHO,
COALESCE(b.NUMLIQ, %1,
  (SELECT MIN(H.NUMSUB) FROM VIEWLIQ H WHERE H.PKEMP = d.PKEMPA)) AS NUMLIQUIDACAO,
COALESCE(c.ORDPGSEQ, %2) AS NUMPAGAMENTO,
a.DTLAN, a.VALOR
FROM RATEIO_PAGAMENTO a
LEFT JOIN DESSUB b ON b.PKEMP = a.PKEMP AND b.NUMSUB = a.NUMSUB
LEFT JOIN ORDPAG c ON c.ORDPG = a.ORDPG
INNER JOIN DESPES d ON d.PKEMP = a.PKEMP
INNER JOIN TABEMPRESA e ON e.EMPRESA = a.EMPRESA
INNER JOIN DESDIS f ON f.FICHA = d.FICHA
WHERE a.DTLAN <= ? AND (EXTRACT(YEAR FROM a.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI))
AND (f.EXTRA = 'N'))")
          .arg(liquidacaoDoPai(QStringLiteral("H.NUMSUB"), QStringLiteral("d"), QStringLiteral("a")),
              liquidacaoDoPai(QStringLiteral("K.ORDPGSEQ"), QStringLiteral("d"), QStringLiteral("a")));

// The payments of budget lines up to the period's last day, summed per commitment,
// liquidation, order and date; the history is the order's description.
const QString kPagamento
    = QStringLiteral(R"(SELECT X.EMPRESA, X.CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERC,
X.NUMEMPENHO, X.MESEMPENHO, X.ANOEMPENHO, X.NUMLIQUIDACAO, X.NUMPAGAMENTO, X.DTLAN AS DATA,
CASE WHEN SUM(X.VALOR) < 0 THEN '-' ELSE '+' END AS SINAL,
CASE WHEN SUM(X.VALOR) < 0 THEN SUM(X.VALOR) * -1 ELSE SUM(X.VALOR) END AS VALOR,
'000' AS CODOPERACAO, X.NUMEMPENHO AS NUMPROCESSO,
(SELECT CAST(SUBSTRING(O.PRODU FROM 1 FOR 255) AS VARCHAR(255)) FROM ORDPAG O
  WHERE O.ORDPGSEQ = X.NUMPAGAMENTO AND O.EMPRESA = X.EMPRESA) AS HISTORICO
FROM ()")
    + kApportionments + QStringLiteral(R"() X
GROUP BY X.EMPRESA, X.CODUNDGESTORA, X.NUMEMPENHO, X.MESEMPENHO, X.ANOEMPENHO, X.NUMLIQUIDACAO,
X.NUMPAGAMENTO, X.DTLAN)");

void fill(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    setNumerosDoPagamento(record, row);
    record.set("DataPagamento", row["DATA"]);
    setValorComSinal(record, row);
    record.set("Historico", row["HISTORICO"]);
    record.set("CodOperacao", row["CODOPERACAO"]);
    record.set("NumProcesso", shell::StrZero(row.integer("NUMPROCESSO"), 15));
}

} // namespace

const CourtFile Pagamento {
    .layout = { QStringLiteral("Pagamento"),
        withHeader({
            // The commitment's own year, month and number, never its parent's.
            text("NumEmpenho", 13, Format::Plain),
            text("NumLiquidacao", 13, Format::S),
            text("NumPagamento", 13, Format::S),
            text("DataPagamento", 10, Format::D),
            valorComSinal(17),
            historico(),
            text("CodOperacao", 30, Format::S, 3),
            text("NumProcesso", 30, Format::S, 15),
        }) },
    .statement = readUpToPeriodEnd(kPagamento),
    .fill = fill,
};

} // namespace generator::files
