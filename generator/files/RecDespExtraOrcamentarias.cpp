#include "RecDespExtraOrcamentarias.h"

#include "Funcoes.h"
#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("RecDespExtraOrcamentarias"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("NumerodaExtraOrcamentario"), FieldKind::String, 13 },
        { QStringLiteral("CodContaBalancete"), FieldKind::String, 17 },
        { QStringLiteral("IdentificadorDC"), FieldKind::String, 1 },
        { QStringLiteral("Valor"), FieldKind::String, 15 },
        { QStringLiteral("IdentificadorDR"), FieldKind::String, 1 },
        { QStringLiteral("TipoMovimentacao"), FieldKind::String, 2 },
        { QStringLiteral("Classificacao"), FieldKind::String, 2 },
        { QStringLiteral("CodBanco"), FieldKind::String, 5 },
        { QStringLiteral("CodAgenciaBanco"), FieldKind::String, 5 },
        { QStringLiteral("NumContaCorrente"), FieldKind::String, 20 },
        { QStringLiteral("TipoPagamento"), FieldKind::String, 1 },
        { QStringLiteral("NumDocumento"), FieldKind::String, 10 },
    },
    {} };

// Payments of extra-budget expense lines per order sequence, then entries of extra-budget
// revenue lines per entry number; %1 and %2 are the period's first and last days. The
// sum's sign against the court account's nature gives debit or credit; a zero sum neither.
const QString kRecDespExtraOrcamentarias = QStringLiteral(
    R"(SELECT A.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
A.ORDPGSEQ AS NUMERODAEXTRAORCAMENTARIA, E.BALCO_TCE AS CODCONTABALANCETE,
CASE WHEN SUM(A.VALOR) > 0 AND F.D_C = 'D' THEN 'D' WHEN SUM(A.VALOR) > 0 AND F.D_C = 'C' THEN 'C'
WHEN SUM(A.VALOR) < 0 AND F.D_C = 'D' THEN 'C' WHEN SUM(A.VALOR) < 0 AND F.D_C = 'C' THEN 'D'
ELSE NULL END AS IDENTIFICADORDC,
CASE WHEN SUM(A.VALOR) < 0 THEN SUM(A.VALOR) * -1 else SUM(A.VALOR) END VALOR,
'D' AS IDENTIFICADORDR, CASE WHEN SUM(A.VALOR) > 0 THEN '01'  ELSE '03' END AS TIPOMOVIMENTACAO,
'0'||E.tipo_tce AS CLASSIFICACAO,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END AS CODBANCO,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END AS CODAGENCIABANCO,
COALESCE(G.CONTA_XML, G.CONTA) AS NUMCONTACORRENTE, A.CHEQN AS NUMCHEQUE,
CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END AS TIPOPAGAMENTO
FROM RATEIO_PAGAMENTO A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA INNER JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA
INNER JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE INNER JOIN DESCON G ON G.CONTA = A.CONTA
WHERE (A.DTLAN >= '%1' and A.DTLAN <= '%2') AND (C.EXTRA = 'S')
GROUP BY A.EMPRESA, D.CGC, A.ORDPGSEQ, E.BALCO_TCE, E.TIPO_TCE, F.D_C,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END,
A.CHEQN, COALESCE(G.CONTA_XML, G.CONTA), CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END
UNION ALL SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
A.NLANC AS NUMERODAEXTRAORCAMENTARIA, E.BALCO_TCE AS CODCONTABALANCETE,
CASE WHEN SUM(A.VAREC) > 0 AND F.D_C = 'D' THEN 'D' WHEN SUM(A.VAREC) > 0 AND F.D_C = 'C' THEN 'C'
WHEN SUM(A.VAREC) < 0 AND F.D_C = 'D' THEN 'C' WHEN SUM(A.VAREC) < 0 AND F.D_C = 'C' THEN 'D'
ELSE NULL END AS IDENTIFICADORDC,
CASE WHEN SUM(A.VAREC) < 0 THEN SUM(A.VAREC) * -1 else SUM(A.VAREC) END VALOR,
'R' AS IDENTIFICADORDR, CASE WHEN SUM(A.VAREC) > 0 THEN '02' ELSE '03' END AS TIPOMOVIMENTACAO,
'0'||E.tipo_tce AS CLASSIFICACAO,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END AS CODBANCO,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END AS CODAGENCIABANCO,
COALESCE(G.CONTA_XML, G.CONTA) AS NUMCONTACORRENTE, A.NLANC AS NUMCHEQUE,
CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END AS TIPOPAGAMENTO
FROM RECEIT A
INNER JOIN RECDIS C ON C.FICHA = A.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
INNER JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA INNER JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE
INNER JOIN DESCON G ON G.CONTA = A.CONTA
WHERE (A.DTLAN >= '%1' and A.DTLAN <= '%2') AND (C.EXTRA = 'S')
GROUP BY C.EMPRESA, D.CGC, A.NLANC, E.BALCO_TCE, E.TIPO_TCE, F.D_C,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END,
A.CHEQUE, COALESCE(G.CONTA_XML, G.CONTA), CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END
ORDER BY 8,4 )");

const QString kCorrecao = QStringLiteral("Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!");

void campo(
    platform::ClientDataSet& registro, const char* nome, const char* tipo, const QString& valor, int tamanho)
{
    TFrmGerador::setField(registro, QLatin1String(nome), QLatin1String(tipo), valor, tamanho);
}

void fill(TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro)
{
    const QString numero = coluna(linha, "NUMERODAEXTRAORCAMENTARIA");
    const QString dr = coluna(linha, "IDENTIFICADORDR");
    g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
    campo(registro, "NumerodaExtraOrcamentario", "I", numero, 13);
    campo(registro, "CodContaBalancete", "S", shell::StrZero(coluna(linha, "CODCONTABALANCETE"), 17), 17);
    campo(registro, "IdentificadorDC", "S", coluna(linha, "IDENTIFICADORDC"), 1);
    campo(registro, "Valor", "V", coluna(linha, "VALOR"), 15);
    campo(registro, "IdentificadorDR", "S", dr, 1);
    campo(registro, "TipoMovimentacao", "S", coluna(linha, "TIPOMOVIMENTACAO"), 2);

    const QString classificacao = coluna(linha, "CLASSIFICACAO");
    if (classificacao.isEmpty())
        g.LOG(QStringLiteral("E"),
            QStringLiteral("Classificação (TCE) da Ficha Extra não Informado (")
                + (dr == QLatin1String("D") ? QStringLiteral("Empenho: ") : QStringLiteral("Receita: "))
                + numero + QStringLiteral(")"),
            kCorrecao);
    else
        campo(registro, "Classificacao", "S", classificacao, 2);

    campo(registro, "CodBanco", "S", CodigoBancario(coluna(linha, "CODBANCO")), 5);
    campo(registro, "CodAgenciaBanco", "S",
        CodigoBancario(shell::SoNumeros(coluna(linha, "CODAGENCIABANCO"))), 5);
    campo(registro, "NumContaCorrente", "S", coluna(linha, "NUMCONTACORRENTE"), 20);
    campo(registro, "TipoPagamento", "S", coluna(linha, "TIPOPAGAMENTO"), 1);
    campo(registro, "NumDocumento", "S", coluna(linha, "NUMCHEQUE"), 10);
}

} // namespace

Layout recDespExtraOrcamentariasLayout()
{
    return kLayout;
}

void RecDespExtraOrcamentarias(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("RecDespExtraOrcamentarias.xml");
    file.dataset = kLayout.dataset;
    file.query = kRecDespExtraOrcamentarias.arg(g.dtini, g.dtfim);
    file.fillRecord = fill;
    g.runCourtFile(file);
}

} // namespace generator::files
