// The payment's withholding and financial files: "DepositoPagamento.xml", the
// withholdings of the paid liquidations, and "PagamentoFinanceiro.xml", the paying account
// and document of each payment.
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

// Withholdings booked on revenue lines, of liquidations of budget lines paid by orders marked
// paid up to the period's last day. A liquidation paid by several orders
// reports its whole withholdings under each of them. The rubric is 3, the expense nature
// without points and nine zeros.
const QString kDepositoPagamento
    = QStringLiteral(R"(SELECT C.EMPRESA, G.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERC,
E.NEMPG AS NUMEMPENHO, EXTRACT(MONTH FROM E.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM E.DATAE) AS ANOEMPENHO,
C.ORDPGSEQ AS NUMPAGAMENTO, H.NUMLIQ AS NUMLIQUIDACAO,
'3' || (REPLACE(E.CATEC, '.', '') || '000000000') AS CODCONTABALANCETE,
CASE WHEN SUM(A.VALOR) >= 0 THEN '+' ELSE '-' END AS SINAL, '2' AS TIPO,
CASE WHEN SUM(A.VALOR) < 0 THEN SUM(A.VALOR) * -1 ELSE SUM(A.VALOR) END AS VALOR
FROM DESCSUB A
INNER JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB
INNER JOIN ORDPAG C ON C.ORDPG = B.ORDPG
INNER JOIN RECDIS D ON D.FICHA = A.FICHA
INNER JOIN DESPES E ON E.PKEMP = A.PKEMP
INNER JOIN DESDIS F ON F.FICHA = E.FICHA
INNER JOIN TABEMPRESA G ON G.EMPRESA = F.EMPRESA
INNER JOIN DESSUB H ON H.PKEMP = B.PKEMP AND H.NUMSUB = B.NUMSUB
WHERE (C.COMP = 'S') AND (F.EXTRA = 'N') AND C.DTPAG <= ?
AND (EXTRACT(YEAR FROM C.DTPAG) = (SELECT CADCLI.MEXER FROM CADCLI))
GROUP BY C.EMPRESA, G.CGC, E.NEMPG, EXTRACT(MONTH FROM E.DATAE), EXTRACT(YEAR FROM E.DATAE), C.ORDPGSEQ,
E.CATEC, H.NUMLIQ)");

// Each apportionment row of a budget line up to the period's last day, with its paying
// account and document, counted once: a row whose liquidation has no number takes a
// liquidation of the parent commitment that the row's order paid (see liquidacaoDoPai)
// instead of one row per parent liquidation. Rows whose document begins with 'DESCON' are
// not payments of the account.
const QString kApportionments
    = QStringLiteral(R"(SELECT B.CGC AS CODUNDGESTORA, A.EMPRESA, A.NEMPG AS NUMEMPENHO,
EXTRACT(MONTH FROM C.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO,
COALESCE(F.NUMLIQ, %1, (SELECT MIN(H.NUMSUB) FROM VIEWLIQ H WHERE H.PKEMP = C.PKEMPA)) AS NUMLIQUIDACAO,
A.ORDPGSEQ AS NUMPAGAMENTO, D.BALCO_TCE AS CODCONTABALANCETE, D.BANCO AS CODBANCO,
D.AGENCIA AS CODAGENCIABANCO, COALESCE(D.CONTA_XML, D.CONTA) AS NUMCONTACORRENTE,
CASE WHEN D.BALCO STARTING WITH '3111' THEN 'CAIXA'
  WHEN A.CHEQN IS NULL OR A.CHEQN = '' THEN '0000000000'
  ELSE A.CHEQN END AS NUMCHEQUE,
CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END AS TIPOPAGAMENTO, A.VALOR
FROM RATEIO_PAGAMENTO A
INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA
INNER JOIN DESPES C ON C.PKEMP = A.PKEMP
INNER JOIN DESCON D ON D.CONTA = A.CONTA
INNER JOIN DESDIS E ON E.FICHA = C.FICHA
INNER JOIN DESSUB F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB
WHERE A.DTLAN <= ? AND (EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI))
AND (E.EXTRA = 'N') AND (A.CHEQN IS NULL OR A.CHEQN NOT STARTING WITH 'DESCON'))")
          .arg(liquidacaoDoPai(QStringLiteral("H.NUMSUB"), QStringLiteral("C"), QStringLiteral("A")));

const QString kPagamentoFinanceiro
    = QStringLiteral(R"(SELECT X.CODUNDGESTORA, X.EMPRESA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERC,
X.NUMEMPENHO, X.MESEMPENHO, X.ANOEMPENHO, X.NUMLIQUIDACAO, X.NUMPAGAMENTO, X.CODCONTABALANCETE,
X.CODBANCO, X.CODAGENCIABANCO, X.NUMCONTACORRENTE, X.NUMCHEQUE, X.TIPOPAGAMENTO,
CASE WHEN SUM(X.VALOR) >= 0 THEN '+' ELSE '-' END AS SINAL,
CASE WHEN SUM(X.VALOR) < 0 THEN SUM(X.VALOR) * -1 ELSE SUM(X.VALOR) END AS VALOR
FROM ()")
    + kApportionments + QStringLiteral(R"() X
GROUP BY X.EMPRESA, X.CODUNDGESTORA, X.NUMEMPENHO, X.MESEMPENHO, X.ANOEMPENHO, X.NUMPAGAMENTO,
X.CODCONTABALANCETE, X.CODBANCO, X.CODAGENCIABANCO, X.NUMCONTACORRENTE, X.NUMCHEQUE, X.NUMLIQUIDACAO,
X.TIPOPAGAMENTO)");

// The commitment, liquidation and payment numbers and the amount with its sign, alike in
// both files: their fields, and how they are filled with the header. The commitment is the
// row's own, never its parent.
QVector<LayoutField> numerosEValor()
{
    QVector<LayoutField> fields { text("NumEmpenho", 13, Format::S), text("NumLiquidacao", 13, Format::S),
        text("NumPagamento", 13, Format::S) };
    return fields << valorComSinal(17);
}

void numerosEValor(Run& run, const Row& row, Record& record)
{
    setHeader(run, row, record);
    setNumerosDoPagamento(record, row);
    setValorComSinal(record, row);
}

void fillDepositoPagamento(Run& run, const Row& row, Record& record)
{
    numerosEValor(run, row, record);
    record.set("Tipo", row["TIPO"]);
    record.set("CodContaBalancete", shell::StrZero(row.text("CODCONTABALANCETE"), 16));
    // Withholdings are reported as deposits to this one account of the court's chart.
    record.set("CodContaContabil", QStringLiteral("62292020400000000"));
}

void fillPagamentoFinanceiro(Run& run, const Row& row, Record& record)
{
    numerosEValor(run, row, record);
    record.set("TipoPagamento", row["TIPOPAGAMENTO"]);
    record.set("NumDocumento", row["NUMCHEQUE"]);
    record.set("CodContaBalancete", shell::StrZero(row.text("CODCONTABALANCETE"), 17));
    record.set("CodBanco", row["CODBANCO"]);
    record.set("CodAgenciaBanco", row["CODAGENCIABANCO"]);
    record.set("NumContaBancaria", row["NUMCONTACORRENTE"]);
    record.set("TipoConta", QStringLiteral("1"));
}

} // namespace

const CourtFile DepositoPagamento {
    .layout = { QStringLiteral("DepositoPagamento"),
        withHeader({
            numerosEValor(),
            text("Tipo", 1, Format::S),
            // The court's balance-sheet rubric has sixteen places, one fewer than the field.
            text("CodContaBalancete", 17, Format::S, 16),
            text("CodContaContabil", 17, Format::S),
        }) },
    .statement = readUpToPeriodEnd(kDepositoPagamento),
    .fill = fillDepositoPagamento,
};

const CourtFile PagamentoFinanceiro {
    .layout = { QStringLiteral("PagamentoFinanceiro"),
        withHeader({
            numerosEValor(),
            text("TipoPagamento", 1, Format::S),
            text("NumDocumento", 10, Format::S),
            text("CodContaBalancete", 17, Format::S),
            contaBancaria("NumContaBancaria"),
            text("TipoConta", 1, Format::S),
        }) },
    .statement = readUpToPeriodEnd(kPagamentoFinanceiro),
    .fill = fillPagamentoFinanceiro,
};

} // namespace generator::files
