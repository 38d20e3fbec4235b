#include "ComprovanteLiquidacao.h"

#include "Gerador.h"
#include "RowText.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("ComprovanteLiquidacao"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::Integer, 0 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("NumEmpenho"), FieldKind::String, 13 },
        { QStringLiteral("NumLiquidacao"), FieldKind::String, 13 },
        { QStringLiteral("TipoDocumento"), FieldKind::String, 1 },
        { QStringLiteral("NumDocumento"), FieldKind::String, 15 },
        { QStringLiteral("DataDocumento"), FieldKind::String, 10 },
        { QStringLiteral("Descricao"), FieldKind::String, 255 },
        { QStringLiteral("AutorizacaoNotaFiscal"), FieldKind::String, 15 },
        { QStringLiteral("ModeloNotaFiscal"), FieldKind::String, 15 },
        { QStringLiteral("Valor"), FieldKind::String, 17 },
        { QStringLiteral("NumXmlNfe"), FieldKind::String, 32 },
    },
    {} };

// The voucher kind follows the liquidation's document text, first match wins (the match
// is case-sensitive): 1 invoice, 2 receipt, 3 per-diem, 4 payroll, 5 ticket, 9 other.
// An invoice voucher is each invoice of the liquidation, a ticket voucher each of its
// tickets; the other kinds stand for the liquidation itself, numbered
// commitment.liquidation. Invoices are joined to invoice vouchers only and tickets to
// ticket vouchers only, so that a voucher is never repeated for rows of the other kind.
// Positive entries of budget lines dated in the year up to the period's last day
// ('DD.MM.YYYY' appended).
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
AND A.DATAE <= ')");

const QString kComprovanteAno = QStringLiteral(R"('
AND (EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)) )");

const QString kNotaFiscal = QStringLiteral("1");

} // namespace

Layout comprovanteLiquidacaoLayout()
{
    return kLayout;
}

void ComprovanteLiquidacao(TFrmGerador& g)
{
    CourtFile file;
    file.name = QStringLiteral("ComprovanteLiquidacao.xml");
    file.dataset = kLayout.dataset;
    file.query = kComprovante + g.dtfim + kComprovanteAno;
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        // The liquidated commitment's own year, month and number, reinforcements included.
        const QString empenho = coluna(linha, "NUMEMPENHO");
        const QString liquidacao = coluna(linha, "NUMLIQUIDACAO");
        TFrmGerador::setField(registro, QStringLiteral("NumEmpenho"), QStringLiteral("S"),
            NumEmpenho(coluna(linha, "ANOEMPENHO"),
                linha.fieldByName(QStringLiteral("MESEMPENHO")).asInteger(),
                linha.fieldByName(QStringLiteral("NUMEMPENHO")).asLargeInt()),
            13);
        TFrmGerador::setField(registro, QStringLiteral("NumLiquidacao"), QStringLiteral("S"),
            NumeroTreze(linha.fieldByName(QStringLiteral("NUMLIQUIDACAO")).asLargeInt()), 13);
        const QString tipo = coluna(linha, "TIPODOCUMENTO");
        TFrmGerador::setField(registro, QStringLiteral("TipoDocumento"), QStringLiteral("I"), tipo, 1);
        TFrmGerador::setField(
            registro, QStringLiteral("NumDocumento"), QStringLiteral("S"), coluna(linha, "NUMDOCUMENTO"), 15);
        TFrmGerador::setField(registro, QStringLiteral("DataDocumento"), QStringLiteral("D"),
            coluna(linha, "DATADOCUMENTO"), 10);
        TFrmGerador::setField(
            registro, QStringLiteral("Descricao"), QStringLiteral("S"), coluna(linha, "DESCRICAO"), 255);
        // Authorisation and series belong to invoices only; elsewhere they stay empty.
        if (tipo == kNotaFiscal) {
            const QString autorizacao = coluna(linha, "AUTORIZACAONOTAFISCAL");
            TFrmGerador::setField(
                registro, QStringLiteral("AutorizacaoNotaFiscal"), QStringLiteral("S"), autorizacao, 15);
            if (autorizacao.isEmpty())
                g.LOG(QStringLiteral("I"),
                    QStringLiteral("Autorização da Nota Fiscal não pode ser vazio (Empenho: ") + empenho
                        + QStringLiteral(" - Liq: ") + liquidacao + QStringLiteral(")"),
                    QStringLiteral("Altere a liquidação e informe a Autorização na tela de Nota Fiscal!!!"));
            const QString serie = coluna(linha, "MODELONOTAFISCAL");
            TFrmGerador::setField(
                registro, QStringLiteral("ModeloNotaFiscal"), QStringLiteral("S"), serie, 15);
            if (serie.isEmpty())
                g.LOG(QStringLiteral("I"),
                    QStringLiteral("Número de Série da Nota Fiscal não pode ser vazio (Empenho: ") + empenho
                        + QStringLiteral(" - Liq: ") + liquidacao + QStringLiteral(")"),
                    QStringLiteral(
                        "Altere a liquidação e informe o Número de Série na tela de Nota Fiscal!!!"));
        }
        TFrmGerador::setField(
            registro, QStringLiteral("Valor"), QStringLiteral("V"), coluna(linha, "VALOR"), 2);
        registro.fieldByName(QStringLiteral("NumXmlNfe")).setAsString(QString());
    };
    g.runCourtFile(file);
}

} // namespace generator::files
