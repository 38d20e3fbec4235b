#include "Pagamento.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("Pagamento"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("NumEmpenho"), FieldKind::String, 13 },
        { QStringLiteral("NumLiquidacao"), FieldKind::String, 13 },
        { QStringLiteral("NumPagamento"), FieldKind::String, 13 },
        { QStringLiteral("DataPagamento"), FieldKind::String, 10 },
        { QStringLiteral("Valor"), FieldKind::String, 17 },
        { QStringLiteral("Sinal"), FieldKind::String, 1 },
        { QStringLiteral("Historico"), FieldKind::String, 2000 },
        { QStringLiteral("CodOperacao"), FieldKind::String, 30 },
        { QStringLiteral("NumProcesso"), FieldKind::String, 30 },
    },
    {} };

// Each apportionment row counts once. A row without its own liquidation or order takes the
// lowest liquidation number of the parent commitment and the lowest order paying one of
// them; joining all of them would add the row's amount once per parent liquidation.
const QString kApportionments
    = QStringLiteral(R"(SELECT a.EMPRESA, e.CGC AS CODUNDGESTORA, a.NEMPG AS NUMEMPENHO,
EXTRACT(MONTH FROM d.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM d.DATAE) AS ANOEMPENHO,
COALESCE(b.NUMLIQ, (SELECT MIN(H.NUMSUB) FROM VIEWLIQ H WHERE H.PKEMP = d.PKEMPA)) AS NUMLIQUIDACAO,
COALESCE(c.ORDPGSEQ, (SELECT MIN(K.ORDPGSEQ) FROM VIEWLIQ H
  INNER JOIN DESSUB I ON I.PKEMP = H.PKEMP AND I.NUMLIQ = H.NUMSUB
  INNER JOIN SUBORD J ON J.PKEMP = I.PKEMP AND J.NUMSUB = I.NUMSUB
  INNER JOIN ORDPAG K ON K.ORDPG = J.ORDPG
  WHERE H.PKEMP = d.PKEMPA)) AS NUMPAGAMENTO,
a.DTLAN, a.VALOR
FROM RATEIO_PAGAMENTO a
LEFT JOIN DESSUB b ON b.PKEMP = a.PKEMP AND b.NUMSUB = a.NUMSUB
LEFT JOIN ORDPAG c ON c.ORDPG = a.ORDPG
INNER JOIN DESPES d ON d.PKEMP = a.PKEMP
INNER JOIN TABEMPRESA e ON e.EMPRESA = a.EMPRESA
INNER JOIN DESDIS f ON f.FICHA = d.FICHA
WHERE a.DTLAN <= '%1' AND (EXTRACT(YEAR FROM a.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI))
AND (f.EXTRA = 'N'))");

// The payments of budget lines up to the period's last day (%1, 'DD.MM.YYYY'), summed per
// commitment, liquidation, order and date; the history is the order's description.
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

qint64 inteiro(platform::ClientDataSet& linha, const char* nome)
{
    return linha.fieldByName(QLatin1String(nome)).asLargeInt();
}

} // namespace

Layout pagamentoLayout()
{
    return kLayout;
}

void Pagamento(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("Pagamento.xml");
    file.dataset = kLayout.dataset;
    file.query = kPagamento.arg(g.dtfim);
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        // The commitment's own year, month and number, never its parent's; the field keeps
        // thirteen characters.
        registro.fieldByName(QStringLiteral("NumEmpenho"))
            .setAsString(NumEmpenho(coluna(linha, "ANOEMPENHO"),
                linha.fieldByName(QStringLiteral("MESEMPENHO")).asInteger(), inteiro(linha, "NUMEMPENHO")));
        TFrmGerador::setField(registro, QStringLiteral("NumLiquidacao"), QStringLiteral("S"),
            NumeroTreze(inteiro(linha, "NUMLIQUIDACAO")), 13);
        TFrmGerador::setField(registro, QStringLiteral("NumPagamento"), QStringLiteral("S"),
            NumeroTreze(inteiro(linha, "NUMPAGAMENTO")), 13);
        TFrmGerador::setField(
            registro, QStringLiteral("DataPagamento"), QStringLiteral("D"), coluna(linha, "DATA"), 10);
        TFrmGerador::setField(
            registro, QStringLiteral("Valor"), QStringLiteral("V"), coluna(linha, "VALOR"), 2);
        TFrmGerador::setField(
            registro, QStringLiteral("Sinal"), QStringLiteral("S"), coluna(linha, "SINAL"), 1);
        TFrmGerador::setField(
            registro, QStringLiteral("Historico"), QStringLiteral("S"), coluna(linha, "HISTORICO"), 255);
        TFrmGerador::setField(
            registro, QStringLiteral("CodOperacao"), QStringLiteral("S"), coluna(linha, "CODOPERACAO"), 3);
        TFrmGerador::setField(registro, QStringLiteral("NumProcesso"), QStringLiteral("S"),
            QStringLiteral("%1").arg(inteiro(linha, "NUMPROCESSO"), 15, 10, QLatin1Char('0')), 15);
    };
    g.runCourtFile(file);
}

} // namespace generator::files
