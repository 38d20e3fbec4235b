// "ComprovanteLiquidacao.xml": the vouchers of the year's liquidations up to the period's
// end: invoices, tickets, or the liquidation itself for the other kinds of document.
#include "CourtFileTable.h"
#include "Run.h"

namespace generator::files
{

namespace
{

// The voucher kind follows the liquidation's document text, first match wins (the match
// is case-sensitive): 1 invoice, 2 receipt, 3 per-diem, 4 payroll, 5 ticket, 9 other.
// An invoice voucher is each invoice of the liquidation, a ticket voucher each of its
// tickets; the other kinds stand for the liquidation itself, numbered
// commitment.liquidation. Invoices are joined to invoice vouchers only and tickets to
// ticket vouchers only, so that a voucher is never repeated for rows of the other kind.
// Positive entries of budget lines dated in the year up to the period's last day.
const QString kComprovante = QStringLiteral(
    R"(SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
B.NEMPG AS NUMEMPENHO, EXTRACT(MONTH FROM B.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,
A.NUMSUB AS NUMLIQUIDACAO,
CASE WHEN A.DOC LIKE '%NOTA%' THEN '1' WHEN A.DOC LIKE '%RECIBO%' THEN '2'
WHEN A.DOC LIKE '%DIÁRIA%' THEN '3' WHEN A.DOC LIKE '%FOLHA%' THEN '4'
WHEN A.DOC LIKE '%BILHETE%' THEN '5' ELSE '9' END AS TIPODOCUMENTO,
CASE WHEN A.DOC LIKE '%NOTA%' THEN F.NOTA
WHEN A.DOC LIKE '%RECIBO%' OR A.DOC LIKE '%DIÁRIA%' OR A.DOC LIKE '%FOLHA%' THEN B.NEMPG||'.'||A.NUMSUB
WHEN A.DOC LIKE '%BILHETE%' THEN COALESCE(E.NUMBILH, B.NEMPG||'.'||A.NUMSUB)
ELSE B.NEMPG||'.'||A.NUMSUB END AS NUMDOCUMENTO,
CASE WHEN A.DOC LIKE '%NOTA%' THEN CAST(F.DTLAN AS DATE)
WHEN A.DOC LIKE '%RECIBO%' OR A.DOC LIKE '%DIÁRIA%' OR A.DOC LIKE '%FOLHA%' THEN CAST(A.DATAE AS DATE)
WHEN A.DOC LIKE '%BILHETE%' THEN CAST(COALESCE(E.DATABILH, A.DATAE) AS DATE)
ELSE CAST(A.DATAE AS DATE) END AS DATADOCUMENTO,
CASE WHEN A.DOC LIKE '%NOTA%' THEN F.VALOR
WHEN A.DOC LIKE '%RECIBO%' OR A.DOC LIKE '%DIÁRIA%' OR A.DOC LIKE '%FOLHA%' THEN A.VADEM
WHEN A.DOC LIKE '%BILHETE%' THEN COALESCE(E.VALORBILH, A.VADEM)
ELSE A.VADEM END AS VALOR,
CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS DESCRICAO,
CASE WHEN A.DOC LIKE '%NOTA%' THEN F.AUTORIZANF END AS AUTORIZACAONOTAFISCAL,
CASE WHEN A.DOC LIKE '%NOTA%' THEN F.SERIE END AS MODELONOTAFISCAL
FROM VIEWLIQ A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
INNER JOIN DESDIS C ON C.FICHA = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
LEFT JOIN DESPESAD E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB
AND A.DOC LIKE '%BILHETE%' AND A.DOC NOT LIKE '%NOTA%' AND A.DOC NOT LIKE '%RECIBO%'
AND A.DOC NOT LIKE '%DIÁRIA%' AND A.DOC NOT LIKE '%FOLHA%'
LEFT JOIN NOTA F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB AND A.DOC LIKE '%NOTA%'
WHERE C.EXTRA = 'N' AND A.VADEM > 0
AND A.DATAE <= ?
AND (EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)) )");

const QString kNotaFiscal = QStringLiteral("1");

} // namespace

const CourtFile ComprovanteLiquidacao {
    .layout = { QStringLiteral("ComprovanteLiquidacao"),
        {
            text("CodUndGestora", 14, Format::I),
            text("CodigoUA", 4, Format::S),
            integer("Bimestre", Format::I, 1),
            text("Exercicio", 4, Format::S),
            text("NumEmpenho", 13, Format::S),
            text("NumLiquidacao", 13, Format::S),
            text("TipoDocumento", 1, Format::I),
            text("NumDocumento", 15, Format::S),
            text("DataDocumento", 10, Format::D),
            text("Descricao", 255, Format::S),
            text("AutorizacaoNotaFiscal", 15, Format::S),
            text("ModeloNotaFiscal", 15, Format::S),
            text("Valor", 17, Format::V),
            text("NumXmlNfe", 32, Format::Plain),
        } },
    .statement = [](const Run& run) { return Statement { kComprovante, { run.dtfim } }; },
    .fill =
        [](Run& run, const Row& row, Record& record) {
            run.setRecordHeader(record, row["CODUNDGESTORA"], row["EMPRESA"]);
            // The liquidated commitment's own year, month and number, reinforcements included.
            const QString empenho = row.text("NUMEMPENHO");
            const QString liquidacao = row.text("NUMLIQUIDACAO");
            record.set("NumEmpenho",
                NumEmpenho(row.text("ANOEMPENHO"), row.integer("MESEMPENHO"), row.integer("NUMEMPENHO")));
            record.set("NumLiquidacao", NumeroTreze(row.integer("NUMLIQUIDACAO")));
            const QString tipo = row.text("TIPODOCUMENTO");
            record.set("TipoDocumento", tipo);
            record.set("NumDocumento", row["NUMDOCUMENTO"]);
            record.set("DataDocumento", row["DATADOCUMENTO"]);
            record.set("Descricao", row["DESCRICAO"]);
            // Authorisation and series belong to invoices only; elsewhere they stay empty.
            if (tipo == kNotaFiscal) {
                const QString autorizacao = row.text("AUTORIZACAONOTAFISCAL");
                record.set("AutorizacaoNotaFiscal", autorizacao);
                if (autorizacao.isEmpty())
                    run.LOG(QStringLiteral("I"),
                        QStringLiteral("Autorização da Nota Fiscal não pode ser vazio (Empenho: ") + empenho
                            + QStringLiteral(" - Liq: ") + liquidacao + QStringLiteral(")"),
                        QStringLiteral("Altere a liquidação e informe a Autorização na tela de Nota Fiscal!!!"));
                const QString serie = row.text("MODELONOTAFISCAL");
                record.set("ModeloNotaFiscal", serie);
                if (serie.isEmpty())
                    run.LOG(QStringLiteral("I"),
                        QStringLiteral("Número de Série da Nota Fiscal não pode ser vazio (Empenho: ") + empenho
                            + QStringLiteral(" - Liq: ") + liquidacao + QStringLiteral(")"),
                        QStringLiteral("Altere a liquidação e informe o Número de Série na tela de Nota Fiscal!!!"));
            }
            record.set("Valor", row["VALOR"]);
            record.set("NumXmlNfe", QString());
        },
};

} // namespace generator::files
