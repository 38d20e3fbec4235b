#include "DepositoPagamento.h"

#include "Funcoes.h"
#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayoutDeposito { QStringLiteral("DepositoPagamento"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("NumEmpenho"), FieldKind::String, 13 },
        { QStringLiteral("NumLiquidacao"), FieldKind::String, 13 },
        { QStringLiteral("NumPagamento"), FieldKind::String, 13 },
        { QStringLiteral("Valor"), FieldKind::String, 17 },
        { QStringLiteral("Sinal"), FieldKind::String, 1 },
        { QStringLiteral("Tipo"), FieldKind::String, 1 },
        { QStringLiteral("CodContaBalancete"), FieldKind::String, 17 },
        { QStringLiteral("CodContaContabil"), FieldKind::String, 17 },
    },
    {} };

const Layout kLayoutFinanceiro { QStringLiteral("PagamentoFinanceiro"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("NumEmpenho"), FieldKind::String, 13 },
        { QStringLiteral("NumLiquidacao"), FieldKind::String, 13 },
        { QStringLiteral("NumPagamento"), FieldKind::String, 13 },
        { QStringLiteral("Valor"), FieldKind::String, 17 },
        { QStringLiteral("Sinal"), FieldKind::String, 1 },
        { QStringLiteral("TipoPagamento"), FieldKind::String, 1 },
        { QStringLiteral("NumDocumento"), FieldKind::String, 10 },
        { QStringLiteral("CodContaBalancete"), FieldKind::String, 17 },
        { QStringLiteral("CodBanco"), FieldKind::String, 5 },
        { QStringLiteral("CodAgenciaBanco"), FieldKind::String, 5 },
        { QStringLiteral("NumContaBancaria"), FieldKind::String, 20 },
        { QStringLiteral("TipoConta"), FieldKind::String, 1 },
    },
    {} };

// Withholdings booked on revenue lines, of liquidations of budget lines paid by orders marked
// paid up to the period's last day (%1, 'DD.MM.YYYY'). A liquidation paid by several orders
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
WHERE (C.COMP = 'S') AND (F.EXTRA = 'N') AND C.DTPAG <= '%1'
AND (EXTRACT(YEAR FROM C.DTPAG) = (SELECT CADCLI.MEXER FROM CADCLI))
GROUP BY C.EMPRESA, G.CGC, E.NEMPG, EXTRACT(MONTH FROM E.DATAE), EXTRACT(YEAR FROM E.DATAE), C.ORDPGSEQ,
E.CATEC, H.NUMLIQ)");

// Each apportionment row of a budget line up to the period's last day (%1), with its paying
// account and document, counted once: a row whose liquidation has no number takes the
// lowest liquidation number of the parent commitment instead of one row per parent
// liquidation. Rows whose document begins with 'DESCON' are not payments of the account.
const QString kApportionments
    = QStringLiteral(R"(SELECT B.CGC AS CODUNDGESTORA, A.EMPRESA, A.NEMPG AS NUMEMPENHO,
EXTRACT(MONTH FROM C.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM C.DATAE) AS ANOEMPENHO,
COALESCE(F.NUMLIQ, (SELECT MIN(H.NUMSUB) FROM VIEWLIQ H WHERE H.PKEMP = C.PKEMPA)) AS NUMLIQUIDACAO,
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
WHERE A.DTLAN <= '%1' AND (EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI))
AND (E.EXTRA = 'N') AND (A.CHEQN IS NULL OR A.CHEQN NOT STARTING WITH 'DESCON'))");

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

qint64 inteiro(platform::ClientDataSet& linha, const char* nome)
{
    return linha.fieldByName(QLatin1String(nome)).asLargeInt();
}

// The header, the commitment, liquidation and payment numbers and the amount with its sign,
// alike in both files. The commitment is the row's own, never its parent.
void numerosEValor(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
    TFrmGerador::setField(registro, QStringLiteral("NumEmpenho"), QStringLiteral("S"),
        NumEmpenho(coluna(linha, "ANOEMPENHO"), linha.fieldByName(QStringLiteral("MESEMPENHO")).asInteger(),
            inteiro(linha, "NUMEMPENHO")),
        13);
    TFrmGerador::setField(registro, QStringLiteral("NumLiquidacao"), QStringLiteral("S"),
        NumeroTreze(inteiro(linha, "NUMLIQUIDACAO")), 13);
    TFrmGerador::setField(registro, QStringLiteral("NumPagamento"), QStringLiteral("S"),
        NumeroTreze(inteiro(linha, "NUMPAGAMENTO")), 13);
    TFrmGerador::setField(registro, QStringLiteral("Valor"), QStringLiteral("V"), coluna(linha, "VALOR"), 2);
    TFrmGerador::setField(registro, QStringLiteral("Sinal"), QStringLiteral("S"), coluna(linha, "SINAL"), 1);
}

} // namespace

QVector<Layout> depositoPagamentoLayouts()
{
    return { kLayoutDeposito, kLayoutFinanceiro };
}

void DepositoPagamento(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("DepositoPagamento.xml");
    file.dataset = kLayoutDeposito.dataset;
    file.query = kDepositoPagamento.arg(g.dtfim);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        numerosEValor(g, linha, registro);
        TFrmGerador::setField(
            registro, QStringLiteral("Tipo"), QStringLiteral("S"), coluna(linha, "TIPO"), 1);
        // The court's balance-sheet rubric has sixteen places, one fewer than the field.
        TFrmGerador::setField(registro, QStringLiteral("CodContaBalancete"), QStringLiteral("S"),
            shell::StrZero(coluna(linha, "CODCONTABALANCETE"), 16), 16);
        // Withholdings are reported as deposits to this one account of the court's chart.
        TFrmGerador::setField(registro, QStringLiteral("CodContaContabil"), QStringLiteral("S"),
            shell::StrZero(QStringLiteral("62292020400000000"), 17), 17);
    };
    g.runCourtFile(file);
}

void PagamentoFinanceiro(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("PagamentoFinanceiro.xml");
    file.dataset = kLayoutFinanceiro.dataset;
    file.query = kPagamentoFinanceiro.arg(g.dtfim);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        numerosEValor(g, linha, registro);
        TFrmGerador::setField(registro, QStringLiteral("TipoPagamento"), QStringLiteral("S"),
            coluna(linha, "TIPOPAGAMENTO"), 1);
        TFrmGerador::setField(
            registro, QStringLiteral("NumDocumento"), QStringLiteral("S"), coluna(linha, "NUMCHEQUE"), 10);
        TFrmGerador::setField(registro, QStringLiteral("CodContaBalancete"), QStringLiteral("S"),
            shell::StrZero(coluna(linha, "CODCONTABALANCETE"), 17), 17);
        TFrmGerador::setField(
            registro, QStringLiteral("CodBanco"), QStringLiteral("S"), coluna(linha, "CODBANCO"), 5);
        TFrmGerador::setField(registro, QStringLiteral("CodAgenciaBanco"), QStringLiteral("S"),
            coluna(linha, "CODAGENCIABANCO"), 5);
        TFrmGerador::setField(registro, QStringLiteral("NumContaBancaria"), QStringLiteral("S"),
            coluna(linha, "NUMCONTACORRENTE"), 20);
        TFrmGerador::setField(
            registro, QStringLiteral("TipoConta"), QStringLiteral("S"), QStringLiteral("1"), 1);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
