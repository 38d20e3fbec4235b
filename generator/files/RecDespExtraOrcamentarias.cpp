// "RecDespExtraOrcamentarias.xml": the period's payments on extra-budget expense lines and
// entries on extra-budget revenue lines, with the item's court account and classification.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Funcoes.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// Payments of extra-budget expense lines per order sequence, then entries of extra-budget
// revenue lines per entry number. The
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
WHERE (A.DTLAN >= ? and A.DTLAN <= ?) AND (C.EXTRA = 'S')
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
WHERE (A.DTLAN >= ? and A.DTLAN <= ?) AND (C.EXTRA = 'S')
GROUP BY C.EMPRESA, D.CGC, A.NLANC, E.BALCO_TCE, E.TIPO_TCE, F.D_C,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.BANCO END,
CASE WHEN G.BALCO LIKE '3111%' THEN '00000' ELSE G.AGENCIA END,
A.CHEQUE, COALESCE(G.CONTA_XML, G.CONTA), CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END
ORDER BY 8,4 )");

const QString kCorrecao = QStringLiteral("Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!");

void fill(Run& run, const Row& row, Record& record)
{
    const QString numero = row.text("NUMERODAEXTRAORCAMENTARIA");
    const QString dr = row.text("IDENTIFICADORDR");
    setHeader(run, row, record);
    record.set("NumerodaExtraOrcamentario", numero);
    record.set("CodContaBalancete", shell::StrZero(row.text("CODCONTABALANCETE"), 17));
    record.set("IdentificadorDC", row["IDENTIFICADORDC"]);
    record.set("Valor", row["VALOR"]);
    record.set("IdentificadorDR", dr);
    record.set("TipoMovimentacao", row["TIPOMOVIMENTACAO"]);

    const QString classificacao = row.text("CLASSIFICACAO");
    if (classificacao.isEmpty())
        run.LOG(QStringLiteral("E"),
            QStringLiteral("Classificação (TCE) da Ficha Extra não Informado (")
                + (dr == QLatin1String("D") ? QStringLiteral("Empenho: ") : QStringLiteral("Receita: "))
                + numero + QStringLiteral(")"),
            kCorrecao);
    else
        record.set("Classificacao", classificacao);

    record.set("CodBanco", CodigoBancario(row.text("CODBANCO")));
    record.set("CodAgenciaBanco", CodigoBancario(shell::SoNumeros(row.text("CODAGENCIABANCO"))));
    record.set("NumContaCorrente", row["NUMCONTACORRENTE"]);
    record.set("TipoPagamento", row["TIPOPAGAMENTO"]);
    record.set("NumDocumento", row["NUMCHEQUE"]);
}

Statement statement(const Run& run)
{
    return inPeriod(kRecDespExtraOrcamentarias, run, 2);
}

} // namespace

const CourtFile RecDespExtraOrcamentarias {
    .layout = { QStringLiteral("RecDespExtraOrcamentarias"),
        withHeader({
            text("NumerodaExtraOrcamentario", 13, Format::I),
            text("CodContaBalancete", 17, Format::S),
            text("IdentificadorDC", 1, Format::S),
            text("Valor", 15, Format::V),
            text("IdentificadorDR", 1, Format::S),
            text("TipoMovimentacao", 2, Format::S),
            text("Classificacao", 2, Format::S),
            text("CodBanco", 5, Format::S),
            text("CodAgenciaBanco", 5, Format::S),
            text("NumContaCorrente", 20, Format::S),
            text("TipoPagamento", 1, Format::S),
            text("NumDocumento", 10, Format::S),
        }) },
    .statement = statement,
    .fill = fill,
};

} // namespace generator::files
